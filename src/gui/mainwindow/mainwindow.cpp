/*
 * Builds and drives the main window. It shows a header with title, version and account links, a
 * dark panel with the register chooser and balance, the background picture, a first-use notice and
 * a row of big action buttons. Actions and summaries come from the WindowCatalog, and those it
 * lacks are disabled with a tooltip. showCompany fills the window after start-up or a company
 * switch, and m_ctx carries the shared state (selected register, current company, databases) that
 * the handlers read and change. Closing runs confirmation, automatic backup and the backup
 * reminder unless terminate skips them.
 */
#include "mainwindow.h"

#include "backup/automaticbackup.h"
#include "cashbook/periodactions.h"
#include "gui/companies/backupprogress.h"

#include "aboutwindow.h"
#include "backgroundview.h"
#include "common/textfit.h"
#include "common/version.h"
#include "companies/companychoice.h"
#include "db/datasourceresolver.h"
#include "gui/common/bigbutton.h"
#include "gui/common/busycursor.h"
#include "gui/common/disabledwhileworking.h"
#include "gui/common/help.h"
#include "gui/common/linklabel.h"
#include "gui/common/palette.h"
#include "gui/common/progresswindow.h"
#include "gui/common/windowpersistence.h"
#include "gui/online/onlineactions.h"
#include "gui/users/accounteditwindow.h"
#include "gui/users/loginwindow.h"
#include "gui/users/userlistwindow.h"
#include "mainscreen/connectionrecovery.h"
#include "mainscreen/displaychecks.h"
#include "mainscreen/versionmenu.h"
#include "users/actionrights.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// Pixels kept free between the cut company caption and the right edge of its label.
constexpr int kCaptionGap = 20;

// Labels on the dark info panel get the panel's text colour through a style sheet.
QLabel* panelLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(palette::darkPanelText().name()));
    return l;
}
} // namespace

