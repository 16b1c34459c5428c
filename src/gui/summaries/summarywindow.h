#pragma once

#include "gui/common/listwindow.h"
#include "summaries/summarytable.h"

class QLabel;
class QPushButton;

namespace kasszel {

class LinkLabel;
class SummaryFooter;

// The result grid shared by the balance overview and the turnover summary: the computed rows
// sorted in memory by a click on a column title or from the sort menu under the grid, the
// totals under their columns, the "( Szűrt lista! )" mark with the filter in its hint, and
// the buttons Szűrés (F4), Nyomtatás (F9), Excelbe ment (Alt+X), Frissítés (F5), Bezárás (Esc).
class SummaryWindow : public ListWindow {
    Q_OBJECT
  public:
    SummaryWindow(RuntimeContext& ctx, const QString& windowName, const QString& caption,
                  const QString& gridKey, const QString& helpTopic, const QList<ListField>& fields);

    const SummaryTable& table() const { return m_table; }
    // The rows in the grid's order, as the printout takes them.
    SummaryTable sortedTable() const;
    QString footerText(const QString& field) const;
    QString sortCaption() const;
    bool filteredMarkShown() const;

    // Computes the result again, back on the row and column that were current.
    void reload() override;
    // "Szűrés": the filter dialog; on OK the result is computed again from its first row.
    void filter();
    // "Szűrés kikapcsolása".
    void filterOff();
    void print();
    // "Excelbe ment": the grid as it stands (its rows' order, its columns' order) into a
    // workbook the user names.
    void exportToExcel();

    QPushButton* filterButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* excelButton = nullptr;
    QPushButton* refreshButton = nullptr;
    LinkLabel* filterOffLink = nullptr;
    LinkLabel* sortLink = nullptr;
    QLabel* filteredLabel = nullptr;

  protected:
    // The result of the current filter; `filterLines` the description when it is filtered.
    virtual SummaryTable compute(QStringList* filterLines) = 0;
    // The filter dialog; true when it ended with OK.
    virtual bool runFilterDialog() = 0;
    virtual void clearFilter() = 0;
    virtual void printResult() = 0;
    // The file name the save dialog proposes, and the workbook of `table` (the rows in the
    // grid's order) with `columns` (the table's columns in the grid's order).
    virtual QString workbookName() const = 0;
    virtual bool saveWorkbook(const SummaryTable& table, const QList<int>& columns, const QString& path,
                              QString* failure) const = 0;
    // The header caption after each computation.
    virtual QString caption() const = 0;
    // Work before any action runs (a date being typed is taken first).
    virtual void commitPendingEdits() {}

    QList<ListRow> fetchRows(const ListSort& sort) override;

  private:
    void recompute(int keepId);
    void showSortMenu();

    SummaryTable m_table;
    bool m_stale = true;
    SummaryFooter* m_footer = nullptr;
};

} // namespace kasszel
