// kasszel-cli rate add: an exchange rate of a foreign-currency register's currency for one day,
// under the same rules as the master record window.
#include "cashbooksession.h"
#include "command.h"
#include "masterdata/masterrecordeditor.h"
#include "masterrecordsave.h"
#include "optionlist.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
// Shown on a usage error and registered with the command; the session options' usage is appended
// to it.
const QString usage = QStringLiteral("rate add --currency C --rate R [--date YYYY-MM-DD]  ") + kSessionUsage;

// Stops at the first failure with Failed, after a message for a bad rate or date. The order is:
// the new-rate right, opening the editor, filling currency, rate and the optional date, then
// saving.
int addRate(RuntimeContext& ctx, const OptionList& o)
{
    if (!proceed(CheckPermission(ctx, permcodes::newRate))) {
        return Failed;
    }
    // Id 0 is the same value saveRegister passes for an add, so the editor starts a new record
    // rather than loading one.
    MasterRecordEditor editor(ctx, MasterTable::Rates, 0);
    if (!editor.open()) {
        return Failed;
    }
    MasterRecordFields& f = editor.fields();
    f.currency = o.value(QStringLiteral("currency")).trimmed();
    // The list holds the registers' own spelling; a typed code matches it in any letter case.
    for (const QString& c : editor.currencies()) {
        // There is no break, so the last case-insensitive match wins. With no match the trimmed
        // typed text stays as given: "eur" becomes the list's "EUR", while "XYZ" stays "XYZ".
        if (c.compare(f.currency, Qt::CaseInsensitive) == 0) {
            f.currency = c;
        }
    }
    const std::optional<double> rate = parseRate(o.value(QStringLiteral("rate")));
    if (!rate) {
        err(QStringLiteral("Hibás árfolyam: ") + o.value(QStringLiteral("rate")));
        return Failed;
    }
    f.rate = *rate;
    // Without --date the date field keeps whatever the editor put there when it opened.
    if (o.has(QStringLiteral("date"))) {
        const std::optional<QDate> date = parseDate(o.value(QStringLiteral("date")));
        if (!date) {
            err(QStringLiteral("Hibás dátum: ") + o.value(QStringLiteral("date")));
            return Failed;
        }
        f.date = *date;
    }
    // The exit code comes from the shared save routine, so its messages and outcome match other
    // master-record commands.
    return saveMasterRecord(editor);
}

// Only the single positional word "add" with both --currency and --rate reaches addRate. For
// example, "rate add --rate 390" without --currency gets the usage error.
int runRate(QStringList args)
{
    static const QStringList valueOptions{QStringLiteral("currency"), QStringLiteral("rate"),
                                          QStringLiteral("date")};
    return runInCompany(args, usage, valueOptions, {}, [](RuntimeContext& ctx, const OptionList& o) {
        if (o.positional() == QStringList{QStringLiteral("add")} && o.has(QStringLiteral("currency")) &&
            o.has(QStringLiteral("rate"))) {
            return addRate(ctx, o);
        }
        return usageError(usage);
    });
}

// Constructed at static initialisation, which makes the "rate" command known before any argument
// is read.
const CommandRegistration reg{
    Command{QStringLiteral("rate"), usage, [](const QStringList& a) { return runRate(a); }}};
} // namespace

} // namespace kasszel::cli
