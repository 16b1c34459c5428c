#pragma once

#include <QString>

namespace kasszel {

// The first check an edit window's "Mentés" stopped at: the warning to show and the field
// to focus. `Field` is the window's own enumeration of its inputs.
template <class Field> struct FailedCheck {
    QString message;
    Field field;
};

} // namespace kasszel
