/*
 * Builds the frameless start-up window and lets later start-up steps rewrite its bottom status
 * line. The constructor lays out an emblem beside a text column, then a thin accent stripe and a
 * dark status label, and finally sizes and centres the frame. setStatus changes that label and,
 * while the window is visible, paints it at once and runs pending events. This lets long start-up
 * work that never returns to the event loop still show progress. status returns the label's
 * current text.
 */
#include "splashwindow.h"

#include "gui/common/artwork.h"
#include "gui/common/palette.h"
#include "gui/common/picturebox.h"
#include "gui/common/windowpersistence.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kasszel {

SplashWindow::SplashWindow(QWidget* parent) : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // With auto-fill on, the white Window colour paints the whole frame, so every child sits on
    // white.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The ID selector limits the border to this frame: a style sheet set on a parent also reaches
    // its children, and a plain rule would draw a border around every label too.
    setStyleSheet(
        QStringLiteral("#SplashForm { border: 1px solid %1; }").arg(palette::noticeBorder().name()));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(28, 24, 32, 18);
    body->setSpacing(24);
    // Top alignment keeps the picture level with the name when the text column is taller than the
    // picture.
    body->addWidget(new PictureBox(PaintProductEmblem, QSize(120, 120), this), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = new QLabel(QStringLiteral("Kasszel"), this);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.6);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(palette::link().name()));
    auto* product = new QLabel(QStringLiteral("kasszel program"), this);
    QFont productFont = product->font();
    productFont.setPointSizeF(productFont.pointSizeF() * 1.2);
    product->setFont(productFont);
    auto* wait = new QLabel(QStringLiteral("Kérem várjon..."), this);
    QFont waitFont = wait->font();
    waitFont.setBold(true);
    wait->setFont(waitFont);
    texts->addWidget(name);
    texts->addWidget(product);
    // The stretch pushes the waiting text to the bottom of the column, away from the name lines.
    texts->addStretch(1);
    texts->addWidget(wait);
    body->addLayout(texts, 1);
    outer->addLayout(body, 1);

    auto* stripe = new QFrame(this);
    stripe->setFixedHeight(4);
    stripe->setStyleSheet(QStringLiteral("background: %1;").arg(palette::accentStripe().name()));
    outer->addWidget(stripe);

    m_status = new QLabel(QStringLiteral("Program indítása folyamatban"), this);
    m_status->setObjectName(QStringLiteral("UzenetLabel"));
    m_status->setContentsMargins(12, 6, 12, 6);
    m_status->setAutoFillBackground(true);
    m_status->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                                .arg(palette::darkPanel().name(), palette::darkPanelText().name()));
    outer->addWidget(m_status);

    setMinimumWidth(460);
    // adjustSize fixes the laid-out size, at least 460 wide, before centring, so the centring step
    // works from the final size.
    adjustSize();
    CenterWindow(*this);
}

void SplashWindow::setStatus(const QString& text)
{
    m_status->setText(text);
    // While hidden, only the text is stored and shows on the next paint.
    if (isVisible()) {
        // repaint draws synchronously. processEvents then handles pending events but leaves out
        // user input, so clicks and keys cannot act while start-up is still running.
        m_status->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QString SplashWindow::status() const
{
    return m_status->text();
}

} // namespace kasszel
