#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel::test {

// A copy of the central bank's exchange-rate table as its page lays it out: each tag and cell
// on a line of its own, the currencies in the first header row, a label row, the units in the
// third. Each row is a date cell followed by one cell per currency, as the page writes them
// ("2024. január 02.", "382,53").
struct RatePageRow {
    QString date;
    QStringList values;
};
QString RatePageText(const QStringList& currencies, const QList<int>& units, const QList<RatePageRow>& rows);
inline QByteArray RatePage(const QStringList& currencies, const QList<int>& units,
                           const QList<RatePageRow>& rows)
{
    return RatePageText(currencies, units, rows).toUtf8();
}

} // namespace kasszel::test
