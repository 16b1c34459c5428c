/*
 * Runs the chart window, where the kind, period, year and quick-filter choices together with the
 * filter dialog build a ChartRequest whose data the canvas draws. Every data change goes through
 * refresh(), which reads the combos, m_choices and m_filter; presentation-only changes such as 3D,
 * marks and colours go straight to the canvas without a query. m_opening holds refresh back while
 * the constructor fills the combos. m_applyingFilter keeps changes the code makes to the quick
 * combo from writing back into the filter. Choices and presentation are read from settings on
 * opening and written back in done(); in journal mode the window is tied to one register and
 * offers no register or currency lists.
 */
#include "chartwindow.h"

#include "chartcanvas.h"
#include "chartfilterdialog.h"
#include "chartpicture.h"
#include "chartprintdialog.h"
#include "charts/chartactions.h"
#include "charts/chartmessages.h"
#include "charts/quickfilter.h"
#include "chartview.h"
#include "common/filehelpers.h"
#include "context/runtimecontext.h"
#include "db/filterchecklists.h"
#include "gui/common/busycursor.h"
#include "gui/common/checklistgroup.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/headerband.h"
#include "gui/common/help.h"
#include "gui/common/linklabel.h"
#include "gui/common/windowpersistence.h"
#include "masterdata/masternames.h"
#include "openchartwindow.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

#include <QActionGroup>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// Index 0 of the quick combo always holds this entry, and index 0 means no quick filter is set.
const QString kNoneChosen = QStringLiteral("<Nincs megadva>");

// One year has its own wording; for example, 3 gives "Előző 3 tárgyév megjelenítése".
QString compareCaption(int years)
{
    return years == 1 ? QStringLiteral("Előző tárgyév megjelenítése")
                      : QStringLiteral("Előző %1 tárgyév megjelenítése").arg(years);
}
} // namespace

