// The closing, the voucher import and the history answer the same in the windows and in
// kasszel-cli: the same request by the same user on the same data is refused with the same
// text, because both ask the one core operation.
#include "../modalhelper.h"
#include "cashbookwindowfixture.h"
#include "clicompanywindows.h"
#include "gui/cashbook/closingwindow.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/common/dateedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QTest>

using namespace kasszel;
using Answer = MessageInterface::Answer;

namespace {
// The window's action of that caption, run as the user would run it from its menu.
bool trigger(QWidget& window, const QString& caption)
{
    // Walks every QAction below the window, not only its direct children, and triggers the first
    // whose text equals the caption exactly; a caption that matches nothing gives false, so the
    // caller's QVERIFY fails instead of silently testing nothing.
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->text() == caption) {
            a->trigger();
            return true;
        }
    }
    return false;
}
} // namespace

// Each test row makes one user who lacks a single right, or uses the administrator for a
// state-based refusal. It drives the window as that user, then sends the same request through the
// command line as the same login. The two refusals must match.
class TestCashbookActionAnswers : public QObject {
    Q_OBJECT

  public:
    // The engine reaches only the company, so every row of one run works on the same engine.
    explicit TestCashbookActionAnswers(DbEngine engine) : m_company(engine) {}

  private:
    // Shared by all test functions: the vouchers added in initTestCase stay for every row, and
    // each row adds one more user to it.
    test::CliCompany m_company;
    test::HungarianLocale m_locale;
    // Last year: every day of it lies behind today.
    int m_year = QDate::currentDate().year() - 1;
    // The id of the register named "Főpénztár", kept as text: it is passed as a command-line
    // argument, substituted into denial codes, and turned toInt for the windows.
    QString m_register;
    // Counts the users made so far, so each denied login is new: u1, u2, u3 and so on.
    int m_users = 0;

    // Builds a date in m_year; e.g. day(3, 5) is 5 March of last year.
    QDate day(int month, int dayOfMonth) const { return QDate(m_year, month, dayOfMonth); }
    // A user denied `code` ("%1": the register); the administrator for none.
    QString userDenied(const QString& code)
    {
        // An empty code means the row is refused by the state of the data, so the administrator is
        // used and no user is added.
        if (code.isEmpty()) {
            return QStringLiteral("Rendszergazda");
        }
        // The counter is raised before use, so the first login is "u1"; its display name is the
        // upper-cased login, "U1".
        const QString login = QStringLiteral("u%1").arg(++m_users);
        // The code is copied because replace works in place and the parameter is const;
        // "TILTOTT_PENZTARID|%1" becomes "TILTOTT_PENZTARID|" followed by the register id, and
        // codes without %1 pass unchanged.
        m_company.addUser(login, QStringLiteral("jelszo"), login.toUpper(),
                          {QString(code).replace(QLatin1String("%1"), m_register)});
        return login;
    }
    test::CliResult runAs(const QString& login, const QStringList& args)
    {
        // The administrator logs in with an empty password, every other login with the password
        // userDenied gave it.
        return m_company.run(args, login,
                             login == QLatin1String("Rendszergazda") ? QString() : QStringLiteral("jelszo"));
    }
    void addVoucher(const QString& type, const QDate& date, const QString& amount)
    {
        const test::CliResult r = m_company.run(
            {QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"), m_register,
             QStringLiteral("--type"), type, QStringLiteral("--date"), date.toString(Qt::ISODate),
             QStringLiteral("--partner"), QStringLiteral("Kovács Béla"), QStringLiteral("--title"),
             QStringLiteral("Egyéb"), QStringLiteral("--document"), QStringLiteral("D-1"),
             QStringLiteral("--amount"), amount});
        // Any nonzero exit stops the calling slot with the tool's error output as the failure
        // text.
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }
    void setStrict(bool on)
    {
        // Writes the register's strict-mode flag straight into the table as 1 or 0.
        m_company.companyDb()->exec(QStringLiteral("update penztarak set szigorumod=? where id=?"),
                                    {on ? 1 : 0, m_register});
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // Without a company the remaining slots cannot run, so a failure here stops with the
        // reason init gave.
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        // The register is found by its name rather than an assumed id.
        m_register = m_company.companyDb()
                         ->scalar(QStringLiteral("select id from penztarak where megnevezes=?"),
                                  {QStringLiteral("Főpénztár")})
                         .toString();
        // 1000 in on 1 March, 1500 out on 5 March: the balance is negative from that day.
        addVoucher(QStringLiteral("B"), day(3, 1), QStringLiteral("1000"));
        addVoucher(QStringLiteral("K"), day(3, 5), QStringLiteral("1500"));
    }

