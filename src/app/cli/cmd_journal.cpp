// kasszel-cli journal: the cash journal of one register as CSV, written while it is read, for
// the logged-in user with the rights the journal window asks for.
#include "app/mainactions.h"
#include "cashbook/journalcsv.h"
#include "cashbooksession.h"
#include "command.h"
#include "common/userinput.h"
#include "db/filterchecklists.h"
#include "journaloptions.h"
#include "registers/registersettings.h"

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
    const std::optional<int> reg = findRegister(db, o.positional().first());
    if (!reg) {
        err(QStringLiteral("Nincs ilyen pénztár: ") + o.positional().first());
        return Failed;
    }
    if (!CheckPermissionsInOrder(ctx, *ctx.messages, MainActionPermissionCodes(MainAction::Journal, *reg))) {
        return Failed;
    }
    JournalRequestOptions request;
    QString error;
    if (!ReadJournalOptions(o, FillUserCheckList(*ctx.systemDb, ctx.isAdministrator()), &request, &error)) {
        err(error);
        return Failed;
    }
    // The filter dialog offers the rate list only for a foreign-currency register.
    if (request.criteria.rate != journalcriteria::kAll &&
        !RateCriterionEnabled(OpenRegisterSettings(db, *reg))) {
        err(QStringLiteral("Árfolyam szerint csak valutás pénztár tételei szűrhetők."));
        return Failed;
    }

    // The CSV writer gathers its own blocks; each goes to the descriptor in one write.
    std::fflush(stdout);
    QFile stdOut;
    if (!stdOut.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        err(QStringLiteral("A szabványos kimenet nem írható."));
        return Failed;
    }
    JournalStream stream(db, *reg);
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
