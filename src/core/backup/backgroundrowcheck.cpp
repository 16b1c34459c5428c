/*
 * Runs BackupRowCheck over every table's rows on a thread of its own, reading through a read-only
 * SqliteFile. The constructor builds all the checks and their statements before starting the
 * thread. run stores the first exception and sets m_failed. throwIfRefused polls that flag, while
 * finish joins the thread and rethrows. The destructor sets m_stop so that run leaves between
 * rows.
 */
#include "backgroundrowcheck.h"

#include "restorevalidation.h"
#include "sqlitefile.h"

#include <sqlite3.h>

namespace kasszel {

BackgroundRowCheck::BackgroundRowCheck(Database& target, const BackupContent& content, const QString& file,
                                       const QString& shownFile)
    : m_file(std::make_unique<SqliteFile>(file, SqliteFile::Mode::ReadOnly))
{
    for (const TableShape& t : content.tables) {
        m_checks.push_back(std::make_unique<BackupRowCheck>(target, t, shownFile, m_file->handle()));
        m_statements.push_back(
            QStringLiteral("select %1 from %2 order by rowid").arg(m_checks.back()->arguments(), t.name));
    }
    // From here the file's connection belongs to the thread.
    m_thread = std::thread([this] { run(); });
}

BackgroundRowCheck::~BackgroundRowCheck()
{
    // Setting stop before the join keeps destruction from waiting for every remaining row.
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void BackgroundRowCheck::run()
{
    try {
        for (size_t i = 0; i < m_checks.size() && !m_stop; ++i) {
            Statement rows(m_file->prepare(m_statements[i]));
            int rc = SQLITE_OK;
            while (!m_stop.load(std::memory_order_relaxed) && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
                m_checks[i]->check(rows.get());
            }
            // A step that ends with anything other than DONE, when no stop was asked, is handed to
            // the file's fail().
            if (!m_stop && rc != SQLITE_DONE) {
                m_file->fail();
            }
        }
    } catch (...) {
        // The exception is only read by finish after the join. throwIfRefused reads just the
        // atomic flag.
        m_error = std::current_exception();
        m_failed = true;
    }
}

void BackgroundRowCheck::finish()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // Calling finish twice rethrows the same error, since the second join is skipped.
    if (m_error) {
        std::rethrow_exception(m_error);
    }
}

void BackgroundRowCheck::throwIfRefused()
{
    if (m_failed) {
        finish();
    }
}

} // namespace kasszel
