/*
 * A frameless, always-on-top, application-modal box for long operations, with an hourglass, a bold
 * message and an optional progress bar. start sizes, centres and shows it; setMessage and
 * setProgress update it; finish hides it. Each update repaints at once and processes pending
 * non-input events, so the box stays current while the work runs on the same thread.
 */
#include "progresswindow.h"

#include "gui/common/artwork.h"
#include "gui/common/palette.h"
#include "gui/common/picturebox.h"
#include "gui/common/windowpersistence.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kasszel {

namespace {
const QString kDefaultMessage = QStringLiteral("Kis türelmét kérem...");
}

ProgressWindow::ProgressWindow(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FolyamatbanForm"));
    // Application-modal keeps the user from using other windows while the box is shown.
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral("#FolyamatbanForm { background: %1; border: 1px solid %2; }")
                      .arg(palette::noticeFill().name(), palette::noticeBorder().name()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 14, 22, 14);
    layout->setSpacing(16);
    layout->addWidget(new PictureBox(PaintHourglass, QSize(40, 56), this));
    auto* right = new QVBoxLayout;
    m_message = new QLabel(kDefaultMessage, this);
    m_message->setObjectName(QStringLiteral("UzenetLabel"));
    m_message->setWordWrap(true);
    // The minimum width keeps short messages from making the box very narrow.
    m_message->setMinimumWidth(300);
    QFont f = m_message->font();
    f.setBold(true);
    m_message->setFont(f);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setTextVisible(true);
    // The bar stays hidden until setProgress receives a positive total.
    m_bar->hide();
    right->addStretch(1);
    right->addWidget(m_message);
    right->addWidget(m_bar);
    right->addStretch(1);
    layout->addLayout(right, 1);
}

void ProgressWindow::start(const QString& message)
{
    // An empty message falls back to the default text.
    m_message->setText(message.isEmpty() ? kDefaultMessage : message);
    // The size is recomputed for the new text before centring, so CenterWindow places the box by
    // its final size.
    adjustSize();
    CenterWindow(*this, nullptr);
    show();
    raise();
    repaintNow();
}

void ProgressWindow::setMessage(const QString& text)
{
    m_message->setText(text);
    repaintNow();
}

void ProgressWindow::setProgress(int done, int total)
{
    // A total of zero or less means the work cannot be counted, so the bar is hidden.
    if (total <= 0) {
        m_bar->hide();
    } else {
        m_bar->setRange(0, total);
        // done is clamped into the range; for example done 12 of total 10 shows 10, and done -1
        // shows 0.
        m_bar->setValue(qBound(0, done, total));
        m_bar->show();
    }
    repaintNow();
}

void ProgressWindow::finish()
{
    // The bar is hidden here, because start does not hide it and a later start would otherwise
    // still show the old bar.
    m_bar->hide();
    hide();
}

QString ProgressWindow::message() const
{
    return m_message->text();
}

bool ProgressWindow::progressShown() const
{
    // isHidden reflects the explicit show and hide calls, so the answer is correct even while the
    // box itself is hidden.
    return !m_bar->isHidden();
}

void ProgressWindow::repaintNow()
{
    // Nothing is painted while the box is hidden.
    if (isVisible()) {
        repaint();
        // User input is left queued, so clicks and keys cannot reach other windows during the
        // work.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace kasszel
