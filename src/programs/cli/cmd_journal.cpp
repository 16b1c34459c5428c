// kasszel-cli journal: the cash journal of one register as CSV, written while it is read, for
// the logged-in user with the rights the journal window asks for.
#include "cashbook/journalcsv.h"
#include "cashbooksession.h"
#include "command.h"
#include "common/userinput.h"
#include "journaloptions.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace kasszel::cli {

namespace {
const QString usage =
    QStringLiteral("journal REGISTER-ID|NAME ") + kJournalCriteriaUsage + QStringLiteral("\n              ") +
    kSessionUsage +
    QStringLiteral("\n              FIELD: the name of a CSV column, e.g. DATUM, UGYFELNEV, "
                   "EGYENLEG; no dates: the whole history");

int showJournal(RuntimeContext& ctx, const OptionList& o)
{
    Database& db = *ctx.companyDb;
    const std::optional<JournalCommandRequest> command = ReadJournalCommand(ctx, o);
    if (!command) {
        return Failed;
    }
    const JournalRequestOptions& request = command->options;

    // The CSV writer gathers its own blocks; each goes to the descriptor in one write.
    std::fflush(stdout);
    QFile stdOut;
    if (!stdOut.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        err(QStringLiteral("A szabványos kimenet nem írható."));
        return Failed;
    }
    JournalStream stream(db, command->registerId);
    try {
        WriteJournalCsv(stream, request.criteria, request.sortField, request.descending, *ctx.messages,
                        stdOut);
    } catch (const InputError& e) {
        err(e.message());
        return Failed;
    }
    return stdOut.error() == QFileDevice::NoError ? Ok : Failed;
}

int runJournal(const QStringList& args)
{
    return runInCompany(args, usage, JournalCriteriaValueOptions(), JournalCriteriaFlags(), showJournal, 1);
}

const CommandRegistration reg{Command{QStringLiteral("journal"), usage, runJournal}};
} // namespace

} // namespace kasszel::cli
