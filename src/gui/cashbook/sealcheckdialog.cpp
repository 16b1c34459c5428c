/*
 * Asks for an optional seal code, then checks the register's period seals against the journal and
 * reports the answer as information or a warning. The check runs under a busy cursor. The dialog
 * stays open with the code selected when the answer asks for it to be retyped, and otherwise
 * closes with accept.
 */
#include "sealcheckdialog.h"

#include "cashbook/periodseal.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "gui/common/busycursor.h"
#include "gui/common/confirmbuttons.h"
#include "gui/common/help.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kasszel {

SealCheckDialog::SealCheckDialog(RuntimeContext& ctx, int registerId, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("PecsetEllenorzesForm"), Sizing::Fixed, helptopics::journal, parent),
      m_registerId(registerId)
{
    setWindowTitle(QStringLiteral("Lezárt időszakok ellenőrzése"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(
        QStringLiteral("A pénztár minden zárásának pecsétjét ellenőrzi. Ha megadja a pénztárjelentésre\n"
                       "nyomtatott pecsétkódot, azt vizsgálja, egyezik-e még a pénztár azzal a zárással."),
        this);
    layout->addWidget(hint);
    auto* form = new QFormLayout;
    codeEdit = new QLineEdit(this);
    codeEdit->setObjectName(QStringLiteral("PecsetkodEdit"));
    codeEdit->setPlaceholderText(QStringLiteral("XXXX-XXXX-XXXX-XXXX"));
    codeEdit->setMaxLength(40);
    form->addRow(QStringLiteral("Pecsétkód:"), codeEdit);
    layout->addLayout(form);
    // MakeConfirmButtons fills okButton through the pointer, which is why the connection can only
    // follow this call.
    layout->addLayout(MakeConfirmButtons(this, &okButton));
    connect(okButton, &QPushButton::clicked, this, &SealCheckDialog::check);
    codeEdit->setFocus();
}

// The code text is passed as typed, including when it is empty. The BusyCursor scope ends before
// the message, so the normal cursor is back when the answer is shown.
void SealCheckDialog::check()
{
    SealCheckAnswer answer;
    {
        BusyCursor busy;
        answer = CheckSealsFromJournal(*context().companyDb, m_registerId, codeEdit->text());
    }
    if (answer.holds) {
        context().messages->showInfo(answer.text);
    } else {
        context().messages->showWarning(answer.text);
    }
    // When the answer calls for the code to be retyped, the text is selected so the next keystroke
    // replaces it, and the dialog is not accepted.
    if (answer.retypeCode) {
        codeEdit->selectAll();
        codeEdit->setFocus();
        return;
    }
    accept();
}

} // namespace kasszel
