/*
 * Shows the cash journal of one register and keeps the grid, the totals and the loading state in
 * step with the core journal. prepare reads the register's settings, builds the layout-driven
 * models and calls rebuild, which restarts the journal with the criteria and reads either the
 * first sampled rows or the whole list. A long list in ascending date order is read in timed steps
 * by loadStep, each one re-arming a zero-interval timer, and loadingDone widens the value columns
 * for the last rows. Sorting, searching and the voucher actions call finishLoading first, because
 * they need the whole list. Column widths are computed once, on the first rebuild, and a saved
 * grid layout overrides them.
 */
#include "journalwindow.h"

#include "historywindow.h"

#include "cashbook/journallayout.h"
#include "cashbook/journalsearch.h"
#include "cashbook/numbering.h"
#include "cashbook/voucheractions.h"
#include "common/hungarianformat.h"
#include "common/windowmemory.h"
#include "context/runtimecontext.h"
#include "db/filterchecklists.h"
#include "gui/common/busycursor.h"
#include "gui/common/dialogmessages.h"
#include "gui/common/gridpersistence.h"
#include "gui/common/help.h"
#include "gui/common/linklabel.h"
#include "gui/common/sortmenu.h"
#include "gui/common/windowpersistence.h"
#include "journalcolumns.h"
#include "journalfilterdialog.h"
#include "journalgridmodel.h"
#include "masterdata/masternames.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace kasszel {

namespace {

// Rows sampled at each end of the list for the widths of dates, numbers and amounts; the
// first ones are read before the window shows.
constexpr int kSampledRows = 300;
// The rest of a long list is read in steps of about this long, so keys, scrolling and
// painting wait for one step at most.
constexpr qint64 kLoadStepMs = 25;
// The first background step reads this many rows; later steps are resized from how long the
// previous step took, within the two bounds below.
constexpr int kFirstLoadStepRows = 2000;
constexpr int kMinLoadStepRows = 500;
constexpr int kMaxLoadStepRows = 200000;

} // namespace

