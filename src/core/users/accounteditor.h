#pragma once

#include "common/failedcheck.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "db/rowversion.h"

#include <QString>
#include <optional>

namespace kasszel {

namespace accountmessages {
inline const QString goneOnOpen =
    QStringLiteral("Ezt a felhasználói fiókot egy másik felhasználó törölte a rendszerből!");
inline const QString loginEmpty = QStringLiteral("Kérem, adja meg a felhasználó bejelentkezési nevét!");
inline const QString loginNotAllowed = QStringLiteral("A megadott felhasználónév nem megengedett!");
inline const QString fullNameEmpty =
    QStringLiteral("Kérem, adja meg a felhasználó teljes nevét (vezeték- és keresztnév)!");
inline const QString fullNameReserved =
    QStringLiteral("A teljes névhez nem adhatja meg a Rendszergazda szót!");
inline const QString passwordsDiffer = QStringLiteral("A két jelszó mező tartalma nem egyezik!");
inline const QString loginTaken = QStringLiteral("Ilyen felhasználónév már szerepel a nyilvántartásban!");
inline const QString goneOnSave =
    QStringLiteral("Ezt a felhasználói fiókot egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString changedOnSave = QStringLiteral(
    "A felhasználói fiók adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString saveFailed =
    QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");
inline const QString passwordRightFailed =
    QStringLiteral("A jelszó módosításra vonatkozó jogosultság elmentése nem sikerült!");
} // namespace accountmessages

// The account edit window's rules: new account (ID 0) or an existing one, opened from the
// user list or, for one's own password, from the main window.
//
// Passwords are never shown: the two password boxes start empty. For an existing account
// the stored password stays unless one of the boxes is edited (setPassword /
// setPasswordRepeat); then the boxes' value, which may be empty, becomes the new password.
class AccountEditor {
  public:
    enum class Field { None, LoginName, FullName, Password, PasswordRepeat };
    static constexpr int kMaxLoginLength = 30;
    static constexpr int kMaxFullNameLength = 50;
    static constexpr int kMaxPasswordLength = 30;

    AccountEditor(RuntimeContext& ctx, MessageInterface& messages) : m_ctx(ctx), m_messages(messages) {}

    // Opens the account (0: a new one). False after a warning when the account is gone or the
    // current user may not edit it: only an administrator edits other accounts, and a user
    // edits his own only while his password right is not denied.
    bool load(int accountId);

    QString caption() const;
    int accountId() const { return m_id; }
    bool isNew() const { return m_id == 0; }
    // Login and full name can be edited only by the user with ID 1, and never on the
    // protected "Rendszergazda" account. The password-right box shows with them.
    bool namesEditable() const { return m_namesEditable; }
    bool passwordRightVisible() const { return m_namesEditable; }

    QString loginName() const { return m_loginName; }
    QString fullName() const { return m_fullName; }
    bool mayChangePassword() const { return m_mayChangePassword; }

    // The boxes cut their text at their length like the window's edit boxes. Names are
    // ignored while they cannot be edited.
    void setLoginName(const QString& text);
    void setFullName(const QString& text);
    void setPassword(const QString& text);
    void setPasswordRepeat(const QString& text);
    void setMayChangePassword(bool on) { m_mayChangePassword = on; }

    // The first failing check of "Mentés", in the window's order, or nothing.
    std::optional<FailedCheck<Field>> validate() const;
    // Validates, warns about the first failure, and writes. True when the window closes with
    // OK (the account is saved, even if its password right could not be).
    bool save();
    // The saved account's ID after a successful save.
    int savedId() const { return m_id; }

  private:
    bool passwordEntered() const { return m_passwordEdited || isNew(); }
    RowVersionResult saveRow();
    void savePasswordRight();

    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    bool m_loaded = false;
    int m_id = 0;
    int m_buildNo = 0;
    bool m_namesEditable = false;
    QString m_loginName;
    QString m_fullName;
    QString m_password;
    QString m_passwordRepeat;
    bool m_passwordEdited = false;
    bool m_mayChangePassword = true;
};

} // namespace kasszel
