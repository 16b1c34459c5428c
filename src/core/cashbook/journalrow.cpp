/*
 * Stores a journal's texts compactly and ranks them for sorting. Shared texts are deduplicated
 * through a hash index into one byte buffer addressed by end offsets, and slot 0 of those offsets
 * stands for kNull. Seldom-repeating texts are appended to a second buffer, and their references
 * carry the high bit. utf8 and text turn a reference back into bytes or a QString, keeping null
 * apart from empty. collationRanks gives each used text a collation rank by sorting batches of
 * sort keys and merging the sorted batches.
 */
#include "journalrow.h"

#include "common/hungariancollator.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <queue>

namespace kasszel {

namespace {
// An empty text that is not null.
QByteArrayView emptyText()
{
    // A non-null pointer with zero length, so an empty text stays distinct from a null one.
    return QByteArrayView("", 0);
}

QByteArrayView utf8Of(const QByteArray& bytes)
{
    // An empty QByteArray is mapped to the non-null empty view, so an empty QString is still
    // stored as a text.
    return bytes.isEmpty() ? emptyText() : QByteArrayView(bytes);
}
} // namespace

void JournalTextPool::clear()
{
    // Swapping with a temporary frees the buffer's capacity, which clear alone would keep.
    std::vector<char>().swap(m_shared);
    // The single 0 entry is kNull's end and the start of the first text, so the first shared
    // reference is 1.
    m_sharedEnds.assign(1, 0);
    m_index.clear();
    std::vector<char>().swap(m_unique);
    m_uniqueEnds.clear();
}

JournalTextPool::Ref JournalTextPool::add(QByteArrayView utf8)
{
    if (utf8.isNull()) {
        return kNull;
    }
    // Looked up without a copy; only a new text is copied into the index.
    const auto it = m_index.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
    if (it != m_index.cend()) {
        return it.value();
    }
    m_shared.insert(m_shared.end(), utf8.begin(), utf8.end());
    // Example: with "ab" stored (ends [0,2]), adding "cde" makes the ends [0,2,5] and returns
    // reference 2.
    m_sharedEnds.push_back(std::uint32_t(m_shared.size()));
    const Ref ref = Ref(m_sharedEnds.size() - 1);
    // The key is stored as a real copy, since the raw-data wrapper would point into the caller's
    // bytes.
    m_index.insert(utf8.toByteArray(), ref);
    return ref;
}

JournalTextPool::Ref JournalTextPool::add(const QString& text)
{
    if (text.isNull()) {
        return kNull;
    }
    const QByteArray bytes = text.toUtf8();
    return add(utf8Of(bytes));
}

JournalTextPool::Ref JournalTextPool::addUnique(QByteArrayView utf8)
{
    if (utf8.isNull()) {
        return kNull;
    }
    // The reference is the index into m_uniqueEnds with the high bit set, so even index 0 differs
    // from kNull.
    const Ref ref = Ref(m_uniqueEnds.size()) | kUniqueBit;
    m_unique.insert(m_unique.end(), utf8.begin(), utf8.end());
    m_uniqueEnds.append(std::int64_t(m_unique.size()));
    return ref;
}

JournalTextPool::Ref JournalTextPool::addUnique(const QString& text)
{
    if (text.isNull()) {
        return kNull;
    }
    const QByteArray bytes = text.toUtf8();
    return addUnique(utf8Of(bytes));
}

QByteArrayView JournalTextPool::utf8(Ref ref) const
{
    if (ref == kNull) {
        return QByteArrayView();
    }
    if (!(ref & kUniqueBit)) {
        // A shared text runs from the previous entry's end to its own end.
        const std::uint32_t start = m_sharedEnds[ref - 1];
        return start == m_sharedEnds[ref]
                   ? emptyText()
                   : QByteArrayView(m_shared.data() + start, m_sharedEnds[ref] - start);
    }
    const std::size_t i = ref & ~kUniqueBit;
    // The flat buffer has no leading entry, so its first text starts at byte 0.
    const std::size_t start = i == 0 ? 0 : std::size_t(m_uniqueEnds.at(i - 1));
    const std::size_t end = std::size_t(m_uniqueEnds.at(i));
    return start == end ? emptyText() : QByteArrayView(m_unique.data() + start, qsizetype(end - start));
}

QString JournalTextPool::text(Ref ref) const
{
    const QByteArrayView bytes = utf8(ref);
    if (bytes.isNull()) {
        return QString();
    }
    // An empty text gives a non-null empty QString; kNull gives a null one.
    return bytes.isEmpty() ? QStringLiteral("") : QString::fromUtf8(bytes);
}

JournalTextPool::Ranks JournalTextPool::collationRanks(const std::vector<Ref>& used) const
{
    Ranks ranks;
    const std::size_t sharedCount = m_sharedEnds.size();
    const std::size_t uniqueCount = m_uniqueEnds.size();
    ranks.m_shared.assign(sharedCount, 0);
    ranks.m_unique.assign(uniqueCount, 0);
    std::vector<bool> seenShared(sharedCount, false);
    std::vector<bool> seenUnique(uniqueCount, false);
    std::vector<Ref> order;
    // Each distinct reference is collected once. kNull is skipped and keeps rank 0, below every
    // text.
    for (Ref r : used) {
        if (r == kNull) {
            continue;
        }
        // The vector<bool> proxy lets one variable mark whichever of the two seen-arrays the
        // reference belongs to.
        std::vector<bool>::reference seen = r & kUniqueBit ? seenUnique[r & ~kUniqueBit] : seenShared[r];
        if (!seen) {
            seen = true;
            order.push_back(r);
        }
    }
    // Sort keys make each comparison a plain byte compare, but a million of them would take
    // more memory than the rows: the texts are sorted a batch at a time, and the sorted
    // batches merged, each text's key made again as it comes up.
    QCollator& collator = HungarianCollator();
    // The batch size is clamped to at least 1, since a batch of 0 would never advance the loop.
    const std::size_t batch = std::max<std::size_t>(1, m_rankingBatch);
    std::vector<std::pair<std::size_t, std::size_t>> runs; // [begin, end) of sorted batches in `order`
    for (std::size_t begin = 0; begin < order.size(); begin += batch) {
        const std::size_t end = std::min(order.size(), begin + batch);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
            keys.push_back(collator.sortKey(text(order[i])));
        }
        std::vector<std::uint32_t> position(end - begin);
        std::iota(position.begin(), position.end(), 0u);
        std::sort(position.begin(), position.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });
        // Ranks start at 1, and keys that compare equal share one. Example: sorted keys where the
        // first two are equal get 1, 1, 2.
        if (end - begin == order.size()) {
            // One batch holds them all: its keys rank them at once.
            std::uint32_t rank = 0;
            for (std::size_t i = 0; i < position.size(); ++i) {
                if (i == 0 || keys[position[i - 1]].compare(keys[position[i]]) != 0) {
                    ++rank;
                }
                const Ref r = order[position[i]];
                (r & kUniqueBit ? ranks.m_unique[r & ~kUniqueBit] : ranks.m_shared[r]) = rank;
            }
            return ranks;
        }
        std::vector<Ref> sorted(end - begin);
        for (std::size_t i = 0; i < position.size(); ++i) {
            sorted[i] = order[begin + position[i]];
        }
        // The sorted batch replaces its slice of order, so order ends up as a series of sorted
        // runs.
        std::copy(sorted.begin(), sorted.end(), order.begin() + std::ptrdiff_t(begin));
        runs.emplace_back(begin, end);
    }
    struct Head {
        QCollatorSortKey key;
        std::size_t run;
    };
    // priority_queue keeps its largest element on top, so this reversed comparison puts the
    // smallest key on top.
    const auto later = [](const Head& a, const Head& b) { return a.key.compare(b.key) > 0; };
    std::priority_queue<Head, std::vector<Head>, decltype(later)> heads(later);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        // Only the head of each run holds a key, which keeps memory to one key per batch during
        // the merge.
        heads.push({collator.sortKey(text(order[runs[run].first])), run});
    }
    std::uint32_t rank = 0;
    std::optional<QCollatorSortKey> previous;
    while (!heads.empty()) {
        Head head = heads.top();
        heads.pop();
        // Texts equal but for case share a rank, as the database's collation treats them.
        if (!previous || previous->compare(head.key) != 0) {
            ++rank;
        }
        const Ref r = order[runs[head.run].first];
        (r & kUniqueBit ? ranks.m_unique[r & ~kUniqueBit] : ranks.m_shared[r]) = rank;
        if (++runs[head.run].first < runs[head.run].second) {
            heads.push({collator.sortKey(text(order[runs[head.run].first])), head.run});
        }
        // The last key is kept so that equal texts coming from different runs share a rank.
        previous.emplace(std::move(head.key));
    }
    return ranks;
}

} // namespace kasszel
