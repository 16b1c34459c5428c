/*
 * Checks DeleteMasterRecord on registers and titles against a company database filled by the
 * cashbook fixture. The Fixture connects the system context to that database and adds a company.
 * Each case queues answers into the scripted messages, calls the deletion, then compares the shown
 * texts and counts rows to prove what was or was not deleted. The register cases cover the order
 * of the guards (only register, default register, register with vouchers), a failing read, the
 * rates of a currency's last register, and user rights read from the system database.
 */
#include "cashbook/voucher.h"
#include "cashbookfixture.h"
#include "masterdata/masterdeletion.h"
#include "systemfixture.h"
#include "transactionwatch.h"

#include <QTest>

using namespace kasszel;
using test::RegisterSetup;
using Answer = MessageInterface::Answer;
using namespace masterdeletionmessages;

namespace {
// System and cashbook fixtures on the same engine; the context's company database is opened from
// the cashbook's scratch database, so the deletion works on the rows the fixture fills.
struct Fixture {
    test::SystemFixture sys;
    test::CashbookFixture book;
    explicit Fixture(DbEngine e) : sys(e), book(e)
    {
        sys.ctx().companyDb = book.scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }
    ScriptedMessages& messages() { return sys.messages(); }
    // Counts rows of table matching condition, with values bound to its placeholders; the default
    // condition counts all rows.
    int count(const QString& table, const QString& condition = QStringLiteral("1=1"),
              const QVariantList& values = {})
    {
        return book.db()
            .scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, condition), values)
            .toInt();
    }
    // Id of a register; called while only the seeded register exists, so it returns that one.
    int mainRegister() { return book.db().scalar(QStringLiteral("select id from penztarak")).toInt(); }
};
} // namespace

