/*
 * Implements the list window. The constructor stacks a header band, a search bar, the grid inside
 * nested row and column layouts that subclasses can extend, a button bar and a help link. Rows
 * come from the subclass's fetchRows for the current ListSort; each reload calls setRows and then
 * moveTo, which puts the cursor on a valid visible cell and updates the current-row highlight. The
 * grid layout is restored once, on the first show, and saved on close or when showList switches
 * record sets. An event filter on the grid and the search box turns typing in the grid into an
 * incremental search on the sort column.
 */
#include "listwindow.h"

#include "context/runtimecontext.h"
#include "gridpersistence.h"
#include "headerband.h"
#include "palette.h"
#include "settings/settingkeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// Upper limit on the search text, which locate matches as a prefix of the sort column's values.
constexpr int kSearchMaxLength = 50;
// Pixel height the window gets at least on its first show, and its minimum height from then on.
constexpr int kMinimumHeight = 510;
// Left and right padding of the grid row, counted again in the width computed on the first show.
constexpr int kGridSideMargin = 10;
} // namespace

ListWindow::ListWindow(RuntimeContext& ctx, const QString& windowName, const QString& caption,
                       const QString& gridKey, const QString& helpTopic, QList<ListField> fields,
                       ListSort sort, QWidget* parent)
    : KasszelDialog(ctx, windowName, Sizing::Resizable, helpTopic, parent),
      m_model(new RecordModel(std::move(fields), this)), m_sort(std::move(sort)), m_gridKey(gridKey)
{
    setWindowTitle(caption);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    m_header = new HeaderBand(caption, this);
    layout->addWidget(m_header);

    auto* searchBar = new QHBoxLayout;
    searchBar->setContentsMargins(10, 2, 10, 0);
    auto* searchCaption = new QLabel(QStringLiteral("Keresés:"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("KeresesEdit"));
    m_search->setMaxLength(kSearchMaxLength);
    m_search->setMinimumWidth(180);
    searchCaption->setBuddy(m_search);
    m_searchInfo = new QLabel(listtexts::searchHint, this);
    m_searchInfo->setObjectName(QStringLiteral("KeresesInfoLabel"));
    m_searchInfo->setStyleSheet(QStringLiteral("color: %1;").arg(palette::link().name()));
    searchBar->addWidget(searchCaption);
    searchBar->addWidget(m_search);
    searchBar->addWidget(m_searchInfo, 1);
    layout->addLayout(searchBar);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setAlternatingRowColors(false);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    ApplyGridFont(*m_grid, ctx.gridFontSize);
    // The model takes the grid's font only after ApplyGridFont has set its size.
    m_model->setBaseFont(m_grid->font());
    // Column widths are measured in the grid font's digit width, so this has to follow
    // ApplyGridFont.
    applyColumns();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_gridRow = new QHBoxLayout;
    m_gridRow->setContentsMargins(kGridSideMargin, 0, kGridSideMargin, 0);
    m_gridColumn = new QVBoxLayout;
    m_gridColumn->setContentsMargins(0, 0, 0, 0);
    m_gridColumn->addWidget(m_grid, 1);
    m_gridRow->addLayout(m_gridColumn, 1);
    layout->addLayout(m_gridRow, 1);

    m_buttons = new QHBoxLayout;
    m_buttons->setContentsMargins(10, 0, 10, 0);
    layout->addLayout(m_buttons);
    QWidget* help = makeHelpLink();
    auto* helpRow = new QHBoxLayout;
    helpRow->setContentsMargins(10, 0, 10, 0);
    helpRow->addStretch(1);
    helpRow->addWidget(help);
    layout->addLayout(helpRow);

    m_menu = new QMenu(this);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListWindow::sortByColumn);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { modifyCurrent(); });
    connect(m_search, &QLineEdit::textEdited, this, &ListWindow::locate);
    // Only a change of row fires this, so moving across columns in the same row does not redo the
    // highlight.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { updateHighlight(); });
    // Keys and focus changes of both widgets pass through eventFilter below.
    m_grid->installEventFilter(this);
    m_search->installEventFilter(this);

    auto* refreshKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refreshKey, &QShortcut::activated, this, [this] { reload(); });
}

