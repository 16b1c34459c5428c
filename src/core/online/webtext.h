#pragma once

#include <QByteArray>
#include <QStringList>

namespace kasszel {

// A downloaded text. The encoding is the text's own when it names one (a byte order mark, or
// a charset in an HTML page's head); otherwise UTF-8, and text that is not valid UTF-8 is read
// as Windows-1250, the encoding of older Hungarian pages.
QString WebText(const QByteArray& data, bool html);

// The lines of a text, without their line breaks ("\n" or "\r\n"); a final line break does
// not start another, empty line.
QStringList TextLines(const QString& text);

} // namespace kasszel
