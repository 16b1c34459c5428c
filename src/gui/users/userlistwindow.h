#pragma once

#include "gui/common/listwindow.h"
#include "users/accountlist.h"

#include <functional>

namespace kasszel {

// Opens the permission editor for an account (its ID and full name).
using PermissionEditorOpener =
    std::function<void(QWidget* parent, RuntimeContext& ctx, int accountId, const QString& fullName)>;

// "Felhasználói fiókok karbantartása": the administrator's list of accounts.
class UserListWindow : public ListWindow {
    Q_OBJECT
  public:
    // Without a permission editor the "Jogosultság" button is shown disabled.
    UserListWindow(RuntimeContext& ctx, PermissionEditorOpener permissionEditor = {},
                   QWidget* parent = nullptr);

    void newAccount();
    void deleteCurrent();
    void editPermissions();

  protected:
    QList<ListRow> fetchRows(const ListSort& sort) override;
    void modifyCurrent() override;

  private:
    std::optional<AccountRow> currentRow() const;
    void openEditor(int accountId);

    AccountList m_list;
    PermissionEditorOpener m_permissionEditor;
};

} // namespace kasszel
