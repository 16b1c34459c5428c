#pragma once

#include "settings/option.h"

#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace kasszel {

struct RuntimeContext;

// The control of one option on a settings page, made from the option's type: a line edit, a
// check box or boxes, radio buttons, a drop-down list, a colour shape, a folder field, a font
// or printer list. It shows and gives back the value in its stored form.
struct OptionControl {
    const Option* option = nullptr;
    QLabel* label = nullptr;   // the caption beside the control; null when the control has it
    QWidget* widget = nullptr; // what the page places
    QWidget* focus = nullptr;  // what takes the focus when its value is refused
    std::function<void(const QString&)> load;
    std::function<QString()> value;
    // A tray list: the trays of the printer now chosen.
    std::function<void(const QString& printer)> showTraysOf;
};

// Makes the control; `changed` runs whenever the user changes its value.
OptionControl MakeOptionControl(const Option& option, RuntimeContext& ctx, QWidget* parent,
                                const std::function<void()>& changed);

} // namespace kasszel
