#pragma once

#include <QStringList>

namespace kasszel {

class Database;

// The master tables whose names are offered in lookup fields.
enum class MasterNameTable { Partners, Titles, Texts };

// Every name of the table (whatever type it is offered for), in Hungarian order: the lookup
// lists of the filter dialogs. A read error gives an empty list; the lists only help typing.
QStringList MasterNames(Database& db, MasterNameTable table);

} // namespace kasszel
