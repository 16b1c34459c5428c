/*
 * Edits the cash journal's filter criteria, checks them, and turns them into the SQL conditions
 * and description phrases of a JournalFilter. The four numeric ranges are built in one place,
 * numberRanges, so the check and the build give the same bounds to the same number builders.
 * CheckJournalCriteria tries each bound alone against a scratch builder and reports the first
 * InputError. BuildJournalFilter appends conditions in a fixed order: sorszám, texts, attachments,
 * amounts, type, state, rate, users, owner and dates. The dates come last so that
 * unfilteredExceptByDate can be taken before them.
 */
#include "journalcriteria.h"

#include "common/amountformat.h"
#include "common/messages.h"
#include "common/periodcheck.h"
#include "common/periodcodes.h"
#include "context/runtimecontext.h"
#include "registers/registersettings.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

#include <array>

namespace kasszel {

void JournalCriteria::clear()
{
    QList<FilterGroupEntry> keptUsers = users;
    for (FilterGroupEntry& e : keptUsers) {
        e.checked = false;
    }
    // Both are saved before the whole struct is reset to its defaults by assignment, then put
    // back.
    const QString keptOwner = ownerOnly;
    *this = JournalCriteria();
    users = keptUsers;
    ownerOnly = keptOwner;
}

QString ViewableVouchersOwner(const RuntimeContext& ctx)
{
    // The trimmed login is what BuildJournalFilter compares, ignoring case, with the trimmed name
    // recorded on each voucher.
    return IsAllowed(ctx, permcodes::ownView) ? QString() : ctx.currentLoginName.trimmed();
}

void JournalCriteria::applyInitialPeriod(const SettingsStore& settings, const QDate& today)
{
    ApplyPeriodCode(settings.read(journalcriteria::initialPeriod), from, to, today);
}

void JournalCriteria::startSingleDay(const QDate& today)
{
    clear();
    from = today;
    to = today;
}

bool RateCriterionEnabled(const RegisterSettings& settings)
{
    return !settings.isBaseCurrency();
}

void JournalCriteria::setReceipts(bool on)
{
    receipts = on;
    if (!on) {
        // Zero is the no-bound value, so checking the box again starts with no amount bounds.
        receiptFrom = receiptTo = Money();
    }
}

void JournalCriteria::setPayments(bool on)
{
    payments = on;
    if (!on) {
        paymentFrom = paymentTo = Money();
    }
}

namespace {
// A zero bound is no bound, as in the dialog where an unused amount field holds 0.
QString boundText(Money amount, int decimals)
{
    // Because zero means no bound, an amount bound of exactly 0 cannot be typed as a limit.
    return amount.isZero() ? QString() : FormatAmount(decimals, amount);
}

QString boundText(int count)
{
    return count == 0 ? QString() : QString::number(count);
}

// The criteria typed as numbers, in the journal's order, with their labels and columns.
struct NumberRange {
    JournalCriterion criterion;
    bool used;
    QString from;
    QString to;
    QString label;
    QString column;
    NumberKind kind;

