/*
 * Master data window: a category tree beside the ListWindow grid, plus a rate panel and
 * spreadsheet buttons shown only for the categories that use them. Selecting a tree node calls
 * chooseCategory. That stores m_category, the state every action tests first, and adapts the
 * panel, buttons, help topic and caption before showList. fetchRows returns rows only once a
 * category is set. New, modify, delete, export and import each check the category, then the
 * matching permission code, then open their window and refresh the list after success.
 */
#include "masterdatawindow.h"

#include "context/runtimecontext.h"
#include "db/database.h"
#include "gui/common/help.h"
#include "gui/common/workbookexport.h"
#include "gui/import/masterimportwindow.h"
#include "gui/online/onlinewait.h"
#include "masterdata/masterdeletion.h"
#include "masterdata/masterlistworkbook.h"
#include "masterrecordwindow.h"
#include "online/ratedownload.h"
#include "settings/settingkeys.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kasszel {

namespace {
const QString kCaption = QStringLiteral("Törzsadatok karbantartása");
const QString kHelp = helptopics::masterData;
const QString kRateHelp = helptopics::exchangeRate;
constexpr int kMinimumWidth = 702;
constexpr int kMinimumHeight = 511;
} // namespace

MasterDataWindow::MasterDataWindow(RuntimeContext& ctx, QWidget* parent)
    : ListWindow(ctx, QStringLiteral("TorzsfoForm"), kCaption, QString(), kHelp, {},
                 MasterListSort(MasterTable::Registers), parent)
{
    // Only the width follows the screen's logical DPI against 96. At 144 DPI the minimum becomes
    // 702 * 144 / 96 = 1053; the height stays 511.
    setMinimumWidth(kMinimumWidth * logicalDpiX() / 96);
    setMinimumHeight(kMinimumHeight);
    resize(minimumWidth() + 60, 560);
    setHeaderCaption(QStringLiteral("Válasszon kategóriát!"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("KategoriaTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(150);
    for (const MasterCategory& c : MasterCategories()) {
        auto* item = new QTreeWidgetItem(m_tree, {c.node});
        // The table is kept as an int in UserRole. The selection handler and chooseCategory both
        // read it back from there.
        item->setData(0, Qt::UserRole, int(c.table));
    }
    addBesideGrid(m_tree);
    // The tree is made after the list: Tab from a category goes to its records, not past them.
    setTabOrder(m_tree, grid());
    // A category is chosen by selecting it: the tree getting the focus only marks its first
    // node as current, which must not open a list yet.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        // value(0) gives null when the selection is empty, so clearing it chooses nothing.
        if (QTreeWidgetItem* item = m_tree->selectedItems().value(0)) {
            chooseCategory(MasterTable(item->data(0, Qt::UserRole).toInt()));
        }
    });

    m_ratePanel = buildRatePanel();
    // The rate panel stays hidden until the rates category is chosen.
    m_ratePanel->hide();
    addBelowGrid(m_ratePanel);

    addButton(QStringLiteral("Új tétel"), QKeySequence(Qt::Key_Insert), [this] { newRecord(); });
    addButton(QStringLiteral("Módosítás"), QKeySequence(), [this] {
        modifyCurrent();
    })->setToolTip(QStringLiteral("[ Enter ]"));
    addButton(QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteCurrent(); });
    addButton(QStringLiteral("Frissítés"), QKeySequence(), [this] {
        refresh();
    })->setToolTip(QStringLiteral("[ F5 ]"));
    // Spreadsheet export and import belong to the name lists: shown only with them.
    m_export = addButton(QStringLiteral("Excelbe ment"), QKeySequence(Qt::ALT | Qt::Key_X),
                         [this] { exportList(); });
    m_import = addButton(QStringLiteral("Excel import"), QKeySequence(Qt::ALT | Qt::Key_I),
                         [this] { importNames(); });
    m_export->hide();
    m_import->hide();
    addButton(QStringLiteral("Bezárás"), QKeySequence(), [this] {
        reject();
    })->setToolTip(QStringLiteral("[ Esc ]"));

    addMenuItem(QStringLiteral("Tételhez kapcsolódó műveletek:"), {}, true);
    addMenuItem(QStringLiteral("Módosítás"), [this] { modifyCurrent(); });
    addMenuItem(QStringLiteral("Törlés"), [this] { deleteCurrent(); });
}