MainWindow::MainWindow(RuntimeContext& ctx, WindowCatalog catalog, QStringList commandLine, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_catalog(std::move(catalog)), m_commandLine(std::move(commandLine)),
      m_databases(ctx)
{
    setObjectName(kMainWindowName);
    setWindowTitle(mainscreentexts::title);
    setMinimumSize(800, 520);
    // This starting size lasts only until showEvent restores the saved size.
    resize(915, 720);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // From top to bottom: header, info panel, background (which takes all spare height through
    // stretch 1), notice, buttons.
    layout->addWidget(buildHeader());
    layout->addWidget(buildInfoPanel());
    m_background = new BackgroundView(ctx, this);
    layout->addWidget(m_background, 1);
    m_notice = new QLabel(mainscreentexts::firstUseNotice, this);
    m_notice->setObjectName(QStringLiteral("ElsoIndulasPanel"));
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(16, 8, 16, 8);
    m_notice->setAutoFillBackground(true);
    m_notice->setStyleSheet(QStringLiteral("background: %1; color: %2; font-weight: bold;")
                                .arg(palette::darkPanel().name(), palette::darkPanelText().name()));
    // The notice starts hidden; showCompany decides from the company database whether to show it.
    m_notice->hide();
    layout->addWidget(m_notice);
    layout->addWidget(buildButtonPanel());

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 anywhere in the window opens the main window's help topic.
    connect(help, &QShortcut::activated, this, [this] { OpenHelpTopic(m_ctx, helptopics::mainWindow); });
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("FejlecPanel"));
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, palette::headerBand());
    header->setPalette(pal);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(16, 10, 16, 8);
    grid->setHorizontalSpacing(12);

    m_title = new QLabel(mainscreentexts::title, header);
    m_title->setObjectName(QStringLiteral("AblakFejFelirat"));
    QFont titleFont = m_title->font();
    // The title is bold at 1.9 times the default point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.9);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    grid->addWidget(m_title, 0, 0, Qt::AlignLeft | Qt::AlignBottom);

    auto* versionRow = new QHBoxLayout;
    versionRow->setSpacing(0);
    auto* version = new LinkLabel(ProgramVersion(), header);
    version->setObjectName(QStringLiteral("LabelVerzio"));
    auto* about = new LinkLabel(QStringLiteral("Névjegy"), header);
    versionRow->addWidget(version);
    // "Névjegy" keeps a fifth of the version link's width from it.
    versionRow->addSpacing(version->sizeHint().width() / 5);
    versionRow->addWidget(about);
    versionRow->addStretch(1);
    grid->addLayout(versionRow, 1, 0);
    m_links[Link::Version] = version;
    m_links[Link::About] = about;
    connect(version, &LinkLabel::clicked, this, &MainWindow::showVersionMenu);
    connect(about, &LinkLabel::clicked, this, &MainWindow::openAbout);

    m_company = new QLabel(header);
    m_company->setObjectName(QStringLiteral("FeliratCegnev"));
    m_company->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With the Ignored horizontal policy the label can shrink below its text width, and
    // fitCompanyCaption then cuts the text to the width the grid gives it.
    m_company->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont companyFont = m_company->font();
    companyFont.setPointSizeF(companyFont.pointSizeF() * 1.35);
    companyFont.setBold(true);
    m_company->setFont(companyFont);
    grid->addWidget(m_company, 0, 1);

    auto* links = new QHBoxLayout;
    links->addStretch(1);
    const QList<QPair<Link, QString>> rightLinks{
        {Link::PasswordChange, QStringLiteral("Jelszó megváltoztatása")},
        {Link::UserAccounts, QStringLiteral("Felhasználói fiókok")},
        {Link::CompanyMaintenance, QStringLiteral("Cégek karbantartása")},
        {Link::CompanyChoice, QStringLiteral("Cég kiválasztása")},
    };
    for (const auto& [which, text] : rightLinks) {
        auto* link = new LinkLabel(text, header);
        // Each right-hand link starts hidden, and applyLinks shows those allowed for the current
        // user.
        link->hide();
        m_links[which] = link;
        links->addWidget(link);
    }
    // The links are spaced by a tenth of the width of "Cégek karbantartása".
    links->setSpacing(qMax(6, m_links[Link::CompanyMaintenance]->sizeHint().width() / 10));
    grid->addLayout(links, 1, 1);
    grid->setColumnStretch(1, 1);
    connect(m_links[Link::PasswordChange], &LinkLabel::clicked, this, &MainWindow::openOwnAccount);
    connect(m_links[Link::UserAccounts], &LinkLabel::clicked, this, &MainWindow::openUserAccounts);
    connect(m_links[Link::CompanyChoice], &LinkLabel::clicked, this, &MainWindow::switchCompany);
    // The catalog entry is checked again on each click, because a missing entry only disables the
    // link and does not disconnect it.
    connect(m_links[Link::CompanyMaintenance], &LinkLabel::clicked, this, [this] {
        if (m_catalog.companyRegister) {
            m_catalog.companyRegister(this, m_ctx);
        }
    });
    if (!m_catalog.companyRegister) {
        m_links[Link::CompanyMaintenance]->setEnabled(false);
        m_links[Link::CompanyMaintenance]->setToolTip(kNotYetAvailable);
    }

    // The header and a 4-pixel accent stripe under it are wrapped in one box, so the constructor
    // adds them as a single widget.
    auto* box = new QWidget(this);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(header);
    auto* stripe = new QWidget(box);
    stripe->setFixedHeight(4);
    stripe->setAutoFillBackground(true);
    QPalette stripePal = stripe->palette();
    stripePal.setColor(QPalette::Window, palette::accentStripe());
    stripe->setPalette(stripePal);
    outer->addWidget(stripe);
    return box;
}

QWidget* MainWindow::buildInfoPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("InfoPanel"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, palette::darkPanel());
    panel->setPalette(pal);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    row->addWidget(panelLabel(QStringLiteral("Pénztár kiválasztása:"), panel));
    m_registers = new QComboBox(panel);
    m_registers->setObjectName(QStringLiteral("PenztarValasztoCombo"));
    m_registers->setMaxVisibleItems(8);
    m_registers->setMinimumWidth(220);
    row->addWidget(m_registers);
    row->addSpacing(24);
    row->addWidget(panelLabel(QStringLiteral("Aktuális egyenleg:"), panel));
    // The balance starts empty and refreshInfoPanel fills it.
    m_balance = panelLabel(QString(), panel);
    m_balance->setObjectName(QStringLiteral("EgyenlegLabel"));
    QFont f = m_balance->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_balance->setFont(f);
    row->addWidget(m_balance);
    row->addStretch(1);
    auto* refresh = new LinkLabel(QStringLiteral("Frissítés"), panel);
    refresh->setStyleSheet(QStringLiteral("kasszel--LinkLabel { color: %1; text-decoration: underline; }")
                               .arg(palette::linkHighlighted().name()));
    row->addWidget(refresh);
    // Refresh reloads the register list before the balance, so registers added or removed
    // elsewhere show up.
    connect(refresh, &LinkLabel::clicked, this, [this] {
        refreshRegisters();
        refreshInfoPanel();
    });
    // Choosing a register stores its id in the shared context, where the actions read it. The
    // range check ignores the -1 an emptied combo reports.
    connect(m_registers, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < m_registerList.size()) {
            m_ctx.selectedRegisterId = m_registerList[index].id;
            refreshInfoPanel();
        }
    });
    return panel;
}

