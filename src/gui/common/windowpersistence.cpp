#include "windowpersistence.h"

#include "common/windowmemory.h"
#include "context/runtimecontext.h"
#include "settings/settingkeys.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kasszel {

namespace {
// A window manager's decorations before the first window is framed (pixels).
constexpr int kUsualTitleBar = 30;
constexpr int kUsualBorder = 4;

const QWidget* visibleMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == kMainWindowName && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// Null while the window manager has not told them (Qt then reports none, or nonsense). Asked
// of the window itself: QWidget's copy of them is not refreshed when the window manager sets
// them after the window was placed.
QMargins marginsOf(const QWidget& w)
{
    const QWindow* handle = w.windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    constexpr int kLargest = 100;
    for (const int side : {m.left(), m.top(), m.right(), m.bottom()}) {
        if (side < 0 || side > kLargest) {
            return {};
        }
    }
    return m;
}

// The window manager's title bar and borders around the window. Until it has framed the
// window they are unknown, so those of another framed window of the program stand in.
QMargins frameMargins(const QWidget& window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint) {
        return {};
    }
    if (window.isVisible()) {
        const QMargins own = marginsOf(window);
        if (!own.isNull()) {
            return own;
        }
    }
    const QWidget* others[] = {window.parentWidget() ? window.parentWidget()->window() : nullptr,
                               QApplication::activeWindow(), visibleMainWindow()};
    for (const QWidget* other : others) {
        if (other && other != &window && other->isVisible()) {
            const QMargins m = marginsOf(*other);
            if (!m.isNull()) {
                return m;
            }
        }
    }
    // The first framed window: a usual title bar and border, so that it surely fits.
    return {kUsualBorder, kUsualTitleBar, kUsualBorder, kUsualBorder};
}

const QScreen* screenAt(const QPoint& point, const QWidget& window)
{
    if (const QScreen* s = QGuiApplication::screenAt(point)) {
        return s;
    }
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// A frame moved (not resized) into the area; its top-left corner wins when it is larger, so
// that the title bar stays reachable.
QRect keptInside(QRect frame, const QRect& area)
{
    frame.moveLeft(qMax(area.left(), qMin(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(qMax(area.top(), qMin(frame.top(), area.bottom() - frame.height() + 1)));
    return frame;
}

// Places the window so that its frame lies at the frame's place on the screen that holds the
// frame's centre, wholly on that screen where it fits. The client area is what is moved: the
// window manager keeps a client where it is asked to be, framed or not yet framed.
void placeFrame(QWidget& window, QRect frame, const QMargins& margins)
{
    if (const QScreen* screen = screenAt(frame.center(), window)) {
        frame = keptInside(frame, screen->availableGeometry());
    }
    window.setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window.size()));
}

// The frame of the window with its client at topLeft.
QRect frameAt(const QWidget& window, const QPoint& clientTopLeft, const QMargins& margins)
{
    return QRect(clientTopLeft, window.size()).marginsAdded(margins);
}
} // namespace

QSize BoundedToScreen(const QWidget& window, const QSize& size)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return size;
    }
    return size.boundedTo(screen->availableGeometry().size().shrunkBy(frameMargins(window)));
}

void ShrinkToScreen(QWidget& window)
{
    if (window.isMaximized() || window.isFullScreen()) {
        return;
    }
    const QSize fitting = BoundedToScreen(window, window.size()).expandedTo(window.minimumSize());
    if (fitting != window.size()) {
        window.resize(fitting);
    }
}

void RestoreWindowSize(QWidget& window, const RuntimeContext& ctx, const QString& defaultSize)
{
    const WindowSizeRecord r = ParseWindowSize(ctx.settings->ReadSetting(
        SettingScope::User, settingkeys::kWindowSizes, window.objectName(), defaultSize));
    switch (r.kind) {
    case WindowSizeRecord::Kind::Keep:
        break;
    case WindowSizeRecord::Kind::Maximized:
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        break;
    case WindowSizeRecord::Kind::Normal: {
        window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        // A size left on a larger screen shrinks to this one, down to the window's minimum.
        window.resize(BoundedToScreen(window, r.size).expandedTo(window.minimumSize()));
        break;
    }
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

// The client area's place is what is kept: it is what the window is moved back to, so a
// window reopens where it was whatever title bar the window manager puts above it.
void RememberWindowPosition(const QWidget& window, RuntimeContext& ctx)
{
    const QPoint at = window.isMaximized() ? window.normalGeometry().topLeft() : window.geometry().topLeft();
    ctx.windowPositions = AddWindowPosition(ctx.windowPositions, window.objectName(), at);
}

void RestoreWindowPosition(QWidget& window, const RuntimeContext& ctx)
{
    const std::optional<QPoint> at = StoredWindowPosition(ctx.windowPositions, window.objectName());
    if (!at) {
        return;
    }
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    const QMargins margins = frameMargins(window);
    placeFrame(window, frameAt(window, *at, margins), margins);
}

void FixMaximizedWindow(QWidget& window, const RuntimeContext& ctx)
{
    // The window manager places a maximized window itself; only a normal one is moved back.
    if (!window.isMaximized()) {
        RestoreWindowPosition(window, ctx);
    }
}

void CenterWindow(QWidget& window, const QWidget* over)
{
    if (!over || !over->isVisible()) {
        over = visibleMainWindow();
    }
    QRect target;
    if (over && over != &window) {
        target = over->geometry().marginsAdded(marginsOf(*over));
    } else if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        target = screen->availableGeometry();
    }
    if (target.isNull()) {
        return;
    }
    const QMargins margins = frameMargins(window);
    QRect frame = frameAt(window, QPoint(), margins);
    frame.moveCenter(target.center());
    placeFrame(window, frame, margins);
}

void KeepOnScreen(QWidget& window)
{
    if (window.isMaximized() || window.isFullScreen()) {
        return;
    }
    const QMargins margins = frameMargins(window);
    placeFrame(window, frameAt(window, window.geometry().topLeft(), margins), margins);
}

} // namespace kasszel
