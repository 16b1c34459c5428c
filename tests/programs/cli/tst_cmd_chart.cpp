/*
 * Drives the kasszel-cli chart command on a company whose few vouchers initTestCase writes
 * straight into the database: three receipts and a payment in the first register across two years,
 * and one large receipt in a second register named Bank. User anna is denied that second register,
 * so comparing her output with the administrator's shows the rights filter at work. Slots run in
 * declaration order; chartsDenied comes last because it takes the chart right from anna, which the
 * earlier slots still rely on. Outputs are checked as tab-separated tables or as files read back
 * with pngSize or outside tools.
 */
#include "clicompany.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// "kasszel-cli chart": the chart's series as a table, PNG, SVG and PDF pictures, with the
// logged-in user's rights.
class TestCmdChart : public QObject {
    Q_OBJECT

  public:
    explicit TestCmdChart(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    QTemporaryDir m_out;
    // Earlier years: no voucher may be dated after today.
    int m_year = QDate::currentDate().year() - 1;
    QString m_year2;

    // Every call is prefixed with "chart" and runs as the administrator with an empty password
    // unless a login is given.
    test::CliResult chart(const QStringList& args, const QString& login = QStringLiteral("Rendszergazda"),
                          const QString& password = QString())
    {
        return m_company.run(QStringList{QStringLiteral("chart")} + args, login, password);
    }
    // The width and height a PNG file's header gives.
    static QSize pngSize(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            return QSize();
        }
        // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, so width
        // and height are the big-endian 32-bit words at bytes 16 and 20; 24 bytes cover both.
        const QByteArray head = f.read(24);
        // A missing or short file, or one without the PNG signature, gives an invalid size, which
        // fails any comparison with a real size.
        if (!head.startsWith("\x89PNG") || head.size() < 24) {
            return QSize();
        }
        // Example: the bytes 00 00 04 B0 read as 0x4B0 = 1200.
        const auto number = [&head](int at) {
            return (uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) |
                   uchar(head[at + 3]);
        };
        return QSize(number(16), number(20));
    }
    // Runs a program for up to 30 seconds and returns whatever it printed on standard output,
    // empty when it could not start.
    static QString tool(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Grafikon Kft."), &error), qPrintable(error));
        m_company.addUser(QStringLiteral("anna"), QStringLiteral("titok"), QStringLiteral("Kiss Anna"));
        std::unique_ptr<Database> db = m_company.companyDb();
        const qint64 bank = db->insertReturningId(
            QStringLiteral("insert into penztarak (megnevezes,penznem) values ('Bank','Ft')"));
        // The bank register must get id 2, the id that the rights string TILTOTT_PENZTARID|2 and
        // "--register 2" below refer to.
        QCOMPARE(bank, qint64(2));
        struct Row {
            int reg;
            const char* type;
            QDate date;
            qint64 amount;
        };
        const QList<Row> rows{
            {1, "B", QDate(m_year - 1, 2, 10), 1000}, {1, "B", QDate(m_year, 1, 5), 2500},
            {1, "K", QDate(m_year, 5, 20), 400},      {1, "B", QDate(m_year, 11, 30), 800},
            {2, "B", QDate(m_year, 2, 1), 90000},
        };
        int n = 0;
        for (const Row& r : rows) {
            // Amounts are stored times 10000 and the chart prints them back in whole units: 1000
            // is stored as 10000000.
            const qint64 units = r.amount * 10000;
            // A receipt (B) puts the amount in bevetel, a payment (K) in kiadas; sorszam and the
            // document number count up from 1.
            db->exec(QStringLiteral(
                         "insert into penzmozgasok (tipus,sorszam,bevetel,kiadas,datum,ugyfelnev,"
                         "bizonylatszam1,jogcim1,osszeg1,penztarid,arfolyam) values (?,?,?,?,?,?,?,?,?,?,1)"),
                     {QString::fromLatin1(r.type), ++n,
                      QString::fromLatin1(r.type) == QLatin1String("B") ? units : 0,
                      QString::fromLatin1(r.type) == QLatin1String("K") ? units : 0, r.date,
                      QStringLiteral("Partner"), QStringLiteral("SZ-%1").arg(n), QStringLiteral("Jogcím"),
                      units, r.reg});
        }
        // Anna may not see the bank register.
        const test::CliResult denied =
            m_company.run({QStringLiteral("rights"), QStringLiteral("deny"), QStringLiteral("anna"),
                           QStringLiteral("Grafikon Kft."), QStringLiteral("TILTOTT_PENZTARID|2")});
        QVERIFY2(denied.exitCode == 0, qPrintable(denied.err));
    }

