/*
 * Imports workbook rows as vouchers into one register, as receipts or payments by kind. The
 * constructor sizes the window, builds a grid of one combo per import column and sets the preview
 * model. prepare() must succeed before the window is shown: it opens the register, names the
 * amount column, shows the rate controls only when the register needs them, and restores the
 * remembered choices. The step checks are VoucherImport's static checks on options(). Each exit
 * writes its step to the settings, and finish() checks again, asks for confirmation and then
 * imports.
 */
#include "voucherimportwindow.h"

#include "cashbook/voucherimportactions.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "gui/common/busycursor.h"
#include "gui/common/help.h"
#include "gui/common/windowpersistence.h"
#include "settings/settingsstore.h"
#include "spreadsheet/importfile.h"
#include "voucherpreviewmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// Sizes in 96-DPI pixels, scaled by the screen's logical DPI in the constructor.
constexpr int kMinimumWidth = 555;
constexpr int kMinimumHeight = 657;
constexpr int kOpeningWidth = 700;

// Text for one column's row: an empty label is filled in later, and an empty note adds no note
// widget.
struct ColumnText {
    ImportColumn column;
    QString label;
    QString note;
};
} // namespace

VoucherImportWindow::VoucherImportWindow(RuntimeContext& ctx, int registerId, VoucherImportKind kind,
                                         QWidget* parent)
    : ImportWizard(ctx, QStringLiteral("AdatImportForm"), VoucherImportCaption(kind),
                   helptopics::voucherImport, parent),
      m_import(ctx, registerId, kind), m_kind(kind)
{
    // Example: at 144 DPI the scale is 1.5, so the minimum asks for 832x985 before BoundedToScreen
    // limits it.
    const qreal scale = logicalDpiX() / 96.0;
    // Never more than a 1024x600 screen holds.
    setMinimumSize(BoundedToScreen(*this, QSize(int(kMinimumWidth * scale), int(kMinimumHeight * scale))));
    // Wide enough at first for the longest option's text; the size the user leaves is kept.
    resize(int(kOpeningWidth * scale), minimumHeight());
    buildColumnPage();
    m_preview = new VoucherPreviewModel(this);
    previewGrid->setModel(m_preview);
}

void VoucherImportWindow::buildColumnPage()
{
    // The Amount label is empty here because prepare() sets it from the register. The combos are
    // stored by column value, so this order only sets the rows of the grid.
    const std::array<ColumnText, kImportColumnCount> texts{{
        {ImportColumn::Date, QStringLiteral("Dátum*:"), QStringLiteral("(pl. számla kelte)")},
        {ImportColumn::Partner, QStringLiteral("Partner neve*:"), QString()},
        {ImportColumn::Document, QStringLiteral("Bizonylatszám*:"), QStringLiteral("(pl. számla sorszáma)")},
        {ImportColumn::Amount, QString(), QStringLiteral("(0-ás összegek nem kerülnek importálásra!)")},
        {ImportColumn::Title, QStringLiteral("Jogcím:"), VoucherImportTitleExample(m_kind)},
        {ImportColumn::Text, QStringLiteral("Szöveg (megjegyzés):"),
         QStringLiteral("(pl. \"számla kiegyenlítése\")")},
        {ImportColumn::Attachments, QStringLiteral("Mellékletek száma:"),
         QStringLiteral("(Csatolt alapbizonylatok száma, pl: 1)")},
        {ImportColumn::Currency, QStringLiteral("Pénznem:"),
         QStringLiteral("(Pénztár pénznemével nem egyező tételek kihagyása)")},
        {ImportColumn::Rate, QStringLiteral("Árfolyam:"), QString()},
    }};
    QWidget* page = columnPage();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(
        QStringLiteral("Adja meg, hogy a táblázatban melyik oszlopok felelnek meg az alábbi mezőknek:"),
        page));
    QFont bold = font();
    bold.setBold(true);
    // One grid for both groups, so that the combos stand in one column.
    auto* grid = new QGridLayout;
    // Only the note column stretches, so the labels and combos keep their natural width.
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    int row = 0;
    for (const ColumnText& t : texts) {
        // A bold group heading spanning all three grid columns comes before Date and before Title.
        if (t.column == ImportColumn::Date || t.column == ImportColumn::Title) {
            auto* group =
                new QLabel(t.column == ImportColumn::Date ? QStringLiteral("Alapadatok:")
                                                          : QStringLiteral("Kiegészítő (opcionális) adatok:"),
                           page);
            group->setFont(bold);
            grid->addWidget(group, row++, 0, 1, 3);
        }
        auto* label = new QLabel(t.label, page);
        auto* combo = new QComboBox(page);
        combo->setObjectName(ImportColumnSettingName(t.column));
        combo->addItems(ImportColumnChoices());
        combo->setMaxVisibleItems(20);
        label->setBuddy(combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        if (!t.note.isEmpty()) {
            auto* note = new QLabel(t.note, page);
            note->setWordWrap(true);
            grid->addWidget(note, row, 2);
        }
        m_combos[size_t(t.column)] = combo;
        m_labels[size_t(t.column)] = label;
        ++row;
    }
    layout->addWidget(new QLabel(QStringLiteral("(A kötelezően megadandó mező *-al jelölve!)"), page));
    skipDuplicatesBox = new QCheckBox(
        QStringLiteral("Automatikus kihagyás, ha az összes alapadat alapján található már megegyező tétel"),
        page);
    skipDuplicatesBox->setObjectName(QStringLiteral("CBKihagyas"));
    addRatesBox =
        new QCheckBox(QStringLiteral("Árfolyamtörzs automatikus bővítése (új árfolyam esetén)"), page);
    addRatesBox->setObjectName(QStringLiteral("CBArfolyamBovit"));
    layout->addWidget(skipDuplicatesBox);
    layout->addWidget(addRatesBox);
    layout->addStretch();
    layout->addWidget(new QLabel(importtexts::continueHint, page));
}