// m_filter starts as null and is created in the body only after ownerOnly is set on the criteria
// it is given.
JournalWindow::JournalWindow(RuntimeContext& ctx, int registerId, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("KasszelnyilvForm"), Sizing::Resizable, helptopics::journal, parent),
      m_registerId(registerId), m_filter(nullptr), m_journal(*ctx.companyDb, registerId),
      m_model(new JournalGridModel(this))
{
    // A placeholder: showListState replaces it with the journal's heading on the first rebuild.
    setWindowTitle(QStringLiteral("Kasszel áttekintése"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Set once: clearing the filter keeps it, so no list of this window shows hidden vouchers.
    m_criteria.ownerOnly = ViewableVouchersOwner(ctx);
    m_filter = new JournalFilterDialog(ctx, m_criteria, this);
    buildLayout();
    buildActions();
}

JournalWindow::~JournalWindow() = default;

// The order matters: m_strict must be set before the delete action is renamed, m_layout before the
// JournalModel is built, the model before rebuild, and the ascending date order before rebuild so
// the first list can be read in steps.
bool JournalWindow::prepare()
{
    Database& db = *context().companyDb;
    const RegisterSettings s = OpenRegisterSettings(db, m_registerId, *context().messages);
    if (!s.found) {
        return false;
    }
    m_strict = s.strictMode;
    // The number 99999 with today's date gives the longest number the register can show;
    // widestText uses it as the floor for the Number column.
    m_widestNumber =
        FormatVoucherNumber(VoucherType::Receipt, 99999, s.prefix, s.separateNumbering, QDate::currentDate());
    // The action is looked up by its original caption. Changing its text does not change its key
    // in m_actions, so later lookups by "Törlés" still work in strict mode.
    QAction* remove = action(QStringLiteral("Törlés"));
    const QString removeName = m_strict ? QStringLiteral("Rontás") : QStringLiteral("Törlés");
    remove->setText(removeName);
    deleteButton->setText(removeName + QLatin1Char('\n') + keyText(remove->shortcut()));
    // The menus offer reordering only where it exists; its keys say why it does not.
    m_reorderMenu->menuAction()->setVisible(ReorderUnavailableReason(s).isEmpty());
    m_layout = RegisterJournalLayout(db, *context().settings, s);
    const bool rounding = m_layout.extra == JournalLayout::Extra::Rounding;
    roundingCaption->setVisible(rounding);
    roundingValue->setVisible(rounding);
    // For example, 120 dpi gives a scale of 1.25 and a minimum width of 1280 pixels. The height of
    // 560 is not scaled.
    const qreal scale = screen() ? screen()->logicalDotsPerInch() / 96.0 : 1.0;
    // Within a 1024x600 screen with the window's frame.
    setMinimumSize(BoundedToScreen(*this, QSize(int(1024 * scale), 560)));
    m_journalModel = new JournalModel(m_journal, m_layout, this);
    m_model->setJournalModel(m_journalModel);
    m_model->setColours(ReadJournalColours(*context().settings));
    searchInfo->setText(listtexts::searchHint);
    m_journal.sortBy(JournalField::Date, false);
    rebuild(0);
    m_grid->setFocus();
    return true;
}

void JournalWindow::applyColumns()
{
    QHeaderView* header = m_grid->horizontalHeader();
    const QFontMetrics metrics = m_grid->fontMetrics();
    // qMax guards the width divisions that follow against a font whose '0' has no advance.
    const int charWidth = qMax(1, metrics.horizontalAdvance(QLatin1Char('0')));
    // The text's own margins in the cell, no more.
    const int cellMargins =
        2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 2;
    // Dates, numbers and amounts are as wide as their widest text among the first and last
    // rows (the balance grows towards the end; a list still being read widens them once it
    // is whole) and their caption; free texts take their usual width, narrowed as far as
    // needed for the list to fit the screen without scrolling.
    const int rows = m_model->rowCount();
    QList<ColumnWish> wishes;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const JournalField field = m_model->fieldOf(column);
        const JournalFieldInfo& info = JournalFieldInfoOf(field);
        const int caption = header->sectionSizeHint(column);
        // Number is a text field but is measured like dates and amounts, so it never shrinks below
        // its longest value.
        const bool freeText = info.kind == JournalFieldKind::Text && field != JournalField::Number;
        if (freeText) {
            wishes.append({qMax(caption, info.width * charWidth + cellMargins), true,
                           qMax(caption, 8 * charWidth + cellMargins)});
            continue;
        }
        // These are the first 300 rows and the last 300 that do not overlap them. With 1000 rows
        // that is [0,300) and [700,1000); with 400 rows it is [0,300) and [300,400); with 100 rows
        // the second range [300,100) reads nothing.
        int widest = qMax(widestText(column, 0, qMin(rows, kSampledRows)),
                          widestText(column, qMax(kSampledRows, rows - kSampledRows), rows));
        wishes.append({qMax(caption, widest + cellMargins), false, 0});
    }
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QMargins margins = layout()->contentsMargins();
    // Room for the window's frame, the grid's frame and its vertical scroll bar.
    const int chrome = margins.left() + margins.right() + 2 * m_grid->frameWidth() +
                       m_grid->verticalScrollBar()->sizeHint().width() + 16;
    // Without any screen, 1366 pixels are assumed for the available width.
    const QList<int> widths = FitColumns(wishes, (s ? s->availableGeometry().width() : 1366) - chrome);
    for (int column = 0; column < widths.size(); ++column) {
        header->resizeSection(column, widths.at(column));
    }
    // A non-empty result counts as a restored user layout; loadingDone then leaves the widths
    // alone. m_layoutApplied stops later rebuilds from computing them again.
    m_layoutRestored =
        !RestoreGridLayout(*m_grid, JournalGridLayoutKey(m_layout), *context().settings).isEmpty();
    m_layoutApplied = true;
    fitFirstOpening();
}

int JournalWindow::widestText(int column, int fromRow, int toRow) const
{
    const QFontMetrics metrics = m_grid->fontMetrics();
    // The measurement goes through the model's display text, so each sampled cell is formatted
    // once here.
    int widest =
        m_model->fieldOf(column) == JournalField::Number ? metrics.horizontalAdvance(m_widestNumber) : 0;
    for (int row = fromRow; row < toRow; ++row) {
        widest = qMax(widest, metrics.horizontalAdvance(m_model->index(row, column).data().toString()));
    }
    return widest;
}

// The window is resized only when the stored size record parses as Keep. Its width is the header's
// full length plus the frames, the scroll bar and the margins, held between the minimum width and
// the screen's available width. Its height keeps its current value but not less than the minimum.
void JournalWindow::fitFirstOpening()
{
    // A size the user left is restored when shown; until then the window opens as wide as its
    // columns, within the screen.
    if (ParseWindowSize(context().settings->ReadSetting(SettingScope::User, settingkeys::kWindowSizes,
                                                        objectName(), QString()))
            .kind != WindowSizeRecord::Kind::Keep) {
        return;
    }
    const QMargins margins = layout()->contentsMargins();
    const int wanted = m_grid->horizontalHeader()->length() + 2 * m_grid->frameWidth() +
                       m_grid->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int available = s ? s->availableGeometry().width() : wanted;
    resize(qBound(minimumWidth(), wanted, qMax(minimumWidth(), available)), qMax(height(), minimumHeight()));
}

qint64 JournalWindow::currentId() const
{
    return m_model->idAt(m_grid->currentIndex().row());
}

void JournalWindow::setCurrentId(qint64 id)
{
    // The current column is kept, or the first column in visual order when nothing is current.
    const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column()
                                                        : m_grid->horizontalHeader()->logicalIndex(0);
    // An id of 0 means the first row. A negative position is clamped to row 0 below.
    const int row = id ? m_journal.positionOfId(id) : 0;
    if (m_journal.rowCount() == 0) {
        return;
    }
    const QModelIndex index = m_model->index(qMax(row, 0), column);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
}

// The timer is stopped and the bar reset before the journal restarts, so no pending step reads a
// list being rebuilt. A range of 0..0 marks the expected count as not yet known, which loadStep
// checks. The current column is saved before the reload so it can be restored afterwards.
void JournalWindow::rebuild(qint64 positionId)
{
    BusyCursor busy;
    m_loadTimer->stop();
    loadingBar->hide();
    loadingBar->setRange(0, 0);
    const int column = m_grid->currentIndex().column();
    // A long list in its first order shows its first rows at once and reads the rest while
    // the window answers; standing on a given voucher needs the list whole.
    const bool stepwise =
        positionId == 0 && m_journal.sortField() == JournalField::Date && !m_journal.sortDescending();
    try {
        m_journal.startRebuild(m_criteria);
        m_journalModel->reload();
        m_stepRows = kFirstLoadStepRows;
        // loadRows(0) reads the whole list; 300 rows give the column sampling its first rows
        // before the window shows.
        loadRows(stepwise ? kSampledRows : 0);
    } catch (const InputError& e) {
        m_journalModel->reload();
        context().messages->showWarning(e.message());
    } catch (...) {
        // The journal dropped the list it could not read: the grid forgets its rows too
        // before the error goes on to the program's handler.
        m_journalModel->reload();
        showListState();
        throw;
    }
    m_model->setChangedIds(ChangedVoucherIds(*context().companyDb, m_registerId));
    showSealState();
    if (!m_layoutApplied) {
        applyColumns();
    }
    if (m_journal.rowCount() > 0) {
        // The asked-for voucher's row is used, or row 0 when it is no longer listed.
        const int row = positionId ? qMax(m_journal.positionOfId(positionId), 0) : 0;
        const QModelIndex index =
            m_model->index(row, column >= 0 ? column : m_grid->horizontalHeader()->logicalIndex(0));
        m_grid->setCurrentIndex(index);
        m_grid->scrollTo(index);
        m_model->setCurrentId(m_model->idAt(row));
    }
    showListState();
    if (m_journal.isLoading()) {
        showLoading();
        if (isVisible()) {
            // When the window is not yet visible, the first paint of the grid's viewport starts
            // the timer instead (see eventFilter).
            m_loadTimer->start(0);
        }
    }
}

// This returns whether the list is now whole. On any failure the timer is stopped first, so no
// further step runs on a broken list.
bool JournalWindow::loadRows(int rows)
{
    try {
        return m_journalModel->loadMore(rows, *context().messages);
    } catch (...) {
        m_loadTimer->stop();
        loadingBar->hide();
        showListState();
        throw;
    }
}

void JournalWindow::loadStep()
{
    if (!m_journal.isLoading()) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The maximum is 0 only on the first step after rebuild. The expected count is clamped to int
    // so the range stays valid.
    if (loadingBar->maximum() == 0) {
        // Counted after the first paint, for the progress shown.
        const qint64 expected = m_journal.expectedRowCount();
        loadingBar->setRange(0, int(qMin<qint64>(expected, std::numeric_limits<int>::max())));
        setWindowTitle(m_journal.heading());
    }
    if (loadRows(m_stepRows)) {
        loadingDone();
        return;
    }
    // The next step sized to take about as long as the wanted step time.
    const qint64 elapsed = qMax<qint64>(1, clock.elapsed());
    // For example, 2000 rows in 80 ms gives 2000*25/80 = 625 rows for the next step, while 2000
    // rows in 5 ms gives 10000. The result is kept between 500 and 200000, and the qMax above
    // avoids dividing by zero.
    m_stepRows = int(qBound(qint64(kMinLoadStepRows), qint64(m_stepRows) * kLoadStepMs / elapsed,
                            qint64(kMaxLoadStepRows)));
    showLoading();
    m_loadTimer->start(0);
}

void JournalWindow::showLoading()
{
    const int loaded = m_journal.rowCount();
    // Until the range is known, the bar is left without a value. The text shows the loaded count
    // in Hungarian number format.
    if (loadingBar->maximum() > 0) {
        loadingBar->setValue(qMin(loaded, loadingBar->maximum()));
    }
    loadingBar->setFormat(QStringLiteral("Betöltés: %1 tétel").arg(HungarianLocale().toString(loaded)));
    loadingBar->show();
}

// This does nothing when the list is already whole. Otherwise it reads all remaining rows in one
// call, under a busy cursor.
void JournalWindow::finishLoading()
{
    if (!m_journal.isLoading()) {
        return;
    }
    BusyCursor busy;
    m_loadTimer->stop();
    loadRows(0);
    loadingDone();
}

void JournalWindow::loadingDone()
{
    m_loadTimer->stop();
    loadingBar->hide();
    loadingBar->setRange(0, 0);
    const int rows = m_model->rowCount();
    // Columns are only ever widened here, and only when no saved layout was restored and the last
    // rows were not already sampled by applyColumns.
    if (!m_layoutRestored && rows > kSampledRows) {
        // The balance of the last rows may need more room than the first rows did.
        QHeaderView* header = m_grid->horizontalHeader();
        const int cellMargins =
            2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 2;
        const bool saving = m_layoutApplied;
        m_layoutApplied = false; // widths the program chose are not the user's
        for (int column = 0; column < m_model->columnCount(); ++column) {
            const JournalField field = m_model->fieldOf(column);
            if (JournalFieldInfoOf(field).kind == JournalFieldKind::Text && field != JournalField::Number) {
                continue;
            }
            const int wanted =
                widestText(column, qMax(kSampledRows, rows - kSampledRows), rows) + cellMargins;
            if (wanted > header->sectionSize(column)) {
                header->resizeSection(column, wanted);
            }
        }
        m_layoutApplied = saving;
    }
    showListState();
}

void JournalWindow::showListState()
{
    setWindowTitle(m_journal.heading());
    const bool filtered = m_journal.isFiltered();
    filteredLabel->setVisible(filtered);
    filteredLabel->setToolTip(DisplayLines(m_journal.filterHint()));
    filterOffLink->setVisible(filtered);
    closedLabel->setText(m_journal.closedPeriodLabel());

    // Totals and the closing balance are known once the whole list is read.
    const bool loading = m_journal.isLoading();
    // While rows are still arriving, totals.value() yields empty strings, so these labels stay
    // blank rather than showing partial sums.
    const QStringList totals = loading ? QStringList() : m_journalModel->totalsTexts();
    receiptsValue->setText(totals.value(1));
    paymentsValue->setText(totals.value(2));
    netValue->setText(totals.value(3));
    roundingValue->setText(loading ? QString() : m_journalModel->roundingText());
    // A list filtered by more than its dates has no period balances.
    const bool balances = m_journal.periodOpening().has_value();
    for (QLabel* l : {openingCaption, openingValue, closingCaption, closingValue}) {
        l->setVisible(balances);
    }
    // The opening balance is set even while loading; the closing balance waits until the list is
    // whole.
    openingValue->setText(m_journalModel->openingText());
    closingValue->setText(loading ? QString() : m_journalModel->closingText());

    sortLabel->setText(m_journalModel->sortLabel());
    const int sortColumn = m_model->columnOf(m_journal.sortField());
    m_grid->horizontalHeader()->setSortIndicatorShown(sortColumn >= 0);
    m_grid->horizontalHeader()->setSortIndicator(sortColumn, m_journal.sortDescending() ? Qt::DescendingOrder
                                                                                        : Qt::AscendingOrder);
}

// The list is completed first so the sort covers every row. The current voucher is followed by its
// id into its new position, keeping the column.
void JournalWindow::sortBy(JournalField field, bool descending)
{
    finishLoading();
    BusyCursor busy;
    const qint64 id = currentId();
    const int column = m_grid->currentIndex().column();
    m_journal.sortBy(field, descending);
    m_journalModel->reload();
    if (m_journal.rowCount() > 0) {
        const QModelIndex index = m_model->index(qMax(m_journal.positionOfId(id), 0), qMax(column, 0));
        m_grid->setCurrentIndex(index);
        m_grid->scrollTo(index);
    }
    showListState();
}

void JournalWindow::showSortMenu()
{
    finishLoading();
    QList<ListField> fields;
    const QList<ListField> all = m_journalModel->listFields();
    const QHeaderView* header = m_grid->horizontalHeader();
    // The fields follow the header's visual order. value() gives a default ListField for a logical
    // index beyond the list.
    for (int visual = 0; visual < header->count(); ++visual) {
        fields.append(all.value(header->logicalIndex(visual)));
    }
    QMenu menu(this);
    BuildSortMenu(menu, fields, JournalFieldInfoOf(m_journal.sortField()).name,
                  m_journal.sortDescending() ? QStringLiteral("DESC") : QStringLiteral("ASC"),
                  [this](const QString& name, const QString& direction) {
                      // The chosen caption name is mapped back to its field; direction "DESC"
                      // means descending.
                      for (const JournalFieldInfo& info : AllJournalFields()) {
                          if (info.name == name) {
                              sortBy(info.field, direction == QLatin1String("DESC"));
                          }
                      }
                  });
    menu.exec(sortLabel->mapToGlobal(QPoint(0, sortLabel->height())));
}

// Focus comes first, so the edit's FocusIn handler in eventFilter picks the search field and
// re-sorts before the first key is searched for.
void JournalWindow::startSearch(const QString& firstKey)
{
    searchEdit->setFocus(Qt::OtherFocusReason);
    searchEdit->setText(firstKey);
    searchTyped(firstKey);
}

void JournalWindow::searchTyped(const QString& text)
{
    // The search runs over the whole list in its current order; when nothing matches, the
    // selection stays where it was.
    const int position = FindInJournal(m_journal, m_searchField, text);
    if (position >= 0) {
        const QModelIndex index = m_model->index(position, m_model->columnOf(m_searchField));
        m_grid->setCurrentIndex(index);
        m_grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
}

void JournalWindow::endSearch()
{
    searchEdit->clear();
    searchInfo->setText(listtexts::searchHint);
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool JournalWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A paint of the grid starts the stepwise reading when a list is still loading and no step is
    // queued.
    if (watched == m_grid->viewport() && event->type() == QEvent::Paint && m_journal.isLoading() &&
        !m_loadTimer->isActive()) {
        m_loadTimer->start(0);
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so the keypad's Enter counts like Return.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            modifyVoucher();
            return true;
        }
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_Insert) {
            // The grid would take Ctrl+Ins as "copy the cell"; here it copies the voucher.
            copyVoucher();
            return true;
        }
        if (mods == Qt::NoModifier && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
            m_journal.rowCount() > 0) {
            const int row = key->key() == Qt::Key_Home ? 0 : m_journal.rowCount() - 1;
            const QModelIndex index = m_model->index(row, qMax(m_grid->currentIndex().column(), 0));
            m_grid->setCurrentIndex(index);
            m_grid->scrollTo(index);
            return true;
        }
        const QString text = key->text();
        // A single printable key without Ctrl or Alt, if IsIncrementalSearchKey accepts it, starts
        // the search with that key as its first character.
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 &&
            IsIncrementalSearchKey(text.at(0))) {
            startSearch(text);
            return true;
        }
    } else if (watched == searchEdit) {
        if (event->type() == QEvent::FocusIn) {
            // The search field is the current column, or column 0 when nothing is current. The
            // list is completed and sorted ascending by that field when it is not already, so
            // FindInJournal searches a list ordered by it.
            finishLoading();
            const QModelIndex current = m_grid->currentIndex();
            m_searchField = m_model->fieldOf(current.isValid() ? current.column() : 0);
            if (m_journal.sortField() != m_searchField) {
                sortBy(m_searchField, false);
            }
            searchInfo->setText(listtexts::searchingBy(JournalFieldCaption(m_searchField, m_layout)));
        } else if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            // Return, Enter and Escape all leave the search and hand focus back to the grid.
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
                endSearch();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            searchInfo->setText(listtexts::searchHint);
        }
    }
    return KasszelDialog::eventFilter(watched, event);
}

