/*
 * Builds a modal settings dialog that stacks a main page of category buttons above one hidden page
 * per category, and showPage keeps exactly one of them visible. A category button calls openPage,
 * which asks the SettingsEditor to open the page and then loads every option's control from the
 * editor's values while m_loading blocks change handling. The change callback given to each
 * control runs valuesChanged, which copies all of the page's control values into the editor and
 * recomputes which controls are enabled. save pushes the values once more, lets the editor save,
 * reloads the controls from the editor and returns to the main page on success. Esc, "Mégse" and
 * the close button lead from a category page back to the main page, and only the main page can
 * close the dialog.
 */
#include "settingswindow.h"

#include "context/runtimecontext.h"
#include "gui/common/boldlabel.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/headerband.h"
#include "gui/common/help.h"
#include "gui/common/palette.h"
#include "pagegroups.h"
#include "settings/settingkeys.h"
#include "settingspages/settingspages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

namespace {
const QString kCaption = QStringLiteral("Beállítások");
const QString kRestartNote =
    QStringLiteral("A beállítások érvénybe lépéséhez nincs szükség a program újraindítására!");
const QString kGeneralNotice = QStringLiteral(
    "A pénztárakra vonatkozó beállításokat (pl. sorszámozás, pénznem, címletek, stb.) pénztáranként "
    "külön-külön állíthatja be a főképernyő Törzsadatok gombjára kattintva a Pénztárak szekciónál!");
// The two colour presets of the voucher page: receipt and payment colour.
constexpr int kColouredReceipt = 235;
constexpr int kColouredPayment = 9532226;

// Word wrap lets a long notice break over several lines instead of widening the fixed-size window.
QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

SettingsWindow::SettingsWindow(RuntimeContext& ctx, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("BeallitasFoForm"), Sizing::Fixed, kSettingsHelpTopic, parent),
      m_editor(ctx, *ctx.messages)
{
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    m_header = new HeaderBand(kCaption, this);
    layout->addWidget(m_header);
    m_mainPage = buildMainPage();
    layout->addWidget(m_mainPage);
    // Every category page is built here and hidden, and showPage only toggles visibility, so a
    // control and its m_controls entry exist for every option from construction on.
    for (const SettingsPageInfo& info : SettingsPages()) {
        QWidget* page = buildPage(info.page);
        page->hide();
        m_pages.insert(info.page, page);
        layout->addWidget(page);
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(18, 8, 18, 0);
    row->addWidget(makeHelpLink());
    row->addStretch(1);
    m_save = MakeDialogButton(this, QStringLiteral("&Mentés"), QStringLiteral("MentesBtn"),
                              QStringLiteral("[ F10 ]"), 110);
    // When Enter moves between fields, save must not be the default button, or Enter would save
    // instead of advancing.
    m_save->setDefault(!ctx.enterNavigation);
    m_cancel = MakeDialogButton(this, QStringLiteral("Bezárás"), QStringLiteral("MegseBtn"),
                                QStringLiteral("[ Esc ]"), 110);
    row->addWidget(m_save);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_save, &QPushButton::clicked, this, &SettingsWindow::save);
    connect(m_cancel, &QPushButton::clicked, this, &SettingsWindow::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // F10 acts only while save is visible, so on the main page, where showPage hides save, the
    // shortcut does nothing.
    connect(f10, &QShortcut::activated, this, [this] {
        if (m_save->isVisible()) {
            m_save->click();
        }
    });
    // Starting on the main page also sets the header caption and the help topic, and hides the
    // save button.
    showPage(OptionPage::None);
    // The CompanyAddress page must be among the SettingsPages built above, since its button gets
    // the first focus.
    m_buttons.value(OptionPage::CompanyAddress)->setFocus();
}

QWidget* SettingsWindow::buildMainPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 12, 24, 8);
    layout->addWidget(BoldLabel(QStringLiteral("Válasszon kategóriát!"), page));
    // addGroup adds buttons, in SettingsPages order, for the pages whose companyWide flag matches;
    // it is called with true and then false, so each page lands in exactly one group.
    auto addGroup = [this, page, layout](const QString& title, bool companyWide) {
        layout->addSpacing(6);
        layout->addWidget(new QLabel(title, page));
        for (const SettingsPageInfo& info : SettingsPages()) {
            if (info.companyWide != companyWide) {
                continue;
            }
            auto* button = new QPushButton(info.caption, page);
            button->setObjectName(info.permission);
            button->setMinimumHeight(button->sizeHint().height() + 8);
            layout->addWidget(button);
            m_buttons.insert(info.page, button);
            // The page id is copied so that each button's lambda opens its own page.
            const OptionPage target = info.page;
            connect(button, &QPushButton::clicked, this, [this, target] { openPage(target); });
        }
    };
    addGroup(QStringLiteral("Fő beállítási lehetőségek"), true);
    addGroup(QStringLiteral("Gépre vonatkozó (egyéni) beállítások"), false);
    layout->addSpacing(10);
    QLabel* note = BoldLabel(kRestartNote, page);
    note->setWordWrap(true);
    // Half the note's one-line width plus 40 makes the wrapped note take about two lines; a
    // 600-pixel text gets at least 340 pixels.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(kRestartNote) / 2 + 40);
    layout->addWidget(note);
    return page;
}

