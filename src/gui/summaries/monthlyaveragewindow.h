#pragma once

#include "gui/common/kasszeldialog.h"
#include "print/report/report.h"

#include <functional>

class QComboBox;
class QPushButton;

namespace kasszel {

class ListPrintChoices;

// "Napi záró egyenlegek havi átlaga": the year and the list options; "&Rendben" computes the
// year's monthly averages and shows their printout, and the window stays open for another year.
class MonthlyAverageWindow : public KasszelDialog {
    Q_OBJECT
  public:
    explicit MonthlyAverageWindow(RuntimeContext& ctx, QWidget* parent = nullptr);

    // Shows the printout; the preview by default, tests put their own step here.
    using PreviewFunction = std::function<void(ReportDocument&)>;
    void setPreviewFunction(PreviewFunction preview) { m_preview = std::move(preview); }

    void confirm();

    QComboBox* yearCombo = nullptr;
    ListPrintChoices* choices = nullptr;
    QPushButton* okButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    PreviewFunction m_preview;
};

} // namespace kasszel
