// The voucher import as a user action: who may start it, in which register, and the store
// that asks the rights again.
#include "cashbook/voucherimportactions.h"
#include "cashbookfixture.h"
#include "memorysheet.h"
#include "registers/registersettings.h"
#include "spreadsheet/importfile.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;
using test::d;

namespace {
// A fixed "today" is passed to every read, so the staged March 2024 dates always lie before it,
// whatever the real clock says.
const QDate kToday(2024, 6, 14);

// A free-mode register and the user "anna" logged in to the company.
struct Setup {
    // The company database is a second connection opened on the cashbook's scratch store, so
    // writes made through the context and counts taken through book.db() meet in the same data.
    explicit Setup(DbEngine e) : book(e), sys(e)
    {
        reg = book.addRegister();
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        sys.loginAs(anna);
        sys.ctx().companyDb = book.scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }
    void deny(const QString& code)
    {
        // The code is used as written, with each "%1" replaced by the register id: with reg 5,
        // "TILTOTT_PENZTARID|%1" becomes "TILTOTT_PENZTARID|5", and codes without "%1" pass
        // unchanged. The denial applies to anna in the current company only.
        sys.deny(anna, sys.ctx().currentCompanyId,
                 QString(code).replace(QLatin1String("%1"), QString::number(reg)));
    }
    // Counts every voucher in the table, not just this register's; each Setup adds a single
    // register, so the two agree.
    int vouchers() { return book.db().scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt(); }
    // Reads `rows` invoices of one forint each into the import.
    void stage(VoucherImport& import, int rows)
    {
        test::MemorySheet sheet;
        // Sheet rows start at 2: rows=3 fills rows 2 to 4, with document numbers SZ-2 to SZ-4 and
        // an amount of 1 each.
        for (int row = 2; row < 2 + rows; ++row) {
            sheet.set(QStringLiteral("A%1").arg(row), d(2024, 3, row));
            sheet.set(QStringLiteral("B%1").arg(row), QStringLiteral("Kovács"));
            sheet.set(QStringLiteral("C%1").arg(row), QStringLiteral("SZ-%1").arg(row));
            sheet.set(QStringLiteral("D%1").arg(row), 1);
        }
        VoucherImportOptions o;
        o.firstRow = 2;
        // The max keeps the range non-empty: rows=0 still reads row 2 alone, which is blank, so
        // nothing is staged; rows=3 reads 2 to 4.
        o.lastRow = 1 + std::max(rows, 1);
        o.columns[ImportColumn::Date] = QStringLiteral("A");
        o.columns[ImportColumn::Partner] = QStringLiteral("B");
        o.columns[ImportColumn::Document] = QStringLiteral("C");
        o.columns[ImportColumn::Amount] = QStringLiteral("D");
        import.read(sheet, o, kToday, {});
    }

    // Declared before sys, so it is built first and destroyed last, outliving the connection to
    // its scratch store that sys's context holds.
    test::CashbookFixture book;
    test::SystemFixture sys;
    int reg = 0;
    int anna = 0;
};
} // namespace

