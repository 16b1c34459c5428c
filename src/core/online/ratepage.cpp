/*
 * Reads the central bank's rate table from an HTML page, line by line. ReadRatePage reads the
 * device in blocks, and WebLineReader splits them into lines that it passes to
 * RatePageParser::addLine. The parser steps through states from the table's start, to the header
 * where row 1 gives currency codes and row 3 gives units, to the body. In the body each row gives
 * a date followed by one value per column. Reading stops once the parser reaches Done.
 */
#include "ratepage.h"

#include "webtext.h"

#include <QBuffer>
#include <QLocale>
#include <cmath>

namespace kasszel {

namespace {
// Upper case, trimmed, tabs removed: the page's lines compare in this form.
QString normalised(const QString& line)
{
    QString s = line.toUpper().trimmed();
    s.remove(QLatin1Char('\t'));
    return s;
}

// A whole number of a stripped cell; 0 when there is none.
int readUnit(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Text that is not a number, or a value of 0 or below, gives 0. A column with unit 0 then
    // contributes no rates.
    return ok && n > 0 ? n : 0;
}
} // namespace

QString StripTags(const QString& line)
{
    QString out;
    out.reserve(line.size());
    bool inTag = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (c == QLatin1Char('>')) {
            inTag = false;
        } else if (!inTag) {
            out += c;
        }
    }
    // For example, "<td>1,5</td>" becomes "1,5". A tag left open at the line's end drops the rest
    // of the line.
    return out.trimmed();
}

QDate ReadPageDate(const QString& text)
{
    bool ok = false;
    const int year = text.left(4).toInt(&ok);
    if (!ok) {
        return {};
    }
    // The text is expected to look like "2024. január 5.". The first four characters give the
    // year, and the rest after six characters is "január 5.". The day lies between the first space
    // and the first point after it, which gives 5 here.
    const QString rest = text.mid(6);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    const qsizetype point = rest.indexOf(QLatin1Char('.'));
    if (space < 0 || point <= space) {
        return {};
    }
    const int day = rest.mid(space + 1, point - space - 1).trimmed().toInt(&ok);
    if (!ok) {
        return {};
    }
    // Fragments without accents, so a page in another encoding still reads.
    static const char* const months[] = {"JANU", "FEBRU",     "RCIUS",      "PRILIS", "JUS",      "NIUS",
                                         "LIUS", "AUGUSZTUS", "SZEPTEMBER", "OKT",    "NOVEMBER", "DECEMBER"};
    const QString upper = rest.toUpper();
    // Fragments are tried in order and the first match wins, so each must appear in no other
    // month's name.
    for (int m = 0; m < 12; ++m) {
        if (upper.contains(QLatin1String(months[m]))) {
            return QDate(year, m + 1, day); // null when impossible
        }
    }
    return {};
}

double ReadPageNumber(const QString& text)
{
    QString s;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            s += c;
        }
    }
    // Characters QChar::isSpace accepts are removed, so "1 234,56" reads as 1234.56. An unreadable
    // or infinite value gives 0, which bodyLine drops.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

void RatePageParser::addLine(const QString& raw)
{
    const QString line = normalised(raw);
    switch (m_state) {
    case State::BeforeTable:
        if (line.contains(QLatin1String("<TABLE CLASS=\"PRICETABLE\""))) {
            m_state = State::InTable;
        }
        return;
    case State::InTable:
        if (line == QLatin1String("<THEAD>")) {
            m_state = State::Header;
        }
        return;
    case State::Header:
        headerLine(line);
        return;
    case State::AfterHeader:
        if (line == QLatin1String("<TBODY>")) {
            m_state = State::Body;
        }
        return;
    case State::Body:
        bodyLine(line);
        return;
    case State::Done:
        return;
    }
}

