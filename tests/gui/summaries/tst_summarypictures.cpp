// Pictures of the summary windows and their printouts (in the print preview) with sample data,
// written to pictures/ beside the test programs for looking at them.
#include "../picturefolder.h"
#include "gui/common/dateedit.h"
#include "gui/common/palette.h"
#include "gui/print/previewwindow.h"
#include "gui/summaries/balancewindow.h"
#include "gui/summaries/monthlyaveragewindow.h"
#include "gui/summaries/registerfilterdialog.h"
#include "gui/summaries/summaryprintdialog.h"
#include "gui/summaries/turnoverfilterdialog.h"
#include "gui/summaries/turnoverwindow.h"
#include "print/output/printersetup.h"
#include "summarywindowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>

using namespace kasszel;
using test::d;

class TestSummaryPictures : public QObject {
    Q_OBJECT
  private:
    test::HungarianLocale m_locale;
    test::PictureFolder m_pictures;

    void savePreview(test::SummaryWindowFixture& f, ReportDocument report, const QString& name)
    {
        const PrinterSetup setup = ApplyPrinterSettings(f.sys.settings(), report, false);
        PreviewWindow preview(f.ctx(), report, setup);
        preview.resize(900, 1000);
        preview.fitPageWidth();
        QVERIFY(m_pictures.save(preview, name));
    }

  private Q_SLOTS:
    void initTestCase()
    {
        ApplyApplicationLook(*qApp);
        QVERIFY(m_pictures.make());
    }

    void balanceOverview()
    {
        test::SummaryWindowFixture f;
        f.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"),
                    {d(2024, 6, 30), f.data.forint});
        BalanceWindow w(f.ctx());
        w.cutoffEdit->setDate(d(2024, 12, 31));
        QVERIFY(m_pictures.save(w, QStringLiteral("summary-balances")));
        QVERIFY(m_pictures.save(*w.filterDialog(), QStringLiteral("summary-balances-filter")));
        w.filterDialog()->hide();
        SummaryPrintDialog print(f.ctx(), QStringLiteral("EgyenlegnyomtForm"),
                                 QStringLiteral("Pénztár egyenlegek nyomtatása"), helptopics::balancePrint,
                                 summaryprintkeys::balance,
                                 [](const ListPrintOptions&) { return ReportDocument{}; });
        QVERIFY(m_pictures.save(print, QStringLiteral("summary-balances-print")));
        const ListPrintOptions options =
            LoadListPrintOptions(f.ctx(), summaryprintkeys::balance, *f.ctx().messages);
        savePreview(f, BuildBalanceReport(w.overview(), w.sortedTable(), options),
                    QStringLiteral("summary-balances-printout"));
    }

    void turnoverSummary()
    {
        test::SummaryWindowFixture f;
        TurnoverWindow w(f.ctx());
        w.filterDialog()->clearFilter();
        QVERIFY(m_pictures.save(w, QStringLiteral("summary-turnover")));
        QVERIFY(m_pictures.save(*w.filterDialog(), QStringLiteral("summary-turnover-filter")));
    }

    void monthlyAverage()
    {
        test::SummaryWindowFixture f;
        MonthlyAverageWindow w(f.ctx());
        QVERIFY(m_pictures.save(w, QStringLiteral("summary-monthly-average")));
        w.setPreviewFunction([this, &f](ReportDocument& report) {
            savePreview(f, report, QStringLiteral("summary-monthly-average-printout"));
        });
        w.yearCombo->setCurrentIndex(0);
        w.confirm();
    }
};

QTEST_MAIN(TestSummaryPictures)
#include "tst_summarypictures.moc"