    void closing_data()
    {
        QTest::addColumn<QString>("denied");
        QTest::addColumn<QDate>("date"); // null: reopen
        // 2 March lies before the negative balance that starts on 5 March, so only the missing
        // right can refuse it.
        QTest::addRow("closing right") << QStringLiteral("KASSZEL_ZARASKEZELES") << day(3, 2);
        QTest::addRow("register right") << QStringLiteral("TILTOTT_PENZTARID|%1") << day(3, 2);
        // The administrator has every right, but on 31 March the balance is 1000 − 1500 = −500, so
        // the closing rule refuses the day.
        QTest::addRow("negative day") << QString() << day(3, 31);
        QTest::addRow("reopening without a reason") << QString() << QDate();
    }
    // The window is driven first and the command line second; both must refuse, and the register
    // must stay unclosed.
    void closing()
    {
        QFETCH(QString, denied);
        QFETCH(QDate, date);
        const QString login = userDenied(denied);
        test::CliCompanyWindows session(m_company, login);
        // Answers the confirmation question the window may ask before closing or reopening.
        session.messages().queueAnswer(Answer::Yes);
        ClosingWindow window(session.ctx(), m_register.toInt());
        QVERIFY(test::ShowWhenPrepared(window, window.prepare()));
        // Unchecked so that no cash report dialog follows the closing.
        window.reportBox->setChecked(false);
        window.closingDate->setDate(date);
        if (!date.isValid()) {
            test::WhenModal<QInputDialog>([](QInputDialog* d) { d->accept(); }); // no reason typed
        }
        // F10 runs the closing or the reopening, as the user would press it.
        QTest::keyClick(&window, Qt::Key_F10);

        // A valid date means a closing request up to that day; a null date means a reopening.
        // --yes stands in for the Yes queued for the window.
        const test::CliResult tool =
            runAs(login, date.isValid()
                             ? QStringList{QStringLiteral("close"), m_register, date.toString(Qt::ISODate),
                                           QStringLiteral("--yes")}
                             : QStringList{QStringLiteral("reopen"), m_register, QStringLiteral("--yes")});
        QString why;
        // SameRefusal compares the warning the window showed with the tool's result and explains
        // any difference in why.
        QVERIFY2(test::SameRefusal(session.warningShown(), tool, &why), qPrintable(why));
        // Neither side may have closed the register: its closed-until date must still be null.
        // That also leaves the next row starting from an open register.
        QVERIFY(!m_company.companyDb()
                     ->scalar(QStringLiteral("select lezartidoszak from penztarak where id=?"), {m_register})
                     .toDate()
                     .isValid());
    }

    void import_data()
    {
        QTest::addColumn<QString>("denied");
        QTest::addColumn<bool>("strict");
        QTest::addRow("import right") << QStringLiteral("KASSZEL_FOGADASB") << false;
        QTest::addRow("journal right") << QStringLiteral("KASSZEL_BELEP") << false;
        QTest::addRow("register right") << QStringLiteral("TILTOTT_PENZTARID|%1") << false;
        // The administrator holds every right, so only the strict mode of the register can refuse
        // the import.
        QTest::addRow("strict mode") << QString() << true;
    }
    void import()
    {
        QFETCH(QString, denied);
        QFETCH(bool, strict);
        const QString login = userDenied(denied);
        // Set before the window is made, so the window meets the same register state as the tool.
        setStrict(strict);
        test::CliCompanyWindows session(m_company, login);
        JournalWindow window(session.ctx(), m_register.toInt());
        QVERIFY(test::ShowWhenPrepared(window, window.prepare()));
        // The caption comes from the same function the window uses, so the menu text is not
        // written out twice.
        QVERIFY(trigger(window, VoucherImportCaption(VoucherImportKind::Receipts)));
        const test::CliResult tool = runAs(
            login, {QStringLiteral("import"), QStringLiteral("vouchers"), m_register,
                    QStringLiteral("--kind"), QStringLiteral("receipts"), QStringLiteral("szamlak.xlsx")});
        // Strict mode is switched off before the comparison, so a failed QVERIFY2 cannot leave it
        // on for a later row.
        setStrict(false);
        QString why;
        QVERIFY2(test::SameRefusal(session.warningShown(), tool, &why), qPrintable(why));
    }

    void history_data()
    {
        QTest::addColumn<QString>("denied");
        QTest::addRow("history right") << QStringLiteral("KASSZEL_TORTENET");
        QTest::addRow("register right") << QStringLiteral("TILTOTT_PENZTARID|%1");
    }
    void history()
    {
        QFETCH(QString, denied);
        const QString login = userDenied(denied);
        test::CliCompanyWindows session(m_company, login);
        JournalWindow window(session.ctx(), m_register.toInt());
        QVERIFY(test::ShowWhenPrepared(window, window.prepare()));
        // The history is opened through the window's own action of this caption.
        QVERIFY(trigger(window, QStringLiteral("Pénztár története")));
        const test::CliResult tool = runAs(login, {QStringLiteral("history"), m_register});
        QString why;
        QVERIFY2(test::SameRefusal(session.warningShown(), tool, &why), qPrintable(why));
    }
};

// The QApplication is made once, before any test object, because the windows need it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The test class is given as a template argument; its constructor takes the database engine.
    return test::RunOnEveryEngine<TestCashbookActionAnswers>(argc, argv);
}
#include "tst_cashbookactionanswers.moc"
