#include "enternavigation.h"

#include "context/runtimecontext.h"
#include "kasszeldialog.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace kasszel {

EnterNavigation::EnterNavigation(const RuntimeContext& ctx, QObject* parent) : QObject(parent), m_ctx(ctx) {}

namespace {
// The "Navigálás" option is about the program's own forms: the system's dialogs (file, colour,
// a line of input) keep Enter for their default button.
bool inOwnForm(const QWidget* widget)
{
    const QWidget* window = widget->window();
    return !qobject_cast<const QDialog*>(window) || qobject_cast<const KasszelDialog*>(window);
}

// A cell being edited in a grid: Enter there stores the cell, as the grid decides.
bool editsGridCell(const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w)) {
            return true;
        }
    }
    return false;
}
} // namespace

bool TakesEnterAsNext(const QWidget* widget)
{
    if (!widget || !inOwnForm(widget) || editsGridCell(widget)) {
        return false;
    }
    // A line edit inside a spin box or an editable combo reaches here as itself.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget);
}

bool EnterNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget()) {
        return false;
    }
    // The program's buttons are not "auto default", so Qt would leave Enter to the window's
    // default button (none under Enter navigation): the focused one is pressed instead.
    if (qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget)) {
        auto* button = static_cast<QAbstractButton*>(widget);
        if (button->isEnabled()) {
            auto* tool = qobject_cast<QToolButton*>(widget);
            if (tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup) {
                tool->showMenu();
            } else {
                button->click();
            }
        }
        return true;
    }
    if (!m_ctx.enterNavigation || !TakesEnterAsNext(widget)) {
        return false;
    }
    // Tab goes to the window, not the field: a date field would take Tab as "next section".
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(widget->window(), &tab);
    return true;
}

} // namespace kasszel