ChartWindow::ChartWindow(RuntimeContext& ctx, int journalRegisterId, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("GrafikonKimutForm"), Sizing::Resizable, helptopics::charts, parent),
      m_journalRegisterId(journalRegisterId)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The minimum width is 1000 px at 96 dpi scaled by the logical dpi (1250 at 120 dpi), passed
    // through BoundedToScreen.
    setMinimumWidth(BoundedToScreen(*this, QSize(int(1000 * logicalDpiX() / 96.0), 0)).width());
    resize(minimumWidth(), 680);
    QString caption = QStringLiteral("Grafikonos kimutatások");
    // In journal mode the register's name, read from penztarak, is added to the caption in
    // parentheses.
    if (journalMode()) {
        caption +=
            QStringLiteral(" (") +
            ctx.companyDb
                ->scalar(QStringLiteral("select megnevezes from penztarak where id=?"), {journalRegisterId})
                .toString() +
            QLatin1Char(')');
    }
    setWindowTitle(caption);
    m_filter.clear(true);
    m_choices = ReadChartChoices(*ctx.settings);
    m_presentation = ReadChartPresentation(*ctx.settings);
    // A pie has room for the selected year only.
    if (m_presentation.style == ChartStyle::Pie) {
        m_choices.comparedYears = 0;
    }
    buildLayout();
    // The header band is inserted at index 0 of the vertical layout built by buildLayout, so it
    // sits above everything else; the cast relies on that layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, new HeaderBand(caption, this));
    buildMenus();
    // The filter dialog edits m_filter by reference. It must exist before loadCheckLists, which
    // enables or disables its registerGroup.
    m_filterDialog = new ChartFilterDialog(ctx, m_filter, !journalMode(), this);
    m_filterDialog->setLookupLists(MasterNames(*ctx.companyDb, MasterNameTable::Partners),
                                   MasterNames(*ctx.companyDb, MasterNameTable::Titles),
                                   MasterNames(*ctx.companyDb, MasterNameTable::Texts));
    loadCheckLists();

    for (int year : ChartYears(*ctx.companyDb)) {
        yearCombo->addItem(QString::number(year), year);
    }
    // The last year listed is selected; with no years the index is -1, and refresh then reads the
    // year as 0.
    yearCombo->setCurrentIndex(yearCombo->count() - 1);
    for (ChartKind k : AllChartKinds()) {
        kindCombo->addItem(ChartKindCaption(k), int(k));
    }
    // Selecting the stored kind fires currentIndexChanged, whose handler does no refresh while
    // m_opening is set. The calls below repeat that work for the case where the index did not
    // change.
    kindCombo->setCurrentIndex(kindCombo->findData(int(m_choices.kind)));
    fillBreakdowns();
    breakdownChosen();
    setQuickFilterType(m_choices.quickFilter);
    syncMenus();
    // Only from here can refresh run, so the first query happens once, with every combo filled.
    m_opening = false;
    refresh();
    kindCombo->setFocus();
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::buildLayout()
{
    kindCombo = new QComboBox(this);
    kindCombo->setObjectName(QStringLiteral("ListaCombo"));
    breakdownCombo = new QComboBox(this);
    breakdownCombo->setObjectName(QStringLiteral("BontasCombo"));
    yearCombo = new QComboBox(this);
    yearCombo->setObjectName(QStringLiteral("EvCombo"));
    compareButton = new QToolButton(this);
    compareButton->setObjectName(QStringLiteral("TargyevBtn"));
    compareButton->setText(QStringLiteral("…"));
    compareButton->setToolTip(QStringLiteral("További opciók [ Alt+T ]"));
    compareButton->setPopupMode(QToolButton::InstantPopup);
    quickLabel = new LinkLabel(QStringLiteral("Jogcím:"), this);
    quickLabel->setObjectName(QStringLiteral("VillamszuresLabel"));
    quickLabel->setToolTip(QStringLiteral("Egyszerűsített szűrés típusa [ Ctrl+F4 ] "));
    quickCombo = new QComboBox(this);
    quickCombo->setObjectName(QStringLiteral("DBVillamszures"));
    quickCombo->setMinimumWidth(220);
    quickClearButton = new QToolButton(this);
    quickClearButton->setObjectName(QStringLiteral("VillamszuresClearBtn"));
    quickClearButton->setText(QStringLiteral("×"));
    quickClearButton->setToolTip(QStringLiteral("Kiválasztás törlése"));

    auto* choices = new QHBoxLayout;
    const auto labelled = [&](const QString& caption, QWidget* w) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(w);
        choices->addWidget(l);
        choices->addWidget(w);
    };
    labelled(QStringLiteral("Kimutatás:"), kindCombo);
    labelled(QStringLiteral("Időszak:"), breakdownCombo);
    m_yearLabel = new QLabel(QStringLiteral("Tárgyév:"), this);
    choices->addWidget(m_yearLabel);
    choices->addWidget(yearCombo);
    choices->addWidget(compareButton);
    choices->addSpacing(16);
    m_quickCaption = new QLabel(QStringLiteral("Villámszűrés:"), this);
    choices->addWidget(m_quickCaption);
    choices->addWidget(quickLabel);
    choices->addWidget(quickCombo);
    choices->addWidget(quickClearButton);
    choices->addStretch();

    filteredLabel = new QLabel(QStringLiteral("( Szűrt lista! )"), this);
    filteredLabel->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    filterOffLink = new LinkLabel(QStringLiteral("Szűrés kikapcsolása"), this);
    filterOffLink->setToolTip(QStringLiteral("Szűrés kikapcsolása [ Shift+F4 ]"));
    choices->addWidget(filteredLabel);
    choices->addWidget(filterOffLink);

    m_canvas = new ChartCanvas;
    view = new ChartView(m_canvas, this);
    view->setObjectName(QStringLiteral("Grafikon"));

    auto* buttons = new QVBoxLayout;
    const auto button = [&](const QString& caption, const QString& name, const QString& hint) {
        QPushButton* b = MakeDialogButton(this, caption, name, hint);
        buttons->addWidget(b);
        return b;
    };
    m_filterButton = button(QStringLiteral("Szűrés"), QStringLiteral("SzuresBtn"), QStringLiteral("[F4]"));
    m_refreshButton =
        button(QStringLiteral("Frissítés"), QStringLiteral("FrissitBtn"), QStringLiteral("[F5]"));
    m_printButton =
        button(QStringLiteral("Nyomtatás"), QStringLiteral("NyomtatasBtn"), QStringLiteral("[F9]"));
    m_exportButton =
        button(QStringLiteral("Exportálás"), QStringLiteral("ExportBtn"), QStringLiteral("[Shift+F9]"));
    m_viewButton = button(QStringLiteral("Nézet"), QStringLiteral("NezetBtn"), QStringLiteral("[Alt+N]"));
    buttons->addStretch();
    buttons->addWidget(makeHelpLink());
    m_closeButton = button(QStringLiteral("Bezárás"), QStringLiteral("BezarasBtn"), QStringLiteral("[Esc]"));

    auto* body = new QHBoxLayout;
    body->addWidget(view, 1);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->addLayout(choices);
    main->addLayout(body, 1);

    // A new kind changes the breakdowns and quick-filter names on offer, so both are rebuilt
    // before the refresh.
    connect(kindCombo, &QComboBox::currentIndexChanged, this, [this] {
        fillBreakdowns();
        breakdownChosen();
        setQuickFilterType(m_choices.quickFilter);
        if (!m_opening) {
            refresh();
        }
    });
    // activated fires only on a user's choice, so the index changes fillBreakdowns makes do not
    // come here.
    connect(breakdownCombo, &QComboBox::activated, this, [this] {
        breakdownChosen();
        refresh();
    });
    connect(yearCombo, &QComboBox::activated, this, [this] { refresh(); });
    connect(quickCombo, &QComboBox::activated, this, &ChartWindow::quickFilterChosen);
    // The index is checked first, so clearing when nothing is chosen costs no query.
    connect(quickClearButton, &QToolButton::clicked, this, [this] {
        if (quickCombo->currentIndex() > 0) {
            quickCombo->setCurrentIndex(0);
            quickFilterChosen();
        }
    });
    connect(filterOffLink, &LinkLabel::clicked, this, &ChartWindow::filterOff);
    connect(m_filterButton, &QPushButton::clicked, this, &ChartWindow::openFilter);
    connect(m_refreshButton, &QPushButton::clicked, this, &ChartWindow::refresh);
    connect(m_printButton, &QPushButton::clicked, this, &ChartWindow::openPrintDialog);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // The view menu opens where the mouse is.
    connect(view, &ChartView::backgroundClicked, this, [this] { m_viewMenu->popup(QCursor::pos()); });
    // The view is told first, so the release that follows does not also open the view menu.
    connect(m_canvas, &ChartCanvas::seriesClicked, this, [this](int index) {
        view->seriesWasClicked();
        // After the click has been handled, so the menu does not open inside the chart's event.
        QTimer::singleShot(0, this, [this, index] { showSeriesMenu(index); });
    });

    // Each shortcut is attached to the window, so it works whichever child has focus.
    const auto shortcut = [this](const QKeySequence& key, const std::function<void()>& action) {
        auto* s = new QShortcut(key, this);
        connect(s, &QShortcut::activated, this, action);
    };
    shortcut(Qt::Key_F4, [this] { openFilter(); });
    shortcut(Qt::Key_F5, [this] { refresh(); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), [this] { filterOff(); });
    shortcut(Qt::Key_F9, [this] { openPrintDialog(); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9), [this] { m_exportButton->showMenu(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_N), [this] { m_viewButton->showMenu(); });
    // Alt+T and Ctrl+F4 do nothing while their widgets are hidden, as with a yearly breakdown or
    // with balances.
    shortcut(QKeySequence(Qt::ALT | Qt::Key_T), [this] {
        if (compareButton->isVisible()) {
            compareButton->showMenu();
        }
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), [this] {
        if (quickLabel->isVisible()) {
            m_quickTypeMenu->exec(quickLabel->mapToGlobal(QPoint(0, quickLabel->height())));
        }
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyToClipboard(); });
}

