/*
 * The cash report dialog over a CashReport. It shows the denomination counts through
 * DenominationModel, the counted total in a footer whose colour follows totalMatches, and option
 * boxes that are forwarded to the report's setters. OK asks the report to confirm and then shows
 * its document in the preview; the dialog stays open afterwards. The free functions run the dialog
 * for a given report or for a checked period.
 */
#include "cashreportdialog.h"

#include "cashbook/cashreportactions.h"
#include "cashbook/journalcriteria.h"
#include "context/runtimecontext.h"
#include "denominationmodel.h"
#include "gui/common/confirmbuttons.h"
#include "gui/common/help.h"
#include "previewwindow.h"
#include "print/output/printjob.h"
#include "print/voucher/voucherprintsettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// The footer's colours: red while the count differs from the closing balance, green when equal.
const QColor kMismatchColour = StoredColour(QStringLiteral("8421631"));
const QColor kMatchColour = StoredColour(QStringLiteral("12122813"));

// Counts are typed as digits. A decimal separator is let through so that the count can
// refuse a fraction with its message: dropping the key would join the decimals to the count.
class CountDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Accepts up to nine digits or spaces, then optionally one separator with up to four digits.
    // E.g. "12 345" and "3,5" pass, while "12a" is refused at the key.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        e->setAlignment(Qt::AlignRight);
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[\\d ]{0,9}([.,]\\d{0,4})?")), e));
        return e;
    }
};

// A named option box with its starting state and an optional tooltip.
QCheckBox* optionBox(QWidget* parent, const QString& name, const QString& text, bool checked,
                     const QString& hint = QString())
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    box->setToolTip(hint);
    return box;
}

const QString kRowLinesHint = QStringLiteral("Minden sort vízszintes vonallal különít el egymástól.");
const QString kShadingHint = QStringLiteral("Minden második sort halvány szürke színnel jelez.");
} // namespace

