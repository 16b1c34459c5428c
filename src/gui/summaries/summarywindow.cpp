/*
 * The shared grid window of the computed summaries. The table is computed only when m_stale is
 * set: recompute marks it and refreshes the list, and the list window's next fetchRows call then
 * runs compute and updates the caption, the filtered mark and the footer. Every later fetch only
 * sorts the cached rows in memory by the current sort. Every button action except closing first
 * takes pending edits. Print and export do nothing on an empty result, and export works from a
 * sorted copy in the grid's column order.
 */
#include "summarywindow.h"

#include "gui/common/busycursor.h"
#include "gui/common/gridpersistence.h"
#include "gui/common/linklabel.h"
#include "gui/common/sortmenu.h"
#include "gui/common/workbookexport.h"
#include "summaryfooter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace kasszel {

namespace {
// The starting sort: the lower-cased names of the visible, non-calculated fields are the sortable
// columns, and the first field is the starting column. The fields must not be empty, since first()
// is called on them.
ListSort sortOf(const QList<ListField>& fields)
{
    QList<QString> columns;
    for (const ListField& f : fields) {
        if (f.visible && !f.calculated) {
            columns << f.field.toLower();
        }
    }
    return ListSort(columns, fields.first().field);
}
} // namespace

SummaryWindow::SummaryWindow(RuntimeContext& ctx, const QString& windowName, const QString& caption,
                             const QString& gridKey, const QString& helpTopic, const QList<ListField>& fields)
    : ListWindow(ctx, windowName, caption, gridKey, helpTopic, fields, sortOf(fields))
{
    // Set before the first computation, so the sort menu and footer lookups already have the
    // columns.
    m_table.fields = fields;
    m_footer = new SummaryFooter(grid(), this);
    m_footer->setObjectName(QStringLiteral("Osszesen"));
    addBelowGrid(m_footer);

    auto* info = new QWidget(this);
    auto* row = new QHBoxLayout(info);
    row->setContentsMargins(0, 0, 0, 0);
    auto* sortCaption = new QLabel(QStringLiteral("Sorrend:"), info);
    QFont bold = sortCaption->font();
    bold.setBold(true);
    sortCaption->setFont(bold);
    sortLink = new LinkLabel(QString(), info);
    sortLink->setObjectName(QStringLiteral("SorrendFelirat"));
    sortLink->setToolTip(QStringLiteral("Kattintson a táblázat fejlécére!"));
    filteredLabel = new QLabel(QStringLiteral("( Szűrt lista! )"), info);
    filteredLabel->setObjectName(QStringLiteral("SzurtListaLabel"));
    filteredLabel->setFont(bold);
    filteredLabel->setStyleSheet(QStringLiteral("color: #c00000;"));
    filteredLabel->hide();
    filterOffLink = new LinkLabel(QStringLiteral("Szűrés kikapcsolása"), info);
    filterOffLink->setObjectName(QStringLiteral("SzuresKiLink"));
    filterOffLink->setToolTip(QStringLiteral("Szűrés kikapcsolása [ Shift+F4 ]"));
    filterOffLink->hide();
    row->addWidget(sortCaption);
    row->addWidget(sortLink);
    row->addStretch(1);
    row->addWidget(filteredLabel);
    row->addWidget(filterOffLink);
    addBelowGrid(info);

    filterButton = addButton(QStringLiteral("Szűrés"), QKeySequence(Qt::Key_F4), [this] { filter(); });
    printButton = addButton(QStringLiteral("Nyomtatás"), QKeySequence(Qt::Key_F9), [this] { print(); });
    excelButton = addButton(QStringLiteral("Excelbe ment"), QKeySequence(Qt::ALT | Qt::Key_X),
                            [this] { exportToExcel(); });
    // F5 is the list window's own key.
    refreshButton = addButton(QStringLiteral("Frissítés"), {}, [this] { reload(); });
    refreshButton->setToolTip(QStringLiteral("[ F5 ]"));
    addButton(QStringLiteral("Bezárás"), {}, [this] { reject(); })->setToolTip(QStringLiteral("[ Esc ]"));
    // Object names are the captions with their spaces removed, so "Excelbe ment" becomes
    // "ExcelbementBtn".
    for (QPushButton* b : {filterButton, printButton, excelButton, refreshButton}) {
        b->setObjectName(b->text().remove(QLatin1Char(' ')) + QStringLiteral("Btn"));
    }

    connect(filterOffLink, &LinkLabel::clicked, this, &SummaryWindow::filterOff);
    // Shift+F4 turns the filter off whether or not the link is shown.
    auto* off = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this);
    connect(off, &QShortcut::activated, this, &SummaryWindow::filterOff);
    connect(sortLink, &LinkLabel::clicked, this, &SummaryWindow::showSortMenu);
}

