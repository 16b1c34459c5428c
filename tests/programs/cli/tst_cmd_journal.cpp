/*
 * Runs the journal command on one company, which is seeded in initTestCase with six vouchers, the
 * last receipt voided, and a second user who records one payment. Every test reads that same data
 * and checks the CSV output against balances and totals traced by hand. parseJournal splits the
 * output into a header, the voucher rows up to the first blank record, a totals header and one
 * totals record, and JournalOutput reads columns by their header name. deniedUsersAreRefused adds
 * users whose rights are denied, and main hands the test class to test::RunOnEveryEngine.
 */
#include "clicompany.h"
#include "csvrecords.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>

using namespace kasszel;

namespace {
// The tool's journal output: the voucher rows, then the totals under their own header.
struct JournalOutput {
    QStringList header;
    QList<QStringList> rows;
    QStringList totalsHeader;
    QStringList totals;

    // indexOf gives -1 for a name not in the header, and value(-1) then yields an empty string, so
    // a missing column reads as blanks instead of failing.
    int column(const QString& name) const { return int(header.indexOf(name)); }
    QStringList values(const QString& name) const
    {
        QStringList out;
        for (const QStringList& r : rows) {
            out << r.value(column(name));
        }
        return out;
    }
};

JournalOutput parseJournal(const QString& text)
{
    JournalOutput j;
    // CsvRecords does the quoting, so a field with a comma or a doubled quote arrives as one
    // value.
    const QList<QStringList> records = test::CsvRecords(text);
    qsizetype i = 0;
    j.header = records.value(i++);
    // A blank line parses as a record with a single empty field, and that record ends the voucher
    // rows.
    while (i < records.size() && records.at(i) != QStringList{QString()}) {
        j.rows << records.at(i++);
    }
    ++i; // the empty line
    // value() returns an empty list past the end, so output cut short leaves the totals empty
    // instead of reading out of range.
    j.totalsHeader = records.value(i++);
    j.totals = records.value(i++);
    return j;
}
} // namespace

// kasszel-cli journal on each engine: the register's vouchers as CSV with the running
// balance and totals, under the filter and order the options ask for, for users with the right.
class TestCmdJournal : public QObject {
    Q_OBJECT

