/*
 * Tests how journal criteria are cleared, seeded from the stored initial-period setting, checked
 * and turned into a filter. Each case of the main table edits a fresh criteria set through an
 * `Edit` function, rebuilds a `Journal` over a four-voucher fixture on both database engines, and
 * compares the listed numbers, whether the list counts as unfiltered except by date, and the
 * Hungarian filter description. The last table feeds malformed bounds to `CheckJournalCriteria`
 * and requires that `BuildJournalFilter` throws `InputError` exactly when the check refuses.
 */
#include "cashbook/journal.h"
#include "cashbook/journalcriteria.h"
#include "cashbookfixture.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;

namespace {

using Edit = std::function<void(JournalCriteria&)>;
} // namespace
// Registering the function type lets `QTest::addColumn<Edit>` and `QFETCH(Edit, ...)` carry
// per-row lambdas through the data tables.
Q_DECLARE_METATYPE(Edit)

class TestJournalCriteria : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void clearEmptiesEverythingButTheUserList()
    {
        JournalCriteria c;
        c.from = d(2024, 1, 1);
        c.numberFrom = QStringLiteral("5");
        c.texts.partner.text = QStringLiteral("x");
        c.texts.partner.mode = TextMatch::Contains;
        c.texts.document.mode = TextMatch::Equals;
        c.setReceipts(true);
        c.receiptFrom = ft(10);
        c.attachmentsTo = 3;
        c.state = VoucherStateCriterion::VoidedOnly;
        // One user starts checked so that the test can show `clear` unticks the list while keeping
        // both entries.
        c.users = {{QStringLiteral("NULL"), QStringLiteral("Rendszergazda"), true},
                   {QStringLiteral("kata"), QStringLiteral("Kiss Kata"), false}};
        c.clear();
        QVERIFY(!c.from.isValid() && !c.to.isValid());
        QVERIFY(c.numberFrom.isEmpty() && c.texts.partner.text.isEmpty());
        QCOMPARE(c.texts.partner.mode, TextMatch::Equals);
        // After clearing, the partner match falls back to Equals but the document match to
        // StartsWith, so the two modes are checked separately.
        QCOMPARE(c.texts.document.mode, TextMatch::StartsWith);
        QVERIFY(!c.receipts && c.receiptFrom.isZero());
        QCOMPARE(c.attachmentsTo, 0);
        QCOMPARE(c.state, VoucherStateCriterion::All);
        QCOMPARE(c.users.size(), 2);
        QVERIFY(!c.users[0].checked);
        // A cleared set must produce no SQL lines and must not count as filtered.
        const JournalFilter f = BuildJournalFilter(c, DbEngine::Sqlite, 0);
        QVERIFY(!f.filtered);
        QVERIFY(f.sql.lines.isEmpty());
    }

    void initialPeriodComesFromTheSetting_data()
    {
        // An empty code means the setting is never written, so `applyInitialPeriod` has to fall
        // back to the whole year.
        QTest::addColumn<QString>("code"); // empty: not set
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addRow("default is the year") << QString() << d(2024, 1, 1) << d(2024, 12, 31);
        QTest::addRow("month") << "HO" << d(2024, 5, 1) << d(2024, 5, 31);
        // 2024-05-15 is a Wednesday, so its week runs Monday the 13th to Sunday the 19th.
        QTest::addRow("week") << "HET" << d(2024, 5, 13) << d(2024, 5, 19);
        QTest::addRow("day") << "NAP" << d(2024, 5, 15) << d(2024, 5, 15);
        // The "-" code leaves both dates invalid, which lists every date.
        QTest::addRow("no dates") << "-" << QDate() << QDate();
    }
    void initialPeriodComesFromTheSetting()
    {
        QFETCH(QString, code);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // The temporary directory keeps the written setting away from any real settings store and
        // removes it afterwards.
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        if (!code.isEmpty()) {
            settings.write(journalcriteria::initialPeriod, code);
        }
        JournalCriteria c;
        // Clearing first gives the period a known empty start, so only the setting decides the
        // dates.
        c.clear();
        c.applyInitialPeriod(settings, d(2024, 5, 15));
        QCOMPARE(c.from, from);
        QCOMPARE(c.to, to);
    }

    void singleDayModeClearsAndTakesToday()
    {
        JournalCriteria c;
        c.texts.partner.text = QStringLiteral("x");
        c.from = d(2024, 1, 1);
        // Starting single-day mode also clears every other criterion, shown here by the partner
        // text.
        c.startSingleDay(d(2024, 5, 15));
        QVERIFY(c.texts.partner.text.isEmpty());
        QCOMPARE(c.from, d(2024, 5, 15));
        QCOMPARE(c.to, d(2024, 5, 15));
    }

    void uncheckingATypeZeroesItsAmounts()
    {
        JournalCriteria c;
        c.setPayments(true);
        c.paymentFrom = ft(5);
        c.paymentTo = ft(50);
        // Unticking a type resets both of its amount bounds to zero, so a stale range cannot apply
        // if the box is ticked again.
        c.setPayments(false);
        QVERIFY(c.paymentFrom.isZero() && c.paymentTo.isZero());
    }

    // Which vouchers each criterion lists. The fixture: 1 receipt 100 "Kovács Éva" by the
    // administrator; 2 payment 40 "Nagy Péter" by kata, 2 attachments, document "BSZ-7";
    // 3 voided receipt 500 by kata; 4 payment 2000, title "Bérfizetés", text "Május".
    void eachCriterionSelects_data()
    {
        // The engine is an ordinary column here because every case is crossed with both engines in
        // the loop below.
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("unfilteredButDate");
        QTest::addColumn<QString>("description");
        const struct {
            const char* name;
            Edit edit;
            QList<int> numbers;
            bool unfiltered;
            const char* description;
        } cases[] = {
            {"nothing", [](JournalCriteria&) {}, {1, 2, 3, 4}, true, ""},
            {"numbers",
             [](JournalCriteria& c) {
                 c.numberFrom = "2";
                 c.numberTo = "3";
             },
             {2, 3},
             false,
             "a sorszám 2 - 3."},
            {"name equals ignores case",
             [](JournalCriteria& c) { c.texts.partner.text = "KOVÁCS ÉVA"; },
             {1},
             false,
             "a név: \"KOVÁCS ÉVA\" ."},
            {"document in any line",
             [](JournalCriteria& c) { c.texts.document.text = "bsz-*"; },
             {2},
             false,
             "a bizonylatszám \"bsz-*\" részlettel kezdődik."},
            {"title",
             [](JournalCriteria& c) { c.texts.title.text = "bérfizetés"; },
             {4},
             false,
             "a jogcím: \"bérfizetés\" ."},
            {"text contains",
             [](JournalCriteria& c) {
                 c.texts.text.text = "áj";
                 c.texts.text.mode = TextMatch::Contains;
             },
             {4},
             false,
             "a szöveg \"áj\" részletet tartalmazza."},
            {"attachments",
             [](JournalCriteria& c) { c.attachmentsFrom = 1; },
             {2},
             false,
             "a mellékletek száma nagyobb egyenlő, mint 1."},
            {"receipts with zero bounds",
             [](JournalCriteria& c) { c.setReceipts(true); },
             {1, 3},
             false,
             "csak a bevételek."},
            {"payments over 100",
             [](JournalCriteria& c) {
                 c.setPayments(true);
                 c.paymentFrom = ft(100);
             },
             {4},
             false,
             "a kiadás összege nagyobb egyenlő, mint 100,\rcsak a kiadások."},
            {"both boxes list both types",
             [](JournalCriteria& c) {
                 c.setReceipts(true);
                 c.setPayments(true);
             },
             {1, 2, 3, 4},
             true,
             ""},
            {"voided only",
             [](JournalCriteria& c) { c.state = VoucherStateCriterion::VoidedOnly; },
             {3},
             false,
             "csak a rontott bizonylatok megjelenítése."},
            {"valid only",
             [](JournalCriteria& c) { c.state = VoucherStateCriterion::ValidOnly; },
             {1, 2, 4},
             false,
             "csak az érvényes (nem rontott) bizonylatok megjelenítése."},
            {"without rate",
             [](JournalCriteria& c) { c.rate = RateCriterion::WithoutRateOnly; },
             {},
             false,
             "csak az árfolyam nélkül rögzített bizonylatok megjelenítése."},
            {"administrator's vouchers",
             [](JournalCriteria& c) { c.users[0].checked = true; },
             {1, 4},
             false,
             "a felhasználó neve \"Rendszergazda\"."},
            {"dates only",
             [](JournalCriteria& c) {
                 c.from = d(2024, 1, 2);
                 c.to = d(2024, 1, 3);
             },
             {2, 3},
             true,
             "a dátum 2024.01.02. - 2024.01.03."},
        };
        for (const auto& c : cases) {
            for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
                // Row names combine the engine and the case name, so a failure shows which engine
                // it came from.
                QTest::addRow("%s %s", e == DbEngine::Sqlite ? "sqlite" : "postgres", c.name)
                    << e << c.edit << c.numbers << c.unfiltered << QString::fromUtf8(c.description);
            }
        }
    }
    void eachCriterionSelects()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(Edit, edit);
        QFETCH(QList<int>, numbers);
        QFETCH(bool, unfilteredButDate);
        QFETCH(QString, description);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        Database& db = f.db();
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 1), 1, ft(100));
        const qint64 v2 = f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 2), 2, ft(40));
        const qint64 v3 = f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 3), 3, ft(500));
        const qint64 v4 = f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 4), 4, ft(2000));
        // The fixture has a single register, so matching on the number alone hits only voucher 1.
        db.exec(QStringLiteral("update penzmozgasok set ugyfelnev='Kovács Éva' where sorszam=1"));
        // Voucher 2 gets a second line with zero amount whose document number and title exist only
        // on that line.
        db.exec(
            QStringLiteral("update penzmozgasok set ugyfelnev='Nagy Péter',felhasznalonev='kata',melleklet=2,"
                           "bizonylatszam2='BSZ-7',jogcim2='Egyéb',osszeg2=0 where id=?"),
            {v2});
        db.exec(QStringLiteral("update penzmozgasok set rontott='T',felhasznalonev='kata' where id=?"), {v3});
        db.exec(QStringLiteral("update penzmozgasok set jogcim1='Bérfizetés',szoveg1='Május bér' where id=?"),
                {v4});
        JournalCriteria c;
        // The user list is rebuilt for every row with both entries unticked, and the edit may tick
        // one.
        c.users = {{QStringLiteral("NULL"), QStringLiteral("Rendszergazda"), false},
                   {QStringLiteral("kata"), QStringLiteral("Kiss Kata"), false}};
        edit(c);
        Journal journal(db, reg);
        ScriptedMessages messages;
        journal.rebuild(c, messages);
        QList<int> listed;
        for (int p = 0; p < journal.rowCount(); ++p) {
            listed << journal.rowAt(p).number;
        }
        QCOMPARE(listed, numbers);
        QCOMPARE(journal.unfilteredExceptByDate(), unfilteredButDate);
        // Any criterion that writes a description, a date range included, marks the journal as
        // filtered.
        QCOMPARE(journal.isFiltered(), !description.isEmpty());
        QCOMPARE(journal.filterDescription(), description);
        // Numbers 1 to 4 run without a gap and the criteria are valid, so the rebuild must raise
        // no message at all.
        QVERIFY(messages.messages().isEmpty());
    }

    // The check names the first bound the journal could not apply, with the journal's own
    // message, so the dialog can refuse it before it is stored.
    void checkNamesTheRefusedBound_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("criterion");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("message");
        QTest::addRow("nothing refused") << Edit([](JournalCriteria& c) {
            c.numberFrom = QStringLiteral("3");
            c.setReceipts(true);
            // A decimal amount is valid input; only the number bounds below are malformed.
            c.receiptFrom = Money::fromUnits(10005000); // 1 000,50 shown, read back
        }) << int(JournalCriterion::None) << false
                                         << QString();
        QTest::addRow("number from") << Edit([](JournalCriteria& c) { c.numberFrom = QStringLiteral("12a"); })
                                     << int(JournalCriterion::Numbers) << false
                                     << "Hibás szűrőfeltétel (a sorszám): \"12a\" nem szám!";
        // A valid lower bound does not hide a bad upper one: the check reports the upper bound of
        // the same criterion.
        QTest::addRow("number to, the from bound fine") << Edit([](JournalCriteria& c) {
            c.numberFrom = QStringLiteral("1");
            c.numberTo = QStringLiteral("x");
        }) << int(JournalCriterion::Numbers) << true << "Hibás szűrőfeltétel (a sorszám): \"x\" nem szám!";
    }
    void checkNamesTheRefusedBound()
    {
        QFETCH(Edit, edit);
        QFETCH(int, criterion);
        QFETCH(bool, upper);
        QFETCH(QString, message);
        JournalCriteria c;
        edit(c);
        // A default-constructed locale captures the current default so that it can be restored
        // after the loop.
        const QLocale previous;
        // The check and the build run under two different default locales, so their outcome must
        // not depend on the process default.
        for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
            QLocale::setDefault(locale);
            // The check gets the same second argument that the build calls below receive.
            const JournalCriteriaCheck check = CheckJournalCriteria(c, 2);
            QCOMPARE(int(check.criterion), criterion);
            QCOMPARE(check.upperBound, upper);
            QCOMPARE(check.message, message);
            // Whenever the check accepts, building must succeed; whenever it refuses, building
            // must throw `InputError`, so the dialog's check and the journal never disagree.
            if (check.ok()) {
                BuildJournalFilter(c, DbEngine::Sqlite, 2);
            } else {
                QVERIFY_THROWS_EXCEPTION(InputError, BuildJournalFilter(c, DbEngine::Sqlite, 2));
            }
        }
        QLocale::setDefault(previous);
    }
};

QTEST_GUILESS_MAIN(TestJournalCriteria)
#include "tst_journalcriteria.moc"
