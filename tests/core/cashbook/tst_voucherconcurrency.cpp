/*
 * Stress-tests voucher numbering when several writers work at once. Four threads each open their
 * own connection and save thirty random receipts or payments dated across 2023 and 2024. On every
 * seventh save, each thread takes back one of its own vouchers by deleting or voiding it. Each
 * thread keeps its net signed movement and surviving-voucher count locally, then adds them to the
 * shared totals under one mutex; errors are caught inside each thread and collected as text. After
 * all threads join, the test expects no failures, a series size equal to the summed count,
 * consistent numbering, and a balance of the opening amount plus all movement.
 */
#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "registers/balances.h"
#include "registers/registersettings.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QTest>
#include <thread>

using namespace kasszel;
using test::CashbookFixture;
using test::RegisterSetup;

// Several workstations save, delete and void vouchers of one register at the same moment,
// each on its own connection (created and used in its own thread), with dates spread over
// two years so that most saves move other vouchers' numbers.
class TestVoucherConcurrency : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every combination of the two engines with separate or joint numbering.
    void parallelWritersKeepEverySeriesWhole_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<bool>("separate");
        QTest::addRow("sqlite, separate numbering") << DbEngine::Sqlite << true;
        QTest::addRow("sqlite, joint numbering") << DbEngine::Sqlite << false;
        QTest::addRow("postgres, separate numbering") << DbEngine::Postgres << true;
        QTest::addRow("postgres, joint numbering") << DbEngine::Postgres << false;
    }
    void parallelWritersKeepEverySeriesWhole()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(bool, separate);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.separateNumbering = separate;
        setup.startReceipt = 3; // the first year starts here, the second at 1
        setup.opening = Money::fromWhole(10000);
        const int reg = f.addRegister(setup);
        const int registerBuildNo = OpenRegisterSettings(f.db(), reg).buildNo;

        // Take-backs fall on i = 6, 13, 20 and 27. The odd ones (13, 27) delete and the even ones
        // void, so each writer ends with 30 − 2 = 28 vouchers and the series should hold 4 × 28 =
        // 112, whatever the random choices.
        constexpr int kWriters = 4;
        constexpr int kSavesEach = 30;
        // Guards failures, expectedMovement and saved, the only state the threads write in common.
        QMutex mutex;
        QStringList failures;
        Money expectedMovement;
        int saved = 0;

        auto writer = [&](int seed) {
            try {
                std::unique_ptr<Database> db =
                    e == DbEngine::Sqlite
                        ? Database::openSqlite(f.db().filePath(), false)
                        : Database::openPostgres(test::pgTestLogin(), f.scratch().databaseName());
                QRandomGenerator rng(seed);
                QList<std::pair<qint64, Money>> mine; // valid vouchers of this writer, signed amounts
                Money movement;
                int count = 0;
                for (int i = 0; i < kSavesEach; ++i) {
                    VoucherSaveRequest r;
                    Voucher& v = r.voucher;
                    v.registerId = reg;
                    v.type = rng.bounded(2) ? VoucherType::Receipt : VoucherType::Payment;
                    // January 1 of 2023 or 2024 plus 0 to 364 days, so 2023-12-31 can occur but
                    // 2024-12-31 (leap year) cannot; every date stays on or before r.today.
                    v.date = QDate(2023 + rng.bounded(2), 1, 1).addDays(rng.bounded(365));
                    // Whole amounts from 5 to 500 in steps of 5.
                    const Money amount = Money::fromWhole(5 * (1 + rng.bounded(100)));
                    v.lines[0] = {
                        QStringLiteral("Jogcím"), QStringLiteral("D-%1-%2").arg(seed).arg(i), {}, amount};
                    (v.type == VoucherType::Receipt ? v.receipt : v.payment) = amount;
                    v.partner = QStringLiteral("Író %1").arg(seed);
                    v.rate = 1.0;
                    r.registerBuildNo = registerBuildNo;
                    r.today = QDate(2024, 12, 31);
                    const VoucherSaveResult result = SaveVoucher(*db, r);
                    if (!result.saved) {
                        throw std::runtime_error(result.message.toStdString());
                    }
                    ++count;
                    // Receipts are kept positive and payments negative, so the stored value is the
                    // voucher's effect on the balance.
                    mine.append({result.id, v.type == VoucherType::Receipt ? amount : -amount});
                    movement += mine.last().second;
                    // Now and then take one back: deleted (the gap closes) or voided (the number stays).
                    if (i % 7 == 6) {
                        // The list is never empty here because a voucher was just appended;
                        // removing the chosen voucher keeps it from being taken back twice.
                        const auto [id, signedAmount] = mine.takeAt(int(rng.bounded(int(mine.size()))));
                        // Another writer may shift its number between the look and the
                        // action; then it is looked at again, as a user would after Refresh.
                        VoucherActionResult done;
                        // Only the two "changed" answers lead to another try, each with a freshly
                        // read buildNo; any other refusal leaves the loop and becomes a failure
                        // below.
                        for (int attempt = 0; attempt < 50 && !done.done; ++attempt) {
                            const int seen = LoadVoucher(*db, id)->buildNo;
                            done = i % 2 ? DeleteVoucherRow(*db, id, seen) : VoidVoucherRow(*db, id, seen);
                            if (!done.done && done.message != vouchermessages::deleteChanged &&
                                done.message != vouchermessages::voidChanged) {
                                break;
                            }
                        }
                        if (!done.done) {
                            throw std::runtime_error(done.message.toStdString());
                        }
                        // A taken-back voucher no longer counts in the balance, so both actions
                        // undo its amount. Only a deletion lowers the count, because a voided
                        // voucher keeps its place in the series.
                        movement -= signedAmount;
                        if (i % 2) {
                            --count;
                        }
                    }
                }
                QMutexLocker lock(&mutex);
                expectedMovement += movement;
                saved += count;
            } catch (const std::exception& ex) {
                QMutexLocker lock(&mutex);
                failures << QString::fromStdString(ex.what());
            }
        };
        std::vector<std::thread> threads;
        for (int w = 0; w < kWriters; ++w) {
            // Seeds 1000 to 1003 give each writer a different but repeatable sequence.
            threads.emplace_back(writer, 1000 + w);
        }
        // All writers must finish before the shared totals are read.
        for (std::thread& t : threads) {
            t.join();
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(f.series(reg).size(), saved);
        QString why;
        QVERIFY2(test::numberingIsConsistent(f.db(), reg, &why), qPrintable(why));
        // The opening 10000 plus every writer's net movement.
        QCOMPARE(RegisterBalance(f.db(), reg), Money::fromWhole(10000) + expectedMovement);
    }
};

QTEST_GUILESS_MAIN(TestVoucherConcurrency)
#include "tst_voucherconcurrency.moc"