SummaryTable SummaryWindow::sortedTable() const
{
    // Sorts a copy, leaving m_table in its computed order; fetchRows sorts its own copy the same
    // way, so both give the grid's order.
    SummaryTable t = m_table;
    SortSummaryRows(t.rows, SortColumn(t, sort().column()), sort().ascending());
    return t;
}

QString SummaryWindow::footerText(const QString& field) const
{
    return m_footer->text(m_table.columnOf(field));
}

QString SummaryWindow::sortCaption() const
{
    return sortLink->text();
}

bool SummaryWindow::filteredMarkShown() const
{
    return !filteredLabel->isHidden();
}

QList<ListRow> SummaryWindow::fetchRows(const ListSort& sort)
{
    // Only the first fetch after recompute computes; other refreshes, such as a new sort, reuse
    // m_table.
    if (m_stale) {
        BusyCursor busy;
        QStringList filterLines;
        m_table = compute(&filterLines);
        m_stale = false;
        setHeaderCaption(caption());
        // The mark, the link and the hint all depend on whether compute filled filterLines; the
        // lines are joined with carriage returns in the hint.
        filteredLabel->setVisible(!filterLines.isEmpty());
        filterOffLink->setVisible(!filterLines.isEmpty());
        filteredLabel->setToolTip(filterLines.isEmpty() ? QString()
                                                        : QStringLiteral("Szűrőfeltételek:\r") +
                                                              filterLines.join(QLatin1Char('\r')));
        m_footer->setTexts(m_table.footer, m_table.fields);
    }
    QList<SummaryRow> rows = m_table.rows;
    const int column = SortColumn(m_table, sort.column());
    SortSummaryRows(rows, column, sort.ascending());
    // With a negative column the sort caption keeps its previous text.
    if (column >= 0) {
        sortLink->setText(m_table.fields[column].label + QStringLiteral(" szerint ") +
                          (sort.ascending() ? QStringLiteral("növekvő") : QStringLiteral("csökkenő")));
    }
    QList<ListRow> out;
    out.reserve(rows.size());
    // Each row's texts become its values in column order, under the row's id.
    for (const SummaryRow& r : rows) {
        QVariantList values;
        for (const QString& t : r.texts) {
            values << t;
        }
        out << ListRow{r.id, values};
    }
    return out;
}

void SummaryWindow::recompute(int keepId)
{
    // The flag must be set before refresh, because refresh's fetchRows is what computes. keepId
    // goes to refresh unchanged: reload passes -1, and filter and filterOff pass 0.
    m_stale = true;
    refresh(keepId);
}

void SummaryWindow::reload()
{
    commitPendingEdits();
    recompute(-1);
}

void SummaryWindow::filter()
{
    commitPendingEdits();
    // If the dialog is cancelled, nothing is recomputed and focus stays where it was.
    if (runFilterDialog()) {
        recompute(0);
        grid()->setFocus();
    }
}

void SummaryWindow::filterOff()
{
    // Clears and recomputes even when no filter was on.
    clearFilter();
    recompute(0);
}

void SummaryWindow::print()
{
    commitPendingEdits();
    if (!m_table.rows.isEmpty()) {
        printResult();
    }
}

void SummaryWindow::exportToExcel()
{
    commitPendingEdits();
    if (m_table.rows.isEmpty()) {
        return;
    }
    const SummaryTable table = sortedTable();
    const QList<int> columns = ShownColumns(*grid());
    // The search box is disabled while ExportWorkbook runs and enabled again when it returns.
    searchBox()->setEnabled(false);
    ExportWorkbook(this, context(), workbookName(), [&](const QString& path, QString* failure) {
        return saveWorkbook(table, columns, path, failure);
    });
    searchBox()->setEnabled(true);
    grid()->setFocus();
}

void SummaryWindow::showSortMenu()
{
    QMenu menu(this);
    // The menu's "ASC" and "DESC" strings are turned back into a bool for sortBy; any string other
    // than "ASC" sorts descending.
    BuildSortMenu(menu, m_table.fields, sort().column(),
                  sort().ascending() ? QStringLiteral("ASC") : QStringLiteral("DESC"),
                  [this](const QString& field, const QString& direction) {
                      sortBy(field, direction == QLatin1String("ASC"));
                  });
    // The menu opens just below the link's bottom-left corner.
    menu.exec(sortLink->mapToGlobal(QPoint(0, sortLink->height())));
}

} // namespace kasszel