CashReportDialog::CashReportDialog(RuntimeContext& ctx, CashReport& report, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("PenztarjelentesForm"), Sizing::Resizable, helptopics::cashReport,
                    parent),
      m_report(report)
{
    setWindowTitle(report.dialogTitle());
    // 641 is scaled from 96 dpi. E.g. at 144 dpi the minimum width is 641 * 144 / 96 = 961.
    setMinimumWidth(641 * logicalDpiX() / 96);
    const CashReportData& d = report.data();
    const CashReportOptions& o = report.options();
    // Without denominations the warning panel is shown, and the grid, the total and the two
    // denomination options are disabled.
    const bool available = report.denominationsAvailable();

    auto* prompt = new QLabel(cashreportmessages::prompt, this);
    m_model = new DenominationModel(report.denominations(), d.currency, d.decimals, *ctx.messages, this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("CimletGrid"));
    grid->setModel(m_model);
    // Only column 0, the counts, gets the digit-only editor.
    grid->setItemDelegateForColumn(0, new CountDelegate(grid));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    totalLabel = new QLabel(this);
    totalLabel->setObjectName(QStringLiteral("OsszegFooter"));
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalLabel->setAutoFillBackground(true);
    totalLabel->setMargin(3);
    closingLabel = new QLabel(report.closingLabel(), this);
    closingLabel->setObjectName(QStringLiteral("ZaroEgyenlegLabel"));
    QFont bold = closingLabel->font();
    bold.setBold(true);
    closingLabel->setFont(bold);

    warningPanel = new QWidget(this);
    warningPanel->setObjectName(QStringLiteral("FigyelemPanel"));
    auto* warningLayout = new QVBoxLayout(warningPanel);
    auto* warningTitle = new QLabel(QStringLiteral("FIGYELEM!"), warningPanel);
    warningTitle->setFont(bold);
    warningTitle->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto* warningText = new QLabel(cashreportmessages::noDenominations, warningPanel);
    warningText->setWordWrap(true);
    warningLayout->addWidget(warningTitle);
    warningLayout->addWidget(warningText);

    automaticBox =
        optionBox(this, QStringLiteral("AutoCimletCB"),
                  QStringLiteral("A program töltse ki automatikusan a címletezés táblázatot"), o.automatic);
    withoutBox =
        optionBox(this, QStringLiteral("CimletNelkulCB"),
                  QStringLiteral("Pénztárjelentés nyomtatása címletezés nélkül"), o.withoutDenominations);
    rowLinesBox = optionBox(this, QStringLiteral("RacsozasCB"), QStringLiteral("Sor segéd rácsozás"),
                            o.style.rowLines, kRowLinesHint);
    shadingBox = optionBox(this, QStringLiteral("SatirozasCB"), QStringLiteral("Sor segéd satírozás"),
                           o.style.shading, kShadingHint);
    documentsBox = optionBox(this, QStringLiteral("BizonylatszamCB"),
                             QStringLiteral("Bizonylatszám feltüntetése a szövegben"), o.withDocuments);
    auto* options = new QGroupBox(QStringLiteral("Egyéb beállítások:"), this);
    auto* optionLayout = new QVBoxLayout(options);
    for (QCheckBox* box : {automaticBox, withoutBox, rowLinesBox, shadingBox, documentsBox}) {
        optionLayout->addWidget(box);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(grid, 1);
    layout->addWidget(totalLabel);
    layout->addWidget(closingLabel);
    layout->addWidget(warningPanel);
    layout->addWidget(options);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeHelpLink());
    bottom->addLayout(MakeConfirmButtons(this, &okButton));
    layout->addLayout(bottom);

    warningPanel->setVisible(!available);
    grid->setEnabled(available);
    totalLabel->setVisible(available);
    // Room for a forint register's twelve denominations without scrolling.
    const int rows = std::clamp(m_model->rowCount(), 4, 12);
    // The header, the chosen number of rows at default height and both frames. E.g. three
    // denominations still get four rows, and twenty get twelve with scrolling.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
    automaticBox->setEnabled(available);
    withoutBox->setEnabled(available);

    connect(m_model, &DenominationModel::countsChanged, this, &CashReportDialog::showTotal);
    // Switching automatic filling makes the report refill the counts. The model reloads and the
    // current cell returns to the first count.
    connect(automaticBox, &QCheckBox::toggled, this, [this](bool on) {
        m_report.setAutomatic(on);
        m_model->reload();
        grid->setCurrentIndex(m_model->index(0, 0));
    });
    connect(withoutBox, &QCheckBox::toggled, this, [this](bool on) { m_report.setWithoutDenominations(on); });
    connect(rowLinesBox, &QCheckBox::toggled, this, [this](bool on) { m_report.setRowLines(on); });
    connect(shadingBox, &QCheckBox::toggled, this, [this](bool on) { m_report.setShading(on); });
    connect(documentsBox, &QCheckBox::toggled, this, [this](bool on) { m_report.setWithDocuments(on); });
    // Enter saves a count and moves to the next row's count.
    connect(grid->itemDelegateForColumn(0), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                const int row = grid->currentIndex().row();
                // Only the submit hint moves down. Other end hints leave the current cell alone,
                // and on the last row nothing moves.
                if (hint == QAbstractItemDelegate::SubmitModelCache && row + 1 < m_model->rowCount()) {
                    grid->setCurrentIndex(m_model->index(row + 1, 0));
                }
            });
    connect(okButton, &QPushButton::clicked, this, &CashReportDialog::confirm);

    // confirm shows the finished document through this callable, using the report's printer setup.
    m_preview = [this](const ReportDocument& doc) {
        return ShowPreview(context(), doc, m_report.printerSetup(), this);
    };
    grid->setCurrentIndex(m_model->index(0, 0));
    showTotal();
    // When the counts are filled automatically or cannot be entered, focus goes to OK; otherwise
    // the grid takes focus for typing.
    if (!available || o.automatic) {
        okButton->setFocus();
    } else {
        grid->setFocus();
    }
}

// The background is painted because the label was given autoFillBackground at construction. The
// colour follows the report's totalMatches.
void CashReportDialog::showTotal()
{
    totalLabel->setText(QStringLiteral("Összesen: ") + m_report.totalText());
    QPalette p = totalLabel->palette();
    p.setColor(QPalette::Window, m_report.totalMatches() ? kMatchColour : kMismatchColour);
    totalLabel->setPalette(p);
}

void CashReportDialog::confirm()
{
    // Moving focus closes an open count editor, so its value reaches the model before the report
    // is checked.
    okButton->setFocus(); // a count being typed is saved first
    // A refused check leaves the dialog open, and the messages go through the context.
    if (!m_report.confirm(*context().messages)) {
        return;
    }
    m_preview(m_report.document());
}

// The report is a by-value copy that the dialog holds by reference while exec runs.
void ShowCashReport(RuntimeContext& ctx, CashReport report, QWidget* parent)
{
    CashReportDialog dialog(ctx, report, parent);
    dialog.exec();
}

void PrintCashReportOfPeriod(RuntimeContext& ctx, int registerId, const QDate& from, const QDate& to,
                             QWidget* parent)
{
    JournalCriteria criteria;
    criteria.from = from;
    criteria.to = to;
    CashReportPeriod period;
    // from == to marks a single-day report. On refusal the answer's message is shown as a warning
    // and no dialog opens; otherwise the filled period builds the report.
    if (const ActionAnswer answer = CheckCashReport(ctx, registerId, criteria, from == to, &period);
        !answer) {
        ctx.messages->showWarning(answer.message);
        return;
    }
    ShowCashReport(ctx, CashReportOfPeriod(ctx, period), parent);
}

} // namespace kasszel
