#pragma once

#include "cashbook/journal.h"
#include "cashbook/journalcriteria.h"
#include "cashbook/voucherimport.h"
#include "common/actionanswer.h"
#include "common/vouchertype.h"
#include "gui/common/kasszeldialog.h"

#include <QHash>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTimer;
class QTableView;
class QToolButton;

namespace kasszel {

class JournalGridModel;
class JournalModel;
class LinkLabel;
class JournalFilterDialog;

// "Kasszel áttekintése": the cash journal of one register. The list, its balances and every
// guard are the journal's (core); the window shows them and runs the chosen operation.
class JournalWindow : public KasszelDialog {
    Q_OBJECT
  public:
    JournalWindow(RuntimeContext& ctx, int registerId, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // The filter lives as long as the journal; the main window may show it before the journal.
    JournalFilterDialog* filterDialog() const { return m_filter; }
    JournalCriteria& criteria() { return m_criteria; }
    // Loads the register (warning when it is gone) and builds the list. False: do not show.
    bool prepare();
    // Builds the list again and stands on voucher `positionId` (0: the first row).
    void rebuild(qint64 positionId = 0);

    const Journal& journal() const { return m_journal; }
    QTableView* grid() const { return m_grid; }
    JournalGridModel* model() const { return m_model; }
    const JournalLayout& journalLayout() const { return m_layout; }
    qint64 currentId() const;
    void setCurrentId(qint64 id);

    // The actions by their captions, as the buttons and menus show them.
    QAction* action(const QString& name) const { return m_actions.value(name); }

    QLabel* filteredLabel = nullptr;    // "( Szűrt lista! )"
    LinkLabel* filterOffLink = nullptr; // "Szűrés kikapcsolása"
    QLabel* closedLabel = nullptr;      // "Pénztár lezárva ...-ig!"
    LinkLabel* sortLabel = nullptr;     // "Sorrend: Dátum szerint növekvő"
    QLineEdit* searchEdit = nullptr;    // "Keresés:"
    QLabel* searchInfo = nullptr;
    QLabel* openingCaption = nullptr; // "Időszak nyitó:"
    QLabel* openingValue = nullptr;
    QLabel* receiptsValue = nullptr;
    QLabel* paymentsValue = nullptr;
    QLabel* netValue = nullptr;
    QLabel* roundingCaption = nullptr; // "Kerekítés:"
    QLabel* roundingValue = nullptr;
    QLabel* closingCaption = nullptr; // "Időszak záró:"
    QLabel* closingValue = nullptr;
    QToolButton* deleteButton = nullptr;
    QLabel* sealWarning = nullptr;      // a sealed period that no longer matches its seal
    QProgressBar* loadingBar = nullptr; // "Betöltés" while the rest of a long list is read

    // Reads the rest of a list being loaded at once (before anything that needs it whole).
    void finishLoading();

  Q_SIGNALS:
    // Vouchers changed: the main window recomputes the register's balance.
    void vouchersChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A shortcut as the buttons show it: "[Ctrl+N]", or nothing.
    static QString keyText(const QKeySequence& key);
    void buildLayout();
    void buildActions();
    QAction* addAction(const QString& name, const QKeySequence& key, void (JournalWindow::*slot)());
    void applyColumns();
    void fitFirstOpening();
    void showListState();
    void sortBy(JournalField field, bool descending);
    void showSortMenu();
    void startSearch(const QString& firstKey);
    void searchTyped(const QString& text);
    void endSearch();
    std::optional<JournalRow> selectedRow() const;
    // A step of the reading in the background; the next one is queued until the list is whole.
    void loadStep();
    bool loadRows(int rows);
    void loadingDone();
    void showLoading();
    // Dates, numbers and amounts as wide as their widest text in the sampled rows.
    int widestText(int column, int fromRow, int toRow) const;

    void newVoucher(VoucherType type);
    void newReceipt() { newVoucher(VoucherType::Receipt); }
    void newPayment() { newVoucher(VoucherType::Payment); }
    void showNewMenu();
    void modifyVoucher();
    void copyVoucher();
    void deleteOrVoid();
    // Delete and void: the check, the question with the voucher number in its caption, the
    // action; every refusal shown. True when the data changed.
    bool confirmedVoucherAction(const JournalRow& row, const ActionAnswer& check, const QString& question,
                                const QString& action, const std::function<ActionAnswer()>& act);
    void openFilter();
    void filterOff();
    void refresh();
    void showOtherMenu();
    void showReportMenu();
    // "Grafikonos kimutatások" of this register.
    void openCharts();
    void showSealState();
    void verifySeals();
    // "Tétel története" (Ctrl+T) of the selected voucher, "Pénztár története" of the register.
    void showVoucherHistory();
    void showRegisterHistory();
    void showPrintMenu();
    void printSelected();
    void printListed();
    void cashReport(bool daily);
    void periodicCashReport() { cashReport(false); }
    void dailyCashReport() { cashReport(true); }
    void printVoucherList();
    void exportToExcel();
    void importVouchers(VoucherImportKind kind);
    void importReceipts() { importVouchers(VoucherImportKind::Receipts); }
    void importPayments() { importVouchers(VoucherImportKind::Payments); }
    void moveEarlier() { reorder(true); }
    void moveLater() { reorder(false); }
    void reorder(bool earlier);
    void runEditor(qint64 voucherId, qint64 copySourceId, VoucherType type);

    int m_registerId;
    JournalCriteria m_criteria;
    JournalFilterDialog* m_filter;
    Journal m_journal;
    JournalModel* m_journalModel = nullptr;
    JournalGridModel* m_model;
    QTableView* m_grid = nullptr;
    JournalLayout m_layout;
    QString m_widestNumber; // the register's longest voucher number, for the width of its column
    bool m_strict = false;
    bool m_reordering = false;
    bool m_layoutApplied = false;
    bool m_layoutRestored = false; // widths the user left, kept when the whole list is read
    QTimer* m_loadTimer = nullptr;
    int m_stepRows = 0;
    JournalField m_searchField = JournalField::Date;
    QHash<QString, QAction*> m_actions;
    QMenu* m_newMenu = nullptr;
    QToolButton* m_newButton = nullptr;
    QToolButton* m_otherButton = nullptr;
    QToolButton* m_reportButton = nullptr;
    QMenu* m_otherMenu = nullptr;
    QMenu* m_printMenu = nullptr;
    QMenu* m_reorderMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
};

// Register formats and lookup lists of the filter dialog, before it is shown.
void PrepareJournalFilter(RuntimeContext& ctx, int registerId, JournalFilterDialog& filter);

// What the main window's "&Kasszel" does after its permission checks: the journal with its
// filter, the filter first when "Kimutatások előtt mindig legyen szűrés" asks for it.
void OpenCashJournal(RuntimeContext& ctx, int registerId, QWidget* parent,
                     const std::function<void()>& onVouchersChanged = {});

} // namespace kasszel
