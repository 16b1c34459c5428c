// The summaries answer the same in the windows and in kasszel-cli: a user denied one of them
// is refused with the same text whether she opens it from the "Összegzés" menu or asks the tool.
#include "clicompanywindows.h"
#include "gui/summaries/summaryopeners.h"
#include "testsupport.h"

#include <QApplication>
#include <QDate>
#include <QTest>

using namespace kasszel;

class TestSummaryActionAnswers : public QObject {
    Q_OBJECT

  public:
    explicit TestSummaryActionAnswers(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    test::HungarianLocale m_locale;
    int m_users = 0;

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
    }

    void deniedSummary_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("summary"); // 0 balances, 1 turnover, 2 monthly average
        QTest::addColumn<QStringList>("command");
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString year = QString::number(QDate::currentDate().year());
        QTest::addRow("balance overview") << QStringLiteral("EGYENLEG_KIMUTATAS") << 0
                                          << QStringList{"report", "balances", "--date", today};
        QTest::addRow("turnover summary")
            << QStringLiteral("FORGALOM_OSSZESITO") << 1 << QStringList{"report", "turnover"};
        QTest::addRow("monthly average") << QStringLiteral("KASSZELATLAG_NYOMTATAS") << 2
                                         << QStringList{"report", "monthly-average", year};
    }
    void deniedSummary()
    {
        QFETCH(QString, code);
        QFETCH(int, summary);
        QFETCH(QStringList, command);
        const QString login = QStringLiteral("s%1").arg(++m_users);
        m_company.addUser(login, QStringLiteral("jelszo"), login.toUpper(), {code});
        test::CliCompanyWindows session(m_company, login);
        switch (summary) {
        case 0:
            OpenBalanceOverview(nullptr, session.ctx());
            break;
        case 1:
            OpenTurnoverSummary(nullptr, session.ctx());
            break;
        default:
            OpenMonthlyAverage(nullptr, session.ctx());
        }
        const test::CliResult tool = m_company.run(command, login, QStringLiteral("jelszo"));
        QString why;
        QVERIFY2(test::SameRefusal(session.warningShown(), tool, &why), qPrintable(why));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return test::RunOnEveryEngine<TestSummaryActionAnswers>(argc, argv);
}
#include "tst_summaryactionanswers.moc"