QWidget* MainWindow::buildButtonPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("GombPanel"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, palette::buttonPanel());
    panel->setPalette(pal);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(12, 10, 12, 6);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    // Each main action gets one button and one window-wide shortcut, both calling runAction, and a
    // missing catalog entry disables both.
    for (const MainActionInfo& info : MainActions()) {
        auto* b = new BigButton(info.caption, QKeySequence::fromString(info.key), panel);
        m_buttons[info.action] = b;
        row->addWidget(b);
        const MainAction action = info.action;
        connect(b, &QPushButton::clicked, this, [this, action] { runAction(action); });
        auto* key = new QShortcut(QKeySequence::fromString(info.key), this);
        // With a window shortcut the key works from any child widget of the main window.
        key->setContext(Qt::WindowShortcut);
        m_shortcuts[action] = key;
        connect(key, &QShortcut::activated, this, [this, action] { runAction(action); });
        if (!m_catalog.available(action)) {
            b->setEnabled(false);
            b->setToolTip(kNotYetAvailable);
            key->setEnabled(false);
        }
    }
    outer->addLayout(row);
    auto* helpRow = new QHBoxLayout;
    helpRow->addStretch(1);
    auto* help = new LinkLabel(QStringLiteral("Segítség [F1]"), panel);
    connect(help, &LinkLabel::clicked, this, [this] { OpenHelpTopic(m_ctx, helptopics::contents); });
    helpRow->addWidget(help);
    outer->addLayout(helpRow);
    return panel;
}

void MainWindow::showCompany(const CompanyEntryResult& entry, bool companyChoiceOffered)
{
    m_companyChoiceOffered = companyChoiceOffered;
    m_companyFullCaption = entry.companyCaption;
    m_company->setToolTip(m_companyFullCaption);
    m_registerList = entry.registers;
    {
        // Signals are blocked while refilling, so clearing and adding items does not change
        // selectedRegisterId through the index-change handler.
        const QSignalBlocker block(m_registers);
        m_registers->clear();
        for (const RegisterListEntry& r : m_registerList) {
            m_registers->addItem(r.name, r.id);
        }
        // The register already in the context is selected again by its id in the new list.
        m_registers->setCurrentIndex(RegisterIndexById(m_registerList, m_ctx.selectedRegisterId));
    }
    fitCompanyCaption();
    m_notice->setVisible(FirstUseNoticeWanted(*m_ctx.companyDb));
    applyLinks();
    refreshInfoPanel();
    // Entering a company fetches the year's rates and starts the day's retry schedule.
    m_ctx.rateRetryCount = 0;
    RunAutomaticRateDownload(this, m_ctx, true);
}

void MainWindow::showCompanyRegisterChanges(bool companyChoiceOffered, const QString& companyName)
{
    m_companyChoiceOffered = companyChoiceOffered;
    // The caption is replaced only by a non-empty name that differs from the current one. The
    // links are reapplied either way, since the company-choice offer may have changed.
    if (!companyName.isEmpty() && companyName != m_ctx.currentCompanyName) {
        m_ctx.currentCompanyName = companyName;
        // Only an administrator keeps companies, whose caption is the bare name.
        m_companyFullCaption = companyName;
        m_company->setToolTip(m_companyFullCaption);
        fitCompanyCaption();
    }
    applyLinks();
}

void MainWindow::applyLinks()
{
    // VisibleHeaderLinks decides from the context and the company-choice offer which links to
    // show.
    const HeaderLinks links = VisibleHeaderLinks(m_ctx, m_companyChoiceOffered);
    m_links[Link::PasswordChange]->setVisible(links.passwordChange);
    m_links[Link::UserAccounts]->setVisible(links.userAccounts);
    m_links[Link::CompanyMaintenance]->setVisible(links.companyMaintenance);
    m_links[Link::CompanyChoice]->setVisible(links.companyChoice);
}

