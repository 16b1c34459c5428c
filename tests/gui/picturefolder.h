#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace kasszel::test {

// pictures/ beside the test programs: windows rendered there so that anyone can look at them.
class PictureFolder {
public:
    PictureFolder() : m_dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures")) {}

    bool make() { return m_dir.mkpath(QStringLiteral(".")); }

    // Shows the window when hidden, waits until it is on screen and writes it as NAME.png.
    // False when nothing could be grabbed or written.
    bool save(QWidget& w, const QString& name) const
    {
        if (!w.isVisible()) {
            w.show();
        }
        if (!QTest::qWaitForWindowExposed(&w)) {
            return false;
        }
        const QPixmap picture = w.grab();
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(path)) {
            return false;
        }
        qInfo("%s", qPrintable(QDir::cleanPath(path)));
        return true;
    }

private:
    QDir m_dir;
};

} // namespace kasszel::test