void ChartWindow::buildMenus()
{
    m_compareMenu = new QMenu(this);
    m_compareMenu->setObjectName(QStringLiteral("TargyevMenu"));
    m_compareGroup = new QActionGroup(this);
    // The order 1, 2, 3, 0 puts "comparison off" last, after a separator; each action carries its
    // year count as data for syncMenus to match.
    for (int years : {1, 2, 3, 0}) {
        if (years == 0) {
            m_compareMenu->addSeparator();
        }
        QAction* a = m_compareMenu->addAction(years == 0 ? QStringLiteral("Összehasonlítás kikapcsolása")
                                                         : compareCaption(years));
        a->setCheckable(true);
        a->setData(years);
        m_compareGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, years] { setComparedYears(years); });
    }
    compareButton->setMenu(m_compareMenu);

    m_viewMenu = new QMenu(this);
    m_viewMenu->setObjectName(QStringLiteral("ChartMenu"));
    m_threeDAction = m_viewMenu->addAction(QStringLiteral("3D megjelenítés"));
    m_threeDAction->setCheckable(true);
    connect(m_threeDAction, &QAction::triggered, this, &ChartWindow::setThreeD);
    QMenu* marks = m_viewMenu->addMenu(QStringLiteral("Eredmény típusa"));
    m_markGroup = new QActionGroup(this);
    for (ChartMarkType type : {ChartMarkType::Value, ChartMarkType::Percent}) {
        QAction* a = marks->addAction(type == ChartMarkType::Value ? QStringLiteral("Érték")
                                                                   : QStringLiteral("Százalék"));
        a->setCheckable(true);
        a->setData(int(type));
        m_markGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, type] { setMarkType(type); });
    }
    QMenu* styles = m_viewMenu->addMenu(QStringLiteral("Stílus"));
    m_styleGroup = new QActionGroup(this);
    for (ChartStyle style : {ChartStyle::Bar, ChartStyle::Line, ChartStyle::Area, ChartStyle::Pie}) {
        QAction* a = styles->addAction(ChartStyleCaption(style));
        a->setCheckable(true);
        a->setData(int(style));
        m_styleGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, style] { setStyle(style); });
    }
    m_viewMenu->addSeparator();
    connect(m_viewMenu->addAction(QStringLiteral("Alapértelmezett beállítások visszaállítása")),
            &QAction::triggered, this, &ChartWindow::restoreDefaults);
    m_viewButton->setMenu(m_viewMenu);

    m_exportMenu = new QMenu(this);
    QAction* copy = m_exportMenu->addAction(QStringLiteral("Grafikon másolása Windows vágólapra"));
    // Ctrl+C is also bound on the window itself in buildLayout.
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, &ChartWindow::copyToClipboard);
    connect(m_exportMenu->addAction(QStringLiteral("Grafikon mentése képként")), &QAction::triggered, this,
            &ChartWindow::savePicture);
    m_exportButton->setMenu(m_exportMenu);
    m_exportButton->setToolTip(QStringLiteral("Ment képként [Shift+F9]"));

    m_quickTypeMenu = new QMenu(this);
    m_quickTypeMenu->addSection(QStringLiteral("Egyszerűsített szűrés típusa:"));
    // Choosing a type rebuilds the name list and refreshes, since setQuickFilterType may have
    // cleared the old criterion.
    for (QuickFilterType type : {QuickFilterType::Partner, QuickFilterType::Title, QuickFilterType::Text}) {
        connect(m_quickTypeMenu->addAction(QuickFilterMenuCaption(type)), &QAction::triggered, this,
                [this, type] {
                    setQuickFilterType(type);
                    refresh();
                });
    }
    connect(quickLabel, &LinkLabel::clicked, this,
            [this] { m_quickTypeMenu->exec(quickLabel->mapToGlobal(QPoint(0, quickLabel->height()))); });
}

