#pragma once

#include "database.h"

namespace kasszel {

// Where the databases live. An empty server means the embedded engine: one SQLite file per
// database in `dataFolder`. Otherwise `login` names the PostgreSQL server and its login.
struct DataSource {
    DbEngine engine = DbEngine::Sqlite;
    QString dataFolder; // SQLite
    ServerLogin login;  // PostgreSQL

    bool isEmbedded() const { return engine == DbEngine::Sqlite; }
};

} // namespace kasszel
