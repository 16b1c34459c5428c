/*
 * Exercises the seals a period closing leaves on a register: each closing stores a seal record
 * with a chain value over the sealed vouchers and settings, linked to the previous seal's chain,
 * and VerifySeals, VerifySealedDays and VerifySealCode later check it against the book. The tests
 * close a fixture book through PeriodClosing and test::ConfirmPeriodClosing, then change vouchers,
 * seal records or register settings with plain SQL and expect each change back as a SealFinding of
 * a given kind whose message names the voucher, day or seal. Reopening and closing earlier are
 * expected to lift seals and keep a reopening record, and a schema upgrade to complete older seal
 * data.
 */
#include "cashbook/numbering.h"
#include "cashbook/periodclosing.h"
#include "cashbook/periodseal.h"
#include "cashbookfixture.h"
#include "db/companyschema.h"
#include "registers/registersettings.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {
// The today of every closing; all closing dates here lie in March 2025, before it.
const QDate kToday(2025, 12, 31);

// Closes (or reopens, with a null date) as "pénztáros", answering Yes.
bool closeTo(Database& db, int reg, const QDate& date, ScriptedMessages& messages, const QString& reason = {})
{
    // The reason defaults to empty, so a reopening or a move back through this helper is refused
    // unless one is given; the user name passed on is the one the seal and reopening records keep.
    PeriodClosing closing(db, reg, kToday);
    closing.setClosingDate(date);
    closing.setPrintReport(false);
    closing.setReopeningReason(reason);
    messages.queueAnswer(MessageInterface::Answer::Yes);
    return test::ConfirmPeriodClosing(db, reg, closing.request(), messages, QStringLiteral("pénztáros"));
}

// Four vouchers on three days up to 5 March, closed on 4 March, and one after the closing.
struct SealedBook {
    // With separate numbering the tests expect the receipts in first, second and voided as
    // 2025-B00001 to B00003 and the payment as 2025-K00001. The voucher in voided is marked
    // through SQL before the closing, so the seal to 4 March counts four vouchers, that one
    // included, and only the one in later stays open.
    explicit SealedBook(DbEngine e) : f(e)
    {
        RegisterSetup setup;
        setup.separateNumbering = true;
        reg = f.addRegister(setup);
        first =
            f.saveVoucher(reg, VoucherType::Receipt, d(2025, 3, 1), ft(1000), QStringLiteral("Kovács Béla"));
        second =
            f.saveVoucher(reg, VoucherType::Receipt, d(2025, 3, 1), ft(2000), QStringLiteral("Nagy Éva"));
        payment =
            f.saveVoucher(reg, VoucherType::Payment, d(2025, 3, 2), ft(500), QStringLiteral("Szabó Kft."));
        voided =
            f.saveVoucher(reg, VoucherType::Receipt, d(2025, 3, 4), ft(300), QStringLiteral("Tóth Anna"));
        f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {voided});
        later = f.saveVoucher(reg, VoucherType::Receipt, d(2025, 3, 10), ft(700), QStringLiteral("Kiss Pál"));
        ScriptedMessages m;
        // A failed closing throws with its last text, so no test runs on an unsealed book.
        if (!closeTo(f.db(), reg, d(2025, 3, 4), m)) {
            throw std::runtime_error(m.lastText().toStdString());
        }
    }
    void exec(const QString& sql, const QVariantList& params = {}) { f.db().exec(sql, params); }

    CashbookFixture f;
    int reg = 0;
    // Ids of the saved vouchers, used to aim each SQL change at one voucher.
    qint64 first = 0, second = 0, payment = 0, voided = 0, later = 0;
};
} // namespace

