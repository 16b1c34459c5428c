#pragma once

#include <QString>

namespace kasszel {

// The five master tables of a company.
enum class MasterTable { Registers, Rates, Partners, Titles, Texts };

// The table's name in SQL and in permission codes: "PENZTARAK", "ARFOLYAM", "UGYFEL", "JOGCIM",
// "SZOVEGTORZS".
QString MasterTableName(MasterTable table);
// The singular noun of the table in captions: "Pénztár", "Árfolyam", "Partner", "Jogcím", "Szöveg".
QString MasterTableNoun(MasterTable table);
// The longest name a row of the table holds (registers 30; names as the voucher fields they
// fill: titles 20, partners and texts 100). Rates have no name.
int MasterNameLength(MasterTable table);
// The three tables of names offered on vouchers.
inline bool IsNameTable(MasterTable table)
{
    return table == MasterTable::Partners || table == MasterTable::Titles || table == MasterTable::Texts;
}

} // namespace kasszel
