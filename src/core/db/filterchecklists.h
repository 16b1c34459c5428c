#pragma once

#include "common/filterbuilders.h"

#include <QList>
#include <QString>

namespace kasszel {

class Database;

// The entries of a filter check list read from `table`: code and name from the two columns
// (one column serves both when they are the same), optionally restricted by `condition`,
// ordered by `orderColumn` or else by the name; none checked. With `addEmpty` one more entry,
// code "0" named "(Üres)". A failed query gives an empty list.
// Table, condition and columns are program constants, never user input.
QList<FilterGroupEntry> FillCheckList(Database& db, const QString& table, const QString& condition,
                                      bool addEmpty, const QString& displayColumn, const QString& codeColumn,
                                      const QString& orderColumn = QString());

// The user accounts of the system database that are not deleted, by login name. The
// administrator's vouchers carry no user name, so the "RENDSZERGAZDA" login gets the code
// "NULL"; other accounts are coded by login name and shown by full name, or, to an
// administrator, as "login (full name)". A failed query gives an empty list.
QList<FilterGroupEntry> FillUserCheckList(Database& systemDb, bool currentUserIsAdministrator);

} // namespace kasszel