// Fails, with no further setup, when the register cannot be opened.
bool VoucherImportWindow::prepare()
{
    if (!m_import.open(*context().messages)) {
        return false;
    }
    m_labels[size_t(ImportColumn::Amount)]->setText(m_import.amountLabel());
    const bool foreign = m_import.rateColumnShown();
    // The rate label, the rate combo and the rate-list option are shown together, only when the
    // register uses a rate.
    for (QWidget* w :
         {static_cast<QWidget*>(m_labels[size_t(ImportColumn::Rate)]),
          static_cast<QWidget*>(m_combos[size_t(ImportColumn::Rate)]), static_cast<QWidget*>(addRatesBox)}) {
        w->setVisible(foreign);
    }
    const VoucherImportOptions o = ReadVoucherImportOptions(*context().settings, m_kind);
    fileEdit->setText(o.file);
    setRows(o.firstRow, o.lastRow);
    for (int i = 0; i < kImportColumnCount; ++i) {
        // A remembered letter missing from the choices gives index -1, leaving that combo empty.
        m_combos[size_t(i)]->setCurrentIndex(
            int(ImportColumnChoices().indexOf(o.columns.letters[size_t(i)])));
    }
    skipDuplicatesBox->setChecked(o.skipDuplicates);
    addRatesBox->setChecked(o.addRates);
    return true;
}

VoucherImportOptions VoucherImportWindow::options() const
{
    VoucherImportOptions o;
    o.file = fileEdit->text();
    o.firstRow = firstRow();
    o.lastRow = lastRow();
    for (int i = 0; i < kImportColumnCount; ++i) {
        // A rate column hidden for a forint register is not read.
        o.columns.letters[size_t(i)] =
            m_combos[size_t(i)]->isVisibleTo(columnPage()) || i != int(ImportColumn::Rate)
                ? m_combos[size_t(i)]->currentText()
                : QString();
    }
    o.skipDuplicates = skipDuplicatesBox->isChecked();
    o.addRates = addRatesBox->isChecked();
    return o;
}

bool VoucherImportWindow::leaveFileStep()
{
    // Settings are written only after the check passes.
    const ImportCheck check = VoucherImport::checkFileStep(options());
    if (!check.ok()) {
        context().messages->showWarning(check.message);
        browseButton->setFocus();
        return false;
    }
    WriteVoucherImportFileStep(*context().settings, m_kind, options());
    return true;
}

bool VoucherImportWindow::leaveColumnStep()
{
    const ImportCheck check = VoucherImport::checkColumnStep(options());
    if (!check.ok()) {
        // The check names the column whose combo gets the focus, and focus is set before the
        // warning.
        columnCombo(*check.focus)->setFocus();
        context().messages->showWarning(check.message);
        return false;
    }
    WriteVoucherImportColumnStep(*context().settings, m_kind, options());
    return true;
}

bool VoucherImportWindow::readTable(const StatusCallback& progress)
{
    QString error;
    // The current date is passed to the read together with the options.
    if (!m_import.read(options(), QDate::currentDate(), progress, &error)) {
        context().messages->showWarning(error);
        return false;
    }
    return true;
}

void VoucherImportWindow::showPreview()
{
    // The model gets a pointer to the staged rows together with the register's decimals and
    // currency.
    m_preview->setRows(&m_import.staged(), m_import.registerSettings().decimals,
                       m_import.registerSettings().currency);
    // The rate column appears only when the register shows rates.
    previewGrid->setColumnHidden(VoucherPreviewModel::Rate, !m_import.rateColumnShown());
    previewGrid->resizeColumnsToContents();
}

// The store pre-check and the confirmation (default No) both come before anything is imported.
// Returning true lets next() close the window with OK.
bool VoucherImportWindow::finish()
{
    MessageInterface& messages = *context().messages;
    if (const ActionAnswer check = CheckStoreImportedVouchers(context(), m_import); !check) {
        messages.showWarning(check.message);
        return false;
    }
    if (!messages.askYes(voucherimportmessages::confirm, captions::question, MessageInterface::Answer::No)) {
        return false;
    }
    // Kept so that the row-count text comes back after the progress messages.
    const QString shown = previewLabel->text();
    const ActionAnswer answer = ImportVouchers(context(), m_import, [this](const QString& text) {
        previewLabel->setText(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    previewLabel->setText(shown);
    if (!answer) {
        // A failure with an empty message shows no warning.
        if (!answer.message.isEmpty()) {
            messages.showWarning(answer.message);
        }
        return false;
    }
    messages.showInfo(answer.message);
    return true;
}

// The base class focuses steps 1 and 4; step 2 starts on the Date combo.
void VoucherImportWindow::stepShown(int step)
{
    ImportWizard::stepShown(step);
    if (step == 2) {
        columnCombo(ImportColumn::Date)->setFocus();
    }
    // The preview takes the whole screen; going back gives the window its size again.
    if (step == 4 && isVisible()) {
        showMaximized();
    } else if (step == 3 && isMaximized()) {
        showNormal();
    }
}

} // namespace kasszel
