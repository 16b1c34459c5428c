/*
 * Runs the kasszel-cli close, reopen, verify and seals commands against one company whose
 * Főpénztár register gets three vouchers in initTestCase. The test slots run in declaration order
 * and share that company's state. The refused close leaves no closing. closeThenReopen closes,
 * tampers, verifies and reopens. The later refusal rows and denied users each expect the register
 * to be open again. closedUntil reads the stored closing date straight from the company database,
 * so each step can check what the commands left behind.
 */
#include "clicompany.h"

#include <QDate>
#include <QLocale>
#include <QTest>

using namespace kasszel;

// kasszel-cli close and reopen on each engine: the balance check with its message, the
// closed period refused to the voucher commands, and the rights of the closing window.
class TestCmdClosing : public QObject {
    Q_OBJECT

  public:
    // The engine passed in picks the database the company is created on.
    explicit TestCmdClosing(DbEngine engine) : m_company(engine) {}

  private:
    // Holds the company for the whole test case; every CLI run and direct query goes through it.
    test::CliCompany m_company;
    // Last year's dates: a voucher may not be dated after today.
    int m_year = QDate::currentDate().year() - 1;
    // Főpénztár's ID, filled in by initTestCase; close accepts it in place of the name, and
    // closedUntil and the register-denial row need it.
    QString m_registerId;

    // Builds a date in the fixed past year, so 31 March still lies behind today.
    QDate day(int month, int dayOfMonth) const { return QDate(m_year, month, dayOfMonth); }
    // Every voucher shares partner, title and document; only type, date and amount vary, with B
    // raising the balance and K lowering it.
    test::CliResult addVoucher(const QString& type, const QDate& date, const QString& amount)
    {
        return m_company.run(
            {QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
             QStringLiteral("Főpénztár"), QStringLiteral("--type"), type, QStringLiteral("--date"),
             date.toString(Qt::ISODate), QStringLiteral("--partner"), QStringLiteral("Kovács Béla"),
             QStringLiteral("--title"), QStringLiteral("Egyéb"), QStringLiteral("--document"),
             QStringLiteral("D-1"), QStringLiteral("--amount"), amount});
    }
    // A register without a closing stores nothing here and the null value converts to an invalid
    // QDate, which is how the slots tell open from closed.
    QDate closedUntil()
    {
        return m_company.companyDb()
            ->scalar(QStringLiteral("select lezartidoszak from penztarak where id=?"), {m_registerId})
            .toDate();
    }

