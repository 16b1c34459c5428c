#include "../cashbook/cashbookwindowfixture.h"
#include "../modalhelper.h"
#include "common/hungarianformat.h"
#include "gui/common/checklistgroup.h"
#include "gui/common/dateedit.h"
#include "gui/common/linklabel.h"
#include "gui/common/lookupedit.h"
#include "gui/summaries/balancewindow.h"
#include "gui/summaries/listprintchoices.h"
#include "gui/summaries/monthlyaveragewindow.h"
#include "gui/summaries/registerfilterdialog.h"
#include "gui/summaries/summaryopeners.h"
#include "gui/summaries/summaryprintdialog.h"
#include "gui/summaries/turnoverfilterdialog.h"
#include "gui/summaries/turnoverwindow.h"
#include "settings/settingkeys.h"
#include "spreadsheet/sheetreader.h"
#include "spreadsheet/workbookwriter.h"
#include "summarywindowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

using namespace kasszel;
using test::d;
using test::WhenModalShown;

namespace {
QString today()
{
    return FormatDate(QDate::currentDate());
}

QStringList column(const SummaryWindow& w, int c)
{
    QStringList out;
    for (int r = 0; r < w.model()->rowCount(); ++r) {
        out << w.model()->valueAt(r, c).toString();
    }
    return out;
}

void check(CheckListGroup* group, const QString& name)
{
    const QList<QListWidgetItem*> items = group->list->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    items.first()->setCheckState(Qt::Checked);
}

void clickHeader(SummaryWindow& w, const QString& field)
{
    QHeaderView* header = w.grid()->horizontalHeader();
    const int logical = w.model()->columnOf(field);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(logical) + 5, header->height() / 2));
}
} // namespace

