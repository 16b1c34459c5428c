#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

namespace kasszel {

// What a window's "AblakMeret" record asks for: nothing (keep the designed size), maximized,
// or a normal window of a given size.
struct WindowSizeRecord {
    enum class Kind { Keep, Maximized, Normal };
    Kind kind = Kind::Keep;
    QSize size;
};

// "MAX" or "<width>x<height>"; anything else (empty, "abc", "0x5") keeps the designed size.
WindowSizeRecord ParseWindowSize(const QString& text);
QString FormatWindowSize(bool maximized, const QSize& size);

// The in-memory list of dialog positions of one run: "Name=Left,Top|" entries, newest first.
// Replaces the window's entry in place or puts a new one in front.
QString AddWindowPosition(const QString& positions, const QString& windowName, const QPoint& topLeft);
std::optional<QPoint> StoredWindowPosition(const QString& positions, const QString& windowName);

} // namespace kasszel
