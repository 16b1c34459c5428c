#pragma once

#include "common/filterbuilders.h"
#include "common/money.h"
#include "settings/settingkeys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel {

struct RegisterSettings;

// Which vouchers the state and rate criteria keep, in the order of the dialog's lists.
enum class VoucherStateCriterion { VoidedOnly, ValidOnly, All };
enum class RateCriterion { WithRateOnly, WithoutRateOnly, All };
struct RuntimeContext;

namespace journalcriteria {
// The state and rate lists of the filter dialog, in their order.
inline const QStringList kStateChoices{
    QStringLiteral("csak a rontott bizonylatok megjelenítése"),
    QStringLiteral("csak az érvényes (nem rontott) bizonylatok megjelenítése"),
    QStringLiteral("minden bizonylat megjelenítése")};
inline const QStringList kRateChoices{
    QStringLiteral("csak az árfolyammal rögzített bizonylatok megjelenítése"),
    QStringLiteral("csak az árfolyam nélkül rögzített bizonylatok megjelenítése"),
    QStringLiteral("minden bizonylat megjelenítése")};
// The period the journal opens with: a period code, "-" for no dates.
using settingkeys::initialPeriod;
} // namespace journalcriteria

// What the cash journal's filter holds. The journal turns it into conditions each time it
// rebuilds its list; the filter dialog edits it.
struct JournalCriteria {
    QDate from; // null: not given
    QDate to;
    QString numberFrom; // SORSZAM bounds as typed (digits), empty: no bound
    QString numberTo;
    VoucherTextCriteria texts;
    int attachmentsFrom = 0; // 0: no bound
    int attachmentsTo = 0;
    bool receipts = false; // "Bevétel:" checked
    Money receiptFrom;     // 0: no bound; kept 0 while the box is unchecked
    Money receiptTo;
    bool payments = false; // "Kiadás:" checked
    Money paymentFrom;
    Money paymentTo;
    VoucherStateCriterion state = VoucherStateCriterion::All;
    RateCriterion rate = RateCriterion::All;
    QList<FilterGroupEntry> users; // filled once; the administrator's entry has the code "NULL"
    // Not empty: only the vouchers this login recorded are listed, for a user who may not view
    // other users' vouchers. A restriction of the user, not of the filter: clearing keeps it.
    QString ownerOnly;

    // "Szűrés KI": everything back to its empty state (the user list keeps its entries, unchecked).
    void clear();
    // The dates of the period code of "Szűrés dátum intervallum" around today; "-" keeps them.
    void applyInitialPeriod(const SettingsStore& settings, const QDate& today);
    // The daily cash report's single-day mode: everything cleared, both dates today.
    void startSingleDay(const QDate& today);
    // Unchecking a type box zeroes its amounts, as the dialog disables them.
    void setReceipts(bool on);
    void setPayments(bool on);
};

// The login whose vouchers alone the current user may see in a list, export or printout of
// the journal: empty when the user may view other users' vouchers (USER_OWNVIEW not denied).
QString ViewableVouchersOwner(const RuntimeContext& ctx);

// The rate criterion means something only for a foreign-currency register.
bool RateCriterionEnabled(const RegisterSettings& settings);

// What the criteria add to the journal's query, built in the journal's fixed order.
struct JournalFilter {
    explicit JournalFilter(DbEngine engine) : sql(engine) {}

    FilterSql sql;
    bool filtered = false;              // "( Szűrt lista! )" shown: some criterion, dates included
    bool unfilteredExceptByDate = true; // no criterion but the dates
    QDate from;
    QDate to;
    bool receiptsOnly = false; // for the listed-voucher print rights
    bool paymentsOnly = false;
};

// The criteria whose typed bounds are read as numbers, for the dialog to focus a refused one.
enum class JournalCriterion { None, Period, Numbers, Attachments, ReceiptAmounts, PaymentAmounts };

struct JournalCriteriaCheck {
    JournalCriterion criterion = JournalCriterion::None;
    bool upperBound = false; // the "-ig" bound was refused, not the "-tól" one
    QString message;         // Hungarian, as the journal would report it
    bool ok() const { return criterion == JournalCriterion::None; }
};

// The first criterion the journal could not apply, in the journal's order; checked before the
// criteria are stored so that a condition that cannot be applied never reaches the list.
JournalCriteriaCheck CheckJournalCriteria(const JournalCriteria& criteria, int decimals);

// Throws InputError (from the number builders) when a typed bound is not a number.
// `decimals` formats the amount bounds in the description.
JournalFilter BuildJournalFilter(const JournalCriteria& criteria, DbEngine engine, int decimals);

} // namespace kasszel
