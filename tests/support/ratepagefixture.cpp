/*
 * Builds the rate page as HTML text with one element per line, joined with CRLF and with no line
 * end after the last.
 */
#include "ratepagefixture.h"

namespace kasszel::test {

QString RatePageText(const QStringList& currencies, const QList<int>& units, const QList<RatePageRow>& rows)
{
    QStringList l{QStringLiteral("<!DOCTYPE html>"),
                  QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"),
                  QStringLiteral("<div class=\"table-wrapper\">"),
                  QStringLiteral("\t<table class=\"pricetable\" id=\"rates\">"),
                  QStringLiteral("\t\t<thead>"),
                  QStringLiteral("<tr>"),
                  QStringLiteral("<th></th>")};
    // Each header row starts with an empty cell above the date column. Units and row values are
    // written as they are given, with no check against the number of currencies.
    for (const QString& c : currencies) {
        l << QStringLiteral("<th class=\"head\">%1</th>").arg(c);
    }
    l << QStringLiteral("</tr>") << QStringLiteral("<tr>") << QStringLiteral("<th></th>");
    for (qsizetype i = 0; i < currencies.size(); ++i) {
        l << QStringLiteral("<th class=\"label\">Egység:</th>");
    }
    l << QStringLiteral("</tr>") << QStringLiteral("<tr>") << QStringLiteral("<th></th>");
    for (const int unit : units) {
        l << QStringLiteral("<th class=\"unit\">%1</th>").arg(unit);
    }
    l << QStringLiteral("</tr>") << QStringLiteral("</thead>") << QStringLiteral("<tbody>");
    for (const RatePageRow& row : rows) {
        // Currencies EUR and USD, units 1 and 100, and a row ("2024. január 02.", {"382,53",
        // "350,10"}) give a date cell and then two value cells. The text goes in without HTML
        // escaping.
        l << QStringLiteral("<tr>") << QStringLiteral("<td class=\"date\">%1</td>").arg(row.date);
        for (const QString& v : row.values) {
            l << QStringLiteral("<td>%1</td>").arg(v);
        }
        l << QStringLiteral("</tr>");
    }
    l << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</div></body></html>");
    return l.join(QStringLiteral("\r\n"));
}

} // namespace kasszel::test
