#pragma once

#include <QColor>
#include <QString>

namespace kasszel {

class Database;
class MessageInterface;
class SettingsStore;

// How vouchers are printed: the company's voucher options and the user's colours, read each
// time a voucher is printed.
struct VoucherPrintSettings {
    bool a4 = true;             // "Kasszel papírtípus": "A4" portrait, anything else A5 landscape
    int receiptCopies = 3;      // "Kasszel bevételi példány"
    int paymentCopies = 2;      // "Kasszel kiadási példány"
    bool onePerSheet = false;   // "Bizonylatok száma egy lapon" "1" (A4 only)
    bool printRates = true;     // "Árfolyamok nyomtatása"
    bool institution = false;   // "Költségvetési szerv formátum": the budgetary institutions' layout
    bool printRecorder = false; // "Keszito nyomtatása a bizonylaton"
    QString taxNumber;          // "CEG_ADOSZAM"
    QString fontFamily;         // "Bizonylat font name", checked
    QColor receiptColour = Qt::black; // "Bevétel bizonylat brush"
    QColor paymentColour = Qt::black; // "Kiadás bizonylat brush"

    int copiesOf(bool receipt) const { return receipt ? receiptCopies : paymentCopies; }
};

// Reads the options; a font that is not installed is reported and replaced here.
VoucherPrintSettings ReadVoucherPrintSettings(Database& companyDb, const SettingsStore& settings,
                                              MessageInterface& messages);

// A copy count as typed or stored: one digit 1-9; anything else is 1.
int VoucherCopies(const QString& text);

// A colour stored as a Windows 0x00BBGGRR number in decimal text ("0" black).
QColor StoredColour(const QString& text);

} // namespace kasszel
