/*
 * Turns raw worksheet cells into the numbers, day serials and texts the imports use, and maps
 * column letters to indexes and back. toDateSerial and toText build on toNumber. Text cells go
 * through parseNumberText or parseDateText, which return none rather than guess.
 */
#include "sheetcell.h"

#include "common/hungarianformat.h"

#include <QRegularExpression>
#include <cmath>

namespace kasszel {

namespace {
const QDate kSerialBase(1899, 12, 30);
constexpr int kMaxColumns = 16384;

std::optional<double> parseNumberText(QString text)
{
    text = text.trimmed();
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0)); // no-break space grouping
    text.remove(QChar(0x202F));
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (text.contains(QLatin1Char(','))) {
        if (text.contains(QLatin1Char('.'))) {
            return std::nullopt; // grouping and decimals mixed: ambiguous
        }
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The year comes first, separated by '.', '-' or '/' with optional spaces and a trailing dot. An
// impossible day such as 2026.02.30 fails the QDate check and gives none.
std::optional<double> parseDateText(const QString& text)
{
    static const QRegularExpression date(
        QStringLiteral("^\\s*(\\d{4})\\s*[.\\-/]\\s*(\\d{1,2})\\s*[.\\-/]\\s*(\\d{1,2})\\s*\\.?\\s*$"));
    const QRegularExpressionMatch m = date.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid()) {
        return std::nullopt;
    }
    return SerialFromDate(d);
}
} // namespace

SheetCell SheetCell::fromNumber(double value, bool date)
{
    SheetCell c;
    c.kind = Kind::Number;
    c.number = value;
    c.isDate = date;
    return c;
}

SheetCell SheetCell::fromText(QString value)
{
    SheetCell c;
    c.kind = Kind::Text;
    c.text = std::move(value);
    return c;
}

std::optional<double> SheetCell::toNumber() const
{
    switch (kind) {
    case Kind::Number:
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    case Kind::Text:
        return parseNumberText(text);
    default:
        return std::nullopt;
    }
}

// A text is tried as a date before it is tried as a number. A number held in text never gets the
// 1904 shift. In a 1904 workbook, a number cell's serial 0 becomes 1462.
std::optional<double> SheetCell::toDateSerial() const
{
    if (kind == Kind::Text) {
        if (std::optional<double> d = parseDateText(text)) {
            return d;
        }
        return toNumber();
    }
    const std::optional<double> serial = toNumber();
    return serial && date1904 ? std::optional<double>(*serial + kDate1904Offset) : serial;
}

std::optional<QString> SheetCell::toText() const
{
    switch (kind) {
    case Kind::Empty:
        return QString();
    case Kind::Text:
        return text;
    case Kind::Boolean:
        return number != 0 ? QStringLiteral("IGAZ") : QStringLiteral("HAMIS");
    // A date cell whose serial is below 1 falls through to the plain number. Fifteen significant
    // digits keep 0.1 as "0,1".
    case Kind::Number: {
        if (isDate) {
            if (const std::optional<double> serial = toDateSerial(); serial && *serial >= 1) {
                return FormatDate(DateFromSerial(*serial));
            }
        }
        QString s = QString::number(number, 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case Kind::Error:
        break;
    }
    return std::nullopt;
}

// The fraction is dropped, so 45356.75 gives the same date as 45356.
QDate DateFromSerial(double serial)
{
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465) { // 9999-12-31
        return QDate();
    }
    return kSerialBase.addDays(qint64(std::floor(serial)));
}

double SerialFromDate(const QDate& date)
{
    return double(kSerialBase.daysTo(date));
}

// Each letter is a base-26 digit from 1 to 26, so "AB" gives 1*26+2 = 28, returned as 27. Three
// letters reach 18278, which is why the 16,384 cap is still checked.
int ColumnIndex(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3) {
        return -1;
    }
    int index = 0;
    for (const QChar c : letters) {
        const QChar u = c.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z')) {
            return -1;
        }
        index = index * 26 + (u.unicode() - 'A' + 1);
    }
    return index <= kMaxColumns ? index - 1 : -1;
}

// For 27, n = 28 yields 'B', then n = 1 yields 'A', giving "AB".
QString ColumnLetters(int index)
{
    QString s;
    for (int n = index + 1; n > 0; n = (n - 1) / 26) {
        s.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return s;
}

} // namespace kasszel
