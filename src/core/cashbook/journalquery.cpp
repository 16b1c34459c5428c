#include "journalquery.h"

#include "common/filterbuilders.h"

#include <QVariant>

namespace kasszel {

QString JournalWalkOrder(bool separateNumbering, bool descending)
{
    const QString d = descending ? QStringLiteral(" desc") : QString();
    QString order = QStringLiteral("hp.datum") + d;
    if (separateNumbering) {
        order += QStringLiteral(",hp.tipus") + d;
    }
    return order + QStringLiteral(",hp.sorszam") + d;
}

QString JournalColumnList()
{
    return QStringLiteral("hp.id,hp.tipus,hp.sorszam,hp.datum,hp.bevetel,hp.kiadas,hp.ugyfelnev,"
                          "hp.bizonylatszam1,hp.jogcim1,hp.szoveg1,hp.osszeg1,"
                          "hp.bizonylatszam2,hp.jogcim2,hp.szoveg2,hp.osszeg2,"
                          "hp.bizonylatszam3,hp.jogcim3,hp.szoveg3,hp.osszeg3,"
                          "hp.melleklet,hp.rontott,hp.felhasznalonev,hp.buildno,hp.arfolyam");
}

QString JournalSelect(int registerId, const FilterSql& filter, const QString& orderBy, QVariantList& params,
                      const QString& columns)
{
    params << registerId;
    params << filter.values;
    QString sql = QStringLiteral("select ") + (columns.isEmpty() ? JournalColumnList() : columns) +
                  QStringLiteral(" from penzmozgasok hp where hp.penztarid=?");
    if (!filter.lines.isEmpty()) {
        sql += QLatin1Char('\n') + filter.sql();
    }
    return sql + QStringLiteral("\norder by ") + orderBy;
}

void ReadJournalRow(const QSqlQuery& q, JournalRow& row, JournalTextPool& texts)
{
    row.id = q.value(0).toLongLong();
    const QString type = q.value(1).toString();
    row.type = type.isEmpty() ? 'B' : char(type.at(0).toLatin1());
    row.number = q.value(2).toInt();
    row.julianDay = qint32(q.value(3).toDate().toJulianDay());
    row.receipt = Money::fromUnits(q.value(4).toLongLong());
    row.payment = Money::fromUnits(q.value(5).toLongLong());
    row.partner = texts.add(q.value(6).toString());
    for (int line = 0; line < 3; ++line) {
        const int c = 7 + line * 4;
        row.document[line] = texts.addUnique(q.value(c).toString());
        row.title[line] = texts.add(q.value(c + 1).toString());
        row.text[line] = texts.add(q.value(c + 2).toString());
        row.amount[line] = Money::fromUnits(q.value(c + 3).toLongLong());
    }
    row.attachments = q.value(19).toInt();
    row.voided = q.value(20).toString() == QLatin1String("T");
    row.user = texts.add(q.value(21).toString());
    row.buildNo = q.value(22).toInt();
    row.rate = q.value(23).toDouble();
    row.balance = Money();
    row.overDailyLimit = false;
}

} // namespace kasszel
