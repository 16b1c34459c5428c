/*
 * Writes the cash journal into a workbook while a JournalStream runs. SaveJournalWorkbook builds
 * the JournalWorkbook from inside the sink, because the register settings are read only by the
 * run, then writes each row and finally the totals. Column formats are worked out once in the
 * constructor and copied for each cell, adding the row's background or bold. Amount, rate and date
 * columns are widened to their longest value through fitColumn. Texts arrive as references into
 * the stream's buffer and are read through a TextOf callback aimed at the current buffer.
 */
#include "journalworkbook.h"

#include "cashbook/journalformat.h"
#include "cashbook/journalstream.h"
#include "cashbook/numbering.h"
#include "common/byteoutput.h"
#include "common/filehelpers.h"
#include "common/messages.h"
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"
#include "spreadsheet/sheetcell.h"

namespace kasszel {

namespace {
double toDouble(Money m)
{
    // Money holds scaled integer units, so dividing by Money::kScale gives the amount in whole
    // currency for the numeric cell.
    return double(m.units()) / double(Money::kScale);
}

int windowsColourToRgb(int bgr)
{
    // Swaps the lowest and third bytes, so 0x00BBGGRR becomes 0x00RRGGBB. For example, 0x0000FF
    // becomes 0xFF0000. The top byte is dropped.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

int colourSetting(const SettingsStore& settings, const SettingKey& key)
{
    bool ok = false;
    // A stored value that is not a number falls back to the key's default.
    const int value = settings.read(key).toInt(&ok);
    return windowsColourToRgb(ok ? value : key.defaultValue.toInt());
}

QString amountFormat(int decimals, const QString& currency)
{
    QString f = QStringLiteral("#,##0");
    if (decimals > 0) {
        // For example, 2 decimals give "#,##0.00" and 0 decimals leave "#,##0".
        f += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    }
    // The currency in quotes-free "[$...]" form, which every spreadsheet program shows as text.
    QString plain = currency;
    // Removing ']' keeps the currency from closing the [$...] bracket early. For example, "EUR"
    // with 2 decimals gives "#,##0.00 [$EUR]".
    plain.remove(QLatin1Char(']'));
    return f + QStringLiteral(" [$") + plain + QLatin1Char(']');
}

// The width of an amount as the format shows it: digits, group spaces, decimals, currency.
int amountWidth(Money m, int decimals, int currencyLength)
{
    qint64 whole = m.abs().units() / Money::kScale;
    int digits = 1;
    while (whole >= 10) {
        whole /= 10;
        ++digits;
    }
    // Counts digits, one group separator per three digits, the point and decimals, a space, the
    // currency, and a minus sign. For example, 1234567.5 with 2 decimals and "EUR" gives 7 + 2 + 3
    // + 1 + 3 = 16, or 17 if negative.
    return digits + (digits - 1) / 3 + (decimals > 0 ? decimals + 1 : 0) + 1 + currencyLength +
           (m.isNegative() ? 1 : 0);
}
} // namespace

JournalWorkbook::JournalWorkbook(WorkbookWriter& out, const RegisterSettings& settings,
                                 const JournalLayout& layout, const QList<JournalField>& fields,
                                 const SettingsStore& colours)
    : m_out(out), m_settings(settings), m_layout(layout), m_fields(fields),
      m_closed(colourSetting(colours, settingkeys::colourClosed)),
      m_voided(colourSetting(colours, settingkeys::colourVoided)),
      m_warning(colourSetting(colours, settingkeys::colourAttention)), m_prefix(settings.prefix.toUtf8())
{
    // m_formats stays parallel to m_fields, so column c uses m_formats[c].
    for (JournalField f : m_fields) {
        m_formats << columnFormat(f);
    }
}

CellFormat JournalWorkbook::columnFormat(JournalField field) const
{
    const JournalFieldInfo& info = JournalFieldInfoOf(field);
    CellFormat f;
    // Only the horizontal bits are kept; vertical alignment from the field info is dropped.
    f.alignment = info.alignment & Qt::AlignHorizontal_Mask;
    switch (info.kind) {
    case JournalFieldKind::Date:
        f.numberFormat = QStringLiteral("yyyy.mm.dd.");
        break;
    case JournalFieldKind::RegisterAmount:
        f.numberFormat = amountFormat(m_settings.decimals, m_settings.currency);
        break;
    case JournalFieldKind::ForintAmount:
        f.numberFormat = amountFormat(0, QStringLiteral("Ft"));
        break;
    case JournalFieldKind::Rate:
        f.numberFormat = QStringLiteral("#,##0.0000");
        break;
    case JournalFieldKind::Text:
    case JournalFieldKind::Count:
        break;
    }
    return f;
}

void JournalWorkbook::writeHeader()
{
    for (int c = 0; c < m_fields.size(); ++c) {
        CellFormat f;
        f.bold = true;
        // The header takes the column's alignment but not its number format, since captions are
        // text.
        f.alignment = m_formats[c].alignment;
        m_out.text(0, c, JournalFieldCaption(m_fields[c], m_layout), f);
    }
    // Header cells are on row index 0, so voucher rows start at 1.
    m_row = 1;
}

void JournalWorkbook::writeRow(const JournalRow& row, const TextOf& text)
{
    // -1 means no background. The states are tried in order, so a row in the closed period is
    // shown as closed even when voided or negative.
    int colour = -1;
    if (m_settings.closedUntil.isValid() && row.date() <= m_settings.closedUntil) {
        colour = m_closed;
    } else if (row.voided) {
        colour = m_voided;
    } else if (row.balance.isNegative() || row.overDailyLimit) {
        colour = m_warning;
    }
    for (int c = 0; c < m_fields.size(); ++c) {
        CellFormat f = m_formats[c];
        f.background = colour;
        const JournalValue v = JournalFieldValue(m_fields[c], row, m_settings.decimals);
        switch (v.kind) {
        case JournalValue::Kind::Text: {
            const QByteArrayView t = text(v.text);
            // An empty or null text writes no cell unless the row is coloured. In that case a
            // blank cell still carries the background.
            if (t.isEmpty()) {
                if (colour >= 0) {
                    m_out.blank(m_row, c, f);
                }
            } else {
                m_out.text(m_row, c, t, f);
            }
            break;
        }
        case JournalValue::Kind::Date:
            m_out.number(m_row, c, SerialFromDate(row.date()), f);
            // Dates are written as serial numbers under the date format. 11 is the length of
            // "yyyy.mm.dd.".
            m_out.fitColumn(c, 11);
            break;
        case JournalValue::Kind::VoucherNumber: {
            ByteOutput number(nullptr, 64);
            // The number is built as bytes, using the prefix the constructor turned into UTF-8
            // once.
            AppendVoucherNumber(number, row.type, row.number, m_prefix, m_settings.separateNumbering,
                                row.date().year());
            m_out.text(m_row, c, number.view(), f);
            break;
        }
        case JournalValue::Kind::Amount:
            m_out.number(m_row, c, toDouble(v.amount), f);
            // Forint amounts are sized with 0 decimals and the 2 characters of "Ft"; other amounts
            // use the register's decimals and currency.
            m_out.fitColumn(c, amountWidth(v.amount, v.forint ? 0 : m_settings.decimals,
                                           int(v.forint ? 2 : m_settings.currency.size())));
            break;
        case JournalValue::Kind::Count:
            m_out.number(m_row, c, double(v.count), f);
            break;
        case JournalValue::Kind::Rate:
            m_out.number(m_row, c, toDouble(v.amount), f);
            // Rates use four decimals and no currency, matching "#,##0.0000".
            m_out.fitColumn(c, amountWidth(v.amount, 4, 0));
            break;
        }
    }
    ++m_row;
}

void JournalWorkbook::writeTotals(const JournalTotals& totals)
{
    for (int c = 0; c < m_fields.size(); ++c) {
        // Only the receipt, payment, balance and rounding columns get a value; the other cells of
        // the totals row stay empty. The balance column shows totals.net().
        std::optional<Money> value;
        switch (m_fields[c]) {
        case JournalField::Receipt:
            value = totals.receipts;
            break;
        case JournalField::Payment:
            value = totals.payments;
            break;
        case JournalField::Balance:
            value = totals.net();
            break;
        case JournalField::Rounding:
            value = totals.rounding;
            break;
        default:
            break;
        }
        if (value) {
            CellFormat f = m_formats[c];
            f.bold = true;
            m_out.number(m_row, c, toDouble(*value), f);
            // Totals can be longer than any single row, so the column may widen again here.
            m_out.fitColumn(c, amountWidth(*value, m_settings.decimals, int(m_settings.currency.size())));
        }
    }
    ++m_row;
}

bool SaveJournalWorkbook(JournalStream& stream, const JournalCriteria& criteria, JournalField sortField,
                         bool descending, const JournalLayout& layout, const QList<JournalField>& fields,
                         const SettingsStore& settings, const QString& path, QString* failure,
                         JournalSummary* summaryOut)
{
    WorkbookWriter out(path);
    // When the writer cannot start, nothing is streamed and the writer's failure text is handed
    // back.
    if (!out.start()) {
        *failure = out.failureText();
        return false;
    }
    std::optional<JournalWorkbook> book;
    SilentMessages quiet; // the summary tells of a numbering left broken
    const JournalTextBuffer* current = nullptr;
    // The texts passed to the sink are valid only during that call. So the sink stores their
    // address in current before writeRow, and this lambda reads through it.
    const JournalWorkbook::TextOf text = [&](JournalTextPool::Ref ref) { return current->utf8(ref); };
    const JournalSummary summary = stream.run(
        criteria, sortField, descending, quiet, [&](const JournalRow& row, const JournalTextBuffer& texts) {
            if (!book) { // the register is read by the run
                book.emplace(out, stream.registerSettings(), layout, fields, settings);
                book->writeHeader();
            }
            current = &texts;
            book->writeRow(row, text);
        });
    // With no rows the sink never ran, so the workbook is made here; the file still gets its
    // header and totals row.
    if (!book) {
        book.emplace(out, stream.registerSettings(), layout, fields, settings);
        book->writeHeader();
    }
    // The totals row comes last, after every streamed row.
    book->writeTotals(summary.totals);
    if (summaryOut) {
        *summaryOut = summary;
    }
    // A failure to finish still leaves summaryOut filled in, because it was set above.
    if (!out.finish()) {
        *failure = out.failureText();
        return false;
    }
    return true;
}

QString JournalWorkbookName(const QString& registerName)
{
    // CleanFileName makes the register name fit for a file name, and ".xlsx" fixes the workbook
    // type.
    return QStringLiteral("Pénztárforgalom - ") + CleanFileName(registerName) + QStringLiteral(".xlsx");
}

} // namespace kasszel
