// kasszel-cli voucher add|edit|void|delete|move-earlier|move-later: recording and correcting vouchers
// of one cash register as the logged-in user, with the same rights and checks as the windows.
#include "cashbook/numbering.h"
#include "cashbook/voucher.h"
#include "cashbook/voucheractions.h"
#include "cashbook/vouchereditor.h"
#include "cashbook/voucherlookup.h"
#include "cashbooksession.h"
#include "command.h"
#include "optionlist.h"
#include "registers/registersettings.h"

namespace kasszel::cli {

namespace {
// --title, --document, --text and --amount fill the voucher's first line; the options with suffix
// 2 or 3 fill its second and third lines.
const QString usage =
    QStringLiteral(
        "voucher add --register ID|NAME --type B|K [--date YYYY-MM-DD] --partner NAME --title TEXT "
        "--document NO [--text TEXT] --amount N [--title2 .. --document2 .. --text2 .. --amount2 ..] "
        "[--title3 .. --document3 .. --text3 .. --amount3 ..] [--attachments N] [--rate R]\n"
        "              | voucher edit VOUCHER-ID | --register ID|NAME VOUCHER-NUMBER [--date YYYY-MM-DD] "
        "[--partner NAME] [--title TEXT] [--document NO] [--text TEXT] [--amount N] [--title2 .. --document2 "
        ".. "
        "--text2 .. --amount2 ..] [--title3 .. --document3 .. --text3 .. --amount3 ..] [--attachments N] "
        "[--rate R]\n"
        "              | voucher void|delete|move-earlier|move-later VOUCHER-ID | --register ID|NAME "
        "VOUCHER-NUMBER  ") +
    kSessionUsage;

// Prints plain text and returns Failed. This overload in the anonymous namespace hides the
// ActionAnswer overload, so the rights answers below must call cli::refused.
int refused(const QString& message)
{
    err(message);
    return Failed;
}

// Sets the fields given on the command line (the others keep what the editor offers or
// loaded) and saves under the editor's checks.
int fillAndSave(VoucherEditor& editor, const OptionList& o)
{
    // Each value is parsed before it reaches the editor. The first bad value stops with a message
    // and nothing is saved, but fields set before it stay set in the editor.
    if (o.has(QStringLiteral("date"))) {
        const std::optional<QDate> date = parseDate(o.value(QStringLiteral("date")));
        if (!date) {
            return refused(QStringLiteral("Hibás dátum: ") + o.value(QStringLiteral("date")));
        }
        editor.setDate(*date);
    }
    // Fields not given keep what the editor offers (the default name, title and text).
    if (o.has(QStringLiteral("partner"))) {
        editor.setPartner(o.value(QStringLiteral("partner")));
    }
    for (int n = 1; n <= 3; ++n) {
        const QString suffix = n == 1 ? QString() : QString::number(n);
        if (o.has(QStringLiteral("title") + suffix)) {
            editor.setTitle(n, o.value(QStringLiteral("title") + suffix));
        }
        if (o.has(QStringLiteral("document") + suffix)) {
            editor.setDocumentNumber(n, o.value(QStringLiteral("document") + suffix));
        }
        if (o.has(QStringLiteral("text") + suffix)) {
            editor.setText(n, o.value(QStringLiteral("text") + suffix));
        }
        if (o.has(QStringLiteral("amount") + suffix)) {
            const std::optional<Money> amount = parseAmount(o.value(QStringLiteral("amount") + suffix));
            if (!amount) {
                return refused(QStringLiteral("Hibás összeg: ") + o.value(QStringLiteral("amount") + suffix));
            }
            editor.setAmount(n, *amount);
        }
    }
    if (o.has(QStringLiteral("attachments"))) {
        // parseCount gives nothing for text that is not a count, and the message then states the
        // rule.
        const std::optional<int> count = parseCount(o.value(QStringLiteral("attachments")));
        if (!count) {
            return refused(QStringLiteral("A mellékletek száma csak pozitív egész szám lehet!"));
        }
        editor.setAttachments(*count);
    }
    if (o.has(QStringLiteral("rate"))) {
        const std::optional<double> rate = parseRate(o.value(QStringLiteral("rate")));
        if (!rate) {
            return refused(QStringLiteral("Hibás árfolyam: ") + o.value(QStringLiteral("rate")));
        }
        editor.setRate(*rate);
    }
    // The editor's own complaint about the input is printed as the reason, before any save is
    // tried.
    if (const QString problem = editor.inputProblem(); !problem.isEmpty()) {
        return refused(problem);
    }
    const VoucherEditor::SaveOutcome outcome = editor.save();
    // A refused save has normally printed its message already. A generic line is added only when
    // the outcome carries no message, so the refusal is never silent.
    if (outcome.status == VoucherEditor::SaveStatus::Refused) {
        if (outcome.message.isEmpty()) {
            err(QStringLiteral("A bizonylat nem lett rögzítve."));
        }
        return Failed; // the check's message is on standard error already
    }
    return Ok;
}

int addVoucher(RuntimeContext& ctx, const OptionList& o)
{
    Database& db = *ctx.companyDb;
    // The dispatcher calls addVoucher only when both --register and --type are given.
    const std::optional<int> reg = findRegister(db, o.value(QStringLiteral("register")));
    if (!reg) {
        return refused(QStringLiteral("Nincs ilyen pénztár: ") + o.value(QStringLiteral("register")));
    }
    // Only the letters B (income) and K (expense) are accepted, as the message says.
    const std::optional<VoucherType> type = VoucherTypeFromLetter(o.value(QStringLiteral("type")));
    if (!type) {
        return refused(QStringLiteral("A bizonylat típusa B (bevétel) vagy K (kiadás) lehet."));
    }
    // Rights for a new voucher of this type in this register are checked before the editor opens.
    if (const ActionAnswer a = CheckNewVoucher(ctx, *reg, *type); a.isRefused()) {
        return cli::refused(a);
    }

    // Without a voucher id the editor starts a new voucher; editVoucher passes the id to load an
    // existing one.
    VoucherEditor editor(ctx, *reg, *type);
    if (!editor.open()) {
        return Failed;
    }
    if (const int status = fillAndSave(editor, o); status != Ok) {
        return status;
    }
    // The saved voucher is read back so that its number prints as the lists show it, with the
    // register's prefix and numbering mode.
    const std::optional<Voucher> saved = LoadVoucher(db, editor.lastSavedId());
    const RegisterSettings s = OpenRegisterSettings(db, *reg);
    out(FormatVoucherNumber(saved->type, saved->number, s.prefix, s.separateNumbering, saved->date));
    return Ok;
}

// The voucher named on the command line: its internal ID, or its number as the lists show it
// ("2026-B00001") within the register of --register.
std::optional<Voucher> namedVoucher(Database& db, const OptionList& o, const QString& reference)
{
    // Without --register the reference must be the numeric internal id. A reference containing a
    // dash looks like a voucher number such as "2026-B00001", so the error adds a hint to give
    // --register.
    if (!o.has(QStringLiteral("register"))) {
        const std::optional<int> id = parseCount(reference);
        // A reference that is not a number gives no id, and then LoadVoucher is not called.
        const std::optional<Voucher> v = id ? LoadVoucher(db, *id) : std::nullopt;
        if (!v) {
            err(QStringLiteral("Nincs ilyen bizonylat: ") + reference +
                (reference.contains(QLatin1Char('-'))
                     ? QStringLiteral(" (a bizonylat sorszámához adja meg a pénztárat is: --register)")
                     : QString()));
        }
        return v;
    }
    const std::optional<int> reg = findRegister(db, o.value(QStringLiteral("register")));
    if (!reg) {
        err(QStringLiteral("Nincs ilyen pénztár: ") + o.value(QStringLiteral("register")));
        return std::nullopt;
    }
    // When the lookup explains why it found nothing, that refusal is printed instead of the
    // generic message.
    const VoucherLookup found = FindVoucherByNumber(db, OpenRegisterSettings(db, *reg), reference);
    const std::optional<Voucher> v = found.id ? LoadVoucher(db, *found.id) : std::nullopt;
    if (!v) {
        err(found.refusal.isEmpty() ? QStringLiteral("Nincs ilyen bizonylat: ") + reference : found.refusal);
    }
    return v;
}

// Changes the fields given of a recorded voucher, as the editor opened from the journal does:
// the same rights, checks and row version.
int editVoucher(RuntimeContext& ctx, const OptionList& o, const QString& reference)
{
    Database& db = *ctx.companyDb;
    const std::optional<Voucher> v = namedVoucher(db, o, reference);
    if (!v) {
        return Failed;
    }
    // Modify rights are checked against the recorded voucher before the editor opens.
    if (const ActionAnswer a = CheckModifyVoucher(ctx, v->id); a.isRefused()) {
        return cli::refused(a);
    }
    // The editor opens with the voucher's own register and type. The dispatcher refuses --type for
    // edit, so the type cannot change here.
    VoucherEditor editor(ctx, v->registerId, v->type, v->id);
    if (!editor.open()) {
        return Failed;
    }
    if (const int status = fillAndSave(editor, o); status != Ok) {
        return status;
    }
    // The voucher is read again after saving, so the printed number is the stored one.
    const std::optional<Voucher> saved = LoadVoucher(db, v->id);
    const RegisterSettings s = OpenRegisterSettings(db, v->registerId);
    out(FormatVoucherNumber(saved->type, saved->number, s.prefix, s.separateNumbering, saved->date));
    return Ok;
}

int changeVoucher(RuntimeContext& ctx, const QString& action, const OptionList& o, const QString& reference)
{
    Database& db = *ctx.companyDb;
    const std::optional<Voucher> v = namedVoucher(db, o, reference);
    if (!v) {
        return Failed;
    }
    // Each action gets the voucher's id and the buildNo that was just loaded.
    ActionAnswer result;
    if (action == QLatin1String("delete")) {
        result = DeleteVoucher(ctx, v->id, v->buildNo);
    } else if (action == QLatin1String("void")) {
        result = VoidVoucher(ctx, v->id, v->buildNo);
    } else {
        // The tool names one voucher: no list filter hides its neighbours.
        result = MoveVoucher(ctx, v->id, v->buildNo, action == QLatin1String("move-earlier"), false);
    }
    if (result.isRefused()) {
        return cli::refused(result);
    }
    // After a delete the voucher may no longer load, and then nothing is printed. After a void or
    // a move, the number is printed as it now stands.
    const std::optional<Voucher> after = LoadVoucher(db, v->id);
    if (after) {
        const RegisterSettings s = OpenRegisterSettings(db, v->registerId);
        out(FormatVoucherNumber(after->type, after->number, s.prefix, s.separateNumbering, after->date));
    }
    return Ok;
}

int runVoucher(QStringList args)
{
    // The value options are given without their leading dashes, matching the names that
    // fillAndSave and the dispatcher look up.
    static const QStringList valueOptions{
        QStringLiteral("register"),  QStringLiteral("type"),        QStringLiteral("date"),
        QStringLiteral("partner"),   QStringLiteral("title"),       QStringLiteral("document"),
        QStringLiteral("text"),      QStringLiteral("amount"),      QStringLiteral("title2"),
        QStringLiteral("document2"), QStringLiteral("text2"),       QStringLiteral("amount2"),
        QStringLiteral("title3"),    QStringLiteral("document3"),   QStringLiteral("text3"),
        QStringLiteral("amount3"),   QStringLiteral("attachments"), QStringLiteral("rate")};
    return runInCompany(args, usage, valueOptions, {}, [](RuntimeContext& ctx, const OptionList& o) {
        const QStringList& words = o.positional();
        const QString action = words.value(0);
        // add takes no positional word beyond the verb and needs both --register and --type. Any
        // other combination falls through to the usage error.
        if (action == QLatin1String("add") && words.size() == 1 && o.has(QStringLiteral("register")) &&
            o.has(QStringLiteral("type"))) {
            return addVoucher(ctx, o);
        }
        static const QStringList changes{QStringLiteral("void"), QStringLiteral("delete"),
                                         QStringLiteral("move-earlier"), QStringLiteral("move-later")};
        // The four change actions take exactly one reference word.
        if (changes.contains(action) && words.size() == 2) {
            return changeVoucher(ctx, action, o, words.at(1));
        }
        // edit with --type is a usage error, because a voucher's type is kept from the recorded
        // voucher.
        if (action == QLatin1String("edit") && words.size() == 2 && !o.has(QStringLiteral("type"))) {
            return editVoucher(ctx, o, words.at(1));
        }
        return usageError(usage);
    });
}

const CommandRegistration reg{
    Command{QStringLiteral("voucher"), usage, [](const QStringList& a) { return runVoucher(a); }}};
} // namespace

} // namespace kasszel::cli