class TestMasterDeletion : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The only register, the default register and a register with vouchers are each refused
    // with their own message.
    void registerGuards_data() { test::addEngineRows(); }
    void registerGuards()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int main = f.mainRegister(); // the seeded default register
        // With the default mark cleared, the single register is refused only for being the last
        // one.
        f.book.db().exec(QStringLiteral("update penztarak set alapertelmezett=null"));
        QVERIFY(!DeleteMasterRecord(f.sys.ctx(), MasterTable::Registers, main));
        QCOMPARE(f.messages().texts(), QStringList{lastRegister});

        // Once a second register exists, the restored default mark becomes the reason the main
        // register is refused.
        f.book.db().exec(QStringLiteral("update penztarak set alapertelmezett='T'"));
        const int used = f.book.addRegister({});
        f.book.saveVoucher(used, VoucherType::Receipt, QDate(2024, 1, 2), Money::fromWhole(10));
        // Clears earlier texts so the comparison sees only this refusal.
        f.messages().clear();
        QVERIFY(!DeleteMasterRecord(f.sys.ctx(), MasterTable::Registers, main));
        QCOMPARE(f.messages().texts(), QStringList{isDefault});

        // The refusal is shown once the register's lock is released.
        test::TransactionWatchingMessages watched(*f.sys.ctx().companyDb);
        // Messages now go through a sink that records whether each one was shown while a
        // transaction was open on the company database.
        f.sys.ctx().messages = &watched;
        // Yes answers the confirmation; the refusal for the register's vouchers comes after it.
        watched.queueAnswer(Answer::Yes);
        QVERIFY(!DeleteMasterRecord(f.sys.ctx(), MasterTable::Registers, used));
        QCOMPARE(watched.texts(), (QStringList{confirm, referenced}));
        QCOMPARE(watched.messages().first().caption, confirmCaption);
        // The confirmation proposes No.
        QCOMPARE(watched.messages().first().defaultAnswer, Answer::No);
        // Neither the question nor the refusal was shown inside a transaction.
        QCOMPARE(watched.shownInTransaction(), 0);
        // Both registers are still there.
        QCOMPARE(f.count(QStringLiteral("penztarak")), 2);
        // Restores the fixture's sink before watched goes out of scope.
        f.sys.ctx().messages = &f.messages();
    }

    // A read that fails while deleting a register is an error of the deletion, with its
    // message: the register is not deleted on the strength of it.
    void aFailedVoucherReadKeepsTheRegister_data() { test::addEngineRows(); }
    void aFailedVoucherReadKeepsTheRegister()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int used = f.book.addRegister({});
        f.book.saveVoucher(used, VoucherType::Receipt, QDate(2024, 1, 2), Money::fromWhole(10));
        // Renaming the voucher table's register column makes the voucher lookup fail; it is
        // renamed back before the checks so the later counts work.
        f.book.db().exec(QStringLiteral("alter table penzmozgasok rename column penztarid to penztarid_old"));
        f.messages().queueAnswer(Answer::Yes);
        QVERIFY(!DeleteMasterRecord(f.sys.ctx(), MasterTable::Registers, used));
        f.book.db().exec(QStringLiteral("alter table penzmozgasok rename column penztarid_old to penztarid"));
        // The confirmation first, then the database error, which must not be taken as "no
        // vouchers".
        QCOMPARE(f.messages().messages().size(), 2); // the question, then the error
        QVERIFY(f.messages().lastText().startsWith(QStringLiteral("Adatbázis hiba")));
        // The register survives the failed read.
        QCOMPARE(f.count(QStringLiteral("penztarak"), QStringLiteral("id=?"), {used}), 1);
    }

    // Deleting the last EUR register takes every EUR rate with it; another currency's stay.
    void lastRegisterOfACurrencyTakesItsRates_data() { test::addEngineRows(); }
    void lastRegisterOfACurrencyTakesItsRates()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        RegisterSetup eur;
        eur.currency = QStringLiteral("EUR");
        const int first = f.book.addRegister(eur);
        eur.name = QStringLiteral("Második euró");
        const int second = f.book.addRegister(eur);
        RegisterSetup usd;
        usd.name = QStringLiteral("Dollár");
        usd.currency = QStringLiteral("USD");
        f.book.addRegister(usd);
        f.book.addRate(QStringLiteral("EUR"), QDate(2024, 1, 2), 390.0);
        f.book.addRate(QStringLiteral("EUR"), QDate(2024, 1, 3), 391.0);
        f.book.addRate(QStringLiteral("USD"), QDate(2024, 1, 2), 350.0);

        // Answering No to the confirmation keeps the register.
        f.messages().queueAnswer(Answer::No);
        QVERIFY(!DeleteMasterRecord(f.sys.ctx(), MasterTable::Registers, first));
        QCOMPARE(f.count(QStringLiteral("penztarak"), QStringLiteral("id=?"), {first}), 1);

        // Two Yes answers are queued for the questions of this deletion.
        f.messages().queueAnswers({Answer::Yes, Answer::Yes});
        QVERIFY(DeleteMasterRecord(f.sys.ctx(), MasterTable::Registers, first));
        // A second EUR register remains, so both EUR rates stay.
        QCOMPARE(f.count(QStringLiteral("arfolyam"), QStringLiteral("devizanem='EUR'")), 2);
        QVERIFY(DeleteMasterRecord(f.sys.ctx(), MasterTable::Registers, second));
        // With the last EUR register gone every EUR rate is removed, while the USD rate is left
        // alone.
        QCOMPARE(f.count(QStringLiteral("arfolyam"), QStringLiteral("devizanem='EUR'")), 0);
        QCOMPARE(f.count(QStringLiteral("arfolyam"), QStringLiteral("devizanem='USD'")), 1);
    }

    void namesAndRights_data() { test::addEngineRows(); }
    void namesAndRights()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // Titles are looked up by name among the seeded rows; this one carries the default mark
        // and must be refused.
        const qint64 defaultTitle =
            f.book.db()
                .scalar(QStringLiteral("select id from jogcim where megnevezes='Kimenő számla kiegy.'"))
                .toLongLong();
        const qint64 plainTitle =
            f.book.db()
                .scalar(QStringLiteral("select id from jogcim where megnevezes='Kölcsön'"))
                .toLongLong();
        QVERIFY(!DeleteMasterRecord(f.sys.ctx(), MasterTable::Titles, defaultTitle));
        QCOMPARE(f.messages().texts(), QStringList{isDefault});

        const int anna = f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // Denies anna the title-delete right in the current company.
        f.sys.deny(anna, f.sys.ctx().currentCompanyId, QStringLiteral("JOGCIM_TOROL"));
        const int other = f.book.addRegister({});
        // Denies anna one register, naming its id after the separator in the right's key.
        f.sys.deny(anna, f.sys.ctx().currentCompanyId, QStringLiteral("TILTOTT_PENZTARID|%1").arg(other));
        // Logs in as anna, so both deletions below are refused for rights before anything else.
        f.sys.loginAs(anna);
        f.messages().clear();
        QVERIFY(!DeleteMasterRecord(f.sys.ctx(), MasterTable::Titles, plainTitle));
        QVERIFY(!DeleteMasterRecord(f.sys.ctx(), MasterTable::Registers, other));
        QCOMPARE(f.messages().texts(),
                 (QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"),
                              QStringLiteral("Nincs jogosultsága a kiválasztott pénztár kezeléséhez!")}));
        // User 1 is logged in again; the same plain title is then deleted once confirmed.
        f.sys.loginAs(1);
        f.messages().queueAnswer(Answer::Yes);
        QVERIFY(DeleteMasterRecord(f.sys.ctx(), MasterTable::Titles, plainTitle));
        QCOMPARE(f.count(QStringLiteral("jogcim"), QStringLiteral("id=?"), {plainTitle}), 0);
    }
};

QTEST_GUILESS_MAIN(TestMasterDeletion)
#include "tst_masterdeletion.moc"
