#pragma once

#include "common/listconventions.h"
#include "common/listfield.h"
#include "kasszeldialog.h"
#include "recordmodel.h"

#include <QKeySequence>
#include <functional>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace kasszel {

class HeaderBand;

// The maintenance list window shared by the user, company and master data lists: a read-only
// grid sorted by a click on a column title, the incremental search bar above it, the button
// bar below it, F5 refreshing on the same record, and the column layout and window size
// remembered per user.
class ListWindow : public KasszelDialog {
    Q_OBJECT
  public:
    ListWindow(RuntimeContext& ctx, const QString& windowName, const QString& caption, const QString& gridKey,
               const QString& helpTopic, QList<ListField> fields, ListSort sort, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    QLineEdit* searchBox() const { return m_search; }
    QString searchLabel() const;
    const ListSort& sort() const { return m_sort; }
    RecordModel* model() const { return m_model; }
    int currentId() const;
    // The records are read again; the cursor goes back to `keepId` (default: the current one)
    // and to the column that was selected.
    void refresh(int keepId = -1);
    void refreshKeepingCurrent() { refresh(-1); }
    void done(int result) override;
    QString headerCaption() const;

  protected:
    virtual QList<ListRow> fetchRows(const ListSort& sort) = 0;
    // Enter and double click in the grid.
    virtual void modifyCurrent() {}

    // A button of the button bar with its key (bound for the window) and its action.
    QPushButton* addButton(const QString& caption, const QKeySequence& key,
                           const std::function<void()>& action);
    // An entry of the grid's context menu (empty caption: separator; bold: a title).
    void addMenuItem(const QString& caption, const std::function<void()>& action, bool bold = false);
    // A window listing several kinds of records: a widget left of the grid (a category tree)
    // and one under it (a panel of the category).
    void addBesideGrid(QWidget* widget);
    void addAboveGrid(QWidget* widget);
    void addBelowGrid(QWidget* widget);
    // F5: the records are read again on the same record. A window holding a computed result
    // computes it again first.
    virtual void reload() { refresh(); }
    // Shows another kind of records: the current columns' layout is stored, the new ones take
    // their remembered layout and the list is read in `sort`.
    void showList(QList<ListField> fields, ListSort sort, const QString& gridKey);
    void setHeaderCaption(const QString& caption);
    // The sort menu's choice: `field` in the given direction, on the same record.
    void sortBy(const QString& field, bool ascending);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void sortByColumn(int column);
    void showSorted(int column);
    void enterSearch();
    void leaveSearch();
    void locate(const QString& text);
    void moveTo(int row, int column);
    void updateHighlight();
    void applyColumns();

    RecordModel* m_model;
    ListSort m_sort;
    QString m_gridKey;
    QTableView* m_grid;
    QLineEdit* m_search;
    QLabel* m_searchInfo;
    QHBoxLayout* m_buttons;
    QHBoxLayout* m_gridRow;
    QVBoxLayout* m_gridColumn;
    HeaderBand* m_header;
    QMenu* m_menu;
    bool m_layoutRestored = false;
};

} // namespace kasszel
