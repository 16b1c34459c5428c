/*
 * Maps each master table to its SQL and permission name, its caption noun and the longest name a
 * row may hold. Each switch names every enumerator; a value outside them yields an empty string or
 * 0.
 */
#include "mastertable.h"

#include "common/voucherlengths.h"

namespace kasszel {

QString MasterTableName(MasterTable table)
{
    switch (table) {
    case MasterTable::Registers:
        return QStringLiteral("PENZTARAK");
    case MasterTable::Rates:
        return QStringLiteral("ARFOLYAM");
    case MasterTable::Partners:
        return QStringLiteral("UGYFEL");
    case MasterTable::Titles:
        return QStringLiteral("JOGCIM");
    case MasterTable::Texts:
        return QStringLiteral("SZOVEGTORZS");
    }
    return QString();
}

QString MasterTableNoun(MasterTable table)
{
    switch (table) {
    case MasterTable::Registers:
        return QStringLiteral("Pénztár");
    case MasterTable::Rates:
        return QStringLiteral("Árfolyam");
    case MasterTable::Partners:
        return QStringLiteral("Partner");
    case MasterTable::Titles:
        return QStringLiteral("Jogcím");
    case MasterTable::Texts:
        return QStringLiteral("Szöveg");
    }
    return QString();
}

int MasterNameLength(MasterTable table)
{
    switch (table) {
    case MasterTable::Registers:
        // Registers use a fixed 30; the name tables take the length of the voucher field they
        // fill.
        return 30;
    case MasterTable::Titles:
        return voucherlengths::kTitle;
    case MasterTable::Partners:
        return voucherlengths::kPartner;
    case MasterTable::Texts:
        return voucherlengths::kText;
    case MasterTable::Rates:
        // Rates have no name column, so they share the 0 returned for anything unmatched.
        break;
    }
    return 0;
}

} // namespace kasszel
