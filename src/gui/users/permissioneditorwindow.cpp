/*
 * Builds the rights editor from the permission codes table. Every code gets a check box, stored in
 * m_boxes under its code, named after it and placed on a tab and in a group box as the table says.
 * The company row and the cash register list sit outside the table. All state lives in
 * PermissionEditorModel: widgets only forward clicks to it, and showModel repaints every box, the
 * company combo and the register list from it after any change made on the model's side. m_showing
 * is raised while widgets are filled in code, so that their change signals are not sent back to
 * the model.
 */
#include "permissioneditorwindow.h"

#include "context/runtimecontext.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/headerband.h"
#include "gui/common/help.h"
#include "gui/common/scrollpanel.h"
#include "users/permissioncodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// The tab captions double as page keys. buildPage and groupsOf compare them with each code's page
// field, so the table's page strings must match these exactly, hint included.
const QString kMainPage = QStringLiteral("Főbb funkciók [ Alt+F ]");
const QString kMasterPage = QStringLiteral("Törzsadatok, beállítások [ Alt+B ]");

// The groups of a page in the order their codes come.
QStringList groupsOf(const QString& page)
{
    // Groups keep the order of their first code. For example, codes in groups A, B, A give A, B.
    QStringList groups;
    for (const PermissionCodeInfo& info : EditorPermissionCodes()) {
        if (info.page == page && !groups.contains(info.group)) {
            groups.append(info.group);
        }
    }
    return groups;
}

// Lists the source entries with their IDs as item data: users show their full name, companies
// their name. A preset ID of 0 leaves nothing selected (index -1), and a preset that is not among
// the entries also gives -1, because findData returns -1.
template <class T> void fillCombo(QComboBox* combo, const PermissionEditorModel::SourceChoice<T>& choice)
{
    for (const T& entry : choice.entries) {
        if constexpr (std::is_same_v<T, PermissionEditorModel::SourceUser>) {
            combo->addItem(entry.fullName, entry.id);
        } else {
            combo->addItem(entry.name, entry.id);
        }
    }
    combo->setCurrentIndex(choice.presetId == 0 ? -1 : combo->findData(choice.presetId));
    combo->setEnabled(choice.enabled);
}

// 0 stands for no selection, the same value fillCombo treats as no preset.
int chosenId(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}
} // namespace

