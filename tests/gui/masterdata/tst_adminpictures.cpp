// Pictures of the administrator's windows with sample data, for looking at them: master data
// (each category), the record window (each panel), the company list and edit windows and the
// permission editor, written to pictures/ beside the test programs.
#include "../picturefolder.h"
#include "cashbook/voucher.h"
#include "cashbookfixture.h"
#include "companies/companyeditor.h"
#include "gui/common/palette.h"
#include "gui/companies/companyeditwindow.h"
#include "gui/companies/companylistwindow.h"
#include "gui/masterdata/masterdatawindow.h"
#include "gui/masterdata/masterrecordwindow.h"
#include "gui/users/permissioneditorwindow.h"
#include "scratchcompanydatabases.h"
#include "systemfixture.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

using namespace kasszel;

class TestAdminPictures : public QObject {
    Q_OBJECT
  private:
    // Kept as a member so it lasts through every test function.
    test::HungarianLocale m_locale;
    test::PictureFolder m_pictures;
    // These are built in initTestCase in this order, because m_dbs is made from the context that
    // m_sys owns.
    std::unique_ptr<test::SystemFixture> m_sys;
    std::unique_ptr<test::CashbookFixture> m_book;
    std::unique_ptr<test::ScratchCompanyDatabases> m_dbs;
    // The id of the euro register. It is used for that register's record picture and for the
    // register-specific denial in the permission picture.
    int m_euro = 0;
    int m_kata = 0;

    RuntimeContext& ctx() { return m_sys->ctx(); }

  private Q_SLOTS:
    void initTestCase()
    {
        // The look is applied before any window is made, so every picture shows it.
        ApplyApplicationLook(*qApp);
        QVERIFY(m_pictures.make());
        m_sys = std::make_unique<test::SystemFixture>(DbEngine::Sqlite);
        m_book = std::make_unique<test::CashbookFixture>(DbEngine::Sqlite);
        m_dbs = std::make_unique<test::ScratchCompanyDatabases>(ctx());
        // The system fixture's context is pointed at the cashbook fixture's company database, so
        // the windows show the sample registers, partners and rates.
        ctx().companyDb = m_book->scratch().openAnother();
        ctx().currentCompanyId = m_sys->addCompany(QStringLiteral("Minta Kereskedelmi Kft."));
        ctx().currentCompanyName = QStringLiteral("Minta Kereskedelmi Kft.");
        m_sys->addCompany(QStringLiteral("Példa Szolgáltató Bt."));
        m_kata = m_sys->addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
        m_sys->addUser(QStringLiteral("bela"), QStringLiteral("Nagy Béla"));

        test::RegisterSetup euro;
        euro.name = QStringLiteral("Valutapénztár");
        euro.currency = QStringLiteral("EUR");
        euro.decimals = 2;
        euro.strictMode = true;
        m_euro = m_book->addRegister(euro);
        // Saving a voucher gives the euro register vouchers. A register with vouchers shows its
        // currency, prefix and numbering locked in its record window.
        m_book->saveVoucher(m_euro, VoucherType::Receipt, QDate::currentDate(), Money::fromWhole(250));
        // Six rates for the six most recent days. Today is 392.15, yesterday 392.52, and five days
        // ago 392.15 + 5 × 0.37 = 393.99.
        for (int i = 0; i < 6; ++i) {
            m_book->addRate(QStringLiteral("EUR"), QDate::currentDate().addDays(-i), 392.15 + i * 0.37);
        }
        Database& db = m_book->db();
        for (const auto& [type, name] :
             {std::pair{"B", "Kovács Béla"}, std::pair{"K", "Posta Zrt."}, std::pair{"M", "Nagy Éva"}}) {
            // The type is a one-letter Latin-1 string and the name is decoded as UTF-8, so
            // accented names such as "Kovács Béla" are stored correctly.
            db.exec(QStringLiteral("insert into ugyfel (tipus, megnevezes) values (?, ?)"),
                    {QString::fromLatin1(type), QString::fromUtf8(name)});
        }
        // One partner is marked default, so the partner list has a record in bold to show.
        db.exec(QStringLiteral("update ugyfel set alapertelmezett='T' where megnevezes='Nagy Éva'"));
        db.exec(QStringLiteral(
            "insert into szovegtorzs (tipus, megnevezes) values ('M', 'Készpénzes befizetés')"));
    }