  private Q_SLOTS:
    // A failing init here stops every later slot, since they all need the company and the register
    // ID.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        m_registerId = m_company.companyDb()
                           ->scalar(QStringLiteral("select id from penztarak where megnevezes=?"),
                                    {QStringLiteral("Főpénztár")})
                           .toString();
        // From 0 Ft: 1000 on 1 March, -500 at the end of 5 March, 500 again on 6 March.
        QCOMPARE(addVoucher(QStringLiteral("B"), day(3, 1), QStringLiteral("1000")).exitCode, 0);
        // The K voucher of 1500 turns 1000 into -500 on 5 March, and the next day's 1000 brings it
        // back to 500, so 5 March is the only negative day.
        QCOMPARE(addVoucher(QStringLiteral("K"), day(3, 5), QStringLiteral("1500")).exitCode, 0);
        QCOMPARE(addVoucher(QStringLiteral("B"), day(3, 6), QStringLiteral("1000")).exitCode, 0);
    }

    // Closing to 31 March would take in 5 March at -500, so the close must fail and store no
    // closing date.
    void closingOverTheNegativeDayIsRefusedNamingIt()
    {
        const test::CliResult r = m_company.run(
            {QStringLiteral("close"), QStringLiteral("Főpénztár"), day(3, 31).toString(Qt::ISODate)});
        QCOMPARE(r.exitCode, 1);
        // The tool shows dates the Hungarian way whatever the machine's regional settings.
        const QString negativeDay = day(3, 5).toString(QStringLiteral("yyyy.MM.dd."));
        QVERIFY2(r.err.contains(
                     QStringLiteral(
                         "A zárás nem lehetséges, mert az egyenleg az alábbi napon mínuszba fordult:\n") +
                     negativeDay),
                 qPrintable(r.err));
        // The refusal must leave the register open, which closeThenReopen relies on.
        QVERIFY(!closedUntil().isValid());
    }

    // Closed up to 4 March, no voucher can be dated on or before that day until it is reopened.
    void closeThenReopen()
    {
        // Closes by ID rather than name, up to 4 March, when only the 1 March voucher of 1000 lies
        // in the period and the balance is positive.
        const test::CliResult closed =
            m_company.run({QStringLiteral("close"), m_registerId, day(3, 4).toString(Qt::ISODate),
                           QStringLiteral("--yes")});
        QVERIFY2(closed.exitCode == 0, qPrintable(closed.err));
        QVERIFY2(closed.err.contains(QStringLiteral("A zárás sikeresen befejeződött!")),
                 qPrintable(closed.err));
        // The stored closing date is exactly the day given.
        QCOMPARE(closedUntil(), day(3, 4));

        // The closing day itself counts as closed, so 4 March is refused while 7 March, after it,
        // is accepted.
        const test::CliResult onClosedDay = addVoucher(QStringLiteral("B"), day(3, 4), QStringLiteral("10"));
        QCOMPARE(onClosedDay.exitCode, 1);
        QVERIFY2(onClosedDay.err.contains(QStringLiteral("A megadott dátum lezárt időszakot érint!")),
                 qPrintable(onClosedDay.err));
        QCOMPARE(addVoucher(QStringLiteral("B"), day(3, 7), QStringLiteral("10")).exitCode, 0);

        // The closing sealed the period: it verifies, and a change made behind the tool's back
        // is named by its voucher number.
        const test::CliResult verified =
            m_company.run({QStringLiteral("verify"), QStringLiteral("Főpénztár")});
        QCOMPARE(verified.exitCode, 0);
        QCOMPARE(verified.out.trimmed(), QStringLiteral("rendben"));
        // Edits the 1 March voucher's partner behind the tool, so the sealed period no longer
        // matches its seal.
        m_company.companyDb()->exec(QStringLiteral("update penzmozgasok set ugyfelnev='Más' where datum=?"),
                                    {day(3, 1)});
        const test::CliResult tampered =
            m_company.run({QStringLiteral("verify"), QStringLiteral("Főpénztár")});
        QCOMPARE(tampered.exitCode, 1);
        // The 1 March receipt is the year's first B voucher, numbered year-B00001, so verify must
        // name it.
        QVERIFY2(tampered.err.contains(QStringLiteral("%1-B00001").arg(m_year)), qPrintable(tampered.err));
        // The code printed on the cash report names the same voucher, in any letter case.
        const QString chain = m_company.run({QStringLiteral("seals"), QStringLiteral("Főpénztár")})
                                  .out.split(QLatin1Char('\n'))
                                  .value(1)
                                  .section(QLatin1Char(','), 4, 4);
        // The seals output's second line is the closing's row, and its fifth field, in the PECSET
        // column, holds a 64-character value.
        QCOMPARE(chain.size(), 64);
        // The printed code is the value's first 16 characters in four groups of four joined by
        // hyphens.
        const QString code = QStringLiteral("%1-%2-%3-%4")
                                 .arg(chain.mid(0, 4), chain.mid(4, 4), chain.mid(8, 4), chain.mid(12, 4));
        const test::CliResult byCode = m_company.run(
            {QStringLiteral("verify"), QStringLiteral("Főpénztár"), QStringLiteral("--code"), code});
        QCOMPARE(byCode.exitCode, 1);
        QVERIFY2(byCode.err.contains(QStringLiteral("%1-B00001").arg(m_year)), qPrintable(byCode.err));
        // A code of four digits must be refused for its length before any comparison.
        const test::CliResult badCode = m_company.run({QStringLiteral("verify"), QStringLiteral("Főpénztár"),
                                                       QStringLiteral("--code"), QStringLiteral("12-34")});
        QCOMPARE(badCode.exitCode, 1);
        QVERIFY2(badCode.err.contains(QStringLiteral("16 hexadecimális számjegy")), qPrintable(badCode.err));
        // Restoring the partner makes the data match the seal again, so the same code in upper
        // case must now be accepted.
        m_company.companyDb()->exec(
            QStringLiteral("update penzmozgasok set ugyfelnev='Kovács Béla' where datum=?"), {day(3, 1)});
        const test::CliResult matches = m_company.run({QStringLiteral("verify"), QStringLiteral("Főpénztár"),
                                                       QStringLiteral("--code"), code.toUpper()});
        QVERIFY2(matches.exitCode == 0, qPrintable(matches.err));
        QVERIFY2(matches.out.contains(QStringLiteral("megegyeznek")), qPrintable(matches.out));

        // Reopening without a reason must fail and keep the closing at 4 March.
        const test::CliResult noReason =
            m_company.run({QStringLiteral("reopen"), QStringLiteral("Főpénztár")});
        QCOMPARE(noReason.exitCode, 1);
        QVERIFY2(noReason.err.contains(QStringLiteral("A zárás feloldásához kérem, adja meg az okát!")),
                 qPrintable(noReason.err));
        QCOMPARE(closedUntil(), day(3, 4));

        // The register is named in lower case, so the name lookup must ignore letter case.
        const test::CliResult reopened =
            m_company.run({QStringLiteral("reopen"), QStringLiteral("főpénztár"), QStringLiteral("--reason"),
                           QStringLiteral("Elírt dátum javítása")});
        QVERIFY2(reopened.exitCode == 0, qPrintable(reopened.err));
        QVERIFY2(reopened.err.contains(QStringLiteral("A zárás feloldása sikeresen befejeződött!")),
                 qPrintable(reopened.err));
        QVERIFY(!closedUntil().isValid());
        // With the closing lifted, 4 March accepts vouchers again.
        QCOMPARE(addVoucher(QStringLiteral("B"), day(3, 4), QStringLiteral("10")).exitCode, 0);

        // The history keeps the lifted seal and the reopening with its reason.
        const QStringList seals = m_company.run({QStringLiteral("seals"), QStringLiteral("Főpénztár")})
                                      .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Three non-empty lines: the header, the lifted seal and the reopening.
        QCOMPARE(seals.size(), 3);
        QCOMPARE(seals.at(0),
                 QStringLiteral(
                     "ESEMENY,ZARASDATUM,KEZDODATUM,DARAB,PECSET,FELHASZNALONEV,IDOPONT,ALLAPOT,INDOKLAS"));
        // The seal keeps closing date 4 March, an empty start date and a count of 1: the 1 March
        // voucher was the only one on or before that day when it was sealed.
        QVERIFY2(seals.at(1).startsWith(QStringLiteral("PECSET,%1,,1,").arg(day(3, 4).toString(Qt::ISODate))),
                 qPrintable(seals.at(1)));
        // The seal's state becomes FELOLDVA once lifted, and its own reason field stays empty.
        QVERIFY2(seals.at(1).endsWith(QStringLiteral(",FELOLDVA,")), qPrintable(seals.at(1)));
        QVERIFY2(seals.at(2).startsWith(QStringLiteral("FELOLDAS,")), qPrintable(seals.at(2)));
        // The reopening row carries the reason given to reopen in its last field.
        QVERIFY2(seals.at(2).endsWith(QStringLiteral(",Elírt dátum javítása")), qPrintable(seals.at(2)));
    }

    // Each row gives the CLI arguments, the expected exit code and a part of the expected error
    // text.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addRow("after today") << QStringList{"close", "Főpénztár",
                                                    QDate::currentDate().addDays(1).toString(Qt::ISODate)}
                                     << 1 << "A zárás dátuma nem lehet későbbi, mint a mai nap!";
        // 30 February does not exist, so the date must be refused as invalid, not rolled over.
        QTest::addRow("bad date") << QStringList{"close", "Főpénztár", "2024-02-30"} << 1
                                  << "Hibás dátum: 2024-02-30";
        // A missing date is a usage error with exit code 2, unlike the other refusals' 1.
        QTest::addRow("no date") << QStringList{"close", "Főpénztár"} << 2 << "usage: kasszel-cli close";
        QTest::addRow("unknown register")
            << QStringList{"reopen", "Nincs"} << 1 << "Nincs ilyen pénztár: Nincs";
    }
    // Runs after closeThenReopen, so the register starts open and every refusal must keep it open.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const test::CliResult r = m_company.run(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!closedUntil().isValid());
    }

    // Closing and reopening need the right to the register and to the closing.
    void deniedUsersAreRefused_data()
    {
        // Each row's login is a new user, the code is her single denial, and the message is the
        // expected error.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addRow("closing") << "bea"
                                 << "KASSZEL_ZARASKEZELES"
                                 << "Nincs jogosultsága ehhez a funkcióhoz!";
        // A code ending in | is completed with the register's ID when the user is added.
        QTest::addRow("register") << "cili"
                                  << "TILTOTT_PENZTARID|"
                                  << "Nincs jogosultsága a kiválasztott pénztár kezeléséhez!";
    }
    // Both close and reopen must be refused with the row's message, and the register must stay
    // open.
    void deniedUsersAreRefused()
    {
        QFETCH(QString, login);
        QFETCH(QString, code);
        QFETCH(QString, message);
        // Only codes ending in | get the register ID appended; KASSZEL_ZARASKEZELES is passed
        // unchanged.
        m_company.addUser(login, QStringLiteral("jelszo"), login.toUpper(),
                          {code.endsWith(QLatin1Char('|')) ? code + m_registerId : code});
        for (const QStringList& args : {QStringList{QStringLiteral("close"), QStringLiteral("Főpénztár"),
                                                    day(3, 4).toString(Qt::ISODate)},
                                        QStringList{QStringLiteral("reopen"), QStringLiteral("Főpénztár")}}) {
            const test::CliResult r = m_company.run(args, login, QStringLiteral("jelszo"));
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
        }
        QVERIFY(!closedUntil().isValid());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The application object exists before any test runs.
    return test::RunOnEveryEngine<TestCmdClosing>(argc, argv);
}
#include "tst_cmd_closing.moc"
