#pragma once

#include "common/messages.h"
#include "database.h"

#include <QString>
#include <QStringList>

namespace kasszel {

// Schema scripts are carried in the program, one per table and engine dialect, as lines in
// which a line holding only "GO" ends a batch. Names are lower case file names without
// ".sql", e.g. SchemaScript(DbEngine::Postgres, "penztarak") reads ":/sql/postgres/penztarak.sql".
// A missing script is a build fault and throws DbError.
QStringList SchemaScript(DbEngine engine, const QString& name);

// The batches of a script: text between "GO" lines (trimmed "GO", upper case only). Text
// after the last "GO" line is not part of any batch.
QStringList ScriptBatches(const QStringList& lines);

// The statements of one batch, split at semicolons outside quotes, dollar quotes and
// comments; statements holding only comments or blanks are dropped.
QStringList SplitStatements(const QString& batch);

// Runs every batch of the script in order. With inTransaction the whole script is one
// transaction (a savepoint when the caller already holds one): all of it or nothing.
// Never shows a message; false on the first failing statement.
bool RunScript(Database& db, const QStringList& lines, bool inTransaction);

// Runs a table's creation script in a transaction; on failure warns
// "Nem sikerült a <table> tábla létrehozása!".
bool CreateTable(Database& db, const QString& table, const QStringList& lines, MessageInterface& messages);
// The same with the table's own script of this engine (file name: the table in lower case).
bool CreateTable(Database& db, const QString& table, MessageInterface& messages);

} // namespace kasszel
