#pragma once

#include "gui/common/kasszeldialog.h"
#include "print/output/pdfexport.h"
#include "print/output/previewzoom.h"
#include "print/output/printersetup.h"
#include "print/report/report.h"
#include "print/report/reportpainter.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kasszel {

class PreviewPage;

// "Nyomtatási előkép": the one preview of every printout. The user pages and zooms, changes the
// printer, copies, duplex, margins and pages of this printout, prints it (the window then ends
// with Accepted) or saves it as PDF. The zoom is remembered per orientation.
class PreviewWindow : public KasszelDialog {
    Q_OBJECT
  public:
    PreviewWindow(RuntimeContext& ctx, const ReportDocument& report, const PrinterSetup& setup,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Printing goes to the spooler unless a test puts something else in its place.
    using PrintFunction = std::function<bool(const ReportDocument&, const PrinterSetup&)>;
    void setPrintFunction(PrintFunction print) { m_print = std::move(print); }
    void setPdfDialogs(PdfSaveDialogs dialogs) { m_pdfDialogs = std::move(dialogs); }
    // The printer settings dialog; tests drive it through this hook.
    using SettingsDialogHook = std::function<void(class PrinterSettingsDialog&)>;
    void setSettingsDialogHook(SettingsDialogHook hook) { m_settingsHook = std::move(hook); }

    const ReportDocument& report() const { return m_painter->report(); }
    const PrinterSetup& printerSetup() const { return m_setup; }
    const PreviewZoom& zoom() const { return m_zoom; }
    int currentPage() const { return m_page + 1; }
    int pageCount() const { return m_painter->pageCount(); }

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void fitWholePage();
    void fitPageWidth();
    void zoomIn();
    void zoomOut();
    void openPrinterSettings();
    void savePdf();
    void print();

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildControls();
    void showPage(int index);
    void applyZoom();
    int fittedPercent(ZoomMode mode) const;

    std::unique_ptr<ReportPainter> m_painter;
    PrinterSetup m_setup;
    PreviewZoom m_zoom;
    int m_page = 0;
    PrintFunction m_print;
    PdfSaveDialogs m_pdfDialogs;
    SettingsDialogHook m_settingsHook;

    QScrollArea* m_scroll = nullptr;
    PreviewPage* m_pageView = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QPushButton* m_printButton = nullptr;
};

// The save dialog of the PDF files and the system's opening of the finished file.
PdfSaveDialogs SystemPdfDialogs(QWidget* parent);

// Shows a printout in the preview with the stored printer settings; true when it was printed.
bool ShowPreview(RuntimeContext& ctx, const ReportDocument& report, const PrinterSetup& setup,
                 QWidget* parent = nullptr);

} // namespace kasszel