std::optional<JournalRow> JournalWindow::selectedRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // There is no row without a current cell, or when the current row lies past the rows read so
    // far.
    if (!current.isValid() || current.row() >= m_journal.rowCount()) {
        return std::nullopt;
    }
    return m_journal.rowAt(current.row());
}

void PrepareJournalFilter(RuntimeContext& ctx, int registerId, JournalFilterDialog& filter)
{
    Database& db = *ctx.companyDb;
    // Unlike prepare, this reads the settings without passing the message interface.
    const RegisterSettings s = OpenRegisterSettings(db, registerId);
    filter.setRegister(s.decimals, s.currency, RateCriterionEnabled(s));
    filter.setLookupLists(MasterNames(db, MasterNameTable::Partners),
                          MasterNames(db, MasterNameTable::Titles), MasterNames(db, MasterNameTable::Texts));
}

void OpenCashJournal(RuntimeContext& ctx, int registerId, QWidget* parent,
                     const std::function<void()>& onVouchersChanged)
{
    // The window lives on the stack and runs modally; the callback is connected only when one is
    // given.
    JournalWindow journal(ctx, registerId, parent);
    if (onVouchersChanged) {
        QObject::connect(&journal, &JournalWindow::vouchersChanged, &journal,
                         [onVouchersChanged] { onVouchersChanged(); });
    }
    JournalFilterDialog* filter = journal.filterDialog();
    filter->setUsers(ctx.systemDb ? FillUserCheckList(*ctx.systemDb, ctx.isAdministrator())
                                  : QList<FilterGroupEntry>());
    // The criteria are cleared and given the initial period before the filter can show them.
    journal.criteria().clear();
    journal.criteria().applyInitialPeriod(*ctx.settings, QDate::currentDate());
    // Any value of this setting other than "0" shows the filter first. Cancelling it closes
    // without showing the journal.
    if (ctx.settings->read(settingkeys::filterBeforeLists) != QLatin1String("0")) {
        PrepareJournalFilter(ctx, registerId, *filter);
        if (filter->exec() != QDialog::Accepted) {
            return;
        }
    }
    // The journal is not shown when prepare fails, for example when the register is missing.
    if (journal.prepare()) {
        journal.exec();
    }
}

} // namespace kasszel