void ListWindow::applyColumns()
{
    // Widths are counted in '0' digits: with a 7-pixel digit, a field of 10 characters gets 10*7+8
    // = 78 pixels.
    const int charWidth = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < m_model->fields().size(); ++c) {
        const ListField& f = m_model->fields()[c];
        // Column c of the grid is taken to be field c of the model.
        m_grid->setColumnHidden(c, !f.visible);
        m_grid->setColumnWidth(c, f.widthChars * charWidth + 8);
    }
}

void ListWindow::addBesideGrid(QWidget* widget)
{
    // Index 0 of the row puts the widget left of the grid; a later call puts its widget further
    // left.
    m_gridRow->insertWidget(0, widget);
}

void ListWindow::addAboveGrid(QWidget* widget)
{
    // Index 0 of the column puts the widget above the grid and above anything added before it.
    m_gridColumn->insertWidget(0, widget);
}

void ListWindow::addBelowGrid(QWidget* widget)
{
    // Appended after the grid, which keeps its stretch of 1 while the new widget keeps its own
    // height.
    m_gridColumn->addWidget(widget);
}

QString ListWindow::headerCaption() const
{
    return m_header->caption();
}

void ListWindow::setHeaderCaption(const QString& caption)
{
    m_header->setCaption(caption);
}

void ListWindow::showList(QList<ListField> fields, ListSort sort, const QString& gridKey)
{
    // Before the first show nothing was restored yet, so the old key's stored layout is not
    // overwritten with the defaults.
    if (m_layoutRestored && !m_gridKey.isEmpty()) {
        SaveGridLayout(*m_grid, m_gridKey, *context().settings);
    }
    m_gridKey = gridKey;
    m_sort = std::move(sort);
    // Columns moved by the user go back to their places before the new set takes its layout.
    QHeaderView* header = m_grid->horizontalHeader();
    // For each logical column, the section shown at its visual index moves back to that position:
    // the order 2,0,1 becomes 0,2,1 and then 0,1,2.
    for (int logical = 0; logical < header->count(); ++logical) {
        header->moveSection(header->visualIndex(logical), logical);
    }
    m_model->setFields(std::move(fields));
    applyColumns();
    // Before the first show, the restore is left to showEvent.
    if (m_layoutRestored) {
        RestoreGridLayout(*m_grid, m_gridKey, *context().settings);
    }
    // When the sort field is not among the columns, this is negative and moveTo below is given
    // column 0.
    const int sortColumn = m_model->columnOf(m_sort.column());
    header->setSortIndicator(sortColumn, m_sort.ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_model->setRows(fetchRows(m_sort));
    // The new list starts on its first row, in the sort column.
    moveTo(0, qMax(0, sortColumn));
}

QString ListWindow::searchLabel() const
{
    return m_searchInfo->text();
}

int ListWindow::currentId() const
{
    // With no current index, the row passed is -1.
    return m_model->idAt(m_grid->currentIndex().row());
}

void ListWindow::showEvent(QShowEvent* event)
{
    // Only the first show sets the layout, size and rows; later shows keep what was set.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        if (!m_gridKey.isEmpty()) {
            RestoreGridLayout(*m_grid, m_gridKey, *context().settings);
        }
        // Never narrower than the search line with its whole hint; on first opening as wide as
        // the columns, so no side scroll bar shows (a remembered size is restored after this).
        setMinimumSize(layout()->minimumSize().expandedTo(QSize(0, kMinimumHeight)));
        int columns = 0;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            columns += m_grid->isColumnHidden(c) ? 0 : m_grid->columnWidth(c);
        }
        // The visible column widths plus both frame edges, a vertical scroll bar and both side
        // margins: columns of 200 and 300 with a 1-pixel frame, a 16-pixel bar and 10-pixel
        // margins give 500+2+16+20 = 538.
        const int wanted = columns + 2 * m_grid->frameWidth() +
                           m_grid->verticalScrollBar()->sizeHint().width() + 2 * kGridSideMargin;
        // The window only grows here; KasszelDialog::showEvent, which runs afterwards, may restore
        // a remembered size over this.
        resize(qMax(width(), wanted), qMax(height(), kMinimumHeight));
        const int sortColumn = m_model->columnOf(m_sort.column());
        m_grid->horizontalHeader()->setSortIndicator(sortColumn, m_sort.ascending() ? Qt::AscendingOrder
                                                                                    : Qt::DescendingOrder);
        // With keepId 0 the cursor goes to the first row, unless a record with id 0 is listed.
        refresh(0);
        m_grid->setFocus();
    }
    // The base class runs last, so its size restore and centring start from the size computed
    // above.
    KasszelDialog::showEvent(event);
}

