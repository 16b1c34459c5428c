#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace kasszel {

// The right-aligned "&Rendben" [F10] and "Mégse" [Esc] of a dialog: Mégse rejects it, F10
// clicks "&Rendben", whose click the dialog connects to its own check. `ok` receives the button.
QHBoxLayout* MakeConfirmButtons(QDialog* dialog, QPushButton** ok);

} // namespace kasszel
