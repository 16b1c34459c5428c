/*
 * Reads and writes the text forms of remembered window sizes and dialog positions. Sizes are "MAX"
 * or "WxH". Positions live in one '|'-separated string of Name=Left,Top entries, which
 * AddWindowPosition rewrites and StoredWindowPosition searches, both matching entries by the part
 * before '='.
 */
#include "windowmemory.h"

#include <QStringList>

namespace kasszel {

WindowSizeRecord ParseWindowSize(const QString& text)
{
    WindowSizeRecord r;
    if (text == QLatin1String("MAX")) {
        r.kind = WindowSizeRecord::Kind::Maximized;
        return r;
    }
    // Splits at the first 'x', and the spaces around either number are trimmed, so "800 x 600"
    // gives 800 by 600.
    const int x = text.indexOf(QLatin1Char('x'));
    if (x < 0) {
        return r;
    }
    bool okW = false;
    bool okH = false;
    const int w = text.left(x).trimmed().toInt(&okW);
    const int h = text.mid(x + 1).trimmed().toInt(&okH);
    // Any unparsed or non-positive dimension leaves the record at Keep.
    if (okW && okH && w > 0 && h > 0) {
        r.kind = WindowSizeRecord::Kind::Normal;
        r.size = QSize(w, h);
    }
    return r;
}

QString FormatWindowSize(bool maximized, const QSize& size)
{
    if (maximized) {
        return QStringLiteral("MAX");
    }
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

namespace {
QString entryName(const QString& entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    // An entry without '=' gets an empty name, so it matches only an empty window name.
    return eq < 0 ? QString() : entry.left(eq);
}
} // namespace

QString AddWindowPosition(const QString& positions, const QString& windowName, const QPoint& topLeft)
{
    const QString entry = QStringLiteral("%1=%2,%3").arg(windowName).arg(topLeft.x()).arg(topLeft.y());
    QStringList entries = positions.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    bool replaced = false;
    for (QString& e : entries) {
        if (entryName(e) == windowName) {
            e = entry;
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        entries.prepend(entry);
    }
    // The trailing '|' keeps the list in its Name=Left,Top| form; the empty piece it leaves is
    // skipped on the next split.
    return entries.join(QLatin1Char('|')) + QLatin1Char('|');
}

std::optional<QPoint> StoredWindowPosition(const QString& positions, const QString& windowName)
{
    for (const QString& e : positions.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (entryName(e) != windowName) {
            continue;
        }
        const QStringList xy = e.mid(windowName.size() + 1).split(QLatin1Char(','));
        bool okX = false;
        bool okY = false;
        if (xy.size() == 2) {
            const int x = xy[0].toInt(&okX);
            const int y = xy[1].toInt(&okY);
            if (okX && okY) {
                return QPoint(x, y);
            }
        }
        // The first entry with the name decides, so a malformed one hides any later entry of that
        // name.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace kasszel