class TestPeriodSeal : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void closingLeavesASealThatVerifies_data() { test::addEngineRows(); }
    void closingLeavesASealThatVerifies()
    {
        KASSZEL_FETCH_ENGINE(e);
        SealedBook b(e);
        // One seal, to 4 March, over four vouchers, kept with the user closeTo passes.
        const QList<SealRecord> seals = ListSeals(b.f.db(), b.reg);
        QCOMPARE(seals.size(), 1);
        QCOMPARE(seals.first().until, d(2025, 3, 4));
        QCOMPARE(seals.first().count, 4);
        QCOMPARE(seals.first().user, QStringLiteral("pénztáros"));
        // The first seal's previous chain is 64 zero characters, the length of a chain.
        QCOMPARE(seals.first().previousChain, QString(64, QLatin1Char('0')));
        QVERIFY(!seals.first().lifted);
        QVERIFY(VerifySeals(b.f.db(), b.reg).ok());
        // Vouchers after the closing date change freely.
        b.exec(QStringLiteral("update penzmozgasok set bevetel=bevetel+10000, ugyfelnev='Más' where id=?"),
               {b.later});
        QVERIFY(VerifySeals(b.f.db(), b.reg).ok());
    }

    // Changes made with SQL behind the program's back, each found and named.
    void tamperingIsFound_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            // Voucher changes are all Changed and name the voucher touched; a deleted voucher is
            // Missing and named by its day, an inserted one Inserted and named by its own number,
            // and an edited seal Broken, named by the seal's day.
            const int changed = int(SealFinding::Kind::Changed);
            QTest::addRow("%s amount one unit", engine) << e << "amount" << changed << "2025-B00002";
            QTest::addRow("%s partner", engine) << e << "partner" << changed << "2025-K00001";
            QTest::addRow("%s deleted", engine)
                << e << "delete" << int(SealFinding::Kind::Missing) << "2025.03.01.";
            QTest::addRow("%s inserted", engine)
                << e << "insert" << int(SealFinding::Kind::Inserted) << "2025-K00009";
            QTest::addRow("%s swapped", engine) << e << "swap" << changed << "2025-B00001";
            QTest::addRow("%s void removed", engine) << e << "unvoid" << changed << "2025-B00003";
            QTest::addRow("%s rate", engine) << e << "rate" << changed << "2025-B00001";
            QTest::addRow("%s seal edited", engine)
                << e << "seal" << int(SealFinding::Kind::Broken) << "2025.03.04.";
        }
    }
    void tamperingIsFound()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, tampering);
        QFETCH(int, kind);
        QFETCH(QString, named);
        SealedBook b(e);
        if (tampering == QLatin1String("amount")) {
            b.exec(QStringLiteral("update penzmozgasok set bevetel=bevetel+1, osszeg1=osszeg1+1 where id=?"),
                   {b.second});
        } else if (tampering == QLatin1String("partner")) {
            b.exec(QStringLiteral("update penzmozgasok set ugyfelnev='Szabó Bt.' where id=?"), {b.payment});
        } else if (tampering == QLatin1String("delete")) {
            b.exec(QStringLiteral("delete from penzmozgasok where id=?"), {b.first});
        } else if (tampering == QLatin1String("insert")) {
            // A payment numbered 9 slipped in on a sealed day, 2 March.
            b.f.insertRawVoucher(b.reg, VoucherType::Payment, d(2025, 3, 2), 9, ft(1));
        } else if (tampering == QLatin1String("swap")) {
            // Swaps the first two receipts' numbers: first is parked at its number plus 100 while
            // second takes 1, then first takes 2.
            b.exec(QStringLiteral("update penzmozgasok set sorszam=sorszam+100 where id=?"), {b.first});
            b.exec(QStringLiteral("update penzmozgasok set sorszam=1 where id=?"), {b.second});
            b.exec(QStringLiteral("update penzmozgasok set sorszam=2 where id=?"), {b.first});
        } else if (tampering == QLatin1String("unvoid")) {
            // Clears the mark set on the voided voucher in SealedBook.
            b.exec(QStringLiteral("update penzmozgasok set rontott=null where id=?"), {b.voided});
        } else if (tampering == QLatin1String("rate")) {
            // Only the rate of the first voucher changes, and that alone is expected as Changed.
            b.exec(QStringLiteral("update penzmozgasok set arfolyam=1.5 where id=?"), {b.first});
        } else if (tampering == QLatin1String("seal")) {
            // Overwrites the register's stored seal chain with 64 'a' characters, leaving the
            // vouchers as sealed.
            b.exec(QStringLiteral("update penztarpecsetek set lanc=? where penztarid=?"),
                   {QString(64, QLatin1Char('a')), b.reg});
        }
        const SealFinding f = VerifySeals(b.f.db(), b.reg);
        QCOMPARE(int(f.kind), kind);
        // The message must contain the named voucher, day or seal; on failure the whole message is
        // printed.
        QVERIFY2(f.message().contains(named), qPrintable(f.message()));
        // The journal's check of the days it lists finds the same voucher changes.
        if (tampering != QLatin1String("seal")) {
            // Over 1 to 31 March the day check sees the change; from 5 March on it meets only
            // unsealed days and passes. The edited seal row is left out of this, as it changes no
            // voucher.
            QCOMPARE(int(VerifySealedDays(b.f.db(), b.reg, d(2025, 3, 1), d(2025, 3, 31)).kind), kind);
            QVERIFY(VerifySealedDays(b.f.db(), b.reg, d(2025, 3, 5), d(2025, 3, 31)).ok());
        }
    }

    // Reopening needs a reason; reopen, change, close again: the new seal verifies and the
    // history keeps both seals and the reopening.
    void reopeningIsRecorded_data() { test::addEngineRows(); }
    // A reason of three spaces counts as missing: nothing is reopened.
    void reopeningIsRecorded()
    {
        KASSZEL_FETCH_ENGINE(e);
        SealedBook b(e);
        ScriptedMessages m;
        QVERIFY(!closeTo(b.f.db(), b.reg, QDate(), m, QStringLiteral("   ")));
        QCOMPARE(m.texts(), QStringList{sealmessages::reasonMissing});
        QCOMPARE(OpenRegisterSettings(b.f.db(), b.reg).closedUntil, d(2025, 3, 4));

        m.clear();
        // With a reason the closing date is cleared, and the amount then changed on the second
        // voucher is held by no seal.
        QVERIFY(closeTo(b.f.db(), b.reg, QDate(), m, QStringLiteral("Elírt összeg javítása")));
        b.exec(
            QStringLiteral("update penzmozgasok set bevetel=bevetel+10000, osszeg1=osszeg1+10000 where id=?"),
            {b.second});
        QVERIFY(VerifySeals(b.f.db(), b.reg).ok()); // nothing stands sealed now
        m.clear();
        // Closing again seals the changed amount, so the new chain differs from the lifted one and
        // verifies.
        QVERIFY(closeTo(b.f.db(), b.reg, d(2025, 3, 4), m));
        QVERIFY(VerifySeals(b.f.db(), b.reg).ok());

        // The lifted first seal stays in the list, before the new one.
        const QList<SealRecord> seals = ListSeals(b.f.db(), b.reg);
        QCOMPARE(seals.size(), 2);
        QVERIFY(seals.at(0).lifted);
        QVERIFY(!seals.at(1).lifted);
        QVERIFY(seals.at(0).chain != seals.at(1).chain);
        // The one reopening keeps its reason, user, the seal it lifted and the closing date before
        // it; a full reopening leaves no new date.
        const QList<ReopeningRecord> reopenings = ListReopenings(b.f.db(), b.reg);
        QCOMPARE(reopenings.size(), 1);
        QCOMPARE(reopenings.first().reason, QStringLiteral("Elírt összeg javítása"));
        QCOMPARE(reopenings.first().user, QStringLiteral("pénztáros"));
        QCOMPARE(reopenings.first().sealId, seals.at(0).id);
        QCOMPARE(reopenings.first().closedUntil, d(2025, 3, 4));
        QVERIFY(!reopenings.first().newClosedUntil.isValid());
    }

    // A closing date before the current one reopens the later part: it needs a reason, lifts
    // the later seal, and the earlier seal keeps verifying.
    void closingEarlierLiftsLaterSeals_data() { test::addEngineRows(); }
    // Closing on to 10 March adds a second seal holding only the later voucher.
    void closingEarlierLiftsLaterSeals()
    {
        KASSZEL_FETCH_ENGINE(e);
        SealedBook b(e);
        ScriptedMessages m;
        QVERIFY(closeTo(b.f.db(), b.reg, d(2025, 3, 10), m));
        QCOMPARE(ListSeals(b.f.db(), b.reg).size(), 2);
        QCOMPARE(ListSeals(b.f.db(), b.reg).at(1).count, 1);
        m.clear();
        // Moving back to 2 March reopens part of the closed period and so needs a reason, as a
        // reopening does.
        QVERIFY(!closeTo(b.f.db(), b.reg, d(2025, 3, 2), m));
        QCOMPARE(m.texts(), QStringList{sealmessages::reasonMissing});
        m.clear();
        // With a reason both seals are lifted and a third is made up to 2 March over the three
        // vouchers of 1 and 2 March; the reopening records the new date.
        QVERIFY(closeTo(b.f.db(), b.reg, d(2025, 3, 2), m, QStringLiteral("Márciusi tétel pótlása")));
        const QList<SealRecord> seals = ListSeals(b.f.db(), b.reg);
        QCOMPARE(seals.size(), 3);
        QVERIFY(seals.at(0).lifted && seals.at(1).lifted && !seals.at(2).lifted);
        QCOMPARE(seals.at(2).count, 3);
        QCOMPARE(ListReopenings(b.f.db(), b.reg).first().newClosedUntil, d(2025, 3, 2));
        // 4 March is open again: changed freely.
        b.exec(QStringLiteral("update penzmozgasok set rontott=null where id=?"), {b.voided});
        QVERIFY(VerifySeals(b.f.db(), b.reg).ok());
    }

    // A closing renumbers and seals from one read of the vouchers: the seal holds the numbers
    // as renumbered (also when the closed period began before any seal) and equals the seal
    // made after renumbering on its own; vouchers after the closing day are renumbered too.
    void closingRenumbersWhatItSeals_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<bool>("sealedBefore");
        QTest::addColumn<int>("count");
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            // Without an earlier seal the closing also covers the 20 December voucher, five in
            // all; with a seal to 31 December only the four January vouchers before 31 January are
            // sealed. Joint and separate numbering both run.
            QTest::addRow("%s joint, closed before any seal", engine) << e << false << false << 5;
            QTest::addRow("%s separate, closed before any seal", engine) << e << true << false << 5;
            QTest::addRow("%s joint, sealed up to the closed day", engine) << e << false << true << 4;
            QTest::addRow("%s separate, sealed up to the closed day", engine) << e << true << true << 4;
        }
    }
    void closingRenumbersWhatItSeals()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(bool, separate);
        QFETCH(bool, sealedBefore);
        QFETCH(int, count);
        // Builds the same book in each fixture: closed to 31 December, numbers out of date order
        // on 5 and 6 January, and a 1 February voucher beyond the new closing day.
        const auto makeBook = [&](CashbookFixture& f) {
            RegisterSetup setup;
            setup.separateNumbering = separate;
            setup.closedUntil = d(2024, 12, 31);
            const int reg = f.addRegister(setup);
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 12, 20), 1, ft(5000));
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2025, 1, 5), 3, ft(1000)); // out of place
            f.insertRawVoucher(reg, VoucherType::Payment, d(2025, 1, 5), 1, ft(200));
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2025, 1, 6), 8, ft(300));
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2025, 1, 6), 7, ft(400));
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2025, 2, 1), 9, ft(500)); // after the closing day
            if (sealedBefore) {
                // The earlier seal is written by SealPeriod inside a committed transaction, with a
                // fixed user and time.
                Transaction tx(f.db());
                SealPeriod(f.db(), OpenRegisterSettings(f.db(), reg), d(2024, 12, 31), QStringLiteral("régi"),
                           QDateTime(d(2025, 1, 1), QTime(8, 0)));
                tx.commit();
            }
            return reg;
        };

        CashbookFixture closed(e);
        const int reg = makeBook(closed);
        ScriptedMessages m;
        // Closing to 31 January renumbers and seals in one go; on failure the last shown text is
        // printed.
        QVERIFY2(closeTo(closed.db(), reg, d(2025, 1, 31), m), qPrintable(m.lastText()));
        QString why;
        // The numbers left by the closing must pass the fixture's consistency check, the 1
        // February voucher included.
        QVERIFY2(test::numberingIsConsistent(closed.db(), reg, &why), qPrintable(why));
        QVERIFY(VerifySeals(closed.db(), reg).ok());
        const SealRecord seal = ListSeals(closed.db(), reg).constLast();
        // The newest seal counts 5 or 4, depending on whether an earlier seal existed.
        QCOMPARE(seal.count, count);

        // The same book renumbered first and sealed afterwards.
        CashbookFixture apart(e);
        const int other = makeBook(apart);
        // The second book is renumbered on its own first and must end with the same numbers.
        QVERIFY(RenumberRegister(apart.db(), other));
        QCOMPARE(apart.numbers(other), closed.numbers(reg));
        {
            Transaction tx(apart.db());
            // Sealing afterwards with an empty user and the current time must give the same chain,
            // so the chain cannot depend on who sealed or when.
            SealPeriod(apart.db(), OpenRegisterSettings(apart.db(), other), d(2025, 1, 31), QString(),
                       QDateTime::currentDateTime());
            tx.commit();
        }
        QCOMPARE(ListSeals(apart.db(), other).constLast().chain, seal.chain);
    }

    // The seals' own records and the register's settings changed behind the program's back,
    // most of them after a sealed amount was changed: each found. The register is closed twice,
    // up to 4 and to 10 March.
    void tamperedSealRecordsAreFound_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<bool>("amountToo");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        using K = SealFinding::Kind;
        struct Row {
            const char* name;
            bool amountToo;
            K kind;
            const char* named;
        };
        // Rows with amountToo also change a sealed amount first, yet expect the seal-record
        // finding, not Changed. Seals 1 and 2 belong to the closings to 4 and 10 March: removing
        // all or the newest leaves the register closed beyond its seals, removing the first or
        // renumbering the second leaves a gap, and moving or clearing the stored date is
        // ClosingMoved. Register settings changes are SettingsChanged, but with the seals' copy
        // edited to agree they come back as Broken.
        const QList<Row> rows{
            {"lifted", true, K::Lifted, "2025.03.04."},
            {"lifted with a made-up reopening", true, K::Lifted, "2025.03.04."},
            {"seals deleted", true, K::ClosedBeyond, "nincs pecsétje"},
            {"newest seal deleted", true, K::ClosedBeyond, "csak 2025.03.04. napig"},
            {"first seal deleted", true, K::Gap, "1. pecsét"},
            {"sequence renumbered", false, K::Gap, "2. pecsét"},
            {"closing date moved back", true, K::ClosingMoved, "2025.03.04. napig van lezárva"},
            {"reopened in SQL", true, K::ClosingMoved, "nincs lezárva"},
            {"opening balance", false, K::SettingsChanged, "nyitó egyenleg"},
            {"prefix", false, K::SettingsChanged, "előtag"},
            {"numbering mode", false, K::SettingsChanged, "sorszámozás módja"},
            {"settings with the seals' copy", false, K::Broken, "2025.03.04."},
        };
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (const Row& r : rows) {
                // Row names double as the tampering key the test compares; the named texts are
                // read as UTF-8.
                QTest::addRow("%s %s", e == DbEngine::Sqlite ? "sqlite" : "postgres", r.name)
                    << e << QString::fromLatin1(r.name) << r.amountToo << int(r.kind)
                    << QString::fromUtf8(r.named);
            }
        }
    }
    void tamperedSealRecordsAreFound()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, tampering);
        QFETCH(bool, amountToo);
        QFETCH(int, kind);
        QFETCH(QString, named);
        SealedBook b(e);
        ScriptedMessages m;
        // The second closing, to 10 March, makes the two seals the rows refer to; both verify
        // before any change.
        QVERIFY(closeTo(b.f.db(), b.reg, d(2025, 3, 10), m));
        QVERIFY(VerifySeals(b.f.db(), b.reg).ok());
        if (amountToo) {
            b.exec(QStringLiteral("update penzmozgasok set bevetel=bevetel+1, osszeg1=osszeg1+1 where id=?"),
                   {b.second});
        }
        // Sets columns on every seal of the register; where adds a condition that starts with "
        // and".
        const auto seals = [&](const QString& set, const QString& where = QString()) {
            b.exec(QStringLiteral("update penztarpecsetek set %1 where penztarid=?%2").arg(set, where),
                   {b.reg});
        };
        // Deletes the rows that refer to the chosen seals by pecsetid before the seals themselves.
        const auto removeSeals = [&](const QString& where) {
            b.exec(QStringLiteral(
                       "delete from penztarpecsetnapok where pecsetid in (select id from penztarpecsetek "
                       "where penztarid=?%1)")
                       .arg(where),
                   {b.reg});
            b.exec(QStringLiteral("delete from penztarpecsetek where penztarid=?%1").arg(where), {b.reg});
        };
        // Sets columns on the register's own row.
        const auto registerSet = [&](const QString& set) {
            b.exec(QStringLiteral("update penztarak set %1 where id=?").arg(set), {b.reg});
        };
        if (tampering == QLatin1String("lifted")) {
            seals(QStringLiteral("feloldva='T'"));
        } else if (tampering == QLatin1String("lifted with a made-up reopening")) {
            // In this book no reopening exists, so a seal pointing to a made-up one still counts
            // as Lifted.
            seals(QStringLiteral("feloldva='T', nyitasid=12345"));
        } else if (tampering == QLatin1String("seals deleted")) {
            removeSeals(QString());
        } else if (tampering == QLatin1String("newest seal deleted")) {
            removeSeals(QStringLiteral(" and sorszam=2"));
        } else if (tampering == QLatin1String("first seal deleted")) {
            removeSeals(QStringLiteral(" and sorszam=1"));
        } else if (tampering == QLatin1String("sequence renumbered")) {
            seals(QStringLiteral("sorszam=3"), QStringLiteral(" and sorszam=2"));
        } else if (tampering == QLatin1String("closing date moved back")) {
            registerSet(QStringLiteral("lezartidoszak='2025-03-04'"));
        } else if (tampering == QLatin1String("reopened in SQL")) {
            registerSet(QStringLiteral("lezartidoszak=null"));
        } else if (tampering == QLatin1String("opening balance")) {
            registerSet(QStringLiteral("nyitoegyenleg=nyitoegyenleg+10000"));
        } else if (tampering == QLatin1String("prefix")) {
            registerSet(QStringLiteral("elotag='X'"));
        } else if (tampering == QLatin1String("numbering mode")) {
            registerSet(QStringLiteral("bkkulonsorszam=0"));
        } else if (tampering == QLatin1String("settings with the seals' copy")) {
            registerSet(QStringLiteral("elotag='X'"));
            // The seals' stored copy is edited to agree with the changed prefix, which turns the
            // finding into Broken rather than SettingsChanged.
            seals(QStringLiteral("beallitas=replace(beallitas,'ELOTAG=0:;','ELOTAG=1:X;')"));
        }
        const SealFinding f = VerifySeals(b.f.db(), b.reg);
        QCOMPARE(int(f.kind), kind);
        QVERIFY2(f.message().contains(named), qPrintable(f.message()));
    }

    // Data of an older build: seals without numbers, a lifted seal without its reopening, a
    // register closed before closings were sealed. The schema upgrade completes them once, and
    // they verify; seals removed after it are not taken for an older closing.
    void olderSealRecordsAreCompleted_data() { test::addEngineRows(); }
    // Closing to 4 March, to 10 March and back to 2 March leaves three seals, the first two lifted
    // by the one reopening.
    void olderSealRecordsAreCompleted()
    {
        KASSZEL_FETCH_ENGINE(e);
        SealedBook b(e);
        ScriptedMessages m;
        QVERIFY(closeTo(b.f.db(), b.reg, d(2025, 3, 10), m));
        QVERIFY(closeTo(b.f.db(), b.reg, d(2025, 3, 2), m, QStringLiteral("Pótlás")));
        RegisterSetup older;
        older.name = QStringLiteral("Régi pénztár");
        older.closedUntil = d(2024, 12, 31);
        // A second register closed to 31 December 2024 with no seal at all.
        const int oldReg = b.f.addRegister(older);
        // These three updates give the data of an older build: no seal numbers or reopening ids,
        // lezartpecsetnelkul cleared and the Build setting put to '20'.
        b.exec(QStringLiteral("update penztarpecsetek set sorszam=null, nyitasid=null"));
        b.exec(QStringLiteral("update penztarak set lezartpecsetnelkul=null"));
        b.exec(QStringLiteral("update beallitasok set ertek='20' where cim='Build'"));
        // Before the upgrade the register closed without seals is found closed beyond its seals.
        QCOMPARE(int(VerifySeals(b.f.db(), oldReg).kind), int(SealFinding::Kind::ClosedBeyond));

        ScriptedMessages upgrade;
        // The upgrade must succeed, printing its texts otherwise, and after it both registers
        // verify.
        QVERIFY2(EnsureCompanySchema(b.f.db(), upgrade), qPrintable(upgrade.texts().join(QLatin1Char('\n'))));
        QVERIFY2(VerifySeals(b.f.db(), b.reg).ok(), qPrintable(VerifySeals(b.f.db(), b.reg).message()));
        QVERIFY(VerifySeals(b.f.db(), oldReg).ok());
        const QList<SealRecord> seals = ListSeals(b.f.db(), b.reg);
        QCOMPARE(seals.size(), 3);
        const qint64 reopening = ListReopenings(b.f.db(), b.reg).first().id;
        // Sequences run 1 to 3 in order; each lifted seal points to the one reopening and the open
        // one to 0.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(seals.at(i).sequence, i + 1);
            QCOMPARE(seals.at(i).reopeningId, seals.at(i).lifted ? reopening : 0);
        }

        // Seals deleted after the upgrade are found closed beyond again: the second upgrade call
        // does not take them for an older closing.
        b.exec(QStringLiteral("delete from penztarpecsetek where penztarid=?"), {b.reg});
        QVERIFY(EnsureCompanySchema(b.f.db(), upgrade));
        QCOMPARE(int(VerifySeals(b.f.db(), b.reg).kind), int(SealFinding::Kind::ClosedBeyond));
    }

    // The seal code printed on a cash report: its seal found and matched; after a change the
    // first changed voucher is named, even once every seal was lifted in SQL and the period
    // closed again; a code that no seal has and the book does not give is told so.
    void sealCodeIsChecked_data() { test::addEngineRows(); }
    void sealCodeIsChecked()
    {
        KASSZEL_FETCH_ENGINE(e);
        SealedBook b(e);
        const SealRecord sealed = ListSeals(b.f.db(), b.reg).first();
        // The short code of the first seal, 19 characters as chainIsTheSameOnBothEngines checks.
        const QString code = ShortSealValue(sealed.chain);
        const SealCodeCheck holds = VerifySealCode(b.f.db(), b.reg, code);
        QVERIFY2(holds.ok(), qPrintable(holds.message()));
        QCOMPARE(holds.seal.id, sealed.id);
        // A leading space, lower case and missing dashes still find the seal.
        QVERIFY(VerifySealCode(b.f.db(), b.reg, QStringLiteral(" ") + code.toLower().remove(QLatin1Char('-')))
                    .ok());
        // Too short, the right shape with the letter G, and empty are all BadCode, while a
        // well-formed code no seal has is NotFound.
        for (const QString& bad :
             {QStringLiteral("1234"), QStringLiteral("GGGG-0000-0000-0000"), QString()}) {
            QCOMPARE(int(VerifySealCode(b.f.db(), b.reg, bad).result), int(SealCodeCheck::Result::BadCode));
        }
        QCOMPARE(int(VerifySealCode(b.f.db(), b.reg, QStringLiteral("0000-0000-0000-0001")).result),
                 int(SealCodeCheck::Result::NotFound));

        // A determined editor: an amount changed, every seal lifted and the register opened in SQL,
        // then closed again through the program.
        b.exec(QStringLiteral("update penzmozgasok set bevetel=bevetel+1, osszeg1=osszeg1+1 where id=?"),
               {b.second});
        // Every seal lifted and the date cleared in SQL, then closed again through closeTo, which
        // seals the changed amount anew.
        b.exec(QStringLiteral("update penztarpecsetek set feloldva='T'"));
        b.exec(QStringLiteral("update penztarak set lezartidoszak=null"));
        ScriptedMessages m;
        QVERIFY(closeTo(b.f.db(), b.reg, d(2025, 3, 4), m));
        // The old code still finds its lifted seal, which no longer matches the book: Differs,
        // with the changed voucher named.
        const SealCodeCheck differs = VerifySealCode(b.f.db(), b.reg, code);
        QCOMPARE(int(differs.result), int(SealCodeCheck::Result::Differs));
        QCOMPARE(int(differs.finding.kind), int(SealFinding::Kind::Changed));
        QVERIFY2(differs.message().contains(QStringLiteral("2025-B00002")), qPrintable(differs.message()));
        const QString newCode = ShortSealValue(ListSeals(b.f.db(), b.reg).constLast().chain);
        // The newest seal's code holds.
        QVERIFY(VerifySealCode(b.f.db(), b.reg, newCode).ok());

        // The old seal's rows gone as well: nothing has the code, and the book no longer gives it.
        b.exec(QStringLiteral("delete from penztarpecsetnapok where pecsetid=?"), {sealed.id});
        b.exec(QStringLiteral("delete from penztarpecsetek where id=?"), {sealed.id});
        QCOMPARE(int(VerifySealCode(b.f.db(), b.reg, code).result), int(SealCodeCheck::Result::NotFound));
    }

    // The same vouchers give the same chain on both engines.
    void chainIsTheSameOnBothEngines()
    {
        // Skipped unless a PostgreSQL test server is available.
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        SealedBook lite(DbEngine::Sqlite);
        SealedBook pg(DbEngine::Postgres);
        // The first seal's chain is 64 characters and the same on both engines; its short value is
        // 19.
        const QString chain = ListSeals(lite.f.db(), lite.reg).first().chain;
        QCOMPARE(chain.size(), 64);
        QCOMPARE(ListSeals(pg.f.db(), pg.reg).first().chain, chain);
        QCOMPARE(ShortSealValue(chain).size(), 19);
    }
};

QTEST_GUILESS_MAIN(TestPeriodSeal)
#include "tst_periodseal.moc"
