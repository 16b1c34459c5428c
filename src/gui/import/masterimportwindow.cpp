/*
 * Imports names from one chosen column of a workbook into the master table given at construction,
 * with a place for the offer. The constructor fills the shared column page with a column combo and
 * an offer-place combo, and sets a single-column string-list preview. It restores the remembered
 * choices from the settings. options() gathers the controls for each hook. Each successful step
 * exit writes its part back to the settings, while reading and storing go through m_import.
 */
#include "masterimportwindow.h"

#include "context/runtimecontext.h"
#include "gui/common/help.h"
#include "settings/settingsstore.h"
#include "spreadsheet/importfile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kasszel {

// m_import works on the company database for the same table as the window.
MasterImportWindow::MasterImportWindow(RuntimeContext& ctx, MasterTable table, QWidget* parent)
    : ImportWizard(ctx, QStringLiteral("TorzsImportForm"), MasterImportCaption(table),
                   helptopics::masterImport, parent),
      m_table(table), m_import(*ctx.companyDb, table)
{
    setFileIntro(
        QStringLiteral("A Tallózás gombra kattintva adja meg, mely Excel fájl-t szeretné importálni?"));
    QWidget* page = columnPage();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(
        QStringLiteral("Adja meg, hogy a táblázat melyik oszlopában található a beemelni kívánt adat:"),
        page));
    auto* columnRow = new QHBoxLayout;
    auto* columnLabel = new QLabel(MasterImportColumnLabel(table), page);
    columnCombo = new QComboBox(page);
    columnCombo->setObjectName(QStringLiteral("OszlopNev"));
    columnCombo->addItems(ImportColumnChoices());
    columnCombo->setMaxVisibleItems(20);
    columnLabel->setBuddy(columnCombo);
    columnRow->addWidget(columnLabel);
    columnRow->addWidget(columnCombo);
    columnRow->addWidget(new QLabel(QStringLiteral("oszlopban"), page));
    columnRow->addStretch();
    layout->addLayout(columnRow);
    layout->addWidget(new QLabel(
        QStringLiteral("A beemelni kívánt adatokat milyen típusú pénzmozgáshoz kívánja hozzárendelni?"),
        page));
    auto* offerRow = new QHBoxLayout;
    auto* offerLabel = new QLabel(QStringLiteral("Felajánlás helye:"), page);
    offerCombo = new QComboBox(page);
    offerCombo->setObjectName(QStringLiteral("Felajanlastipus"));
    offerCombo->addItems(MasterImportOfferPlaces());
    offerLabel->setBuddy(offerCombo);
    offerRow->addWidget(offerLabel);
    offerRow->addWidget(offerCombo);
    offerRow->addStretch();
    layout->addLayout(offerRow);
    layout->addStretch();
    layout->addWidget(new QLabel(importtexts::continueHint, page));

    m_preview = new QStringListModel(this);
    previewGrid->setModel(m_preview);
    m_preview->setHeaderData(0, Qt::Horizontal, MasterImportPreviewTitle(table));

    const MasterImportOptions o = ReadMasterImportOptions(*ctx.settings, table);
    fileEdit->setText(o.file);
    setRows(o.firstRow, o.lastRow);
    // A remembered column missing from the choices gives index -1, leaving the combo empty;
    // leaveColumnStep then refuses to go on.
    columnCombo->setCurrentIndex(int(ImportColumnChoices().indexOf(o.column)));
    offerCombo->setCurrentIndex(o.offerPlace);
}

MasterImportOptions MasterImportWindow::options() const
{
    MasterImportOptions o;
    o.file = fileEdit->text();
    o.firstRow = firstRow();
    o.lastRow = lastRow();
    o.column = columnCombo->currentText();
    // An offer combo with no selection reports -1, which is stored as 0.
    o.offerPlace = qMax(0, offerCombo->currentIndex());
    return o;
}

// An empty problem text means the file is acceptable; only then is step 1 saved to the settings.
bool MasterImportWindow::leaveFileStep()
{
    const QString problem = CheckImportFile(fileEdit->text());
    if (!problem.isEmpty()) {
        context().messages->showWarning(problem);
        browseButton->setFocus();
        return false;
    }
    WriteMasterImportFileStep(*context().settings, m_table, options());
    return true;
}

bool MasterImportWindow::leaveColumnStep()
{
    // An empty column, for example after an unknown remembered value, is refused; focus goes to
    // the combo before the warning.
    if (columnCombo->currentText().isEmpty()) {
        columnCombo->setFocus();
        context().messages->showWarning(importmessages::noColumn);
        return false;
    }
    WriteMasterImportColumnStep(*context().settings, m_table, options());
    return true;
}

bool MasterImportWindow::readTable(const StatusCallback& progress)
{
    QString error;
    // The error text filled in by m_import is what the user sees.
    if (!m_import.read(options(), progress, &error)) {
        context().messages->showWarning(error);
        return false;
    }
    return true;
}

void MasterImportWindow::showPreview()
{
    m_preview->setStringList(m_import.staged());
    m_preview->setHeaderData(0, Qt::Horizontal, MasterImportPreviewTitle(m_table));
    // The single column is set to the width of 80 zero digits.
    previewGrid->horizontalHeader()->resizeSection(
        0, previewGrid->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 80);
}

bool MasterImportWindow::finish()
{
    // Storing reports progress in the preview label. Afterwards the label is rewritten from the
    // current staged count, which replaces the last progress text.
    const bool stored = m_import.store(*context().messages, [this](const QString& text) {
        previewLabel->setText(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const int rows = stagedRows();
    previewLabel->setText(rows > 0 ? importmessages::rowsToView(rows) : importmessages::nothingToImport);
    return stored;
}

// The base class focuses steps 1 and 4; step 2 starts on the column combo.
void MasterImportWindow::stepShown(int step)
{
    ImportWizard::stepShown(step);
    if (step == 2) {
        columnCombo->setFocus();
    }
}

} // namespace kasszel
