/*
 * Edits one user account. The dialog mirrors an AccountEditor, which holds the values, the checks
 * and the saving. Each box passes the user's typing to the editor as it happens. load fills the
 * boxes from the editor once it has loaded the account, and it alone sets the caption, which boxes
 * are enabled and visible, and the focus. save has the editor validate: it shows the first failure
 * and focuses that field's box, or it saves and closes the dialog.
 */
#include "accounteditwindow.h"
#include "gui/common/dialogbutton.h"

#include "context/runtimecontext.h"
#include "gui/common/headerband.h"
#include "gui/common/help.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

AccountEditWindow::AccountEditWindow(RuntimeContext& ctx, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("FelhasznalokModForm"), Sizing::Fixed, helptopics::userEdit, parent),
      m_editor(ctx, *ctx.messages)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_header = new HeaderBand(QString(), this);
    layout->addWidget(m_header);

    auto* form = new QFormLayout;
    form->setContentsMargins(16, 10, 16, 4);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("LoginNameEdit"));
    // The length limits come from the editor's constants, so the boxes and the editor use the same
    // values.
    m_login->setMaxLength(AccountEditor::kMaxLoginLength);
    m_fullName = new QLineEdit(this);
    m_fullName->setObjectName(QStringLiteral("FullNameEdit"));
    m_fullName->setMaxLength(AccountEditor::kMaxFullNameLength);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("PasswordEdit"));
    m_password->setMaxLength(AccountEditor::kMaxPasswordLength);
    m_password->setEchoMode(QLineEdit::Password);
    m_repeat = new QLineEdit(this);
    m_repeat->setObjectName(QStringLiteral("PasswordRepeatEdit"));
    m_repeat->setMaxLength(AccountEditor::kMaxPasswordLength);
    m_repeat->setEchoMode(QLineEdit::Password);
    m_mayChange = new QCheckBox(QStringLiteral("A jelszót a felhasználó szabadon módosíthatja"), this);
    m_passwordNote = new QLabel(QStringLiteral("A jelszó csak akkor változik, ha új jelszót ír be."), this);
    m_passwordNote->setStyleSheet(QStringLiteral("color: #555;"));
    for (QLineEdit* e : {m_login, m_fullName, m_password, m_repeat}) {
        e->setMinimumWidth(260);
    }
    form->addRow(QStringLiteral("Felhasználónév:"), m_login);
    form->addRow(QStringLiteral("Teljes név:"), m_fullName);
    form->addRow(QStringLiteral("Jelszó:"), m_password);
    form->addRow(QStringLiteral("Jelszó ismételt megadása:"), m_repeat);
    form->addRow(QString(), m_passwordNote);
    form->addRow(QString(), m_mayChange);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 6, 16, 0);
    buttons->addWidget(makeHelpLink());
    buttons->addStretch(1);
    m_save = MakeDialogButton(this, QStringLiteral("&Mentés"), {}, QStringLiteral("[ F10 ]"), 110);
    auto* cancel = MakeDialogButton(this, QStringLiteral("Mégse"), {}, QStringLiteral("[ Esc ]"), 110);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // textEdited fires only on the user's edits, not on setText, so the values filled in by load
    // are not sent back into the editor.
    connect(m_login, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.setLoginName(t); });
    connect(m_fullName, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.setFullName(t); });
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.setPassword(t); });
    connect(m_repeat, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_editor.setPasswordRepeat(t); });
    // Unlike textEdited, toggled also fires on setChecked, so load passes the loaded value back to
    // the editor.
    connect(m_mayChange, &QCheckBox::toggled, this, [this](bool on) { m_editor.setMayChangePassword(on); });
    connect(m_save, &QPushButton::clicked, this, &AccountEditWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // F10 clicks the save button, so it runs the same save as a mouse click.
    connect(f10, &QShortcut::activated, m_save, &QPushButton::click);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool AccountEditWindow::load(int accountId)
{
    // On failure the boxes keep their earlier contents and the caller gets false.
    if (!m_editor.load(accountId)) {
        return false;
    }
    setWindowTitle(m_editor.caption());
    m_header->setCaption(m_editor.caption());
    m_login->setText(m_editor.loginName());
    m_fullName->setText(m_editor.fullName());
    // The password boxes always start empty; the editor's password is never put into them.
    m_password->clear();
    m_repeat->clear();
    m_login->setEnabled(m_editor.namesEditable());
    m_fullName->setEnabled(m_editor.namesEditable());
    m_mayChange->setChecked(m_editor.mayChangePassword());
    m_mayChange->setVisible(m_editor.passwordRightVisible());
    // The note is hidden for a new account and shown for an existing one.
    m_passwordNote->setVisible(!m_editor.isNew());
    (m_login->isEnabled() ? m_login : m_password)->setFocus();
    return true;
}

QLineEdit* AccountEditWindow::boxFor(AccountEditor::Field field) const
{
    switch (field) {
    case AccountEditor::Field::LoginName:
        return m_login;
    case AccountEditor::Field::FullName:
        return m_fullName;
    case AccountEditor::Field::Password:
        return m_password;
    case AccountEditor::Field::PasswordRepeat:
        return m_repeat;
    case AccountEditor::Field::None:
        break;
    }
    // None and any field without a box give nullptr, so save shows the warning and leaves focus
    // where it is.
    return nullptr;
}

void AccountEditWindow::save()
{
    // Focus leaves the boxes before validation. After a failure it moves only to an enabled box,
    // so a failure on a disabled name box leaves it on the save button.
    m_save->setFocus();
    if (const auto failed = m_editor.validate()) {
        context().messages->showWarning(failed->message);
        if (QLineEdit* box = boxFor(failed->field); box && box->isEnabled()) {
            box->setFocus();
        }
        return;
    }
    // When save returns false, the dialog stays open with its values.
    if (m_editor.save()) {
        accept();
    }
}

} // namespace kasszel
