// Pictures of the import wizards' steps with sample data, written to pictures/ beside the
// test programs for looking at them.
#include "../picturefolder.h"
#include "gui/common/palette.h"
#include "gui/import/masterimportwindow.h"
#include "gui/import/voucherimportwindow.h"
#include "importwindowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace kasszel;
using test::daysAgo;

class TestImportPictures : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;
    test::PictureFolder m_pictures;
    QTemporaryDir m_dir;

  private Q_SLOTS:
    // The application look is applied before any picture is taken, so the pictures show the
    // program's own palette. make() creates the pictures folder.
    void initTestCase()
    {
        ApplyApplicationLook(*qApp);
        QVERIFY(m_pictures.make());
    }

    // Every step of a foreign-currency import, the reading with problems in its log.
    void voucherImportSteps()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        test::RegisterSetup euro;
        euro.name = QStringLiteral("Valutapénztár");
        euro.currency = QStringLiteral("EUR");
        euro.decimals = 2;
        const int reg = f.book.addRegister(euro);
        const QString file = m_dir.filePath(QStringLiteral("bejovo-szamlak.xlsx"));
        QList<QVariantList> rows;
        const QStringList partners{QStringLiteral("Euro Trade GmbH"), QStringLiteral("Posta Zrt."),
                                   QStringLiteral("Kovács és Társa Bt.")};
        // This builds 12 rows dated 20 down to 9 days ago. Partners cycle with i % 3 and documents
        // run from BSZ-100 to BSZ-111. The amount is 125.5 + i * 17.25, for example 142.75 for i =
        // 1. Row i = 4 is given 0.0, so the reading skips it and step 3 shows the log.
        for (int i = 0; i < 12; ++i) {
            rows << QVariantList{daysAgo(20 - i), partners[i % 3], QStringLiteral("BSZ-%1").arg(100 + i),
                                 i == 4 ? 0.0 : 125.5 + i * 17.25};
        }
        QVERIFY(test::WriteInvoices(file, rows));
        VoucherImportWindow w(f.ctx(), reg, VoucherImportKind::Payments);
        QVERIFY(w.prepare());
        w.fileEdit->setText(file);
        // The header takes row 1, so 12 entries end on row 13.
        w.lastRowEdit->setText(QStringLiteral("13"));
        QVERIFY(m_pictures.save(w, QStringLiteral("import-vouchers-1")));
        QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
        for (const auto& [column, letters] :
             QList<std::pair<ImportColumn, QString>>{{ImportColumn::Date, QStringLiteral("A")},
                                                     {ImportColumn::Partner, QStringLiteral("B")},
                                                     {ImportColumn::Document, QStringLiteral("C")},
                                                     {ImportColumn::Amount, QStringLiteral("D")}}) {
            w.columnCombo(column)->setCurrentText(letters);
        }
        QVERIFY(m_pictures.save(w, QStringLiteral("import-vouchers-2")));
        QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
        // Because of the zero-amount row the reading stops on step 3 instead of moving on to the
        // preview.
        QCOMPARE(w.step(), 3);
        QVERIFY(m_pictures.save(w, QStringLiteral("import-vouchers-3")));
        // This Yes answers the question asked when going on despite problems, which takes the
        // wizard to the preview.
        f.messages().queueAnswer(MessageInterface::Answer::Yes);
        QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(w.step(), 4);
        // The wizard is shown normal and resized to 840 by 560, so the last picture has a fixed
        // size.
        w.showNormal();
        w.resize(840, 560);
        QVERIFY(m_pictures.save(w, QStringLiteral("import-vouchers-4")));
    }

    void masterImportColumns()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const QString file = m_dir.filePath(QStringLiteral("jogcimek.xlsx"));
        // An invalid QVariant leaves cell A2 empty, so the only value written is the name in
        // column B.
        QVERIFY(test::WriteInvoices(file, {{QVariant(), "Anyagbeszerzés"}}));
        MasterImportWindow w(f.ctx(), MasterTable::Titles);
        w.fileEdit->setText(file);
        QVERIFY(m_pictures.save(w, QStringLiteral("import-names-1")));
        QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
        QVERIFY(m_pictures.save(w, QStringLiteral("import-names-2")));
    }
};

QTEST_MAIN(TestImportPictures)
#include "tst_importpictures.moc"