QWidget* SettingsWindow::buildPage(OptionPage pageId)
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    // Margins kept small: the two columns of the handling page just fit a 1024-pixel screen.
    columns->setContentsMargins(10, 10, 10, 4);
    QList<QVBoxLayout*> stacks;
    const auto changed = [this] { valuesChanged(); };
    for (const PageGroup& group : PageGroups(pageId)) {
        // Stacks are created up to the group's column index, so a first group in column 1 creates
        // columns 0 and 1 at once and leaves column 0 for later groups.
        while (stacks.size() <= group.column) {
            stacks.append(new QVBoxLayout);
            columns->addLayout(stacks.last());
        }
        auto* box = new QGroupBox(group.title, page);
        auto* grid = new QGridLayout(box);
        int row = 0;
        // Only the group holding companyCountry gets the company name row, placed above its own
        // options.
        if (group.options.contains(&settingkeys::companyCountry)) {
            // The company's name is changed in the company list; here it is only shown.
            auto* name = new QLineEdit(context().currentCompanyName, box);
            name->setReadOnly(true);
            name->setObjectName(QStringLiteral("CegnevEdit"));
            grid->addWidget(new QLabel(QStringLiteral("Név:"), box), row, 0);
            grid->addWidget(name, row++, 1);
        }
        for (const Option* option : group.options) {
            // The shared callback routes every edit to valuesChanged, and the control is kept
            // under its Option pointer for control() to find later.
            OptionControl control = MakeOptionControl(*option, context(), box, changed);
            // A labelled control takes column 0 for the label and column 1 for the field, with the
            // buddy set so the label's mnemonic focuses the field; an unlabelled one spans both
            // columns.
            if (control.label) {
                control.label->setBuddy(control.focus);
                grid->addWidget(control.label, row, 0);
                // Only the grid font size field gets its allowed range written beside it, in a row
                // layout instead of a single widget.
                if (option == &settingkeys::gridFontSize) {
                    auto* inRow = new QHBoxLayout;
                    inRow->addWidget(control.widget);
                    inRow->addWidget(
                        new QLabel(QStringLiteral("(állítható 7-14-ig, javasolt méret: 8)"), box));
                    inRow->addStretch(1);
                    grid->addLayout(inRow, row++, 1);
                } else {
                    grid->addWidget(control.widget, row++, 1, Qt::AlignLeft);
                }
            } else {
                grid->addWidget(control.widget, row++, 0, 1, 2);
            }
            // Every option of every page gets an entry, which control() and the later loops over
            // OptionsOfPage depend on.
            m_controls.insert(option, control);
        }
        // The group holding receiptColour also gets the two presets, and each one loads a value
        // into both the receiptColour and the paymentColour controls; black-and-white loads 0 into
        // both.
        if (group.options.contains(&settingkeys::receiptColour)) {
            auto* presets = new QHBoxLayout;
            auto* coloured =
                MakeDialogButton(box, QStringLiteral("Színes nyomtatás"), QStringLiteral("SzinesBtn"), {});
            auto* blackWhite = MakeDialogButton(box, QStringLiteral("Fekete-fehér nyomtatás"),
                                                QStringLiteral("FeketeFeherBtn"), {});
            presets->addWidget(coloured);
            presets->addWidget(blackWhite);
            presets->addStretch(1);
            grid->addLayout(presets, row++, 0, 1, 2);
            const auto preset = [this](int receipt, int payment) {
                m_controls.value(&settingkeys::receiptColour).load(QString::number(receipt));
                m_controls.value(&settingkeys::paymentColour).load(QString::number(payment));
            };
            connect(coloured, &QPushButton::clicked, this,
                    [preset] { preset(kColouredReceipt, kColouredPayment); });
            connect(blackWhite, &QPushButton::clicked, this, [preset] { preset(0, 0); });
        }
        // Column 1 takes the spare width, so the fields and not the labels grow.
        grid->setColumnStretch(1, 1);
        stacks[group.column]->addWidget(box);
    }
    // A closing stretch keeps the groups at the top when the columns differ in height.
    for (QVBoxLayout* stack : stacks) {
        stack->addStretch(1);
    }
    // With a notice the page is moved into a holder with the notice below it, and the holder is
    // what m_pages stores and showPage toggles.
    QWidget* extra = pageExtras(pageId, page);
    if (!extra) {
        return page;
    }
    auto* holder = new QWidget(this);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    page->setParent(holder);
    v->addWidget(page);
    v->addWidget(extra);
    return holder;
}

