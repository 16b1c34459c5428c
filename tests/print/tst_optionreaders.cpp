/*
 * Checks, for each listed settings option, that a value saved through the settings editor is what
 * the option's feature reads next, on both a SQLite and a Postgres database. Each Case pairs an
 * option with a reader lambda that turns the feature's view into text, plus the text expected
 * before and after saving. The data function adds one row per engine and case and stores only the
 * case's index. The test function then reads on a fresh fixture, opens the option's page, sets and
 * saves the value, reads again and requires that no message was raised.
 */
#include "cashbook/journalcriteria.h"
#include "common/lookupmode.h"
#include "companycontext.h"
#include "mainscreen/mainscreen.h"
#include "mainscreen/programstart.h"
#include "print/output/printersetup.h"
#include "print/report/printfont.h"
#include "print/voucher/voucherprintsettings.h"
#include "settings/settingkeys.h"
#include "settingspages/settingseditor.h"

#include <QTest>
#include <functional>

using namespace kasszel;
namespace keys = settingkeys;

// What a settings page saves is what the feature using it reads next time, without a restart:
// at least one reader per page, on both engines.
class TestOptionReaders : public QObject {
    Q_OBJECT

    struct Fixture : test::CompanyContext {
        using CompanyContext::CompanyContext;
        // Reads the voucher settings again on each call, so a reader called after the save sees
        // the saved values rather than those found when the fixture was built.
        VoucherPrintSettings voucherPrint()
        {
            return ReadVoucherPrintSettings(*ctx().companyDb, sys.settings(), sys.messages());
        }
    };

    using Reader = std::function<QString(Fixture&)>;
    struct Case {
        const char* name;
        // Besides naming the key, the option supplies the settings page the editor must open for
        // it.
        const Option* option;
        QString value;
        Reader reader; // what the feature makes of the option, as text
        QString fresh; // what it makes of a fresh machine's default
        QString read;  // and of the saved value
    };

    // Booleans become text so that every reader returns a QString and is compared the same way as
    // the text-valued ones.
    static QString yesNo(bool on) { return on ? QStringLiteral("igen") : QStringLiteral("nem"); }

