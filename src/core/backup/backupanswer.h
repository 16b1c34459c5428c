#pragma once

#include "backupfile.h"
#include "databaserestore.h"

#include "common/actionanswer.h"
#include "common/notices.h"
#include "common/statuscallback.h"

#include <QStringList>
#include <optional>

namespace kasszel {

// Where a long backup or restore says how far it is: the step's text and the rows copied.
struct BackupProgress {
    StatusCallback status;
    RowProgress rows;
};

// What a backup's or restore's work answers: done, or refused with the text to show; and what
// its caller says around that. The work itself never talks, so nothing is said while a
// database is being replaced or the backup claim is held.
struct BackupAnswer {
    ActionAnswer answer = ActionAnswer::done();
    QList<Notice> before;       // said before a refusal: the backup files' notes, earlier steps'
    QList<Notice> after;        // said after it: what was restored, seals that no longer match
    bool restartNeeded = false; // the current company or the system database was replaced or lost
    int companyId = 0;          // the company restored into
    // Embedded company databases whose files hold enough unused room to be worth compacting.
    QStringList optimisable;

    static BackupAnswer of(ActionAnswer answer)
    {
        BackupAnswer a;
        a.answer = std::move(answer);
        return a;
    }
    bool isRefused() const { return answer.isRefused(); }
};

// Says an answer as it happened: the notes, the refusal as a warning, the rest. True unless
// refused.
inline bool TellBackupAnswer(const BackupAnswer& answer, MessageInterface& messages)
{
    TellNotices(answer.before, messages);
    const bool ok = ProceedOrWarn(answer.answer, messages);
    TellNotices(answer.after, messages);
    return ok;
}

// The file dialog a backup or restore offers; the window shows it, the tool names the file.
struct BackupFileOffer {
    enum class Mode { Save, Open };
    Mode mode = Mode::Save;
    QString title;
    QString folder;       // where the last backup or restore went
    QString proposedName; // Save only
    QString filter;
    QString suffix;
};

// A user's backup or restore before any file is chosen: whether it is allowed (an
// administrator's, of a company that exists), the question that confirms it and the dialog
// that asks for its file.
struct BackupPlan {
    ActionAnswer answer;
    int companyId = 0; // a company's action; 0 for the whole system
    QString companyName;
    Question question;
    BackupFileOffer file;
};

// A restore's backup files checked before anything is replaced, and what it would replace.
struct RestoreCheck {
    BackupAnswer answer = BackupAnswer::of(ActionAnswer::allowed());
    QList<Question> questions;           // asked before the restore goes on (a backup of another company)
    QStringList replaces;                // what it replaces or removes, a line each; empty: nothing
    std::optional<CheckedBackup> backup; // the company's, or the system database's
    QList<CheckedBackup> companies;      // a system backup's companies
    int targetId = 0;                    // the company restored into; 0: a new one
    QString targetName;
    QString targetDatabase;

    bool isRefused() const { return answer.isRefused(); }
};

namespace backupmessages {
inline const QString cancelled = QStringLiteral("Mentési folyamat megszakítva!");
inline const QString restoreCancelled = QStringLiteral("Visszatöltési folyamat megszakítva!");
inline const QString done = QStringLiteral("A mentés sikeresen befejeződött!");
inline const QString restored = QStringLiteral("A visszatöltés sikeresen befejeződött!");
inline const QString restart =
    QStringLiteral("A visszatöltés után a program azonnali újraindítása szükséges!");
inline const QString timeNotSaved = QStringLiteral("A mentés időpontjának elmentése nem sikerült!");
inline const QString systemStopped = QStringLiteral(
    "A felmerült hiba miatt a mentési folyamat meg lett szakítva!\rHárítsa el a problémát, majd "
    "indítsa el újra a teljes rendszer lementését!");
} // namespace backupmessages

} // namespace kasszel
