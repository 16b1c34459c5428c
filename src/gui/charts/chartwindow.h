#pragma once

#include "chartpicture.h"
#include "charts/chartdata.h"
#include "charts/chartsettings.h"
#include "gui/common/kasszeldialog.h"

#include <functional>

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace kasszel {

class ChartCanvas;
class ChartFilterDialog;
class ChartPrintDialog;
class ChartView;
class LinkLabel;

// "Grafikonos kimutatások": one measure of the cash book by weekday, day of month, month,
// quarter or year, with up to three earlier years beside the selected one. In main-window mode
// over every register the user may see, with register and currency filters; in journal mode
// over the journal's register.
class ChartWindow : public KasszelDialog {
    Q_OBJECT
  public:
    // `journalRegisterId` 0 is main-window mode.
    ChartWindow(RuntimeContext& ctx, int journalRegisterId, QWidget* parent = nullptr);
    ~ChartWindow() override;

    // Tests answer the file dialog of the picture and look into the print dialog.
    // The picture's file as the dialog gives it: the name typed and the format chosen.
    struct PictureChoice {
        QString path;
        ChartPictureFormat format = ChartPictureFormat::Bmp;
    };
    std::function<PictureChoice(const QString& folder, const QString& proposedName)> choosePictureFile;
    std::function<void(ChartPrintDialog&)> printDialogHook;

    ChartCanvas& canvas() const { return *m_canvas; }
    ChartFilter& filter() { return m_filter; }
    ChartFilterDialog& filterDialog() const { return *m_filterDialog; }
    const ChartPresentation& presentation() const { return m_presentation; }
    int comparedYears() const { return m_choices.comparedYears; }

    void refresh();
    void openFilter();
    void filterOff();
    void setComparedYears(int years);
    void setStyle(ChartStyle style);
    void setMarkType(ChartMarkType type);
    void setThreeD(bool on);
    void restoreDefaults();
    void toggleMarks(int seriesIndex);
    void setSeriesColour(int seriesIndex, const QColor& colour);
    void setColourEachPoint(bool on);
    void copyToClipboard();
    void savePicture();
    void openPrintDialog();
    // The menus as they are opened by clicks, for tests.
    QMenu* viewMenu() const { return m_viewMenu; }
    QMenu* compareMenu() const { return m_compareMenu; }
    void fillSeriesMenu(QMenu& menu, int seriesIndex);

    QComboBox* kindCombo = nullptr;
    QComboBox* breakdownCombo = nullptr;
    QComboBox* yearCombo = nullptr;
    QToolButton* compareButton = nullptr;
    LinkLabel* quickLabel = nullptr;
    QComboBox* quickCombo = nullptr;
    QToolButton* quickClearButton = nullptr;
    QLabel* filteredLabel = nullptr;
    LinkLabel* filterOffLink = nullptr;
    ChartView* view = nullptr;

    void done(int result) override;

  private:
    void buildLayout();
    void buildMenus();
    void fillBreakdowns();
    void breakdownChosen();
    void setQuickFilterType(QuickFilterType type);
    void quickFilterChosen();
    void loadCheckLists();
    void syncMenus();
    void showSeriesMenu(int seriesIndex);
    bool journalMode() const { return m_journalRegisterId > 0; }
    ChartKind kind() const;
    ChartBreakdown breakdown() const;

    int m_journalRegisterId;
    ChartFilter m_filter;
    ChartChoices m_choices;
    ChartPresentation m_presentation;
    ChartCanvas* m_canvas = nullptr;
    ChartFilterDialog* m_filterDialog = nullptr;
    QMenu* m_compareMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_exportMenu = nullptr;
    QMenu* m_quickTypeMenu = nullptr;
    QAction* m_threeDAction = nullptr;
    QActionGroup* m_compareGroup = nullptr;
    QActionGroup* m_markGroup = nullptr;
    QActionGroup* m_styleGroup = nullptr;
    QStringList m_quickNames;
    QLabel* m_yearLabel = nullptr;
    QLabel* m_quickCaption = nullptr;
    QPushButton* m_filterButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_viewButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    bool m_opening = true;
    bool m_applyingFilter = false;
};

} // namespace kasszel
