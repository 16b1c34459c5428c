/*
 * Pushes the wait cursor onto Qt's override-cursor stack on construction and pops it on
 * destruction; IsBusy checks the top override's shape.
 */
#include "busycursor.h"

#include <QApplication>
#include <QCursor>

namespace kasszel {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

bool IsBusy()
{
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

} // namespace kasszel
