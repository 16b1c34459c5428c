#include "xlsformulas.h"

#include <QStringList>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <optional>

namespace kasszel::sheetformats {

namespace {
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;

// Reads of little-endian values that are empty past the end instead of out of bounds.
struct Bytes {
    const QByteArray& data;
    bool has(qint64 at, qint64 n) const { return at >= 0 && n >= 0 && at + n <= data.size(); }
    quint16 u16(qint64 at) const
    {
        return has(at, 2) ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
    }
    quint32 u32(qint64 at) const
    {
        return has(at, 4) ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
    }
};

// The compound file (OLE) container of an .xls: just enough to take one stream out of it.
// Every table, chain and count is bounded by what the file itself can hold, so a crafted
// file (a looping chain, a count of billions) is refused instead of followed.
class CompoundFile {
  public:
    explicit CompoundFile(const QByteArray& data) : m_data(data), m_bytes{data} {}

    // Set when the container's own structure is inconsistent (not merely unusual).
    bool malformed() const { return m_malformed; }

    std::optional<QByteArray> stream(const QStringList& names)
    {
        const quint16 shift = m_bytes.u16(0x1E);
        const quint16 miniShift = m_bytes.u16(0x20);
        if (shift < 7 || shift > 16 || miniShift > shift) {
            return std::nullopt;
        }
        m_sector = 1 << shift;
        m_miniSector = 1 << miniShift;
        // The header takes the place of the first sector.
        m_sectorCount = qMax<qint64>(0, m_data.size() / m_sector - 1);
        if (!readFat()) {
            return std::nullopt;
        }
        const std::optional<QByteArray> directory = chain(m_bytes.u32(0x30), m_fat, m_sector, fileSector());
        if (!directory) {
            return std::nullopt;
        }
        const Bytes dir{*directory};
        const quint32 cutoff = m_bytes.u32(0x38);
        const quint32 rootStart = dir.u32(0x74);
        for (qint64 at = 0; dir.has(at, 128); at += 128) {
            const int length = dir.u16(at + 0x40);
            if (length < 2 || length > 64 || dir.data.at(at + 0x42) != 2) { // 2: a stream
                continue;
            }
            const QString name = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(dir.data.constData() + at), length / 2 - 1);
            if (!names.contains(name, Qt::CaseInsensitive)) {
                continue;
            }
            const quint32 start = dir.u32(at + 0x74);
            const quint32 size = dir.u32(at + 0x78);
            std::optional<QByteArray> content;
            if (size < cutoff) {
                // Small streams live in the mini stream, itself a stream of the root entry.
                const std::optional<QByteArray> mini = chain(rootStart, m_fat, m_sector, fileSector());
                const std::optional<QByteArray> miniFatBytes =
                    chain(m_bytes.u32(0x3C), m_fat, m_sector, fileSector());
                if (!mini || !miniFatBytes) {
                    return std::nullopt;
                }
                QList<quint32> miniFat;
                const Bytes mf{*miniFatBytes};
                miniFat.reserve(miniFatBytes->size() / 4);
                for (qint64 i = 0; mf.has(i, 4); i += 4) {
                    miniFat << mf.u32(i);
                }
                const QByteArray& m = *mini;
                content = chain(start, miniFat, m_miniSector, [&m, this](quint32 n) {
                    return m.mid(qint64(n) * m_miniSector, m_miniSector);
                });
            } else {
                content = chain(start, m_fat, m_sector, fileSector());
            }
            if (!content || content->size() < qint64(size)) {
                m_malformed = true;
                return std::nullopt;
            }
            return content->left(size);
        }
        return std::nullopt;
    }

  private:
    std::function<QByteArray(quint32)> fileSector() const
    {
        return [this](quint32 n) { return m_data.mid((qint64(n) + 1) * m_sector, m_sector); };
    }

    bool refuse()
    {
        m_malformed = true;
        return false;
    }

    // A sector number that names a sector of the file, each at most once per table.
    bool takeSector(quint32 s, QList<bool>& seen)
    {
        if (qint64(s) >= m_sectorCount || seen[s]) {
            return false;
        }
        seen[s] = true;
        return true;
    }

    bool readFat()
    {
        QList<bool> seen(m_sectorCount, false);
        QList<quint32> fatSectors;
        for (int i = 0; i < 109; ++i) {
            const quint32 s = m_bytes.u32(0x4C + 4 * i);
            if (s != kFreeSector && s != kEndOfChain) {
                if (!takeSector(s, seen)) {
                    return refuse();
                }
                fatSectors << s;
            }
        }
        // The DIFAT continues in sectors of its own, chained through their last entry; the
        // file holds at most as many of them as it has sectors, each visited once.
        quint32 difat = m_bytes.u32(0x44);
        const quint32 difatCount = m_bytes.u32(0x48);
        if (qint64(difatCount) > m_sectorCount) {
            return refuse();
        }
        for (quint32 n = difatCount; n > 0 && difat < kEndOfChain; --n) {
            if (!takeSector(difat, seen)) {
                return refuse();
            }
            const qint64 at = (qint64(difat) + 1) * m_sector;
            for (int i = 0; i < m_sector / 4 - 1; ++i) {
                const quint32 s = m_bytes.u32(at + 4 * i);
                if (s != kFreeSector && s != kEndOfChain) {
                    if (!takeSector(s, seen)) {
                        return refuse();
                    }
                    fatSectors << s;
                }
            }
            difat = m_bytes.u32(at + m_sector - 4);
        }
        m_fat.reserve(fatSectors.size() * (m_sector / 4));
        for (const quint32 s : fatSectors) {
            const qint64 at = (qint64(s) + 1) * m_sector;
            if (!m_bytes.has(at, m_sector)) {
                return refuse();
            }
            for (int i = 0; i < m_sector / 4; ++i) {
                m_fat << m_bytes.u32(at + 4 * i);
            }
        }
        return !m_fat.isEmpty();
    }

