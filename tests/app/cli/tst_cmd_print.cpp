/*
 * Exercises the print voucher command through a CliCompany. initTestCase creates a company, a
 * second user and two vouchers: a two-item receipt stored by the administrator and a payment
 * stored by the second user. It keeps their ids, looked up in the database by partner name. The
 * tests print to PDF and read the text back with pdftotext, try logins that each lack one right, a
 * missing or non-numeric id, an unwritable target and a missing argument. Every refusal must exit
 * with 1, print nothing on stdout and leave no PDF behind.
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
    // Holds every PDF written. Each refusal row targets its own <login>.pdf, so a file from
    // another test cannot affect the check that no file was created.
    QTemporaryDir m_out;
    // Vouchers are dated in the current year, and the voucher number starts with that year, as in
    // <year>-B00001.
    int m_year = QDate::currentDate().year();
    QString m_receiptId;
    QString m_annasPaymentId;

    // Relies on each partner name appearing on one voucher only, which initTestCase ensures.
    QString voucherId(const QString& partner)
    {
        return m_company.companyDb()
            ->scalar(QStringLiteral("select id from penzmozgasok where ugyfelnev=?"), {partner})
            .toString();
    }
    // The default login is the administrator with an empty password. An empty pdf leaves out --pdf
    // entirely.
    test::CliResult print(const QString& id, const QString& pdf, const QString& login = QStringLiteral("Rendszergazda"),
                          const QString& password = QString())
    {
        QStringList args{QStringLiteral("print"), QStringLiteral("voucher"), id};
        if (!pdf.isEmpty()) {
            args << QStringLiteral("--pdf") << pdf;
        }
        return m_company.run(args, login, password);
    }
    // Returns the text laid out as on the page, containing only what pdftotext printed within 30
    // seconds; an empty string if it failed. The caller skips the test when the tool is missing.
    static QString pdfText(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        m_company.addUser(QStringLiteral("anna"), QStringLiteral("titok"), QStringLiteral("Kiss Anna"));
        const QString date = QDate(m_year, 1, 10).toString(Qt::ISODate);
        // Two items, 1231 and 2, total 1233. The form is expected to show this rounded to 1235 in
        // words, with a rounding line.
        const test::CliResult r = m_company.run(
            {QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"), QStringLiteral("1"),
             QStringLiteral("--type"), QStringLiteral("B"), QStringLiteral("--date"), date,
             QStringLiteral("--partner"), QStringLiteral("Kovács Béla"), QStringLiteral("--title"),
             QStringLiteral("Befizetés"), QStringLiteral("--document"), QStringLiteral("SZ-1"),
             QStringLiteral("--amount"), QStringLiteral("1231"), QStringLiteral("--title2"),
             QStringLiteral("Egyéb"), QStringLiteral("--document2"), QStringLiteral("SZ-2"),
             QStringLiteral("--amount2"), QStringLiteral("2")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Stored under the second user's login, so this payment belongs to a user other than the
        // ones the refusal rows create.
        const test::CliResult anna = m_company.run(
            {QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"), QStringLiteral("1"),
             QStringLiteral("--type"), QStringLiteral("K"), QStringLiteral("--date"), date,
             QStringLiteral("--partner"), QStringLiteral("Anna partnere"), QStringLiteral("--title"),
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
        // The first receipt of the year gets number <year>-B00001, and stdout names the form type
        // with that number in brackets.
        const QString number = QString::number(m_year) + QStringLiteral("-B00001");
        QCOMPARE(r.out.trimmed(), QStringLiteral("Bevételi pénztárbizonylat (") + number + QLatin1Char(')'));
        const QString text = pdfText(pdf);
        // The stored defaults: A4, three receipt copies on one sheet.
        QCOMPARE(text.count(QStringLiteral("No. ") + number), 3);
        QVERIFY(text.contains(QStringLiteral("*egyezer-kettőszázharmincöt*")));
        QVERIFY(text.contains(QStringLiteral("Teszt Kft.")));
        QVERIFY(text.contains(QStringLiteral("Kerekítés:")));
    }

    // Each row gives a fresh login, the rights denied to it, the voucher to print and the expected
    // message. The voucher is the receipt, the second user's payment, or a literal id.
    void refusals_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("denied");
        QTest::addColumn<QString>("voucher");
        QTest::addColumn<QString>("message");
        QTest::addRow("receipt print denied") << "bea" << QStringList{"KASSZELBIZONYLAT_NYOMTATASB"} << "receipt"
                                              << "Nincs jogosultsága ehhez a funkcióhoz!";
        // The register-specific denial names register 1, the register both vouchers were stored
        // in.
        QTest::addRow("register denied") << "cili" << QStringList{"TILTOTT_PENZTARID|1"} << "receipt"
                                         << "Nincs jogosultsága a kiválasztott pénztár kezeléséhez!";
        QTest::addRow("another user's voucher") << "dora" << QStringList{"USER_OWNVIEW"} << "anna"
                                                << "Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!";
        // A nonexistent numeric id and a non-number both give the same not-found message rather
        // than a usage error.
        QTest::addRow("no such voucher") << "Rendszergazda" << QStringList{} << "999999"
                                         << "A nyomtatás nem lehetséges, mert a pénztárbizonylat nem található!";
        QTest::addRow("not a number") << "Rendszergazda" << QStringList{} << "x"
                                      << "A nyomtatás nem lehetséges, mert a pénztárbizonylat nem található!";
    }
    void refusals()
    {
        QFETCH(QString, login);
        QFETCH(QStringList, denied);
        QFETCH(QString, voucher);
        QFETCH(QString, message);
        const QString id = voucher == QLatin1String("receipt") ? m_receiptId
                           : voucher == QLatin1String("anna")  ? m_annasPaymentId
                                                               : voucher;
        QString password;
        // Every row except the administrator's creates its user here, with that row's denied
        // rights. Each login appears in one row only, so no user is added twice.
        if (login != QLatin1String("Rendszergazda")) {
            password = QStringLiteral("jelszo");
            m_company.addUser(login, password, login.toUpper(), denied);
        }
        const QString pdf = m_out.filePath(login + QStringLiteral(".pdf"));
        const test::CliResult r = print(id, pdf, login, password);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        // A refused print must not leave even an empty or partial file.
        QVERIFY(!QFile::exists(pdf));
    }

    void unwritableFile()
    {
        // The folder "nincs" does not exist under m_out, so the PDF file cannot be created there.
        const test::CliResult r = print(m_receiptId, m_out.filePath(QStringLiteral("nincs/ilyen.pdf")));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("A PDF fájl mentése nem sikerült!")), qPrintable(r.err));
    }

    void usage()
    {
        const test::CliResult r = m_company.run({QStringLiteral("print"), QStringLiteral("voucher")});
        // A missing id is a usage error: exit code 2 with the command synopsis, unlike the exit
        // code 1 of the refusals.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains(QStringLiteral("print voucher VOUCHER-ID")));
    }
};

QTEST_GUILESS_MAIN(TestCmdPrint)
#include "tst_cmd_print.moc"
