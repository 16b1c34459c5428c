/*
 * Shows a ReportDocument one page at a time, at a zoom, and lets the user print it, save it as PDF
 * or change its printer settings. A PreviewPage inside a scroll area draws one page through the
 * window's ReportPainter, sized to the paper at the zoom percent. Both showPage and applyZoom pass
 * the page index and percent on to it. The fit modes recompute their percent from the viewport on
 * every resize. A margin change rebuilds the painter from a copy of the report, so report() and
 * pageCount() then follow the new margins. The zoom is stored per orientation in done.
 */
#include "previewwindow.h"

#include "context/runtimecontext.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/help.h"
#include "gui/common/windowpersistence.h"
#include "print/output/printjob.h"
#include "printersettingsdialog.h"
#include "settings/settingkeys.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace kasszel {

namespace {
constexpr double kMmPerInch = 25.4;
constexpr int kPageGap = 12; // pixels of grey around the page
// Stored size of the preview window; an empty value is replaced by "MAX" on the first opening.
const SettingKey previewSizeKey{
    SettingScope::User, settingkeys::kWindowSizes, QStringLiteral("PreviewForm"), {}};

} // namespace

// The page on screen at the preview's zoom.
class PreviewPage : public QWidget {
  public:
    // Qt skips clearing the background because paintEvent fills the whole rect white itself.
    PreviewPage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // The painter must not be null. The widget's size follows the paper: an A4 width of 210 mm at
    // 96 dpi and 100 % gives 210 × 96 / 25.4 ≈ 793.7, rounded to 794 px.
    void show(const ReportPainter* painter, int index, int percent)
    {
        m_painter = painter;
        m_index = index;
        m_percent = percent;
        const QSizeF mm = painter->report().page.paperSize();
        const double dotsPerMm = dotsPerInch() / kMmPerInch;
        setFixedSize(int(std::lround(mm.width() * dotsPerMm)), int(std::lround(mm.height() * dotsPerMm)));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Before the first show there is no painter, so only a white area is drawn.
        if (m_painter) {
            m_painter->drawPage(p, m_index, dotsPerInch());
        }
    }

  private:
    // Zoomed resolution, used both for sizing and for drawing: 96 logical dpi at 150 % gives 144.
    double dotsPerInch() const { return logicalDpiX() * m_percent / 100.0; }

    const ReportPainter* m_painter = nullptr;
    int m_index = 0;
    int m_percent = 100;
};