  public:
    // The engine goes only to the CliCompany, which runs the tool against that engine's company
    // database.
    explicit TestCmdJournal(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    // Last year's dates: a voucher may not be dated after today.
    int m_year = QDate::currentDate().year() - 1;

    QString day(int month, int dayOfMonth) const
    {
        // ISO form, such as yyyy-MM-dd, as the tool takes dates and prints them in the DATUM
        // column.
        return QDate(m_year, month, dayOfMonth).toString(Qt::ISODate);
    }
    QString number(const QString& type, int n) const
    {
        // Builds the journal's voucher number: the test year, the type letter and the number
        // padded to five digits, so type B and 3 give the year followed by -B00003.
        return QStringLiteral("%1-%2%3").arg(m_year).arg(type).arg(n, 5, 10, QLatin1Char('0'));
    }
    void addVoucher(const QString& type, const QString& date, const QString& partner, const QString& amount,
                    const QString& login = QStringLiteral("Rendszergazda"),
                    const QString& password = QString())
    {
        // Every voucher goes into the same register with a fixed title and document. Without a
        // login the administrator records it with an empty password.
        const test::CliResult r = m_company.run(
            {QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
             QStringLiteral("Főpénztár"), QStringLiteral("--type"), type, QStringLiteral("--date"), date,
             QStringLiteral("--partner"), partner, QStringLiteral("--title"), QStringLiteral("Egyéb"),
             QStringLiteral("--document"), QStringLiteral("D-1"), QStringLiteral("--amount"), amount},
            login, password);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }
    test::CliResult journal(const QStringList& options,
                            const QString& login = QStringLiteral("Rendszergazda"),
                            const QString& password = QString())
    {
        // The register is named by name here, while the refusal rows name it as 1.
        return m_company.run(QStringList{QStringLiteral("journal"), QStringLiteral("Főpénztár")} + options,
                             login, password);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        // A second user whose single voucher later shows up in the FELHASZNALONEV column.
        m_company.addUser(QStringLiteral("anna"), QStringLiteral("titok"), QStringLiteral("Kiss Anna"));
        // "Főpénztár" numbers receipts and payments separately, without prefix, from 0 Ft.
        addVoucher(QStringLiteral("B"), day(1, 10), QStringLiteral("Kovács, Béla"), QStringLiteral("1000"));
        addVoucher(QStringLiteral("K"), day(1, 12), QStringLiteral("Nagy Éva"), QStringLiteral("300"));
        // A receipt on the same day as the payment before it. Chronologically receipts come first
        // within a day, so it takes the second place.
        addVoucher(QStringLiteral("B"), day(1, 12), QStringLiteral("Kovács, Béla"), QStringLiteral("50"));
        addVoucher(QStringLiteral("K"), day(2, 1), QStringLiteral("Szabó \"Ági\""), QStringLiteral("200"));
        addVoucher(QStringLiteral("K"), day(2, 2), QStringLiteral("Anna partnere"), QStringLiteral("50"),
                   QStringLiteral("anna"), QStringLiteral("titok"));
        addVoucher(QStringLiteral("B"), day(2, 3), QStringLiteral("Nagy Éva"), QStringLiteral("100"));
        // The voucher is named by its number, as the journal shows it.
        const test::CliResult voided =
            m_company.run({QStringLiteral("voucher"), QStringLiteral("void"), QStringLiteral("--register"),
                           QStringLiteral("Főpénztár"), number(QStringLiteral("B"), 3)});
        QVERIFY2(voided.exitCode == 0, qPrintable(voided.err));
    }

    // The whole history in chronological order, every field as plain text, the voided receipt
    // marked and left out of the balance and the totals.
    void wholeHistoryWithTotals()
    {
        const test::CliResult r = journal({});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const JournalOutput j = parseJournal(r.out);
        QCOMPARE(
            j.header.join(QLatin1Char(',')),
            QStringLiteral("DATUM,CALCSORSZAM,UGYFELNEV,JOGCIM1,BIZONYLATSZAM1,SZOVEG1,BEVETEL,KIADAS,"
                           "EGYENLEG,KEREKITES,MELLEKLET,ARFOLYAM,OSSZEG1,JOGCIM2,BIZONYLATSZAM2,SZOVEG2,"
                           "OSSZEG2,JOGCIM3,BIZONYLATSZAM3,SZOVEG3,OSSZEG3,OSSZEGFULLBASE,OSSZEG1BASE,"
                           "OSSZEG2BASE,OSSZEG3BASE,RONTOTT,CALCMEZO,FELHASZNALONEV,ID"));
        // Within a day receipts come before payments, the same date, type and number order as the
        // id query below.
        QCOMPARE(j.values(QStringLiteral("CALCSORSZAM")),
                 (QStringList{number("B", 1), number("B", 2), number("K", 1), number("K", 2), number("K", 3),
                              number("B", 3)}));
        QCOMPARE(j.values(QStringLiteral("DATUM")),
                 (QStringList{day(1, 10), day(1, 12), day(1, 12), day(2, 1), day(2, 2), day(2, 3)}));
        QCOMPARE(j.values(QStringLiteral("UGYFELNEV")),
                 (QStringList{"Kovács, Béla", "Kovács, Béla", "Nagy Éva", "Szabó \"Ági\"", "Anna partnere",
                              "Nagy Éva"}));
        // Running balance: 1000, plus 50 gives 1050, minus 300 gives 750, minus 200 gives 550,
        // minus 50 gives 500. The voided 100 adds nothing, so the last row stays at 500.
        QCOMPARE(j.values(QStringLiteral("EGYENLEG")),
                 (QStringList{"1000", "1050", "750", "550", "500", "500"}));
        QCOMPARE(j.values(QStringLiteral("RONTOTT")), (QStringList{"", "", "", "", "", "T"}));
        // Only the second user's voucher carries a name. The administrator's rows are blank.
        QCOMPARE(j.values(QStringLiteral("FELHASZNALONEV")), (QStringList{"", "", "", "", "anna", ""}));
        // The ID column names each voucher for the voucher commands.
        QStringList ids;
        const auto db = m_company.companyDb();
        // The same order as the journal's chronological walk, so the ids line up row by row.
        QSqlQuery q = db->exec(QStringLiteral("select id from penzmozgasok order by datum,tipus,sorszam"));
        while (q.next()) {
            ids << q.value(0).toString();
        }
        QCOMPARE(j.values(QStringLiteral("ID")), ids);
        // A receipt shows 0 as its payment amount instead of leaving it blank.
        QCOMPARE(j.rows.first().value(j.column(QStringLiteral("KIADAS"))), QStringLiteral("0"));
        QCOMPARE(j.rows.at(2).value(j.column(QStringLiteral("KIADAS"))), QStringLiteral("300"));
        QCOMPARE(j.totalsHeader.join(QLatin1Char(',')),
                 QStringLiteral("Időszak bevétel,Időszak kiadás,Időszak összesen,Kerekítés,Időszak nyitó,"
                                "Időszak záró,Tételek"));
        // Receipts 1000+50 give 1050 and payments 300+200+50 give 550, so the net is 500 with 0
        // rounding. The opening balance is 0 and the closing 500. The item count of 6 includes the
        // voided receipt.
        QCOMPARE(j.totals, (QStringList{"1050", "550", "500", "0", "0", "500", "6"}));
    }

    void filters_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("totals");

        const auto n = [this](const char* type, int k) { return number(QString::fromLatin1(type), k); };
        // A list filtered only by dates opens with the balance before its first day.
        QTest::addRow("dates") << QStringList{"--from", day(2, 1), "--to", day(2, 28)}
                               << QStringList{n("K", 2), n("K", 3), n("B", 3)}
                               << QStringList{"0", "250", "-250", "0", "750", "500", "3"};
        QTest::addRow("partner, letter case ignored")
            << QStringList{"--partner", "KOVÁCS, BÉLA"} << QStringList{n("B", 1), n("B", 2)}
            << QStringList{"1050", "0", "1050", "0", "", "", "2"};
        QTest::addRow("partner contains")
            << QStringList{"--partner-match", "contains", "--partner", "ági"} << QStringList{n("K", 2)}
            << QStringList{"0", "200", "-200", "0", "", "", "1"};
        QTest::addRow("payments") << QStringList{"--payments"} << QStringList{n("K", 1), n("K", 2), n("K", 3)}
                                  << QStringList{"0", "550", "-550", "0", "", "", "3"};
        QTest::addRow("receipt amount checks receipts")
            << QStringList{"--receipt-from", "100"} << QStringList{n("B", 1), n("B", 3)}
            << QStringList{"1000", "0", "1000", "0", "", "", "2"};
        QTest::addRow("voided only") << QStringList{"--state", "voided"} << QStringList{n("B", 3)}
                                     << QStringList{"0", "0", "0", "0", "", "", "1"};
        QTest::addRow("numbers") << QStringList{"--number-from", "2", "--number-to", "2"}
                                 << QStringList{n("B", 2), n("K", 2)}
                                 << QStringList{"50", "200", "-150", "0", "", "", "2"};
        QTest::addRow("a user") << QStringList{"--users", "ANNA"} << QStringList{n("K", 3)}
                                << QStringList{"0", "50", "-50", "0", "", "", "1"};
        // The administrator's vouchers carry no user name.
        QTest::addRow("administrator and a user")
            << QStringList{"--users", "rendszergazda,anna", "--to", day(2, 1)}
            << QStringList{n("B", 1), n("B", 2), n("K", 1), n("K", 2)}
            << QStringList{"1050", "500", "550", "0", "", "", "4"};
    }
    void filters()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, totals);
        const test::CliResult r = journal(options);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const JournalOutput j = parseJournal(r.out);
        QCOMPARE(j.values(QStringLiteral("CALCSORSZAM")), numbers);
        // Rows are compared by their numbers alone, but every totals field is checked.
        QCOMPARE(j.totals, totals);
    }

    // Another order streams the rows in that order, each with its balance of the chronological
    // walk; the totals still come last.
    void sortedRowsKeepTheirBalances_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("numbers");
        const auto n = [this](const char* type, int k) { return number(QString::fromLatin1(type), k); };
        // Equal names keep their chronological order.
        QTest::addRow("name descending")
            << QStringList{"--order", "ugyfelnev", "--descending"}
            << QStringList{n("K", 2), n("K", 1), n("B", 3), n("B", 1), n("B", 2), n("K", 3)};
        QTest::addRow("balance") << QStringList{"--order", "EGYENLEG"}
                                 << QStringList{n("K", 3), n("B", 3), n("K", 2),
                                                n("K", 1), n("B", 1), n("B", 2)};
        QTest::addRow("date descending")
            << QStringList{"--descending"}
            << QStringList{n("B", 3), n("K", 3), n("K", 2), n("K", 1), n("B", 2), n("B", 1)};
    }
    void sortedRowsKeepTheirBalances()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, numbers);
        const JournalOutput chronological = parseJournal(journal({}).out);
        QHash<QString, QString> balanceOf;
        // Maps each voucher number to its balance from the unsorted run, the reference for every
        // sorted row.
        for (const QStringList& row : chronological.rows) {
            balanceOf.insert(row.value(chronological.column(QStringLiteral("CALCSORSZAM"))),
                             row.value(chronological.column(QStringLiteral("EGYENLEG"))));
        }
        const test::CliResult r = journal(options);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const JournalOutput j = parseJournal(r.out);
        QCOMPARE(j.values(QStringLiteral("CALCSORSZAM")), numbers);
        for (const QStringList& row : j.rows) {
            QCOMPARE(row.value(j.column(QStringLiteral("EGYENLEG"))),
                     balanceOf.value(row.value(j.column(QStringLiteral("CALCSORSZAM")))));
        }
        // The totals do not depend on the order the rows are sorted in.
        QCOMPARE(j.totals, chronological.totals);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addRow("unknown register")
            << QStringList{"journal", "Nincs ilyen"} << 1 << "Nincs ilyen pénztár: Nincs ilyen";
        // Usage errors exit with 2, while refused values below exit with 1.
        QTest::addRow("no register") << QStringList{"journal"} << 2 << "usage: kasszel-cli journal";
        QTest::addRow("unknown option")
            << QStringList{"journal", "1", "--name", "x"} << 2 << "Ismeretlen kapcsoló: --name";
        QTest::addRow("bad date") << QStringList{"journal", "1", "--from", "2024-13-01"} << 1
                                  << "Hibás dátum: 2024-13-01";
        QTest::addRow("dates reversed")
            << QStringList{"journal", "1", "--from", "2024-02-01", "--to", "2024-01-01"} << 1
            << "kezdő dátuma nem lehet nagyobb";
        // A number filter allows at most five digits.
        QTest::addRow("bad number") << QStringList{"journal", "1", "--number-from", "12a"} << 1
                                    << "--number-from értéke legfeljebb 5 jegyű";
        QTest::addRow("negative amount")
            << QStringList{"journal", "1", "--payment-to", "-5"} << 1 << "Hibás összeg: -5";
        QTest::addRow("bad match mode")
            << QStringList{"journal", "1", "--title-match", "like"} << 1 << "starts, equals vagy contains";
        // The rate option is only for a foreign-currency register, and this one keeps forints.
        QTest::addRow("rate on a forint register")
            << QStringList{"journal", "1", "--rate", "with"} << 1 << "csak valutás pénztár";
        QTest::addRow("unknown user")
            << QStringList{"journal", "1", "--users", "anna,bob"} << 1 << "Nincs ilyen felhasználó: bob";
        QTest::addRow("unknown field")
            << QStringList{"journal", "1", "--order", "NEV"} << 1 << "Ismeretlen rendezési mező: NEV";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // These argument lists bring their own subcommand and go straight to the tool.
        const test::CliResult r = m_company.run(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refusal prints nothing to standard output, not even a partial header.
        QVERIFY(r.out.isEmpty());
    }

    // The journal needs the right to the register and to the journal itself.
    void deniedUsersAreRefused_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addRow("journal") << "bea"
                                 << "KASSZEL_BELEP"
                                 << "Nincs jogosultsága ehhez a funkcióhoz!";
        QTest::addRow("register") << "cili"
                                  << "TILTOTT_PENZTARID|%1"
                                  << "Nincs jogosultsága a kiválasztott pénztár kezeléséhez!";
    }
    void deniedUsersAreRefused()
    {
        QFETCH(QString, login);
        QFETCH(QString, code);
        QFETCH(QString, message);
        // The register's id is looked up by name, so the denial code can name it.
        const QString registerId = m_company.companyDb()
                                       ->scalar(QStringLiteral("select id from penztarak where megnevezes=?"),
                                                {QStringLiteral("Főpénztár")})
                                       .toString();
        m_company.addUser(login, QStringLiteral("jelszo"), login.toUpper(),
                          {code.contains(QLatin1String("%1")) ? code.arg(registerId) : code});
        const test::CliResult r = journal({}, login, QStringLiteral("jelszo"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        // Someone without those denials reads it.
        QCOMPARE(journal({}, QStringLiteral("anna"), QStringLiteral("titok")).exitCode, 0);
    }
};

int main(int argc, char** argv)
{
    // The Qt application object is made before any test runs.
    QCoreApplication app(argc, argv);
    return test::RunOnEveryEngine<TestCmdJournal>(argc, argv);
}
#include "tst_cmd_journal.moc"
