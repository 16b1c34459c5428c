/*
 * Runs a summary's print dialog. On OK the user's list choices are stored in the settings and
 * applied to the loaded list print options. The builder turns those options into a report, which
 * goes to the preview step. The dialog closes only when that step returns true and otherwise stays
 * open for another try. The preview step defaults to PreviewListReport and can be replaced through
 * setPreviewFunction.
 */
#include "summaryprintdialog.h"

#include "context/runtimecontext.h"
#include "gui/common/confirmbuttons.h"
#include "gui/print/previewwindow.h"
#include "listprintchoices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kasszel {

SummaryPrintDialog::SummaryPrintDialog(RuntimeContext& ctx, const QString& windowName, const QString& caption,
                                       const QString& helpTopic, const ListPrintKeys& keys, Builder build,
                                       QWidget* parent)
    : KasszelDialog(ctx, windowName, Sizing::Fixed, helpTopic, parent), m_keys(keys),
      m_build(std::move(build))
{
    setWindowTitle(caption);
    choices = new ListPrintChoices(*ctx.settings, keys, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choices);
    layout->addSpacing(8);
    QHBoxLayout* buttons = MakeConfirmButtons(this, &okButton);
    buttons->insertWidget(0, makeHelpLink());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Set in the constructor, so a replacement given through setPreviewFunction at any time before
    // confirm runs takes its place.
    m_preview = [this](ReportDocument& report) { return PreviewListReport(context(), report, this); };
    connect(okButton, &QPushButton::clicked, this, &SummaryPrintDialog::confirm);
}

void SummaryPrintDialog::showEvent(QShowEvent* event)
{
    // When the context's enterNavigation is set, OK is not made the default button, so Enter does
    // not press it.
    okButton->setDefault(!context().enterNavigation);
    KasszelDialog::showEvent(event);
    okButton->setFocus();
}

void SummaryPrintDialog::confirm()
{
    // The choices are stored before the report is built, so they are kept even when the preview is
    // then cancelled.
    choices->store(*context().settings);
    ReportDocument report =
        m_build(choices->applied(LoadListPrintOptions(context(), m_keys, *context().messages)));
    if (m_preview(report)) {
        accept();
    }
}

bool PreviewListReport(RuntimeContext& ctx, ReportDocument& report, QWidget* parent)
{
    const PrinterSetup setup = ApplyPrinterSettings(*ctx.settings, report, false);
    return ShowPreview(ctx, report, setup, parent);
}

} // namespace kasszel
