#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace kasszel {

struct RuntimeContext;

// Each window is remembered under its object name (for example "MainForm"): resizable windows
// keep their size per user in "AblakMeret", dialogs their position for the run. A restored
// size or position never takes a window off its screen.
void RestoreWindowSize(QWidget& window, const RuntimeContext& ctx, const QString& defaultSize = QString());
// Writes "MAX" or "<width>x<height>", then remembers the position.
void SaveWindowSize(QWidget& window, RuntimeContext& ctx);
void RememberWindowPosition(const QWidget& window, RuntimeContext& ctx);
void RestoreWindowPosition(QWidget& window, const RuntimeContext& ctx);
// A maximized window stays maximized; any other returns to its remembered place.
void FixMaximizedWindow(QWidget& window, const RuntimeContext& ctx);

// Centres a window over another; without one over the visible main window, else the screen.
// The window stays wholly on the screen where it fits (its title bar in view where it does not).
void CenterWindow(QWidget& window, const QWidget* over = nullptr);
// Moves a window that reaches beyond its screen back onto it.
void KeepOnScreen(QWidget& window);
// A size no larger than the window's screen leaves room for with the window manager's frame:
// for minimum sizes that must not exceed a small screen.
QSize BoundedToScreen(const QWidget& window, const QSize& size);
// Makes a window larger than its screen smaller, down to its minimum size.
void ShrinkToScreen(QWidget& window);

// A window whose size changes with what it shows sets this property: it opens centred every
// time, not where another of its shapes was left.
inline constexpr char kCentredEveryTime[] = "centredEveryTime";

// The object name of the main window, which CenterWindow looks for.
inline const QString kMainWindowName = QStringLiteral("MainForm");

} // namespace kasszel
