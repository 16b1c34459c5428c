// Qt's own dialogs and menus speak Hungarian once the program has loaded Qt's translations,
// whatever the machine's language (ctest runs this under LANG=C as well).
#include "gui/mainwindow/qttranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

using namespace kasszel;

namespace {
// Without the mnemonic marks, whose place differs between translations.
QStringList buttonTexts(const QWidget& window)
{
    // Each button text has every '&' removed, so the text compares the same wherever a translation
    // puts the mnemonic: '&Mégse' and 'Még&se' both become 'Mégse'. The window must hold a
    // QDialogButtonBox, because the first one found is used without a check.
    QStringList texts;
    for (const QAbstractButton* b : window.findChild<QDialogButtonBox*>()->buttons()) {
        texts << b->text().remove(QLatin1Char('&'));
    }
    return texts;
}
} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before every other test function. The translations are installed on the
    // application object, so every dialog and menu built afterwards is translated. If they cannot
    // be found, the whole run stops with a message naming the package to install.
    void initTestCase() { QVERIFY2(InstallQtTranslations(*qApp), "qt6-translations-l10n is not installed"); }

    // Each row pairs an accept mode, stored as an int and cast back in the test, with the
    // Hungarian text its accept button must show.
    void fileDialogIsHungarian_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("acceptText");
        QTest::addRow("save") << int(QFileDialog::AcceptSave) << QStringLiteral("Mentés");
        QTest::addRow("open") << int(QFileDialog::AcceptOpen) << QStringLiteral("Megnyitás");
    }

    void fileDialogIsHungarian()
    {
        QFETCH(int, mode);
        QFETCH(QString, acceptText);
        QFileDialog dialog;
        // Qt's own widget dialog is forced because a native dialog has no Qt child widgets for
        // findChild to search.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
        dialog.show();
        const QStringList buttons = buttonTexts(dialog);
        QVERIFY2(buttons.contains(acceptText), qPrintable(buttons.join(QLatin1Char('|'))));
        QVERIFY2(buttons.contains(QStringLiteral("Mégse")), qPrintable(buttons.join(QLatin1Char('|'))));
        // Unlike the button texts, the label texts are compared as they are, with their mnemonic
        // marks.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
                 QStringLiteral("Keresés itt:"));
        QCOMPARE(dialog.labelText(QFileDialog::FileName), QStringLiteral("Fájl &neve:"));
    }

    void textFieldContextMenuIsHungarian()
    {
        QLineEdit edit(QStringLiteral("szöveg"));
        // The menu is returned to the caller to own, so the unique_ptr deletes it when the test
        // ends.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction* a : menu->actions()) {
            if (!a->isSeparator()) {
                // Only the part before the tab is kept, which drops the shortcut shown after the
                // text. For example, "&Visszavonás\tCtrl+Z" becomes "&Visszavonás".
                texts << a->text().section(QLatin1Char('\t'), 0, 0);
            }
        }
        // The English texts still carry their mnemonic marks, because the menu texts were not
        // stripped of '&'.
        for (const QString& english : {QStringLiteral("&Undo"), QStringLiteral("Cu&t"),
                                       QStringLiteral("&Paste"), QStringLiteral("Select All")}) {
            QVERIFY2(!texts.contains(english), qPrintable(texts.join(QLatin1Char('|'))));
        }
        QVERIFY2(texts.contains(QStringLiteral("&Visszavonás")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("&Beillesztés")), qPrintable(texts.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
