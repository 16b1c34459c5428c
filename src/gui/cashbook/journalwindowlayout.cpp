// The journal window's widgets, menus, buttons and keys.
#include "journalwindow.h"

#include "historywindow.h"

#include "context/runtimecontext.h"
#include "gui/common/boldlabel.h"
#include "gui/common/gridpersistence.h"
#include "gui/common/linklabel.h"
#include "journalgridmodel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace kasszel {

namespace {
constexpr int kSearchMaxLength = 50;
} // namespace

QString JournalWindow::keyText(const QKeySequence& key)
{
    return key.isEmpty() ? QString()
                         : QStringLiteral("[") + key.toString(QKeySequence::NativeText) + QStringLiteral("]");
}

// Builds the grid and the status, search and totals rows, and stacks them in one vertical layout
// owned by the dialog. The model must already exist in m_model, because the grid's selection model
// is created by setModel and is connected further down. buildActions later fetches this layout
// through layout() and puts its button bar at index 0, so this method has to run first.
void JournalWindow::buildLayout()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("KasszelGrid"));
    // setModel has to come before the currentChanged connection at the end of this method, because
    // the grid's selection model does not exist until the model is set.
    m_grid->setModel(m_model);
    // The whole current row is highlighted; the current column still guides the search.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place. A double-click, or the Modify action, opens the voucher
    // instead.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A right-click emits customContextMenuRequested, which opens m_contextMenu. That menu is
    // created in buildActions, so both methods must have run before the grid can be used.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    // One fixed row height: a register of a million vouchers scrolls without measuring rows.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Columns can be dragged to a new order. Each move and each resize reaches saveLayout, which
    // is connected at the end of this method.
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->installEventFilter(this);
    // Its first paint starts reading the rest of a long list.
    m_grid->viewport()->installEventFilter(this);
    // The font size comes from the runtime context and is applied to this grid only.
    ApplyGridFont(*m_grid, context().gridFontSize);

    filteredLabel = BoldLabel(QStringLiteral("( Szűrt lista! )"), this);
    filteredLabel->setObjectName(QStringLiteral("SzurtListaLabel"));
    filteredLabel->setStyleSheet(QStringLiteral("color: #c00000;"));
    // The link calls filterOff directly. The Shift+F4 action in buildActions calls filterOff only
    // after finishLoading.
    filterOffLink = new LinkLabel(QStringLiteral("Szűrés kikapcsolása"), this);
    filterOffLink->setObjectName(QStringLiteral("SzuresKiLink"));
    filterOffLink->setToolTip(QStringLiteral("[Shift+F4]"));
    closedLabel = BoldLabel(QString(), this);
    closedLabel->setObjectName(QStringLiteral("LezartLabel"));
    closedLabel->setStyleSheet(QStringLiteral("color: #c00000;"));
    // closedLabel and sealWarning start with no text. sealWarning also starts hidden and wraps its
    // text, so a long message grows downward instead of widening the window.
    sealWarning = BoldLabel(QString(), this);
    sealWarning->setObjectName(QStringLiteral("PecsetFigyelmeztetes"));
    sealWarning->setStyleSheet(QStringLiteral("color: #c00000;"));
    sealWarning->setWordWrap(true);
    sealWarning->hide();
    sortLabel = new LinkLabel(QString(), this);
    sortLabel->setObjectName(QStringLiteral("SorrendLabel"));
    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("KeresesEdit"));
    // setMaxLength drops anything typed past kSearchMaxLength (50) characters.
    searchEdit->setMaxLength(kSearchMaxLength);
    searchEdit->setFixedWidth(220);
    searchEdit->installEventFilter(this);
    // The hint gets stretch factor 1 in the search row, so it takes the width left over by the
    // fixed 220-pixel edit.
    searchInfo = new QLabel(listtexts::searchHint, this);
    searchInfo->setObjectName(QStringLiteral("KeresesInfo"));

    openingCaption = new QLabel(QStringLiteral("Időszak nyitó:"), this);
    openingValue = BoldLabel(QString(), this);
    openingValue->setObjectName(QStringLiteral("NyitoLabel"));
    receiptsValue = BoldLabel(QString(), this);
    receiptsValue->setObjectName(QStringLiteral("BevetelOsszesen"));
    paymentsValue = BoldLabel(QString(), this);
    paymentsValue->setObjectName(QStringLiteral("KiadasOsszesen"));
    netValue = BoldLabel(QString(), this);
    netValue->setObjectName(QStringLiteral("EgyenlegOsszesen"));
    roundingCaption = new QLabel(QStringLiteral("Kerekítés:"), this);
    roundingValue = BoldLabel(QString(), this);
    roundingValue->setObjectName(QStringLiteral("KerekitesOsszesen"));
    closingCaption = new QLabel(QStringLiteral("Időszak záró:"), this);
    closingValue = BoldLabel(QString(), this);
    closingValue->setObjectName(QStringLiteral("ZaroLabel"));

    loadingBar = new QProgressBar(this);
    loadingBar->setObjectName(QStringLiteral("BetoltesJelzo"));
    loadingBar->setFixedWidth(260);
    loadingBar->setTextVisible(true);
    loadingBar->setRange(0, 0); // until the list's vouchers are counted
    // The bar starts hidden and appears only while a list is being loaded.
    loadingBar->hide();
    // Because the timer is single-shot, each start runs loadStep exactly once. Reading the list
    // step by step needs the timer to be started again for every step.
    m_loadTimer = new QTimer(this);
    m_loadTimer->setSingleShot(true);
    connect(m_loadTimer, &QTimer::timeout, this, &JournalWindow::loadStep);

    // The row's order is: closed label, filter label and its link, then the loading bar. The
    // stretch pushes sortLabel to the right edge.
    auto* state = new QHBoxLayout;
    state->addWidget(closedLabel);
    state->addSpacing(16);
    state->addWidget(filteredLabel);
    state->addWidget(filterOffLink);
    state->addSpacing(16);
    state->addWidget(loadingBar);
    state->addStretch();
    state->addWidget(sortLabel);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Keresés:"), this));
    search->addWidget(searchEdit);
    search->addWidget(searchInfo, 1);

    // Row 0 holds the opening balance in columns 0–1, with receipts, payments and net in columns
    // 4–6 under one caption in column 3. Row 1 puts the closing balance under the opening one and
    // the rounding under the receipts. Column 2 is an empty 24-pixel gap between the two groups,
    // and column 7 stretches so the figures stay packed to the left.
    auto* totals = new QGridLayout;
    totals->addWidget(openingCaption, 0, 0);
    totals->addWidget(openingValue, 0, 1, Qt::AlignRight);
    totals->addWidget(new QLabel(QStringLiteral("Időszak bevétel, kiadás, összesen:"), this), 0, 3);
    totals->addWidget(receiptsValue, 0, 4, Qt::AlignRight);
    totals->addWidget(paymentsValue, 0, 5, Qt::AlignRight);
    totals->addWidget(netValue, 0, 6, Qt::AlignRight);
    totals->addWidget(roundingCaption, 1, 3, Qt::AlignRight);
    totals->addWidget(roundingValue, 1, 4, Qt::AlignRight);
    totals->addWidget(closingCaption, 1, 0);
    totals->addWidget(closingValue, 1, 1, Qt::AlignRight);
    totals->setColumnMinimumWidth(2, 24);
    totals->setColumnStretch(7, 1);
    totals->setHorizontalSpacing(12);

    // Giving the dialog as parent makes this its top-level layout. buildActions retrieves it with
    // layout() and casts it to QVBoxLayout.
    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("MainLayout"));
    main->addLayout(state);
    main->addWidget(sealWarning);
    main->addLayout(search);
    // Stretch factor 1 hands all spare height to the grid. The bars above and below keep their
    // natural height.
    main->addWidget(m_grid, 1);
    main->addLayout(totals);

    connect(filterOffLink, &LinkLabel::clicked, this, &JournalWindow::filterOff);
    connect(sortLabel, &LinkLabel::clicked, this, &JournalWindow::showSortMenu);
    connect(searchEdit, &QLineEdit::textEdited, this, &JournalWindow::searchTyped);
    // A double-click calls modifyVoucher without finishLoading, unlike the Modify action.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { modifyVoucher(); });
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_contextMenu->exec(m_grid->viewport()->mapToGlobal(at)); });
    // The id of the row that becomes current is passed to the model. With no current index, row()
    // is -1, and that value goes to idAt unchanged.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { m_model->setCurrentId(m_model->idAt(current.row())); });
    // finishLoading runs first, so the sort covers the whole list. Clicking the column that is
    // already sorted ascending asks for descending; any other click sorts ascending. For example,
    // with Date ascending a Date click gives descending, and a second Date click goes back to
    // ascending.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        finishLoading();
        const JournalField field = m_model->fieldOf(logical);
        sortBy(field, m_journal.sortField() == field && !m_journal.sortDescending());
    });
    // The layout is saved only once m_layoutApplied is set. Header moves and resizes before that
    // point do not overwrite the column widths and order stored under m_layout's key.
    const auto saveLayout = [this] {
        if (m_layoutApplied) {
            SaveGridLayout(*m_grid, JournalGridLayoutKey(m_layout), *context().settings);
        }
    };
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionMoved, this, saveLayout);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, saveLayout);
}

