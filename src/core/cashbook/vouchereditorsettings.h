#pragma once

#include "settings/settingkeys.h"

#include <QDate>

// The per-user options of recording vouchers (the journal reads the layout one too).
namespace kasszel::vouchereditorkeys {

using settingkeys::continuousMessage;
using settingkeys::continuousRecording;
using settingkeys::dateOffer;
using settingkeys::kOfferLastRecorded;
using settingkeys::kOfferLastVoucherDate;
using settingkeys::lookupMode;
using settingkeys::printPreview;
using settingkeys::printQuestion;
using settingkeys::threeLineLayout;
using settingkeys::warnOtherYear;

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
