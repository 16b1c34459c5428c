/*
 * Writes the cash journal as UTF-8 CSV. The output has a header with every field's name and four
 * fixed columns, then one line per voucher as the stream hands rows over, then a block with the
 * period totals. A field is quoted only when it holds a comma, a quote or a line break, and quotes
 * inside it are doubled. Free text that starts like a spreadsheet formula gets a leading
 * apostrophe inside the field. CsvLineWriter is created on the first row, because the register's
 * settings are only read during the run.
 */
#include "journalcsv.h"

#include "cashbook/journalformat.h"
#include "cashbook/numbering.h"
#include "common/byteoutput.h"
#include "common/plainamount.h"

#include <QIODevice>

namespace kasszel {

namespace {
bool needsQuotes(QByteArrayView utf8)
{
    for (const char c : utf8) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            return true;
        }
    }
    return false;
}

// The quoting of every CSV field, with the formula guard's quote in front when asked.
void appendField(ByteOutput& out, QByteArrayView utf8, bool quoteFirst)
{
    // The apostrophe goes after the opening quote, so it stays part of the value: `=A1,B` is
    // written as `"'=A1,B"` and `=SUM(A1)` as `'=SUM(A1)`.
    const bool quoted = needsQuotes(utf8);
    if (quoted) {
        out.append('"');
    }
    if (quoteFirst) {
        out.append('\'');
    }
    if (!quoted) {
        out.append(utf8);
        return;
    }
    // Each quote is doubled: `a"b` becomes `"a""b"`.
    for (const char c : utf8) {
        if (c == '"') {
            out.append('"');
        }
        out.append(c);
    }
    out.append('"');
}

bool readAsFormula(QByteArrayView utf8)
{
    // An empty field never gets the guard.
    if (utf8.isEmpty()) {
        return false;
    }
    const char c = utf8.front();
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

void appendAmount(ByteOutput& out, Money amount, int decimals)
{
    // WritePlainAmount writes into room reserved for the longest plain amount, and commit takes
    // its result.
    out.commit(WritePlainAmount(out.room(kMaxPlainAmountLength), amount, decimals));
}

void appendIsoDate(ByteOutput& out, const QDate& date)
{
    // The year is padded to four digits and the month and day to two, giving the YYYY-MM-DD form.
    out.appendNumber(date.year(), 4);
    out.append('-');
    out.appendNumber(date.month(), 2);
    out.append('-');
    out.appendNumber(date.day(), 2);
}

// One voucher's line; the register's decimals, numbering and prefix are taken once.
class CsvLineWriter {
  public:
    explicit CsvLineWriter(const RegisterSettings& s)
        : m_decimals(s.decimals), m_separate(s.separateNumbering), m_prefix(s.prefix.toUtf8()),
          m_numberNeedsQuotes(needsQuotes(m_prefix))
    {
    }

    void write(ByteOutput& out, const JournalRow& row, const JournalTextBuffer& texts) const
    {
        // Columns come in AllJournalFields order, the same order the header's names were written
        // in.
        for (const JournalFieldInfo& f : AllJournalFields()) {
            const JournalValue v = JournalFieldValue(f.field, row, m_decimals);
            switch (v.kind) {
            case JournalValue::Kind::Text:
                AppendCsvTextField(out, texts.utf8(v.text));
                break;
            case JournalValue::Kind::Date:
                appendIsoDate(out, row.date());
                break;
            case JournalValue::Kind::VoucherNumber:
                // Only when quoting is needed is the number first built in the scratch buffer, so
                // it can be quoted as a whole; otherwise it goes straight to the output.
                if (m_numberNeedsQuotes) { // a comma or a quote in the register's prefix
                    m_number.clear();
                    AppendVoucherNumber(m_number, row.type, row.number, m_prefix, m_separate,
                                        row.date().year());
                    AppendCsvField(out, m_number.view());
                } else {
                    AppendVoucherNumber(out, row.type, row.number, m_prefix, m_separate, row.date().year());
                }
                break;
            case JournalValue::Kind::Amount:
                appendAmount(out, v.amount, v.plainDecimals);
                break;
            case JournalValue::Kind::Count:
                out.appendNumber(v.count);
                break;
            case JournalValue::Kind::Rate:
                appendAmount(out, v.amount, 4);
                break;
            }
            // Every field, including the last one, gets a comma, because the fixed columns follow.
            out.append(',');
        }
        // RONTOTT is "T" or empty and CALCMEZO is "M" or "0", matching the header's fixed columns.
        out.append(row.voided ? QByteArrayView("T,") : QByteArrayView(","));
        out.append(row.overDailyLimit ? QByteArrayView("M,") : QByteArrayView("0,"));
        AppendCsvTextField(out, texts.utf8(row.user));
        out.append(',');
        out.appendNumber(row.id);
        out.append('\n');
    }

  private:
    int m_decimals;
    bool m_separate;
    QByteArray m_prefix;
    bool m_numberNeedsQuotes;
    // A scratch buffer with no device, reused for each row after clear(); it is mutable so that
    // write can stay const.
    mutable ByteOutput m_number{nullptr, 64};
};
} // namespace

void AppendCsvField(ByteOutput& out, QByteArrayView utf8)
{
    appendField(out, utf8, false);
}

QString CsvField(const QString& value)
{
    ByteOutput out;
    AppendCsvField(out, value.toUtf8());
    return QString::fromUtf8(out.view());
}

void AppendCsvTextField(ByteOutput& out, QByteArrayView utf8)
{
    appendField(out, utf8, readAsFormula(utf8));
}

QString CsvTextField(const QString& value)
{
    ByteOutput out;
    AppendCsvTextField(out, value.toUtf8());
    return QString::fromUtf8(out.view());
}

JournalSummary WriteJournalCsv(JournalStream& stream, const JournalCriteria& criteria, JournalField sortField,
                               bool descending, MessageInterface& messages, QIODevice& device)
{
    ByteOutput out(&device);
    for (const JournalFieldInfo& f : AllJournalFields()) {
        out.append(f.name.toUtf8());
        out.append(',');
    }
    // ID last: scripts that read the earlier columns by position keep working.
    out.append("RONTOTT,CALCMEZO,FELHASZNALONEV,ID\n");

    // The writer cannot be built yet, because the register's settings are known only once the run
    // has read them.
    std::optional<CsvLineWriter> line;
    const JournalSummary summary =
        stream.run(criteria, sortField, descending, messages,
                   [&](const JournalRow& row, const JournalTextBuffer& texts) {
                       if (!line) {
                           line.emplace(stream.registerSettings()); // the register is read by the run
                       }
                       line->write(out, row, texts);
                   });

    const int n = stream.registerSettings().decimals;
    auto amountOrEmpty = [&](const std::optional<Money>& m) {
        if (m) {
            appendAmount(out, *m, n);
        }
    };
    out.append(QByteArrayView("\nIdőszak bevétel,Időszak kiadás,Időszak összesen,Kerekítés,Időszak nyitó,"
                              "Időszak záró,Tételek\n"));
    // Receipts, payments, their net and the rounding, each with the register's decimals and
    // followed by a comma.
    for (Money m :
         {summary.totals.receipts, summary.totals.payments, summary.totals.net(), summary.totals.rounding}) {
        appendAmount(out, m, n);
        out.append(',');
    }
    // Opening and closing are left empty when the summary holds no value for them.
    amountOrEmpty(summary.opening);
    out.append(',');
    amountOrEmpty(summary.closing);
    out.append(',');
    out.appendNumber(summary.rows);
    out.append('\n');
    out.flush();
    return summary;
}

} // namespace kasszel
