#include "context/runtimecontext.h"
#include "gui/common/bigbutton.h"
#include "gui/common/help.h"
#include "gui/common/palette.h"
#include "gui/common/sortmenu.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace kasszel;

// Receives the pages the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

class TestGuiHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortMenuChecksTheCurrentSortAndReportsTheChoice()
    {
        QMenu menu;
        menu.addAction(QStringLiteral("left over"));
        QString field;
        QString direction;
        const QList<ListField> fields{{QStringLiteral("LOGINNAME"), QStringLiteral("Bejelentkezési név")},
                                      {QStringLiteral("FULLNAME"), QStringLiteral("Teljes név")}};
        BuildSortMenu(menu, fields, QStringLiteral("FULLNAME"), QStringLiteral("ASC"),
                      [&](const QString& f, const QString& d) {
                          field = f;
                          direction = d;
                      });
        const QList<QAction*> actions = menu.actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[2]->text(), QStringLiteral("Teljes név (növekvő)"));
        QVERIFY(actions[2]->isChecked());
        QVERIFY(!actions[3]->isChecked());
        actions[1]->trigger();
        QCOMPARE(field, QStringLiteral("LOGINNAME"));
        QCOMPARE(direction, QStringLiteral("DESC"));
    }

    void helpOpensThePageOrSaysItIsMissing()
    {
        QTemporaryDir program;
        QDir(program.path()).mkpath(QStringLiteral("help"));
        QFile page(QDir(program.path()).filePath(QStringLiteral("help/fokepernyo.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
        page.close();

        ScriptedMessages messages;
        RuntimeContext ctx;
        ctx.messages = &messages;
        ctx.programFolder = program.path();
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

        OpenHelpTopic(ctx, helptopics::mainWindow);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened[0].toLocalFile(), page.fileName());
        QVERIFY(messages.messages().isEmpty());

        OpenHelpTopic(ctx, helptopics::userList);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.lastText().contains(QStringLiteral("felhasznalok.htm")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    void windowsColoursAreBlueGreenRed()
    {
        QCOMPARE(FromWindowsColour(33023), QColor(255, 128, 0)); // the orange stripe
        QCOMPARE(FromWindowsColour(14024703), QColor(255, 255, 213)); // light yellow notices
        QCOMPARE(ToWindowsColour(palette::link()), 12997632);
    }

    void bigButtonCaptions()
    {
        QCOMPARE(BigButton::plainCaption(QStringLiteral("B&eállítások")), QStringLiteral("Beállítások"));
        QCOMPARE(BigButton::underlinedCaption(QStringLiteral("Ö&sszegzés")), QStringLiteral("Ö<u>s</u>szegzés"));
        QCOMPARE(BigButton::underlinedCaption(QStringLiteral("A && <B>")), QStringLiteral("A &amp; &lt;B&gt;"));
        // The "&" letter binds nothing: only the window's own key presses the button.
        BigButton b(QStringLiteral("&Kasszel"), QKeySequence(Qt::ALT | Qt::Key_H));
        QVERIFY(b.shortcut().isEmpty());
        QCOMPARE(b.key(), QKeySequence(Qt::ALT | Qt::Key_H));
    }
};

QTEST_MAIN(TestGuiHelpers)
#include "tst_guihelpers.moc"
