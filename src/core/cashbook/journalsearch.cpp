#include "journalsearch.h"

#include "cashbook/journalcells.h"

#include <QHash>
#include <vector>

namespace kasszel {

namespace {

bool isPooledText(JournalField f)
{
    return JournalFieldInfoOf(f).kind == JournalFieldKind::Text && f != JournalField::CalcSorszam;
}

} // namespace

int FindInJournal(const Journal& journal, JournalField field, const QString& typed)
{
    if (typed.isEmpty() || journal.rowCount() == 0) {
        return journal.rowCount() ? 0 : -1;
    }
    const auto matches = [&typed](const QString& text) { return text.startsWith(typed, Qt::CaseInsensitive); };

    if (isPooledText(field)) {
        // Decide each distinct text once; the rows then only look their text up.
        std::vector<signed char> decided;
        for (int p = 0; p < journal.rowCount(); ++p) {
            const JournalTextPool::Ref ref = JournalCellTextRef(journal.rowAt(p), field);
            if (ref >= decided.size()) {
                decided.resize(ref + 1, -1);
            }
            if (decided[ref] < 0) {
                decided[ref] = matches(journal.text(ref)) ? 1 : 0;
            }
            if (decided[ref]) {
                return p;
            }
        }
        return -1;
    }
    if (field == JournalField::Datum) {
        QHash<qint32, bool> days;
        for (int p = 0; p < journal.rowCount(); ++p) {
            const JournalRow& r = journal.rowAt(p);
            auto it = days.constFind(r.julianDay);
            if (it == days.cend()) {
                it = days.insert(r.julianDay, matches(JournalCellText(journal, r, field)));
            }
            if (it.value()) {
                return p;
            }
        }
        return -1;
    }
    for (int p = 0; p < journal.rowCount(); ++p) {
        if (matches(JournalCellSearchText(journal, journal.rowAt(p), field))) {
            return p;
        }
    }
    return -1;
}

} // namespace kasszel