ChartKind ChartWindow::kind() const
{
    return ChartKind(kindCombo->currentData().toInt());
}

ChartBreakdown ChartWindow::breakdown() const
{
    return ChartBreakdown(breakdownCombo->currentData().toInt());
}

void ChartWindow::fillBreakdowns()
{
    const QList<ChartBreakdown> offered = ChartBreakdownsFor(kind());
    // The breakdown shown now is kept if the new kind offers it; on the first fill, the combo is
    // empty and the stored breakdown is wanted.
    const ChartBreakdown wanted = breakdownCombo->count() > 0 ? breakdown() : m_choices.breakdown;
    // Signals are blocked so clearing and refilling fire nothing; the callers call breakdownChosen
    // themselves.
    const QSignalBlocker blocker(breakdownCombo);
    breakdownCombo->clear();
    for (ChartBreakdown b : offered) {
        breakdownCombo->addItem(ChartBreakdownCaption(b), int(b));
    }
    const int index = breakdownCombo->findData(int(wanted));
    // When the wanted breakdown is not offered, the third entry is selected.
    breakdownCombo->setCurrentIndex(index >= 0 ? index : 2);
}

void ChartWindow::breakdownChosen()
{
    // A yearly breakdown has no single year to pick, so the year choice and comparison are hidden
    // and comparison is switched off.
    const bool yearly = breakdown() == ChartBreakdown::Year;
    m_yearLabel->setVisible(!yearly);
    yearCombo->setVisible(!yearly);
    compareButton->setVisible(!yearly);
    if (yearly) {
        m_choices.comparedYears = 0;
        syncMenus();
    }
    // Balances have no quick filter, so all four of its widgets are hidden.
    const bool balances = kind() == ChartKind::Balances;
    for (QWidget* w : {static_cast<QWidget*>(m_quickCaption), static_cast<QWidget*>(quickLabel),
                       static_cast<QWidget*>(quickCombo), static_cast<QWidget*>(quickClearButton)}) {
        w->setVisible(!balances);
    }
}

