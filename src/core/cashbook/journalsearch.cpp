#include "journalsearch.h"

#include "cashbook/journalformat.h"

#include <QHash>
#include <QLocale>

namespace kasszel {

namespace {

// Names, titles and texts repeat across the rows and are pooled: each is decided once.
bool isPooledText(JournalField f)
{
    switch (f) {
    case JournalField::Ugyfelnev:
    case JournalField::Jogcim1:
    case JournalField::Jogcim2:
    case JournalField::Jogcim3:
    case JournalField::Szoveg1:
    case JournalField::Szoveg2:
    case JournalField::Szoveg3:
        return true;
    default:
        return false;
    }
}

JournalTextPool::Ref pooledRef(const JournalRow& r, JournalField f)
{
    switch (f) {
    case JournalField::Ugyfelnev:
        return r.partner;
    case JournalField::Jogcim1:
        return r.title[0];
    case JournalField::Jogcim2:
        return r.title[1];
    case JournalField::Jogcim3:
        return r.title[2];
    case JournalField::Szoveg1:
        return r.text[0];
    case JournalField::Szoveg2:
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

} // namespace

QString JournalSearchText(const Journal& journal, const JournalRow& row, JournalField field)
{
    if (!isAmount(field)) {
        return JournalFieldText(field, row, journal.texts(), journal.registerSettings(), JournalValueStyle::Display);
    }
    // Amounts are typed without grouping or currency, with the user's decimal separator.
    QString plain =
        JournalFieldText(field, row, journal.texts(), journal.registerSettings(), JournalValueStyle::Plain);
    return plain.replace(QLatin1Char('.'), QLocale().decimalPoint());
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
        wanted.replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    const auto matches = [&wanted](const QString& text) { return text.startsWith(wanted, Qt::CaseInsensitive); };
    QHash<quint32, bool> decided;
    for (int p = 0; p < journal.rowCount(); ++p) {
        const JournalRow& r = journal.rowAt(p);
        if (isPooledText(field) || field == JournalField::Datum) {
            // A day or a pooled text is decided once, whatever the number of its rows.
            const quint32 key = field == JournalField::Datum ? quint32(r.julianDay) : pooledRef(r, field);
            auto it = decided.constFind(key);
            if (it == decided.cend()) {
                it = decided.insert(key, matches(JournalSearchText(journal, r, field)));
            }
            if (it.value()) {
                return p;
            }
        } else if (matches(JournalSearchText(journal, r, field))) {
            return p;
        }
    }
    return -1;
}

} // namespace kasszel
