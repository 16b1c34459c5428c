#pragma once

#include "db/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel {

// A table as a backup keeps it: its name and columns in upper case, and each column's type
// in words every SQLite tool understands ("integer", "real", "text", "date", "datetime").
struct TableShape {
    QString name;
    QStringList columns;
    QStringList types;

    bool hasId() const { return columns.contains(QStringLiteral("ID")); }
};

// Every table of the database in name order, with its columns in their order. A name that is
// not a plain identifier is refused (DbError): names go into statements as text.
QList<TableShape> DatabaseTables(Database& db);
// The table's columns on this connection, or an empty shape when it has no such table.
TableShape TableShapeOf(Database& db, const QString& table);

// The portable type of an engine's column type.
QString PortableType(const QString& declaredType);

} // namespace kasszel
