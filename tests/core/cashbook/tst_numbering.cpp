/*
 * Checks voucher numbering against a real database on each engine. It covers formatting numbers in
 * C++ and in SQL, starting numbers, and how saving, moving, deleting, voiding, reordering and
 * renumbering keep each year's series gapless. CashbookFixture creates registers and vouchers,
 * either through the normal save path or raw with chosen numbers. f.numbers and f.series read the
 * series back, and test::numberingIsConsistent checks the whole register. A row that another
 * change renumbers gets a higher buildNo, and the row version passed to delete, void and move is
 * compared with it.
 */
#include "cashbook/numbering.h"
#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "registers/registersettings.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::RegisterSetup;

namespace {
const Money k1000 = Money::fromWhole(1000);
} // namespace

class TestNumbering : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // FormatVoucherNumber writes the date's year, then the prefix and a dash when the prefix is
    // not empty, then the type letter under separate numbering (B for receipts, K for payments),
    // then the number padded to five digits. 99999 still fits; 123456 is written whole, giving
    // 2024-B123456.
    void formatVoucherNumber_data()
    {
        QTest::addColumn<VoucherType>("type");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QString>("expected");
        QTest::addRow("joint, no prefix")
            << VoucherType::Receipt << qint64(12) << QString() << false << "2024-00012";
        QTest::addRow("separate with prefix")
            << VoucherType::Payment << qint64(7) << "HP" << true << "2024-HP-K00007";
        QTest::addRow("joint with prefix")
            << VoucherType::Payment << qint64(99999) << "A1" << false << "2024-A1-99999";
        QTest::addRow("six digits written whole")
            << VoucherType::Receipt << qint64(123456) << QString() << true << "2024-B123456";
    }
    void formatVoucherNumber()
    {
        QFETCH(VoucherType, type);
        QFETCH(qint64, number);
        QFETCH(QString, prefix);
        QFETCH(bool, separate);
        QFETCH(QString, expected);
        QCOMPARE(FormatVoucherNumber(type, number, prefix, separate, d(2024, 3, 5)), expected);
    }

    // The number computed by the database matches the one computed here, beyond five digits too.
    void voucherNumberSqlMatchesFormat_data() { test::addEngineRows(); }
    // VoucherNumberSql returns an SQL expression and appends its bind values to params, so the
    // register id goes after them to match the placeholder that follows the expression. Each row
    // must equal FormatVoucherNumber for the same type, number and date, once joint without a
    // prefix and once separate with the HP prefix.
    void voucherNumberSqlMatchesFormat()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 2), 7, k1000);
        // A six-digit receipt in 2023 checks, in SQL too, that long numbers are not cut and that
        // the year comes from the voucher's date.
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2023, 6, 1), 123456, k1000);
        for (const auto& [prefix, separate] :
             {std::pair{QString(), false}, std::pair{QStringLiteral("HP"), true}}) {
            QVariantList params;
            const QString expr = VoucherNumberSql(f.db(), prefix, separate, params);
            params << reg;
            QSqlQuery q = f.db().exec(
                QStringLiteral("select ") + expr +
                    QStringLiteral(",tipus,sorszam,datum from penzmozgasok hp where hp.penztarid=?"),
                params);
            int rows = 0;
            while (q.next()) {
                ++rows;
                QCOMPARE(q.value(0).toString(),
                         FormatVoucherNumber(*VoucherTypeFromLetter(q.value(1).toString()),
                                             q.value(2).toInt(), prefix, separate, q.value(3).toDate()));
            }
            // Both raw vouchers of the register are read in each pass.
            QCOMPARE(rows, 2);
        }
    }

    void startingNumberOnlyInTheFirstYear_data() { test::addEngineRows(); }
    void startingNumberOnlyInTheFirstYear()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.startReceipt = 101;
        const int reg = f.addRegister(setup);
        // Before any voucher exists, the next receipt number is the register's start, 101.
        QCOMPARE(NextVoucherNumber(f.db(), VoucherType::Receipt, reg, d(2024, 3, 1)), 101);
        f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), k1000);
        f.saveVoucher(reg, VoucherType::Payment, d(2024, 4, 1), k1000);
        f.saveVoucher(reg, VoucherType::Receipt, d(2025, 1, 5), k1000);
        // Joint numbering makes the April payment follow the March receipt as 102. The 2025
        // receipt restarts at 1 because the start belongs only to the first year.
        QCOMPARE(f.numbers(reg), (QList<int>{101, 102, 1}));
        QCOMPARE(StartingNumber(f.db(), VoucherType::Payment, reg),
                 101); // joint numbering: the receipt start
    }

    void separateNumberingStartsEachTypeInTheRegistersFirstYear_data() { test::addEngineRows(); }
    void separateNumberingStartsEachTypeInTheRegistersFirstYear()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.separateNumbering = true;
        setup.startReceipt = 10;
        setup.startPayment = 50;
        const int reg = f.addRegister(setup);
        // Separate numbering gives payments their own start, 50.
        QCOMPARE(StartingNumber(f.db(), VoucherType::Payment, reg), 50);
        f.saveVoucher(reg, VoucherType::Receipt, d(2023, 5, 1), k1000);
        // The register's first year is 2023, so a first payment in 2024 starts at 1...
        QCOMPARE(NextVoucherNumber(f.db(), VoucherType::Payment, reg, d(2024, 2, 1)), 1);
        // ...while one in 2023 takes the payment start.
        QCOMPARE(NextVoucherNumber(f.db(), VoucherType::Payment, reg, d(2023, 8, 1)), 50);
        // The two 2023 receipts get 10 and 11 from the receipt start, and the 2024 payment gets 1.
        f.saveVoucher(reg, VoucherType::Payment, d(2024, 2, 1), Money::fromWhole(10));
        f.saveVoucher(reg, VoucherType::Receipt, d(2023, 5, 2), k1000);
        const QList<test::SeriesRow> rows = f.series(reg);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].number, 10);
        QCOMPARE(rows[1].number, 11);
        QCOMPARE(rows[2].type, VoucherType::Payment);
        QCOMPARE(rows[2].number, 1);
    }

    void missingRegisterUsesTheDefaults_data() { test::addEngineRows(); }
    void missingRegisterUsesTheDefaults()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        // Register 999 does not exist, so numbers fall back to 1 and both dates come back invalid.
        QCOMPARE(StartingNumber(f.db(), VoucherType::Payment, 999), 1);
        QCOMPARE(NextVoucherNumber(f.db(), VoucherType::Payment, 999, d(2024, 1, 1)), 1);
        QVERIFY(!FirstVoucherDate(f.db(), 999).isValid());
        QVERIFY(!LastVoucherDate(f.db(), 999).isValid());
    }

    // A voucher inserted between others takes the place after the last voucher of its own day;
    // the later ones of that year and series move up, nothing else moves.
    void insertingShiftsOnlyLaterVouchersOfTheYearAndSeries_data() { test::addEngineRows(); }
    void insertingShiftsOnlyLaterVouchersOfTheYearAndSeries()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.separateNumbering = true;
        const int reg = f.addRegister(setup);
        const qint64 jan = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), k1000);
        const qint64 feb = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 2, 10), k1000);
        const qint64 mar = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 10), k1000);
        const qint64 pay = f.saveVoucher(reg, VoucherType::Payment, d(2024, 3, 1), Money::fromWhole(5));
        const qint64 next = f.saveVoucher(reg, VoucherType::Receipt, d(2025, 1, 3), k1000);
        const qint64 other = f.addRegister([] {
            RegisterSetup s;
            s.name = QStringLiteral("Másik");
            return s;
        }());
        const qint64 otherVoucher = f.saveVoucher(int(other), VoucherType::Receipt, d(2024, 2, 1), k1000);

        // Under separate numbering, the March payment and the 2025 receipt sit in other series,
        // and so does the second register's voucher. sameDay, dated 10 February, goes after feb as
        // 3 and pushes mar to 4. between, dated 1 February, becomes 2 and pushes feb, sameDay and
        // mar up by one. Each shift raises a row's buildNo, so mar ends at 2 and rows never
        // touched stay at 0.
        const qint64 sameDay = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 2, 10), k1000);
        const qint64 between = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 2, 1), k1000);

        // Both lambdas reload the voucher, so every check sees the database after all the saves.
        auto numberOf = [&](qint64 id) { return LoadVoucher(f.db(), id)->number; };
        auto buildOf = [&](qint64 id) { return LoadVoucher(f.db(), id)->buildNo; };
        QCOMPARE(numberOf(jan), 1);
        QCOMPARE(numberOf(between), 2);
        QCOMPARE(numberOf(feb), 3);
        QCOMPARE(numberOf(sameDay), 4);
        QCOMPARE(numberOf(mar), 5);
        QCOMPARE(buildOf(mar), 2); // moved twice
        QCOMPARE(buildOf(jan), 0);
        QCOMPARE(numberOf(pay), 1);
        QCOMPARE(buildOf(pay), 0);
        QCOMPARE(numberOf(next), 1);
        QCOMPARE(buildOf(next), 0);
        QCOMPARE(numberOf(otherVoucher), 1);
        QVERIFY(test::numberingIsConsistent(f.db(), reg));
    }

    // The engine column is added here by hand because these cases need their own columns, and each
    // case runs once per engine. Five receipts numbered 1 to 5 are dated 10 Jan, 10 Feb, 1 Mar, 10
    // Apr and 10 May, and the third is given a new date.
    void modifyingMovesNumbersWithTheDate_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QDate>("newDate");
        QTest::addColumn<QList<int>>("expected2024"); // the five vouchers; the moved one (0) is checked apart
        QTest::addColumn<int>("movedNumber");
        // On 15 Jan the moved receipt lands after 10 Jan as 2, and the February one moves to 3. On
        // 20 Apr it lands after 10 Apr as 4, and the April one drops to 3. On 1 Jan it becomes 1,
        // and the two before it move up.
        const QList<std::tuple<const char*, QDate, QList<int>, int>> cases{
            {"same date keeps the number", d(2024, 3, 1), {1, 2, 0, 4, 5}, 3},
            {"earlier in the year", d(2024, 1, 15), {1, 3, 0, 4, 5}, 2},
            {"later in the year", d(2024, 4, 20), {1, 2, 0, 3, 5}, 4},
            {"to the end of the year", d(2024, 12, 31), {1, 2, 0, 3, 4}, 5},
            {"to the first day", d(2024, 1, 1), {2, 3, 0, 4, 5}, 1},
        };
        for (const char* engine : {"sqlite", "postgres"}) {
            for (const auto& [name, date, expected, moved] : cases) {
                QTest::addRow("%s: %s", engine, name)
                    << (qstrcmp(engine, "sqlite") == 0 ? DbEngine::Sqlite : DbEngine::Postgres) << date
                    << expected << moved;
            }
        }
    }
    void modifyingMovesNumbersWithTheDate()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QDate, newDate);
        QFETCH(QList<int>, expected2024);
        QFETCH(int, movedNumber);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        QList<qint64> ids;
        for (const QDate& date :
             {d(2024, 1, 10), d(2024, 2, 10), d(2024, 3, 1), d(2024, 4, 10), d(2024, 5, 10)}) {
            ids << f.saveVoucher(reg, VoucherType::Receipt, date, k1000);
        }
        // The request carries the voucher's old date and number, the row version as loaded, the
        // register's version and today's date, while the new date is set on the voucher itself.
        Voucher v = *LoadVoucher(f.db(), ids[2]);
        VoucherSaveRequest r;
        r.oldDate = v.date;
        r.oldNumber = v.number;
        r.loadedBuildNo = v.buildNo;
        r.registerBuildNo = OpenRegisterSettings(f.db(), reg).buildNo;
        // Today is 31 December 2024, no earlier than any new date the cases use.
        r.today = d(2024, 12, 31);
        v.date = newDate;
        r.voucher = v;
        const VoucherSaveResult result = SaveVoucher(f.db(), r);
        QVERIFY2(result.saved, qPrintable(result.message));
        QCOMPARE(result.number, movedNumber);
        // The moved voucher's own slot in the expected list is filled with the number it should
        // now carry.
        expected2024[2] = movedNumber;
        QList<int> actual;
        for (qint64 id : ids) {
            actual << LoadVoucher(f.db(), id)->number;
        }
        QCOMPARE(actual, expected2024);
        QVERIFY(test::numberingIsConsistent(f.db(), reg));
    }

    // Moving a voucher from 2024 to 2023 closes the gap in 2024 and opens a slot in 2023.
    void movingToAnotherYear_data() { test::addEngineRows(); }
    void movingToAnotherYear()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const qint64 a23 = f.saveVoucher(reg, VoucherType::Receipt, d(2023, 3, 1), k1000);
        const qint64 b23 = f.saveVoucher(reg, VoucherType::Receipt, d(2023, 9, 1), k1000);
        const qint64 a24 = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), k1000);
        const qint64 moved = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 2, 5), k1000);
        const qint64 c24 = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 5), k1000);

        Voucher v = *LoadVoucher(f.db(), moved);
        VoucherSaveRequest r;
        r.oldDate = v.date;
        r.oldNumber = v.number;
        r.loadedBuildNo = v.buildNo;
        r.today = d(2024, 12, 31);
        // Moving 5 Feb 2024 to 1 Jun 2023 puts it between 1 Mar and 1 Sep 2023 as 2 and pushes the
        // September voucher to 3. It also closes the 2024 gap, so 5 Jan and 5 Mar become 1 and 2,
        // and the moved row's buildNo rises to 1.
        v.date = d(2023, 6, 1);
        r.voucher = v;
        const VoucherSaveResult result = SaveVoucher(f.db(), r);
        QVERIFY2(result.saved, qPrintable(result.message));
        auto numberOf = [&](qint64 id) { return LoadVoucher(f.db(), id)->number; };
        QCOMPARE(numberOf(a23), 1);
        QCOMPARE(numberOf(moved), 2);
        QCOMPARE(numberOf(b23), 3);
        QCOMPARE(numberOf(a24), 1);
        QCOMPARE(numberOf(c24), 2);
        QCOMPARE(LoadVoucher(f.db(), moved)->buildNo, 1);
        QVERIFY(test::numberingIsConsistent(f.db(), reg));
    }

    // A write that creates a new first year gives it the starting number and lets the former
    // first year start at 1, as the numbering rule says.
    void newFirstYearTakesTheStartingNumber_data() { test::addEngineRows(); }
    void newFirstYearTakesTheStartingNumber()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.startReceipt = 101;
        const int reg = f.addRegister(setup);
        // With a start of 101, the two 2024 receipts get 101 and 102. The 2023 voucher then makes
        // 2023 the first year, so it takes 101 and 2024 restarts at 1 and 2. Deleting it makes
        // 2024 the first year again, giving 101 and 102.
        f.saveVoucher(reg, VoucherType::Receipt, d(2024, 2, 1), k1000);
        f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), k1000);
        const qint64 early = f.saveVoucher(reg, VoucherType::Receipt, d(2023, 12, 1), k1000);
        QCOMPARE(f.numbers(reg), (QList<int>{101, 1, 2}));
        QVERIFY(DeleteVoucherRow(f.db(), early, f.buildNo(early)).done);
        QCOMPARE(f.numbers(reg), (QList<int>{101, 102}));
    }

    // Deleting number 5 of 9 leaves 1-8; voiding it leaves 1-9 with 5 voided.
    void deleteAndVoid_data() { test::addEngineRows(); }
    void deleteAndVoid()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        QList<qint64> ids;
        // Nine receipts on 1 to 9 January get 1 to 9, and the 2025 receipt gets 1.
        for (int i = 1; i <= 9; ++i) {
            ids << f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, i), k1000);
        }
        const qint64 nextYear = f.saveVoucher(reg, VoucherType::Receipt, d(2025, 1, 1), k1000);

        // f.buildNo passes the row's current version, so the version check passes. Voiding keeps
        // the number in the series.
        QVERIFY(VoidVoucherRow(f.db(), ids[4], f.buildNo(ids[4])).done);
        QCOMPARE(f.numbers(reg), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
        QVERIFY(f.series(reg)[4].voided);
        QCOMPARE(VoidVoucherRow(f.db(), ids[4], f.buildNo(ids[4])).message, vouchermessages::alreadyVoided);

        // Deleting number 5 moves 6 to 9 down to 5 to 8 and raises their buildNo, while 2025 is
        // untouched. A second delete of the same id then reports goneMeanwhile.
        const VoucherActionResult deleted = DeleteVoucherRow(f.db(), ids[4], f.buildNo(ids[4]));
        QVERIFY2(deleted.done, qPrintable(deleted.message));
        QCOMPARE(f.numbers(reg), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
        QVERIFY(!LoadVoucher(f.db(), ids[4]));
        QCOMPARE(LoadVoucher(f.db(), ids[5])->buildNo, 1);
        QCOMPARE(LoadVoucher(f.db(), nextYear)->buildNo, 0);
        QCOMPARE(DeleteVoucherRow(f.db(), ids[4], f.buildNo(ids[4])).message, vouchermessages::goneMeanwhile);
    }

    void closedPeriodAndStrictModeGuardDeleteVoidAndReorder_data() { test::addEngineRows(); }
    void closedPeriodAndStrictModeGuardDeleteVoidAndReorder()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        // a and b share 10 January and c is on the 11th. Closing through the 10th puts a and b in
        // the closed period, so deleting, voiding and reordering them are refused and the numbers
        // stay 1, 2, 3.
        const qint64 a = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), k1000);
        const qint64 b = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), k1000);
        const qint64 c = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 11), k1000);
        f.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"), {d(2024, 1, 10), reg});
        QCOMPARE(DeleteVoucherRow(f.db(), a, f.buildNo(a)).message, vouchermessages::closedNoDelete);
        QCOMPARE(VoidVoucherRow(f.db(), b, f.buildNo(b)).message, vouchermessages::closedNoVoid);
        QCOMPARE(MoveVoucherRowWithinDay(f.db(), b, true, 0).message, vouchermessages::closedNoReorder);
        QVERIFY(!LoadVoucher(f.db(), b)->voided);
        QCOMPARE(f.numbers(reg), (QList<int>{1, 2, 3}));

        // Strict mode blocks deleting and reordering c even though it lies after the closed
        // period.
        f.db().exec(QStringLiteral("update penztarak set szigorumod=1 where id=?"), {reg});
        QCOMPARE(DeleteVoucherRow(f.db(), c, f.buildNo(c)).message, vouchermessages::strictModeOnly);
        QCOMPARE(MoveVoucherRowWithinDay(f.db(), c, true, 0).message, vouchermessages::strictModeOnly);
        QVERIFY(VoidVoucherRow(f.db(), c, f.buildNo(c)).done); // the only correction in strict mode
    }

    // Voiding a receipt in strict mode is refused when a later balance would go below zero.
    void strictVoidKeepsTheBalanceAboveZero_data() { test::addEngineRows(); }
    void strictVoidKeepsTheBalanceAboveZero()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        // The three vouchers leave the balance 1000 + 100 - 900 = 200 above the opening. Voiding
        // the 1000 receipt would take it 800 below the opening after the payment; voiding the 100
        // receipt leaves it 100 above.
        const qint64 in = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), k1000);
        const qint64 in2 = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 11), Money::fromWhole(100));
        f.saveVoucher(reg, VoucherType::Payment, d(2024, 1, 12), Money::fromWhole(900));
        f.db().exec(QStringLiteral("update penztarak set szigorumod=1 where id=?"), {reg});
        QCOMPARE(VoidVoucherRow(f.db(), in, f.buildNo(in)).message, vouchermessages::voidWouldGoNegative);
        QVERIFY(VoidVoucherRow(f.db(), in2, f.buildNo(in2)).done);
    }

    void reorderWithinADay_data() { test::addEngineRows(); }
    void reorderWithinADay()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        // first and second share 10 January as 1 and 2, and nextDay is 3 on the 11th. Moves are
        // judged within a day: nextDay is already first of its own day, and second is last of its
        // day even though a later day follows.
        const qint64 first = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), k1000);
        const qint64 second = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), k1000);
        const qint64 nextDay = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 11), k1000);

        QCOMPARE(MoveVoucherRowWithinDay(f.db(), first, true, 0).message, vouchermessages::reorderFirst);
        QCOMPARE(MoveVoucherRowWithinDay(f.db(), second, false, 0).message, vouchermessages::reorderLast);
        QCOMPARE(MoveVoucherRowWithinDay(f.db(), nextDay, true, 0).message, vouchermessages::reorderFirst);

        // Moving second up swaps the two numbers and raises the other row's buildNo to 1.
        const VoucherActionResult moved = MoveVoucherRowWithinDay(f.db(), second, true, 0);
        QVERIFY2(moved.done, qPrintable(moved.message));
        QCOMPARE(LoadVoucher(f.db(), second)->number, 1);
        QCOMPARE(LoadVoucher(f.db(), first)->number, 2);
        QCOMPARE(LoadVoucher(f.db(), first)->buildNo, 1);
        // The list showed row version 0; the row is now at 1.
        QCOMPARE(MoveVoucherRowWithinDay(f.db(), second, false, 0).message, vouchermessages::reorderChanged);
        QVERIFY(MoveVoucherRowWithinDay(f.db(), second, false, 1).done);
        QCOMPARE(LoadVoucher(f.db(), first)->number, 1);
    }

    void renumberRepairsGapsAndRepeatsOnly_data() { test::addEngineRows(); }
    void renumberRepairsGapsAndRepeatsOnly()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.separateNumbering = true;
        setup.startReceipt = 5;
        const int reg = f.addRegister(setup);
        // Raw inserts skip the numbering logic, so the series starts broken. Receipts 5, 6, 8 skip
        // 7, payment 1 repeats, and 2024 continues from 9 and 2 instead of restarting at 1.
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2023, 1, 1), 5, k1000);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2023, 1, 2), 6, k1000);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2023, 1, 3), 8, k1000); // gap
        f.insertRawVoucher(reg, VoucherType::Payment, d(2023, 1, 2), 1, k1000);
        f.insertRawVoucher(reg, VoucherType::Payment, d(2023, 1, 3), 1, k1000); // repeat
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 1), 9, k1000); // a new year restarts
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 1), 2, k1000);
        QVERIFY(!test::numberingIsConsistent(f.db(), reg));

        QVERIFY(RenumberRegister(f.db(), reg));
        QString why;
        QVERIFY2(test::numberingIsConsistent(f.db(), reg, &why), qPrintable(why));
        const QList<test::SeriesRow> rows = f.series(reg);
        QList<int> numbers;
        QList<int> builds;
        for (const auto& r : rows) {
            numbers << r.number;
            builds << r.buildNo;
        }
        // (date, type) order: receipts before payments on the same day.
        QCOMPARE(numbers, (QList<int>{5, 6, 1, 7, 2, 1, 1}));
        // Only rows whose number changed get buildNo 1: 8 became 7, the repeated payment 1 became
        // 2, and the 2024 rows 9 and 2 became 1.
        QCOMPARE(builds, (QList<int>{0, 0, 0, 1, 1, 1, 1}));
        QVERIFY(RenumberRegister(f.db(), reg)); // nothing left to do
        // A run with nothing to change leaves every version as it was.
        QCOMPARE(f.series(reg)[0].buildNo, 0);
    }

    void renumberLeavesTheClosedPeriodAlone_data() { test::addEngineRows(); }
    void renumberLeavesTheClosedPeriodAlone()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.closedUntil = d(2024, 1, 31);
        const int reg = f.addRegister(setup);
        // Closed until 31 January, so 1 and 3 stay as they are. The open rows continue from the
        // last closed number, and the two 7s become 4 and 5.
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), 1, k1000);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 31), 3, k1000); // closed: stays wrong
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 2, 1), 7, k1000);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 2, 2), 7, k1000);
        QVERIFY(RenumberRegister(f.db(), reg));
        QCOMPARE(f.numbers(reg), (QList<int>{1, 3, 4, 5}));

        // A closing date before the first voucher renumbers everything.
        f.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"),
                    {d(2023, 12, 31), reg});
        // With the closing date before the first voucher, the whole register is renumbered 1 to 4,
        // the former 3 included.
        QVERIFY(RenumberRegister(f.db(), reg));
        QCOMPARE(f.numbers(reg), (QList<int>{1, 2, 3, 4}));
    }

    void firstAndLastVoucherDate_data() { test::addEngineRows(); }
    void firstAndLastVoucherDate()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const int other = f.addRegister([] {
            RegisterSetup s;
            s.name = QStringLiteral("Másik");
            return s;
        }());
        // The dates cover both types and a voided voucher, which still counts as the last one on 1
        // June. The other register's 2020 voucher is not counted for reg.
        f.saveVoucher(reg, VoucherType::Payment, d(2024, 5, 1), k1000);
        const qint64 voided = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 6, 1), k1000);
        f.saveVoucher(reg, VoucherType::Receipt, d(2023, 2, 1), k1000);
        f.saveVoucher(other, VoucherType::Receipt, d(2020, 1, 1), k1000);
        QVERIFY(VoidVoucherRow(f.db(), voided, f.buildNo(voided)).done);
        QCOMPARE(FirstVoucherDate(f.db(), reg), d(2023, 2, 1));
        QCOMPARE(LastVoucherDate(f.db(), reg), d(2024, 6, 1));
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
