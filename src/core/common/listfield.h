#pragma once

#include <QString>

namespace kasszel {

// A column of a list or result grid as the windows describe it: the query's field, the title
// shown, whether it is shown, and whether it is computed (not sortable, not searchable).
struct ListField {
    QString field;
    QString label;
    int widthChars = 10;
    bool visible = true;
    bool calculated = false;
    bool centred = false;
    bool rightAligned = false; // amounts
};

} // namespace kasszel
