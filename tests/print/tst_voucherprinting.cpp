/*
 * Tests that vouchers saved in a company's cashbook come back as print-ready report documents,
 * once for each database engine. Fixture ties a system fixture to a cashbook fixture and points
 * the context's company database at a second connection to the cashbook's scratch database, so the
 * print code reads what the book saved. Each test saves vouchers, writes company options by key,
 * then calls PrepareSingleVoucher or PrepareVoucherBulk. It checks named text fields in the
 * report's bands and the messages the system fixture collected. Options must be written before the
 * prepare call that is meant to see them.
 */
#include "cashbook/voucheractions.h"
#include "cashbookfixture.h"
#include "db/companysettings.h"
#include "print/voucher/voucherprinting.h"
#include "systemfixture.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

// Preparing vouchers for print from the company's data on both engines: the stored options,
// the recorder's name, vouchers deleted meanwhile, bulk printing in the given order.
class TestVoucherPrinting : public QObject {
    Q_OBJECT

    struct Fixture {
        test::SystemFixture sys;
        test::CashbookFixture book;
        // Id of the one register every voucher in these tests is saved into; set by the
        // constructor.
        int reg = 0;
        // sys and book are both built for the engine before the body runs. The company is added to
        // the system database and made current, which is where the printed company name comes
        // from.
        explicit Fixture(DbEngine e) : sys(e), book(e)
        {
            sys.ctx().companyDb = book.scratch().openAnother();
            sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Példa Kft."));
            test::RegisterSetup setup;
            setup.name = QStringLiteral("Házipénztár");
            reg = book.addRegister(setup);
        }
        RuntimeContext& ctx() { return sys.ctx(); }
        // Writes one company option, reporting through the system fixture's messages; a failed
        // write fails the test, but QVERIFY only returns from this helper.
        void setting(const QString& key, const QString& value)
        {
            QVERIFY(WriteCompanySetting(*ctx().companyDb, sys.messages(), key, value));
        }
    };

    // One entry per band in band order, and each band is one printed copy, so two copies of one
    // voucher give two equal numbers. Every band must carry a "number" field, since the result is
    // dereferenced unchecked.
    static QStringList numbers(const ReportDocument& report)
    {
        QStringList n;
        for (const ReportBand& b : report.bands) {
            n << b.text(QStringLiteral("number"))->text;
        }
        return n;
    }

