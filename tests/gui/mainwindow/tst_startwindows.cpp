/*
 * Checks the start-up windows on their own, without a fixture. The splash window shows its fixed
 * texts and a status that setStatus replaces. The progress window shows a default message with its
 * bar hidden until setProgress is called, and every start() returns it to that state.
 */
#include "gui/common/progresswindow.h"
#include "gui/mainwindow/splashwindow.h"

#include <QLabel>
#include <QTest>

using namespace kasszel;

class TestStartWindows : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void splashShowsItsTextsAndTheStatus()
    {
        SplashWindow splash;
        QCOMPARE(splash.status(), QStringLiteral("Program indítása folyamatban"));
        QStringList texts;
        for (const QLabel* l : splash.findChildren<QLabel*>()) {
            texts << l->text();
        }
        QVERIFY(texts.contains(QStringLiteral("Kasszel")));
        QVERIFY(texts.contains(QStringLiteral("kasszel program")));
        QVERIFY(texts.contains(QStringLiteral("Kérem várjon...")));
        splash.show();
        splash.setStatus(QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése"));
        // The label named "UzenetLabel" is the one that shows the status passed to setStatus.
        QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("UzenetLabel"))->text(),
                 QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése"));
    }

    void progressStartsWithTheDefaultTextAndHidesItsBar()
    {
        ProgressWindow progress;
        progress.start();
        QVERIFY(progress.isVisible());
        QCOMPARE(progress.message(), QStringLiteral("Kis türelmét kérem..."));
        QVERIFY(!progress.progressShown());
        progress.setMessage(QStringLiteral("Céges adatbázis létrehozása"));
        // Giving a position, 3 of 10, is what makes the bar appear.
        progress.setProgress(3, 10);
        QVERIFY(progress.progressShown());
        progress.finish();
        QVERIFY(!progress.isVisible());
        QVERIFY(!progress.progressShown());
        // A second start after finish() must bring back the default message and a hidden bar, even
        // though the earlier run changed both.
        progress.start();
        QCOMPARE(progress.message(), QStringLiteral("Kis türelmét kérem..."));
        QVERIFY(!progress.progressShown());
        progress.finish();
    }
};

QTEST_MAIN(TestStartWindows)
#include "tst_startwindows.moc"
