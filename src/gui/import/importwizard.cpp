/*
 * Runs a four-step import dialog over a stacked widget whose page index is always the step minus
 * one: file and row range, the import's own column page, the reading with its log, then the
 * preview. Subclasses fill the column page through columnPage() and supply the checks, reading,
 * log, preview and storing through the pure virtual hooks. next() drives the flow and calls them
 * in order: leaveFileStep, leaveColumnStep, readTable with readLog, showPreview and stagedRows,
 * then finish. m_step, set only by goTo, selects the page, the title, the Back button's visibility
 * and the stepShown focus hook.
 */
#include "importwizard.h"

#include "common/filehelpers.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "gui/common/busycursor.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/headerband.h"
#include "gui/common/noticepanel.h"
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"
#include "spreadsheet/importfile.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// Row numbers: digits only, as many as the largest sheet has rows (1 048 576).
constexpr int kRowDigits = 7;

// Indexed by step minus one in goTo; a step outside 1 to 4 gets an empty title from value().
const QStringList kStepTitles{QStringLiteral("1. lépés: Táblázat megadása"),
                              QStringLiteral("2. lépés: Beállítások megadása"),
                              QStringLiteral("3. lépés: Táblázat adatainak ellenőrzése"),
                              QStringLiteral("4. lépés: Beemelni kívánt adatok megtekintése (előnézet)")};

// Builds a row-number field that takes at most kRowDigits digits. The validator is parented to the
// edit, so it goes when the edit goes.
QLineEdit* rowEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(kRowDigits);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(kRowDigits)), edit));
    // Width of seven zero digits plus 16 pixels of room for the frame.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    // Left empty or below 1, the row becomes 1.
    QObject::connect(edit, &QLineEdit::editingFinished, edit,
                     [edit] { edit->setText(QString::number(ImportRowNumber(edit->text()))); });
    return edit;
}
} // namespace

// The window is resizable and opens on step 1, which buildLayout selects.
ImportWizard::ImportWizard(RuntimeContext& ctx, const QString& windowName, const QString& caption,
                           const QString& helpTopic, QWidget* parent)
    : KasszelDialog(ctx, windowName, Sizing::Resizable, helpTopic, parent)
{
    setWindowTitle(caption);
    buildLayout(caption);
}

// Stacks the header, the step title, the pages and the button row vertically. The pages and the
// buttons must exist before the shortcut loop and goTo(1) use them.
void ImportWizard::buildLayout(const QString& caption)
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 8);
    m_header = new HeaderBand(caption, this);
    main->addWidget(m_header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    m_stepTitle = new QLabel(this);
    m_stepTitle->setObjectName(QStringLiteral("LepesCimke"));
    QFont bold = m_stepTitle->font();
    bold.setBold(true);
    m_stepTitle->setFont(bold);
    body->addWidget(m_stepTitle);

    m_pages = new QStackedWidget(this);
    m_columnPage = new QWidget(this);
    m_columnPage->setObjectName(QStringLiteral("BeallitasokLap"));
    // Adding order fixes the page indices 0 to 3 that goTo relies on; the column page is an empty
    // placeholder here.
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(m_columnPage);
    m_pages->addWidget(buildReadPage());
    m_pages->addWidget(buildPreviewPage());
    body->addWidget(m_pages, 1);
    main->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addWidget(makeHelpLink());
    buttons->addStretch();
    backButton = MakeDialogButton(this, QStringLiteral("&Vissza"), QStringLiteral("VisszaBtn"),
                                  QStringLiteral("[Alt+V]"), 90);
    nextButton = MakeDialogButton(this, QStringLiteral("&Tovább"), QStringLiteral("TovabbBtn"),
                                  QStringLiteral("[Alt+T]"), 90);
    cancelButton = MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"),
                                    QStringLiteral("[Esc]"), 90);
    buttons->addWidget(backButton);
    buttons->addWidget(nextButton);
    buttons->addWidget(cancelButton);
    main->addLayout(buttons);
    // Enter presses "Tovább" unless Enter moves between the fields.
    nextButton->setDefault(context().settings->read(settingkeys::navigation) != QLatin1String("Enter"));
    // The keys are bound here, not left to the captions' marked letters.
    for (auto [button, key] : {std::pair{nextButton, Qt::Key_T}, std::pair{backButton, Qt::Key_V},
                               std::pair{browseButton, Qt::Key_A}}) {
        // Clears the caption-mnemonic shortcut so the key has only one binding. The QShortcut
        // clicks only a visible button: Alt+V does nothing on step 1, where Back is hidden, and
        // Alt+A does nothing once the file page is no longer shown. browseButton is created in
        // buildFilePage above, so this loop must run after it.
        button->setShortcut(QKeySequence());
        connect(new QShortcut(QKeySequence(Qt::ALT | key), this), &QShortcut::activated, button, [button] {
            if (button->isVisible()) {
                button->click();
            }
        });
    }
    connect(nextButton, &QPushButton::clicked, this, &ImportWizard::next);
    connect(backButton, &QPushButton::clicked, this, &ImportWizard::back);
    connect(cancelButton, &QPushButton::clicked, this, &ImportWizard::reject);
    // Called inside the base constructor, so the virtual stepShown resolves to ImportWizard's own
    // version here, not to a subclass override.
    goTo(1);
}

