// The journal window and "kasszel-cli" asked the same of the journal's list by the same user:
// both refuse with the same text, as both ask the same core operation.
#include "../modalhelper.h"
#include "clicompany.h"
#include "common/money.h"
#include "gui/cashbook/journalwindow.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestJournalListSameAnswer : public QObject {
    Q_OBJECT

  public:
    // Each instance works on a company in the database chosen by the engine; main hands the class
    // to test::RunOnEveryEngine, which supplies it.
    explicit TestJournalListSameAnswer(DbEngine engine) : m_company(engine) {}

  private:
    // All rows share this one company, so the users added by the rows build up in it.
    test::CliCompany m_company;
    // Holds the tool's output files; each is named after the row's login, so no two rows write the
    // same file.
    QTemporaryDir m_out;
    // Last year: every day of it lies behind today, whatever today is.
    int m_year = QDate::currentDate().year() - 1;
    // Counts the rows run so far, so that each row logs in as a user of its own (u1, u2, ...)
    // whose denied right no other row has touched.
    int m_users = 0;

    // Builds an ISO date in m_year, e.g. day(1, 10) with m_year 2024 gives "2024-01-10"; the
    // window parses the same text back with Qt::ISODate, so the window and the tool get the same
    // dates.
    QString day(int month, int dayOfMonth) const
    {
        return QDate(m_year, month, dayOfMonth).toString(Qt::ISODate);
    }

  private Q_SLOTS:
    // Register 1 takes 1 233 on 10 January, above its daily limit of 1 000.
    void initTestCase()
    {
        QString error;
        // If the company cannot be set up, the test stops and shows the error text.
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        // The voucher is added through the tool itself: register 1, type B, dated 10 January,
        // amount 1233 in whole units.
        const test::CliResult r = m_company.run(
            {QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
             QStringLiteral("1"), QStringLiteral("--type"), QStringLiteral("B"), QStringLiteral("--date"),
             day(1, 10), QStringLiteral("--partner"), QStringLiteral("Kovács Béla"),
             QStringLiteral("--title"), QStringLiteral("Befizetés"), QStringLiteral("--document"),
             QStringLiteral("SZ-1"), QStringLiteral("--amount"), QStringLiteral("1233")});
        // Every row depends on this voucher, so a failed add stops the test here.
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The limit is written straight into the table, in Money units rather than whole currency,
        // after the voucher is already stored.
        m_company.companyDb()->exec(QStringLiteral("update penztarak set maxnapizaro=? where id=1"),
                                    {qint64(Money::fromWhole(1000).units())});
    }

    // Each row: a user with at most one right denied, the window's action with the list
    // filtered by the row's dates, and the tool's command for the same.
    void sameRefusal_data()
    {
        QTest::addColumn<QString>("denied");   // %1: the register's ID
        QTest::addColumn<QString>("action");   // the window's caption
        QTest::addColumn<QStringList>("tool"); // %1: the register, %2: the output file
        // from and to stay empty for rows whose list takes no dates, leaving the window's list
        // unfiltered.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Before the user is added, %1 becomes "1", so this denies register 1 as a whole.
        const QString reg = QStringLiteral("TILTOTT_PENZTARID|%1");
        const QString report = QStringLiteral("Időszaki pénztárjelentés");
        // 1 to 9 January ends before the 10 January voucher, so in these rows only the denied
        // right can cause the refusal.
        const QStringList reportTool{"print", "cash-report", "%1",    "--from", day(1, 1),
                                     "--to",  day(1, 9),     "--pdf", "%2"};
        // 1 to 31 January takes in the 1 233 voucher, so the row with no denied right is refused
        // over the daily limit alone.
        const QStringList monthTool{"print", "cash-report", "%1",    "--from", day(1, 1),
                                    "--to",  day(1, 31),    "--pdf", "%2"};
        // The voucher list and the export take no dates; their rows pass empty from and to.
        const QStringList list{"print", "voucher-list", "%1", "--pdf", "%2"};
        const QStringList exportIt{"export", "journal", "%1", "--xlsx", "%2"};
        QTest::addRow("cash report right")
            << "KASSZEL_JELENTESNYOMTATAS" << report << reportTool << day(1, 1) << day(1, 9);
        QTest::addRow("cash report register") << reg << report << reportTool << day(1, 1) << day(1, 9);
        QTest::addRow("cash report of own vouchers only")
            << "USER_OWNVIEW" << report << reportTool << day(1, 1) << day(1, 9);
        // An empty denied gives the user no denied right at all.
        QTest::addRow("cash report above the daily limit")
            << "" << report << monthTool << day(1, 1) << day(1, 31);
        QTest::addRow("voucher list right") << "KASSZELLISTA_NYOMTATAS"
                                            << "Bizonylat lista" << list << ""
                                            << "";
        QTest::addRow("voucher list register") << reg << "Bizonylat lista" << list << ""
                                               << "";
        QTest::addRow("export right") << "KASSZELLISTA_NYOMTATAS"
                                      << "Excelbe ment" << exportIt << ""
                                      << "";
        QTest::addRow("export register") << reg << "Excelbe ment" << exportIt << ""
                                         << "";
    }
    void sameRefusal()
    {
        QFETCH(QString, denied);
        QFETCH(QString, action);
        QFETCH(QStringList, tool);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The login is also the password's owner below; its upper-case form is passed as the
        // user's name.
        const QString login = QStringLiteral("u%1").arg(++m_users);
        m_company.addUser(
            login, QStringLiteral("jelszo"), login.toUpper(),
            denied.isEmpty() ? QStringList()
                             : QStringList{QString(denied).replace(QLatin1String("%1"), QLatin1String("1"))});

        // The session carries this user's context and the sink that collects what the window says.
        std::unique_ptr<test::CliCompanySession> session = m_company.session(login);
        QString windowSaid;
        {
            // The window lives only in this block, so it is gone before the tool runs.
            JournalWindow window(session->ctx, 1);
            // An empty string parses to an invalid QDate, which is what the undated rows pass.
            window.criteria().from = QDate::fromString(from, Qt::ISODate);
            window.criteria().to = QDate::fromString(to, Qt::ISODate);
            QVERIFY(window.prepare());
            // For undated rows the unfiltered list must hold the voucher, so the refusal that
            // follows cannot come from an empty list.
            QVERIFY(window.journal().rowCount() > 0 || !from.isEmpty());
            // Clears what prepare may have said, so the count below covers the action alone.
            session->messages.clear();
            bool dialogOpened = false;
            // dialogOpened turns true if any QDialog goes modal; the refusal must come before any
            // print or save dialog would appear.
            test::WhenModal<QDialog>([](QDialog*) {}, &dialogOpened);
            QAction* act = window.action(action);
            QVERIFY(act);
            act->trigger();
            QVERIFY(!dialogOpened);
            // The action must say exactly one thing.
            QCOMPARE(session->messages.messages().size(), 1);
            windowSaid = session->messages.lastText();
        }

        const QString file = m_out.filePath(login + QStringLiteral(".out"));
        // The same substitution as for denied: %1 becomes register 1 and %2 the row's output file.
        for (QString& word : tool) {
            word.replace(QLatin1String("%1"), QStringLiteral("1")).replace(QLatin1String("%2"), file);
        }
        // The tool logs in as the same user, with the password given in addUser.
        const test::CliResult r = m_company.run(tool, login, QStringLiteral("jelszo"));
        // An exit code of 1 is the tool's refusal.
        QCOMPARE(r.exitCode, 1);
        // AsToolLines puts the window's text in the tool's line form, so the two answers can be
        // compared line by line.
        QCOMPARE(test::ToolMessages(r), test::AsToolLines(windowSaid));
    }
};

int main(int argc, char** argv)
{
    // The widgets under test need a QApplication before any test runs.
    QApplication app(argc, argv);
    return test::RunOnEveryEngine<TestJournalListSameAnswer>(argc, argv);
}
#include "tst_journallistsameanswer.moc"