// The model opens company databases by name through the given CompanyDatabases. The lambda
// captures it by reference, so it must outlive the window.
PermissionEditorWindow::PermissionEditorWindow(RuntimeContext& ctx, CompanyDatabases& databases, int userId,
                                               const QString& fullName, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("JogosultsagokForm"), Sizing::Fixed, helptopics::permissions, parent),
      m_model(ctx, *ctx.messages, userId, fullName,
              [&databases](const QString& name) { return databases.open(name); })
{
    setWindowTitle(QStringLiteral("Jogosultságok"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_header = new HeaderBand(m_model.header(), this);
    layout->addWidget(m_header);
    layout->addWidget(buildCompanyRow());

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("LapokPageControl"));
    m_pages->addTab(buildPage(kMainPage, 3), kMainPage);
    m_pages->addTab(buildPage(kMasterPage, 4), kMasterPage);
    auto* pageBox = new QHBoxLayout;
    pageBox->setContentsMargins(12, 0, 12, 0);
    // The rights scroll on a screen too low for all of them (1024x600).
    pageBox->addWidget(ScrollWhenTooTall(m_pages, this));
    layout->addLayout(pageBox);
    // Alt+F and Alt+B switch to the first and the second tab, matching the hints in the tab
    // captions.
    for (const auto& [key, index] : {std::pair{Qt::Key_F, 0}, std::pair{Qt::Key_B, 1}}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
        connect(shortcut, &QShortcut::activated, this, [this, index] { m_pages->setCurrentIndex(index); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 6, 12, 0);
    auto* full = MakeDialogButton(this, QStringLiteral("&Teljes jog"), QStringLiteral("TeljesJogBtn"),
                                  QStringLiteral("[ Alt+T ]"), 110);
    buttons->addWidget(full);
    buttons->addWidget(makeHelpLink());
    buttons->addStretch(1);
    m_save = MakeDialogButton(this, QStringLiteral("&Mentés"), QStringLiteral("MentesBtn"),
                              QStringLiteral("[ F10 ]"), 110);
    // With Enter navigation on, Enter moves between fields instead of pressing Save.
    m_save->setDefault(!ctx.enterNavigation);
    auto* cancel = MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"),
                                    QStringLiteral("[ Esc ]"), 110);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The model changes its own state, so the boxes are repainted from it afterwards.
    connect(full, &QPushButton::clicked, this, [this] {
        m_model.grantEverything();
        showModel();
    });
    // The dialog closes only when the model reports that the save succeeded; otherwise it stays
    // open with the edits kept.
    connect(m_save, &QPushButton::clicked, this, [this] {
        m_save->setFocus();
        if (m_model.save()) {
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, m_save, &QPushButton::click);
    // Alt+T is bound here, not left to the caption's marked letter.
    full->setShortcut(QKeySequence());
    auto* altT = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_T), this);
    connect(altT, &QShortcut::activated, full, &QPushButton::click);
}

// The company-entry right is a code like the others. It is put in m_boxes so that showModel
// updates it, but it is laid out here beside the company combo instead of in a group.
QWidget* PermissionEditorWindow::buildCompanyRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);

    auto* companyGroup = new QGroupBox(QStringLiteral("Cég kiválasztása"), row);
    auto* cg = new QGridLayout(companyGroup);
    m_company = new QComboBox(companyGroup);
    m_company->setObjectName(QStringLiteral("CegCombo"));
    m_company->setMinimumWidth(240);
    cg->addWidget(new QLabel(QStringLiteral("Cégnév:"), companyGroup), 0, 0);
    cg->addWidget(m_company, 0, 1);
    auto* entry = new QCheckBox(QStringLiteral("Belépés engedélyezve"), companyGroup);
    entry->setObjectName(permcodes::companyEntry);
    m_boxes[permcodes::companyEntry] = entry;
    cg->addWidget(entry, 1, 1);
    layout->addWidget(companyGroup, 1);

    // The copy controls. load shows or hides them as the model says.
    m_copyGroup = new QGroupBox(QStringLiteral("Beállítások átvétele felhasználó és cégnév alapján"), row);
    auto* sg = new QGridLayout(m_copyGroup);
    m_sourceUser = new QComboBox(m_copyGroup);
    m_sourceUser->setObjectName(QStringLiteral("ForrasFelhasznaloCombo"));
    m_sourceCompany = new QComboBox(m_copyGroup);
    m_sourceCompany->setObjectName(QStringLiteral("ForrasCegCombo"));
    for (QComboBox* c : {m_sourceUser, m_sourceCompany}) {
        c->setMinimumWidth(200);
    }
    auto* copy = MakeDialogButton(this, QStringLiteral("&Átvét"), QStringLiteral("AtvetBtn"), {});
    sg->addWidget(new QLabel(QStringLiteral("Felhasználó:"), m_copyGroup), 0, 0);
    sg->addWidget(m_sourceUser, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Cégnév:"), m_copyGroup), 1, 0);
    sg->addWidget(m_sourceCompany, 1, 1);
    sg->addWidget(copy, 0, 2, 2, 1);
    layout->addWidget(m_copyGroup, 1);

    // currentIndexChanged also fires when load adds the first item and when showModel sets the
    // index. companyChosen filters both out through m_showing.
    connect(m_company, &QComboBox::currentIndexChanged, this, &PermissionEditorWindow::companyChosen);
    connect(copy, &QPushButton::clicked, this, &PermissionEditorWindow::copyRights);
    // clicked fires only on user action, not on setChecked, so the repainting in showModel does
    // not reach the model.
    connect(entry, &QCheckBox::clicked, this,
            [this](bool on) { m_model.setGranted(permcodes::companyEntry, on); });
    return row;
}

// Registers are matched to the model by row number, so the list must keep the model's order;
// showModel rebuilds it in that order.
QGroupBox* PermissionEditorWindow::buildRegisterGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Engedélyezett pénztárak"), this);
    auto* layout = new QVBoxLayout(group);
    m_registers = new QListWidget(group);
    m_registers->setObjectName(QStringLiteral("PenztarakCLB"));
    m_registers->setMinimumHeight(160);
    layout->addWidget(m_registers, 1);
    auto* buttons = new QHBoxLayout;
    auto* all = MakeDialogButton(group, QStringLiteral("Mind kijelöl"), QStringLiteral("MindKijelolBtn"), {});
    auto* invert = MakeDialogButton(group, QStringLiteral("Inverz"), QStringLiteral("InverzBtn"), {});
    invert->setToolTip(QStringLiteral("Fordított kijelölés"));
    buttons->addWidget(all);
    buttons->addWidget(invert);
    layout->addLayout(buttons);
    connect(all, &QPushButton::clicked, this, [this] {
        m_model.grantAllRegisters();
        showModel();
    });
    connect(invert, &QPushButton::clicked, this, [this] {
        m_model.invertRegisters();
        showModel();
    });
    // itemChanged also fires when showModel creates and checks the items, hence the m_showing
    // guard.
    connect(m_registers, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_showing) {
            m_model.setRegisterGranted(m_registers->row(item), item->checkState() == Qt::Checked);
        }
    });
    return group;
}

