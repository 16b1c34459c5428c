/*
 * Turns the journal command's options into a JournalCriteria plus a sort order, one option per
 * field of the filter dialog. ReadJournalOptions clears the criteria and then reads, in this
 * order, the dates, the number and attachment bounds, the shared text options, the amounts, state,
 * rate, users and order. It stops at the first value it cannot read and leaves a message in
 * `error`. ReadJournalCommand wraps it for a command: it resolves the register word, checks the
 * journal rights and builds the user check list, then adds the owner restriction and the currency
 * check for the rate criterion. JournalCriteriaValueOptions and JournalCriteriaFlags name what an
 * OptionList must be parsed with for these options to be seen.
 */
#include "journaloptions.h"

#include "cashbooksession.h"
#include "command.h"
#include "common/periodcheck.h"
#include "context/runtimecontext.h"
#include "db/filterchecklists.h"
#include "mainscreen/mainactions.h"
#include "registers/registersettings.h"
#include "textoptions.h"
#include "users/actionrights.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
using namespace journalcriteria;

// One of three choices named by `names` in the order of the dialog's list.
std::optional<int> choice(const QString& text, const QStringList& names)
{
    // The text is trimmed and lowercased before the lookup, so " Valid " matches "valid"; `names`
    // must therefore be lowercase. The index is cast straight to an enum by the callers, e.g.
    // "all" is 2 in both the state list and the rate list.
    const qsizetype at = names.indexOf(text.trimmed().toLower());
    return at < 0 ? std::nullopt : std::optional<int>(int(at));
}

// Lets each failed check set the message and return false in one statement.
bool fail(QString* error, const QString& text)
{
    *error = text;
    return false;
}
} // namespace

const QStringList& JournalCriteriaValueOptions()
{
    // Built once, on the first call. The voucher text option names are appended so that --partner,
    // --partner-match and the rest are accepted too.
    static const QStringList list = [] {
        QStringList names{QStringLiteral("from"),
                          QStringLiteral("to"),
                          QStringLiteral("number-from"),
                          QStringLiteral("number-to"),
                          QStringLiteral("attachments-from"),
                          QStringLiteral("attachments-to"),
                          QStringLiteral("receipt-from"),
                          QStringLiteral("receipt-to"),
                          QStringLiteral("payment-from"),
                          QStringLiteral("payment-to"),
                          QStringLiteral("state"),
                          QStringLiteral("rate"),
                          QStringLiteral("users"),
                          QStringLiteral("order")};
        names << VoucherTextOptionNames();
        return names;
    }();
    return list;
}

const QStringList& JournalCriteriaFlags()
{
    // Switches without a value. --receipts and --payments check their type's box even when no
    // amount bound is given.
    static const QStringList list{QStringLiteral("receipts"), QStringLiteral("payments"),
                                  QStringLiteral("descending")};
    return list;
}