    // The list is built once on first use; the data and test functions both index into it, so an
    // index stays valid between the two.
    static const QList<Case>& cases()
    {
        static const QList<Case> all{
            {"address: tax number", &keys::companyTaxNumber, "12345678-1-42",
             [](Fixture& f) { return f.voucherPrint().taxNumber; }, "", "12345678-1-42"},
            {"address: recorder printed", &keys::printRecorder, "1",
             [](Fixture& f) { return yesNo(f.voucherPrint().printRecorder); }, "nem", "igen"},
            {"general: rates printed", &keys::printRates, "0",
             [](Fixture& f) { return yesNo(f.voucherPrint().printRates); }, "igen", "nem"},
            {"printer: printer", &keys::printer, "PDF",
             [](Fixture& f) { return StoredPrinterSetup(f.sys.settings()).printer; }, "Default", "PDF"},
            {"printer: duplex", &keys::duplex, "1",
             [](Fixture& f) { return yesNo(StoredPrinterSetup(f.sys.settings()).duplex); }, "nem", "igen"},
            {"printer: top margin", &keys::listTopMargin, "12",
             [](Fixture& f) {
                 // false and Portrait ask for the non-voucher portrait margins, whose top is 8 on
                 // a fresh machine.
                 return QString::number(StoredMargins(f.sys.settings(), false, QPageLayout::Portrait).top());
             },
             "8", "12"},
            {"printer: list font", &keys::listFont, "DejaVu Sans",
             [](Fixture& f) { return ListPrintFont(f.sys.settings(), f.sys.messages()); },
             "Palatino Linotype", "DejaVu Sans"},
            {"colours: grid font size", &keys::gridFontSize, "11",
             [](Fixture& f) {
                 // The context's display fields are filled by ReadDisplayOptions, so the reader
                 // calls it each time to pick up what was just saved.
                 ReadDisplayOptions(f.ctx());
                 return QString::number(f.ctx().gridFontSize);
             },
             "8", "11"},
            {"handling: navigation", &keys::navigation, "Tab",
             [](Fixture& f) {
                 ReadDisplayOptions(f.ctx());
                 return yesNo(f.ctx().enterNavigation);
             },
             "igen", "nem"},
            {"handling: exit question", &keys::askOnExit, "0",
             [](Fixture& f) {
                 // The queued No answers the exit question on a fresh machine, giving "nem". Once
                 // asking is switched off with "0", ConfirmExit gives "igen" without asking. These
                 // messages go to m, not to the fixture, so the final check is unaffected.
                 ScriptedMessages m;
                 m.queueAnswer(MessageInterface::Answer::No);
                 return yesNo(ConfirmExit(f.ctx(), m));
             },
             "nem", "igen"},
            {"handling: lookup", &keys::lookupMode, "OFF",
             [](Fixture& f) {
                 // Parses the raw stored value, so this checks that the saved text maps to
                 // LookupMode::Off.
                 return yesNo(LookupModeFromSetting(f.sys.settings().read(keys::lookupMode)) ==
                              LookupMode::Off);
             },
             "nem", "igen"},
            {"handling: initial period", &keys::initialPeriod, "NAP",
             [](Fixture& f) {
                 JournalCriteria c;
                 // A fixed day makes the period predictable: the fresh default covers the whole of
                 // 2026, while "NAP" narrows it to that one day.
                 c.applyInitialPeriod(f.sys.settings(), QDate(2026, 3, 5));
                 return c.from.toString(Qt::ISODate) + QLatin1Char('/') + c.to.toString(Qt::ISODate);
             },
             "2026-01-01/2026-12-31", "2026-03-05/2026-03-05"},
            {"voucher: paper", &keys::paperType, "A5", [](Fixture& f) { return yesNo(f.voucherPrint().a4); },
             "igen", "nem"},
            {"voucher: receipt copies", &keys::receiptCopies, "4",
             [](Fixture& f) { return QString::number(f.voucherPrint().receiptCopies); }, "3", "4"},
            {"voucher: font", &keys::voucherFont, "DejaVu Sans",
             [](Fixture& f) { return f.voucherPrint().fontFamily; }, "Palatino Linotype", "DejaVu Sans"},
            {"voucher: receipt colour", &keys::receiptColour, "255",
             [](Fixture& f) { return f.voucherPrint().receiptColour.name(); }, "#000000", "#ff0000"},
        };
        return all;
    }

  private Q_SLOTS:
    void savedOnItsPageIsReadByItsFeature_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("index");
        for (const DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (int i = 0; i < cases().size(); ++i) {
                // The tag joins the engine and the case name, e.g. "sqlite address: tax number".
                QTest::addRow("%s %s", e == DbEngine::Sqlite ? "sqlite" : "postgres", cases()[i].name)
                    << e << i;
            }
        }
    }
    void savedOnItsPageIsReadByItsFeature()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, index);
        const Case& c = cases()[index];
        // Each row gets its own fixture, so the first read always sees a fresh machine's defaults.
        Fixture f(e);
        // Checking the default first shows that the second comparison measures a change made by
        // the save, not a value the reader gives anyway.
        QCOMPARE(c.reader(f), c.fresh);
        SettingsEditor editor(f.ctx(), f.sys.messages());
        QVERIFY(editor.open(c.option->page));
        editor.setValue(*c.option, c.value);
        QVERIFY(editor.save());
        QCOMPARE(c.reader(f), c.read);
        // Any message raised while reading or saving fails the row and prints every message text.
        QVERIFY2(f.sys.messages().messages().isEmpty(),
                 qPrintable(f.sys.messages().texts().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestOptionReaders)
#include "tst_optionreaders.moc"
