// The charts answer the same in the windows and in kasszel-cli: a user denied the charts, or
// the register of a journal's chart, is refused with the same text by the window and the tool.
#include "clicompanywindows.h"
#include "gui/charts/openchartwindow.h"
#include "testsupport.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// Each row creates a user denied one code and opens the chart in a window session as that user. It
// then runs the "chart receipts" command as the same user, and SameRefusal requires the tool's
// refusal to match the window's warning.
class TestChartActionAnswers : public QObject {
    Q_OBJECT

  public:
    explicit TestChartActionAnswers(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    QTemporaryDir m_out;
    QString m_register;
    int m_users = 0;

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        // The register with the smallest id is the one the journal rows address.
        m_register =
            m_company.companyDb()->scalar(QStringLiteral("select min(id) from penztarak")).toString();
    }

    void deniedChart_data()
    {
        QTest::addColumn<QString>("code"); // %1: the register
        QTest::addColumn<bool>("ofRegister");
        QTest::addRow("charts, main window") << QStringLiteral("GRAFIKON_BELEP") << false;
        QTest::addRow("charts, journal") << QStringLiteral("GRAFIKON_BELEP") << true;
        QTest::addRow("the journal's register") << QStringLiteral("TILTOTT_PENZTARID|%1") << true;
    }
    void deniedChart()
    {
        QFETCH(QString, code);
        QFETCH(bool, ofRegister);
        // Users persist in the shared company, so each row needs a new login: g1, g2, …
        const QString login = QStringLiteral("g%1").arg(++m_users);
        m_company.addUser(login, QStringLiteral("jelszo"), login.toUpper(),
                          {QString(code).replace(QLatin1String("%1"), m_register)});
        test::CliCompanyWindows session(m_company, login);
        // A register id opens the journal's chart of that register, while 0 opens it as from the
        // main window.
        OpenChartWindow(nullptr, session.ctx(), ofRegister ? m_register.toInt() : 0);

        QStringList command{QStringLiteral("chart"),  QStringLiteral("receipts"),
                            QStringLiteral("--year"), QString::number(QDate::currentDate().year()),
                            QStringLiteral("--png"),  m_out.filePath(login + QStringLiteral(".png"))};
        // Only the journal rows name the register, so the tool is asked for the same scope as the
        // window.
        if (ofRegister) {
            command << QStringLiteral("--register") << m_register;
        }
        const test::CliResult tool = m_company.run(command, login, QStringLiteral("jelszo"));
        QString why;
        // On a mismatch, `why` holds the reason, which is shown as the failure text.
        QVERIFY2(test::SameRefusal(session.warningShown(), tool, &why), qPrintable(why));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return test::RunOnEveryEngine<TestChartActionAnswers>(argc, argv);
}
#include "tst_chartactionanswers.moc"
