// Backing up and restoring are an administrator's: the built-in one, or any account whose full
// name is the administrator's; everyone else is refused with the rights' text.
#include "backup/backupactions.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;

class TestBackupActions : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void administratorsOnly_data()
    {
        QTest::addColumn<QString>("fullName"); // empty: the built-in administrator
        QTest::addColumn<QString>("refusal");
        QTest::addRow("built-in administrator") << QString() << QString();
        QTest::addRow("administrator by name") << QStringLiteral("rendszergazda") << QString();
        QTest::addRow("cashier") << QStringLiteral("Kiss Anna") << permissionmessages::denied;
    }
    void administratorsOnly()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, refusal);
        test::SystemFixture sys(DbEngine::Sqlite);
        if (!fullName.isEmpty()) {
            sys.loginAs(sys.addUser(QStringLiteral("valaki"), fullName));
        }
        for (const ActionAnswer& a : {CheckBackup(sys.ctx()), CheckRestore(sys.ctx())}) {
            QCOMPARE(a.isRefused(), !refusal.isEmpty());
            QCOMPARE(a.message, refusal);
        }
        QVERIFY(sys.messages().texts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBackupActions)
#include "tst_backupactions.moc"
