/*
 * Creates a label in its inherited font made bold; the parent owns the label.
 */
#include "boldlabel.h"

#include <QLabel>

namespace kasszel {

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace kasszel
