#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kasszel {

// A label in the bold of its window's font: captions of sections, totals and notices.
QLabel* BoldLabel(const QString& text, QWidget* parent);

} // namespace kasszel