const RegisterListEntry* MainWindow::selectedRegister() const
{
    const int i = m_registers->currentIndex();
    // Returns null when the chooser is empty or has no current item.
    return i >= 0 && i < m_registerList.size() ? &m_registerList[i] : nullptr;
}

void MainWindow::refreshRegisters()
{
    // The selected id is saved first, because refilling the combo changes its index.
    const int keep = m_ctx.selectedRegisterId;
    m_registerList = ReadRegisterList(*m_ctx.companyDb);
    const QSignalBlocker block(m_registers);
    m_registers->clear();
    for (const RegisterListEntry& r : m_registerList) {
        m_registers->addItem(r.name, r.id);
    }
    const int index = RegisterIndexById(m_registerList, keep);
    m_registers->setCurrentIndex(index);
    // The context keeps the id of the register actually selected, or 0 when the old one is no
    // longer in the list.
    m_ctx.selectedRegisterId = index >= 0 ? m_registerList[index].id : 0;
}

void MainWindow::refreshInfoPanel()
{
    // Skipped while an operation is marked busy, so the balance is not queried in the middle of
    // it.
    if (IsBusy()) {
        return;
    }
    BusyCursor busy;
    const RegisterListEntry* reg = selectedRegister();
    // With no register selected, the balance text is cleared.
    m_balance->setText(reg ? RegisterBalanceText(m_ctx, *reg) : QString());
}

QString MainWindow::balanceText() const
{
    return m_balance->text();
}

bool MainWindow::firstUseNoticeShown() const
{
    return !m_notice->isHidden();
}

void MainWindow::dismissFirstUseNotice()
{
    // The dismissal is stored in the company database only while the notice is showing, so calling
    // this again does nothing.
    if (!m_notice->isHidden()) {
        DismissFirstUseNotice(*m_ctx.companyDb, *m_ctx.messages);
        m_notice->hide();
    }
}

void MainWindow::runAction(MainAction action)
{
    // Guards the button and shortcut paths alike, so an unavailable action does nothing.
    if (!m_catalog.available(action)) {
        return;
    }
    switch (action) {
    case MainAction::Receipt:
    case MainAction::Payment:
    case MainAction::Journal:
        // Receipt, payment and journal check the user's rights for the selected register first.
        // Only when allowed are the rates fetched, the window opened and the balance refreshed
        // afterwards.
        if (ProceedOrWarn(RightsAnswer(m_ctx, MainActionPermissionCodes(action, m_ctx.selectedRegisterId)),
                          *m_ctx.messages)) {
            RunAutomaticRateDownload(this, m_ctx, false);
            m_catalog.actions.value(action)(this, m_ctx);
            refreshInfoPanel();
        }
        return;
    case MainAction::Closing:
        // Period closing has its own rights check, and a refusal shows its message as a warning.
        if (const ActionAnswer rights = CheckPeriodClosingRights(m_ctx, m_ctx.selectedRegisterId); !rights) {
            m_ctx.messages->showWarning(rights.message);
            return;
        }
        m_catalog.actions.value(action)(this, m_ctx);
        refreshInfoPanel();
        return;
    case MainAction::MasterData:
        // Opening master data or settings counts as first use, so the notice is dismissed for
        // good.
        dismissFirstUseNotice();
        RunAutomaticRateDownload(this, m_ctx, false);
        m_catalog.actions.value(action)(this, m_ctx);
        // After master data both the register list and the balance are reloaded.
        refreshRegisters();
        refreshInfoPanel();
        return;
    case MainAction::Settings:
        dismissFirstUseNotice();
        m_catalog.actions.value(action)(this, m_ctx);
        return;
    case MainAction::Summary:
        RunAutomaticRateDownload(this, m_ctx, false);
        showSummaryMenu();
        return;
    case MainAction::Exit:
        // Exit goes through closeEvent, so it asks for confirmation just like the window's close
        // button.
        close();
        return;
    }
}

void MainWindow::showSummaryMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("SumMenu"));
    for (const SummaryMenuEntry& entry : SummaryMenu()) {
        // An entry with an empty caption stands for a separator.
        if (entry.caption.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(entry.caption);
        const SummaryItem item = entry.item;
        // Summaries missing from the catalog stay in the menu but are disabled.
        if (!m_catalog.summaries.value(item)) {
            a->setEnabled(false);
            a->setToolTip(kNotYetAvailable);
        }
        connect(a, &QAction::triggered, this, [this, item] { runSummary(item); });
    }
    menu.exec(QCursor::pos());
}

