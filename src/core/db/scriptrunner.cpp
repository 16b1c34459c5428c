/*
 * Loads a table's schema script for the engine's dialect from the Qt resources. It cuts the script
 * into GO-delimited batches and each batch into statements, then runs the statements in order
 * through Database::exec. RunScript picks the scope: no transaction, a named savepoint inside the
 * caller's transaction, or a Transaction of its own. It turns every DbError into false, and
 * CreateTable adds a warning on top.
 */
#include "scriptrunner.h"

#include <QFile>

namespace kasszel {

QStringList SchemaScript(DbEngine engine, const QString& name)
{
    const QString path =
        QStringLiteral(":/sql/%1/%2.sql")
            .arg(engine == DbEngine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"), name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw DbError(QStringLiteral("Belső hiba: hiányzó adatbázis-parancsfájl: ") + path);
    }
    QString text = QString::fromUtf8(f.readAll());
    // Carriage returns are dropped so CRLF and LF files split alike.
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline leaves one empty element after the split, removed here.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QStringList ScriptBatches(const QStringList& lines)
{
    QStringList batches;
    QString buffer;
    for (const QString& line : lines) {
        if (line.trimmed() == QLatin1String("GO")) {
            // Two GO lines in a row give an empty batch, for which SplitStatements returns no
            // statements.
            batches << buffer;
            buffer.clear();
        } else {
            buffer += line;
            // Lines are joined back with CRLF; text after the last GO stays in buffer and is
            // dropped.
            buffer += QLatin1String("\r\n");
        }
    }
    return batches;
}

QStringList SplitStatements(const QString& batch)
{
    QStringList statements;
    QString current;
    bool hasCode = false;
    const qsizetype n = batch.size();
    auto flush = [&] {
        // Statements made only of comments and blanks are discarded, and kept ones are trimmed.
        if (hasCode) {
            statements << current.trimmed();
        }
        current.clear();
        hasCode = false;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = batch.at(i);
        const QChar next = i + 1 < n ? batch.at(i + 1) : QChar();
        // A line comment is copied up to, not including, its newline and does not count as code.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = batch.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            current += batch.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = batch.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment takes the rest of the batch.
            const qsizetype stop = end < 0 ? n : end + 2;
            current += batch.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is an escaped quote: the scan simply leaves and re-enters.
            const qsizetype end = batch.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            current += batch.mid(i, stop - i);
            hasCode = true;
            i = stop;
        } else if (c == QLatin1Char('$')) {
            // PostgreSQL dollar quoting: $tag$ ... $tag$
            qsizetype j = i + 1;
            while (j < n && (batch.at(j).isLetterOrNumber() || batch.at(j) == QLatin1Char('_'))) {
                ++j;
            }
            // "$$" and "$body$" open dollar quotes; "$1" has no closing '$' and is copied as a
            // plain character.
            if (j < n && batch.at(j) == QLatin1Char('$')) {
                const QString tag = batch.mid(i, j - i + 1);
                const qsizetype end = batch.indexOf(tag, j + 1);
                const qsizetype stop = end < 0 ? n : end + tag.size();
                current += batch.mid(i, stop - i);
                i = stop;
            } else {
                current += c;
                ++i;
            }
            hasCode = true;
        } else if (c == QLatin1Char(';')) {
            // The semicolon itself is not kept in the statement.
            flush();
            ++i;
        } else {
            current += c;
            if (!c.isSpace()) {
                hasCode = true;
            }
            ++i;
        }
    }
    flush();
    return statements;
}

namespace {
const QString kSavepoint = QStringLiteral("kasszel_script");

void runBatches(Database& db, const QStringList& lines)
{
    for (const QString& batch : ScriptBatches(lines)) {
        for (const QString& statement : SplitStatements(batch)) {
            // The first DbError leaves runBatches, so no later statement runs.
            db.exec(statement);
        }
    }
}
} // namespace

bool RunScript(Database& db, const QStringList& lines, bool inTransaction)
{
    // Without a transaction, statements before the failing one stay applied.
    if (!inTransaction) {
        try {
            runBatches(db, lines);
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    // A savepoint lets a failure undo only the script's part of the caller's transaction.
    if (db.inTransaction()) {
        try {
            db.exec(QStringLiteral("savepoint ") + kSavepoint);
        } catch (const DbError&) {
            return false;
        }
        try {
            runBatches(db, lines);
            db.exec(QStringLiteral("release savepoint ") + kSavepoint);
            return true;
        } catch (const DbError&) {
            try {
                // Rolling back and then releasing frees the savepoint name for the next script.
                db.exec(QStringLiteral("rollback to savepoint ") + kSavepoint);
                db.exec(QStringLiteral("release savepoint ") + kSavepoint);
            } catch (const DbError&) {
                // The caller's transaction is then broken and fails at its commit.
            }
            return false;
        }
    }
    try {
        Transaction tx(db);
        runBatches(db, lines);
        // commit is reached only when every statement ran.
        tx.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool CreateTable(Database& db, const QString& table, const QStringList& lines, MessageInterface& messages)
{
    // Table creation always runs as one transaction or savepoint.
    const bool ok = RunScript(db, lines, true);
    if (!ok) {
        messages.showWarning(QStringLiteral("Nem sikerült a %1 tábla létrehozása!").arg(table));
    }
    return ok;
}

bool CreateTable(Database& db, const QString& table, MessageInterface& messages)
{
    // E.g. table "PENZTARAK" on SQLite reads ":/sql/sqlite/penztarak.sql".
    return CreateTable(db, table, SchemaScript(db.engine(), table.toLower()), messages);
}

} // namespace kasszel