// The summary windows driven as a user drives them: the computed rows, the cut-off date, the
// sort, the filter and its mark, printing through the print dialog, the opening sequence.
class TestSummaryWindows : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void balanceOverview()
    {
        test::SummaryWindowFixture f;
        BalanceWindow w(f.ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.headerCaption(), QStringLiteral("Pénztár egyenlegek (") + today() + QLatin1Char(')'));
        QCOMPARE(w.model()->rowCount(), 5);
        // 64 934 + 202.47 EUR × 401.2345 (81 238) + 2 500 + 72 000 + 0
        QCOMPARE(w.footerText(QStringLiteral("EGYENLEGBASE")), QStringLiteral("220 672 Ft"));
        QCOMPARE(w.footerText(QStringLiteral("EGYENLEG")), QString());
        QCOMPARE(w.sortCaption(), QStringLiteral("Pénztár neve szerint növekvő"));

        // A new cut-off date computes again and stays on the same register.
        w.grid()->setCurrentIndex(w.model()->index(2, 0));
        QCOMPARE(w.currentId(), f.data.euro);
        w.cutoffEdit->lineEdit()->setFocus();
        w.cutoffEdit->lineEdit()->setText(QStringLiteral("2024.12.31."));
        QTest::keyClick(w.cutoffEdit->lineEdit(), Qt::Key_Tab);
        QCOMPARE(w.headerCaption(), QStringLiteral("Pénztár egyenlegek (2024.12.31.)"));
        QCOMPARE(w.footerText(QStringLiteral("EGYENLEGBASE")), QStringLiteral("220 973 Ft"));
        QCOMPARE(w.currentId(), f.data.euro);

        // Sorting by a column title, again for the other direction.
        clickHeader(w, QStringLiteral("EGYENLEGBASE"));
        QCOMPARE(w.sortCaption(), QStringLiteral("Átszámolt érték szerint növekvő"));
        QCOMPARE(column(w, 0).first(), QStringLiteral("Frank"));
        clickHeader(w, QStringLiteral("EGYENLEGBASE"));
        QCOMPARE(w.sortCaption(), QStringLiteral("Átszámolt érték szerint csökkenő"));
        QCOMPARE(column(w, 0), (QStringList{"Euró", "Dollár", "Házipénztár", "bolti kassza", "Frank"}));

        // The filter: one currency, its mark and own-currency total; Shift+F4 clears it.
        WhenModalShown<RegisterFilterDialog>([](RegisterFilterDialog* dialog) {
            check(dialog->currencyGroup, QStringLiteral("EUR"));
            QTest::keyClick(dialog, Qt::Key_F10);
        });
        QTest::keyClick(w.grid(), Qt::Key_F4);
        QCOMPARE(w.model()->rowCount(), 1);
        QVERIFY(w.filteredMarkShown());
        QCOMPARE(w.filteredLabel->toolTip(), QStringLiteral("Szűrőfeltételek:\ra pénztár pénzneme \"EUR\"."));
        QCOMPARE(w.footerText(QStringLiteral("EGYENLEG")), QStringLiteral("203,47 EUR"));
        // The window's keys work once it is active again after the dialog.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(w.grid(), Qt::Key_F4, Qt::ShiftModifier);
        QCOMPARE(w.model()->rowCount(), 5);
        QVERIFY(!w.filteredMarkShown());

        // F9: the print dialog stores its choices and prints the rows in the grid's order.
        ReportDocument printed;
        WhenModalShown<SummaryPrintDialog>([&printed](SummaryPrintDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Pénztár egyenlegek nyomtatása"));
            dialog->choices->rulesBox->setChecked(true);
            dialog->setPreviewFunction([&printed](ReportDocument& report) {
                printed = report;
                return true;
            });
            dialog->okButton->click();
        });
        QTest::keyClick(w.grid(), Qt::Key_F9);
        QCOMPARE(printed.documentName, QStringLiteral("Pénztár egyenlegek (2024.12.31.)"));
        QStringList printedNames;
        for (const ReportBand& b : printed.bands) {
            if (b.name == QLatin1String("sor")) {
                printedNames << b.text(QStringLiteral("név"))->text;
            }
        }
        QCOMPARE(printedNames, column(w, 0));
        QCOMPARE(f.sys.settings().read(summaryprintkeys::balance.rules), QStringLiteral("1"));
    }

    // "Excelbe ment" (Alt+X) saves the grid as it stands: the columns where the user moved
    // them, the rows in the grid's order, the forint total as a sum; the dialog proposes the
    // header as a file name in the folder of the last export.
    void balanceExport()
    {
        test::SummaryWindowFixture f;
        BalanceWindow w(f.ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cutoffEdit->setDate(d(2024, 12, 31));
        w.cutoffEdited();
        clickHeader(w, QStringLiteral("EGYENLEGBASE"));
        clickHeader(w, QStringLiteral("EGYENLEGBASE"));
        QHeaderView* header = w.grid()->horizontalHeader();
        header->moveSection(header->visualIndex(w.model()->columnOf(QStringLiteral("EGYENLEGBASE"))), 0);

        QTemporaryDir folder;
        f.sys.settings().write(settingkeys::xlsPath, folder.path());
        QString proposed;
        test::WhenModal<QFileDialog>([&proposed](QFileDialog* dialog) {
            proposed = dialog->selectedFiles().value(0);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        f.sys.messages().queueAnswer(MessageInterface::Answer::No);
        QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
        const QString file = folder.filePath(QStringLiteral("Pénztár egyenlegek (20241231).xlsx"));
        QCOMPARE(proposed, file);
        QCOMPARE(f.sys.messages().lastText(), workbookmessages::openQuestion);
        QVERIFY(w.searchBox()->isEnabled());

        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->lastRow(), 7);
        QCOMPARE(sheet->cell(QStringLiteral("A"), 1).text, QStringLiteral("Átszámolt érték"));
        QCOMPARE(sheet->cell(QStringLiteral("B"), 1).text, QStringLiteral("Pénztár neve"));
        QStringList names;
        for (int row = 2; row <= 6; ++row) {
            names << sheet->cell(QStringLiteral("B"), row).text;
        }
        QCOMPARE(names, column(w, 0));
        QCOMPARE(sheet->cell(QStringLiteral("A"), 7).toNumber(), 220973.0);
        QVERIFY(sheet->cell(QStringLiteral("B"), 7).isEmpty());
    }

    // A user denied a register never sees it, and cannot choose among the registers.
    void deniedRegister()
    {
        test::SummaryWindowFixture f;
        const int user = f.sys.addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
        f.sys.deny(user, f.ctx().currentCompanyId, QStringLiteral("TILTOTT_PENZTARID|%1").arg(f.data.euro));
        f.sys.loginAs(user);
        BalanceWindow w(f.ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.model()->rowCount(), 4);
        QVERIFY(w.model()->rowOfId(f.data.euro) < 0);
        QVERIFY(w.filteredMarkShown());
        bool disabled = false;
        WhenModalShown<RegisterFilterDialog>([&disabled](RegisterFilterDialog* dialog) {
            disabled = !dialog->registerGroup->isEnabled();
            dialog->reject();
        });
        w.filterButton->click();
        QVERIFY(disabled);
    }

    void turnoverSummary()
    {
        test::SummaryWindowFixture f;
        TurnoverWindow w(f.ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The current year ("EV" by default) has no vouchers.
        QCOMPARE(w.criteria().from, QDate(QDate::currentDate().year(), 1, 1));
        QCOMPARE(w.headerCaption(), QStringLiteral("Pénztár forgalom összesítő (0 pénztár)"));
        QCOMPARE(w.footerText(QStringLiteral("SUMBEVETEL")), QString());
        // Nothing to save: no file dialog.
        bool asked = false;
        test::WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); }, &asked);
        w.excelButton->click();
        QVERIFY(!asked);

        WhenModalShown<TurnoverFilterDialog>([](TurnoverFilterDialog* dialog) {
            dialog->dateFrom->setDate(d(2024, 7, 20));
            dialog->applyPeriod(QStringLiteral("HO03")); // March of the from-date's year
            dialog->texts->partnerEdit->setText(QStringLiteral("Kovács"));
            dialog->texts->partnerMode->setCurrentIndex(int(TextMatch::StartsWith));
            QTest::keyClick(dialog, Qt::Key_F10);
        });
        w.filterButton->click();
        QCOMPARE(w.criteria().from, d(2024, 3, 1));
        QCOMPARE(w.criteria().to, d(2024, 3, 31));
        QCOMPARE(w.headerCaption(), QStringLiteral("Pénztár forgalom összesítő (2 pénztár)"));
        QCOMPARE(column(w, 0), (QStringList{"Euró", "Házipénztár"}));
        QCOMPARE(column(w, 3), (QStringList{"-5,55", "7 500,00"}));
        QVERIFY(w.filteredMarkShown());

        // Clearing the filter clears the period too: every date counts.
        w.filterOffLink->clicked();
        QVERIFY(!w.criteria().from.isValid());
        QCOMPARE(w.headerCaption(), QStringLiteral("Pénztár forgalom összesítő (4 pénztár)"));
    }

    void monthlyAverage()
    {
        test::SummaryWindowFixture f;
        MonthlyAverageWindow w(f.ctx());
        QCOMPARE(w.yearCombo->count(), 2);
        QCOMPARE(w.yearCombo->currentText(), QStringLiteral("2025"));
        w.yearCombo->setCurrentIndex(0);
        QList<ReportDocument> shown;
        w.setPreviewFunction([&shown](ReportDocument& r) { shown << r; });
        w.choices->shadingBox->setChecked(false);
        w.confirm();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].documentName, QStringLiteral("Napi záró egyenlegek havi átlaga"));
        int months = 0;
        for (const ReportBand& b : shown[0].bands) {
            months += b.name == QLatin1String("sor") ? 1 : 0;
        }
        QCOMPARE(months, 12);
        QCOMPARE(f.sys.settings().read(summaryprintkeys::monthlyAverage.shading), QStringLiteral("0"));

        // A voucher without a rate: the warning, no printout.
        f.data.add(f.data.franc, VoucherType::Receipt, d(2024, 2, 2), Money::fromWhole(1), 0.0,
                   QStringLiteral("X"));
        w.confirm();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(f.sys.messages().messages().size(), 1);
        QCOMPARE(f.sys.messages().messages().first().caption, captions::warning);
        QVERIFY(f.sys.messages().texts().first().endsWith(QStringLiteral("\r\rFrank\r")));
    }

    // With "Kimutatások előtt mindig legyen szűrés" on, the filter comes first and Mégse opens
    // nothing; OK opens the summary.
    void filterFirstWhenAsked()
    {
        test::SummaryWindowFixture f;
        f.sys.settings().write(settingkeys::filterBeforeLists, QStringLiteral("1"));
        bool summaryShown = false;
        {
            // A summary shown after Mégse would be noticed and closed here.
            QTimer guard;
            QObject::connect(&guard, &QTimer::timeout, [&summaryShown] {
                if (auto* w = qobject_cast<BalanceWindow*>(QApplication::activeModalWidget())) {
                    summaryShown = true;
                    w->reject();
                }
            });
            guard.start(20);
            WhenModalShown<RegisterFilterDialog>([](RegisterFilterDialog* dialog) { dialog->reject(); });
            OpenBalanceOverview(nullptr, f.ctx());
        }
        QVERIFY(!summaryShown);
        WhenModalShown<RegisterFilterDialog>([&summaryShown](RegisterFilterDialog* dialog) {
            WhenModalShown<BalanceWindow>([&summaryShown](BalanceWindow* w) {
                summaryShown = true;
                w->reject();
            });
            dialog->okButton->click();
        });
        OpenBalanceOverview(nullptr, f.ctx());
        QVERIFY(summaryShown);
    }
};

QTEST_MAIN(TestSummaryWindows)
#include "tst_summarywindows.moc"