    // The series as a table: the breakdown and the years oldest first, one row per label.
    void valuesTable()
    {
        const QString year = QString::number(m_year);
        const test::CliResult r =
            chart({QStringLiteral("receipts"), QStringLiteral("--year"), year, QStringLiteral("--breakdown"),
                   QStringLiteral("quarter"), QStringLiteral("--compare"), QStringLiteral("1"),
                   QStringLiteral("--values")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // One earlier year gives two columns: m_year - 1 holds only its February 1000; this year's
        // first quarter adds January's 2500 and the bank's February 90000 to 92500, the May row is
        // a payment and counts nowhere, and the fourth quarter holds November's 800.
        QCOMPARE(r.out.trimmed(), QStringLiteral("Negyedéves\t%1. év\t%2. év\n"
                                                 "1. negyedév\t1000\t92500\n"
                                                 "2. negyedév\t0\t0\n"
                                                 "3. negyedév\t0\t0\n"
                                                 "4. negyedév\t0\t800")
                                      .arg(m_year - 1)
                                      .arg(m_year));
    }

    // A register denied to the user is left out; one register alone is its journal's chart.
    void rightsAndRegisters()
    {
        const QStringList args{QStringLiteral("turnover"), QStringLiteral("--year"),
                               QString::number(m_year),    QStringLiteral("--breakdown"),
                               QStringLiteral("year"),     QStringLiteral("--values")};
        const test::CliResult anna = chart(args, QStringLiteral("anna"), QStringLiteral("titok"));
        QVERIFY2(anna.exitCode == 0, qPrintable(anna.err));
        // mid(1) drops the header row. Anna does not see the bank register, so her figure lacks
        // the bank's 90000 that makes the administrator's 92900.
        QCOMPARE(anna.out.trimmed().split(QLatin1Char('\n')).mid(1),
                 (QStringList{QStringLiteral("%1. \t1000").arg(m_year - 1),
                              QStringLiteral("%1. \t2900").arg(m_year)}));
        const test::CliResult admin = chart(args);
        QVERIFY(admin.out.contains(QStringLiteral("%1. \t92900").arg(m_year)));
        const test::CliResult bank =
            chart(args + QStringList{QStringLiteral("--register"), QStringLiteral("Bank")});
        // Naming the Bank register alone leaves only its 90000.
        QCOMPARE(bank.out.trimmed().split(QLatin1Char('\n')).mid(1),
                 QStringList{QStringLiteral("%1. \t90000").arg(m_year)});
        const test::CliResult refused =
            chart(args + QStringList{QStringLiteral("--register"), QStringLiteral("2")},
                  QStringLiteral("anna"), QStringLiteral("titok"));
        // Anna asking for register 2 by id is refused with exit 1 and no table at all.
        QCOMPARE(refused.exitCode, 1);
        QVERIFY(refused.out.isEmpty());
    }

    void refusals()
    {
        const QString year = QString::number(m_year);
        // Two outputs, an unknown measure, a fourth earlier year: usage.
        QCOMPARE(chart({QStringLiteral("count"), QStringLiteral("--year"), year, QStringLiteral("--values"),
                        QStringLiteral("--png"), m_out.filePath(QStringLiteral("x.png"))})
                     .exitCode,
                 2);
        QCOMPARE(chart({QStringLiteral("profit"), QStringLiteral("--year"), year, QStringLiteral("--values")})
                     .exitCode,
                 2);
        QCOMPARE(chart({QStringLiteral("count"), QStringLiteral("--year"), year, QStringLiteral("--compare"),
                        QStringLiteral("4"), QStringLiteral("--values")})
                     .exitCode,
                 2);
        // Arguments that parse but that this chart cannot serve end with exit 1 instead: a title
        // filter on balances, and balances by weekday.
        const test::CliResult balanceByTitle =
            chart({QStringLiteral("balances"), QStringLiteral("--year"), year, QStringLiteral("--title"),
                   QStringLiteral("Jogcím"), QStringLiteral("--values")});
        QCOMPARE(balanceByTitle.exitCode, 1);
        QVERIFY(balanceByTitle.err.contains(
            QStringLiteral("Ennél a grafikonnál a Szűrés funkció nem elérhető!")));
        const test::CliResult weekdayBalances =
            chart({QStringLiteral("balances"), QStringLiteral("--year"), year, QStringLiteral("--breakdown"),
                   QStringLiteral("weekday"), QStringLiteral("--values")});
        QCOMPARE(weekdayBalances.exitCode, 1);
    }

    // Pictures that read back: PNG at the tool's size, SVG through rsvg-convert, a one-page PDF
    // in landscape A4 whose text holds the title.
    void pictures()
    {
        const QStringList base{QStringLiteral("payments"), QStringLiteral("--year"), QString::number(m_year),
                               QStringLiteral("--compare"), QStringLiteral("2")};
        const QString png = m_out.filePath(QStringLiteral("chart.png"));
        test::CliResult r = chart(base + QStringList{QStringLiteral("--png"), png});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // With --compare 2 the title spans m_year - 2 to m_year, and a picture run prints only
        // that title.
        QCOMPARE(r.out.trimmed(), QStringLiteral("Havi kiadás (%1-%2)").arg(m_year - 2).arg(m_year));
        // 1200 x 700 is the size the tool draws at when no size is given.
        QCOMPARE(pngSize(png), QSize(1200, 700));

        const QString svg = m_out.filePath(QStringLiteral("chart.svg"));
        r = chart(base + QStringList{QStringLiteral("--svg"), svg});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The SVG is read back only where rsvg-convert is installed; a PNG it renders with a valid
        // header shows the file parsed.
        if (!QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty()) {
            const QString back = m_out.filePath(QStringLiteral("back.png"));
            QCOMPARE(QProcess::execute(QStringLiteral("rsvg-convert"), {svg, QStringLiteral("-o"), back}), 0);
            QVERIFY(pngSize(back).isValid());
        }

        const QString pdf = m_out.filePath(QStringLiteral("chart.pdf"));
        r = chart(base + QStringList{QStringLiteral("--pdf"), pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // QSKIP ends the slot here, so without pdfinfo the unwritable-path check below is skipped
        // as well.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
            QSKIP("pdfinfo (poppler-utils) is not installed");
        }
        const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        // Landscape A4 in points is about 841.9 x 595.3, so the width may read 841 or 842 followed
        // by decimals.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 595"))),
                 qPrintable(info));
        // Drawn as vectors: the title is text in the file, not pixels.
        QVERIFY(tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Havi kiadás (%1-%2)").arg(m_year - 2).arg(m_year)));

        // A path in a missing folder cannot be written, so the PNG save fails with exit 1 and its
        // message.
        const test::CliResult unwritable =
            chart(base + QStringList{QStringLiteral("--png"), QStringLiteral("/nonexistent/folder/x.png")});
        QCOMPARE(unwritable.exitCode, 1);
        QVERIFY(unwritable.err.contains(QStringLiteral("A kép mentése nem sikerült!")));
    }

    void chartsDenied()
    {
        // Taking GRAFIKON_BELEP from anna denies her every chart, which is why this slot comes
        // last.
        QVERIFY(m_company
                    .run({QStringLiteral("rights"), QStringLiteral("deny"), QStringLiteral("anna"),
                          QStringLiteral("Grafikon Kft."), QStringLiteral("GRAFIKON_BELEP")})
                    .exitCode == 0);
        const test::CliResult r = chart({QStringLiteral("count"), QStringLiteral("--year"),
                                         QString::number(m_year), QStringLiteral("--values")},
                                        QStringLiteral("anna"), QStringLiteral("titok"));
        // Refused: exit 1, nothing on standard output, a reason on standard error.
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }
};

int main(int argc, char** argv)
{
    // A core application must exist before QProcess and the tests run; the result of
    // RunOnEveryEngine becomes the exit code.
    QCoreApplication app(argc, argv);
    return test::RunOnEveryEngine<TestCmdChart>(argc, argv);
}
#include "tst_cmd_chart.moc"
