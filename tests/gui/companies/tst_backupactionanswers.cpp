// Backup and restore answer the same in the company list and in kasszel-cli: a user who is no
// administrator is refused with the same text before any file is asked for.
#include "clicompanywindows.h"
#include "gui/companies/companylistwindow.h"
#include "scratchcompanydatabases.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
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

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        m_companyId = m_company.systemDb()->scalar(QStringLiteral("select min(id) from cegek")).toString();
        m_company.addUser(QStringLiteral("kata"), QStringLiteral("jelszo"), QStringLiteral("Kiss Kata"));
    }

    void cashierIsRefused_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QStringList>("command"); // %1: a file
        QTest::addRow("backup") << false << QStringList{"backup", "company", "%c", "--to", "%1"};
        QTest::addRow("restore") << true << QStringList{"restore", "company", "%1"};
    }
    void cashierIsRefused()
    {
        QFETCH(bool, restore);
        QFETCH(QStringList, command);
        test::CliCompanyWindows session(m_company, QStringLiteral("kata"));
        test::ScratchCompanyDatabases databases(session.ctx());
        CompanyListWindow window(session.ctx(), databases);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::unique_ptr<QMenu> menu(restore ? window.makeRestoreMenu() : window.makeBackupMenu());
        QVERIFY(menu->defaultAction() && menu->defaultAction()->isEnabled()); // the selected company's
        menu->defaultAction()->trigger();

        const QString file = m_out.filePath(QStringLiteral("ceg.grm"));
        for (QString& word : command) {
            word.replace(QLatin1String("%1"), file).replace(QLatin1String("%c"), m_companyId);
        }
        const test::CliResult tool = m_company.run(command, QStringLiteral("kata"), QStringLiteral("jelszo"));
        QString why;
        QVERIFY2(test::SameRefusal(session.warningShown(), tool, &why), qPrintable(why));
        QVERIFY(!QFile::exists(file));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return test::RunOnEveryEngine<TestBackupActionAnswers>(argc, argv);
}
#include "tst_backupactionanswers.moc"
