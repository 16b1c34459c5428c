#include "windowpersistence.h"

#include "common/windowmemory.h"
#include "context/runtimecontext.h"
#include "settings/settingkeys.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace kasszel {

void RestoreWindowSize(QWidget& window, const RuntimeContext& ctx, const QString& defaultSize)
{
    const WindowSizeRecord r = ParseWindowSize(
        ctx.settings->ReadSetting(SettingScope::User, settingkeys::kWindowSizes, window.objectName(), defaultSize));
    switch (r.kind) {
    case WindowSizeRecord::Kind::Keep:
        break;
    case WindowSizeRecord::Kind::Maximized:
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        break;
    case WindowSizeRecord::Kind::Normal:
        window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        window.resize(r.size.expandedTo(window.minimumSize()));
        break;
    }
}

void SaveWindowSize(QWidget& window, RuntimeContext& ctx)
{
    const bool maximized = window.isMaximized();
    const QSize size = maximized ? window.normalGeometry().size() : window.size();
    ctx.settings->WriteSetting(SettingScope::User, settingkeys::kWindowSizes, window.objectName(),
                               FormatWindowSize(maximized, size));
    RememberWindowPosition(window, ctx);
}

void RememberWindowPosition(const QWidget& window, RuntimeContext& ctx)
{
    ctx.windowPositions = AddWindowPosition(ctx.windowPositions, window.objectName(), window.pos());
}

void RestoreWindowPosition(QWidget& window, const RuntimeContext& ctx)
{
    const std::optional<QPoint> at = StoredWindowPosition(ctx.windowPositions, window.objectName());
    if (!at) {
        return;
    }
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    window.move(*at);
}

void FixMaximizedWindow(QWidget& window, const RuntimeContext& ctx)
{
    // The window manager places a maximized window itself; only a normal one is moved back.
    if (!window.isMaximized()) {
        RestoreWindowPosition(window, ctx);
    }
}

namespace {
const QWidget* visibleMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == kMainWindowName && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}
} // namespace

void CenterWindow(QWidget& window, const QWidget* over)
{
    if (!over || !over->isVisible()) {
        over = visibleMainWindow();
    }
    QRect target;
    if (over && over != &window) {
        target = over->frameGeometry();
    } else if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        target = screen->availableGeometry();
    }
    if (target.isNull()) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(target.center());
    window.move(frame.topLeft());
}

} // namespace kasszel