void MainWindow::runSummary(SummaryItem item)
{
    // Only items in SummaryMenu that also have a catalog entry run.
    for (const SummaryMenuEntry& entry : SummaryMenu()) {
        if (entry.item == item && m_catalog.summaries.value(item)) {
            m_catalog.summaries.value(item)(this, m_ctx);
        }
    }
}

void MainWindow::showVersionMenu()
{
    QMenu menu(this);
    for (const VersionMenuEntry& entry : VersionMenuEntries(*m_ctx.settings)) {
        QAction* a = menu.addAction(entry.caption);
        const VersionMenuItem item = entry.item;
        if (item == VersionMenuItem::CheckNow) {
            // The check-now entry depends on the catalog's update check; every other entry changes
            // settings through ApplyVersionMenuItem.
            a->setEnabled(bool(m_catalog.updateCheck));
            a->setToolTip(m_catalog.updateCheck ? QString() : kNotYetAvailable);
            connect(a, &QAction::triggered, this, [this] { m_catalog.updateCheck(this, m_ctx); });
            continue;
        }
        connect(a, &QAction::triggered, this,
                [this, item] { ApplyVersionMenuItem(item, *m_ctx.settings, *m_ctx.messages); });
    }
    menu.setToolTipsVisible(true);
    menu.exec(QCursor::pos());
}

void MainWindow::openAbout()
{
    AboutWindow about(m_ctx, m_commandLine, this);
    // After a data-source change the program must restart, so it exits with code 1 and skips the
    // usual closing questions.
    if (about.exec() == AboutWindow::RestartRequired) {
        terminate();
    }
}

void MainWindow::openOwnAccount()
{
    AccountEditWindow editor(m_ctx, this);
    // The editor is shown only when the current user's account loads.
    if (editor.load(m_ctx.currentUserId)) {
        editor.exec();
    }
}

void MainWindow::openUserAccounts()
{
    UserListWindow list(m_ctx, m_catalog.permissionEditor, this);
    list.exec();
}

void MainWindow::runAutomaticBackup()
{
    // No backup runs without a system database or with company id 0, which means no company is
    // entered.
    if (!m_ctx.systemDb || m_ctx.currentCompanyId == 0) {
        return;
    }
    ProgressWindow progress(this);
    RunAutomaticBackup(m_ctx, m_ctx.currentCompanyId, QDate::currentDate(), ShowBackupProgress(progress));
    progress.finish();
}

void MainWindow::switchCompany()
{
    // The current company is backed up before another one can be entered.
    runAutomaticBackup();
    CompanyChoice choice(m_ctx, *m_ctx.messages);
    choice.open();
    const int previous = m_ctx.currentCompanyId;
    LoginWindow window(m_ctx, choice, this);
    // On cancel, or when the same company was chosen, the previous id is put back and the window
    // is left as it was.
    if (window.exec() != QDialog::Accepted || m_ctx.currentCompanyId == previous) {
        m_ctx.currentCompanyId = previous;
        return;
    }
    CompanyEntryResult entry;
    {
        // The window is disabled while the company is entered. The progress window appears only
        // when EnterCompany reports its first step.
        DisabledWhileWorking disabled(*this);
        ProgressWindow progress(this);
        try {
            entry = EnterCompany(m_ctx, *m_ctx.messages, m_databases, [&progress](const QString& step) {
                if (!progress.isVisible()) {
                    progress.start();
                }
                progress.setMessage(step);
            });
        } catch (...) {
            // The progress window is closed before the exception is rethrown, so it does not stay
            // open while the error is reported.
            progress.finish();
            throw;
        }
        progress.finish();
    }
    // A failed entry leaves no usable company, so the program ends.
    if (!entry.ok) {
        terminate();
        return;
    }
    showCompany(entry, m_companyChoiceOffered);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The rest runs only on the first show, so later shows keep the window's current size and
    // position.
    if (!m_firstShow) {
        return;
    }
    m_firstShow = false;
    // The cashier starts on the register chooser, not on the first link of the header.
    m_registers->setFocus();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const double ratio = screen->devicePixelRatio();
        // The pixel size and DPI are scaled by the device pixel ratio. The DPI expression reduces
        // to ratio times logical DPI, so 96 DPI at ratio 1.5 gives 144.
        const DisplayFacts facts{screen->size() * ratio, 96.0 * ratio * screen->logicalDotsPerInch() / 96.0};
        RunDisplayChecks(facts, *m_ctx.settings, *m_ctx.messages);
    }
    // At least 900 wide, and never narrower than the row of big buttons needs (a larger font
    // or scaling needs more): an explicit minimum would otherwise let the buttons overlap. Low
    // enough that the window with its title bar fits a 1024x600 screen.
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(900, 520)));
    // The saved size is restored, with 915x720 as the default, and only a window that is not
    // maximized is centred.
    RestoreWindowSize(*this, m_ctx, QStringLiteral("915x720"));
    if (!isMaximized()) {
        CenterWindow(*this);
    }
    // The background picture is loaded only when the window is first shown.
    m_background->load();
    // Deferred to the event loop, so the caption is fitted after the layout has given the label
    // its real width.
    QTimer::singleShot(0, this, &MainWindow::fitCompanyCaption);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCompanyCaption();
}

