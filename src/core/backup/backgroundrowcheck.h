#pragma once

#include "backupfile.h"

#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace kasszel {

class BackupRowCheck;
class Database;

// Every row of a backup's tables checked by BackupRowCheck on a thread of its own, through a
// connection of its own to the file, while the caller copies the same rows: the copy runs as
// fast as a plain copy and the checks take the other processor core. The rows are checked in
// the copy's order (table by table, by rowid), so the first row refused is the one a check
// inside the copy would have named. Nothing of the copy may be kept before finish() returned.
class BackgroundRowCheck {
  public:
    // The rules are read from `target` here, on the caller's thread; the checks start at once.
    // `shownFile` names the backup in the messages. Throws DbError when the file cannot be read.
    BackgroundRowCheck(Database& target, const BackupContent& content, const QString& file,
                       const QString& shownFile);
    // Stops the checks when the caller gives up without finish().
    ~BackgroundRowCheck();
    BackgroundRowCheck(const BackgroundRowCheck&) = delete;
    BackgroundRowCheck& operator=(const BackgroundRowCheck&) = delete;

    // Waits for the checks to end; throws the first row refused (DbError), or the error that
    // stopped the reading.
    void finish();
    // Without waiting: throws as finish() does when the checks already stopped at a refused
    // row, so the caller does not go on with work it will throw away.
    void throwIfRefused();

  private:
    void run();

    std::unique_ptr<SqliteFile> m_file;
    std::vector<std::unique_ptr<BackupRowCheck>> m_checks; // in the copy's order
    std::vector<QString> m_statements;                     // each check's rows
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::exception_ptr m_error;
    std::thread m_thread;
};

} // namespace kasszel