    // The sectors of a chain joined. A chain that leaves its table, names a sector the file
    // does not have or comes back to a sector it passed marks the file as malformed.
    std::optional<QByteArray> chain(quint32 start, const QList<quint32>& fat, int sectorSize,
                                    const std::function<QByteArray(quint32)>& sector)
    {
        QByteArray out;
        QList<bool> seen(fat.size(), false);
        for (quint32 n = start; n != kEndOfChain; n = fat[n]) {
            if (n >= quint32(fat.size()) || seen[n]) {
                m_malformed = true;
                return std::nullopt;
            }
            seen[n] = true;
            const QByteArray s = sector(n);
            if (s.size() != sectorSize) {
                m_malformed = true;
                return std::nullopt;
            }
            out += s;
        }
        return out;
    }

    const QByteArray& m_data;
    Bytes m_bytes;
    int m_sector = 512;
    int m_miniSector = 64;
    qint64 m_sectorCount = 0;
    bool m_malformed = false;
    QList<quint32> m_fat;
};

QString biffString(const Bytes& b, qint64 at, qint64 end)
{
    const quint16 count = b.u16(at);
    const bool wide = b.has(at + 2, 1) && (b.data.at(at + 2) & 1);
    const qint64 from = at + 3;
    if (wide) {
        const qint64 n = qMin<qint64>(count, (end - from) / 2);
        return b.has(from, n * 2)
                   ? QString::fromUtf16(reinterpret_cast<const char16_t*>(b.data.constData() + from), n)
                   : QString();
    }
    const qint64 n = qMin<qint64>(count, end - from);
    return b.has(from, n) ? QString::fromLatin1(b.data.constData() + from, n) : QString();
}
} // namespace

std::optional<QHash<quint64, SheetCell>> ReadXlsFormulaResults(const QByteArray& file)
{
    QHash<quint64, SheetCell> results;
    CompoundFile container(file);
    const std::optional<QByteArray> stream =
        container.stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream) {
        if (container.malformed()) {
            return std::nullopt;
        }
        return results;
    }
    const Bytes b{*stream};
    // The workbook globals name each sheet's offset; the first worksheet is read.
    qint64 sheetAt = -1;
    for (qint64 at = 0; b.has(at, 4);) {
        const quint16 id = b.u16(at);
        const quint16 length = b.u16(at + 2);
        if (id == 0x0085 && b.has(at + 4, 6) && quint8(b.data.at(at + 4 + 5)) == 0) { // BOUNDSHEET, worksheet
            sheetAt = b.u32(at + 4);
            break;
        }
        if (id == 0x000A) { // EOF of the globals
            break;
        }
        at += 4 + length;
    }
    if (sheetAt < 0) {
        return results;
    }
    quint64 pendingString = ~quint64(0);
    for (qint64 at = sheetAt; b.has(at, 4);) {
        const quint16 id = b.u16(at);
        const quint16 length = b.u16(at + 2);
        const qint64 body = at + 4;
        if (!b.has(body, length)) {
            break;
        }
        if (id == 0x000A && at != sheetAt) { // EOF of the sheet
            break;
        }
        if (id == 0x0006 && length >= 20) { // FORMULA: row, column, format, cached result
            const quint64 key = (quint64(b.u16(body)) << 16) | b.u16(body + 2);
            const qint64 result = body + 6;
            if (b.u16(result + 6) == 0xFFFF) {
                const quint8 kind = quint8(b.data.at(result));
                if (kind == 0) {
                    pendingString = key; // the text follows in a STRING record
                } else if (kind == 1) {
                    SheetCell c;
                    c.kind = SheetCell::Kind::Boolean;
                    c.number = quint8(b.data.at(result + 2)) ? 1 : 0;
                    results.insert(key, c);
                } else if (kind == 2) {
                    SheetCell c;
                    c.kind = SheetCell::Kind::Error;
                    results.insert(key, c);
                }
            } else {
                const quint64 bits = qFromLittleEndian<quint64>(b.data.constData() + result);
                double value = 0;
                std::memcpy(&value, &bits, sizeof value);
                results.insert(key, SheetCell::fromNumber(value));
            }
        } else if (id == 0x0207 && pendingString != ~quint64(0)) { // STRING
            results.insert(pendingString, SheetCell::fromText(biffString(b, body, body + length)));
            pendingString = ~quint64(0);
        }
        at = body + length;
    }
    return results;
}

} // namespace kasszel::sheetformats
