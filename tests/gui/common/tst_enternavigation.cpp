/*
 * Tests EnterNavigation, an application-wide event filter. When RuntimeContext::enterNavigation is
 * true, it turns Enter and Return in the program's forms into a move to the next input. The filter
 * is installed once on qApp in initTestCase and reads the shared m_ctx. Each test sets the flag
 * first, and the filter must read it at key time. The cases: line, date, combo and check inputs
 * move focus on, while a plain text edit keeps the key. With the flag off, the default button
 * takes Enter. A focused button is pressed either way. The non-native file dialog and Ctrl+Enter
 * are left alone.
 */
#include "context/runtimecontext.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/enternavigation.h"
#include "gui/common/kasszeldialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kasszel;

class TestEnterNavigation : public QObject {
    Q_OBJECT
  private:
    // Shared by every test. Each test overwrites enterNavigation before building its window.
    RuntimeContext m_ctx;
    EnterNavigation* m_filter = nullptr;

  private Q_SLOTS:
    void initTestCase()
    {
        // Parenting the filter to qApp ties its lifetime to the application. It is installed
        // before any test runs, so every window created later passes its key events through it.
        m_filter = new EnterNavigation(m_ctx, qApp);
        qApp->installEventFilter(m_filter);
    }

    void enterMovesThroughInputsWhenOn()
    {
        m_ctx.enterNavigation = true;
        // A KasszelDialog, since navigation only covers the program's own forms; the file dialog
        // test below shows other dialogs are skipped.
        KasszelDialog d(m_ctx, QStringLiteral("Proba"), KasszelDialog::Sizing::Fixed, QString());
        auto* layout = new QVBoxLayout(&d);
        auto* name = new QLineEdit(&d);
        auto* date = new QDateEdit(&d);
        auto* combo = new QComboBox(&d);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        auto* box = new QCheckBox(QStringLiteral("x"), &d);
        auto* memo = new QPlainTextEdit(&d);
        for (QWidget* w : std::initializer_list<QWidget*>{name, date, combo, box, memo}) {
            layout->addWidget(w);
        }
        auto* ok = new QPushButton(QStringLiteral("OK"), &d);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        layout->addWidget(ok);
        bool accepted = false;
        connect(&d, &QDialog::accepted, this, [&] { accepted = true; });
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        name->setFocus();

        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), date);
        // Keypad Enter arrives as Key_Enter with KeypadModifier and must move focus just as Return
        // does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), combo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), memo);
        // A multi-line text keeps Enter for its new line.
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
        // A default button's click can come after a short delay. Waiting 200 ms gives it time, so
        // accepted staying false shows Enter never reached the OK button.
        QTest::qWait(200); // a default button would click after a short animation
        QVERIFY(!accepted);
    }

    void enterIsLeftToTheWindowWhenOff()
    {
        m_ctx.enterNavigation = false;
        // A plain QDialog with the flag off, to show the standard default-button behaviour is
        // untouched.
        QDialog d;
        auto* layout = new QVBoxLayout(&d);
        auto* name = new QLineEdit(&d);
        auto* other = new QLineEdit(&d);
        auto* ok = new QPushButton(QStringLiteral("OK"), &d);
        layout->addWidget(name);
        layout->addWidget(other);
        layout->addWidget(ok);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        // QTRY_COMPARE polls, because the default button's click may land after the key press
        // returns.
        QTRY_COMPARE(d.result(), int(QDialog::Accepted)); // the default button took it
    }

    // With the program's buttons (not "auto default", as the command-button helper makes them)
    // Enter on the focused button presses that button, with Enter navigation on or off.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<bool>("navigation");
        QTest::addRow("Enter navigation on") << true;
        QTest::addRow("Enter navigation off") << false;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(bool, navigation);
        m_ctx.enterNavigation = navigation;
        KasszelDialog d(m_ctx, QStringLiteral("Proba"), KasszelDialog::Sizing::Fixed, QString());
        auto* layout = new QVBoxLayout(&d);
        auto* name = new QLineEdit(&d);
        // The expected list of presses below is built from object names, so the second argument
        // evidently becomes the button's object name.
        auto* save =
            MakeDialogButton(&d, QStringLiteral("&Mentés"), QStringLiteral("save"), QStringLiteral("[F10]"));
        auto* cancel =
            MakeDialogButton(&d, QStringLiteral("Mégse"), QStringLiteral("cancel"), QStringLiteral("[Esc]"));
        auto* tool = new QToolButton(&d);
        for (QWidget* w : std::initializer_list<QWidget*>{name, save, cancel, tool}) {
            layout->addWidget(w);
        }
        QStringList pressed;
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{save, cancel, tool}) {
            // objectName is read at click time, so naming the tool button after connecting still
            // shows up as "tool".
            connect(b, &QAbstractButton::clicked, this, [&pressed, b] { pressed << b->objectName(); });
        }
        tool->setObjectName(QStringLiteral("tool"));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));

        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        // With navigation on, Return in the only line edit moves focus to the first button. With
        // it off, focus stays where it was.
        QCOMPARE(QApplication::focusWidget(), navigation ? static_cast<QWidget*>(save) : name);
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Enter, Qt::KeypadModifier);
        tool->setFocus();
        QTest::keyClick(tool, Qt::Key_Return);
        // Each button fires exactly once and in order, and the dialog stays open, so no Enter went
        // to accept or reject.
        QCOMPARE(pressed, (QStringList{"save", "cancel", "tool"}));
        QVERIFY(d.isVisible());
    }

    // The option is about the program's own forms: in the system's file dialog Enter saves
    // under the name typed, as it does everywhere else.
    void systemDialogsKeepEnter()
    {
        m_ctx.enterNavigation = true;
        QTemporaryDir dir;
        QFileDialog dialog(nullptr, QStringLiteral("Fájlnév megadása"), dir.path());
        // The non-native dialog has a child line edit named "fileNameEdit", which the test types
        // into.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("naplo.xlsx"));
        QTest::keyClick(name, Qt::Key_Return);
        // Accepting with the typed name shows the filter let Return reach the dialog instead of
        // moving focus.
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(),
                 QStringList{QDir(dir.path()).filePath(QStringLiteral("naplo.xlsx"))});
    }

    void modifiedEnterIsNotNavigation()
    {
        m_ctx.enterNavigation = true;
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        auto* a = new QLineEdit(&w);
        auto* b = new QLineEdit(&w);
        layout->addWidget(a);
        layout->addWidget(b);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        a->setFocus();
        // Ctrl+Return must not count as navigation, so focus stays on the first edit.
        QTest::keyClick(a, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), a);
    }
};

QTEST_MAIN(TestEnterNavigation)
#include "tst_enternavigation.moc"
