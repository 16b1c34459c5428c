#include "confirmbuttons.h"

#include "dialogbutton.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace kasszel {

// Builds the dialog's confirm row. A stretch pushes both buttons right, Mégse is wired to reject,
// and an F10 shortcut on the dialog clicks the OK button. The caller connects OK's click itself
// and adds the returned row to a layout.
QHBoxLayout* MakeConfirmButtons(QDialog* dialog, QPushButton** ok)
{
    *ok = MakeDialogButton(dialog, QStringLiteral("&Rendben"), QStringLiteral("RendbenBtn"),
                           QStringLiteral("[F10]"));
    QPushButton* cancel = MakeDialogButton(dialog, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"),
                                           QStringLiteral("[Esc]"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F10), dialog), &QShortcut::activated, *ok,
                     &QPushButton::click);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(cancel);
    return row;
}

} // namespace kasszel
