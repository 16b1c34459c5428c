/*
 * Exercises the command-line tool's voucher, register, rate and history commands against one test
 * company, created once in initTestCase and then shared by every slot. Each check drives the tool
 * through the run and add helpers, reads its exit code, stdout and stderr, and then queries the
 * company database directly, mostly through series(), to confirm what was or was not stored.
 * QtTest runs the slots in declaration order, and later slots depend on state left by earlier
 * ones: deleteVoidAndReorder creates "Kassza 2", which voucherNumberRefusals and
 * actsAsTheLoggedInUser both use. main runs the whole class once for each database engine.
 */
#include "clicompany.h"
#include "clirunner.h"
#include "db/database.h"
#include "users/passwordhash.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// The voucher, register and rate commands run as a logged-in user, on each engine.
class TestCmdVoucher : public QObject {
    Q_OBJECT

  public:
    // The engine is handed straight to the shared company fixture, so one instance of this class
    // covers exactly one engine.
    explicit TestCmdVoucher(DbEngine engine) : m_company(engine) {}

  private:
    // Holds the one company that every slot adds to; nothing is reset between slots, so counts and
    // numbers must be read relative to what earlier slots left.
    test::CliCompany m_company;
    // Last year: every day of it lies behind today, so the scenario runs the same on any day.
    int m_year = QDate::currentDate().year() - 1;

    // Runs the tool as the given user, by default "Rendszergazda" with an empty password; callers
    // pass only the command words, and the fixture supplies the rest.
    test::CliResult run(QStringList args, const QString& login = QStringLiteral("Rendszergazda"),
                        const QString& password = QString())
    {
        return m_company.run(args, login, password);
    }
    // A voucher dated in the scenario's year (the tool refuses later dates than today).
    QString day(int month, int dayOfMonth) const
    {
        return QDate(m_year, month, dayOfMonth).toString(Qt::ISODate);
    }
    // Records one voucher with a fixed partner, title and document number, so only register, type,
    // date and amount vary; the extra options in more go after --amount. Stdout holds the new
    // voucher number on success.
    test::CliResult add(const QString& registerRef, const QString& type, const QString& date,
                        const QString& amount, const QStringList& more = {})
    {
        return run(QStringList{QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
                               registerRef, QStringLiteral("--type"), type, QStringLiteral("--date"), date,
                               QStringLiteral("--partner"), QStringLiteral("Kovács Béla"),
                               QStringLiteral("--title"), QStringLiteral("Egyéb"),
                               QStringLiteral("--document"), QStringLiteral("D-1"),
                               QStringLiteral("--amount"), amount} +
                   more);
    }
    // Hands out a new database handle on each call, released when the pointer goes out of scope,
    // so each check sees what the separate tool process committed.
    std::unique_ptr<Database> company() { return m_company.companyDb(); }
    // Voucher numbers of the register in (date, type, number) order, as "date type number".
    QStringList series(const QString& registerName)
    {
        auto db = company();
        // Ordering by date, then type, then number matches the order of a correctly renumbered
        // series, so comparisons can use plain lists.
        QSqlQuery q =
            db->exec(QStringLiteral("select hp.datum,hp.tipus,hp.sorszam,hp.rontott from penzmozgasok hp "
                                    "join penztarak p on p.id=hp.penztarid where p.megnevezes=? "
                                    "order by hp.datum,hp.tipus,hp.sorszam"),
                     {registerName});
        QStringList rows;
        while (q.next()) {
            // The year is dropped, since every voucher of the scenario lies in m_year. A voided
            // voucher (rontott 'T') gets " R" appended, for example "02-02 B 2 R".
            rows << QStringLiteral("%1 %2 %3%4")
                        .arg(q.value(0).toDate().toString(QStringLiteral("MM-dd")), q.value(1).toString(),
                             q.value(2).toString(),
                             q.value(3).toString() == QLatin1String("T") ? QStringLiteral(" R") : QString());
        }
        return rows;
    }

