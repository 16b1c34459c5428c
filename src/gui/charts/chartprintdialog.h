#pragma once

#include "charts/chartsettings.h"
#include "gui/common/kasszeldialog.h"
#include "print/chart/chartreport.h"
#include "print/output/pdfexport.h"
#include "print/output/printersetup.h"
#include "print/report/report.h"

#include <QPicture>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kasszel {

class ChartCanvas;
class ChartPagePreview;

// The page of the printout as the options set it.
ChartPage ChartPageOf(const ChartPrintOptions& options);

// "Grafikon nyomtatás beállítása": the chart on an A4 page with the chosen margins,
// orientation and centring, previewed beside the options, printed or saved as PDF. The chart
// is drawn as it is when the dialog opens, as vectors; the window keeps its own colours when
// the printout's background is made white.
class ChartPrintDialog : public KasszelDialog {
    Q_OBJECT
  public:
    ChartPrintDialog(RuntimeContext& ctx, ChartCanvas& chart, QWidget* parent = nullptr);
    ~ChartPrintDialog() override;

    // Tests replace the printer and the file dialogs.
    using PrintFunction = std::function<bool(const ReportDocument&, const PrinterSetup&)>;
    void setPrintFunction(PrintFunction print) { m_print = std::move(print); }
    void setPdfDialogs(PdfSaveDialogs dialogs) { m_pdfDialogs = std::move(dialogs); }

    ChartPrintOptions options() const;
    // The printout as the preview shows it now.
    ReportDocument report() const;

    void print();
    void savePdf();

    QComboBox* printerBox = nullptr;
    QComboBox* trayBox = nullptr;
    QSpinBox* copiesBox = nullptr;
    QSpinBox* marginLeft = nullptr;
    QSpinBox* marginRight = nullptr;
    QSpinBox* marginTop = nullptr;
    QSpinBox* marginBottom = nullptr;
    QRadioButton* landscapeButton = nullptr;
    QRadioButton* portraitButton = nullptr;
    QCheckBox* centredBox = nullptr;
    QCheckBox* whiteBackgroundBox = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* cancelButton = nullptr;

  private:
    void buildLayout();
    void loadOptions();
    void storeOptions();
    void drawChart();
    void redraw();
    void fillTrays();
    PrinterSetup printerSetup() const;

    ChartCanvas& m_chart;
    QPicture m_picture;
    ChartPagePreview* m_preview = nullptr;
    PrintFunction m_print;
    PdfSaveDialogs m_pdfDialogs;
};

} // namespace kasszel