void ListWindow::done(int result)
{
    // The layout is saved before the base class closes the window, whatever the result.
    if (!m_gridKey.isEmpty()) {
        SaveGridLayout(*m_grid, m_gridKey, *context().settings);
    }
    KasszelDialog::done(result);
}

QPushButton* ListWindow::addButton(const QString& caption, const QKeySequence& key,
                                   const std::function<void()>& action)
{
    auto* button = new QPushButton(caption, this);
    // Not auto-default, so a button that once had focus does not take the dialog's Enter.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    if (!key.isEmpty()) {
        // The tooltip shows the key in the platform's own notation, such as "[ F2 ]".
        button->setToolTip(QStringLiteral("[ %1 ]").arg(key.toString(QKeySequence::NativeText)));
        // The shortcut belongs to the window, so its key works from any child. It clicks the
        // button only while the button is enabled, so a disabled action cannot be started by key.
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled()) {
                button->click();
            }
        });
    }
    // action is captured by value, so the caller's function object need not outlive this call.
    connect(button, &QPushButton::clicked, this, [action] { action(); });
    m_buttons->addWidget(button);
    return button;
}

void ListWindow::addMenuItem(const QString& caption, const std::function<void()>& action, bool bold)
{
    // An empty caption adds a separator and ignores action.
    if (caption.isEmpty()) {
        m_menu->addSeparator();
        return;
    }
    QAction* a = m_menu->addAction(caption);
    // A bold entry is a disabled heading with no handler, so its action is never called.
    if (bold) {
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
        a->setEnabled(false);
        return;
    }
    connect(a, &QAction::triggered, this, [action] { action(); });
}

void ListWindow::refresh(int keepId)
{
    // A negative keepId stands for the current record, read before setRows replaces the rows. When
    // the kept id is no longer listed, the cursor falls back to the first row.
    if (keepId < 0) {
        keepId = currentId();
    }
    // With no current index the column is -1, raised to 0.
    const int column = qMax(0, m_grid->currentIndex().column());
    m_model->setRows(fetchRows(m_sort));
    const int row = m_model->rowOfId(keepId);
    moveTo(row < 0 ? 0 : row, column);
}

void ListWindow::moveTo(int row, int column)
{
    // With no rows, the current index is left alone and only the highlight is updated.
    if (m_model->rowCount() == 0) {
        updateHighlight();
        return;
    }
    // The row is clamped to the list: End on 5 rows gives row 4, and a row past the end lands on
    // the last one.
    row = qBound(0, row, m_model->rowCount() - 1);
    // A hidden target column is replaced by the leftmost visible one: logicalIndex walks the
    // visual positions from 0 until it finds a shown column.
    if (m_grid->isColumnHidden(column)) {
        column = m_grid->horizontalHeader()->logicalIndex(0);
        for (int v = 0; v < m_model->columnCount() && m_grid->isColumnHidden(column); ++v) {
            column = m_grid->horizontalHeader()->logicalIndex(v);
        }
    }
    m_grid->setCurrentIndex(m_model->index(row, column));
    // The new current cell is scrolled into view after a jump such as Home, End or a search hit.
    m_grid->scrollTo(m_model->index(row, column));
    updateHighlight();
}

void ListWindow::updateHighlight()
{
    // The setting holds a Windows colour number and is read on each update, so a changed colour
    // shows at the next move.
    const QColor colour = FromWindowsColour(context().settings->read(settingkeys::colourCurrentRow).toInt());
    // White counts as no highlight, so an invalid QColor is passed instead.
    m_model->setHighlight(currentId(), colour == QColor(Qt::white) ? QColor() : colour);
}

void ListWindow::sortByColumn(int column)
{
    const ListField& f = m_model->fields().value(column);
    // Calculated columns never sort, and nothing changes when clickColumn refuses the field.
    if (f.calculated || !m_sort.clickColumn(f.field)) {
        return;
    }
    showSorted(column);
}

void ListWindow::sortBy(const QString& field, bool ascending)
{
    const int column = m_model->columnOf(field);
    // An unknown or calculated field, or a refused click, leaves the sort as it is.
    if (column < 0 || m_model->fields()[column].calculated || !m_sort.clickColumn(field)) {
        return;
    }
    // The first clickColumn selects the field; when the direction it leaves differs from the one
    // asked for, a second click flips it.
    if (m_sort.ascending() != ascending) {
        m_sort.clickColumn(field);
    }
    showSorted(column);
}

