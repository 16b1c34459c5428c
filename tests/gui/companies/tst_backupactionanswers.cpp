// Backup and restore answer the same in the company list and in kasszel-cli: a user who is no
// administrator is refused with the same text before any file is asked for, and a file of the
// wrong kind is refused with the same text before anything is replaced.
#include "../modalhelper.h"
#include "clicompanywindows.h"
#include "gui/companies/companylistwindow.h"
#include "scratchcompanydatabases.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kasszel;

class TestBackupActionAnswers : public QObject {
    Q_OBJECT

  public:
    explicit TestBackupActionAnswers(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    QTemporaryDir m_out;
    QString m_companyId;
    QString m_companyFile; // the company's backup
    QString m_systemFile;  // a system backup
    QString m_noInfoFile;  // a copy of the company's backup without its information file

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        m_companyId = m_company.systemDb()->scalar(QStringLiteral("select min(id) from cegek")).toString();
        m_company.addUser(QStringLiteral("kata"), QStringLiteral("jelszo"), QStringLiteral("Kiss Kata"));

        m_companyFile = m_out.filePath(QStringLiteral("teszt.grm"));
        const test::CliResult company = m_company.run({QStringLiteral("backup"), QStringLiteral("company"),
                                                       m_companyId, QStringLiteral("--to"), m_companyFile});
        QVERIFY2(company.exitCode == 0, qPrintable(company.err));
        const test::CliResult system =
            m_company.run({QStringLiteral("backup"), QStringLiteral("system"), QStringLiteral("--to"),
                           m_out.filePath(QStringLiteral("rendszer"))});
        QVERIFY2(system.exitCode == 0, qPrintable(system.err));
        m_systemFile = QDir::fromNativeSeparators(system.out.trimmed());
        QVERIFY(QFile::exists(m_systemFile));
        m_noInfoFile = m_out.filePath(QStringLiteral("masolat.grm"));
        QVERIFY(QFile::copy(m_companyFile, m_noInfoFile));
    }

    void cashierIsRefused_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<int>("item");            // in the menu: 0 the selected company, 1 the whole system
        QTest::addColumn<QStringList>("command"); // %1: a file or folder not there yet
        QTest::addRow("company backup") << false << 0 << QStringList{"backup", "company", "%c", "--to", "%1"};
        QTest::addRow("system backup") << false << 1 << QStringList{"backup", "system", "--to", "%1"};
        QTest::addRow("company restore") << true << 0 << QStringList{"restore", "company", "%1"};
        QTest::addRow("system restore") << true << 1 << QStringList{"restore", "system", "%1"};
    }
    void cashierIsRefused()
    {
        QFETCH(bool, restore);
        QFETCH(int, item);
        QFETCH(QStringList, command);
        test::CliCompanyWindows session(m_company, QStringLiteral("kata"));
        test::ScratchCompanyDatabases databases(session.ctx());
        CompanyListWindow window(session.ctx(), databases);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::unique_ptr<QMenu> menu(restore ? window.makeRestoreMenu() : window.makeBackupMenu());
        QAction* action = menu->actions().at(item);
        QVERIFY(action->isEnabled());
        action->trigger();

        const QString file = m_out.filePath(QStringLiteral("ceg.grm"));
        for (QString& word : command) {
            word.replace(QLatin1String("%1"), file).replace(QLatin1String("%c"), m_companyId);
        }
        const test::CliResult tool = m_company.run(command, QStringLiteral("kata"), QStringLiteral("jelszo"));
        QString why;
        QVERIFY2(test::SameRefusal(session.warningShown(), tool, &why), qPrintable(why));
        QVERIFY(!QFile::exists(file));
    }

    // The administrator gives a file of the wrong kind: the window, its question answered and
    // the file chosen in its dialog, and the tool refuse it alike, and nothing is replaced.
    void wrongFileIsRefusedAlike_data()
    {
        QTest::addColumn<int>("item"); // in the restore menu: 0 the selected company, 1 the whole system
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("command"); // %1: the file
        QTest::addRow("a system backup for the company")
            << 0 << m_systemFile << QStringList{"restore", "company", "%1"};
        QTest::addRow("a company backup for the system")
            << 1 << m_companyFile << QStringList{"restore", "system", "%1"};
        QTest::addRow("no information file") << 0 << m_noInfoFile << QStringList{"restore", "company", "%1"};
    }
    void wrongFileIsRefusedAlike()
    {
        QFETCH(int, item);
        QFETCH(QString, file);
        QFETCH(QStringList, command);
        const qint64 vouchers =
            m_company.companyDb()->scalar(QStringLiteral("select count(*) from penzmozgasok")).toLongLong();
        test::CliCompanyWindows session(m_company, QStringLiteral("Rendszergazda"));
        test::ScratchCompanyDatabases databases(session.ctx());
        CompanyListWindow window(session.ctx(), databases);
        QSignalSpy restart(&window, &CompanyListWindow::restartNeeded);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::unique_ptr<QMenu> menu(window.makeRestoreMenu());
        session.messages().queueAnswer(MessageInterface::Answer::Yes); // the restore's question
        bool dialogSeen = false;
        test::WhenModal<QFileDialog>([&file](QFileDialog* dialog) { test::AcceptFileDialog(dialog, file); },
                                     &dialogSeen);
        menu->actions().at(item)->trigger();
        QVERIFY(dialogSeen);
        QVERIFY(restart.isEmpty());

        for (QString& word : command) {
            word.replace(QLatin1String("%1"), file);
        }
        const test::CliResult tool = m_company.run(command);
        QString why;
        QVERIFY2(test::SameRefusal(session.warningShown(), tool, &why), qPrintable(why));
        QVERIFY(session.ctx().systemDb);
        QCOMPARE(
            m_company.companyDb()->scalar(QStringLiteral("select count(*) from penzmozgasok")).toLongLong(),
            vouchers);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return test::RunOnEveryEngine<TestBackupActionAnswers>(argc, argv);
}
#include "tst_backupactionanswers.moc"
