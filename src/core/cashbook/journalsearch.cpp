#include "journalsearch.h"

#include "cashbook/journalformat.h"
#include "common/hungarianformat.h"

#include <QHash>
#include <optional>

namespace kasszel {

namespace {

// Names, titles and texts repeat across the rows and are pooled: each is decided once.
bool isPooledText(JournalField f)
{
    switch (f) {
    case JournalField::Partner:
    case JournalField::Title1:
    case JournalField::Title2:
    case JournalField::Title3:
    case JournalField::Text1:
    case JournalField::Text2:
    case JournalField::Text3:
        return true;
    default:
        return false;
    }
}

JournalTextPool::Ref pooledRef(const JournalRow& r, JournalField f)
{
    switch (f) {
    case JournalField::Partner:
        return r.partner;
    case JournalField::Title1:
        return r.title[0];
    case JournalField::Title2:
        return r.title[1];
    case JournalField::Title3:
        return r.title[2];
    case JournalField::Text1:
        return r.text[0];
    case JournalField::Text2:
        return r.text[1];
    default:
        return r.text[2];
    }
}

bool isAmount(JournalField f)
{
    const JournalFieldKind kind = JournalFieldInfoOf(f).kind;
    return kind == JournalFieldKind::RegisterAmount || kind == JournalFieldKind::ForintAmount ||
           kind == JournalFieldKind::Rate;
}

// A number equal for two rows exactly when their searched texts are equal, for the fields
// that have one; the search runs over the list sorted by its field, so equal cells come in
// runs and each run is decided once.
std::optional<qint64> sameTextKey(const JournalRow& r, JournalField f)
{
    if (isPooledText(f)) {
        return qint64(pooledRef(r, f));
    }
    switch (f) {
    case JournalField::Date:
        return r.julianDay;
    case JournalField::Receipt:
        return r.receipt.units();
    case JournalField::Payment:
        return r.payment.units();
    case JournalField::Balance:
        return r.balance.units();
    case JournalField::Rounding:
        return r.rounding().units();
    case JournalField::Amount1:
        return r.amount[0].units();
    case JournalField::Amount2:
        return r.amount[1].units();
    case JournalField::Amount3:
        return r.amount[2].units();
    case JournalField::Attachments:
        return r.attachments;
    default:
        return std::nullopt;
    }
}

} // namespace

QString JournalSearchText(const Journal& journal, const JournalRow& row, JournalField field)
{
    if (!isAmount(field)) {
        return JournalFieldText(field, row, journal.texts(), journal.registerSettings(),
                                JournalValueStyle::Display);
    }
    // Amounts are typed without grouping or currency, with a decimal comma.
    QString plain =
        JournalFieldText(field, row, journal.texts(), journal.registerSettings(), JournalValueStyle::Plain);
    return plain.replace(QLatin1Char('.'), HungarianLocale().decimalPoint());
}

int FindInJournal(const Journal& journal, JournalField field, const QString& typed)
{
    if (journal.rowCount() == 0) {
        return -1;
    }
    if (typed.isEmpty()) {
        return 0;
    }
    QString wanted = typed;
    if (isAmount(field)) {
        // A point from the keypad stands for the decimal separator.
        wanted.replace(QLatin1Char('.'), HungarianLocale().decimalPoint());
    }
    const auto matches = [&wanted](const QString& text) {
        return text.startsWith(wanted, Qt::CaseInsensitive);
    };
    // Pooled texts and days repeat apart from each other too: each is decided once.
    const bool pooled = isPooledText(field) || field == JournalField::Date;
    QHash<qint64, bool> decided;
    std::optional<qint64> previousKey;
    bool previousMatched = false;
    for (int p = 0; p < journal.rowCount(); ++p) {
        const JournalRow r = journal.fieldAt(p, field);
        const std::optional<qint64> key = sameTextKey(r, field);
        bool matched = false;
        if (key && key == previousKey) {
            matched = previousMatched;
        } else if (key && pooled) {
            auto it = decided.constFind(*key);
            if (it == decided.cend()) {
                it = decided.insert(*key, matches(JournalSearchText(journal, r, field)));
            }
            matched = it.value();
        } else {
            matched = matches(JournalSearchText(journal, r, field));
        }
        if (matched) {
            return p;
        }
        previousKey = key;
        previousMatched = matched;
    }
    return -1;
}

} // namespace kasszel