QGroupBox* MasterDataWindow::buildRatePanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Árfolyamok frissítése"), this);
    panel->setObjectName(QStringLiteral("ArfolyamPanel"));
    auto* rows = new QVBoxLayout(panel);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    auto* yearLabel = new QLabel(QStringLiteral("Tárgyév:"), panel);
    m_year = new QComboBox(panel);
    m_year->setObjectName(QStringLiteral("TargyevCombo"));
    // The list holds the current year and the two before it, oldest first. For a current year Y
    // the items are Y-2, Y-1 and Y, and the last one, Y, is selected.
    const int thisYear = QDate::currentDate().year();
    for (int y = thisYear - 2; y <= thisYear; ++y) {
        m_year->addItem(QString::number(y), y);
    }
    m_year->setCurrentIndex(m_year->count() - 1);
    yearLabel->setBuddy(m_year);
    m_download = new QPushButton(QStringLiteral("MNB árfolyamok letöltése internetről"), panel);
    m_download->setObjectName(QStringLiteral("MnbLetoltesBtn"));
    // Without auto-default the button cannot become the dialog's default when it gets focus, so
    // Enter in the window never starts a download.
    m_download->setAutoDefault(false);
    connect(m_download, &QPushButton::clicked, this, &MasterDataWindow::downloadRates);
    m_automaticRates = new QCheckBox(
        QStringLiteral("A program indulásakor mindig automatikusan töltse le az árfolyamokat"), panel);
    m_automaticRates->setObjectName(QStringLiteral("AutomatikusArfolyamCB"));
    // clicked fires only for user clicks, so setChecked in chooseCategory does not write the flag
    // back. The flag is stored per current company.
    connect(m_automaticRates, &QCheckBox::clicked, this, [this](bool on) {
        context().settings->writeFlag(settingkeys::automaticRateDownload(context().currentCompanyId), on);
    });
    row->addWidget(yearLabel);
    row->addWidget(m_year);
    row->addWidget(m_download);
    row->addStretch(1);
    rows->addWidget(m_automaticRates);
    return panel;
}

void MasterDataWindow::downloadRates()
{
    OnlineWait wait(this);
    WebClient web;
    RateDownloadOptions options;
    options.wait = wait.feedback();
    const QVariant year = m_year->currentData();
    // Data is invalid when the combo has no current item; then no year is passed.
    const std::optional<int> chosen = year.isValid() ? std::optional<int>(year.toInt()) : std::nullopt;
    // The list is reloaded, keeping the current row, only when the download stored at least one
    // rate.
    if (DownloadRatesOnRequest(context(), web, chosen, options).anyStored()) {
        refreshKeepingCurrent();
    }
}

void MasterDataWindow::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    // Before any category is chosen, focus starts in the tree so the keyboard user picks one
    // first.
    if (!m_category) {
        m_tree->setFocus();
    }
}

void MasterDataWindow::chooseCategory(MasterTable table)
{
    const MasterCategory& c = MasterCategoryOf(table);
    m_category = table;
    {
        // Blocking stops setCurrentItem from emitting itemSelectionChanged, which would call
        // chooseCategory again through the handler set up in the constructor.
        const QSignalBlocker block(m_tree);
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
            if (m_tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == int(table)) {
                m_tree->setCurrentItem(m_tree->topLevelItem(i));
            }
        }
    }
    const bool rates = table == MasterTable::Rates;
    m_ratePanel->setVisible(rates);
    if (rates) {
        // The check box is read again from the company's setting each time the rates category is
        // shown.
        m_automaticRates->setChecked(
            context().settings->readFlag(settingkeys::automaticRateDownload(context().currentCompanyId)));
    }
    m_export->setVisible(c.spreadsheet);
    m_import->setVisible(c.spreadsheet);
    setHelpTopic(rates ? kRateHelp : kHelp);
    setHeaderCaption(kCaption + QStringLiteral(" (") + c.node + QLatin1Char(')'));
    showList(c.fields, MasterListSort(table), c.listKey);
}

