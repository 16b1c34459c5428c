/*
 * Turns downloaded bytes into text, either all at once with WebText or line by line as a download
 * arrives with WebLineReader. Both pick the encoding the same way: a detected non-UTF-8 encoding
 * first, then for HTML a non-UTF-8 charset named in the page, and otherwise UTF-8 with a
 * Windows-1250 fallback. The reader holds up to 4096 head bytes in feed until it can decide, then
 * replays them through takeBytes. After that, each chunk is split at '\n', as bytes or, for the
 * wide encodings, after decoding, and every finished line goes through emitLine or emitText to the
 * handler. finish decides on a shorter head and deals with the last open line.
 */
#include "webtext.h"

#include <QStringDecoder>

namespace kasszel {

namespace {
// When this Qt build has no Windows-1250 converter, the decoder is invalid and Latin-1 is used, so
// some text always comes out.
QString decodeLegacy(const QByteArray& data)
{
    QStringDecoder cp1250("windows-1250");
    if (cp1250.isValid()) {
        return cp1250.decode(data);
    }
    return QString::fromLatin1(data);
}

} // namespace

QString WebText(const QByteArray& data, bool html)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data);
    // A UTF-8 result falls through to the UTF-8 path below, so invalid bytes still get the
    // Windows-1250 fallback.
    if (marked && *marked != QStringConverter::Utf8) {
        return QStringDecoder(*marked).decode(data);
    }
    if (html) {
        QStringDecoder named = QStringDecoder::decoderForHtml(data);
        // A page that declares UTF-8 is treated like one declaring nothing. The name is
        // upper-cased so any spelling of "utf-8" matches.
        if (named.isValid() && named.name() && QByteArray(named.name()).toUpper() != "UTF-8") {
            return named.decode(data);
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    // hasError covers the whole input, so a single bad byte sends the entire text to the legacy
    // decoder.
    return utf8.hasError() ? decodeLegacy(data) : text;
}

// Example: "a\r\nb\n" splits into "a\r", "b" and ""; the trailing empty entry is dropped and the
// "\r" chopped, giving "a" and "b". An empty text gives one empty line.
QStringList TextLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) {
        lines.removeLast();
    }
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    return lines;
}

WebLineReader::WebLineReader(bool html, LineHandler handler, qsizetype maxLineBytes)
    : m_html(html), m_handler(std::move(handler)), m_maxLine(maxLineBytes)
{
}

void WebLineReader::feed(QByteArrayView bytes)
{
    if (!m_decided) {
        // Enough of the head to find a byte order mark or an HTML page's charset.
        const qsizetype want = qMax<qsizetype>(0, 4096 - m_head.size());
        // Only as many bytes as still fit in the 4096-byte head are taken; the rest of the chunk
        // stays in `bytes` and follows the replayed head, so the order is kept.
        m_head.append(bytes.first(qMin(want, bytes.size())));
        bytes = bytes.sliced(qMin(want, bytes.size()));
        // Nothing is emitted while the head is short; finish decides on whatever head has arrived.
        if (m_head.size() < 4096) {
            return;
        }
        decide();
    }
    takeBytes(bytes);
}

void WebLineReader::finish(bool readUnterminated)
{
    if (!m_decided) {
        decide();
    }
    if (m_wide) {
        // Any text the stateful decoder yields for an empty input joins the open line before it is
        // judged.
        m_textLine += QString(m_named->decode(QByteArrayView()));
        // An overlong open line is still handed on, as an empty line, even though its text was
        // already cleared.
        if (readUnterminated && (!m_textLine.isEmpty() || m_overlong)) {
            emitText(m_textLine);
        }
        m_textLine.clear();
    } else if (readUnterminated && (!m_line.isEmpty() || m_overlong)) {
        emitLine(m_line);
    }
    // Buffers and the overlong flag are reset here, so with readUnterminated false the open line
    // is simply dropped.
    m_line.clear();
    m_overlong = false;
}

void WebLineReader::decide()
{
    m_decided = true;
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(m_head);
    if (marked && *marked != QStringConverter::Utf8) {
        m_named.emplace(*marked);
        // Latin-1 and the system encoding are split on their bytes like UTF-8, and each line is
        // decoded with m_named; every other detected encoding is decoded before splitting.
        m_wide = *marked != QStringConverter::Latin1 && *marked != QStringConverter::System;
    } else if (m_html) {
        QStringDecoder named = QStringDecoder::decoderForHtml(m_head);
        if (named.isValid() && named.name() && QByteArray(named.name()).toUpper() != "UTF-8") {
            m_named.emplace(QStringDecoder(named.name()));
            // Only the UTF-16 and UTF-32 families are not split on their bytes.
            const QByteArray name = QByteArray(named.name()).toUpper();
            // A byte-split charset keeps m_named, so emitLine decodes each of its lines with that
            // decoder instead of trying UTF-8.
            m_wide = name.startsWith("UTF-16") || name.startsWith("UTF-32");
        }
    }
    // The head is copied out and cleared before the replay, and takeBytes treats it like any other
    // chunk.
    const QByteArray head = m_head;
    m_head.clear();
    takeBytes(head);
}

void WebLineReader::takeBytes(QByteArrayView bytes)
{
    if (m_wide) {
        // The stateful decoder carries a character that is split across chunks over to the next
        // call.
        takeText(QString(m_named->decode(bytes)));
        return;
    }
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView part = end < 0 ? bytes : bytes.first(end);
        if (!m_overlong) {
            // The limit counts the line's bytes without its '\n'. Example with a limit of 4: "ab",
            // then "cde\n" gives 2 + 3 > 4, so the bytes are discarded, the rest up to '\n' is
            // skipped, and the line is emitted empty.
            if (m_line.size() + part.size() > m_maxLine) {
                m_overlong = true;
                m_line.clear();
            } else {
                m_line.append(part);
            }
        }
        // Without a '\n' the part stays open for the next chunk.
        if (end < 0) {
            return;
        }
        // emitLine runs while m_overlong is still set, which is how an overlong line comes out
        // empty.
        emitLine(m_line);
        m_line.clear();
        m_overlong = false;
        bytes = bytes.sliced(end + 1);
    }
}

void WebLineReader::takeText(QStringView text)
{
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        const QStringView part = end < 0 ? text : text.first(end);
        if (!m_overlong) {
            // Here the limit counts UTF-16 code units of the decoded line, not bytes.
            if (m_textLine.size() + part.size() > m_maxLine) {
                m_overlong = true;
                m_textLine.clear();
            } else {
                m_textLine.append(part);
            }
        }
        if (end < 0) {
            return;
        }
        emitText(m_textLine);
        m_textLine.clear();
        m_overlong = false;
        text = text.sliced(end + 1);
    }
}

void WebLineReader::emitLine(const QByteArray& bytes)
{
    if (m_overlong) {
        emitText(QString());
        return;
    }
    // With a named byte encoding (Latin-1, the system encoding, or an HTML charset), every line
    // passes through the same decoder.
    if (m_named) {
        emitText(QString(m_named->decode(bytes)));
        return;
    }
    // Each line is judged on its own: one line with invalid UTF-8 falls back to Windows-1250 while
    // its neighbours stay UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    emitText(utf8.hasError() ? decodeLegacy(bytes) : text);
}

void WebLineReader::emitText(QString text)
{
    if (m_overlong) {
        text.clear();
    }
    // The '\n' never reaches this point, and dropping a '\r' here makes CRLF lines come out like
    // LF lines.
    if (text.endsWith(QLatin1Char('\r'))) {
        text.chop(1);
    }
    m_handler(text);
}

} // namespace kasszel