void ChartWindow::setQuickFilterType(QuickFilterType type)
{
    const QuickFilterType previous = m_choices.quickFilter;
    const bool sameList = type == previous;
    // The chosen name is read before the combo is cleared; index 0 counts as no name.
    const QString chosen = quickCombo->currentIndex() > 0 ? quickCombo->currentText() : QString();
    m_choices.quickFilter = type;
    quickLabel->setText(QuickFilterLabel(type));
    // The names depend on the type and on the current kind, so a change of kind needs this call as
    // well.
    m_quickNames = QuickFilterNames(*context().companyDb, type, kind());
    quickCombo->clear();
    quickCombo->addItem(kNoneChosen);
    quickCombo->addItems(m_quickNames);
    // The choice stays when the list is of the same kind and still holds it.
    int keep = 0;
    if (sameList && !chosen.isEmpty()) {
        // Names are matched without regard to case; if a name appears twice, the later index is
        // kept.
        for (int i = 1; i < quickCombo->count(); ++i) {
            if (quickCombo->itemText(i).compare(chosen, Qt::CaseInsensitive) == 0) {
                keep = i;
            }
        }
    }
    quickCombo->setCurrentIndex(keep);
    // A name no longer shown no longer filters.
    if (!chosen.isEmpty() && keep == 0) {
        // The criterion is cleared under the previous type, the one it was stored under.
        ApplyQuickFilter(m_filter, previous, QString());
    }
}

void ChartWindow::quickFilterChosen()
{
    // Set while openFilter and filterOff move the combo themselves, so those changes do not write
    // back into m_filter.
    if (m_applyingFilter) {
        return;
    }
    // A name chosen here becomes the exact criterion of its type, none clears it. It is not
    // copied at every build: a criterion typed in the filter dialog that is not one of the
    // names (a part of a title) would be lost.
    ApplyQuickFilter(m_filter, m_choices.quickFilter,
                     quickCombo->currentIndex() > 0 ? quickCombo->currentText() : QString());
    refresh();
}

