#pragma once

#include "settings/settingkeys.h"

#include <QDate>

// The per-user options of recording vouchers (the journal reads the layout one too).
namespace kasszel::vouchereditorkeys {

inline const SettingKey continuousRecording{SettingScope::User, settingkeys::kGeneral,
                                            QStringLiteral("Folyamatos rögzítés"), QStringLiteral("0")};
inline const SettingKey continuousMessage{SettingScope::User, settingkeys::kGeneral,
                                          QStringLiteral("Folyamatos rögzítés közben üzenet"),
                                          QStringLiteral("0")};
inline const SettingKey threeLineLayout{SettingScope::User, settingkeys::kGeneral,
                                        QStringLiteral("3 soros rögzítés"), QStringLiteral("0")};
inline const SettingKey lookupMode{SettingScope::User, settingkeys::kGeneral,
                                   QStringLiteral("Törzs keresés módja"), QStringLiteral("AUTO+POPUP")};
inline const SettingKey dateOffer{SettingScope::User, settingkeys::kGeneral,
                                  QStringLiteral("Dátum felajánlás"), QStringLiteral("Aktuális")};
inline const SettingKey warnOtherYear{SettingScope::User, settingkeys::kGeneral,
                                      QStringLiteral("Figyelmeztetés eltérő tárgyév esetén"),
                                      QStringLiteral("1")};
inline const SettingKey printQuestion{SettingScope::User, settingkeys::kGeneral,
                                      QStringLiteral("Bizonylatnyomtatás kérdés"), QStringLiteral("1")};
inline const SettingKey printPreview{SettingScope::User, settingkeys::kGeneral,
                                     QStringLiteral("Nyomtatási előkép"), QStringLiteral("1")};

// Values of "Dátum felajánlás" other than today.
inline const QString kOfferLastVoucherDate = QStringLiteral("Utolsó dátum");
inline const QString kOfferLastRecorded = QStringLiteral("Utolsó rögzítés");

// The day of the last new voucher saved on this computer for one company and register, kept
// as a day number (days since 30 December 1899); no default here, a missing value means today.
inline SettingKey lastRecordedDate(int companyId, int registerId)
{
    return SettingKey{SettingScope::User, settingkeys::kGeneral,
                      QStringLiteral("Utoljára rögzített dátum CÉGID") + QString::number(companyId) +
                          QStringLiteral(" PÉNZTÁRID+") + QString::number(registerId),
                      QString()};
}

// A date as that day number, and back; text that is not a number gives `fallback`.
inline QString DayNumberText(const QDate& date)
{
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}
inline QDate DateFromDayNumber(const QString& text, const QDate& fallback)
{
    bool ok = false;
    const qint64 days = text.trimmed().toLongLong(&ok);
    return ok ? QDate(1899, 12, 30).addDays(days) : fallback;
}

} // namespace kasszel::vouchereditorkeys