void RatePageParser::headerLine(const QString& line)
{
    // A negative m_nextUnit means no unit has been read yet. Every line with "<TH></TH>" starts
    // the next header row.
    if (line == QLatin1String("</THEAD>")) {
        m_state = State::AfterHeader;
        return;
    }
    // After the first unit every line gives the next column's unit.
    if (m_nextUnit >= 0 && m_nextUnit < m_columns.size()) {
        m_columns[m_nextUnit++].unit = readUnit(StripTags(line));
        return;
    }
    if (line.contains(QLatin1String("<TH></TH>"))) {
        ++m_headerRow;
        return;
    }
    if (!line.contains(QLatin1String("<TH CLASS="))) {
        return;
    }
    // Row 1 adds at most kMaxColumns codes, each with unit 1 until row 3 sets it. In row 3, the
    // first "<TH CLASS=" line fills column 0, and the check above then gives each following line
    // to the next column until all have a unit.
    if (m_headerRow == 1 && m_columns.size() < kMaxColumns) {
        m_columns.append({StripTags(line), 1});
    } else if (m_headerRow == 3 && m_nextUnit < 0 && !m_columns.isEmpty()) {
        m_nextUnit = 0;
        m_columns[m_nextUnit++].unit = readUnit(StripTags(line));
    }
}

void RatePageParser::bodyLine(const QString& line)
{
    if (line == QLatin1String("</TBODY>")) {
        closeRow();
        m_state = State::Done;
        return;
    }
    // A new row first closes any row left open, so a missing "</TR>" loses no rates.
    if (line == QLatin1String("<TR>")) {
        closeRow();
        m_inRow = true;
        m_expectDate = true;
        m_rowDate = QDate();
        m_nextValue = 0;
        return;
    }
    if (!m_inRow) {
        return;
    }
    // A row with fewer cells than columns ends at its closing tag.
    if (line == QLatin1String("</TR>")) {
        closeRow();
        return;
    }
    if (m_expectDate) {
        m_expectDate = false;
        m_rowDate = ReadPageDate(StripTags(line));
        return;
    }
    // Cells beyond the known columns are ignored.
    if (m_nextValue >= m_columns.size()) {
        return;
    }
    const Column& column = m_columns[m_nextValue++];
    const double value = ReadPageNumber(StripTags(line));
    // A cell with an invalid date, a non-positive value, unit 0 or an empty code is dropped here.
    // It never reaches the caller's bounds check, and it is not counted. For example, "395,12" in
    // a column of unit 100 becomes 3.9512.
    if (m_rowDate.isValid() && value > 0 && column.unit > 0 && !column.code.isEmpty()) {
        m_row.append({column.code, m_rowDate, value / column.unit});
    }
    // A row closes as soon as its last column is filled. Its "</TR>" line then arrives outside a
    // row and is ignored.
    if (m_nextValue == m_columns.size()) {
        closeRow();
    }
}

void RatePageParser::closeRow()
{
    // Rates collected from a row only count once that row closes. Closing twice adds nothing,
    // since m_inRow is false after the first close.
    if (m_inRow) {
        m_rates.append(m_row);
    }
    m_row.clear();
    m_inRow = false;
    m_expectDate = false;
}

QList<PageRate> ReadRatePage(QIODevice& page)
{
    RatePageParser parser;
    WebLineReader lines(true, [&parser](const QString& line) { parser.addLine(line); });
    // The buffer is 64 KiB. Once the parser is finished, the rest of the device is not read.
    QByteArray block(1 << 16, Qt::Uninitialized);
    while (!parser.finished()) {
        const qint64 n = page.read(block.data(), block.size());
        if (n <= 0) {
            break;
        }
        lines.feed(QByteArrayView(block.constData(), n));
    }
    lines.finish(false);
    return parser.rates();
}

QList<PageRate> ReadRatePage(const QByteArray& page)
{
    QBuffer buffer;
    buffer.setData(page);
    buffer.open(QIODevice::ReadOnly);
    return ReadRatePage(buffer);
}

} // namespace kasszel
