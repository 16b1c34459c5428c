/*
 * Runs the command-line print commands (voucher, cash-report and voucher-list) as different users
 * and checks their exit codes, messages and PDF output. initTestCase sets up one company with two
 * vouchers dated 10 January of last year: a receipt by the default user and a payment by anna.
 * Their IDs are kept for the later slots. Qt runs the slots in declaration order, so
 * writesTheVoucherAsPdf sees the receipt as the year's first. The PDF checks read text with
 * test::PdfText and are skipped when pdftotext is not on the path. Files go to a temporary
 * directory that is removed with the test object.
 */
#include "clicompany.h"

#include <QDate>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// "kasszel-cli print voucher": the voucher form written as PDF as the logged-in user, with the
// rights of printing from the journal, and the refusals.
class TestCmdPrint : public QObject {
    Q_OBJECT

    test::CliCompany m_company;
    // Each written PDF lands here; the refusal checks look for their file names in it to prove
    // nothing was written.
    QTemporaryDir m_out;
    // Last year: its January lies behind today whatever the day.
    int m_year = QDate::currentDate().year() - 1;
    // Filled by initTestCase from the database; refusals maps its data names receipt and anna to
    // these two IDs.
    QString m_receiptId;
    QString m_annasPaymentId;

    // Looks up a voucher's ID by partner name directly in the company database and returns it as
    // text for the command line; each partner name here belongs to a single voucher.
    QString voucherId(const QString& partner)
    {
        return m_company.companyDb()
            ->scalar(QStringLiteral("select id from penzmozgasok where ugyfelnev=?"), {partner})
            .toString();
    }
    // The --pdf option is passed only for a non-empty path, which lets a caller leave it out.
    test::CliResult print(const QString& id, const QString& pdf,
                          const QString& login = QStringLiteral("Rendszergazda"),
                          const QString& password = QString())
    {
        QStringList args{QStringLiteral("print"), QStringLiteral("voucher"), id};
        if (!pdf.isEmpty()) {
            args << QStringLiteral("--pdf") << pdf;
        }
        return m_company.run(args, login, password);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        // anna has no rights taken, so her payment below is stored under her own login.
        m_company.addUser(QStringLiteral("anna"), QStringLiteral("titok"), QStringLiteral("Kiss Anna"));
        const QString date = QDate(m_year, 1, 10).toString(Qt::ISODate);
        // The receipt has two items, 1 231 and 2, which come to 1 233 as typed; the form and the
        // cash report below work with 1 235.
        const test::CliResult r = m_company.run({QStringLiteral("voucher"),     QStringLiteral("add"),
                                                 QStringLiteral("--register"),  QStringLiteral("1"),
                                                 QStringLiteral("--type"),      QStringLiteral("B"),
                                                 QStringLiteral("--date"),      date,
                                                 QStringLiteral("--partner"),   QStringLiteral("Kovács Béla"),
                                                 QStringLiteral("--title"),     QStringLiteral("Befizetés"),
                                                 QStringLiteral("--document"),  QStringLiteral("SZ-1"),
                                                 QStringLiteral("--amount"),    QStringLiteral("1231"),
                                                 QStringLiteral("--title2"),    QStringLiteral("Egyéb"),
                                                 QStringLiteral("--document2"), QStringLiteral("SZ-2"),
                                                 QStringLiteral("--amount2"),   QStringLiteral("2")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Entered under anna's login, so the voucher belongs to her; the "another user's voucher"
        // refusal depends on that.
        const test::CliResult anna = m_company.run(
            {QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
             QStringLiteral("1"), QStringLiteral("--type"), QStringLiteral("K"), QStringLiteral("--date"),
             date, QStringLiteral("--partner"), QStringLiteral("Anna partnere"), QStringLiteral("--title"),
             QStringLiteral("Kifizetés"), QStringLiteral("--document"), QStringLiteral("SZ-3"),
             QStringLiteral("--amount"), QStringLiteral("100")},
            QStringLiteral("anna"), QStringLiteral("titok"));
        QVERIFY2(anna.exitCode == 0, qPrintable(anna.err));
        m_receiptId = voucherId(QStringLiteral("Kovács Béla"));
        m_annasPaymentId = voucherId(QStringLiteral("Anna partnere"));
    }

    void writesTheVoucherAsPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const QString pdf = m_out.filePath(QStringLiteral("bizonylat.pdf"));
        const test::CliResult r = print(m_receiptId, pdf);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The first receipt of the year is numbered as the year followed by -B00001.
        const QString number = QString::number(m_year) + QStringLiteral("-B00001");
        QCOMPARE(r.out.trimmed(), QStringLiteral("Bevételi pénztárbizonylat (") + number + QLatin1Char(')'));
        const QString text = test::PdfText(pdf);
        // The stored defaults: A4, three receipt copies on one sheet.
        QCOMPARE(text.count(QStringLiteral("No. ") + number), 3);
        // The amount in words is 1 235, not the typed 1 233, and the form carries a Kerekítés line
        // for the difference.
        QVERIFY(text.contains(QStringLiteral("*egyezer-kettőszázharmincöt*")));
        QVERIFY(text.contains(QStringLiteral("Teszt Kft.")));
        QVERIFY(text.contains(QStringLiteral("Kerekítés:")));
    }

    // Each row names a login, the rights denied to it, the voucher to print and the message
    // expected on standard error; every login differs, so each row adds its own user.
    void refusals_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("denied");
        QTest::addColumn<QString>("voucher");
        QTest::addColumn<QString>("message");
        QTest::addRow("receipt print denied")
            << "bea" << QStringList{"KASSZELBIZONYLAT_NYOMTATASB"} << "receipt"
            << "Nincs jogosultsága ehhez a funkcióhoz!";
        // TILTOTT_PENZTARID|1 takes away register 1, where the receipt was entered.
        QTest::addRow("register denied") << "cili" << QStringList{"TILTOTT_PENZTARID|1"} << "receipt"
                                         << "Nincs jogosultsága a kiválasztott pénztár kezeléséhez!";
        QTest::addRow("another user's voucher")
            << "dora" << QStringList{"USER_OWNVIEW"} << "anna"
            << "Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!";
        QTest::addRow("no such voucher")
            << "Rendszergazda" << QStringList{} << "999999"
            << "A nyomtatás nem lehetséges, mert a pénztárbizonylat nem található!";
        // An ID that is not a number gets the same not-found message as an unknown number.
        QTest::addRow("not a number") << "Rendszergazda" << QStringList{} << "x"
                                      << "A nyomtatás nem lehetséges, mert a pénztárbizonylat nem található!";
    }
    void refusals()
    {
        QFETCH(QString, login);
        QFETCH(QStringList, denied);
        QFETCH(QString, voucher);
        QFETCH(QString, message);
        // Maps the data names receipt and anna to the stored IDs; any other value is passed
        // through as the ID itself.
        const QString id = voucher == QLatin1String("receipt") ? m_receiptId
                           : voucher == QLatin1String("anna")  ? m_annasPaymentId
                                                               : voucher;
        QString password;
        // Rendszergazda runs with an empty password and is not added again.
        if (login != QLatin1String("Rendszergazda")) {
            password = QStringLiteral("jelszo");
            // The full name is the login in capitals; the denied list comes from the data row.
            m_company.addUser(login, password, login.toUpper(), denied);
        }
        const QString pdf = m_out.filePath(login + QStringLiteral(".pdf"));
        const test::CliResult r = print(id, pdf, login, password);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // On refusal nothing goes to standard output and no PDF is created.
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }

