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

JournalTextPool::Ref JournalTextPool::addUnique(const QString& text)
{
    if (text.isNull()) {
        return kNull;
    }
    m_texts.append(text);
    return Ref(m_texts.size() - 1);
}

std::vector<std::uint32_t> JournalTextPool::collationRanks(const std::vector<Ref>& used) const
{
    std::vector<bool> seen(m_texts.size(), false);
    std::vector<Ref> order;
    for (Ref r : used) {
        if (r != kNull && !seen[r]) {
            seen[r] = true;
            order.push_back(r);
        }
    }
    // Sort keys make each comparison a plain byte compare.
    QCollator& collator = HungarianCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(order.size());
    for (Ref r : order) {
        keys.push_back(collator.sortKey(m_texts.at(r)));
    }
    std::vector<std::uint32_t> position(order.size());
    std::iota(position.begin(), position.end(), 0u);
    std::stable_sort(position.begin(), position.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<std::uint32_t> ranks(m_texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < position.size(); ++i) {
        // Texts equal but for case share a rank, as the database's collation treats them.
        if (i == 0 || keys[position[i - 1]].compare(keys[position[i]]) != 0) {
            ++rank;
        }
        ranks[order[position[i]]] = rank;
    }
    return ranks;
}

} // namespace kasszel
