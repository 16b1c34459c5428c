#pragma once

#include "cashbook/journalcriteria.h"
#include "cashbook/journalfields.h"
#include "optionlist.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kasszel {
struct RuntimeContext;
}

namespace kasszel::cli {

// The journal's filter and order as options of the tool, one per field of the filter dialog.
inline const QString kJournalCriteriaUsage = QStringLiteral(
    "[--from DATE] [--to DATE] [--number-from N] [--number-to N]\n"
    "              [--partner TEXT] [--partner-match starts|equals|contains] "
    "[--document TEXT] [--document-match ..]\n"
    "              [--title TEXT] [--title-match ..] [--text TEXT] [--text-match ..] "
    "[--attachments-from N] [--attachments-to N]\n"
    "              [--receipts] [--receipt-from AMOUNT] [--receipt-to AMOUNT] [--payments] "
    "[--payment-from AMOUNT] [--payment-to AMOUNT]\n"
    "              [--state voided|valid|all] [--rate with|without|all] [--users LOGIN[,LOGIN..]]\n"
    "              [--order FIELD] [--descending]");

// Value options and switches the criteria take.
const QStringList& JournalCriteriaValueOptions();
const QStringList& JournalCriteriaFlags();

// What the options ask for. Nothing given is the cleared filter: the whole history of the
// register in chronological order. Match modes default as the cleared dialog: the name, the
// title and the text must equal the given text, a document number must start with it.
// An amount bound checks its type's box, as the dialog enables the amounts only then.
struct JournalRequestOptions {
    JournalCriteria criteria;
    JournalField sortField = JournalField::Date;
    bool descending = false;
};

// `users` is the user check list of the filter (FillUserCheckList); --users checks the
// entries of the given logins. False with the reason in `error` for a value that cannot be read.
bool ReadJournalOptions(const OptionList& options, const QList<FilterGroupEntry>& users,
                        JournalRequestOptions* request, QString* error);

// The register named by the command's argument `registerArgument` (the first by default),
// entered with the journal window's rights, and the journal options read for it. Nothing,
// after saying why on standard error, when any of that fails. The action's own rights are
// its operation's.
struct JournalCommandRequest {
    int registerId = 0;
    JournalRequestOptions options;
};
std::optional<JournalCommandRequest> ReadJournalCommand(RuntimeContext& ctx, const OptionList& options,
                                                        int registerArgument = 0);

} // namespace kasszel::cli
