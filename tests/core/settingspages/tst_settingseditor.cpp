/*
 * Drives the settings editor the way the window does: open a page, set values, save, then read
 * back what was stored. The fixture routes each option to its own storage: company-wide ones go to
 * the company database and the rest to the settings store. This lets a test see exactly what a
 * save wrote. Messages go to a scripted sink whose queued answers settle the editor's questions. A
 * save writes the whole page or nothing, and some values reach the running context at once.
 */
#include "backup/backupsettings.h"
#include "companycontext.h"
#include "db/companysettings.h"
#include "scratchdatabase.h"
#include "settings/settingkeys.h"
#include "settingspages/settingseditor.h"
#include "settingspages/settingspages.h"
#include "users/permissions.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;
using Answer = MessageInterface::Answer;
namespace keys = settingkeys;

// The rules of the settings window's pages on both engines: the right of each page, the
// refusals that leave everything as it was, the two questions, and what a page changes
// besides its own values.
class TestSettingsEditor : public QObject {
    Q_OBJECT

    struct Fixture : test::CompanyContext {
        // The editor is built after the CompanyContext base, so it gets the scratch system's
        // context and message sink.
        SettingsEditor editor;
        explicit Fixture(DbEngine e) : CompanyContext(e), editor(sys.ctx(), sys.messages()) {}
        QString stored(const Option& o)
        {
            // Reads the value from the option's own storage, bypassing the editor.
            return o.isCompanyWide() ? ReadCompanySetting(*ctx().companyDb, o) : sys.settings().read(o);
        }
        // Opens a page, sets the values and saves; the result of the save.
        bool save(OptionPage page, const QList<std::pair<const Option*, QString>>& values)
        {
            // A page that cannot be opened fails the save before any value is set.
            if (!editor.open(page)) {
                return false;
            }
            for (const auto& [option, value] : values) {
                editor.setValue(*option, value);
            }
            return editor.save();
        }
    };

