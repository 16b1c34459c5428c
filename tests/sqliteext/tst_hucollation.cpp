// The collation extension for the sqlite3 shell against a book the program wrote: the shell
// checks the book's indexes as healthy and sorts and compares names exactly as the program.
#include "cashbookfixture.h"
#include "common/hungariancollator.h"
#include "db/databasenames.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

using namespace kasszel;

namespace {
// Names whose Hungarian order differs from their byte order ("cs" after "cu", "Á" before "B",
// "ö" and "ő" after "o"), and pairs that differ only in letter case or only in an accent.
const QStringList kNames{QStringLiteral("csak"),   QStringLiteral("cukor"),  QStringLiteral("Ábel"),
                         QStringLiteral("Béla"),   QStringLiteral("Zsolt"),  QStringLiteral("zebra"),
                         QStringLiteral("Ödön"),   QStringLiteral("Otto"),   QStringLiteral("őz"),
                         QStringLiteral("Kovács"), QStringLiteral("Kovacs"), QStringLiteral("álom"),
                         QStringLiteral("Alma"),   QStringLiteral("éjjel"),  QStringLiteral("Ede"),
                         QStringLiteral("Űr"),     QStringLiteral("Uborka"), QStringLiteral("üveg"),
                         QStringLiteral("ny"),     QStringLiteral("nyúl"),   QStringLiteral("nulla")};

struct ShellRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The sqlite3 shell on `file`: the collation loaded first (unless `load` is false), then `sql`.
ShellRun shell(const QString& file, const QString& sql, bool load = true)
{
    QStringList args;
    if (load) {
        args << QStringLiteral("-cmd")
             << QStringLiteral(".load ") + QStringLiteral(KASSZEL_COLLATION_EXTENSION);
    }
    args << file << sql;
    QProcess p;
    p.start(QStringLiteral("sqlite3"), args);
    ShellRun r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}
} // namespace

class TestHuCollation : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CashbookFixture> m_book;
    QString m_file;

  private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
            QSKIP("no sqlite3 shell");
        }
        m_book = std::make_unique<test::CashbookFixture>(DbEngine::Sqlite);
        for (const QString& name : kNames) {
            m_book->db().exec(QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('M', ?)"),
                              {name});
        }
        m_file = DatabaseFilePath(m_book->scratch().folder(), m_book->scratch().databaseName());
    }

    // Without the collation the shell cannot even read the names' table; with it the book's
    // indexes (a unique one on the names among them) check as healthy.
    void integrityCheck()
    {
        const ShellRun bare =
            shell(m_file, QStringLiteral("select count(*) from ugyfel order by megnevezes"), false);
        QVERIFY2(bare.err.contains(QStringLiteral("hu_ci")), qPrintable(bare.err));
        const ShellRun r = shell(m_file, QStringLiteral("pragma integrity_check"));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("ok"));
    }

    // The shell lists names in the program's order, through the index and without it.
    void ordersAsTheProgram()
    {
        QStringList program;
        QSqlQuery q = m_book->db().exec(QStringLiteral("select megnevezes from ugyfel order by megnevezes"));
        while (q.next()) {
            program << q.value(0).toString();
        }
        for (const QString& name : kNames) {
            QVERIFY(program.contains(name));
        }
        QStringList sorted = program;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return HungarianCollator().compare(a, b) < 0; });
        QCOMPARE(program, sorted);
        QCOMPARE(shell(m_file, QStringLiteral("select megnevezes from ugyfel order by megnevezes")).out,
                 program.join(QLatin1Char('\n')));
        QCOMPARE(shell(m_file, QStringLiteral("select megnevezes from ugyfel order by megnevezes || ''"
                                              " collate hu_ci"))
                     .out,
                 program.join(QLatin1Char('\n')));
    }

    // Equality as the program's: letter case does not count, an accent does.
    void comparesAsTheProgram_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::addRow("upper case") << "KOVÁCS"
                                    << "Kovács";
        QTest::addRow("without the accent") << "KOVACS"
                                            << "Kovacs";
        QTest::addRow("accent on another letter") << "kóvacs"
                                                  << "";
        QTest::addRow("long and short ö") << "ÖZ"
                                          << "";
        QTest::addRow("double letter") << "NY"
                                       << "ny";
    }
    void comparesAsTheProgram()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        const QString sql =
            QStringLiteral("select megnevezes from ugyfel where megnevezes = '%1'").arg(typed);
        const ShellRun r = shell(m_file, sql);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, found);
        QCOMPARE(m_book->db()
                     .scalar(QStringLiteral("select megnevezes from ugyfel where megnevezes = ?"), {typed})
                     .toString(),
                 found);
    }
};

QTEST_GUILESS_MAIN(TestHuCollation)
#include "tst_hucollation.moc"
