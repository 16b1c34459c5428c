/*
 * Prints a chart from a dialog that shows printer, tray, copies, margin, orientation, centring and
 * background options beside a live page preview. When the dialog opens, the chart is recorded once
 * as a vector picture. Margin, orientation and centring changes only rebuild the report from that
 * picture, while the background box records the chart again. The same report() feeds the preview,
 * the print function and the PDF export, so the page previewed is the page sent out. Options are
 * loaded from settings on construction and written back before every print or PDF attempt.
 */
#include "chartprintdialog.h"

#include "chartcanvas.h"
#include "chartpicture.h"
#include "context/runtimecontext.h"
#include "gui/common/busycursor.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/help.h"
#include "gui/print/previewwindow.h"
#include "print/output/printjob.h"
#include "print/report/reportpainter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kasszel {

// The page of the printout, fitted into the widget.
class ChartPagePreview : public QWidget {
  public:
    explicit ChartPagePreview(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ppViewer1"));
        setMinimumSize(420, 420);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // A fresh painter is made for each report, so the preview always paints the latest options.
    void setReport(const ReportDocument& report)
    {
        m_painter = std::make_unique<ReportPainter>(report);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The mid-grey surround is painted even before any report has been set.
        p.fillRect(rect(), palette().color(QPalette::Mid));
        if (!m_painter) {
            return;
        }
        const QSizeF paper = m_painter->report().page.paperSize();
        // The paper is fitted into the widget less 8 pixels on each side and centred. For example,
        // a 210×297 page in a 436×436 widget becomes 297×420 px, placed 69.5 px from the left and
        // 8 px from the top.
        const QSizeF fitted = paper.scaled(QSizeF(size()) - QSizeF(16, 16), Qt::KeepAspectRatio);
        const QPointF at((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
        p.fillRect(QRectF(at, fitted), Qt::white);
        p.translate(at);
        // The scale passed is the fitted width over the paper width, times 25.4; in the example
        // above that is 297/210×25.4 ≈ 35.9.
        m_painter->drawPage(p, 0, fitted.width() / paper.width() * 25.4);
    }

  private:
    std::unique_ptr<ReportPainter> m_painter;
};

namespace {
QSpinBox* marginBox(QWidget* parent, const QString& name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // Margins are whole millimetres from 0 to 99.
    box->setRange(0, 99);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}
} // namespace

ChartPage ChartPageOf(const ChartPrintOptions& o)
{
    ChartPage page;
    // QMarginsF takes left, top, right, bottom, which is why the option fields are passed in that
    // order.
    page.margins = QMarginsF(o.marginLeft, o.marginTop, o.marginRight, o.marginBottom);
    page.landscape = o.landscape;
    page.centred = o.centred;
    return page;
}

ChartPrintDialog::ChartPrintDialog(RuntimeContext& ctx, ChartCanvas& chart, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("GrafikonKimutNyomtForm"), Sizing::Resizable, helptopics::chartPrint,
                    parent),
      m_chart(chart)
{
    setWindowTitle(QStringLiteral("Grafikon nyomtatás beállítása"));
    // The default print path goes through PrintReport with the dialog's messages; setPrintFunction
    // can replace it.
    m_print = [this](const ReportDocument& r, const PrinterSetup& s) {
        return PrintReport(r, s, false, *context().messages);
    };
    m_pdfDialogs = SystemPdfDialogs(this);
    // The order matters: the widgets must exist before the options load into them, and the chart
    // is drawn after loading so the stored white-background choice applies; drawChart also builds
    // the first preview.
    buildLayout();
    loadOptions();
    drawChart();
}

ChartPrintDialog::~ChartPrintDialog() = default;

void ChartPrintDialog::buildLayout()
{
    auto* options = new QFormLayout;
    printerBox = new QComboBox(this);
    printerBox->setObjectName(QStringLiteral("NyomtatoCombo"));
    // The first entry stands for the default printer; loadOptions and fillTrays match its data,
    // kDefaultPrinterName.
    printerBox->addItem(kDefaultPrinterShown, kDefaultPrinterName);
    for (const QString& name : InstalledPrinterNames()) {
        printerBox->addItem(name, name);
    }
    trayBox = new QComboBox(this);
    trayBox->setObjectName(QStringLiteral("TalcaCombo"));
    copiesBox = new QSpinBox(this);
    copiesBox->setObjectName(QStringLiteral("PeldanyEdit"));
    // At least one copy is always asked for, and at most 999.
    copiesBox->setRange(1, 999);
    options->addRow(QStringLiteral("Nyomtató:"), printerBox);
    options->addRow(QStringLiteral("Tálca:"), trayBox);
    options->addRow(QStringLiteral("Példányszám:"), copiesBox);

    auto* margins = new QGroupBox(QStringLiteral("Margók"), this);
    auto* marginLayout = new QFormLayout(margins);
    marginLeft = marginBox(margins, QStringLiteral("MargoBal"));
    marginRight = marginBox(margins, QStringLiteral("MargoJobb"));
    marginTop = marginBox(margins, QStringLiteral("MargoFelso"));
    marginBottom = marginBox(margins, QStringLiteral("MargoAlso"));
    marginLayout->addRow(QStringLiteral("Bal:"), marginLeft);
    marginLayout->addRow(QStringLiteral("Jobb:"), marginRight);
    marginLayout->addRow(QStringLiteral("Felső:"), marginTop);
    marginLayout->addRow(QStringLiteral("Alsó:"), marginBottom);

    auto* orientation = new QGroupBox(QStringLiteral("Tájolás"), this);
    auto* orientationLayout = new QHBoxLayout(orientation);
    landscapeButton = new QRadioButton(QStringLiteral("Fekvő"), orientation);
    portraitButton = new QRadioButton(QStringLiteral("Álló"), orientation);
    orientationLayout->addWidget(landscapeButton);
    orientationLayout->addWidget(portraitButton);

    centredBox = new QCheckBox(QStringLiteral("Középre igazítás"), this);
    whiteBackgroundBox = new QCheckBox(QStringLiteral("Háttérszín eltávolítása"), this);

    printButton = MakeDialogButton(this, QStringLiteral("Nyomtatás"), QStringLiteral("NyomtatasBtn"),
                                   QStringLiteral("[F9]"));
    pdfButton = MakeDialogButton(this, QStringLiteral("&PDF készítés"), QStringLiteral("PdfBtn"),
                                 QStringLiteral("[Alt+P]"));
    cancelButton =
        MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"), QStringLiteral("[Esc]"));

    auto* left = new QVBoxLayout;
    left->addLayout(options);
    left->addWidget(margins);
    left->addWidget(orientation);
    left->addWidget(centredBox);
    left->addWidget(whiteBackgroundBox);
    left->addStretch();
    left->addWidget(printButton);
    left->addWidget(pdfButton);
    left->addWidget(cancelButton);
    left->addWidget(makeHelpLink());

    m_preview = new ChartPagePreview(this);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addWidget(m_preview, 1);
    resize(1000, 680);

    // Layout options only rebuild the report from the recorded picture. Only the background box
    // records the chart again, because the colour is part of the recorded picture.
    for (QSpinBox* box : {marginLeft, marginRight, marginTop, marginBottom}) {
        connect(box, &QSpinBox::valueChanged, this, &ChartPrintDialog::redraw);
    }
    // Only landscape is connected: the two radio buttons share a parent and switch together, so
    // one toggled signal covers both.
    connect(landscapeButton, &QRadioButton::toggled, this, &ChartPrintDialog::redraw);
    connect(centredBox, &QCheckBox::toggled, this, &ChartPrintDialog::redraw);
    connect(whiteBackgroundBox, &QCheckBox::toggled, this, &ChartPrintDialog::drawChart);
    // Choosing another printer lists that printer's trays.
    connect(printerBox, &QComboBox::currentIndexChanged, this, &ChartPrintDialog::fillTrays);
    connect(printButton, &QPushButton::clicked, this, &ChartPrintDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &ChartPrintDialog::savePdf);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // F9 clicks the print button, so the key and the button take the same path.
    connect(f9, &QShortcut::activated, printButton, &QPushButton::click);
}

void ChartPrintDialog::fillTrays()
{
    // The default entry is always first. Tray names are asked for only for a named printer; the
    // default printer gets no other entries.
    trayBox->clear();
    trayBox->addItem(kDefaultPrinterShown, kDefaultPrinterName);
    const QString printer = printerBox->currentData().toString();
    if (printer != kDefaultPrinterName) {
        for (const QString& tray : PrinterTrays(printer)) {
            trayBox->addItem(tray, tray);
        }
    }
}

void ChartPrintDialog::loadOptions()
{
    const PrinterSetup stored = StoredPrinterSetup(*context().settings);
    // A stored printer or tray that is no longer listed falls back to the first, default entry.
    const int printer = printerBox->findData(stored.printer);
    printerBox->setCurrentIndex(printer < 0 ? 0 : printer);
    // The trays must be listed for the chosen printer before the stored tray can be found among
    // them.
    fillTrays();
    const int tray = trayBox->findData(stored.tray);
    trayBox->setCurrentIndex(tray < 0 ? 0 : tray);
    const ChartPrintOptions o = ReadChartPrintOptions(*context().settings);
    // The signals are blocked so that no setValue rebuilds the preview, and the constructor draws
    // once afterwards. copiesBox and portraitButton have no redraw connection of their own, so
    // they are not blocked.
    const QSignalBlocker blockers[] = {QSignalBlocker(marginLeft),        QSignalBlocker(marginRight),
                                       QSignalBlocker(marginTop),         QSignalBlocker(marginBottom),
                                       QSignalBlocker(landscapeButton),   QSignalBlocker(centredBox),
                                       QSignalBlocker(whiteBackgroundBox)};
    copiesBox->setValue(o.copies);
    marginLeft->setValue(o.marginLeft);
    marginRight->setValue(o.marginRight);
    marginTop->setValue(o.marginTop);
    marginBottom->setValue(o.marginBottom);
    landscapeButton->setChecked(o.landscape);
    // Portrait is checked explicitly, because unchecking an exclusive radio button alone does not
    // check its partner.
    portraitButton->setChecked(!o.landscape);
    centredBox->setChecked(o.centred);
    whiteBackgroundBox->setChecked(o.whiteBackground);
}

ChartPrintOptions ChartPrintDialog::options() const
{
    ChartPrintOptions o;
    o.whiteBackground = whiteBackgroundBox->isChecked();
    o.copies = copiesBox->value();
    o.marginLeft = marginLeft->value();
    o.marginRight = marginRight->value();
    o.marginTop = marginTop->value();
    o.marginBottom = marginBottom->value();
    o.landscape = landscapeButton->isChecked();
    o.centred = centredBox->isChecked();
    return o;
}

PrinterSetup ChartPrintDialog::printerSetup() const
{
    // The stored setup is the starting point, so fields the dialog does not show keep their stored
    // values; only the printer, tray and copies come from the widgets.
    PrinterSetup setup = StoredPrinterSetup(*context().settings);
    setup.printer = printerBox->currentData().toString();
    setup.tray = trayBox->currentData().toString();
    setup.copies = copiesBox->value();
    return setup;
}

void ChartPrintDialog::storeOptions()
{
    // Options, printer and tray are saved before each print or PDF attempt, whether or not that
    // attempt then succeeds.
    WriteChartPrintOptions(*context().settings, options());
    context().settings->write(printkeys::printer, printerBox->currentData().toString());
    context().settings->write(printkeys::tray, trayBox->currentData().toString());
}

ReportDocument ChartPrintDialog::report() const
{
    // The first line of the title names the report, and the page layout is taken from the widgets
    // as they are now.
    return ChartReport(m_picture, m_chart.size(), m_chart.title().section(QLatin1Char('\n'), 0, 0),
                       ChartPageOf(options()));
}

void ChartPrintDialog::drawChart()
{
    // The canvas is recorded as it is at this moment; with the white option set, its background is
    // white only while it is being recorded.
    m_picture = ChartVectorPicture(m_chart, whiteBackgroundBox->isChecked());
    redraw();
}

void ChartPrintDialog::redraw()
{
    // Every redraw builds a new report, so report() and the preview always agree.
    m_preview->setReport(report());
}

void ChartPrintDialog::print()
{
    storeOptions();
    // A failed print has told why; the dialog stays open for another try.
    if (m_print(report(), printerSetup())) {
        accept();
    }
}

void ChartPrintDialog::savePdf()
{
    storeOptions();
    // The busy cursor is held until SavePdf returns.
    BusyCursor busy;
    SavePdf(report(), *context().settings, *context().messages, m_pdfDialogs);
}

} // namespace kasszel
