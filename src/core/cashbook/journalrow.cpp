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
    m_buffer.clear();
    m_starts.assign(1, 0);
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
    const Ref ref = Ref(m_starts.size() - 1) | kUniqueBit;
    m_buffer.insert(m_buffer.end(), text.utf16(), text.utf16() + text.size());
    m_starts.push_back(std::uint32_t(m_buffer.size()));
    return ref;
}

QString JournalTextPool::text(Ref ref) const
{
    if (!(ref & kUniqueBit)) {
        return m_texts.at(ref);
    }
    const std::size_t i = ref & ~kUniqueBit;
    return QString::fromUtf16(m_buffer.data() + m_starts[i], qsizetype(m_starts[i + 1] - m_starts[i]));
}

JournalTextPool::Ranks JournalTextPool::collationRanks(const std::vector<Ref>& used) const
{
    Ranks ranks;
    ranks.m_shared.assign(m_texts.size(), 0);
    ranks.m_unique.assign(m_starts.size() - 1, 0);
    std::vector<bool> seenShared(m_texts.size(), false);
    std::vector<bool> seenUnique(m_starts.size() - 1, false);
    std::vector<Ref> order;
    for (Ref r : used) {
        if (r == kNull) {
            continue;
        }
        std::vector<bool>::reference seen = r & kUniqueBit ? seenUnique[r & ~kUniqueBit] : seenShared[r];
        if (!seen) {
            seen = true;
            order.push_back(r);
        }
    }
    // Sort keys make each comparison a plain byte compare.
    QCollator& collator = HungarianCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(order.size());
    for (Ref r : order) {
        keys.push_back(collator.sortKey(text(r)));
    }
    std::vector<std::uint32_t> position(order.size());
    std::iota(position.begin(), position.end(), 0u);
    std::stable_sort(position.begin(), position.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < position.size(); ++i) {
        // Texts equal but for case share a rank, as the database's collation treats them.
        if (i == 0 || keys[position[i - 1]].compare(keys[position[i]]) != 0) {
            ++rank;
        }
        const Ref r = order[position[i]];
        (r & kUniqueBit ? ranks.m_unique[r & ~kUniqueBit] : ranks.m_shared[r]) = rank;
    }
    return ranks;
}

} // namespace kasszel