  private Q_SLOTS:
    // Paper, copies and the tax number come from the company's options; the company name from
    // the system database.
    void singleWithStoredOptions_data() { test::addEngineRows(); }
    void singleWithStoredOptions()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // As the register's first voucher dated 2024, it gets the number 2024-00001 seen in the
        // document name and the bands.
        const qint64 id = f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 5), ft(1235),
                                             QStringLiteral("Kovács Béla"));
        f.setting(QStringLiteral("Kasszel papírtípus"), QStringLiteral("A5"));
        // Two receipt copies here give the two bands that numbers() reports below.
        f.setting(QStringLiteral("Kasszel bevételi példány"), QStringLiteral("2"));
        f.setting(QStringLiteral("CEG_ADOSZAM"), QStringLiteral("12345678-1-42"));
        const std::optional<ReportDocument> report = PrepareSingleVoucher(f.ctx(), id);
        QVERIFY(report);
        QCOMPARE(report->documentName, QStringLiteral("Bevételi pénztárbizonylat (2024-00001)"));
        QCOMPARE(report->page.paper, QPageSize::A5);
        QCOMPARE(numbers(*report), (QStringList{"No. 2024-00001", "No. 2024-00001"}));
        const ReportBand& band = report->bands.first();
        QCOMPARE(band.text(QStringLiteral("company"))->text,
                 QStringLiteral("Példa Kft. (Adószám: 12345678-1-42)"));
        QCOMPARE(band.text(QStringLiteral("register"))->text, QStringLiteral("Házipénztár"));
        QCOMPARE(band.text(QStringLiteral("name"))->text, QStringLiteral("Kovács Béla"));
        QCOMPARE(band.text(QStringLiteral("words"))->text, QStringLiteral("*egyezer-kettőszázharmincöt*"));
        // The option to print the recorder is not set, so the field is either missing or empty.
        QVERIFY(!band.text(QStringLiteral("recorder")) ||
                band.text(QStringLiteral("recorder"))->text.isEmpty());
        QVERIFY(f.sys.messages().messages().isEmpty());
    }

    // The recorder's full name, or the login when no such user is left.
    void recorderName_data() { test::addEngineRows(); }
    void recorderName()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        const qint64 annas = f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 5), ft(10));
        const qint64 gones = f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 6), ft(10));
        Database& db = *f.ctx().companyDb;
        // The login is stored as ANNA while the user was added as anna; the expected "Kiss Anna"
        // shows the lookup ignores case.
        db.exec(QStringLiteral("update penzmozgasok set felhasznalonev=? where id=?"),
                {QStringLiteral("ANNA"), annas});
        // No user "bela" exists, so the stored login itself is expected on the voucher.
        db.exec(QStringLiteral("update penzmozgasok set felhasznalonev=? where id=?"),
                {QStringLiteral("bela"), gones});
        // Returns an empty string when preparation fails or the first band has no recorder field.
        const auto recorder = [&f](qint64 id) {
            const std::optional<ReportDocument> r = PrepareSingleVoucher(f.ctx(), id);
            const ReportText* t = r ? r->bands.first().text(QStringLiteral("recorder")) : nullptr;
            return t ? t->text : QString();
        };
        QCOMPARE(recorder(annas), QString()); // not printed unless asked
        f.setting(QStringLiteral("Keszito nyomtatása a bizonylaton"), QStringLiteral("1"));
        QCOMPARE(recorder(annas), QStringLiteral("Kiss Anna"));
        QCOMPARE(recorder(gones), QStringLiteral("bela"));
    }

    // A voucher deleted meanwhile is reported, never printed empty.
    void deletedVoucher_data() { test::addEngineRows(); }
    void deletedVoucher()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const qint64 id = f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 5), ft(10));
        f.ctx().companyDb->exec(QStringLiteral("delete from penzmozgasok where id=?"), {id});
        QVERIFY(!PrepareSingleVoucher(f.ctx(), id));
        QCOMPARE(f.sys.messages().texts(), QStringList{voucheractionmessages::printNotFound});
        QCOMPARE(f.sys.messages().messages().first().caption, QStringLiteral("Figyelmeztetés"));
    }

    // Bulk printing keeps the list's order, takes the dialog's paper and copies, and leaves out
    // (and names) vouchers deleted since the list was read.
    void bulk_data() { test::addEngineRows(); }
    void bulk()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const qint64 r1 = f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 5), ft(100));
        const qint64 p1 = f.book.saveVoucher(f.reg, VoucherType::Payment, d(2024, 3, 6), ft(50));
        const qint64 r2 = f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 7), ft(30));
        // With nothing stored, three receipt copies are offered.
        QCOMPARE(StoredVoucherBulkChoice(f.ctx()).receiptCopies, 3);

        // Traced from the expected numbers: not A4 gives A5, receipts print once and the payment
        // twice. So r2 (00003) appears once, p1 (00002) twice and r1 (00001) once, in the order
        // the ids were passed.
        const VoucherBulkChoice choice{false, 1, 2};
        std::optional<ReportDocument> report = PrepareVoucherBulk(f.ctx(), {r2, p1, r1}, choice);
        QVERIFY(report);
        QCOMPARE(report->documentName, QStringLiteral("Pénztárbizonylat"));
        QCOMPARE(report->page.paper, QPageSize::A5);
        QCOMPARE(numbers(*report),
                 (QStringList{"No. 2024-00003", "No. 2024-00002", "No. 2024-00002", "No. 2024-00001"}));
        QVERIFY(f.sys.messages().messages().isEmpty());

        // Deleted between two bulk runs, so the second run drops only this voucher and the warning
        // names its id.
        f.ctx().companyDb->exec(QStringLiteral("delete from penzmozgasok where id=?"), {p1});
        report = PrepareVoucherBulk(f.ctx(), {r2, p1, r1}, choice);
        QVERIFY(report);
        QCOMPARE(numbers(*report), (QStringList{"No. 2024-00003", "No. 2024-00001"}));
        QCOMPARE(f.sys.messages().texts(), QStringList{MissingVouchersWarning({QString::number(p1)})});
    }

    // A voucher font that is not installed is reported once and replaced.
    void missingFont_data() { test::addEngineRows(); }
    void missingFont()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const qint64 id = f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 5), ft(10));
        f.setting(QStringLiteral("Bizonylat font name"), QStringLiteral("Nincs Ilyen Betű"));
        const std::optional<ReportDocument> report = PrepareSingleVoucher(f.ctx(), id);
        QVERIFY(report);
        // The unknown family is replaced by Palatino Linotype, with exactly one message naming the
        // font that was asked for.
        QCOMPARE(report->fontFamily, QStringLiteral("Palatino Linotype"));
        QCOMPARE(f.sys.messages().messages().size(), 1);
        QVERIFY(f.sys.messages().lastText().startsWith(
            QStringLiteral("A beállításokban megadott Nincs Ilyen Betű")));
    }
};

QTEST_MAIN(TestVoucherPrinting)
#include "tst_voucherprinting.moc"