  private Q_SLOTS:
    // A user denied one page cannot open it; the other pages still open.
    void eachPageHasItsOwnRight_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("denied");
        // On SQLite each page is denied in turn; on PostgreSQL only one page is checked.
        for (const SettingsPageInfo& info : SettingsPages()) {
            QTest::addRow("sqlite %s", qPrintable(info.permission)) << DbEngine::Sqlite << int(info.page);
        }
        QTest::addRow("postgres BEALLIT_SZINEK") << DbEngine::Postgres << int(OptionPage::Colours);
    }
    void eachPageHasItsOwnRight()
    {
        QFETCH(DbEngine, engine);
        QFETCH(int, denied);
        // These rows are not built by addEngineRows, so a missing PostgreSQL server is skipped
        // here by hand.
        if (!test::engineAvailable(engine)) {
            QSKIP("no PostgreSQL test server");
        }
        Fixture f(engine);
        const int user = f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // Only the one page's permission is taken from the new user before logging in.
        f.sys.deny(user, f.ctx().currentCompanyId, SettingsPageOf(OptionPage(denied)).permission);
        f.sys.loginAs(user);
        for (const SettingsPageInfo& info : SettingsPages()) {
            // Cleared each round so lastText belongs to this open alone.
            f.messages().clear();
            const bool opened = f.editor.open(info.page);
            QCOMPARE(opened, int(info.page) != denied);
            // A refused open shows the denied message; an allowed one shows nothing.
            QCOMPARE(f.messages().lastText(), opened ? QString() : permissionmessages::denied);
        }
    }

    // A refused value is shown with its message, names its option, and nothing of the page
    // is written, also not the valid values before it.
    void refusedValueChangesNothing_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("page");
        QTest::addColumn<const Option*>("valid");
        QTest::addColumn<QString>("validValue");
        QTest::addColumn<const Option*>("refused");
        QTest::addColumn<QString>("refusedValue");
        QTest::addColumn<QString>("message");
        // Each row sets a valid option before the refused one on the same page, giving five cases
        // per engine.
        for (const DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s font size 6", engine)
                << e << int(OptionPage::Colours) << &keys::colourClosed << "255" << &keys::gridFontSize << "6"
                << "A táblázat betűméretének 7 és 14 között kell lennie!";
            QTest::addRow("%s font size 15", engine)
                << e << int(OptionPage::Colours) << &keys::colourClosed << "255" << &keys::gridFontSize
                << "15"
                << "A táblázat betűméretének 7 és 14 között kell lennie!";
            QTest::addRow("%s list line 1", engine)
                << e << int(OptionPage::CompanyAddress) << &keys::companyCity << "Szeged" << &keys::listLine1
                << QString(81, QLatin1Char('x')) << "Az 1. sor maximum 80 karakter lehet!";
            QTest::addRow("%s list line 2", engine)
                << e << int(OptionPage::CompanyAddress) << &keys::companyCity << "Szeged" << &keys::listLine2
                << QString(36, QLatin1Char('x')) << "A 2. sor maximum 35 karakter lehet!";
            QTest::addRow("%s copies", engine)
                << e << int(OptionPage::Voucher) << &keys::paperType << "A5" << &keys::paymentCopies << "10"
                << "A(z) „Kasszel kiadási példány” beállítás értékének 1 és 9 közötti egész számnak kell "
                   "lennie!";
        }
    }
    void refusedValueChangesNothing()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, page);
        QFETCH(const Option*, valid);
        QFETCH(QString, validValue);
        QFETCH(const Option*, refused);
        QFETCH(QString, refusedValue);
        QFETCH(QString, message);
        Fixture f(e);
        // The save fails as a whole, so the valid value set first must not be written either.
        QVERIFY(!f.save(OptionPage(page), {{valid, validValue}, {refused, refusedValue}}));
        QCOMPARE(f.messages().texts(), QStringList{message});
        // The editor records which option failed, so the window can point to it.
        QCOMPARE(f.editor.failedOption(), refused);
        QCOMPARE(f.stored(*valid), valid->defaultValue);
        QCOMPARE(f.stored(*refused), refused->defaultValue);
        // Mended, the same page saves.
        f.editor.setValue(*refused, refused->defaultValue);
        // The page stays open with its edits, so with the refused option back at its default this
        // save also writes the valid value set earlier.
        QVERIFY(f.editor.save());
        QCOMPARE(f.stored(*valid), validValue);
    }

    void fontSizeLimitsAreAccepted_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("7") << "7";
        QTest::newRow("14") << "14";
    }
    void fontSizeLimitsAreAccepted()
    {
        QFETCH(QString, size);
        Fixture f(DbEngine::Sqlite);
        QVERIFY(f.save(OptionPage::Colours, {{&keys::gridFontSize, size}}));
        // The saved size reaches the running context as a number at once.
        QCOMPARE(f.ctx().gridFontSize, size.toInt());
        QCOMPARE(f.stored(keys::gridFontSize), size);
    }

    // Margins beyond 100 mm together ask first; No saves nothing.
    void wideMarginsAsk_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<bool>("asked");
        // The margins are asked about when their sum passes 100: 60 + 50 = 110 and 99 + 2 = 101
        // ask, while 50 + 50 = 100 does not.
        QTest::newRow("60 and 50") << 60 << 50 << true;
        QTest::newRow("50 and 50") << 50 << 50 << false;
        QTest::newRow("99 and 2") << 99 << 2 << true;
    }
    void wideMarginsAsk()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(bool, asked);
        Fixture f(DbEngine::Sqlite);
        const QList<std::pair<const Option*, QString>> values{
            {&keys::listTopMargin, QString::number(top)}, {&keys::listBottomMargin, QString::number(bottom)}};
        // The queued No answers the question if one comes; otherwise it stays unused.
        f.messages().queueAnswer(Answer::No);
        QCOMPARE(f.save(OptionPage::Printer, values), !asked);
        // After No the top margin still reads 8, the value it had before the save.
        QCOMPARE(f.stored(keys::listTopMargin), asked ? QStringLiteral("8") : QString::number(top));
        if (!asked) {
            QVERIFY(f.messages().messages().isEmpty());
            return;
        }
        QCOMPARE(f.messages().messages().size(), 1);
        const auto question = f.messages().messages().first();
        QCOMPARE(question.text, settingsmessages::wideMargins);
        QCOMPARE(question.caption, captions::warning);
        // The question is a warning whose default answer is No.
        QCOMPARE(question.defaultAnswer, Answer::No);
        // Saving again without reopening asks once more, and Yes then writes both margins.
        f.messages().queueAnswer(Answer::Yes);
        QVERIFY(f.editor.save());
        QCOMPARE(f.stored(keys::listTopMargin), QString::number(top));
        QCOMPARE(f.stored(keys::listBottomMargin), QString::number(bottom));
    }

    // A5 paper holds one voucher per sheet; back on A4 the choice is free again.
    void a5ForcesOneVoucherPerSheet()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        QVERIFY(f.editor.open(OptionPage::Voucher));
        // The per-sheet choice is active on the default paper and turns inactive as soon as A5 is
        // set, before any save.
        QVERIFY(!f.editor.isInactive(keys::vouchersPerSheet));
        f.editor.setValue(keys::paperType, QStringLiteral("A5"));
        QVERIFY(f.editor.isInactive(keys::vouchersPerSheet));
        QVERIFY(f.editor.save());
        QCOMPARE(f.stored(keys::paperType), QStringLiteral("A5"));
        // Saving on A5 stores 1 per sheet even though no value was set for it.
        QCOMPARE(f.stored(keys::vouchersPerSheet), QStringLiteral("1"));
        // Back on A4, the chosen count of 3 is stored.
        QVERIFY(f.save(OptionPage::Voucher, {{&keys::paperType, "A4"}, {&keys::vouchersPerSheet, "3"}}));
        QVERIFY(!f.editor.isInactive(keys::vouchersPerSheet));
        QCOMPARE(f.stored(keys::vouchersPerSheet), QStringLiteral("3"));
    }
    void a5ForcesOneVoucherPerSheet_data() { test::addEngineRows(); }

    // Address fields are stored on one line, trimmed.
    void addressTypedOverTwoLinesIsOneLine()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        QVERIFY(f.save(OptionPage::CompanyAddress, {{&keys::companyAddress, "Fő utca 1.\r\n2. emelet "},
                                                    {&keys::listLine1, " Példa Kft.\nSzeged"},
                                                    {&keys::printRecorder, "1"}}));
        // CRLF and LF breaks each become one space and the ends are trimmed, so "Fő utca 1.\r\n2.
        // emelet " is stored as "Fő utca 1. 2. emelet".
        QCOMPARE(f.stored(keys::companyAddress), QStringLiteral("Fő utca 1. 2. emelet"));
        // The editor shows the same cleaned value after the save.
        QCOMPARE(f.editor.value(keys::companyAddress), QStringLiteral("Fő utca 1. 2. emelet"));
        QCOMPARE(f.stored(keys::listLine1), QStringLiteral("Példa Kft. Szeged"));
        QCOMPARE(f.stored(keys::printRecorder), QStringLiteral("1"));
        // The country, not set here, keeps its value through the save.
        QCOMPARE(f.stored(keys::companyCountry), QStringLiteral("Magyarország"));
    }
    void addressTypedOverTwoLinesIsOneLine_data() { test::addEngineRows(); }

    // The PDF font choice and the wheel routing are no longer on their pages; what an earlier
    // version stored stays as it was when those pages are saved, and can still be read.
    void retiredOptionsKeepTheirStoredValues()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const Option& wheel = keys::mouseWheelRoutingCheck;
        const Option& pdfFonts = keys::pdfEmbedFonts;
        // Both values are written straight to their stores, one company-wide and one in the
        // settings store, without going through the editor.
        QVERIFY(WriteCompanySetting(*f.ctx().companyDb, f.messages(), wheel, QStringLiteral("0")));
        f.sys.settings().write(pdfFonts, QStringLiteral("0"));

        // Neither option is on the page being saved, so saving these pages must leave them alone.
        QVERIFY(!OptionsOfPage(OptionPage::Handling).contains(&wheel));
        QVERIFY(!OptionsOfPage(OptionPage::Printer).contains(&pdfFonts));
        QVERIFY(f.save(OptionPage::Handling, {{&keys::askOnExit, "0"}}));
        QVERIFY(f.save(OptionPage::Printer, {{&keys::listTopMargin, "10"}}));
        // Neither save raises a question or a warning.
        QVERIFY(f.messages().messages().isEmpty());
        QCOMPARE(f.stored(keys::askOnExit), QStringLiteral("0"));
        QCOMPARE(f.stored(wheel), QStringLiteral("0"));
        QCOMPARE(f.stored(pdfFonts), QStringLiteral("0"));
    }
    void retiredOptionsKeepTheirStoredValues_data() { test::addEngineRows(); }

    // The handling page: navigation reaches the running program at once; "Minden megtartása"
    // is stored as "0" and shown again; the backup folder is checked only when chosen.
    void handlingOptions()
    {
        Fixture f(DbEngine::Sqlite);
        // Enter navigation is on before the change; the save turns it off in the running context
        // straight away.
        QVERIFY(f.ctx().enterNavigation);
        QVERIFY(
            f.save(OptionPage::Handling, {{&keys::navigation, "Tab"}, {&keys::automaticBackupFiles, "0"}}));
        QVERIFY(!f.ctx().enterNavigation);
        QCOMPARE(f.stored(keys::automaticBackupFiles), QStringLiteral("0"));
        QVERIFY(f.editor.open(OptionPage::Handling));
        // Reopening the page maps the stored "0" to its own label, not to a fallback.
        const int kept = keys::automaticBackupFiles.choiceIndex(f.editor.value(keys::automaticBackupFiles));
        QCOMPARE(keys::automaticBackupFiles.choices.at(kept).label, QStringLiteral("Minden megtartása"));

        f.editor.setValue(keys::automaticBackupPath, QStringLiteral("/nincs/ilyen"));
        // A missing folder stops the save with the folder message.
        QVERIFY(!f.editor.save());
        QCOMPARE(f.messages().lastText(), QStringLiteral("A megadott mappa nem létezik: /nincs/ilyen"));
        QTemporaryDir dir;
        f.editor.setValue(keys::automaticBackupPath, dir.path());
        QVERIFY(f.editor.save());
        QCOMPARE(f.stored(keys::automaticBackupPath), dir.path());
        // The backup feature writes where the page says; a relative value lies in the base folder.
        QCOMPARE(settingkeys::AutomaticBackupFolderPath(f.ctx()), dir.path());
        // A folder given as an absolute path is used as it is, while the relative default resolves
        // inside BackupBaseFolder.
        QCOMPARE(settingkeys::AutomaticBackupFolderPath(keys::automaticBackupPath.defaultValue, f.ctx()),
                 QDir(settingkeys::BackupBaseFolder(f.ctx())).filePath(QStringLiteral("Automatikus mentés")));
    }

    // The three check boxes of the general page make one value, in their order.
    void automaticMasterDataParts()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // The parts value is stored exactly as given, alongside another option on the same page.
        QVERIFY(
            f.save(OptionPage::General, {{&keys::autoMasterData, "NEV;SZOVEG;"}, {&keys::printRates, "0"}}));
        QCOMPARE(f.stored(keys::autoMasterData), QStringLiteral("NEV;SZOVEG;"));
        // An empty parts value is stored as empty, and printRates keeps its earlier "0" because
        // this save did not set it.
        QVERIFY(f.save(OptionPage::General, {{&keys::autoMasterData, ""}}));
        QCOMPARE(f.stored(keys::autoMasterData), QString());
        QCOMPARE(f.stored(keys::printRates), QStringLiteral("0"));
    }
    void automaticMasterDataParts_data() { test::addEngineRows(); }
};

QTEST_GUILESS_MAIN(TestSettingsEditor)
#include "tst_settingseditor.moc"