void ChartWindow::loadCheckLists()
{
    // In journal mode the window keeps to one register, and the dialog was built without register
    // or currency lists.
    if (journalMode()) {
        return;
    }
    Database& db = *context().companyDb;
    // The registers with an id above 0, shown by name and keyed by id.
    m_filter.registers = FillCheckList(db, QStringLiteral("penztarak"), QStringLiteral("id>0"), false,
                                       QStringLiteral("megnevezes"), QStringLiteral("id"));
    QList<FilterGroupEntry> currencies;
    // Currencies come from the same registers' penznem column. Repeats are dropped and first
    // appearances keep their order; for example, HUF, EUR, HUF gives HUF, EUR.
    for (const FilterGroupEntry& e :
         FillCheckList(db, QStringLiteral("penztarak"), QStringLiteral("id>0"), false,
                       QStringLiteral("penznem"), QStringLiteral("penznem"))) {
        if (!currencies.contains(e)) {
            currencies << e;
        }
    }
    m_filter.currencies = currencies;
    // A user with denied registers sees only the registers the rights leave.
    m_filterDialog->registerGroup->setEnabled(DeniedRegisterIdList(context()).isEmpty());
}

void ChartWindow::syncMenus()
{
    // Brings the check marks in line with the state, which can change without a menu click, as
    // when a pie switches comparison off.
    m_threeDAction->setChecked(m_presentation.threeD);
    for (QAction* a : m_compareGroup->actions()) {
        a->setChecked(a->data().toInt() == m_choices.comparedYears);
    }
    for (QAction* a : m_markGroup->actions()) {
        a->setChecked(a->data().toInt() == int(m_presentation.markType));
    }
    for (QAction* a : m_styleGroup->actions()) {
        a->setChecked(a->data().toInt() == int(m_presentation.style));
    }
}

void ChartWindow::refresh()
{
    // Skipped while the constructor fills the combos; the constructor calls it once at the end.
    if (m_opening) {
        return;
    }
    BusyCursor busy;
    ChartRequest request;
    request.kind = kind();
    request.breakdown = breakdown();
    request.year = yearCombo->currentData().toInt();
    request.comparedYears = m_choices.comparedYears;
    request.journalRegisterId = m_journalRegisterId;
    request.filter = m_filter;
    ChartData data;
    // On failure a warning is shown, and the canvas still gets whatever data ChartDataFor left
    // behind.
    if (const ActionAnswer answer = ChartDataFor(context(), request, &data); !answer) {
        context().messages->showWarning(answer.message);
    }
    m_canvas->setContent(data, m_presentation);
    // The red label, the link that switches filtering off and the tooltip listing the criteria all
    // follow data.filtered().
    filteredLabel->setVisible(data.filtered());
    filterOffLink->setVisible(data.filtered());
    view->setToolTip(data.filtered()
                         ? QStringLiteral("Szűrőfeltételek:\n") + data.description.join(QLatin1Char('\n'))
                         : QString());
    // The menus are synced here, since style and comparison changes reach the state before refresh
    // is called.
    syncMenus();
}

void ChartWindow::openFilter()
{
    // In journal mode balances have nothing to filter: no register or currency lists are offered,
    // and the criteria are hidden for balances.
    if (journalMode() && kind() == ChartKind::Balances) {
        context().messages->showWarning(chartmessages::noFilter);
        return;
    }
    // Balances are filtered only by registers and currencies, so the criteria panel is hidden for
    // them.
    m_filterDialog->setCriteriaVisible(kind() != ChartKind::Balances);
    if (m_filterDialog->exec() != QDialog::Accepted) {
        return;
    }
    // After OK, the quick combo shows the name that the dialog's criterion now matches, or none at
    // all; the guard keeps quickFilterChosen from acting on this change.
    if (kind() != ChartKind::Balances) {
        m_applyingFilter = true;
        const QString choice = QuickFilterChoice(m_filter, m_choices.quickFilter, m_quickNames);
        quickCombo->setCurrentIndex(choice.isEmpty() ? 0 : quickCombo->findText(choice));
        m_applyingFilter = false;
    }
    refresh();
}

void ChartWindow::filterOff()
{
    if (journalMode() && kind() == ChartKind::Balances) {
        return;
    }
    // Outside journal mode the register and currency checks are cleared as well.
    m_filter.clear(!journalMode());
    m_applyingFilter = true;
    quickCombo->setCurrentIndex(0);
    m_applyingFilter = false;
    refresh();
}

