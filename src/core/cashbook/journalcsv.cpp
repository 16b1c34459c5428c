#include "journalcsv.h"

#include "cashbook/journalformat.h"

namespace kasszel {

QString CsvField(const QString& value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'))) {
        return value;
    }
    return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString CsvTextField(const QString& value)
{
    // A spreadsheet takes a cell starting with one of these for a formula; the quote makes
    // it text.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!value.isEmpty() && formulaStarts.contains(value.front())) {
        return CsvField(QLatin1Char('\'') + value);
    }
    return CsvField(value);
}

JournalSummary WriteJournalCsv(JournalStream& stream, const JournalCriteria& criteria, JournalField sortField,
                               bool descending, MessageInterface& messages, QTextStream& out)
{
    const QList<JournalFieldInfo>& fields = AllJournalFields();
    QStringList header;
    for (const JournalFieldInfo& f : fields) {
        header << f.name;
    }
    // ID last: scripts that read the earlier columns by position keep working.
    header << QStringLiteral("RONTOTT") << QStringLiteral("CALCMEZO") << QStringLiteral("FELHASZNALONEV")
           << QStringLiteral("ID");
    out << header.join(QLatin1Char(',')) << '\n';

    QString line;
    const JournalSummary summary = stream.run(
        criteria, sortField, descending, messages, [&](const JournalRow& row, const JournalTextPool& texts) {
            line.clear();
            for (const JournalFieldInfo& f : fields) {
                const QString text = JournalFieldText(f.field, row, texts, stream.registerSettings(),
                                                      JournalValueStyle::Plain);
                line += f.kind == JournalFieldKind::Text ? CsvTextField(text) : CsvField(text);
                line += QLatin1Char(',');
            }
            line += row.voided ? QStringLiteral("T,") : QStringLiteral(",");
            line += row.overDailyLimit ? QStringLiteral("M,") : QStringLiteral("0,");
            line += CsvTextField(texts.text(row.user));
            line += QLatin1Char(',') + QString::number(row.id);
            out << line << '\n';
        });

    const int n = stream.registerSettings().decimals;
    auto amount = [n](const std::optional<Money>& m) { return m ? m->toPlainString(n) : QString(); };
    out << '\n'
        << QStringLiteral(
               "Időszak bevétel,Időszak kiadás,Időszak összesen,Kerekítés,Időszak nyitó,Időszak záró,"
               "Tételek")
        << '\n'
        << summary.totals.receipts.toPlainString(n) << ',' << summary.totals.payments.toPlainString(n) << ','
        << summary.totals.net().toPlainString(n) << ',' << summary.totals.rounding.toPlainString(n) << ','
        << amount(summary.opening) << ',' << amount(summary.closing) << ',' << summary.rows << '\n';
    out.flush();
    return summary;
}

} // namespace kasszel