// The notices a page shows under its options.
QWidget* SettingsWindow::pageExtras(OptionPage page, QWidget* parent)
{
    QString title;
    QString text;
    // Only the General and Colours pages get a notice, and only General's has a bold title.
    if (page == OptionPage::General) {
        title = QStringLiteral("FIGYELEM!");
        text = kGeneralNotice;
    } else if (page == OptionPage::Colours) {
        text = QStringLiteral("Szín megváltoztatásához kattintson a kívánt színre!");
    } else {
        return nullptr;
    }
    auto* extra = new QWidget(parent);
    auto* layout = new QVBoxLayout(extra);
    layout->setContentsMargins(18, 0, 18, 4);
    if (!title.isEmpty()) {
        layout->addWidget(BoldLabel(title, extra));
    }
    QLabel* label = wrappedLabel(text, extra);
    // The minimum width keeps the wrapped notice from shrinking to a narrow column on a small
    // page.
    label->setMinimumWidth(420);
    layout->addWidget(label);
    return extra;
}

// Returns the control built for option in buildPage; the assertion marks a lookup for an option no
// page holds.
const OptionControl& SettingsWindow::control(const Option& option) const
{
    const auto it = m_controls.constFind(&option);
    Q_ASSERT(it != m_controls.constEnd());
    return *it;
}

// The editor decides whether the page may open; when it refuses, the current page stays shown and
// false is returned.
bool SettingsWindow::openPage(OptionPage page)
{
    if (!m_editor.open(page)) {
        return false;
    }
    // m_loading makes valuesChanged return early while the controls are filled, so half-loaded
    // values are not copied back into the editor.
    m_loading = true;
    for (const Option* option : OptionsOfPage(page)) {
        const OptionControl& c = control(*option);
        // A control with a tray list gets the current printer's value before its own value is
        // loaded.
        if (c.showTraysOf) {
            c.showTraysOf(m_editor.value(settingkeys::printer));
        }
        c.load(m_editor.value(*option));
    }
    m_loading = false;
    showPage(page);
    // updateStates runs after showPage because it works on m_current, which showPage sets.
    updateStates();
    // Focus goes to the first enabled control in page order; if none is enabled, focus stays where
    // it was.
    for (const Option* option : OptionsOfPage(page)) {
        if (control(*option).focus->isEnabled()) {
            control(*option).focus->setFocus();
            break;
        }
    }
    return true;
}

