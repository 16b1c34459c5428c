/*
 * Tests the message boxes that DialogMessages shows: their icon, caption, line endings, width,
 * default button, returned answer, and the cursor while a box is open. The boxes are modal and
 * block until closed. So before each call the test runs inspectNextBox, which queues a zero-delay
 * timer. The timer fires inside the box's own event loop, copies what it sees into a SeenBox and
 * clicks a button. The call then returns and the test checks the copy. Each inspectNextBox answers
 * only the one box opened right after it.
 */
#include "gui/common/busycursor.h"
#include "gui/common/dialogmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kasszel;

namespace {
// Record of one open box. Fields keep their start values until the timer finds a box, and seen
// stays false if none was found. cursor starts as BitmapCursor so that a recorded ArrowCursor
// really comes from the box check.
struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QString defaultButton;
    Qt::CursorShape cursor = Qt::BitmapCursor;
    int width = 0;
    bool seen = false;
};

// Looks at the box once it is open, then presses the button with the given text (or the
// default button when empty).
void inspectNextBox(SeenBox& seen, const QString& press = QString())
{
    // The lambda captures seen by reference, so the SeenBox must outlive the box call. A zero
    // timeout runs on the next event loop pass, which is the modal loop of the box opened just
    // after.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without an active modal QMessageBox nothing is recorded or clicked, so a box that opens
        // later stays open and the test hangs.
        if (!box) {
            return;
        }
        seen.seen = true;
        seen.icon = box->icon();
        seen.caption = box->windowTitle();
        seen.width = box->width();
        seen.text = box->text();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // With no override cursor set, the user sees the normal arrow, so that is what gets
        // recorded.
        seen.cursor =
            QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        QAbstractButton* target = box->defaultButton();
        // Button texts include their mnemonic marker, for example "&Nem". A matching button
        // replaces the default, and if several match, the last one wins.
        for (QAbstractButton* b : box->buttons()) {
            if (!press.isEmpty() && b->text() == press) {
                target = b;
            }
        }
        // Falls back to the first button when the box has no default and nothing matched.
        if (!target && !box->buttons().isEmpty()) {
            target = box->buttons().first();
        }
        // The click closes the box, so the blocking DialogMessages call returns with that button's
        // answer.
        target->click();
    });
}
} // namespace

class TestDialogMessages : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void boxesCarryIconCaptionAndLines_data()
    {
        // kind picks which of the three show methods is called: 0 warning, 1 info, anything else
        // error.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("caption");
        QTest::addRow("warning") << 0 << int(QMessageBox::Warning) << "Figyelmeztetés";
        QTest::addRow("information") << 1 << int(QMessageBox::Information) << "Információ";
        QTest::addRow("error") << 2 << int(QMessageBox::Critical) << "Hibaüzenet";
    }
    void boxesCarryIconCaptionAndLines()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        QFETCH(QString, caption);
        DialogMessages messages;
        SeenBox seen;
        inspectNextBox(seen);
        // The text mixes a lone CR, a CRLF and a doubled CRLF. The expected text shows that each
        // CR or CRLF becomes one LF, so the doubled pair leaves an empty third line.
        const QString text = QStringLiteral("Első sor\rMásodik sor\r\n\r\nNegyedik");
        if (kind == 0) {
            messages.showWarning(text);
        } else if (kind == 1) {
            messages.showInfo(text);
        } else {
            messages.showError(text);
        }
        QVERIFY(seen.seen);
        QCOMPARE(seen.icon, QMessageBox::Icon(icon));
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.text, QStringLiteral("Első sor\nMásodik sor\n\nNegyedik"));
    }

    // A short text under a long caption: the box is as wide as its title with the program's
    // name, so the window manager need not cut the caption in the middle.
    void longCaptionGetsItsWidth()
    {
        // The display name is set so that it becomes part of the window title. It is cleared again
        // before any check, so a failed check cannot leave it set for later tests.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("KALVERIONT Kasszel"));
        DialogMessages messages;
        SeenBox seen;
        inspectNextBox(seen, QStringLiteral("&Nem"));
        const QString caption = QStringLiteral("Törlés (2026-KASSZAHÁZ-K00012)");
        messages.ask(QStringLiteral("Biztos benne?"), caption, MessageInterface::Answer::No);
        // Measured while the display name is still set. The measurement after clearing it must be
        // smaller, which proves the name is counted in the width.
        const int wanted = TitleWidth(caption);
        QGuiApplication::setApplicationDisplayName(QString());
        QVERIFY(seen.seen);
        QVERIFY(wanted > TitleWidth(caption)); // the program's name counts too
        QVERIFY2(seen.width >= wanted, qPrintable(QStringLiteral("%1 < %2").arg(seen.width).arg(wanted)));
    }

    void questionHonoursTheDefaultAndTheAnswer()
    {
        DialogMessages messages;
        SeenBox seen;
        inspectNextBox(seen); // presses the default
        // With No as the default and the default pressed, ask returns No.
        QCOMPARE(
            messages.ask(QStringLiteral("Biztos?"), QStringLiteral("Kilépés"), MessageInterface::Answer::No),
            MessageInterface::Answer::No);
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.caption, QStringLiteral("Kilépés"));
        QCOMPARE(seen.defaultButton, QStringLiteral("&Nem"));

        // The same SeenBox is reused and overwritten. ask with no caption or default gets Yes as
        // its default and "Kérdés" as its caption.
        inspectNextBox(seen);
        QCOMPARE(messages.ask(QStringLiteral("Biztos?")), MessageInterface::Answer::Yes);
        QCOMPARE(seen.defaultButton, QStringLiteral("&Igen"));
        QCOMPARE(seen.caption, QStringLiteral("Kérdés"));

        // Pressing "&Igen" explicitly wins over the No default.
        inspectNextBox(seen, QStringLiteral("&Igen"));
        QCOMPARE(
            messages.ask(QStringLiteral("Biztos?"), QStringLiteral("Figyelem"), MessageInterface::Answer::No),
            MessageInterface::Answer::Yes);
    }

    void arrowWhileOpenThenTheHourglassAgain()
    {
        DialogMessages messages;
        SeenBox seen;
        {
            // While busy, the box still shows an arrow, and the hourglass is back once the box
            // closes, so DialogMessages restores whatever cursor stack it found.
            BusyCursor busy;
            inspectNextBox(seen);
            messages.showWarning(QStringLiteral("Hiba"));
            QCOMPARE(seen.cursor, Qt::ArrowCursor);
            QVERIFY(IsBusy());
        }
        QVERIFY(!IsBusy());
        // Once BusyCursor leaves scope, no override cursor may remain.
        QVERIFY(!QApplication::overrideCursor());
        // Without an hourglass nothing is pushed and nothing is left behind.
        inspectNextBox(seen);
        messages.showInfo(QStringLiteral("Kész"));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestDialogMessages)
#include "tst_dialogmessages.moc"
