#pragma once

#include "gui/common/kasszeldialog.h"
#include "print/cashreport/cashreport.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kasszel {

class DenominationModel;

// "Pénztárjelentés nyomtatása": the count of banknotes and coins against the closing balance
// and the report's options; "&Rendben" shows the report in the preview and the dialog stays
// open for another printing.
class CashReportDialog : public KasszelDialog {
    Q_OBJECT
  public:
    CashReportDialog(RuntimeContext& ctx, CashReport& report, QWidget* parent = nullptr);

    // Shows the printout; the preview by default, tests put their own step here.
    using PreviewFunction = std::function<bool(const ReportDocument&)>;
    void setPreviewFunction(PreviewFunction preview) { m_preview = std::move(preview); }

    QTableView* grid = nullptr;
    QLabel* closingLabel = nullptr;
    QLabel* totalLabel = nullptr;
    QCheckBox* automaticBox = nullptr;
    QCheckBox* withoutBox = nullptr;
    QCheckBox* rowLinesBox = nullptr;
    QCheckBox* shadingBox = nullptr;
    QCheckBox* documentsBox = nullptr;
    QWidget* warningPanel = nullptr;
    QPushButton* okButton = nullptr;

  private:
    void confirm();
    void showTotal();

    CashReport& m_report;
    DenominationModel* m_model = nullptr;
    PreviewFunction m_preview;
};

// The cash report of the journal's list (its guards already passed) in its dialog.
void ShowCashReport(RuntimeContext& ctx, CashReport report, QWidget* parent);

// The cash report offered after a period closing: its check (CheckCashReport) over the
// period, then the dialog over the period's vouchers.
void PrintCashReportOfPeriod(RuntimeContext& ctx, int registerId, const QDate& from, const QDate& to,
                             QWidget* parent);

} // namespace kasszel
