#pragma once

#include <QDate>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel {

// One rate read from the central bank's table: forints for one unit of the currency.
struct PageRate {
    QString currency;
    QDate date;
    double value = 0;
};

// Reads the central bank's exchange-rate table line by line, as the page delivers it: the
// structural tags each alone on a line, every cell on a line of its own. The header gives the
// currency columns (first header row) and their units (third header row); each body row a
// day and one value per column. A page whose layout changed gives no rates, never a partial
// or wrong one: a row cut off by the end of the page, a row whose date cannot be read, a value that is not a
// positive number and a column whose unit is not a positive number are left out.
class RatePageParser {
  public:
    static constexpr int kMaxColumns = 100;

    void addLine(const QString& line);
    bool finished() const { return m_state == State::Done; }
    const QList<PageRate>& rates() const { return m_rates; }

  private:
    enum class State { BeforeTable, InTable, Header, AfterHeader, Body, Done };
    struct Column {
        QString code;
        int unit = 1;
    };
    void headerLine(const QString& line);
    void bodyLine(const QString& line);
    // Keeps the open row's rates: it was closed by a tag or every column was read. A row
    // still open when the page ends is never closed, so its rates are dropped.
    void closeRow();

    State m_state = State::BeforeTable;
    QList<Column> m_columns;
    int m_headerRow = 0;
    int m_nextUnit = -1; // the column the next unit line belongs to; -1 before the units
    bool m_inRow = false;
    bool m_expectDate = false;
    QDate m_rowDate;
    int m_nextValue = 0;
    QList<PageRate> m_row; // the open row's rates, kept when the row closes
    QList<PageRate> m_rates;
};

// The rates of a downloaded page, read a block at a time. A last line without its line break
// was cut off and is not read: "<td>351" of "<td>351,2</td>" would give a wrong rate.
QList<PageRate> ReadRatePage(QIODevice& page);
QList<PageRate> ReadRatePage(const QByteArray& page);

// "2024. JANUÁR 02." -> 2024-01-02; a null date when it cannot be read.
QDate ReadPageDate(const QString& text);
// "250,5" -> 250.5, spaces ignored; 0 when it is not a number.
double ReadPageNumber(const QString& text);
// The line without anything between "<" and ">" (inclusive).
QString StripTags(const QString& line);

} // namespace kasszel