// Step 1: a backup notice, an optional intro line, the read-only file path with its browse button,
// and the first and last row fields.
QWidget* ImportWizard::buildFilePage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MakeNoticePanel(page, QStringLiteral("FIGYELMEZTETÉS!"), importmessages::backupAdvice));
    m_fileIntro = new QLabel(page);
    m_fileIntro->setWordWrap(true);
    // Stays hidden until setFileIntro gives it non-empty text.
    m_fileIntro->hide();
    layout->addWidget(m_fileIntro);
    auto* fileRow = new QHBoxLayout;
    fileEdit = new QLineEdit(page);
    fileEdit->setObjectName(QStringLiteral("FajlnevEdit"));
    // Read-only, so the path changes only through browse() or code that sets it.
    fileEdit->setReadOnly(true);
    browseButton = new QPushButton(QStringLiteral("T&allózás"), page);
    browseButton->setObjectName(QStringLiteral("TallozasBtn"));
    browseButton->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(importtexts::openFilter); });
    fileRow->addWidget(fileEdit, 1);
    fileRow->addWidget(browseButton);
    layout->addLayout(fileRow);

    auto* firstLabel = new QLabel(QStringLiteral("A táblázat hányadik sorától induljon a beolvasás?"), page);
    firstRowEdit = rowEdit(page, QStringLiteral("EditInduloSor"));
    auto* firstNote =
        new QLabel(QStringLiteral("(Amennyiben a táblázat első sora fejlécet tartalmaz, úgy adja meg, "
                                  "hogy legalább a 2. sortól induljon a beolvasás!)"),
                   page);
    firstNote->setWordWrap(true);
    auto* lastLabel = new QLabel(QStringLiteral("A táblázat hányadik soráig tartson a beolvasás?"), page);
    lastRowEdit = rowEdit(page, QStringLiteral("EditZaroSor"));
    for (auto [label, edit] : {std::pair{firstLabel, firstRowEdit}, std::pair{lastLabel, lastRowEdit}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(edit);
        row->addStretch();
        label->setBuddy(edit);
        layout->addLayout(row);
        // The header-row hint goes directly under the first-row line, before the last-row line.
        if (edit == firstRowEdit) {
            layout->addWidget(firstNote);
        }
    }
    layout->addStretch();
    layout->addWidget(new QLabel(importtexts::continueHint, page));
    return page;
}

// Step 3: a progress line that read() updates while reading, the read-only log and a notice about
// fixing the workbook.
QWidget* ImportWizard::buildReadPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    progressLabel = new QLabel(page);
    progressLabel->setObjectName(QStringLiteral("FolyamatCimke"));
    layout->addWidget(progressLabel);
    auto* logLabel = new QLabel(QStringLiteral("Hibák, figyelmeztetések:"), page);
    logView = new QPlainTextEdit(page);
    logView->setObjectName(QStringLiteral("EllenorNaplo"));
    logView->setReadOnly(true);
    logLabel->setBuddy(logView);
    layout->addWidget(logLabel);
    layout->addWidget(logView, 1);
    layout->addWidget(MakeNoticePanel(page, QStringLiteral("FIGYELMEZTETÉS!"), importmessages::fixAdvice));
    layout->addWidget(new QLabel(importtexts::continueHint, page));
    return page;
}

