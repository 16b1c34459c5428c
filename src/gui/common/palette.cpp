/*
 * Converts between QColor and the integer 0x00BBGGRR layout, and holds the fixed scheme as such
 * integers. ApplyApplicationLook puts these colours into the application palette on top of the
 * Fusion style.
 */
#include "palette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace kasszel {

QColor FromWindowsColour(int bgr)
{
    // Red is the low byte and blue the third; for example 0x0000FF gives QColor(255, 0, 0) and
    // 0xFF0000 gives QColor(0, 0, 255).
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int ToWindowsColour(const QColor& c)
{
    // The inverse of FromWindowsColour; alpha is dropped and the top byte is always zero.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

namespace palette {
QColor windowBackground()
{
    // The same value as bigButton, so buttons and the window background match.
    return FromWindowsColour(16575460);
}
QColor headerBand()
{
    return Qt::white;
}
QColor headerText()
{
    return Qt::black;
}
QColor link()
{
    return FromWindowsColour(12997632);
}
QColor linkHighlighted()
{
    return FromWindowsColour(15452315);
}
QColor accentStripe()
{
    return FromWindowsColour(33023);
}
QColor buttonPanel()
{
    return FromWindowsColour(16309203);
}
QColor bigButton()
{
    return FromWindowsColour(16575460);
}
QColor noticeFill()
{
    return FromWindowsColour(14024703);
}
QColor noticeBorder()
{
    return FromWindowsColour(11235900);
}
QColor darkPanel()
{
    return FromWindowsColour(3026221);
}
QColor darkPanelText()
{
    return Qt::white;
}
} // namespace palette

void ApplyApplicationLook(QApplication& app)
{
    // When Fusion cannot be created, the current style is kept and only the palette below is
    // changed.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        app.setStyle(fusion);
    }
    // The palette starts from the style in effect, so roles not set here keep that style's
    // defaults.
    QPalette p = app.style()->standardPalette();
    p.setColor(QPalette::Window, palette::windowBackground());
    p.setColor(QPalette::WindowText, palette::headerText());
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, palette::windowBackground());
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, palette::bigButton());
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Link, palette::link());
    p.setColor(QPalette::LinkVisited, palette::link());
    p.setColor(QPalette::ToolTipBase, palette::noticeFill());
    p.setColor(QPalette::ToolTipText, Qt::black);
    // The disabled text roles share one grey, so greyed buttons, labels and fields look alike.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    app.setPalette(p);
}

} // namespace kasszel
