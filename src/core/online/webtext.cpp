#include "webtext.h"

#include <QStringDecoder>

namespace kasszel {

namespace {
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
    if (marked && *marked != QStringConverter::Utf8) {
        return QStringDecoder(*marked).decode(data);
    }
    if (html) {
        QStringDecoder named = QStringDecoder::decoderForHtml(data);
        if (named.isValid() && named.name() && QByteArray(named.name()).toUpper() != "UTF-8") {
            return named.decode(data);
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    return utf8.hasError() ? decodeLegacy(data) : text;
}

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

} // namespace kasszel
