#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace kasszel {

// One cell of a worksheet as the imports read it: empty, a number (dates are their day
// serials, 1 = 1 January 1900), a text, a truth value or an error value (#N/A and the like).
// A formula gives its cached result.
struct SheetCell {
    enum class Kind { Empty, Number, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;
    bool isDate = false; // a number the workbook formats as a date (.xls)
    // The workbook counts its day serials from 1 January 1904 (serial 0) instead of 1900, as
    // workbooks made on old Macintosh computers do; the number stays as stored.
    bool date1904 = false;

    static SheetCell fromNumber(double value, bool date = false);
    static SheetCell fromText(QString value);

    bool isEmpty() const { return kind == Kind::Empty; }
    // The value as a number: a number cell, or a text holding a number the Hungarian way
    // ("1 234,50") or with a decimal point. Empty cells, other texts and errors: none.
    std::optional<double> toNumber() const;
    // The value as a day serial of the 1900 system: a number (moved by the 1,462 days between
    // the two systems in a 1904 workbook), or a text holding a date written as
    // "2026.03.05.", "2026. 03. 05.", "2026-03-05" or "2026/03/05".
    std::optional<double> toDateSerial() const;
    // The value as text: a number in its plain form with a decimal comma ("1234,5"),
    // a date cell as "2026.03.05.", an empty cell as "". Errors: none.
    std::optional<QString> toText() const;
};

// Day serials of the spreadsheet programs, counted from 30 December 1899.
// A workbook in the 1904 system counts from 1 January 1904, which is day 1462 here.
inline constexpr double kDate1904Offset = 1462;
QDate DateFromSerial(double serial);
double SerialFromDate(const QDate& date);

// Column letters to a zero-based column index: "A" 0, "Z" 25, "AA" 26; -1 for anything
// else or beyond the widest sheet (16,384 columns).
int ColumnIndex(const QString& letters);
QString ColumnLetters(int index);

} // namespace kasszel
