// kasszel-cli verify|seals: the seals of a register's closed periods, checked again or listed,
// for users with the closing window's rights.
#include "cashbook/journalcsv.h"
#include "cashbook/periodactions.h"
#include "cashbook/periodseal.h"
#include "cashbooksession.h"
#include "command.h"

#include <QHash>

namespace kasszel::cli {

namespace {
// With --code, only the one code the user gives is checked, and the register's full seal check is
// not run.
const QString verifyUsage =
    QStringLiteral("verify REGISTER-ID|NAME [--code XXXX-XXXX-XXXX-XXXX]  ") + kSessionUsage;
const QString sealsUsage = QStringLiteral("seals REGISTER-ID|NAME  ") + kSessionUsage;

// The register of the command's first word, after the closing window's permission checks.
std::optional<int> closingRegister(RuntimeContext& ctx, const OptionList& o)
{
    // The word may be a register's id or its name, as the usage shows. The register is looked up
    // before any rights check, so an unknown register is reported as unknown rather than as
    // refused.
    const std::optional<int> reg = findRegister(*ctx.companyDb, o.positional().first());
    if (!reg) {
        err(QStringLiteral("Nincs ilyen pénztár: ") + o.positional().first());
        return std::nullopt;
    }
    // Both verify and seals pass through this same check. A user without period-closing rights for
    // this register can neither check nor list its seals; refused prints the answer's message.
    if (const ActionAnswer rights = CheckPeriodClosingRights(ctx, *reg); !rights) {
        refused(rights);
        return std::nullopt;
    }
    return reg;
}

int verify(RuntimeContext& ctx, const OptionList& o)
{
    const std::optional<int> reg = closingRegister(ctx, o);
    if (!reg) {
        return Failed;
    }
    // A matching code prints its message on standard output and returns Ok. A mismatch prints the
    // message on standard error and returns Failed.
    if (o.has(QStringLiteral("code"))) {
        const SealCodeCheck check = VerifySealCode(*ctx.companyDb, *reg, o.value(QStringLiteral("code")));
        if (check.ok()) {
            out(check.message());
            return Ok;
        }
        err(check.message());
        return Failed;
    }
    // Without --code, every seal of the register is checked. On failure the finding's message gets
    // a prefix, so the standard-error line says that the check failed.
    const SealFinding finding = VerifySeals(*ctx.companyDb, *reg);
    if (finding.ok()) {
        out(finding.message());
        return Ok;
    }
    err(QStringLiteral("A pecsét ellenőrzése nem sikerült: ") + finding.message());
    return Failed;
}

// A date that is not valid, such as one that was never set, gives an empty CSV field.
QString isoDate(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

int listSeals(RuntimeContext& ctx, const OptionList& o)
{
    const std::optional<int> reg = closingRegister(ctx, o);
    if (!reg) {
        return Failed;
    }
    const QList<SealRecord> seals = ListSeals(*ctx.companyDb, *reg);
    const QList<ReopeningRecord> reopenings = ListReopenings(*ctx.companyDb, *reg);
    // Maps each seal's id to its chain value, so that a reopening line can show the chain of the
    // seal it lifted. A reopening whose seal is not in the list gets an empty field from value().
    QHash<qint64, QString> chains;
    for (const SealRecord& s : seals) {
        chains.insert(s.id, s.chain);
    }
    // Seals and reopenings in the order they happened. Times have whole seconds, so within one
    // second the ids decide: a reopening follows the newest seal it lifted and precedes any later one.
    struct Line {
        QString time;
        // A seal sorts as twice its id, and a reopening as twice the lifted seal's id plus one.
        // For example, seal 7 sorts as 14, its reopening as 15, and seal 8 as 16.
        qint64 order;
        QString text;
    };
    QList<Line> lines;
    // A seal line fills all nine header columns. The reason column is left empty, and the state
    // column tells whether the seal was later lifted.
    for (const SealRecord& s : seals) {
        lines.append(
            {s.time, 2 * s.id,
             QStringList{QStringLiteral("PECSET"), isoDate(s.until), isoDate(s.from),
                         QString::number(s.count), s.chain, CsvField(s.user), s.time,
                         s.lifted ? QStringLiteral("FELOLDVA") : QStringLiteral("ERVENYES"), QString()}
                 .join(QLatin1Char(','))});
    }
    // A reopening line leaves the count and state columns empty. It puts the old closing date
    // under ZARASDATUM and the new closing date under KEZDODATUM.
    for (const ReopeningRecord& r : reopenings) {
        lines.append({r.time, 2 * r.sealId + 1,
                      QStringList{QStringLiteral("FELOLDAS"), isoDate(r.closedUntil),
                                  isoDate(r.newClosedUntil), QString(), chains.value(r.sealId),
                                  CsvField(r.user), r.time, QString(), CsvField(r.reason)}
                          .join(QLatin1Char(','))});
    }
    // The times are compared as text, so they sort in time order only while they share one
    // fixed-width format. Equal keys occur only for two reopenings of one seal in the same second,
    // and stable_sort keeps those in the order ListReopenings gave.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.time, a.order) < std::tie(b.time, b.order);
    });
    // The header is printed even when there are no seals, so a register without seals gives just
    // this one line.
    out(QStringLiteral("ESEMENY,ZARASDATUM,KEZDODATUM,DARAB,PECSET,FELHASZNALONEV,IDOPONT,ALLAPOT,INDOKLAS"));
    for (const Line& l : lines) {
        out(l.text);
    }
    return Ok;
}

// --code is the only value option that verify accepts; seals accepts none.
int runVerify(const QStringList& args)
{
    return runInCompany(args, verifyUsage, {QStringLiteral("code")}, {}, verify, 1);
}

int runSeals(const QStringList& args)
{
    return runInCompany(args, sealsUsage, {}, {}, listSeals, 1);
}

const CommandRegistration verifyReg{Command{QStringLiteral("verify"), verifyUsage, runVerify}};
const CommandRegistration sealsReg{Command{QStringLiteral("seals"), sealsUsage, runSeals}};
} // namespace

} // namespace kasszel::cli