void ChartWindow::setComparedYears(int years)
{
    // A pie cannot show compared years, so a warning is shown and syncMenus checks the unchanged
    // count again.
    if (years > 0 && m_presentation.style == ChartStyle::Pie) {
        context().messages->showWarning(chartmessages::pieCompare);
        syncMenus();
        return;
    }
    // Choosing the count already in force costs no query.
    if (years == m_choices.comparedYears) {
        return;
    }
    m_choices.comparedYears = years;
    refresh();
}

void ChartWindow::setStyle(ChartStyle style)
{
    // Switching to a pie switches comparison off, as the constructor does, and turns on the fourth
    // marksVisible entry.
    if (style == ChartStyle::Pie) {
        m_choices.comparedYears = 0;
        m_presentation.marksVisible[3] = true;
    }
    m_presentation.style = style;
    refresh();
}

void ChartWindow::setMarkType(ChartMarkType type)
{
    // Mark type and 3D change only the drawing, so the canvas is updated without a new query.
    m_presentation.markType = type;
    m_canvas->setPresentation(m_presentation);
    syncMenus();
}

void ChartWindow::setThreeD(bool on)
{
    m_presentation.threeD = on;
    m_canvas->setPresentation(m_presentation);
    syncMenus();
}

void ChartWindow::restoreDefaults()
{
    // Comparison is reset along with the presentation, while kind, breakdown, year and filter are
    // kept.
    m_choices.comparedYears = 0;
    m_presentation = ChartPresentation();
    refresh();
}

void ChartWindow::toggleMarks(int seriesIndex)
{
    // Flipping the flag lets the same menu entry both show and hide the results.
    m_presentation.marksVisible[size_t(seriesIndex)] = !m_presentation.marksVisible[size_t(seriesIndex)];
    m_canvas->setPresentation(m_presentation);
}

void ChartWindow::setSeriesColour(int seriesIndex, const QColor& colour)
{
    // The alpha byte is masked off, leaving 0xRRGGBB.
    m_presentation.colours[size_t(seriesIndex)] = colour.rgb() & 0xFFFFFF;
    m_canvas->setPresentation(m_presentation);
}

void ChartWindow::setColourEachPoint(bool on)
{
    m_presentation.colourEachPoint = on;
    m_canvas->setPresentation(m_presentation);
}

