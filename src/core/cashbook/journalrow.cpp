#include "journalrow.h"

#include "common/hungariancollator.h"

#include <algorithm>
#include <numeric>

namespace kasszel {

void JournalTextPool::clear()
{
    m_texts.clear();
    m_index.clear();
    m_texts.append(QString()); // kNull
}

JournalTextPool::Ref JournalTextPool::add(const QString& text)
{
    if (text.isNull()) {
        return kNull;
    }
    const auto it = m_index.constFind(text);
    if (it != m_index.cend()) {
        return it.value();
    }
    const Ref ref = Ref(m_texts.size());
    m_texts.append(text);
    m_index.insert(text, ref);
    return ref;
}

QList<std::uint32_t> JournalTextPool::collationRanks() const
{
    QList<Ref> order(m_texts.size());
    std::iota(order.begin(), order.end(), Ref(0));
    QCollator& collator = HungarianCollator();
    std::stable_sort(order.begin() + 1, order.end(),
                     [&](Ref a, Ref b) { return collator.compare(m_texts.at(a), m_texts.at(b)) < 0; });
    QList<std::uint32_t> ranks(m_texts.size(), 0);
    std::uint32_t rank = 0;
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Texts equal but for case share a rank, as the database's collation treats them.
        if (i == 1 || collator.compare(m_texts.at(order.at(i - 1)), m_texts.at(order.at(i))) != 0) {
            ++rank;
        }
        ranks[order.at(i)] = rank;
    }
    return ranks;
}

} // namespace kasszel
