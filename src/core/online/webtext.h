#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringList>
#include <functional>
#include <optional>

namespace kasszel {

// A downloaded text. The encoding is the text's own when it names one (a byte order mark, or
// a charset in an HTML page's head); otherwise UTF-8, and text that is not valid UTF-8 is read
// as Windows-1250, the encoding of older Hungarian pages.
QString WebText(const QByteArray& data, bool html);

// The lines of a text, without their line breaks ("\n" or "\r\n"); a final line break does
// not start another, empty line.
QStringList TextLines(const QString& text);

// A downloaded text read line by line as its bytes come, so that neither the body nor its
// lines are ever held whole. The encoding is chosen from the head as WebText chooses it (a
// byte order mark, an HTML page's charset); otherwise each line is UTF-8, or Windows-1250
// when it is not valid UTF-8. A line longer than `maxLineBytes` is handed on as an empty line:
// no page the program reads has one, and a part of it could read as a wrong value.
class WebLineReader {
  public:
    using LineHandler = std::function<void(const QString&)>;
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    WebLineReader(bool html, LineHandler handler, qsizetype maxLineBytes = kMaxLineBytes);

    void feed(QByteArrayView bytes);
    // The end of the text: a last line without its line break is handed on only when
    // `readUnterminated` (a page cut off in the middle of a line must not be read).
    void finish(bool readUnterminated);

  private:
    void decide();
    void takeBytes(QByteArrayView bytes);
    void takeText(QStringView text);
    void emitLine(const QByteArray& bytes);
    void emitText(QString text);

    bool m_html;
    LineHandler m_handler;
    qsizetype m_maxLine;
    QByteArray m_head; // the first bytes, until the encoding is chosen
    bool m_decided = false;
    bool m_wide = false;                   // UTF-16 or UTF-32: decoded first, split afterwards
    std::optional<QStringDecoder> m_named; // an encoding named by the text itself
    QByteArray m_line;                     // the open line's bytes
    QString m_textLine;                    // the open line of a wide text
    bool m_overlong = false;               // the open line passed the limit
};

// A write-only device feeding a WebLineReader, for a download parsed as it arrives.
class WebLineSink : public QIODevice {
  public:
    explicit WebLineSink(WebLineReader& reader) : m_reader(reader) { open(QIODevice::WriteOnly); }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        m_reader.feed(QByteArrayView(data, size));
        return size;
    }

  private:
    WebLineReader& m_reader;
};

} // namespace kasszel