PreviewWindow::PreviewWindow(RuntimeContext& ctx, const ReportDocument& report, const PrinterSetup& setup,
                             QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("PreviewForm"), Sizing::Resizable, helptopics::preview, parent),
      m_painter(std::make_unique<ReportPainter>(report)), m_setup(setup),
      m_zoom(PreviewZoom::stored(*ctx.settings, report.page.orientation))
{
    setWindowTitle(QStringLiteral("Nyomtatási előkép"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Opened for the first time the preview fills the screen.
    if (ctx.settings->read(previewSizeKey).isEmpty()) {
        ctx.settings->write(previewSizeKey, QStringLiteral("MAX"));
    }
    // The minimum width is 1024 px scaled by the screen's dpi (1280 at 120 dpi), then bounded by
    // BoundedToScreen.
    setMinimumSize(BoundedToScreen(*this, QSize(int(1024 * logicalDpiX() / 96.0), 500)));
    // The default print step reads the duplex setting at each print and passes true only when the
    // stored value is "2".
    m_print = [this](const ReportDocument& r, const PrinterSetup& s) {
        return PrintReport(r, s, context().settings->read(printkeys::duplex) == QLatin1String("2"),
                           *context().messages);
    };
    m_pdfDialogs = SystemPdfDialogs(this);
    buildControls();
    // The incoming page range is dropped; a range can only be set again through this window's
    // printer settings.
    m_setup.pageRange.clear();
    // Order matters: buildControls creates the labels and page view that showPage and applyZoom
    // write to, and applyZoom draws m_page, which showPage has just set.
    showPage(0);
    applyZoom();
    m_printButton->setFocus();
}

PreviewWindow::~PreviewWindow() = default;

PdfSaveDialogs SystemPdfDialogs(QWidget* parent)
{
    PdfSaveDialogs dialogs;
    // The save dialog adds ".pdf" to a name typed without it and asks before replacing a file.
    dialogs.chooseFile = [parent](const QString& folder, const QString& name) {
        QFileDialog dialog(parent, pdfmessages::dialogTitle, folder, pdfmessages::fileFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(name);
        // Cancelling, or closing with no file selected, gives an empty string.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
    dialogs.openFile = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return dialogs;
}

void PreviewWindow::buildControls()
{
    // The buttons stand in a column beside the page, which keeps the height for the page.
    auto* bar = new QVBoxLayout;
    // Each button is created, connected to its slot and added to the column in call order, which
    // is also its order on screen.
    const auto button = [this, bar](const QString& caption, const QString& name, const QString& key,
                                    void (PreviewWindow::*slot)()) {
        QPushButton* b = MakeDialogButton(this, caption, name, key);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    const auto shortcut = [this](const QKeySequence& key, void (PreviewWindow::*slot)()) {
        auto* s = new QShortcut(key, this);
        connect(s, &QShortcut::activated, this, slot);
    };
    using W = PreviewWindow;
    button(QStringLiteral("Első oldal"), QStringLiteral("ElsoBtn"), QStringLiteral("[Home]"), &W::firstPage);
    button(QStringLiteral("Előre lapoz"), QStringLiteral("ElozoBtn"), QStringLiteral("[PgUp]"),
           &W::previousPage);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("OldalLabel"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    button(QStringLiteral("Hátra lapoz"), QStringLiteral("KovetkezoBtn"), QStringLiteral("[PgDn]"),
           &W::nextPage);
    button(QStringLiteral("Utolsó oldal"), QStringLiteral("UtolsoBtn"), QStringLiteral("[End]"),
           &W::lastPage);
    bar->addSpacing(8);
    button(QStringLiteral("Igazít &hossz."), QStringLiteral("EgeszOldalBtn"), QStringLiteral("[Alt+H]"),
           &W::fitWholePage);
    button(QStringLiteral("Igazít &szél."), QStringLiteral("OldalSzelessegBtn"), QStringLiteral("[Alt+S]"),
           &W::fitPageWidth);
    button(QStringLiteral("Nagyítás"), QStringLiteral("NagyitasBtn"), QStringLiteral("[+]"), &W::zoomIn);
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("NagyitasLabel"));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
    button(QStringLiteral("Kicsinyítés"), QStringLiteral("KicsinyitesBtn"), QStringLiteral("[-]"),
           &W::zoomOut);
    bar->addSpacing(8);
    button(QStringLiteral("&Beállítások"), QStringLiteral("BeallitasokBtn"), QStringLiteral("[Alt+B]"),
           &W::openPrinterSettings);
    button(QStringLiteral("&PDF készítés"), QStringLiteral("PdfBtn"), QStringLiteral("[Alt+P]"), &W::savePdf);
    bar->addStretch();
    m_printButton = button(QStringLiteral("Nyomtatás"), QStringLiteral("NyomtatasBtn"),
                           QStringLiteral("[F9]"), &W::print);
    m_printButton->setDefault(true);
    QPushButton* close = MakeDialogButton(this, QStringLiteral("Bezárás"), QStringLiteral("BezarasBtn"),
                                          QStringLiteral("[Esc]"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);

    shortcut(QKeySequence(Qt::Key_Home), &W::firstPage);
    shortcut(QKeySequence(Qt::Key_PageUp), &W::previousPage);
    shortcut(QKeySequence(Qt::Key_PageDown), &W::nextPage);
    shortcut(QKeySequence(Qt::Key_End), &W::lastPage);
    shortcut(QKeySequence(Qt::Key_Plus), &W::zoomIn);
    // The keypad's plus and minus are separate key sequences, so they are registered in addition
    // to the main keys.
    shortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), &W::zoomIn);
    shortcut(QKeySequence(Qt::Key_Minus), &W::zoomOut);
    shortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), &W::zoomOut);
    shortcut(QKeySequence(Qt::Key_F9), &W::print);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ElokepTerulet"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_pageView = new PreviewPage(m_scroll);
    m_scroll->setWidget(m_pageView);
    // A non-resizable widget keeps the page's fixed size, and the area shows scroll bars when the
    // page is larger than the viewport.
    m_scroll->setWidgetResizable(false);
    m_scroll->verticalScrollBar()->setSingleStep(20);
    // The filter sees wheel events on the viewport before the scroll area scrolls, which is how
    // Ctrl+wheel zooms instead of scrolling.
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
}

void PreviewWindow::showPage(int index)
{
    // The index is clamped to 0..pageCount-1, and stays 0 when there are no pages. For example,
    // nextPage on page 3 of 3 asks for index 3, which is clamped to 2.
    m_page = std::clamp(index, 0, std::max(pageCount() - 1, 0));
    m_pageLabel->setText(QString::number(m_page + 1) + QLatin1Char('/') + QString::number(pageCount()) +
                         QStringLiteral(" oldal"));
    m_pageView->show(m_painter.get(), m_page, m_zoom.percent());
}

int PreviewWindow::fittedPercent(ZoomMode mode) const
{
    const QSizeF mm = report().page.paperSize();
    const double dotsPerMm = logicalDpiX() / kMmPerInch;
    // The fit percent is computed from the viewport less the gap. With a room of 800×1000 px at 96
    // dpi, an A4 page is 793.7×1122.5 px. That gives byWidth ≈ 1.008 and byHeight ≈ 0.891, so
    // WholePage takes 89 % and PageWidth 100 %. The floor keeps the page within the room.
    const QSize room = m_scroll->maximumViewportSize() - QSize(kPageGap, kPageGap);
    const double byWidth = room.width() / (mm.width() * dotsPerMm);
    const double byHeight = room.height() / (mm.height() * dotsPerMm);
    const double fit = mode == ZoomMode::WholePage ? std::min(byWidth, byHeight) : byWidth;
    return int(std::floor(fit * 100));
}

void PreviewWindow::applyZoom()
{
    // Only the fit modes are recomputed; a percent reached by zoomIn or zoomOut stays as it is.
    if (m_zoom.mode() == ZoomMode::WholePage || m_zoom.mode() == ZoomMode::PageWidth) {
        m_zoom.setFittedPercent(fittedPercent(m_zoom.mode()));
    }
    m_zoomLabel->setText(QString::number(m_zoom.percent()) + QStringLiteral(" %"));
    m_pageView->show(m_painter.get(), m_page, m_zoom.percent());
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first; the fit percent then follows the new viewport size.
    KasszelDialog::resizeEvent(event);
    applyZoom();
}

void PreviewWindow::firstPage()
{
    showPage(0);
}

void PreviewWindow::previousPage()
{
    showPage(m_page - 1);
}

void PreviewWindow::nextPage()
{
    showPage(m_page + 1);
}

void PreviewWindow::lastPage()
{
    // With no pages this asks for -1, which showPage clamps to 0.
    showPage(pageCount() - 1);
}

void PreviewWindow::fitWholePage()
{
    m_zoom.setMode(ZoomMode::WholePage);
    applyZoom();
}

void PreviewWindow::fitPageWidth()
{
    m_zoom.setMode(ZoomMode::PageWidth);
    applyZoom();
}

void PreviewWindow::zoomIn()
{
    // The page is redrawn only when PreviewZoom reports a change.
    if (m_zoom.zoomIn()) {
        applyZoom();
    }
}

void PreviewWindow::zoomOut()
{
    if (m_zoom.zoomOut()) {
        applyZoom();
    }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Ctrl+wheel gives one zoom step per event, whatever the delta, and the event is consumed
        // so the page does not also scroll. A wheel event without Ctrl passes on and scrolls the
        // page.
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0) {
                zoomIn();
            } else if (wheel->angleDelta().y() < 0) {
                zoomOut();
            }
            return true;
        }
    }
    return KasszelDialog::eventFilter(watched, event);
}

