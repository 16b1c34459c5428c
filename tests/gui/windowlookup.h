#pragma once

#include "gui/common/listwindow.h"

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kasszel::test {

// The window's push button with exactly this caption, or nullptr.
inline QPushButton* ButtonWithCaption(QWidget& window, const QString& caption)
{
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text() == caption) {
            return b;
        }
    }
    return nullptr;
}

// The texts of one column of a list window, top to bottom.
inline QStringList ListColumnTexts(const ListWindow& window, int column)
{
    QStringList out;
    for (int r = 0; r < window.model()->rowCount(); ++r) {
        out << window.model()->valueAt(r, column).toString();
    }
    return out;
}

} // namespace kasszel::test