class TestVoucherImportActions : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void startChecks_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("denied"); // %1: the register
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QString>("refusal"); // empty: allowed
        // Every case runs once per engine, and its row name is prefixed with "sqlite: " or
        // "postgres: ".
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: allowed", engine) << e << QString() << false << QString();
            QTest::addRow("%s: register denied", engine)
                << e << QStringLiteral("TILTOTT_PENZTARID|%1") << false << permissionmessages::registerDenied;
            QTest::addRow("%s: journal denied", engine)
                << e << QStringLiteral("KASSZEL_BELEP") << false << permissionmessages::denied;
            QTest::addRow("%s: receipts' import denied", engine)
                << e << QStringLiteral("KASSZEL_FOGADASB") << false << permissionmessages::denied;
            // Starting a receipts import does not consult this code, so denying it leaves the
            // start allowed with an empty message.
            QTest::addRow("%s: payments' import denied takes nothing", engine)
                << e << QStringLiteral("KASSZEL_FOGADASK") << false << QString();
            QTest::addRow("%s: strict mode", engine)
                << e << QString() << true << voucherimportmessages::strictMode;
            // The rights come first: a denied user learns nothing of the register.
            QTest::addRow("%s: denied before strict mode", engine)
                << e << QStringLiteral("KASSZEL_FOGADASB") << true << permissionmessages::denied;
        }
    }
    void startChecks()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, denied);
        QFETCH(bool, strict);
        QFETCH(QString, refusal);
        Setup s(e);
        if (!denied.isEmpty()) {
            s.deny(denied);
        }
        // Strict mode is written in every case, both 1 and 0, so no case depends on the register's
        // default.
        s.book.db().exec(QStringLiteral("update penztarak set szigorumod=? where id=?"),
                         {strict ? 1 : 0, s.reg});
        // Only the check runs; nothing is imported here.
        const ActionAnswer a = CheckImportVouchers(s.sys.ctx(), s.reg, VoucherImportKind::Receipts);
        QCOMPARE(a.isRefused(), !refusal.isEmpty());
        QCOMPARE(a.message, refusal);
        // Refusals come back in the answer and never through the message sink.
        QVERIFY(s.sys.messages().texts().isEmpty());
    }

    void registerGone()
    {
        Setup s(DbEngine::Sqlite);
        // The register row is removed after Setup, so the check meets an id that no longer exists;
        // a payments import is asked for here.
        s.book.db().exec(QStringLiteral("delete from penztarak where id=?"), {s.reg});
        QCOMPARE(CheckImportVouchers(s.sys.ctx(), s.reg, VoucherImportKind::Payments).message,
                 kRegisterGoneWarning);
    }

    // The store: nothing read is refused before the question; a right taken away while the
    // wizard was open refuses the write; otherwise every row is stored.
    void store_data() { test::addEngineRows(); }
    void store()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        VoucherImport import(s.sys.ctx(), s.reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(s.sys.messages()));
        // With zero rows staged, both the check and the write itself answer nothingToImport.
        s.stage(import, 0);
        QCOMPARE(CheckStoreImportedVouchers(s.sys.ctx(), import).message, importmessages::nothingToImport);
        QCOMPARE(ImportVouchers(s.sys.ctx(), import, {}).message, importmessages::nothingToImport);

        s.stage(import, 3);
        // The check passes while the rights are still in place; the denial comes only afterwards,
        // as if the right were removed while the wizard was open.
        QVERIFY(!CheckStoreImportedVouchers(s.sys.ctx(), import).isRefused());
        s.deny(QStringLiteral("KASSZEL_FOGADASB"));
        const ActionAnswer denied = ImportVouchers(s.sys.ctx(), import, {});
        QCOMPARE(denied.message, permissionmessages::denied);
        QCOMPARE(s.vouchers(), 0);

        // Clearing every right lifts the denial; the same staged import, refused once, is then
        // stored in full, giving three vouchers and a storedCount of 3.
        s.sys.db().exec(QStringLiteral("delete from jogosultsagok"));
        const ActionAnswer stored = ImportVouchers(s.sys.ctx(), import, {});
        QVERIFY(stored.isDone());
        QCOMPARE(stored.message, importmessages::importDone);
        QCOMPARE(s.vouchers(), 3);
        QCOMPARE(import.storedCount(), 3);
        QVERIFY(s.sys.messages().texts().isEmpty());
    }

    // The register's own state is checked by the write: put into strict mode while the wizard
    // was open, the store is refused with the start's text.
    void strictModeMeanwhile()
    {
        Setup s(DbEngine::Sqlite);
        VoucherImport import(s.sys.ctx(), s.reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(s.sys.messages()));
        s.stage(import, 2);
        // Strict mode is set directly in the table after staging, without the import knowing.
        s.book.db().exec(QStringLiteral("update penztarak set szigorumod=1 where id=?"), {s.reg});
        // The store check does not look at strict mode; only ImportVouchers refuses, with the same
        // text as the start's check.
        QVERIFY(!CheckStoreImportedVouchers(s.sys.ctx(), import).isRefused());
        QCOMPARE(ImportVouchers(s.sys.ctx(), import, {}).message, voucherimportmessages::strictMode);
        QCOMPARE(s.vouchers(), 0);
    }
};

QTEST_GUILESS_MAIN(TestVoucherImportActions)
#include "tst_voucherimportactions.moc"