// Step 4: a read-only grid that selects one whole row at a time. The model is set by the subclass.
QWidget* ImportWizard::buildPreviewPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    previewLabel = new QLabel(page);
    previewLabel->setObjectName(QStringLiteral("ElonezetCimke"));
    previewGrid = new QTableView(page);
    previewGrid->setObjectName(QStringLiteral("ElonezetGrid"));
    previewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    previewGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    previewGrid->verticalHeader()->hide();
    // Row height is the font's line height plus 6 pixels.
    previewGrid->verticalHeader()->setDefaultSectionSize(previewGrid->fontMetrics().height() + 6);
    layout->addWidget(previewLabel);
    layout->addWidget(previewGrid, 1);
    layout->addWidget(new QLabel(importtexts::continueHint, page));
    return page;
}

void ImportWizard::setFileIntro(const QString& text)
{
    m_fileIntro->setText(text);
    m_fileIntro->setVisible(!text.isEmpty());
}

// Parses through ImportRowNumber, like the editingFinished handler, so text not yet committed is
// read by the same rule.
int ImportWizard::firstRow() const
{
    return ImportRowNumber(firstRowEdit->text());
}

int ImportWizard::lastRow() const
{
    return ImportRowNumber(lastRowEdit->text());
}

void ImportWizard::setRows(int first, int last)
{
    firstRowEdit->setText(QString::number(first));
    lastRowEdit->setText(QString::number(last));
}

// Opens in the folder of the current path. Cancelling, or getting no selection, leaves the path as
// it was.
void ImportWizard::browse(const QString& filter)
{
    QFileDialog dialog(this, QStringLiteral("Fájlnév megadása"), FolderOf(fileEdit->text()), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // Stored with the platform's separators, for example backslashes on Windows.
        fileEdit->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    }
}

// Example: goTo(3) shows page index 2, the read page, with the third title, and shows Back.
void ImportWizard::goTo(int step)
{
    m_step = step;
    m_pages->setCurrentIndex(step - 1);
    m_stepTitle->setText(kStepTitles.value(step - 1));
    backButton->setVisible(step > 1);
    stepShown(step);
}

void ImportWizard::stepShown(int step)
{
    if (step == 1) {
        browseButton->setFocus();
    } else if (step == 4) {
        previewGrid->setFocus();
    }
}

// Ignored while busy, so a click during a read or store cannot start the flow again. From step 2,
// read() moves to step 3 itself and may go straight on to 4.
void ImportWizard::next()
{
    if (IsBusy()) {
        return;
    }
    switch (m_step) {
    case 1:
        if (leaveFileStep()) {
            goTo(2);
        }
        break;
    case 2:
        if (leaveColumnStep()) {
            read();
        }
        break;
    case 3:
        // With a non-empty log, the user must confirm (default No) to reach the preview; declining
        // keeps step 3.
        if (!readLog().isEmpty() &&
            !context().messages->askYes(importmessages::continueDespite, captions::question,
                                        MessageInterface::Answer::No)) {
            return;
        }
        goTo(4);
        break;
    case 4:
        if (finish()) {
            accept();
        } else {
            // A failed finish keeps the window open on the preview with the grid focused.
            previewGrid->setFocus();
        }
        break;
    }
}

// Step 4 back to 3 shows the log of the last read again; it is not read anew.
void ImportWizard::back()
{
    if (IsBusy() || m_step <= 1) {
        return;
    }
    goTo(m_step - 1);
}

// Shows step 3 before reading so that its progress label is visible while the hook runs.
void ImportWizard::read()
{
    goTo(3);
    progressLabel->clear();
    logView->clear();
    bool readable = false;
    {
        // The busy cursor is scoped to the reading alone, so it is gone before any question or the
        // switch to another page.
        BusyCursor busy;
        readable = readTable([this](const QString& text) {
            progressLabel->setText(text);
            // Repaints the new progress text without letting clicks or keys in during the read.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    if (!readable) {
        // readTable has already warned; the user goes back to the column choices.
        goTo(2);
        return;
    }
    logView->setPlainText(readLog().join(QLatin1Char('\n')));
    showPreview();
    const int rows = stagedRows();
    // Zero staged rows shows the nothing-to-import text instead of a count.
    previewLabel->setText(rows > 0 ? importmessages::rowsToView(rows) : importmessages::nothingToImport);
    // With a clean log, step 3 is skipped; otherwise it stays shown so the user can read the
    // warnings.
    if (readLog().isEmpty()) {
        goTo(4);
    }
}

// Also reached by Mégse. Closing is refused while busy, so a read or store in progress cannot be
// cut off.
void ImportWizard::reject()
{
    if (IsBusy()) {
        return;
    }
    KasszelDialog::reject();
}

} // namespace kasszel
