// kasszel-cli history: who changed which voucher of a register, when, and what it was before,
// for users allowed to see the journal and the history.
#include "cashbook/voucherlookup.h"
#include "cashbooksession.h"
#include "command.h"
#include "registers/registersettings.h"
#include "summaries/summaryactions.h"

namespace kasszel::cli {

namespace {
// The register is the only required word; the voucher number and every option are optional.
const QString usage = QStringLiteral("history REGISTER-ID|NAME [VOUCHER-NUMBER] [--from YYYY-MM-DD] "
                                     "[--to YYYY-MM-DD] [--user LOGIN] [--action ACTION]  ") +
                      kSessionUsage;

// Builds the last column: either a renumbering summary, or each changed field as "field: before →
// after".
QString changesText(const HistoryEntry& e)
{
    if (e.action == HistoryAction::Renumbered) {
        // An open-ended range has numberTo 0, so numberFrom 12 gives "12–…"; with numberTo 20 it
        // gives "12–20".
        const QString range = QString::number(e.numberFrom) + QStringLiteral("–") +
                              (e.numberTo ? QString::number(e.numberTo) : QStringLiteral("…"));
        // Each arg fills the next placeholder. A shift of 3 appears as "+3", and a shift of -3 as
        // "-3" because the number carries its own sign.
        return QStringLiteral("%1. év%2 %3. sorszámai %4%5")
            .arg(e.date.year())
            .arg(e.type ? QStringLiteral(" (%1)").arg(VoucherTypeLetter(*e.type)) : QString())
            .arg(range)
            .arg(e.shift > 0 ? QStringLiteral("+") : QString())
            .arg(e.shift);
    }
    QStringList parts;
    // Changes are joined with "; " in stored order, so an entry without changes gives an empty
    // column.
    for (const FieldChange& c : e.changes) {
        parts << c.field + QStringLiteral(": ") + c.before + QStringLiteral(" → ") + c.after;
    }
    return parts.join(QStringLiteral("; "));
}

// Resolves the register and the optional voucher, builds the criteria from the options, and prints
// a tab-separated table under a header row.
int listHistory(RuntimeContext& ctx, const OptionList& o)
{
    Database& db = *ctx.companyDb;
    const QStringList& words = o.positional();
    const std::optional<int> reg = findRegister(db, words.value(0));
    if (!reg) {
        err(QStringLiteral("Nincs ilyen pénztár: ") + words.value(0));
        return Failed;
    }
    // The history right is checked for this register before the voucher number is resolved.
    if (const ActionAnswer check = CheckVoucherHistory(ctx, *reg); !check) {
        return refused(check);
    }
    HistoryCriteria criteria;
    criteria.registerId = *reg;
    if (words.size() > 1) {
        // Voucher numbers are read with the register's settings. A refusal text from the lookup is
        // preferred over the plain not-found message.
        const VoucherLookup found = FindVoucherByNumber(db, OpenRegisterSettings(db, *reg), words.at(1));
        if (!found.id) {
            err(found.refusal.isEmpty() ? QStringLiteral("Nincs ilyen bizonylat: ") + words.at(1)
                                        : found.refusal);
            return Failed;
        }
        criteria.voucherId = *found.id;
    }
    // Each option is paired with a pointer to its criteria field, so one loop parses both. An
    // unparseable date is a usage error, not a failure.
    for (const auto& [name, date] :
         {std::pair{QStringLiteral("from"), &criteria.from}, std::pair{QStringLiteral("to"), &criteria.to}}) {
        if (o.has(name)) {
            const std::optional<QDate> d = parseDate(o.value(name));
            if (!d) {
                err(QStringLiteral("A(z) --%1 értéke nem érvényes dátum: %2").arg(name, o.value(name)));
                return BadUsage;
            }
            *date = *d;
        }
    }
    // The order check needs both ends; a single end limits only its own side.
    if (criteria.from.isValid() && criteria.to.isValid() && criteria.from > criteria.to) {
        err(QStringLiteral("A dátum intervallum kezdő dátuma nem lehet nagyobb, mint az intervallum záró "
                           "dátuma!"));
        return Failed;
    }
    criteria.user = o.value(QStringLiteral("user")).trimmed();
    if (o.has(QStringLiteral("action"))) {
        criteria.action = HistoryActionFromWord(o.value(QStringLiteral("action")));
        // For an unknown action word, the message lists every word built from AllHistoryActions.
        if (!criteria.action) {
            QStringList words;
            for (HistoryAction a : AllHistoryActions()) {
                words << HistoryActionWord(a);
            }
            err(QStringLiteral("Ismeretlen művelet: %1 (lehetséges: %2)")
                    .arg(o.value(QStringLiteral("action")), words.join(QStringLiteral(", "))));
            return BadUsage;
        }
    }

    // The header names seven columns, matching the seven fields of each row below.
    QStringList lines{QStringList{QStringLiteral("Időpont"), QStringLiteral("Felhasználó"),
                                  QStringLiteral("Munkaállomás"), QStringLiteral("Művelet"),
                                  QStringLiteral("Bizonylat"), QStringLiteral("Dátum"),
                                  QStringLiteral("Változások")}
                          .join(QLatin1Char('\t'))};
    QList<HistoryEntry> entries;
    if (const ActionAnswer answer = VoucherHistoryFor(ctx, criteria, &entries); !answer) {
        return refused(answer);
    }
    // std::as_const keeps the range loop from detaching the list.
    for (const HistoryEntry& e : std::as_const(entries)) {
        QStringList row{e.time,          e.user,
                        e.workstation,   HistoryActionName(e.action),
                        e.voucherNumber, e.date.isValid() ? e.date.toString(Qt::ISODate) : QString(),
                        changesText(e)};
        // Tabs and line breaks inside a field become spaces, so each entry stays on one line with
        // seven columns.
        for (QString& field : row) {
            field.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        lines << row.join(QLatin1Char('\t'));
    }
    out(lines.join(QLatin1Char('\n')));
    return Ok;
}

int runHistory(QStringList args)
{
    static const QStringList valueOptions{QStringLiteral("from"), QStringLiteral("to"),
                                          QStringLiteral("user"), QStringLiteral("action")};
    return runInCompany(args, usage, valueOptions, {}, [](RuntimeContext& ctx, const OptionList& o) {
        // One or two positional words are accepted, the register and optionally the voucher
        // number. Any other count is a usage error.
        if (o.positional().isEmpty() || o.positional().size() > 2) {
            return usageError(usage);
        }
        return listHistory(ctx, o);
    });
}

const CommandRegistration reg{
    Command{QStringLiteral("history"), usage, [](const QStringList& a) { return runHistory(a); }}};
} // namespace

} // namespace kasszel::cli
