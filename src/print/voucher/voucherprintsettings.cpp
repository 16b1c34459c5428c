#include "voucherprintsettings.h"

#include "db/companysettings.h"
#include "print/output/printfont.h"
#include "settings/settingkeys.h"

namespace kasszel {

namespace {
const CompanySettingKey paperKey{QStringLiteral("Kasszel papírtípus"), QStringLiteral("A4")};
const CompanySettingKey receiptCopiesKey{QStringLiteral("Kasszel bevételi példány"), QStringLiteral("3")};
const CompanySettingKey paymentCopiesKey{QStringLiteral("Kasszel kiadási példány"), QStringLiteral("2")};
const CompanySettingKey perSheetKey{QStringLiteral("Bizonylatok száma egy lapon"), QStringLiteral("3")};
const CompanySettingKey ratesKey{QStringLiteral("Árfolyamok nyomtatása"), QStringLiteral("1")};
const CompanySettingKey institutionKey{QStringLiteral("Költségvetési szerv formátum"), QStringLiteral("0")};
const CompanySettingKey recorderKey{QStringLiteral("Keszito nyomtatása a bizonylaton"), QStringLiteral("0")};
const CompanySettingKey taxNumberKey{QStringLiteral("CEG_ADOSZAM"), QString()};
const SettingKey receiptColourKey{SettingScope::User, settingkeys::kColours, QStringLiteral("Bevétel bizonylat brush"),
                                  QStringLiteral("0")};
const SettingKey paymentColourKey{SettingScope::User, settingkeys::kColours, QStringLiteral("Kiadás bizonylat brush"),
                                  QStringLiteral("0")};

bool isOne(const QString& text)
{
    return text == QLatin1String("1");
}
} // namespace

int VoucherCopies(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 9 ? n : 1;
}

QColor StoredColour(const QString& text)
{
    bool ok = false;
    const qint64 bgr = text.trimmed().toLongLong(&ok);
    if (!ok || bgr < 0) {
        return Qt::black;
    }
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

VoucherPrintSettings ReadVoucherPrintSettings(Database& companyDb, const SettingsStore& settings,
                                              MessageInterface& messages)
{
    VoucherPrintSettings s;
    s.a4 = ReadCompanySetting(companyDb, paperKey) == QLatin1String("A4");
    s.receiptCopies = VoucherCopies(ReadCompanySetting(companyDb, receiptCopiesKey));
    s.paymentCopies = VoucherCopies(ReadCompanySetting(companyDb, paymentCopiesKey));
    s.onePerSheet = isOne(ReadCompanySetting(companyDb, perSheetKey));
    s.printRates = isOne(ReadCompanySetting(companyDb, ratesKey));
    s.institution = isOne(ReadCompanySetting(companyDb, institutionKey));
    s.printRecorder = isOne(ReadCompanySetting(companyDb, recorderKey));
    s.taxNumber = ReadCompanySetting(companyDb, taxNumberKey).trimmed();
    s.fontFamily = VoucherPrintFont(companyDb, messages);
    s.receiptColour = StoredColour(settings.read(receiptColourKey));
    s.paymentColour = StoredColour(settings.read(paymentColourKey));
    return s;
}

} // namespace kasszel
