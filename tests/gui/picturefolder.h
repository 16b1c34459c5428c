#pragma once

#include "context/runtimecontext.h"
#include "gui/common/help.h"
#include "gui/common/kasszeldialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace kasszel::test {

// pictures/ beside the test programs: windows rendered there so that anyone can look at them.
class PictureFolder {
  public:
    PictureFolder() : m_dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures")) {}

    bool make() { return m_dir.mkpath(QStringLiteral(".")); }

    // Shows the window when hidden, waits until it is on screen and writes it as NAME.png, or
    // NAME-2x.png on a screen scaled to 200 %. False when nothing could be grabbed or written,
    // when the window reaches beyond its screen, or when the window's F1 would find no help page.
    bool save(QWidget& w, const QString& name) const
    {
        if (const auto* dialog = qobject_cast<const KasszelDialog*>(&w)) {
            RuntimeContext ctx;
            ctx.programFolder = QStringLiteral(KASSZEL_PROGRAM_DIR);
            if (FindHelpPage(dialog->helpTopic(), HelpFolders(ctx)).isEmpty()) {
                qWarning("%s: no help page for \"%s\"", qPrintable(name), qPrintable(dialog->helpTopic()));
                return false;
            }
        }
        if (!w.isVisible()) {
            w.show();
        }
        if (!QTest::qWaitForWindowExposed(&w)) {
            return false;
        }
        if (!liesOnItsScreen(w, name)) {
            return false;
        }
        const QPixmap picture = w.grab();
        const QString suffix = picture.devicePixelRatio() > 1.5 ? QStringLiteral("-2x") : QString();
        const QString path = m_dir.filePath(name + suffix + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(path)) {
            return false;
        }
        qInfo("%s", qPrintable(QDir::cleanPath(path)));
        return true;
    }

    // The window's frame lies wholly on its screen: ctest shows the pictures on a 1024x600
    // screen, the smallest the program supports (and at 200 % on one twice as large).
    static bool liesOnItsScreen(const QWidget& w, const QString& name)
    {
        const QWidget& window = *w.window();
        const QScreen* screen = window.screen();
        if (!screen || screen->availableGeometry().contains(window.frameGeometry())) {
            return true;
        }
        const QRect f = window.frameGeometry();
        const QRect s = screen->availableGeometry();
        qWarning("%s: the window (%d,%d %dx%d) does not fit the screen (%dx%d)", qPrintable(name), f.x(),
                 f.y(), f.width(), f.height(), s.width(), s.height());
        return false;
    }

  private:
    QDir m_dir;
};

} // namespace kasszel::test
