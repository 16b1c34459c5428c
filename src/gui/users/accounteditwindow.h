#pragma once

#include "gui/common/kasszeldialog.h"
#include "users/accounteditor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kasszel {

class HeaderBand;

// "Új felhasználói fiók rögzítése" / "Felhasználói fiók módosítása": the account edit window,
// from the user list and from the main window's "Jelszó megváltoztatása".
class AccountEditWindow : public KasszelDialog {
    Q_OBJECT
  public:
    AccountEditWindow(RuntimeContext& ctx, QWidget* parent = nullptr);

    // Loads the account (0: a new one); false when it cannot be edited (the warning was shown)
    // and the window must not open.
    bool load(int accountId);
    // The saved account's ID after OK.
    int savedId() const { return m_editor.savedId(); }

    QLineEdit* loginBox() const { return m_login; }
    QLineEdit* fullNameBox() const { return m_fullName; }
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* repeatBox() const { return m_repeat; }
    QCheckBox* passwordRightBox() const { return m_mayChange; }
    QPushButton* saveButton() const { return m_save; }

  private:
    void save();
    QLineEdit* boxFor(AccountEditor::Field field) const;

    AccountEditor m_editor;
    HeaderBand* m_header;
    QLineEdit* m_login;
    QLineEdit* m_fullName;
    QLineEdit* m_password;
    QLineEdit* m_repeat;
    QCheckBox* m_mayChange;
    QLabel* m_passwordNote;
    QPushButton* m_save;
};

} // namespace kasszel
