/*
 * Builds VoucherPrintSettings from two stores. The company database holds the paper, copies,
 * layout flags, tax number and font, and the user's settings store holds the two colours. Text
 * values are parsed leniently and fall back to defaults instead of failing.
 */
#include "voucherprintsettings.h"

#include "db/companysettings.h"
#include "print/report/printfont.h"
#include "settings/settingkeys.h"

namespace kasszel {

namespace {
bool isOne(const QString& text)
{
    // Only the exact text "1" counts as on; "true", " 1" and empty text all read as off.
    return text == QLatin1String("1");
}
} // namespace

int VoucherCopies(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Unparsable or out-of-range text gives 1: " 4 " gives 4, while "0", "12" and "x" give 1.
    return ok && n >= 1 && n <= 9 ? n : 1;
}

QColor StoredColour(const QString& text)
{
    bool ok = false;
    const qint64 bgr = text.trimmed().toLongLong(&ok);
    if (!ok || bgr < 0) {
        return Qt::black;
    }
    // The lowest byte is red, the next green and the third blue. So 255 gives pure red, 65280
    // green and 16711680 blue. Bits above the third byte are ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

VoucherPrintSettings ReadVoucherPrintSettings(Database& companyDb, const SettingsStore& settings,
                                              MessageInterface& messages)
{
    VoucherPrintSettings s;
    // Anything other than exactly "A4", including "a4", selects A5 landscape.
    s.a4 = ReadCompanySetting(companyDb, settingkeys::paperType) == QLatin1String("A4");
    s.receiptCopies = VoucherCopies(ReadCompanySetting(companyDb, settingkeys::receiptCopies));
    s.paymentCopies = VoucherCopies(ReadCompanySetting(companyDb, settingkeys::paymentCopies));
    s.onePerSheet = isOne(ReadCompanySetting(companyDb, settingkeys::vouchersPerSheet));
    s.printRates = isOne(ReadCompanySetting(companyDb, settingkeys::printRates));
    s.institution = isOne(ReadCompanySetting(companyDb, settingkeys::institutionFormat));
    s.printRecorder = isOne(ReadCompanySetting(companyDb, settingkeys::printRecorder));
    s.taxNumber = ReadCompanySetting(companyDb, settingkeys::companyTaxNumber).trimmed();
    s.fontFamily = VoucherPrintFont(companyDb, messages);
    s.receiptColour = StoredColour(settings.read(settingkeys::receiptColour));
    s.paymentColour = StoredColour(settings.read(settingkeys::paymentColour));
    return s;
}

} // namespace kasszel