    void masterDataCategories_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("name");
        // Each row gives a category and the file name of its picture.
        QTest::addRow("registers") << int(MasterTable::Registers) << QStringLiteral("torzsadatok-penztarak");
        QTest::addRow("rates") << int(MasterTable::Rates) << QStringLiteral("torzsadatok-arfolyamok");
        QTest::addRow("partners") << int(MasterTable::Partners) << QStringLiteral("torzsadatok-partnerek");
        QTest::addRow("titles") << int(MasterTable::Titles) << QStringLiteral("torzsadatok-jogcimek");
        QTest::addRow("texts") << int(MasterTable::Texts) << QStringLiteral("torzsadatok-szovegtorzs");
    }
    void masterDataCategories()
    {
        QFETCH(int, table);
        QFETCH(QString, name);
        MasterDataWindow w(ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The category is chosen after the window is exposed, so the picture shows the filled
        // list.
        w.chooseCategory(MasterTable(table));
        QVERIFY(m_pictures.save(w, name));
        w.reject();
    }

    void recordPanels_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("name");
        QTest::addRow("new register")
            << int(MasterTable::Registers) << QStringLiteral("torzsadat-uj-penztar");
        QTest::addRow("euro register")
            << int(MasterTable::Registers) << QStringLiteral("torzsadat-valutapenztar");
        QTest::addRow("rate") << int(MasterTable::Rates) << QStringLiteral("torzsadat-arfolyam");
        QTest::addRow("partner") << int(MasterTable::Partners) << QStringLiteral("torzsadat-partner");
        QTest::addRow("title") << int(MasterTable::Titles) << QStringLiteral("torzsadat-jogcim");
        QTest::addRow("text") << int(MasterTable::Texts) << QStringLiteral("torzsadat-szoveg");
    }
    void recordPanels()
    {
        QFETCH(int, table);
        QFETCH(QString, name);
        // Only the "euro register" row opens an existing record, the one with id m_euro. Every
        // other row uses id 0, which opens a new, empty record.
        const qint64 id = name == QLatin1String("torzsadat-valutapenztar") ? m_euro : 0;
        MasterRecordWindow w(ctx(), MasterTable(table), id, MasterTableNoun(MasterTable(table)));
        // load() must succeed before the picture is taken. The rate window only opens when a
        // foreign-currency register exists, and the euro register provides one.
        QVERIFY(w.load());
        QVERIFY(m_pictures.save(w, name));
        w.reject();
    }

    void companyWindows()
    {
        // The list and edit windows are pictured without show() being called.
        CompanyListWindow list(ctx(), *m_dbs);
        QVERIFY(m_pictures.save(list, QStringLiteral("cegek")));
        CompanyEditor editor(ctx(), m_sys->messages(), *m_dbs);
        // Loading id 0 prepares a new company, so the edit window is pictured empty.
        QVERIFY(editor.load(0));
        CompanyEditWindow edit(ctx(), editor);
        QVERIFY(m_pictures.save(edit, QStringLiteral("ceg-uj")));
        edit.reject();
        list.reject();
    }

    void permissionEditor()
    {
        m_sys->deny(m_kata, ctx().currentCompanyId, QStringLiteral("KASSZEL_TOROLB"));
        // The register-specific code joins the prefix and the register id with '|'. If m_euro were
        // 3, the code would be "TILTOTT_PENZTARID|3".
        m_sys->deny(m_kata, ctx().currentCompanyId, QStringLiteral("TILTOTT_PENZTARID|%1").arg(m_euro));
        PermissionEditorWindow w(ctx(), *m_dbs, m_kata, QStringLiteral("Kiss Kata"));
        QVERIFY(w.load());
        QVERIFY(m_pictures.save(w, QStringLiteral("jogosultsagok")));
        // Alt+B changes what the editor shows, and that view is saved as a second picture.
        QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
        QVERIFY(m_pictures.save(w, QStringLiteral("jogosultsagok-torzsadatok")));
        w.reject();
    }
};

QTEST_MAIN(TestAdminPictures)
#include "tst_adminpictures.moc"
