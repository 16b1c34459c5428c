#pragma once

#include <QString>

class QWidget;

namespace kasszel {

struct RuntimeContext;

// Each window is remembered under its object name (for example "MainForm"): resizable windows
// keep their size per user in "AblakMeret", dialogs their position for the run.
void RestoreWindowSize(QWidget& window, const RuntimeContext& ctx, const QString& defaultSize = QString());
// Writes "MAX" or "<width>x<height>", then remembers the position.
void SaveWindowSize(QWidget& window, RuntimeContext& ctx);
void RememberWindowPosition(const QWidget& window, RuntimeContext& ctx);
void RestoreWindowPosition(QWidget& window, const RuntimeContext& ctx);
// A maximized window stays maximized; any other returns to its remembered place.
void FixMaximizedWindow(QWidget& window, const RuntimeContext& ctx);

// Centres a window over another; without one over the visible main window, else the screen.
void CenterWindow(QWidget& window, const QWidget* over = nullptr);

// The object name of the main window, which CenterWindow looks for.
inline const QString kMainWindowName = QStringLiteral("MainForm");

} // namespace kasszel