void PreviewWindow::openPrinterSettings()
{
    // The form starts from the current setup and the current report's margins, so reopening the
    // dialog shows the last choices.
    PrinterSettingsDialog dialog(context(), PrinterSettingsForm(m_setup, report().page.margins), this);
    // The hook runs before exec, which lets tests reach the modal dialog.
    if (m_settingsHook) {
        m_settingsHook(dialog);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const PrinterSettingsForm& form = dialog.form();
    // The form gets the 1-based current page along with the other choices.
    m_setup = form.setup(currentPage());
    if (form.marginsChanged()) {
        ReportDocument changed = report();
        changed.page.margins = form.margins();
        // Replacing the painter frees the old one, which PreviewPage still points to. The showPage
        // call right after hands it the new painter and clamps the page to the new page count.
        m_painter = std::make_unique<ReportPainter>(changed);
        showPage(m_page);
    }
}

void PreviewWindow::savePdf()
{
    SavePdf(report(), *context().settings, *context().messages, m_pdfDialogs);
}

void PreviewWindow::print()
{
    // F9 calls print directly, not through the button, so the button's enabled state is what
    // blocks a second job while one is running.
    if (!m_printButton->isEnabled()) {
        return;
    }
    m_printButton->setEnabled(false); // no second job from a second click
    const bool printed = m_print(report(), m_setup);
    m_printButton->setEnabled(true);
    // Only a successful print closes the window with Accepted; after a failure the preview stays
    // open.
    if (printed) {
        accept();
    }
}

void PreviewWindow::done(int result)
{
    // Both accept and reject pass through done, so the zoom is stored however the window closes.
    m_zoom.store(*context().settings, report().page.orientation);
    KasszelDialog::done(result);
}

bool ShowPreview(RuntimeContext& ctx, const ReportDocument& report, const PrinterSetup& setup,
                 QWidget* parent)
{
    // The window runs modally; its result is Accepted only after a successful print.
    PreviewWindow preview(ctx, report, setup, parent);
    return preview.exec() == QDialog::Accepted;
}

} // namespace kasszel
