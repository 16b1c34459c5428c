#pragma once

#include "gui/common/kasszeldialog.h"
#include "print/summaries/summaryreports.h"

#include <functional>

class QPushButton;

namespace kasszel {

class ListPrintChoices;

// The print dialog of a summary grid ("Pénztár egyenlegek nyomtatása", "Pénztár forgalom
// összesítő"): the list options, then "&Rendben" shows the printout in the preview and closes
// the dialog when it was printed.
class SummaryPrintDialog : public KasszelDialog {
    Q_OBJECT
  public:
    using Builder = std::function<ReportDocument(const ListPrintOptions&)>;
    SummaryPrintDialog(RuntimeContext& ctx, const QString& windowName, const QString& caption,
                       const QString& helpTopic, const ListPrintKeys& keys, Builder build,
                       QWidget* parent = nullptr);

    // Shows the printout; the preview by default, tests put their own step here.
    using PreviewFunction = std::function<bool(ReportDocument&)>;
    void setPreviewFunction(PreviewFunction preview) { m_preview = std::move(preview); }

    ListPrintChoices* choices = nullptr;
    QPushButton* okButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void confirm();

    ListPrintKeys m_keys;
    Builder m_build;
    PreviewFunction m_preview;
};

// Prepares a list printout with the user's options and shows it in the preview (with the
// stored printer settings); true when it was printed.
bool PreviewListReport(RuntimeContext& ctx, ReportDocument& report, QWidget* parent);

} // namespace kasszel