QList<ListRow> MasterDataWindow::fetchRows(const ListSort& sort)
{
    QList<ListRow> rows;
    // With no category yet, the grid gets no rows.
    if (!m_category) {
        return rows;
    }
    for (const MasterListRow& r : MasterListRows(*context().companyDb, *m_category, sort)) {
        rows.append({r.id, r.values, r.isDefault});
    }
    return rows;
}

void MasterDataWindow::editRecord(int id)
{
    // This dereferences m_category without a check; newRecord and modifyCurrent test it before
    // calling here.
    const MasterCategory& c = MasterCategoryOf(*m_category);
    MasterRecordWindow editor(context(), c.table, id, MasterTableNoun(c.table), this);
    // When loading fails, no editor opens and focus stays where it was.
    if (!editor.load()) {
        return;
    }
    const bool saved = editor.exec() == QDialog::Accepted;
    // Focus goes back to the grid whether the editor was saved or cancelled.
    grid()->setFocus();
    if (saved) {
        // The saved id is passed. For a new record, opened with id 0, that is the id it received
        // when saved.
        refresh(int(editor.savedId()));
    }
}

void MasterDataWindow::exportList()
{
    // Nothing is exported without a category, for a category without spreadsheet support, or when
    // the grid is empty.
    if (!m_category || !MasterCategoryOf(*m_category).spreadsheet || model()->rowCount() == 0) {
        return;
    }
    const MasterTable table = *m_category;
    if (!ProceedOrWarn(CheckPermission(context(), MasterDataPermissionCode(MasterTableName(table),
                                                                           permcodes::suffixExcelExport)),
                       *context().messages)) {
        return;
    }
    // The search box is disabled while the export runs. The rows are read again from the database
    // in the current sort, not taken from the grid.
    searchBox()->setEnabled(false);
    const QList<MasterListRow> rows = MasterListRows(*context().companyDb, table, sort());
    ExportWorkbook(this, context(), MasterListWorkbookName(table),
                   [&](const QString& path, QString* failure) {
                       return SaveMasterListWorkbook(table, rows, path, failure);
                   });
    searchBox()->setEnabled(true);
    grid()->setFocus();
}

void MasterDataWindow::importNames()
{
    if (!m_category || !MasterCategoryOf(*m_category).spreadsheet) {
        return;
    }
    const MasterTable table = *m_category;
    if (!ProceedOrWarn(CheckPermission(context(), MasterDataPermissionCode(MasterTableName(table),
                                                                           permcodes::suffixExcelImport)),
                       *context().messages)) {
        return;
    }
    MasterImportWindow wizard(context(), table, this);
    // The list is reloaded only when the import wizard was accepted.
    if (wizard.exec() == QDialog::Accepted) {
        refresh();
    }
    grid()->setFocus();
}

void MasterDataWindow::newRecord()
{
    if (!m_category) {
        return;
    }
    const QString code = MasterDataPermissionCode(MasterTableName(*m_category), permcodes::suffixNew);
    if (ProceedOrWarn(CheckPermission(context(), code), *context().messages)) {
        editRecord(0);
    }
}

void MasterDataWindow::modifyCurrent()
{
    if (!m_category) {
        return;
    }
    const int id = currentId();
    // For registers with an existing row (id above 0), the register's own permission is checked
    // first. The general modify permission must pass too.
    if (*m_category == MasterTable::Registers && id > 0 &&
        !ProceedOrWarn(CheckPermission(context(), RegisterPermissionCode(id)), *context().messages)) {
        return;
    }
    const QString code = MasterDataPermissionCode(MasterTableName(*m_category), permcodes::suffixModify);
    if (!ProceedOrWarn(CheckPermission(context(), code), *context().messages)) {
        return;
    }
    // An empty grid turns modify into new, which then checks the new-record permission as well.
    if (model()->rowCount() == 0) {
        newRecord();
        return;
    }
    editRecord(id);
}

void MasterDataWindow::deleteCurrent()
{
    if (!m_category || model()->rowCount() == 0) {
        return;
    }
    // The list is refreshed only when the deletion reports success.
    if (DeleteMasterRecord(context(), *m_category, currentId())) {
        refresh();
    }
}

} // namespace kasszel