    void unwritableFile()
    {
        // The folder nincs does not exist inside the temporary directory, so saving fails and the
        // command exits with 1.
        const test::CliResult r = print(m_receiptId, m_out.filePath(QStringLiteral("nincs/ilyen.pdf")));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("A PDF fájl mentése nem sikerült!")), qPrintable(r.err));
    }

    // The period report of January as PDF: the title, its ID, the opening and closing balances
    // and the counts; the banknote counts typed on the command line.
    void writesTheCashReportAsPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const QString pdf = m_out.filePath(QStringLiteral("jelentes.pdf"));
        const QString from = QDate(m_year, 1, 1).toString(Qt::ISODate);
        const QString to = QDate(m_year, 1, 31).toString(Qt::ISODate);
        // 1 235 received, 100 paid: 1 135 in the till.
        const QStringList base{QStringLiteral("print"),
                               QStringLiteral("cash-report"),
                               QStringLiteral("1"),
                               QStringLiteral("--from"),
                               from,
                               QStringLiteral("--to"),
                               to,
                               QStringLiteral("--pdf"),
                               pdf};
        // Without --counts the banknote counts cannot match the closing balance of 1 135, so the
        // report is refused and no file is written.
        const test::CliResult wrong = m_company.run(base);
        QCOMPARE(wrong.exitCode, 1);
        QVERIFY2(wrong.err.contains(QStringLiteral("nem egyezik a pénztár záróegyenlegével")),
                 qPrintable(wrong.err));
        QVERIFY(!QFile::exists(pdf));

        // Twelve counts, one per denomination of register 1 (the refusal data below expects
        // exactly 12), which must add up to the 1 135 in the till.
        const test::CliResult r = m_company.run(
            base + QStringList{QStringLiteral("--counts"), QStringLiteral("0,0,0,0,1,0,0,1,0,1,1,1")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.out.startsWith(QStringLiteral("Időszaki pénztárjelentés - ")));
        const QString text = test::PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Időszaki pénztárjelentés")));
        QVERIFY(text.contains(QString::number(m_year) + QStringLiteral("-1-31-N31")));
        QVERIFY(text.contains(QStringLiteral("Záró egyenleg címletenként")));
        // The closing balance of 1 135 appears with a space as the thousands separator.
        QVERIFY(text.contains(QStringLiteral("1 135")));
        QVERIFY(text.contains(QStringLiteral("Kovács Béla")));
        QVERIFY(text.contains(QStringLiteral("1/1 oldal")));

        // One day is the daily report; without denominations nothing needs counting.
        const test::CliResult daily =
            m_company.run({QStringLiteral("print"), QStringLiteral("cash-report"), QStringLiteral("1"),
                           QStringLiteral("--from"), QDate(m_year, 1, 10).toString(Qt::ISODate),
                           QStringLiteral("--to"), QDate(m_year, 1, 10).toString(Qt::ISODate),
                           QStringLiteral("--without-denominations"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(daily.exitCode == 0, qPrintable(daily.err));
        QVERIFY(test::PdfText(pdf).contains(QStringLiteral("Napi pénztárjelentés")));
        // Both reports use the same path, so the file now holds only the daily report and the
        // period report's denomination section is gone.
        QVERIFY(!test::PdfText(pdf).contains(QStringLiteral("címletenként")));
    }

    // Each row's arguments are refused with exit code 1; the message is matched as a substring of
    // standard error.
    void cashReportRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Without --from and --to the command is refused with exit code 1 rather than the usage
        // code 2.
        QTest::addRow("no dates") << QStringList{"print", "cash-report", "1"}
                                  << "A funkció használatához szűrje be a listát tól-ig dátumra!";
        QTest::addRow("no such register")
            << QStringList{"print", "cash-report", "9", "--from", "2024-01-01", "--to", "2024-01-31"}
            << "Nincs ilyen pénztár: 9";
        // Register 1 has 12 denominations, so a list of two counts is refused and the message
        // gives the number expected.
        QTest::addRow("counts of other denominations")
            << QStringList{"print", "cash-report", "1",        "--from", "2024-01-01",
                           "--to",  "2024-01-31",  "--counts", "1,2"}
            << "A pénztár címleteinek száma: 12";
        QTest::addRow("a count that is no number")
            << QStringList{"print",      "cash-report", "1",
                           "--from",     "2024-01-01",  "--to",
                           "2024-01-31", "--counts",    "1,2,3,4,5,6,7,8,9,10,11,x"}
            << "Hibás darabszám: x";
    }
    void cashReportRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // args is the local copy made by QFETCH, so appending --pdf leaves the data row unchanged.
        const test::CliResult r = m_company.run(args << QStringLiteral("--pdf") << m_out.filePath("x.pdf"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // The detailed list of the journal's vouchers in the journal's filter, with its rights.
    void writesTheVoucherList()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const QString pdf = m_out.filePath(QStringLiteral("lista.pdf"));
        // --receipts keeps only receipts, so anna's payment is left out and the list has one
        // voucher; --detailed prints its items, which puts the second item's document SZ-2 in the
        // text.
        const test::CliResult r = m_company.run({QStringLiteral("print"), QStringLiteral("voucher-list"),
                                                 QStringLiteral("1"), QStringLiteral("--receipts"),
                                                 QStringLiteral("--detailed"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), QStringLiteral("Bizonylatok listája (Főpénztár)"));
        const QString text = test::PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Bizonylatok listája")));
        QVERIFY(text.contains(QStringLiteral("( 1 tétel )")));
        QVERIFY(text.contains(QStringLiteral("Szűrőfeltételek:")));
        QVERIFY(text.contains(QStringLiteral("SZ-2")));
        QVERIFY(!text.contains(QStringLiteral("Anna partnere")));

        // emese is denied KASSZELLISTA_NYOMTATAS, which refuses the voucher list.
        m_company.addUser(QStringLiteral("emese"), QStringLiteral("jelszo"), QStringLiteral("Emese"),
                          {QStringLiteral("KASSZELLISTA_NYOMTATAS")});
        const test::CliResult denied = m_company.run({QStringLiteral("print"), QStringLiteral("voucher-list"),
                                                      QStringLiteral("1"), QStringLiteral("--pdf"), pdf},
                                                     QStringLiteral("emese"), QStringLiteral("jelszo"));
        QCOMPARE(denied.exitCode, 1);
        QVERIFY2(denied.err.contains(QStringLiteral("Nincs jogosultsága")), qPrintable(denied.err));
    }

    void usage()
    {
        // Without a voucher ID the command is rejected with exit code 2 and the usage line.
        const test::CliResult r = m_company.run({QStringLiteral("print"), QStringLiteral("voucher")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains(QStringLiteral("print voucher VOUCHER-ID")));
    }
};

// QTEST_GUILESS_MAIN builds the class with its default constructor, so unlike the
// engine-parameterised tests this one runs on a single default CliCompany.
QTEST_GUILESS_MAIN(TestCmdPrint)
#include "tst_cmd_print.moc"