    // An unused range adds nothing and returns false; otherwise the builder's result is ORed into
    // the build's `any` flag.
    bool addTo(FilterSql& sql) const { return used && FilterNumberRange(sql, from, to, label, column, kind); }
};

std::array<NumberRange, 4> numberRanges(const JournalCriteria& c, int decimals)
{
    // Sorszám bounds pass through as typed, the others are formatted first; sorszám and
    // attachments are always used, while the two amount ranges are used only when their box is
    // checked.
    return {{
        {JournalCriterion::Numbers, true, c.numberFrom, c.numberTo, QStringLiteral("a sorszám"),
         QStringLiteral("hp.sorszam"), NumberKind::Plain},
        {JournalCriterion::Attachments, true, boundText(c.attachmentsFrom), boundText(c.attachmentsTo),
         QStringLiteral("a mellékletek száma"), QStringLiteral("hp.melleklet"), NumberKind::Plain},
        {JournalCriterion::ReceiptAmounts, c.receipts, boundText(c.receiptFrom, decimals),
         boundText(c.receiptTo, decimals), QStringLiteral("a bevétel összege"), QStringLiteral("hp.bevetel"),
         NumberKind::Money},
        {JournalCriterion::PaymentAmounts, c.payments, boundText(c.paymentFrom, decimals),
         boundText(c.paymentTo, decimals), QStringLiteral("a kiadás összege"), QStringLiteral("hp.kiadas"),
         NumberKind::Money},
    }};
}
} // namespace

JournalCriteriaCheck CheckJournalCriteria(const JournalCriteria& c, int decimals)
{
    if (const QString problem = PeriodProblem(c.from, c.to); !problem.isEmpty()) {
        return JournalCriteriaCheck{JournalCriterion::Period, false, problem};
    }
    for (const NumberRange& range : numberRanges(c, decimals)) {
        // The builder itself decides, one bound at a time, so the check and the list never
        // disagree.
        for (const bool upper : {false, true}) {
            // Each pass clears one bound of a copy so the refused bound can be named; e.g. from
            // "12a" and to "20": the first pass keeps only "12a", throws, and reports upperBound
            // false.
            NumberRange r = range;
            (upper ? r.from : r.to).clear();
            // The scratch SQL is thrown away: only whether the builder throws matters here.
            FilterSql scratch(DbEngine::Sqlite);
            try {
                r.addTo(scratch);
            } catch (const InputError& e) {
                return JournalCriteriaCheck{r.criterion, upper, e.message()};
            }
        }
    }
    return {};
}

JournalFilter BuildJournalFilter(const JournalCriteria& c, DbEngine engine, int decimals)
{
    using namespace journalcriteria;
    JournalFilter f(engine);
    FilterSql& sql = f.sql;
    const std::array<NumberRange, 4> ranges = numberRanges(c, decimals);
    bool any = false;
    // Sorszám goes before the text conditions and the other ranges after them, which is the
    // journal's order.
    any |= ranges[0].addTo(sql);
    any |= FilterVoucherTexts(sql, c.texts, QStringLiteral("hp"));
    for (qsizetype i = 1; i < qsizetype(ranges.size()); ++i) {
        any |= ranges[i].addTo(sql);
    }
    // Only one checked box restricts the type; with both or neither checked no type condition is
    // added, though a checked box's amount range still applies.
    if (c.payments && !c.receipts) {
        sql.lines << QStringLiteral(" AND hp.bevetel=0 ");
        sql.description << QStringLiteral("csak a kiadások,");
        f.paymentsOnly = true;
        any = true;
    } else if (c.receipts && !c.payments) {
        sql.lines << QStringLiteral(" AND hp.kiadas=0 ");
        sql.description << QStringLiteral("csak a bevételek,");
        f.receiptsOnly = true;
        any = true;
    }
    if (c.state == VoucherStateCriterion::VoidedOnly || c.state == VoucherStateCriterion::ValidOnly) {
        sql.lines << (c.state == VoucherStateCriterion::VoidedOnly
                          ? QStringLiteral(" AND hp.rontott='T' ")
                          : QStringLiteral(" AND (hp.rontott<>'T' or hp.rontott is null) "));
        // The phrase is taken from the dialog's list by the enum's value, so the enum order must
        // match kStateChoices (and kRateChoices below).
        sql.description << kStateChoices.at(int(c.state)) + QLatin1Char(',');
        any = true;
    }
    if (c.rate == RateCriterion::WithRateOnly || c.rate == RateCriterion::WithoutRateOnly) {
        sql.lines << (c.rate == RateCriterion::WithRateOnly ? QStringLiteral(" AND hp.arfolyam>0 ")
                                                            : QStringLiteral(" AND hp.arfolyam=0 "));
        sql.description << kRateChoices.at(int(c.rate)) + QLatin1Char(',');
        any = true;
    }
    any |=
        FilterGroup(sql, c.users, QStringLiteral("a felhasználó neve"), QStringLiteral("hp.felhasznalonev"));
    if (!c.ownerOnly.isEmpty()) {
        // Ignoring letter case and surrounding blanks, as the own-voucher rule compares.
        sql.lines << QStringLiteral(" AND trim(hp.felhasznalonev) collate hu_ci = ? ");
        sql.values << c.ownerOnly;
        sql.description << QStringLiteral("csak a saját rögzítésű bizonylatok,");
        any = true;
    }
    // Taken before the dates are added: a list limited only by dates stays
    // unfiltered-except-by-date yet is still marked filtered.
    f.unfilteredExceptByDate = !any;
    any |= FilterDateRange(sql, c.from, c.to, QStringLiteral("a dátum"), QStringLiteral("hp.datum"));
    f.filtered = any;
    f.from = c.from;
    f.to = c.to;
    return f;
}

} // namespace kasszel
