// kasszel-cli company enter: logs in, chooses the company and enters it the way start-up does
// (the entry right, the database created or upgraded when needed, the register list), then
// prints the company's caption and its cash registers, the selected one marked with "*".
#include "clisession.h"
#include "command.h"

#include "startup/companyentry.h"

namespace kasszel::cli {

namespace {

const QString usage = QStringLiteral("company enter ") + kCompanyUsage + QLatin1Char(' ') + kLoginUsage +
                      QLatin1Char(' ') + kGlobalUsage;

int runEnter(const QStringList& args)
{
    return RunAsUser(args, usage, 0, 0, {}, {}, [](CliContext& c, const CommandArgs&) -> int {
        CompanyEntryResult entry;
        if (!EnterChosenCompany(c, &entry)) {
            return Failed;
        }
        out(entry.companyCaption);
        for (const RegisterListEntry& r : entry.registers) {
            const bool selected = r.id == c.runtime().selectedRegisterId;
            out(QStringLiteral("%1\t%2\t%3%4")
                    .arg(r.id)
                    .arg(r.name, r.currency, selected ? QStringLiteral("\t*") : QString()));
        }
        return Ok;
    });
}

const CommandRegistration enterReg{Command{QStringLiteral("company enter"), usage, runEnter}};

} // namespace

} // namespace kasszel::cli
