/*
 * Tests assorted GUI helpers: DisabledWhileWorking giving a window back, BuildSortMenu, finding
 * and opening help pages, Windows colour values and BigButton captions. UrlCatcher takes the place
 * of the desktop. Registered as the handler for file URLs, it collects each URL that
 * QDesktopServices::openUrl receives. The help tests build pages in temporary folders and check
 * which path is found, opened or reported missing.
 */
#include "context/runtimecontext.h"
#include "gui/common/bigbutton.h"
#include "gui/common/disabledwhileworking.h"
#include "gui/common/help.h"
#include "gui/common/palette.h"
#include "gui/common/sortmenu.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

using namespace kasszel;

// Receives the pages the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    // One entry per opened URL, in call order.
    QList<QUrl> opened;
  public Q_SLOTS:
    // setUrlHandler calls this slot by its name "open", so renaming it breaks the catcher.
    void open(const QUrl& url) { opened << url; }
};

class TestGuiHelpers : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A window taken out of use for long work is given back usable: enabled, active again
    // although a message window was active meanwhile and closed, its focus where it was.
    void windowDisabledForWorkComesBackActive()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        {
            // The window is disabled while this object lives, and restored when it is destroyed at
            // the end of the block.
            DisabledWhileWorking disabled(window);
            QVERIFY(!window.isEnabled());
            // Declared after disabled, so it is destroyed first. The message window is gone before
            // the original window is given back.
            QWidget message; // a message shown during the work takes the activation
            message.show();
            QVERIFY(QTest::qWaitForWindowActive(&message));
        }
        QVERIFY(window.isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), second);
    }

    void sortMenuChecksTheCurrentSortAndReportsTheChoice()
    {
        QMenu menu;
        // The menu ends up with four actions, 2 fields × 2 directions, so this leftover entry is
        // removed by BuildSortMenu.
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
        // Order: [0] login name ascending, [1] login name descending, [2] full name ascending, [3]
        // full name descending. Only [2], the current sort, is checked.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[2]->text(), QStringLiteral("Teljes név (növekvő)"));
        QVERIFY(actions[2]->isChecked());
        QVERIFY(!actions[3]->isChecked());
        // Triggering [1] reports the first field with the descending direction.
        actions[1]->trigger();
        QCOMPARE(field, QStringLiteral("LOGINNAME"));
        QCOMPARE(direction, QStringLiteral("DESC"));
    }

    void helpOpensThePageOrSaysItIsMissing()
    {
        QTemporaryDir program;
        QDir(program.path()).mkpath(QStringLiteral("help"));
        // The help pages live in a "help" subfolder of the program folder.
        QFile page(QDir(program.path()).filePath(QStringLiteral("help/fokepernyo.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
        page.close();

        ScriptedMessages messages;
        RuntimeContext ctx;
        ctx.messages = &messages;
        ctx.programFolder = program.path();
        UrlCatcher catcher;
        // File URLs go to the catcher until it is removed at the end of the test.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

        OpenHelpTopic(ctx, helptopics::mainWindow);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened[0].toLocalFile(), page.fileName());
        QVERIFY(messages.messages().isEmpty());

        // No page was written for this topic, so nothing opens and one message names the missing
        // file.
        OpenHelpTopic(ctx, helptopics::userList);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.lastText().contains(QStringLiteral("felhasznalok.htm")));

        // A topic with an anchor opens its page at the anchor.
        QFile general(QDir(program.path()).filePath(QStringLiteral("help/altalanos_kezeles.htm")));
        // An empty file is enough for the lookup to find the page.
        QVERIFY(general.open(QIODevice::WriteOnly));
        general.close();
        OpenHelpTopic(ctx, helptopics::filter);
        QCOMPARE(catcher.opened.size(), 2);
        QCOMPARE(catcher.opened[1].toLocalFile(), general.fileName());
        // The part of the topic after '#' becomes the URL fragment.
        QCOMPARE(catcher.opened[1].fragment(), QStringLiteral("szűrés"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // The lookup takes the first folder that has the page, so more places can be added.
    void helpPagesAreLookedUpFolderByFolder()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        // first has a.htm, and second has a.htm and b.htm, so a.htm exists in both folders.
        for (const auto& [dir, page] :
             {std::pair{&first, "a.htm"}, std::pair{&second, "a.htm"}, std::pair{&second, "b.htm"}}) {
            QFile f(QDir(dir->path()).filePath(QString::fromLatin1(page)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList folders{first.path(), second.path()};
        // The anchor is dropped before the lookup, and first wins because it comes first in the
        // list.
        QCOMPARE(FindHelpPage(QStringLiteral("a.htm#x"), folders), QDir(first.path()).filePath("a.htm"));
        QCOMPARE(FindHelpPage(QStringLiteral("b.htm"), folders), QDir(second.path()).filePath("b.htm"));
        QVERIFY(FindHelpPage(QStringLiteral("c.htm"), folders).isEmpty());
        // A topic that is only an anchor has no file name, so it finds nothing.
        QVERIFY(FindHelpPage(QStringLiteral("#x"), folders).isEmpty());
    }

    // Every topic a window opens has its page beside the built program, and each page is a
    // Hungarian page of its own title.
    void everyTopicHasItsPageBesideTheProgram()
    {
        RuntimeContext ctx;
        // The program folder comes from a compile-time macro, so the test checks the help pages
        // placed by the build.
        ctx.programFolder = QStringLiteral(KASSZEL_PROGRAM_DIR);
        const QStringList folders = HelpFolders(ctx);
        for (const QString& topic : helptopics::all()) {
            const QString page = FindHelpPage(topic, folders);
            QVERIFY2(!page.isEmpty(), qPrintable(topic));
            QFile f(page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            QVERIFY2(html.contains(QLatin1String("<html lang=\"hu\">")), qPrintable(topic));
            QVERIFY2(html.contains(QLatin1String("<h1>")), qPrintable(topic));
            // The text after the first '#'. It is empty when the topic has no anchor.
            const QString anchor = topic.section(QLatin1Char('#'), 1);
            if (!anchor.isEmpty()) {
                // The anchor must exist as an element id on the page.
                QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(anchor)), qPrintable(topic));
            }
        }
    }

    void windowsColoursAreBlueGreenRed()
    {
        // 33023 is 0x0080FF: the low byte is red 255, the middle byte green 128 and the high byte
        // blue 0.
        QCOMPARE(FromWindowsColour(33023), QColor(255, 128, 0));      // the orange stripe
        QCOMPARE(FromWindowsColour(14024703), QColor(255, 255, 213)); // light yellow notices
        // 12997632 is 0xC65400, so the link colour must be red 0, green 84, blue 198.
        QCOMPARE(ToWindowsColour(palette::link()), 12997632);
    }

    void bigButtonCaptions()
    {
        QCOMPARE(BigButton::plainCaption(QStringLiteral("B&eállítások")), QStringLiteral("Beállítások"));
        QCOMPARE(BigButton::underlinedCaption(QStringLiteral("Ö&sszegzés")),
                 QStringLiteral("Ö<u>s</u>szegzés"));
        // "&&" stands for a literal ampersand. After that, the text is HTML-escaped, so &, < and >
        // become entities.
        QCOMPARE(BigButton::underlinedCaption(QStringLiteral("A && <B>")),
                 QStringLiteral("A &amp; &lt;B&gt;"));
        // The "&" letter binds nothing: only the window's own key presses the button.
        BigButton b(QStringLiteral("&Kasszel"), QKeySequence(Qt::ALT | Qt::Key_H));
        QVERIFY(b.shortcut().isEmpty());
        QCOMPARE(b.key(), QKeySequence(Qt::ALT | Qt::Key_H));
    }
};

QTEST_MAIN(TestGuiHelpers)
#include "tst_guihelpers.moc"