void MainWindow::fitCompanyCaption()
{
    if (!m_company) {
        return;
    }
    // Before the label has a width, an estimate is used: the window width minus the title width
    // minus 80. For example, 915 minus 300 minus 80 gives 535.
    const int available = m_company->width() > 0 ? m_company->width() - kCaptionGap
                                                 : width() - m_title->sizeHint().width() - 80;
    const QFontMetrics metrics(m_company->font());
    // CutWithEllipsis gets a test of whether a candidate text fits in the available pixels with
    // the label's font.
    m_company->setText(CutWithEllipsis(
        m_companyFullCaption, [&](const QString& t) { return metrics.horizontalAdvance(t) <= available; }));
}

void MainWindow::terminate()
{
    // The flag makes closeEvent skip confirmation, backup and the reminder.
    m_terminating = true;
    close();
    // The event loop returns exit code 1.
    QCoreApplication::exit(1);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A refused confirmation keeps the window open.
    if (!m_terminating && !ConfirmExit(m_ctx, *m_ctx.messages)) {
        event->ignore();
        return;
    }
    if (!m_terminating) {
        runAutomaticBackup();
        // The administrator may stay to make the backup the reminder asks for.
        if (AskReminder(RemindOfBackup(m_ctx), *m_ctx.messages)) {
            // The close is refused, and when the catalog has a company register it is opened for
            // the backup.
            event->ignore();
            if (m_catalog.companyRegister) {
                m_catalog.companyRegister(this, m_ctx);
            }
            return;
        }
    }
    // The size is saved only while the window is visible.
    if (isVisible()) {
        SaveWindowSize(*this, m_ctx);
    }
    // Both database connections are released before the window closes.
    m_ctx.companyDb.reset();
    m_ctx.systemDb.reset();
    event->accept();
}

void MainWindow::handleError(const std::exception& error)
{
    const auto* db = dynamic_cast<const DbError*>(&error);
    // A database error while the connection is gone leads to reconnecting instead of an error
    // message.
    if (db && m_ctx.systemDb && ConnectionLost(m_ctx)) {
        recoverConnection();
        return;
    }
    QString text = db ? db->message() : QString::fromLocal8Bit(error.what());
    if (db && !db->nativeCode().isEmpty()) {
        // The native code is added on its own line after the "Hibakód: " label.
        text += QStringLiteral("\r\nHibakód: ") + db->nativeCode();
    }
    m_ctx.messages->showError(text);
}

void MainWindow::recoverConnection()
{
    m_ctx.messages->showWarning(ConnectionLostText(DataSourceDisplayName(m_ctx.dataSource),
                                                   IsLocalServer(m_ctx.dataSource, m_ctx.computerName)));
    bool ok = false;
    {
        BusyCursor busy;
        // Reconnecting and reloading the register list must both succeed, and a DbError during the
        // reload counts as failure.
        ok = ReopenConnections(m_ctx);
        if (ok) {
            try {
                refreshRegisters();
            } catch (const DbError&) {
                ok = false;
            }
        }
    }
    // Without a connection the program cannot go on, so it warns and ends.
    if (!ok) {
        m_ctx.messages->showWarning(mainscreentexts::recoveryFailed);
        terminate();
        return;
    }
    refreshInfoPanel();
    m_ctx.messages->showInfo(mainscreentexts::recovered);
    // After recovery the user is also told to close any other open windows.
    m_ctx.messages->showWarning(mainscreentexts::closeOtherWindows);
}

} // namespace kasszel
