// kasszel-cli close|reopen: the period closing of one register as the logged-in user, with the
// rights, checks and messages of the closing window. The tool prints no cash report, so the
// window's report box stays unchecked.
#include "cashbook/periodactions.h"
#include "cashbooksession.h"
#include "command.h"
#include "common/messages.h"
#include "optionlist.h"

namespace kasszel::cli {

namespace {
const QString closeUsage =
    QStringLiteral("close REGISTER-ID|NAME DATE [--reason TEXT] [--yes]  ") + kSessionUsage;
const QString reopenUsage = QStringLiteral("reopen REGISTER-ID|NAME --reason TEXT [--yes]  ") + kSessionUsage;

// Closes up to `date`, or reopens the whole register with a null date. A reopening (also a
// closing date before the current one) needs its reason.
int runClosing(RuntimeContext& ctx, const QString& registerRef, const QDate& date, const QString& reason)
{
    Database& db = *ctx.companyDb;
    const std::optional<int> reg = findRegister(db, registerRef);
    if (!reg) {
        err(QStringLiteral("Nincs ilyen pénztár: ") + registerRef);
        return Failed;
    }
    PeriodClosingRequest request; // today's, without the cash report
    request.closingDate = date;
    request.reason = reason;
    if (const ActionAnswer check = CheckClosePeriod(ctx, *reg, request); !check) {
        return refused(check);
    }
    if (!ctx.messages->askYes(PeriodClosingQuestion(request))) {
        return Failed;
    }
    const ActionAnswer answer = ClosePeriod(ctx, *reg, request);
    if (!answer) {
        return refused(answer);
    }
    ctx.messages->showInfo(answer.message);
    return Ok;
}

int runClose(const QStringList& args)
{
    return runInCompany(
        args, closeUsage, {QStringLiteral("reason")}, {QStringLiteral("yes")},
        [](RuntimeContext& ctx, const OptionList& o) {
            const QStringList& words = o.positional();
            const std::optional<QDate> date = parseDate(words.at(1));
            if (!date) {
                err(QStringLiteral("Hibás dátum: ") + words.at(1));
                return int(Failed);
            }
            return runClosing(ctx, words.at(0), *date, o.value(QStringLiteral("reason")));
        },
        2);
}

int runReopen(const QStringList& args)
{
    return runInCompany(
        args, reopenUsage, {QStringLiteral("reason")}, {QStringLiteral("yes")},
        [](RuntimeContext& ctx, const OptionList& o) {
            return runClosing(ctx, o.positional().first(), QDate(), o.value(QStringLiteral("reason")));
        },
        1);
}

const CommandRegistration closeReg{Command{QStringLiteral("close"), closeUsage, runClose}};
const CommandRegistration reopenReg{Command{QStringLiteral("reopen"), reopenUsage, runReopen}};
} // namespace

} // namespace kasszel::cli