void ChartWindow::fillSeriesMenu(QMenu& menu, int seriesIndex)
{
    menu.setObjectName(QStringLiteral("SeriesMenu"));
    // The first entry's wording follows the present state: hide while the results show, show while
    // they are hidden.
    const bool marks = m_presentation.marksVisible[size_t(seriesIndex)];
    connect(menu.addAction(marks ? QStringLiteral("Eredmény elrejtése")
                                 : QStringLiteral("Eredmény megjelenítése")),
            &QAction::triggered, this, [this, seriesIndex] { toggleMarks(seriesIndex); });
    // A pie gets only the results entry, with no colour choice.
    if (m_presentation.style == ChartStyle::Pie) {
        return;
    }
    // A cancelled colour dialog gives an invalid colour and changes nothing. With single set,
    // colourEachPoint is switched off so the series takes the one chosen colour.
    const auto chooseColour = [this, seriesIndex](bool single) {
        const QColor colour =
            QColorDialog::getColor(PaletteColour(m_presentation.colours[size_t(seriesIndex)]), this);
        if (colour.isValid()) {
            m_presentation.colours[size_t(seriesIndex)] = colour.rgb() & 0xFFFFFF;
            if (single) {
                m_presentation.colourEachPoint = false;
            }
            m_canvas->setPresentation(m_presentation);
        }
    };
    // With compared years, a plain colour choice is offered and colourEachPoint is left as it is.
    if (m_choices.comparedYears > 0) {
        connect(menu.addAction(QStringLiteral("Szín választása")), &QAction::triggered, this,
                [chooseColour] { chooseColour(false); });
        return;
    }
    QMenu* colours = menu.addMenu(QStringLiteral("Szín választása"));
    // The group is owned by the submenu, so it is destroyed with the menu when showSeriesMenu
    // returns.
    auto* group = new QActionGroup(colours);
    QAction* automatic = colours->addAction(QStringLiteral("Automatikus (több szín használata)"));
    QAction* single = colours->addAction(QStringLiteral("Egy megadott szín használata"));
    for (QAction* a : {automatic, single}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    (m_presentation.colourEachPoint ? automatic : single)->setChecked(true);
    // The entry checked above mirrors colourEachPoint; "automatic" switches per-point colours back
    // on without opening a dialog.
    connect(automatic, &QAction::triggered, this, [this] { setColourEachPoint(true); });
    connect(single, &QAction::triggered, this, [chooseColour] { chooseColour(true); });
}

void ChartWindow::showSeriesMenu(int seriesIndex)
{
    // The menu lives on the stack, and exec blocks until it closes, so the actions and their
    // lambdas last as long as they can be chosen.
    QMenu menu(this);
    fillSeriesMenu(menu, seriesIndex);
    menu.exec(QCursor::pos());
}

void ChartWindow::copyToClipboard()
{
    // The clipboard gets the canvas at its on-screen size, with its own background.
    QGuiApplication::clipboard()->setImage(ChartImage(*m_canvas));
}

void ChartWindow::savePicture()
{
    const QString folder = ReadChartPictureFolder(*context().settings);
    // The proposed name is the first line of the title, passed through CleanFileName.
    const QString proposed = CleanFileName(m_canvas->title().section(QLatin1Char('\n'), 0, 0));
    PictureChoice choice;
    // When choosePictureFile is set, it replaces the file dialog.
    if (choosePictureFile) {
        choice = choosePictureFile(folder, proposed);
    } else {
        QStringList filters;
        for (const ChartPictureType& t : ChartPictureTypes()) {
            filters << t.filter;
        }
        // Joining with ";;" gives the dialog one choice per format, in ChartPictureTypes order.
        QFileDialog dialog(this, QStringLiteral("Fájlnév megadása"), folder,
                           filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(proposed);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            choice.path = dialog.selectedFiles().constFirst();
            // The format comes from the chosen filter and counts only when the typed name has no
            // known ending.
            choice.format = ChartPictureFormatOfFilter(dialog.selectedNameFilter());
        }
    }
    // An empty path means nothing was chosen, so nothing is saved.
    if (choice.path.isEmpty()) {
        return;
    }
    const QString path = ChartPicturePath(choice.path, choice.format);
    // The folder is remembered even when the save that follows fails.
    WriteChartPictureFolder(*context().settings, FolderOf(path));
    if (SaveChartPicture(*m_canvas, path)) {
        context().messages->showInfo(chartmessages::saved);
    } else {
        context().messages->showWarning(chartmessages::saveFailed);
    }
}

void ChartWindow::openPrintDialog()
{
    // The dialog records the canvas as it is now. When printDialogHook is set, it receives the
    // dialog in place of exec, and the dialog ends when this function returns.
    ChartPrintDialog dialog(context(), *m_canvas, this);
    if (printDialogHook) {
        printDialogHook(dialog);
        return;
    }
    dialog.exec();
}

void ChartWindow::done(int result)
{
    // Kind and breakdown are read from the combos at closing; the rest of m_choices is kept
    // current as it changes.
    m_choices.kind = kind();
    m_choices.breakdown = breakdown();
    WriteChartChoices(*context().settings, m_choices);
    WriteChartPresentation(*context().settings, m_presentation);
    // Settings are written whether the window is accepted or rejected, before the base class
    // closes it.
    KasszelDialog::done(result);
}

void OpenChartWindow(QWidget* parent, RuntimeContext& ctx, int journalRegisterId)
{
    // CheckCharts can refuse the window, in which case its message is shown instead.
    if (const ActionAnswer check = CheckCharts(ctx, journalRegisterId); !check) {
        ctx.messages->showWarning(check.message);
        return;
    }
    ChartWindow window(ctx, journalRegisterId, parent);
    // The window is modal, so it and its state end when exec returns.
    window.exec();
}

} // namespace kasszel
