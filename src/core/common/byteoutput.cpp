/*
 * Gathers output in one reusable block: with a device, a block that would overflow is first handed
 * to the device and refilled from the start; without one, the block grows.
 */
#include "byteoutput.h"

#include <QIODevice>
#include <algorithm>

namespace kasszel {

ByteOutput::ByteOutput(QIODevice* device, qsizetype blockSize) : m_device(device)
{
    // Blocks under 64 bytes are raised to 64.
    m_block.resize(std::size_t(std::max<qsizetype>(blockSize, 64)));
}

ByteOutput::~ByteOutput()
{
    flush();
}

void ByteOutput::appendNumber(qint64 value, int width)
{
    char digits[24];
    int n = 0;
    // The magnitude as unsigned, so that the smallest qint64 has one too.
    quint64 mag = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[n++] = char('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    // The padding stops at the buffer's 24 places, so a very large width cannot overrun it.
    while (n < width && n < int(sizeof digits)) {
        digits[n++] = '0';
    }
    // One byte more than the digits for a possible minus sign: -42 with width 4 becomes "-0042".
    char* to = room(n + 1);
    qsizetype written = 0;
    if (value < 0) {
        to[written++] = '-';
    }
    while (n > 0) {
        to[written++] = digits[--n];
    }
    commit(written);
}

bool ByteOutput::flush()
{
    if (!m_device || m_size == 0) {
        return m_ok;
    }
    // Once a write is refused, m_ok stays false and each later flush drops its bytes unwritten.
    if (m_ok && m_device->write(m_block.data(), m_size) != m_size) {
        m_ok = false;
    }
    m_size = 0;
    return m_ok;
}

void ByteOutput::makeRoom(qsizetype n)
{
    if (m_device) {
        flush();
    }
    if (m_size + n > qsizetype(m_block.size())) {
        m_block.resize(std::max(m_block.size() * 2, std::size_t(m_size + n)));
    }
}

} // namespace kasszel