void ListWindow::showSorted(int column)
{
    m_grid->horizontalHeader()->setSortIndicator(column, m_sort.ascending() ? Qt::AscendingOrder
                                                                            : Qt::DescendingOrder);
    // The current id is taken before the rows are replaced, so the cursor stays on the same
    // record.
    const int id = currentId();
    m_model->setRows(fetchRows(m_sort));
    const int row = m_model->rowOfId(id);
    moveTo(row < 0 ? 0 : row, column);
}

void ListWindow::enterSearch()
{
    // Without a current cell, the search uses the sort column.
    const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column()
                                                        : m_model->columnOf(m_sort.column());
    const ListField f = m_model->fields().value(column);
    // A calculated column cannot be searched: the box becomes read-only and empty, and the hint
    // names the column.
    if (f.calculated) {
        m_search->setReadOnly(true);
        m_search->clear();
        m_searchInfo->setText(listtexts::searchUnavailable(f.label));
        return;
    }
    m_search->setReadOnly(false);
    const QString before = m_sort.column();
    // searchColumn may switch the sort to the searched field. The rows are read again, ascending
    // and on the same record, only when the sort column really changed.
    if (m_sort.searchColumn(f.field) && before != m_sort.column()) {
        m_grid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
        const int id = currentId();
        m_model->setRows(fetchRows(m_sort));
        const int row = m_model->rowOfId(id);
        moveTo(row < 0 ? 0 : row, column);
    }
    // The hint names the field the sort ended on, which is still the old one if searchColumn kept
    // it.
    const int sortColumn = m_model->columnOf(m_sort.column());
    m_searchInfo->setText(listtexts::searchingBy(m_model->fields().value(sortColumn).label));
}

void ListWindow::leaveSearch()
{
    // Leaving the box searches once more on its text, then makes the box editable and restores the
    // hint.
    if (!m_search->text().isEmpty()) {
        locate(m_search->text());
    }
    m_search->setReadOnly(false);
    m_searchInfo->setText(listtexts::searchHint);
}

void ListWindow::locate(const QString& text)
{
    const int sortColumn = m_model->columnOf(m_sort.column());
    // Nothing moves for empty text, or for a sort field that is not among the columns.
    if (text.isEmpty() || sortColumn < 0) {
        return;
    }
    // A linear scan for the first row whose sort-column value starts with the text, ignoring case:
    // with "Alma" and "Barack", "ba" goes to "Barack". No match leaves the cursor where it is.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->valueAt(row, sortColumn).toString().startsWith(text, Qt::CaseInsensitive)) {
            moveTo(row, qMax(0, m_grid->currentIndex().column()));
            return;
        }
    }
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search) {
        // Focus entering the box prepares the search, and focus leaving it finishes it.
        if (event->type() == QEvent::FocusIn) {
            enterSearch();
        } else if (event->type() == QEvent::FocusOut) {
            leaveSearch();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // In the search box Esc and Enter only move on; Esc closes the window again later.
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_grid->setFocus();
                return true;
            }
        }
        return KasszelDialog::eventFilter(watched, event);
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped, so the keypad's Enter, Home and End work like the main keys.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            modifyCurrent();
            return true;
        }
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && mods == Qt::NoModifier) {
            // Home and End jump to the first and last row, in the same column.
            moveTo(key->key() == Qt::Key_Home ? 0 : m_model->rowCount() - 1, m_grid->currentIndex().column());
            return true;
        }
        const QString typed = key->text();
        // A single printable character without Ctrl or Alt starts a search. Focus moves to the
        // box, which runs enterSearch, and the character becomes its text.
        if (typed.size() == 1 && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
            IsIncrementalSearchKey(typed.at(0))) {
            m_search->setFocus(Qt::OtherFocusReason);
            // When the column is calculated, enterSearch has made the box read-only, so the key is
            // consumed without a search.
            if (!m_search->isReadOnly()) {
                m_search->setText(typed);
                m_search->setCursorPosition(int(typed.size()));
                locate(typed);
            }
            return true;
        }
    }
    // Losing focus updates the highlight, and the event still goes on to the base class.
    if (watched == m_grid && event->type() == QEvent::FocusOut) {
        updateHighlight();
    }
    return KasszelDialog::eventFilter(watched, event);
}

} // namespace kasszel
