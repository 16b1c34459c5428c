// Where windows open under a real window manager with title bars and borders: run by
// with-window-manager.sh on Xvfb with openbox, on a 1024x600 screen.
#include "context/runtimecontext.h"
#include "gui/common/kasszeldialog.h"
#include "gui/common/windowpersistence.h"
#include "settings/settingsstore.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

namespace {
// The dialog of a test: a fixed or resizable window of the given client size.
std::unique_ptr<KasszelDialog> makeDialog(RuntimeContext& ctx, KasszelDialog::Sizing sizing, QSize size,
                                          QWidget* parent = nullptr)
{
    auto d = std::make_unique<KasszelDialog>(ctx, QStringLiteral("PlacementForm"), sizing, QString(), parent);
    d->resize(size);
    return d;
}

// The frame as the X server has it: the client's place on the screen with the extents the
// window manager reports for it. (Qt's own frame geometry can lag behind the window manager.)
QRect realFrame(QWidget& w)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(w.winId()), QStringLiteral("_NET_FRAME_EXTENTS")});
    xprop.waitForFinished(5000);
    const auto m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                       .match(QString::fromLatin1(xprop.readAllStandardOutput()));
    if (!m.hasMatch()) {
        return {};
    }
    const QMargins extents(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                           m.captured(4).toInt());
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()).marginsAdded(extents);
}

// Shown, and framed by the window manager.
bool showPlaced(QWidget& w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        return false;
    }
    return QTest::qWaitFor([&] { return realFrame(w).isValid(); }, 10000);
}

QRect available(const QWidget& w)
{
    return (w.screen() ? w.screen() : QGuiApplication::primaryScreen())->availableGeometry();
}
} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    RuntimeContext m_ctx;

  private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs an X server with a window manager (tests/gui/with-window-manager.sh)");
        }
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<SettingsStore>(m_dir->path());
        m_ctx.settings = m_settings.get();
        m_ctx.windowPositions.clear();
    }

    // A window closed at a place reopens at exactly that place, however often: the stored
    // position and the restored one are both the frame's.
    void reopensAtTheSamePlace_data()
    {
        QTest::addColumn<int>("sizing");
        QTest::addRow("fixed dialog") << int(KasszelDialog::Sizing::Fixed);
        QTest::addRow("resizable window") << int(KasszelDialog::Sizing::Resizable);
    }
    void reopensAtTheSamePlace()
    {
        QFETCH(int, sizing);
        const QPoint place(312, 154);
        QRect first;
        {
            auto d = makeDialog(m_ctx, KasszelDialog::Sizing(sizing), QSize(420, 300));
            QVERIFY(showPlaced(*d));
            QVERIFY2(realFrame(*d).top() < d->mapToGlobal(QPoint(0, 0)).y(),
                     "the window manager draws no title bar");
            // Moved as a user drags it: the frame to `place`. The client is placed from the
            // extents the X server has, since Qt's own copy of them (what QWidget::move goes by)
            // may never be refreshed when the window manager sets them late.
            const QPoint clientOffset = d->mapToGlobal(QPoint(0, 0)) - realFrame(*d).topLeft();
            d->setGeometry(QRect(place + clientOffset, d->size()));
            QTRY_COMPARE_WITH_TIMEOUT(realFrame(*d).topLeft(), place, 20000);
            first = realFrame(*d);
            d->reject();
        }
        for (int i = 1; i <= 10; ++i) {
            auto d = makeDialog(m_ctx, KasszelDialog::Sizing(sizing), QSize(420, 300));
            QVERIFY(showPlaced(*d));
            QCOMPARE(realFrame(*d), first);
            d->reject();
        }
    }

    // A dialog centred over a window near the screen's edge, or larger than what is left
    // beside it, still opens wholly on the screen.
    void centredDialogStaysOnTheScreen_data()
    {
        QTest::addColumn<QRect>("opener");
        QTest::addColumn<QSize>("size");
        QTest::addRow("opener at the left edge") << QRect(0, 40, 300, 300) << QSize(900, 500);
        QTest::addRow("opener at the bottom right") << QRect(700, 380, 300, 150) << QSize(600, 400);
        QTest::addRow("as tall as the screen allows") << QRect(100, 100, 800, 400) << QSize(700, 540);
    }
    void centredDialogStaysOnTheScreen()
    {
        QFETCH(QRect, opener);
        QFETCH(QSize, size);
        QWidget over;
        over.setGeometry(opener);
        QVERIFY(showPlaced(over));
        auto d = makeDialog(m_ctx, KasszelDialog::Sizing::Fixed, size, &over);
        QVERIFY(showPlaced(*d));
        const QRect frame = realFrame(*d);
        QVERIFY2(available(*d).contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(frame.x())
                                                               .arg(frame.y())
                                                               .arg(frame.width())
                                                               .arg(frame.height())));
        d->reject();
    }

    // Centred over its opener: the frames' centres meet where the screen leaves room.
    void centredOverTheOpener()
    {
        QWidget over;
        over.setGeometry(200, 100, 600, 400);
        QVERIFY(showPlaced(over));
        auto d = makeDialog(m_ctx, KasszelDialog::Sizing::Fixed, QSize(300, 200), &over);
        QVERIFY(showPlaced(*d));
        const QPoint offset = realFrame(*d).center() - realFrame(over).center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        d->reject();
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
