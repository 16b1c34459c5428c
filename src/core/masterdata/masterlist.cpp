/*
 * Describes the five categories of the master data window and reads their lists. A static table
 * gives each category its tree node, layout key, columns and whether it offers workbook export and
 * import. MasterCategoryOf and MasterListSort look up per table. MasterListRows selects five
 * columns for every table, with the ID first and the default mark fifth, then turns each row into
 * display values in the order of the category's fields.
 */
#include "masterlist.h"

#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "common/money.h"
#include "db/database.h"

#include <QLocale>
#include <QSqlQuery>

namespace kasszel {

namespace {

// Builds a visible field; `centred` centres it and `calculated` marks a value the list computes
// rather than a stored column. E.g. column("PENZNEM", "Pénznem", 10, true) is a centred stored
// column 10 wide.
ListField column(const char* field, const char* label, int width, bool centred = false,
                 bool calculated = false)
{
    ListField f{QString::fromLatin1(field), QString::fromUtf8(label), width, true, calculated};
    f.centred = centred;
    return f;
}

// Amounts and rates stand right-aligned in every list.
ListField rightAligned(ListField f)
{
    f.rightAligned = true;
    return f;
}

ListField hiddenId()
{
    // Every category carries the ID as its first, hidden field, so values[0] is always the ID.
    return {QStringLiteral("ID"), QStringLiteral("Azonosító"), 6, false, false};
}

QList<ListField> nameFields(const char* nameLabel, int offerWidth)
{
    // The three fields of the name categories; MasterListRows' default branch produces exactly
    // these values: ID, name and offer place text.
    return {hiddenId(), column("MEGNEVEZES", nameLabel, 52),
            column("CALCTIPUS", "Felajánlás helye", offerWidth, true, true)};
}

} // namespace

const QList<MasterCategory>& MasterCategories()
{
    // Built once on first use; the last value is true only for the three name categories.
    static const QList<MasterCategory> categories{
        {MasterTable::Registers,
         QStringLiteral("Pénztárak"),
         QStringLiteral("Torzsadatok_PenztarakQ"),
         {hiddenId(), column("MEGNEVEZES", "Megnevezés", 50), column("PENZNEM", "Pénznem", 10, true),
          column("CALCSZIGORU", "Szigorú mód", 14, true, true)},
         false},
        {MasterTable::Rates,
         QStringLiteral("Árfolyamok"),
         QStringLiteral("Torzsadatok_ArfolyamQ"),
         {hiddenId(), column("DATUM", "Dátum", 52, true), column("DEVIZANEM", "Pénznem", 8, true),
          rightAligned(column("ERTEK", "Árfolyam", 13))},
         false},
        {MasterTable::Partners, QStringLiteral("Partnerek"), QStringLiteral("Torzsadatok_UgyfelQ"),
         nameFields("Partner neve", 23), true},
        {MasterTable::Titles, QStringLiteral("Jogcímek"), QStringLiteral("Torzsadatok_JogcimQ"),
         nameFields("Jogcím neve", 23), true},
        {MasterTable::Texts, QStringLiteral("Szövegtörzs"), QStringLiteral("Torzsadatok_SzovegtorzsQ"),
         nameFields("Megnevezés", 23), true},
    };
    return categories;
}

const MasterCategory& MasterCategoryOf(MasterTable table)
{
    for (const MasterCategory& c : MasterCategories()) {
        if (c.table == table) {
            return c;
        }
    }
    // A table without a category gets the first one (Registers) instead of failing.
    return MasterCategories().first();
}

ListSort MasterListSort(MasterTable table)
{
    switch (table) {
    case MasterTable::Registers:
        // The sortable columns come first, then the initial column; only rates pass false as the
        // third argument.
        return ListSort({QStringLiteral("megnevezes"), QStringLiteral("penznem")},
                        QStringLiteral("megnevezes"));
    case MasterTable::Rates:
        return ListSort({QStringLiteral("datum"), QStringLiteral("devizanem"), QStringLiteral("ertek")},
                        QStringLiteral("datum"), false);
    default:
        return ListSort({QStringLiteral("megnevezes")}, QStringLiteral("megnevezes"));
    }
}

QString OfferPlaceText(QChar offer)
{
    if (offer == QLatin1Char('B')) {
        return QStringLiteral("bevételnél");
    }
    if (offer == QLatin1Char('K')) {
        return QStringLiteral("kiadásnál");
    }
    // Any other character, 'M' included, reads as both places.
    return QStringLiteral("bevételnél és kiadásnál");
}

QList<MasterListRow> MasterListRows(Database& db, MasterTable table, const ListSort& sort)
{
    QString sql;
    // The text from sort.orderBy() is appended unchanged after the select.
    QString order = sort.orderBy();
    switch (table) {
    case MasterTable::Registers:
        sql = QStringLiteral("select id, megnevezes, penznem, szigorumod, alapertelmezett from penztarak");
        break;
    case MasterTable::Rates:
        // The null in the fifth column keeps index 4 the default mark for every table, so rates
        // are never default.
        sql = QStringLiteral("select id, datum, devizanem, ertek, null from arfolyam");
        // The rates of one day are listed by currency.
        if (sort.column() == QLatin1String("datum")) {
            order = QStringLiteral(" order by datum %1, devizanem asc, id")
                        .arg(sort.ascending() ? QStringLiteral("asc") : QStringLiteral("desc"));
        }
        break;
    default:
        sql = QStringLiteral("select id, megnevezes, tipus, null, alapertelmezett from ") +
              MasterTableName(table);
        break;
    }
    QSqlQuery q = db.exec(sql + order);
    QList<MasterListRow> rows;
    while (q.next()) {
        MasterListRow row;
        row.id = q.value(0).toInt();
        // Only a trimmed "T" marks the default; NULL reads as an empty string and gives false.
        row.isDefault = q.value(4).toString().trimmed() == QLatin1String("T");
        switch (table) {
        case MasterTable::Registers:
            row.values = {row.id, q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toBool() ? QStringLiteral("Bekapcsolva")
                                              : QStringLiteral("Kikapcsolva")};
            break;
        case MasterTable::Rates:
            row.values = {row.id, FormatDate(q.value(1).toDate()), q.value(2).toString(),
                          FormatAmount(4, Money::fromDoubleRounded(q.value(3).toDouble()))};
            break;
        default: {
            const QString type = q.value(2).toString().trimmed();
            row.values = {row.id, q.value(1).toString(),
                          OfferPlaceText(type.isEmpty() ? QLatin1Char('M') : type.at(0))};
            break;
        }
        }
        rows.append(row);
    }
    return rows;
}

} // namespace kasszel