  private Q_SLOTS:
    // Creates the company and its default register "Főpénztár"; every slot that follows depends on
    // this having passed.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
    }

    // Receipts and payments recorded one by one; a later voucher dated earlier in the year takes
    // its place and the later ones of its series move up.
    void laterVoucherDatedEarlierRenumbers()
    {
        // Main-register numbers have the form year-type-five digits, for example "<year>-B00001".
        const QString y = QString::number(m_year);
        // "Főpénztár" numbers receipts and payments separately, without prefix.
        QCOMPARE(add(QStringLiteral("Főpénztár"), QStringLiteral("B"), day(3, 10), QStringLiteral("1000"))
                     .out.trimmed(),
                 y + QStringLiteral("-B00001"));
        QCOMPARE(add(QStringLiteral("Főpénztár"), QStringLiteral("K"), day(3, 12), QStringLiteral("200"))
                     .out.trimmed(),
                 y + QStringLiteral("-K00001"));
        QCOMPARE(add(QStringLiteral("Főpénztár"), QStringLiteral("B"), day(3, 15), QStringLiteral("500"))
                     .out.trimmed(),
                 y + QStringLiteral("-B00002"));
        // Dated 11 March, between B1 (10 March) and B2 (15 March), so it takes number 2 and pushes
        // the 15 March receipt to 3. The second line of 2 brings the lines to 1233, which the cash
        // rounding turns into the 1235 checked below.
        const test::CliResult earlier =
            add(QStringLiteral("Főpénztár"), QStringLiteral("B"), day(3, 11), QStringLiteral("1231"),
                {QStringLiteral("--title2"), QStringLiteral("Kerekítés"), QStringLiteral("--document2"),
                 QStringLiteral("D-2"), QStringLiteral("--amount2"), QStringLiteral("2")});
        QVERIFY2(earlier.exitCode == 0, qPrintable(earlier.err));
        QCOMPARE(earlier.out.trimmed(), y + QStringLiteral("-B00002"));
        QCOMPARE(add(QStringLiteral("Főpénztár"), QStringLiteral("K"), day(3, 1), QStringLiteral("5"))
                     .out.trimmed(),
                 y + QStringLiteral("-K00001"));
        // The payment dated 1 March took K1, so the 12 March payment moved to K2. The receipts run
        // B1, B2, B3 by date.
        QCOMPARE(series(QStringLiteral("Főpénztár")),
                 (QStringList{QStringLiteral("03-01 K 1"), QStringLiteral("03-10 B 1"),
                              QStringLiteral("03-11 B 2"), QStringLiteral("03-12 K 2"),
                              QStringLiteral("03-15 B 3")}));
        auto db = company();
        // Amounts are stored times 10000, four decimals. The receipt is found by its first line of
        // 1231, and its stored total must be 1235.
        QCOMPARE(db->scalar(QStringLiteral("select bevetel from penzmozgasok where osszeg1=?"),
                            {qint64(1231) * 10000})
                     .toLongLong(),
                 qint64(1235) * 10000);

        const test::CliResult list = run({QStringLiteral("register"), QStringLiteral("list")});
        QVERIFY2(list.exitCode == 0, qPrintable(list.err));
        // Balance 2 530 Ft is the receipts 1000 + 1235 + 500 = 2735 less the payments 200 + 5 =
        // 205.
        QVERIFY2(list.out.contains(QStringLiteral("Főpénztár\tFt\tSzabad\t2 530 Ft")), qPrintable(list.out));
    }

    // Each row feeds a receipt into "Főpénztár" with the given amount and extra options; the
    // message is matched as a substring of stderr.
    void refusalsExitWithTheCheckMessage_data()
    {
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addRow("zero amount") << QStringList{} << "0"
                                     << "Kérem, töltse ki az összeg mezőt!";
        QTest::addRow("rounds to zero") << QStringList{} << "2"
                                        << "A bizonylat (kerekítés utáni) összesen értéke nem lehet 0!";
        QTest::addRow("line 3 without line 2")
            << QStringList{"--title3", "X", "--document3", "D", "--amount3", "5"} << "100"
            << "Kérem, töltse ki a 2. sort, vagy hagyja a 3.sort üresen!";
        QTest::addRow("text too long") << QStringList{"--text", QString(101, QLatin1Char('x'))} << "100"
                                       << "A(z) 1. sor szövege legfeljebb 100 karakter lehet!";
        QTest::addRow("option given twice") << QStringList{"--title", "Másik"} << "100"
                                            << "csak egyszer adható meg";
        QTest::addRow("bad amount") << QStringList{} << "12a"
                                    << "Hibás összeg: 12a";
    }
    void refusalsExitWithTheCheckMessage()
    {
        QFETCH(QStringList, more);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        // Counting before and after shows that a refused voucher leaves no row behind.
        const int before = series(QStringLiteral("Főpénztár")).size();
        const test::CliResult r =
            add(QStringLiteral("Főpénztár"), QStringLiteral("B"), day(3, 5), amount, more);
        // A repeated option is an argument error with exit code 2; the test tells it apart by the
        // word "egyszer" in its message. Every other refusal here is a check failure with exit
        // code 1.
        QCOMPARE(r.exitCode, message.contains(QLatin1String("egyszer")) ? 2 : 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(series(QStringLiteral("Főpénztár")).size(), before);
    }

    void futureDateIsRefused()
    {
        // Tomorrow is always later than the tool's today, so this date fails whatever day the test
        // runs on.
        const test::CliResult r =
            add(QStringLiteral("Főpénztár"), QStringLiteral("B"),
                QDate::currentDate().addDays(1).toString(Qt::ISODate), QStringLiteral("100"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("A dátum 1980.01.01. és a mai nap közé kell essen!")),
                 qPrintable(r.err));
    }

    // A register of joint numbering: delete closes the gap, void keeps the number, and vouchers
    // of one day can swap places.
    void deleteVoidAndReorder()
    {
        // Joint numbering means receipts and payments share one series; "K2" is the register's
        // prefix, so numbers look like "<year>-K2-00001".
        const test::CliResult added =
            run({QStringLiteral("register"), QStringLiteral("add"), QStringLiteral("--name"),
                 QStringLiteral("Kassza 2"), QStringLiteral("--joint-numbering"), QStringLiteral("--prefix"),
                 QStringLiteral("K2"), QStringLiteral("--opening"), QStringLiteral("1000")});
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));
        QStringList ids;
        // Even i gives B and odd i gives K; i / 2 puts numbers 1 and 2 on 1 February and 3 and 4
        // on 2 February.
        for (int i = 0; i < 4; ++i) {
            const test::CliResult r =
                add(QStringLiteral("Kassza 2"), i % 2 ? QStringLiteral("K") : QStringLiteral("B"),
                    day(2, 1 + i / 2), QStringLiteral("100"));
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
            QVERIFY(r.out.startsWith(QString::number(m_year) + QStringLiteral("-K2-0000")));
        }
        // Turns a current serial number into the voucher's database id. The id stays the same when
        // renumbering changes the number.
        auto idOf = [&](int number) {
            auto db = company();
            return db
                ->scalar(
                    QStringLiteral("select hp.id from penzmozgasok hp join penztarak p on p.id=hp.penztarid "
                                   "where p.megnevezes='Kassza 2' and hp.sorszam=?"),
                    {number})
                .toString();
        };
        // A voucher is named by its ID or, with its register, by its number in any letter case.
        const auto numbered = [this](const QString& action, int n) {
            // The prefix is written in lower case ("k2") on purpose, and the number is zero-padded
            // to five digits, for example "<year>-k2-00003".
            return run({QStringLiteral("voucher"), action, QStringLiteral("--register"),
                        QStringLiteral("Kassza 2"),
                        QStringLiteral("%1-k2-%2").arg(m_year).arg(n, 5, 10, QLatin1Char('0'))});
        };
        // 1 B and 2 K on 1 Feb, 3 B and 4 K on 2 Feb.
        const QString second = idOf(2);
        // Number 2 is the last voucher of 1 February, so moving it later would cross the day, and
        // the tool refuses with exit code 1.
        QCOMPARE(run({QStringLiteral("voucher"), QStringLiteral("move-later"), second}).exitCode, 1);
        // Moving number 2 earlier swaps it with number 1 on the same day, and the tool prints its
        // new number. The id in second now belongs to number 1.
        const test::CliResult moved = numbered(QStringLiteral("move-earlier"), 2);
        QVERIFY2(moved.exitCode == 0, qPrintable(moved.err));
        QCOMPARE(moved.out.trimmed(), QStringLiteral("%1-K2-00001").arg(m_year));
        QCOMPARE(series(QStringLiteral("Kassza 2")),
                 (QStringList{QStringLiteral("02-01 B 2"), QStringLiteral("02-01 K 1"),
                              QStringLiteral("02-02 B 3"), QStringLiteral("02-02 K 4")}));
        // Voids number 3 (the 2 February receipt) by id; the repeated void below names it by
        // number instead, and must be refused.
        QCOMPARE(run({QStringLiteral("voucher"), QStringLiteral("void"), idOf(3)}).exitCode, 0);
        const test::CliResult again = numbered(QStringLiteral("void"), 3);
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains(QStringLiteral("A kijelölt tétel már le van rontva!")));
        // Deletes the voucher whose id is held in second, now number 1. The later vouchers each
        // move up by one, while the voided one stays in the series.
        QCOMPARE(run({QStringLiteral("voucher"), QStringLiteral("delete"), second}).exitCode, 0);
        // Formerly "02-01 B 2", "02-02 B 3" voided and "02-02 K 4"; each has moved up one after
        // the delete.
        QCOMPARE(series(QStringLiteral("Kassza 2")),
                 (QStringList{QStringLiteral("02-01 B 1"), QStringLiteral("02-02 B 2 R"),
                              QStringLiteral("02-02 K 3")}));
        // Opening 1000 + 100 - 100 (the voided receipt is left out).
        QVERIFY(run({QStringLiteral("register"), QStringLiteral("list")})
                    .out.contains(QStringLiteral("Kassza 2\tFt\tSzabad\t1 000 Ft")));
        // Now the register has vouchers: its numbering is locked.
        const test::CliResult locked =
            run({QStringLiteral("register"), QStringLiteral("edit"), QStringLiteral("Kassza 2"),
                 QStringLiteral("--separate-numbering")});
        // Switching to separate numbering is refused once the register holds vouchers.
        QCOMPARE(locked.exitCode, 1);
    }

    // An edit is recorded in the voucher's history with the old and the new value; an edit or a
    // delete cut short before it is stored leaves neither the change nor its history.
    void editIsRecordedInTheHistory()
    {
        // A fresh register with separate numbering and no prefix, so its only voucher is easy to
        // name and count.
        const QString reg = QStringLiteral("Kassza 3");
        QCOMPARE(
            run({QStringLiteral("register"), QStringLiteral("add"), QStringLiteral("--name"), reg}).exitCode,
            0);
        // Stdout of add is the new voucher number, used from here on to name the voucher.
        const QString number = add(reg, QStringLiteral("B"), day(4, 1), QStringLiteral("100")).out.trimmed();
        // A run that ends at once, as in a power cut, at the named point.
        const auto cutShort = [&](const QStringList& args, const QString& point) {
            // The tool is run directly rather than through run(), so the fault-point variable can
            // be added to the fixture's environment. The process is expected to end with exit code
            // 86 at that point.
            QProcessEnvironment env = m_company.environment();
            env.insert(QStringLiteral("KASSZEL_CRASH_AT"), point);
            return test::runCli(args + m_company.dataOptions() +
                                    QStringList{QStringLiteral("--login"), QStringLiteral("Rendszergazda")},
                                env);
        };
        const auto edit = [&](const QString& partner) {
            return QStringList{QStringLiteral("voucher"),
                               QStringLiteral("edit"),
                               QStringLiteral("--register"),
                               reg,
                               number,
                               QStringLiteral("--partner"),
                               partner};
        };
        // History output is tab-separated with a header line; trimming drops the final newline, so
        // the lines can be counted exactly.
        const auto history = [&] { return run({QStringLiteral("history"), reg, number}).out.trimmed(); };
        const test::CliResult edited = run(edit(QStringLiteral("Szabó Anna")));
        QVERIFY2(edited.exitCode == 0, qPrintable(edited.err));

        // Kept as the reference: neither cut-short run below may change it.
        const QString recorded = history();
        const QStringList lines = recorded.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Időpont\tFelhasználó\tMunkaállomás\tMűvelet\tBizonylat\tDátum\t"
                                          "Változások"));
        const QStringList first = lines[1].split(QLatin1Char('\t'));
        const QStringList second = lines[2].split(QLatin1Char('\t'));
        // Columns 3 to 5 are the action, the voucher number and the voucher date. The first row is
        // the recording, the second the edit.
        QCOMPARE(first.mid(3, 3), (QStringList{QStringLiteral("rögzítés"), number, day(4, 1)}));
        QCOMPARE(first[1], QStringLiteral("Rendszergazda"));
        QCOMPARE(second.mid(3, 3), (QStringList{QStringLiteral("módosítás"), number, day(4, 1)}));
        // The changes column must name the changed field together with both the old and the new
        // partner.
        QVERIFY2(second[6].contains(QStringLiteral("Név")) &&
                     second[6].contains(QStringLiteral("Kovács Béla")) &&
                     second[6].contains(QStringLiteral("Szabó Anna")),
                 qPrintable(second[6]));

        // The run stops at the commit of the edit, so nothing of that edit may appear: the same
        // history, one voucher, and the partner left at "Szabó Anna".
        QCOMPARE(cutShort(edit(QStringLiteral("Más Név")), QStringLiteral("voucher.save.commit")).exitCode,
                 86);
        QCOMPARE(history(), recorded);
        QCOMPARE(series(reg).size(), 1);
        QCOMPARE(company()
                     ->scalar(QStringLiteral("select ugyfelnev from penzmozgasok where penztarid=(select id "
                                             "from penztarak where megnevezes=?)"),
                              {reg})
                     .toString(),
                 QStringLiteral("Szabó Anna"));

        // Cuts a delete short at its commit; the voucher and its history must both survive
        // unchanged.
        const test::CliResult cut = cutShort(
            {QStringLiteral("voucher"), QStringLiteral("delete"), QStringLiteral("--register"), reg, number},
            QStringLiteral("voucher.action.commit"));
        QCOMPARE(cut.exitCode, 86);
        QCOMPARE(history(), recorded);
        QCOMPARE(series(reg).size(), 1);
    }

    // A number names a voucher only together with its register, in that register's own form.
    void voucherNumberRefusals_data()
    {
        // Each row names a voucher for "voucher void" in some wrong way; every one must fail with
        // exit code 1 and the given message.
        QTest::addColumn<QStringList>("reference");
        QTest::addColumn<QString>("message");
        const QString y = QString::number(m_year);
        QTest::addRow("number without its register")
            << QStringList{y + "-B00001"} << "(a bizonylat sorszámához adja meg a pénztárat is: --register)";
        QTest::addRow("type letter of no series") << QStringList{"--register", "Főpénztár", y + "-X00001"}
                                                  << "Nincs ilyen bizonylat: " + y + "-X00001";
        QTest::addRow("number of a later year")
            << QStringList{"--register", "Főpénztár", QString::number(m_year + 1) + "-B00001"}
            << "Nincs ilyen bizonylat: " + QString::number(m_year + 1) + "-B00001";
        // "Kassza 2" carries the prefix K2, so a number without it names nothing in that register.
        QTest::addRow("prefix left out") << QStringList{"--register", "Kassza 2", y + "-00001"}
                                         << "Nincs ilyen bizonylat: " + y + "-00001";
        QTest::addRow("no such register")
            << QStringList{"--register", "Nincs ilyen", y + "-B00001"} << "Nincs ilyen pénztár: Nincs ilyen";
    }
    void voucherNumberRefusals()
    {
        QFETCH(QStringList, reference);
        QFETCH(QString, message);
        // The whole series is compared, not just its size, so a void landing on the wrong voucher
        // would also show.
        const QStringList before = series(QStringLiteral("Főpénztár"));
        const test::CliResult r =
            run(QStringList{QStringLiteral("voucher"), QStringLiteral("void")} + reference);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(series(QStringLiteral("Főpénztár")), before);
    }

    void awkwardTextIsStoredExactly()
    {
        // Quotes, semicolons, SQL comment marks and SQL-like fragments must be stored exactly as
        // given.
        const QString partner = QStringLiteral("O'Brien \"Kft\"; 100% -- '); drop table penzmozgasok;");
        const test::CliResult r =
            run({QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
                 QStringLiteral("Főpénztár"), QStringLiteral("--type"), QStringLiteral("K"),
                 QStringLiteral("--date"), day(3, 20), QStringLiteral("--partner"), partner,
                 QStringLiteral("--title"), QStringLiteral("50% ' _x"), QStringLiteral("--document"),
                 QStringLiteral("a;b'c"), QStringLiteral("--text"), QStringLiteral("\" or 1=1 --"),
                 QStringLiteral("--amount"), QStringLiteral("10")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        auto db = company();
        // The voucher is found again by its partner name, bound as a parameter, and each text
        // field must read back exactly as written.
        QSqlQuery q = db->exec(
            QStringLiteral("select jogcim1,bizonylatszam1,szoveg1 from penzmozgasok where ugyfelnev=?"),
            {partner});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("50% ' _x"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("a;b'c"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("\" or 1=1 --"));
        // Recording the voucher also added the partner to the partner table, with the voucher's
        // type K.
        QCOMPARE(
            db->scalar(QStringLiteral("select tipus from ugyfel where megnevezes=?"), {partner}).toString(),
            QStringLiteral("K"));
    }

    // Amounts: more decimals than the register keeps are rounded as they are entered, so the
    // lines, the rounding and the total add up; amounts beyond the bound are refused by name;
    // and sums of older rows beyond 64 bits are an error with a message, never a wrapped value.
    void amountsAreRoundedBoundedAndSummedWithoutOverflow()
    {
        QCOMPARE(run({QStringLiteral("register"), QStringLiteral("add"), QStringLiteral("--name"),
                      QStringLiteral("Óriás")})
                     .exitCode,
                 0);
        // A comma is accepted as the decimal mark. The "Óriás" register keeps whole forints, so
        // 12,5 is rounded when it is entered.
        const test::CliResult rounded =
            add(QStringLiteral("Óriás"), QStringLiteral("B"), day(3, 1), QStringLiteral("12,5"));
        QVERIFY2(rounded.exitCode == 0, qPrintable(rounded.err));
        auto db = company();
        QSqlQuery q =
            db->exec(QStringLiteral("select hp.osszeg1,hp.bevetel from penzmozgasok hp join penztarak "
                                    "p on p.id=hp.penztarid where p.megnevezes='Óriás'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 13 * 10000); // 12,5 -> 13 (half away from zero)
        QCOMPARE(q.value(1).toLongLong(), 15 * 10000); // cash-rounded total; the rounding is 2
        // Releases the result set before the same connection runs further statements.
        q.finish();

        // Just over 922 trillion, close to the largest whole amount whose four-decimal form fits
        // in 64 bits. It is still far above the line bound, so the bound check fires rather than
        // any overflow.
        const test::CliResult tooLarge =
            add(QStringLiteral("Óriás"), QStringLiteral("B"), day(3, 1), QStringLiteral("922337203685477"));
        QCOMPARE(tooLarge.exitCode, 1);
        QVERIFY2(tooLarge.err.contains(QStringLiteral("A(z) 1. sor összege legfeljebb 99 999 999 lehet!")),
                 qPrintable(tooLarge.err));
        // The opening balance has the same bound: 100000000 is one over 99 999 999.
        const test::CliResult opening =
            run({QStringLiteral("register"), QStringLiteral("edit"), QStringLiteral("Óriás"),
                 QStringLiteral("--opening"), QStringLiteral("100000000")});
        QCOMPARE(opening.exitCode, 1);
        QVERIFY(opening.err.contains(QStringLiteral("A(z) nyitó egyenleg legfeljebb 99 999 999 lehet!")));

        // Rows written before the bound: their sum does not fit in 64 bits.
        const int reg =
            db->scalar(QStringLiteral("select id from penztarak where megnevezes='Óriás'")).toInt();
        // Writes two rows straight into the table, bypassing the tool's bound. Each is near the
        // signed 64-bit limit of 9223372036854775807, so their sum cannot fit.
        for (int i = 0; i < 2; ++i) {
            db->exec(
                QStringLiteral("insert into penzmozgasok (tipus,sorszam,bevetel,kiadas,datum,ugyfelnev,"
                               "bizonylatszam1,jogcim1,osszeg1,penztarid,arfolyam) "
                               "values ('B',?,?,0,?,'Régi','R-1','Régi',?,?,1)"),
                {10 + i, qint64(9223372036854770000), QDate(m_year, 3, 2), qint64(9223372036854770000), reg});
        }
        // Both the register list and the journal add up these rows, and both must stop with this
        // message rather than print a wrapped total.
        const QString overflow =
            QStringLiteral("Az összegek túllépik a program által kezelhető legnagyobb értéket");
        for (const QStringList& args : {QStringList{QStringLiteral("register"), QStringLiteral("list")},
                                        QStringList{QStringLiteral("journal"), QStringLiteral("Óriás")}}) {
            const test::CliResult r = run(args);
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(overflow), qPrintable(args.join(' ') + ": " + r.err));
        }
        // Removing the raw rows restores a summable register, and the list works again; later
        // slots list all registers.
        db->exec(QStringLiteral("delete from penzmozgasok where penztarid=? and ugyfelnev='Régi'"), {reg});
        QCOMPARE(run({QStringLiteral("register"), QStringLiteral("list")}).exitCode, 0);
    }

    void ratesAndForeignRegisters()
    {
        // With only forint registers, no rate can be recorded yet.
        const test::CliResult none =
            run({QStringLiteral("rate"), QStringLiteral("add"), QStringLiteral("--currency"),
                 QStringLiteral("EUR"), QStringLiteral("--rate"), QStringLiteral("390")});
        QCOMPARE(none.exitCode, 1);
        QVERIFY(none.err.contains(
            QStringLiteral("Árfolyam rögzítése előtt vigyen fel legalább egy valutás pénztárt!")));
        QCOMPARE(run({QStringLiteral("register"), QStringLiteral("add"), QStringLiteral("--name"),
                      QStringLiteral("Euró"), QStringLiteral("--currency"), QStringLiteral("EUR"),
                      QStringLiteral("--small-change")})
                     .exitCode,
                 0);
        // Rates and the voucher below use today's date rather than m_year, since a rate is looked
        // up by the voucher's own date.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Stored with four decimals, 1e-30 would be kept as 0, which itself is refused.
        const test::CliResult tiny =
            run({QStringLiteral("rate"), QStringLiteral("add"), QStringLiteral("--currency"),
                 QStringLiteral("EUR"), QStringLiteral("--rate"), QStringLiteral("1e-30")});
        QCOMPARE(tiny.exitCode, 1);
        QVERIFY2(tiny.err.contains(QStringLiteral("Az árfolyam legalább 0,0001 kell legyen!")),
                 qPrintable(tiny.err));
        // Lower-case "eur" and a comma decimal are both accepted, and the rate 390,5 is stored for
        // today.
        QCOMPARE(run({QStringLiteral("rate"), QStringLiteral("add"), QStringLiteral("--currency"),
                      QStringLiteral("eur"), QStringLiteral("--rate"), QStringLiteral("390,5"),
                      QStringLiteral("--date"), today})
                     .exitCode,
                 0);
        // Given no --date, this second rate is refused as a duplicate for today's date, which
        // shows the rate defaults to today.
        const test::CliResult twice =
            run({QStringLiteral("rate"), QStringLiteral("add"), QStringLiteral("--currency"),
                 QStringLiteral("EUR"), QStringLiteral("--rate"), QStringLiteral("391")});
        QCOMPARE(twice.exitCode, 1);
        QVERIFY(twice.err.contains(
            QStringLiteral("A megadott dátummal ehhez a pénznemhez már rendelt árfolyamot!")));
        // Today's rate is taken for a voucher of today; none stored for yesterday.
        QCOMPARE(add(QStringLiteral("Euró"), QStringLiteral("B"), today, QStringLiteral("12.34")).exitCode,
                 0);
        // Yesterday has no stored rate, so the voucher is refused and the tool asks for one.
        const test::CliResult noRate =
            add(QStringLiteral("Euró"), QStringLiteral("B"),
                QDate::currentDate().addDays(-1).toString(Qt::ISODate), QStringLiteral("1"));
        QCOMPARE(noRate.exitCode, 1);
        QVERIFY(noRate.err.contains(QStringLiteral("Kérem, adja meg az árfolyamot!")));
        auto db = company();
        // 12.34 is stored as 123400, keeping both decimals in this register, and the voucher
        // carries the rate 390.5.
        QCOMPARE(
            db->scalar(QStringLiteral("select arfolyam from penzmozgasok where osszeg1=?"), {qint64(123400)})
                .toDouble(),
            390.5);
    }

    // Each command acts as the user given: wrong passwords and denied functions are refused,
    // and what he records carries his login name.
    void actsAsTheLoggedInUser()
    {
        // The user and the permission rows go into the system database, separate from the company
        // database that holds the vouchers.
        auto system = m_company.systemDb();
        const qint64 anna = system->insertReturningId(
            QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?)"),
            {QStringLiteral("anna"), HashPassword(QStringLiteral("titok")), QStringLiteral("Kiss Anna")});
        // Reads a single id from the companies table; the permission rows below are tied to it and
        // to the new user.
        const int companyId = system->scalar(QStringLiteral("select id from cegek")).toInt();
        const QString kassza =
            company()
                ->scalar(QStringLiteral("select id from penztarak where megnevezes='Kassza 2'"))
                .toString();
        // Two denied-function entries for anna. The second names the "Kassza 2" id; the first is
        // followed by a type B receipt being refused while type K passes.
        for (const QString& code :
             {QStringLiteral("KASSZEL_UJB"), QStringLiteral("TILTOTT_PENZTARID|") + kassza}) {
            system->exec(
                QStringLiteral(
                    "insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (?, ?, ?)"),
                {companyId, anna, code});
        }
        const QStringList receipt{QStringLiteral("voucher"),    QStringLiteral("add"),
                                  QStringLiteral("--register"), QStringLiteral("Főpénztár"),
                                  QStringLiteral("--partner"),  QStringLiteral("Anna partnere"),
                                  QStringLiteral("--title"),    QStringLiteral("Egyéb"),
                                  QStringLiteral("--document"), QStringLiteral("A-1"),
                                  QStringLiteral("--amount"),   QStringLiteral("100"),
                                  QStringLiteral("--date"),     day(3, 20),
                                  QStringLiteral("--type")};
        // A wrong password is refused at login, before any permission check.
        const test::CliResult wrong =
            run(receipt + QStringList{QStringLiteral("K")}, QStringLiteral("anna"), QStringLiteral("x"));
        QCOMPARE(wrong.exitCode, 1);
        QVERIFY2(wrong.err.contains(QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!")),
                 qPrintable(wrong.err));
        // "ANNA" in upper case gets past login with the right password and then meets the denial,
        // so the login name matches in any letter case.
        const test::CliResult denied =
            run(receipt + QStringList{QStringLiteral("B")}, QStringLiteral("ANNA"), QStringLiteral("titok"));
        QCOMPARE(denied.exitCode, 1);
        QVERIFY2(denied.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")),
                 qPrintable(denied.err));
        // A payment is allowed, and the stored voucher carries the login name "anna".
        const test::CliResult allowed =
            run(receipt + QStringList{QStringLiteral("K")}, QStringLiteral("anna"), QStringLiteral("titok"));
        QVERIFY2(allowed.exitCode == 0, qPrintable(allowed.err));
        QCOMPARE(company()
                     ->scalar(QStringLiteral("select felhasznalonev from penzmozgasok where ugyfelnev=?"),
                              {QStringLiteral("Anna partnere")})
                     .toString(),
                 QStringLiteral("anna"));
        // The list still shows the denied register, but in place of its balance it shows the
        // no-permission text.
        const test::CliResult list = run({QStringLiteral("register"), QStringLiteral("list")},
                                         QStringLiteral("anna"), QStringLiteral("titok"));
        QVERIFY(list.out.contains(QStringLiteral("Kassza 2\tFt\tSzabad\tNincs jogosultsága")));
        // Takes the lowest-id voucher of "Kassza 2"; acting on any voucher of a denied register is
        // refused.
        const test::CliResult voidOther =
            run({QStringLiteral("voucher"), QStringLiteral("void"),
                 company()
                     ->scalar(QStringLiteral("select min(hp.id) from penzmozgasok hp join penztarak p on "
                                             "p.id=hp.penztarid where p.megnevezes='Kassza 2'"))
                     .toString()},
                QStringLiteral("anna"), QStringLiteral("titok"));
        QCOMPARE(voidOther.exitCode, 1);
        QVERIFY(
            voidOther.err.contains(QStringLiteral("Nincs jogosultsága a kiválasztott pénztár kezeléséhez!")));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Builds one TestCmdVoucher for each database engine and runs all its slots, returning a
    // failing code if any run fails.
    return test::RunOnEveryEngine<TestCmdVoucher>(argc, argv);
}
#include "tst_cmd_voucher.moc"
