/*
 * Checks the register balance queries, the exchange-rate lookup and the register settings against
 * a scratch cashbook, mostly on both database engines. Each test builds its own fixture and saves
 * vouchers through it. Some tests also void a voucher or edit a row by SQL. The query results are
 * then compared with hand-worked totals. Voided vouchers never move a balance, dates count by
 * whole day, and register 0 totals all registers in forints.
 */
#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "common/messages.h"
#include "registers/balances.h"
#include "registers/rates.h"
#include "registers/registersettings.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

class TestBalances : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void registerBalance_data() { test::addEngineRows(); }
    void registerBalance()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.opening = ft(500);
        setup.openingBase = ft(500);
        const int reg = f.addRegister(setup);
        // Running balance: the 500 opening plus 1000 on 10 Jan gives 1500, the 7000 receipt of 11
        // Jan is voided below, and the 300 payment on 12 Jan leaves 1200.
        f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), ft(1000));
        const qint64 voided = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 11), ft(7000));
        f.saveVoucher(reg, VoucherType::Payment, d(2024, 1, 12), ft(300));
        // The void must succeed before the checks, otherwise the 7000 would appear in the 11 Jan
        // and final balances.
        QVERIFY(VoidVoucherRow(f.db(), voided, f.buildNo(voided)).done);

        QCOMPARE(RegisterOpeningBalance(f.db(), reg), ft(500));
        // A day before any voucher shows the opening balance alone.
        QCOMPARE(RegisterBalance(f.db(), reg, d(2024, 1, 9)), ft(500));
        QCOMPARE(RegisterBalance(f.db(), reg, d(2024, 1, 10)), ft(1500)); // the end of the day
        QCOMPARE(RegisterBalance(f.db(), reg, d(2024, 1, 11)), ft(1500)); // voided receipt left out
        QCOMPARE(RegisterBalance(f.db(), reg), ft(1200));
        // An unknown register gives an empty Money rather than failing.
        QCOMPARE(RegisterBalance(f.db(), 999), Money());
    }

    // All registers together in forints: each voucher at its own rate, with its forint value
    // as the journal shows it; a voucher without a rate counts in its own register only.
    void allRegistersInForints_data() { test::addEngineRows(); }
    void allRegistersInForints()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        // The seeded "Főpénztár" has no opening balance.
        RegisterSetup forint;
        forint.opening = ft(100);
        forint.openingBase = ft(100);
        const int ftReg = f.addRegister(forint);
        RegisterSetup euro;
        euro.name = QStringLiteral("Euró");
        euro.currency = QStringLiteral("EUR");
        euro.decimals = 2;
        euro.opening = Money::fromUnits(105000); // 10.50 EUR
        // openingBase is the forint value of the euro opening, and the all-register total adds
        // this 4000, not the 10.50.
        euro.openingBase = ft(4000);
        const int eurReg = f.addRegister(euro);
        f.saveVoucher(ftReg, VoucherType::Receipt, d(2024, 1, 10), ft(1000));
        const qint64 withRate =
            f.saveVoucher(eurReg, VoucherType::Receipt, d(2024, 1, 10), Money::fromUnits(123400)); // 12.34
        // The amount is built with ft(2) but counts as 2.00 in the euro register, hence the 20000
        // units subtracted below.
        const qint64 noRate = f.saveVoucher(eurReg, VoucherType::Payment, d(2024, 1, 11), ft(2));
        // Stores 390.5 on the receipt and 0 on the payment directly in the table, so only the
        // receipt carries a rate.
        f.db().exec(QStringLiteral("update penzmozgasok set arfolyam=? where id=?"), {390.5, withRate});
        f.db().exec(QStringLiteral("update penzmozgasok set arfolyam=0 where id=?"), {noRate});

        // The register's own balance in euro units is 10.50 + 12.34 − 2.00 = 20.84, and the
        // rateless payment still counts here.
        QCOMPARE(RegisterBalance(f.db(), eurReg), Money::fromUnits(105000 + 123400 - 20000));
        // 100 + 4000 + 1000 + 12.34 × 390.5 = 5100 + 4818.77, which counts as the journal
        // shows it: 4819 Ft.
        QCOMPARE(RegisterBalance(f.db(), 0), ft(5100 + 4819));
        // Before 10 Jan only the openings count: 100 + 4000 = 4100.
        QCOMPARE(RegisterBalance(f.db(), 0, d(2024, 1, 9)), ft(4100));
        // Passing -1 also gives the total of the forint openings, the same 4100.
        QCOMPARE(RegisterOpeningBalance(f.db(), -1), ft(4100));
    }

    // The change lands at the start of its day, before that day's vouchers.
    void balanceWouldGoNegative_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("exclude"); // index of the voucher left out, -1 none
        QTest::addColumn<qint64>("change");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("expected");
        // Traced against opening 100, 1100 after 10 Jan and 500 after 11 Jan: -700 on 10 Jan meets
        // 100 before the receipt and reaches -600; -501 on 11 Jan meets 1100, then the 600 payment
        // ends at -1; leaving out the receipt lets the payment take 100 to -500; on 1 Feb only the
        // final 500 remains, so -501 gives -1.
        const QList<std::tuple<const char*, int, qint64, QDate, bool>> cases{
            {"nothing changes", -1, 0, QDate(), false},
            {"opening minus 100 stays at zero", -1, -100, QDate(), false},
            {"opening minus 101", -1, -101, QDate(), true},
            {"payment before the day's receipt", -1, -700, d(2024, 1, 10), true},
            {"payment on the next day leaves exactly zero", -1, -500, d(2024, 1, 11), false},
            {"one more forint on the next day", -1, -501, d(2024, 1, 11), true},
            {"receipt left out, later payment uncovered", 0, 0, d(2024, 1, 10), true},
            {"payment left out", 1, -100, d(2024, 1, 10), false},
            {"after the last voucher", -1, -501, d(2024, 2, 1), true},
        };
        // Every case runs on both engines, eighteen rows in all, each named after its engine and
        // case.
        for (const char* engine : {"sqlite", "postgres"}) {
            for (const auto& [name, exclude, change, date, expected] : cases) {
                QTest::addRow("%s: %s", engine, name)
                    << (qstrcmp(engine, "sqlite") == 0 ? DbEngine::Sqlite : DbEngine::Postgres) << exclude
                    << change << date << expected;
            }
        }
    }
    void balanceWouldGoNegative()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, exclude);
        QFETCH(qint64, change);
        QFETCH(QDate, date);
        QFETCH(bool, expected);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.opening = ft(100);
        const int reg = f.addRegister(setup);
        // Balances at the end of each day: 10 Jan 1100, 11 Jan 500 (a voided receipt adds nothing).
        const QList<qint64> ids{f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), ft(1000)),
                                f.saveVoucher(reg, VoucherType::Payment, d(2024, 1, 11), ft(600))};
        // The voided receipt on 9 Jan precedes every case date, so a check that counted it would
        // see 5000 more and miss the expected negatives.
        const qint64 voided = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 9), ft(5000));
        QVERIFY(VoidVoucherRow(f.db(), voided, f.buildNo(voided)).done);
        // An exclude of -1 passes id 0, and those cases behave as if no voucher were left out; the
        // change is given in whole forints.
        QCOMPARE(BalanceWouldGoNegative(f.db(), reg, exclude < 0 ? 0 : ids[exclude], Money::fromWhole(change),
                                        date),
                 expected);
    }

    void isBaseCurrency_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("base");
        // Base currency names match regardless of case, while a bare prefix or an empty string
        // does not.
        QTest::addRow("Ft") << "Ft" << true;
        QTest::addRow("FT") << "FT" << true;
        QTest::addRow("huf") << "huf" << true;
        QTest::addRow("EUR") << "EUR" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("F") << "F" << false;
    }
    void isBaseCurrency()
    {
        QFETCH(QString, currency);
        QFETCH(bool, base);
        QCOMPARE(IsBaseCurrency(currency), base);
    }

    void exchangeRateFor_data() { test::addEngineRows(); }
    void exchangeRateFor()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        // The stored 390.123456 comes back rounded to four decimals, 390.1235.
        f.addRate(QStringLiteral("EUR"), d(2024, 1, 10), 390.123456);
        f.addRate(QStringLiteral("EUR"), d(2024, 1, 12), 391.5);
        // A USD rate on 11 Jan must not answer for EUR on that day.
        f.addRate(QStringLiteral("USD"), d(2024, 1, 11), 350.0);
        // The base currency gives rate 1 without needing any rate row.
        QCOMPARE(ExchangeRateFor(f.db(), QStringLiteral("Ft"), false, d(2024, 1, 11)), 1.0);
        QCOMPARE(ExchangeRateFor(f.db(), QStringLiteral("EUR"), false, d(2024, 1, 10)), 390.1235);
        // Exactly that day: none on the 11th, even though the 10th has one.
        QCOMPARE(ExchangeRateFor(f.db(), QStringLiteral("EUR"), false, d(2024, 1, 11)), 0.0);
        // With the flag set, the latest rate on or before the date is used: 11 Jan falls back to
        // 10 Jan, while 9 Jan precedes every EUR rate and gives 0.
        QCOMPARE(ExchangeRateFor(f.db(), QStringLiteral("EUR"), true, d(2024, 1, 11)), 390.1235);
        QCOMPARE(ExchangeRateFor(f.db(), QStringLiteral("EUR"), true, d(2024, 1, 9)), 0.0);
        // A null date with the flag returns the newest rate, 391.5; a currency with no rows gives
        // 0.
        QCOMPARE(ExchangeRateFor(f.db(), QStringLiteral("EUR"), true, QDate()), 391.5);
        QCOMPARE(ExchangeRateFor(f.db(), QStringLiteral("CHF"), true, QDate()), 0.0);
    }

    void registerSettings_data() { test::addEngineRows(); }
    void registerSettings()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.name = QStringLiteral("Házipénztár");
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 2;
        // With shared numbering, payments start where receipts do, so startingNumber(Payment)
        // below gives 7, not 9.
        setup.separateNumbering = false;
        setup.startReceipt = 7;
        setup.startPayment = 9;
        setup.strictMode = true;
        setup.prefix = QStringLiteral("HP");
        setup.opening = Money::fromUnits(12345);
        setup.closedUntil = d(2024, 3, 31);
        const int reg = f.addRegister(setup);
        ScriptedMessages messages;
        const RegisterSettings s = OpenRegisterSettings(f.db(), reg, messages);
        QVERIFY(messages.messages().isEmpty());
        QVERIFY(s.found);
        QCOMPARE(s.name, setup.name);
        QCOMPARE(s.currency, QStringLiteral("EUR"));
        QVERIFY(!s.isBaseCurrency());
        QCOMPARE(s.decimals, 2);
        QCOMPARE(s.separateNumbering, false);
        QCOMPARE(s.startingNumber(VoucherType::Payment), 7);
        QCOMPARE(s.strictMode, true);
        QCOMPARE(s.prefix, QStringLiteral("HP"));
        QCOMPARE(s.openingBalance, Money::fromUnits(12345));
        QCOMPARE(s.closedUntil, d(2024, 3, 31));
        // The closedUntil day itself counts as closed; the next day does not.
        QVERIFY(s.isClosedOn(d(2024, 3, 31)));
        QVERIFY(!s.isClosedOn(d(2024, 4, 1)));
        // The raw stored setting still holds the payment start of 9, even though shared numbering
        // ignores it.
        QCOMPARE(RegisterSetting(s, QStringLiteral("INDSORSZAMKIA"), 0), 9);
        // A key with no stored value returns the default passed in.
        QCOMPARE(RegisterSetting(s, QStringLiteral("CIMLETEK"), QStringLiteral("nincs")),
                 QStringLiteral("nincs"));

        // A register deleted meanwhile: the numbering defaults, and a warning when asked for.
        const RegisterSettings gone = OpenRegisterSettings(f.db(), 999, messages);
        // This open, unlike the first, adds the one message checked at the end; the register it
        // asked for no longer exists.
        QVERIFY(!gone.found);
        // A missing register falls back to separate numbering starting at 1 and to no closing
        // date.
        QVERIFY(gone.separateNumbering);
        QCOMPARE(gone.startingNumber(VoucherType::Payment), 1);
        QVERIFY(!gone.closedUntil.isValid());
        QCOMPARE(RegisterSetting(gone, QStringLiteral("megnevezes"), QStringLiteral("x")),
                 QStringLiteral("x"));
        QCOMPARE(messages.texts(), QStringList{kRegisterGoneWarning});
        QCOMPARE(messages.messages().first().caption, captions::warning);
    }
};

QTEST_GUILESS_MAIN(TestBalances)
#include "tst_balances.moc"
