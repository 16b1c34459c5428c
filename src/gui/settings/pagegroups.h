#pragma once

#include "settings/option.h"

#include <QList>
#include <QString>

namespace kasszel {

// How a settings page arranges its options: framed groups in one or two columns.
struct PageGroup {
    QString title;
    int column = 0;
    QList<const Option*> options;
};

QList<PageGroup> PageGroups(OptionPage page);

} // namespace kasszel
