/*
 * A dialog that picks a year and the list options, then computes the monthly averages of the daily
 * closing balances and hands the built report to m_preview. The years come from the company
 * database, and the latest one listed is selected. confirm stores the check-box choices first,
 * computes under a busy cursor, warns and stops on failure, and otherwise builds the report from
 * the stored list options with the check boxes laid over them.
 */
#include "monthlyaveragewindow.h"

#include "context/runtimecontext.h"
#include "gui/common/busycursor.h"
#include "gui/common/confirmbuttons.h"
#include "gui/common/help.h"
#include "listprintchoices.h"
#include "print/summaries/summaryreports.h"
#include "summaries/summaryactions.h"
#include "summaryprintdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kasszel {

MonthlyAverageWindow::MonthlyAverageWindow(RuntimeContext& ctx, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("HaviAtlagForm"), Sizing::Fixed, helptopics::monthlyAverage, parent)
{
    setWindowTitle(QStringLiteral("Napi záró egyenlegek havi átlaga"));
    yearCombo = new QComboBox(this);
    yearCombo->setObjectName(QStringLiteral("TargyevCombo"));
    for (int year : MonthlyAverageYears(*ctx.companyDb, QDate::currentDate().year())) {
        yearCombo->addItem(QString::number(year), year);
    }
    // The last year in the list is selected; with no years the index becomes -1 and confirm would
    // pass 0.
    yearCombo->setCurrentIndex(yearCombo->count() - 1);
    choices = new ListPrintChoices(*ctx.settings, summaryprintkeys::monthlyAverage, this);

    auto* year = new QFormLayout;
    year->addRow(QStringLiteral("Tárgyév megadása:"), yearCombo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(year);
    layout->addSpacing(6);
    layout->addWidget(choices);
    layout->addSpacing(8);
    QHBoxLayout* buttons = MakeConfirmButtons(this, &okButton);
    buttons->insertWidget(0, makeHelpLink());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // By default the report opens in the list preview; setPreviewFunction can replace this step.
    m_preview = [this](ReportDocument& report) { PreviewListReport(context(), report, this); };
    connect(okButton, &QPushButton::clicked, this, &MonthlyAverageWindow::confirm);
}

void MonthlyAverageWindow::showEvent(QShowEvent* event)
{
    // Default-button status is set on each show, so Enter advances between fields when
    // enterNavigation is on.
    okButton->setDefault(!context().enterNavigation);
    KasszelDialog::showEvent(event);
    yearCombo->setFocus();
}

void MonthlyAverageWindow::confirm()
{
    // A computation already running makes a second click do nothing.
    if (IsBusy()) {
        return;
    }
    RuntimeContext& ctx = context();
    // The choices are stored before computing, so they are kept even when the computation fails.
    choices->store(*ctx.settings);
    MonthlyAverage result;
    ActionAnswer answer;
    {
        // The scope ends the busy cursor before any warning or preview is shown.
        BusyCursor busy;
        answer = MonthlyAverageFor(ctx, yearCombo->currentData().toInt(), &result);
    }
    if (!answer) {
        ctx.messages->showWarning(answer.message);
        return;
    }
    ReportDocument report = BuildMonthlyAverageReport(
        result, choices->applied(LoadListPrintOptions(ctx, summaryprintkeys::monthlyAverage, *ctx.messages)));
    m_preview(report);
}

} // namespace kasszel