void SettingsWindow::showPage(OptionPage page)
{
    // The centre is taken before the resize; while the window is still hidden it stays a null
    // point and no move is made.
    const QPoint centre = isVisible() ? frameGeometry().center() : QPoint();
    m_current = page;
    m_mainPage->setVisible(page == OptionPage::None);
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        it.value()->setVisible(it.key() == page);
    }
    const bool main = page == OptionPage::None;
    m_header->setCaption(main ? kCaption : SettingsPageOf(page).caption);
    setHelpTopic(main ? kSettingsHelpTopic : SettingsPageOf(page).helpTopic);
    m_save->setVisible(!main);
    m_cancel->setText(main ? QStringLiteral("Bezárás") : QStringLiteral("Mégse"));
    // Activating the layout first makes adjustSize use the size of the page that has just become
    // visible.
    layout()->activate();
    adjustSize();
    // The window keeps its centre while it takes each page's size.
    if (!centre.isNull()) {
        // For example, an old centre of (500,400) and a new one of (450,380) move the window by
        // (50,20).
        move(frameGeometry().topLeft() + centre - frameGeometry().center());
    }
}

void SettingsWindow::valuesChanged()
{
    // Nothing is copied while controls are being loaded or when no category page is shown.
    if (m_loading || m_current == OptionPage::None) {
        return;
    }
    // All of the page's values are copied, not only the one that changed, so the editor always
    // holds the whole page as shown.
    for (const Option* option : OptionsOfPage(m_current)) {
        m_editor.setValue(*option, control(*option).value());
    }
    // On the printer page the tray list follows the printer value just stored in the editor.
    if (m_current == OptionPage::Printer) {
        const OptionControl& tray = control(settingkeys::tray);
        tray.showTraysOf(m_editor.value(settingkeys::printer));
    }
    updateStates();
}

void SettingsWindow::updateStates()
{
    // The editor's isInactive rule decides whether each field and its label are enabled.
    for (const Option* option : OptionsOfPage(m_current)) {
        const OptionControl& c = control(*option);
        const bool enabled = !m_editor.isInactive(*option);
        c.widget->setEnabled(enabled);
        if (c.label) {
            c.label->setEnabled(enabled);
        }
    }
    // On A5 paper one voucher fills the sheet.
    if (m_current == OptionPage::Voucher && m_editor.isInactive(settingkeys::vouchersPerSheet)) {
        control(settingkeys::vouchersPerSheet).load(QStringLiteral("1"));
    }
}

bool SettingsWindow::save()
{
    if (m_current == OptionPage::None) {
        return false;
    }
    // valuesChanged is called directly so the editor gets every control's value even if no change
    // signal fired.
    m_save->setFocus();
    valuesChanged();
    const bool saved = m_editor.save();
    // The editor may have changed values while saving (trimmed texts, a question answered No).
    m_loading = true;
    // The reload runs whether or not the save succeeded, so the fields show what the editor kept.
    for (const Option* option : OptionsOfPage(m_current)) {
        control(*option).load(m_editor.value(*option));
    }
    m_loading = false;
    if (!saved) {
        // On failure the page stays open, and the refused field, when the editor names one, gets
        // the focus.
        if (const Option* failed = m_editor.failedOption()) {
            control(*failed).focus->setFocus();
        }
        return false;
    }
    backToMainPage();
    return true;
}

void SettingsWindow::backToMainPage()
{
    // The page being left is remembered so that focus can return to its category button on the
    // main page.
    const OptionPage left = m_current;
    showPage(OptionPage::None);
    if (QPushButton* button = m_buttons.value(left)) {
        button->setFocus();
    }
}

// Leaving a page this way does not save; openPage loads the controls from the editor again when
// the page is opened next time.
void SettingsWindow::reject()
{
    if (m_current != OptionPage::None) {
        backToMainPage();
        return;
    }
    KasszelDialog::reject();
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // The window closes only from its main page.
    if (m_current != OptionPage::None) {
        event->ignore();
        return;
    }
    KasszelDialog::closeEvent(event);
}

// exec blocks until the dialog is closed from its main page, and the window is destroyed when the
// function returns.
void OpenSettingsWindow(QWidget* parent, RuntimeContext& ctx)
{
    SettingsWindow window(ctx, parent);
    window.exec();
}

} // namespace kasszel