// Creates an action named by its caption and registers it on the window and in m_actions. A
// non-empty key becomes a shortcut that works anywhere in this window. A null slot connects
// nothing, leaving the caller to wire the action, as Bezárás does.
QAction* JournalWindow::addAction(const QString& name, const QKeySequence& key, void (JournalWindow::*slot)())
{
    auto* a = new QAction(name, this);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (slot) {
        connect(a, &QAction::triggered, this, [this, slot] {
            // What an action does, it does to the whole list.
            finishLoading();
            (this->*slot)();
        });
    }
    // The base overload is named explicitly because this member function hides it. Adding the
    // action to the window is what makes its shortcut active.
    QWidget::addAction(a);
    m_actions.insert(name, a);
    return a;
}

// Creates every action, groups them into the New, Print, Other, report and context menus, and
// builds the tool-button bar. The bar is put above everything buildLayout placed. The final cast
// depends on buildLayout having installed a QVBoxLayout.
void JournalWindow::buildActions()
{
    using Self = JournalWindow;
    QAction* newItem =
        addAction(QStringLiteral("Új tétel"), QKeySequence(Qt::Key_Insert), &Self::showNewMenu);
    QAction* newReceipt = addAction(QStringLiteral("Új bevétel rögzítése"), QKeySequence(Qt::ALT | Qt::Key_B),
                                    &Self::newReceipt);
    QAction* newPayment = addAction(QStringLiteral("Új kiadás rögzítése"), QKeySequence(Qt::ALT | Qt::Key_K),
                                    &Self::newPayment);
    // No shortcut is bound here. Enter appears only in the tooltip and in the caption of the
    // Modify button.
    QAction* modify = addAction(QStringLiteral("Módosítás"), QKeySequence(), &Self::modifyVoucher);
    modify->setToolTip(QStringLiteral("[Enter]"));
    QAction* remove =
        addAction(QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &Self::deleteOrVoid);
    QAction* filter = addAction(QStringLiteral("Szűrés"), QKeySequence(Qt::Key_F4), &Self::openFilter);
    // The action is not kept in a variable. It is reached by its Shift+F4 shortcut or through
    // m_actions.
    addAction(QStringLiteral("Szűrés kikapcsolása"), QKeySequence(Qt::SHIFT | Qt::Key_F4), &Self::filterOff);
    QAction* refresh = addAction(QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), &Self::refresh);
    QAction* copy =
        addAction(QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_Insert), &Self::copyVoucher);
    QAction* printSelected = addAction(QStringLiteral("Kiválasztott pénztárbizonylat nyomtatása"),
                                       QKeySequence(Qt::Key_F9), &Self::printSelected);
    QAction* printListed = addAction(QStringLiteral("Táblázatban látható pénztárbizonylatok nyomtatása"),
                                     QKeySequence(), &Self::printListed);
    QAction* print =
        addAction(QStringLiteral("Nyomtatás"), QKeySequence(Qt::ALT | Qt::Key_N), &Self::showPrintMenu);
    QAction* excel =
        addAction(QStringLiteral("Excelbe ment"), QKeySequence(Qt::ALT | Qt::Key_X), &Self::exportToExcel);
    QAction* other = addAction(QStringLiteral("Egyéb"), QKeySequence(Qt::Key_F12), &Self::showOtherMenu);
    QAction* earlier = addAction(QStringLiteral("Időrendben eggyel korábbi"),
                                 QKeySequence(Qt::CTRL | Qt::Key_PageUp), &Self::moveEarlier);
    QAction* later = addAction(QStringLiteral("Időrendben eggyel későbbi"),
                               QKeySequence(Qt::CTRL | Qt::Key_PageDown), &Self::moveLater);
    QAction* verifySeals =
        addAction(QStringLiteral("Lezárt időszakok ellenőrzése"), QKeySequence(), &Self::verifySeals);
    QAction* voucherHistory = addAction(QStringLiteral("Tétel története"), QKeySequence(Qt::CTRL | Qt::Key_T),
                                        &Self::showVoucherHistory);
    QAction* registerHistory =
        addAction(QStringLiteral("Pénztár története"), QKeySequence(), &Self::showRegisterHistory);
    QAction* importReceipts =
        addAction(VoucherImportCaption(VoucherImportKind::Receipts), QKeySequence(), &Self::importReceipts);
    QAction* importPayments =
        addAction(VoucherImportCaption(VoucherImportKind::Payments), QKeySequence(), &Self::importPayments);
    QAction* reports =
        addAction(QStringLiteral("Kimutatások"), QKeySequence(Qt::ALT | Qt::Key_U), &Self::showReportMenu);
    QAction* periodic = addAction(QStringLiteral("Időszaki pénztárjelentés"),
                                  QKeySequence(Qt::SHIFT | Qt::Key_F9), &Self::periodicCashReport);
    QAction* daily = addAction(QStringLiteral("Napi pénztárjelentés"),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9), &Self::dailyCashReport);
    QAction* charts = addAction(QStringLiteral("Grafikonos kimutatások"), QKeySequence(), &Self::openCharts);
    QAction* voucherList =
        addAction(QStringLiteral("Bizonylat lista"), QKeySequence(), &Self::printVoucherList);
    // Created with a null slot, so closing skips finishLoading and simply rejects the dialog. Esc
    // is only shown in the tooltip and button caption; it is not bound as a shortcut here.
    QAction* close = addAction(QStringLiteral("Bezárás"), QKeySequence(), nullptr);
    close->setToolTip(QStringLiteral("[Esc]"));
    connect(close, &QAction::triggered, this, &QDialog::reject);

    m_newMenu = new QMenu(this);
    m_newMenu->addAction(newReceipt);
    m_newMenu->addAction(newPayment);

    m_printMenu = new QMenu(this);
    m_printMenu->setToolTipsVisible(true);
    m_printMenu->addAction(printSelected);
    m_printMenu->addAction(printListed);

    m_otherMenu = new QMenu(this);
    m_otherMenu->setToolTipsVisible(true);
    m_otherMenu->addSection(QStringLiteral("Egyéb funkciók:"));
    // This one submenu object is also added to m_contextMenu below, so the reorder actions appear
    // in both menus.
    m_reorderMenu = m_otherMenu->addMenu(QStringLiteral("Napon belüli sorrend állítása"));
    m_reorderMenu->addAction(earlier);
    m_reorderMenu->addAction(later);
    m_otherMenu->addAction(verifySeals);
    m_otherMenu->addAction(voucherHistory);
    m_otherMenu->addAction(registerHistory);
    QMenu* importMenu = m_otherMenu->addMenu(QStringLiteral("Adatfogadás külső rendszerből"));
    importMenu->setToolTipsVisible(true);
    importMenu->addAction(importReceipts);
    importMenu->addAction(importPayments);

    // The report menu is owned by the dialog through its parent. Nothing but the report button
    // refers to it.
    auto* reportMenu = new QMenu(this);
    reportMenu->setToolTipsVisible(true);
    for (QAction* a : {periodic, daily, charts, voucherList}) {
        reportMenu->addAction(a);
    }

    m_contextMenu = new QMenu(this);
    m_contextMenu->setToolTipsVisible(true);
    m_contextMenu->addSection(QStringLiteral("Pénztárbizonylathoz kapcsolódó műveletek:"));
    m_contextMenu->addAction(modify);
    m_contextMenu->addAction(copy);
    m_contextMenu->addAction(remove);
    // This is a second action for printSelected with its own caption and no shortcut, so F9 stays
    // only on printSelected. Giving both actions the same key would make the shortcut ambiguous.
    QAction* printOne =
        addAction(QStringLiteral("Pénztárbizonylat nyomtatása"), QKeySequence(), &Self::printSelected);
    m_contextMenu->addAction(printOne);
    m_contextMenu->addMenu(m_reorderMenu);
    m_contextMenu->addAction(voucherHistory);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    // Makes a two-line button: the action's caption, then the bracketed key from `shown`. That key
    // can differ from the action's real shortcut, as with Enter and Esc. The enabled state is
    // copied only when the button is created. NoFocus keeps keyboard focus where it was when the
    // button is clicked.
    const auto button = [this, bar](QAction* a, const QKeySequence& shown, QMenu* menu = nullptr) {
        auto* b = new QToolButton(this);
        b->setObjectName(a->objectName() + QStringLiteral("Btn"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setText(a->text() + QLatin1Char('\n') + keyText(shown));
        b->setEnabled(a->isEnabled());
        b->setToolTip(keyText(shown));
        b->setMinimumSize(84, 44);
        // A menu button opens its menu on click and never triggers its action. That action
        // (showNewMenu, showPrintMenu and so on) runs only through its shortcut.
        if (menu) {
            b->setMenu(menu);
            b->setPopupMode(QToolButton::InstantPopup);
        } else {
            connect(b, &QToolButton::clicked, a, &QAction::trigger);
        }
        bar->addWidget(b);
        return b;
    };
    m_newButton = button(newItem, newItem->shortcut(), m_newMenu);
    button(modify, QKeySequence(Qt::Key_Enter));
    deleteButton = button(remove, remove->shortcut());
    button(filter, filter->shortcut());
    button(refresh, refresh->shortcut());
    button(print, print->shortcut(), m_printMenu);
    button(copy, copy->shortcut());
    button(excel, excel->shortcut());
    m_otherButton = button(other, other->shortcut(), m_otherMenu);
    m_reportButton = button(reports, reports->shortcut(), reportMenu);
    bar->addStretch();
    button(close, QKeySequence(Qt::Key_Escape));
    // Index 0 places the button bar above the state row that buildLayout put first.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, bar);
}

} // namespace kasszel