bool ReadJournalOptions(const OptionList& o, const QList<FilterGroupEntry>& users,
                        JournalRequestOptions* request, QString* error)
{
    JournalCriteria& c = request->criteria;
    // Cleared first so that every option not given keeps the cleared dialog's value. The user
    // entries are taken as passed; --users only checks some of them.
    c.clear();
    c.users = users;

    // Both dates are read before they are checked together, and a bound not given stays as clear()
    // left it.
    for (const auto& [name, target] :
         {std::pair{QStringLiteral("from"), &c.from}, std::pair{QStringLiteral("to"), &c.to}}) {
        if (o.has(name)) {
            const std::optional<QDate> date = parseDate(o.value(name));
            if (!date) {
                return fail(error, QStringLiteral("Hibás dátum: ") + o.value(name));
            }
            *target = *date;
        }
    }
    // Any non-empty text from PeriodProblem refuses the pair, and that text is the message.
    if (const QString problem = PeriodProblem(c.from, c.to); !problem.isEmpty()) {
        return fail(error, problem);
    }

    // Voucher numbers take five digits, attachment counts three, as in the dialog.
    for (const auto& [name, digits] :
         {std::pair{QStringLiteral("number-from"), 5}, std::pair{QStringLiteral("number-to"), 5},
          std::pair{QStringLiteral("attachments-from"), 3}, std::pair{QStringLiteral("attachments-to"), 3}}) {
        if (!o.has(name)) {
            continue;
        }
        // The length is checked on the trimmed text, so "001234" is refused for --number-from (six
        // characters, more than five) even though it reads as 1234. Voucher numbers are kept as
        // their text, leading zeros included, while attachment counts are kept as numbers.
        const QString text = o.value(name).trimmed();
        const std::optional<int> n = parseCount(text);
        if (!n || text.size() > digits) {
            return fail(error,
                        QStringLiteral("A(z) --%1 értéke legfeljebb %2 jegyű pozitív egész szám lehet: %3")
                            .arg(name)
                            .arg(digits)
                            .arg(o.value(name)));
        }
        if (name == QLatin1String("number-from")) {
            c.numberFrom = text;
        } else if (name == QLatin1String("number-to")) {
            c.numberTo = text;
        } else if (name == QLatin1String("attachments-from")) {
            c.attachmentsFrom = *n;
        } else {
            c.attachmentsTo = *n;
        }
    }

    // Reads into c.texts after clear(), so text options not given keep the cleared match modes.
    if (!ReadVoucherTextOptions(o, c.texts, error)) {
        return false;
    }

    // The amounts of a type count only with its box checked, so a bound checks it.
    const auto amounts = [&](const QString& type, Money* from, Money* to) -> std::optional<bool> {
        // The type counts as selected if its box switch is given, and each bound read also selects
        // it. The lambda returns nothing after a bad amount (the message is already in `error`),
        // otherwise whether the type is selected. Example: --receipt-to 5000 alone gives true,
        // with receiptTo 5000 and receiptFrom left as a default Money.
        bool any =
            o.has(type == QLatin1String("receipt") ? QStringLiteral("receipts") : QStringLiteral("payments"));
        for (const auto& [suffix, target] :
             {std::pair{QStringLiteral("-from"), from}, std::pair{QStringLiteral("-to"), to}}) {
            const QString name = type + suffix;
            if (!o.has(name)) {
                continue;
            }
            const std::optional<Money> amount = parseAmount(o.value(name));
            // Negative bounds are refused as well as unreadable text.
            if (!amount || amount->isNegative()) {
                *error = QStringLiteral("Hibás összeg: ") + o.value(name);
                return std::nullopt;
            }
            *target = *amount;
            any = true;
        }
        return any;
    };
    // The bounds go into locals first, so that nothing is written into c for a type that stays
    // unchecked. Receipt errors are reported before payment errors.
    Money receiptFrom, receiptTo, paymentFrom, paymentTo;
    const std::optional<bool> receipts = amounts(QStringLiteral("receipt"), &receiptFrom, &receiptTo);
    if (!receipts) {
        return false;
    }
    const std::optional<bool> payments = amounts(QStringLiteral("payment"), &paymentFrom, &paymentTo);
    if (!payments) {
        return false;
    }
    c.setReceipts(*receipts);
    if (*receipts) {
        c.receiptFrom = receiptFrom;
        c.receiptTo = receiptTo;
    }
    c.setPayments(*payments);
    if (*payments) {
        c.paymentFrom = paymentFrom;
        c.paymentTo = paymentTo;
    }

    // The value is voided, valid or all, cast by position to VoucherStateCriterion.
    if (o.has(QStringLiteral("state"))) {
        const std::optional<int> state =
            choice(o.value(QStringLiteral("state")),
                   {QStringLiteral("voided"), QStringLiteral("valid"), QStringLiteral("all")});
        if (!state) {
            return fail(error, QStringLiteral("A --state értéke voided, valid vagy all lehet."));
        }
        c.state = VoucherStateCriterion(*state);
    }
    if (o.has(QStringLiteral("rate"))) {
        const std::optional<int> rate =
            choice(o.value(QStringLiteral("rate")),
                   {QStringLiteral("with"), QStringLiteral("without"), QStringLiteral("all")});
        if (!rate) {
            return fail(error, QStringLiteral("A --rate értéke with, without vagy all lehet."));
        }
        c.rate = RateCriterion(*rate);
    }

    // The value is split on commas with empty parts skipped, and each login is trimmed and
    // compared without case. Every entry that matches is checked. A login that matches no entry
    // stops the reading, so the whole list must be known.
    if (o.has(QStringLiteral("users"))) {
        for (const QString& login :
             o.value(QStringLiteral("users")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // The administrator's entry is coded "NULL" and named by its login.
            bool found = false;
            for (FilterGroupEntry& e : c.users) {
                const QString entryLogin = e.code == QLatin1String("NULL") ? e.name : e.code;
                if (entryLogin.compare(login.trimmed(), Qt::CaseInsensitive) == 0) {
                    e.checked = true;
                    found = true;
                }
            }
            if (!found) {
                return fail(error, QStringLiteral("Nincs ilyen felhasználó: ") + login.trimmed());
            }
        }
    }

    if (o.has(QStringLiteral("order"))) {
        const QString name = o.value(QStringLiteral("order")).trimmed();
        bool found = false;
        QStringList names;
        // The loop does not stop at a match, so `names` always holds every field for the error
        // message. The name is compared without case.
        for (const JournalFieldInfo& f : AllJournalFields()) {
            names << f.name;
            if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
                request->sortField = f.field;
                found = true;
            }
        }
        if (!found) {
            return fail(error, QStringLiteral("Ismeretlen rendezési mező: %1 (lehetséges: %2)")
                                   .arg(name, names.join(QStringLiteral(", "))));
        }
    }
    // Set whether or not --order is given, so --descending alone reverses the default date order.
    request->descending = o.has(QStringLiteral("descending"));
    return true;
}

std::optional<JournalCommandRequest> ReadJournalCommand(RuntimeContext& ctx, const OptionList& options,
                                                        int registerArgument)
{
    JournalCommandRequest request;
    // A missing argument gives an empty word through QStringList::value, which findRegister then
    // has to reject.
    const QString registerWord = options.positional().value(registerArgument);
    const std::optional<int> reg = findRegister(*ctx.companyDb, registerWord);
    if (!reg) {
        err(QStringLiteral("Nincs ilyen pénztár: ") + registerWord);
        return std::nullopt;
    }
    request.registerId = *reg;
    // Rights are checked before the options are read, so a refusal is reported even when the
    // options are wrong too; refused() prints it on standard error.
    if (const ActionAnswer rights = RightsAnswer(ctx, MainActionPermissionCodes(MainAction::Journal, *reg));
        rights.isRefused()) {
        refused(rights);
        return std::nullopt;
    }
    QString error;
    if (!ReadJournalOptions(options, FillUserCheckList(*ctx.systemDb, ctx.isAdministrator()),
                            &request.options, &error)) {
        err(error);
        return std::nullopt;
    }
    // Set after the options are read, so no option can change it.
    request.options.criteria.ownerOnly = ViewableVouchersOwner(ctx);
    // The filter dialog offers the rate list only for a foreign-currency register.
    if (request.options.criteria.rate != RateCriterion::All &&
        !RateCriterionEnabled(OpenRegisterSettings(*ctx.companyDb, *reg))) {
        err(QStringLiteral("Árfolyam szerint csak valutás pénztár tételei szűrhetők."));
        return std::nullopt;
    }
    return request;
}

} // namespace kasszel::cli