// Codes with an empty column become full-width check boxes, one per row. Codes with a column form
// a grid: a caption opens a new labelled row the first time it appears, and its box goes into
// column 1 for Bevétel and column 2 for anything else. For example, codes captioned X for Bevétel
// and Kiadás give one label in row 1 and two boxes in columns 1 and 2 of that row. A box always
// goes into the latest row, so the codes of one caption must follow each other in the table.
QGroupBox* PermissionEditorWindow::buildGroup(const QString& page, const QString& group)
{
    auto* box = new QGroupBox(group, this);
    auto* grid = new QGridLayout(box);
    grid->setAlignment(Qt::AlignTop);
    QStringList rows;
    bool hasColumns = false;
    for (const PermissionCodeInfo& info : EditorPermissionCodes()) {
        if (info.page != page || info.group != group) {
            continue;
        }
        auto* check = new QCheckBox(box);
        check->setObjectName(info.code);
        m_boxes[info.code] = check;
        const QString code = info.code;
        connect(check, &QCheckBox::clicked, this, [this, code](bool on) { m_model.setGranted(code, on); });
        if (info.column.isEmpty()) {
            check->setText(info.caption);
            grid->addWidget(check, grid->rowCount(), 0, 1, 3);
            continue;
        }
        // The voucher functions: a row per function, a column per voucher type.
        if (!hasColumns) {
            hasColumns = true;
            grid->addWidget(new QLabel(QStringLiteral("Bevétel"), box), 0, 1, Qt::AlignCenter);
            grid->addWidget(new QLabel(QStringLiteral("Kiadás"), box), 0, 2, Qt::AlignCenter);
        }
        if (!rows.contains(info.caption)) {
            rows.append(info.caption);
            grid->addWidget(new QLabel(info.caption, box), int(rows.size()), 0);
        }
        check->setToolTip(info.caption + QStringLiteral(" (") + info.column + QLatin1Char(')'));
        grid->addWidget(check, int(rows.size()), info.column == QStringLiteral("Bevétel") ? 1 : 2,
                        Qt::AlignCenter);
    }
    return box;
}

// columns is the number of grid columns for groups. On the main page the register group takes cell
// (0,0) and spans two rows, so with 3 columns the first two groups go to indexes 1 and 2, that is
// row 0, columns 1 and 2.
QWidget* PermissionEditorWindow::buildPage(const QString& page, int columns)
{
    auto* widget = new QWidget(this);
    auto* grid = new QGridLayout(widget);
    int index = 0;
    if (page == kMainPage) {
        grid->addWidget(buildRegisterGroup(), 0, index++, 2, 1);
    }
    for (const QString& group : groupsOf(page)) {
        grid->addWidget(buildGroup(page, group), index / columns, index % columns);
        ++index;
    }
    return widget;
}

// The combos are filled under m_showing, so their index changes do not select a company in the
// model; showModel then sets the company combo to the model's edited company. False means the
// model refused to open, and the window is then not shown.
bool PermissionEditorWindow::load()
{
    if (!m_model.open()) {
        return false;
    }
    m_showing = true;
    for (const PermissionEditorModel::Company& c : m_model.companies()) {
        m_company->addItem(c.name, c.id);
    }
    fillCombo(m_sourceUser, m_model.sourceUsers());
    fillCombo(m_sourceCompany, m_model.sourceCompanies());
    m_copyGroup->setVisible(m_model.copyGroupVisible());
    m_showing = false;
    showModel();
    m_pages->setCurrentIndex(0);
    m_company->setFocus();
    return true;
}

void PermissionEditorWindow::showModel()
{
    m_showing = true;
    // findData gives -1 when the edited company is not in the list, which clears the combo.
    m_company->setCurrentIndex(m_company->findData(m_model.editedCompanyId()));
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        it.value()->setChecked(m_model.isGranted(it.key()));
    }
    // The register list is rebuilt on every call rather than updated, so its rows always follow
    // the model's current register order.
    m_registers->clear();
    for (const PermissionEditorModel::Register& r : m_model.registers()) {
        auto* item = new QListWidgetItem(r.name, m_registers);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(r.granted ? Qt::Checked : Qt::Unchecked);
    }
    m_showing = false;
}

void PermissionEditorWindow::companyChosen()
{
    if (m_showing) {
        return;
    }
    // With unsaved changes the model asks first; a failed save keeps the edited company.
    m_model.selectCompany(chosenId(m_company));
    // Repainting afterwards also puts the combo back on the model's company when the switch did
    // not happen.
    showModel();
}

void PermissionEditorWindow::copyRights()
{
    // Both IDs go to the model, with 0 meaning not chosen. On refusal the focus goes to the user
    // combo if no user was chosen, otherwise to the company combo.
    const int user = chosenId(m_sourceUser);
    const int company = chosenId(m_sourceCompany);
    if (!m_model.copyFrom(user, company)) {
        (user == 0 ? m_sourceUser : m_sourceCompany)->setFocus();
        return;
    }
    showModel();
}

// The company databases live on the stack for the whole modal run, and the window's model reaches
// them by reference.
void OpenPermissionEditor(QWidget* parent, RuntimeContext& ctx, int userId, const QString& fullName)
{
    DataSourceCompanyDatabases databases(ctx);
    PermissionEditorWindow window(ctx, databases, userId, fullName, parent);
    if (window.load()) {
        window.exec();
    }
}

} // namespace kasszel
