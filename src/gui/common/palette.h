#pragma once

#include <QColor>

class QApplication;

namespace kasszel {

// Colours are kept as the settings store keeps them: Windows 0x00BBGGRR values.
QColor FromWindowsColour(int bgr);
int ToWindowsColour(const QColor& c);

// The fixed colour scheme every window shares.
namespace palette {
QColor windowBackground();
QColor headerBand();
QColor headerText();
QColor link();
QColor linkHighlighted();
QColor accentStripe();
QColor buttonPanel();
QColor bigButton();
QColor noticeFill();
QColor noticeBorder();
QColor darkPanel();
QColor darkPanelText();
} // namespace palette

// Fusion style with the scheme's colours, so every window looks alike on any desktop.
void ApplyApplicationLook(QApplication& app);

} // namespace kasszel
