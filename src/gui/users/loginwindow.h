#pragma once

#include "gui/common/kasszeldialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kasszel {

class CompanyChoice;
class HeaderBand;
class LoginForm;

// "Bejelentkezés" (user name and password) or "Cég kiválasztása" (the companies the user may
// enter): the two modes of the login window. OK is "&Rendben" (F10), Cancel "Mégse" (Esc).
class LoginWindow : public KasszelDialog {
    Q_OBJECT
  public:
    LoginWindow(RuntimeContext& ctx, LoginForm& form, QWidget* parent = nullptr);
    LoginWindow(RuntimeContext& ctx, CompanyChoice& choice, QWidget* parent = nullptr);

    bool isUserLogin() const { return m_form != nullptr; }
    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* passwordBox() const { return m_password; }
    QListWidget* companyList() const { return m_companies; }
    QPushButton* okButton() const { return m_ok; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    LoginWindow(RuntimeContext& ctx, const QString& caption, QWidget* parent);
    void submit();
    void addButtons();

    LoginForm* m_form = nullptr;
    CompanyChoice* m_choice = nullptr;
    QVBoxLayout* m_body = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QListWidget* m_companies = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace kasszel
