/*
 * Lists the accounts through ListWindow, which gets its rows from fetchRows and shows three
 * columns: ID, login name and full name. Buttons, shortcuts and context menu items all lead to a
 * few methods. These read the current grid row back as an AccountRow and pass it to AccountList or
 * to the account and permission editors. The permission editor is injected as a function; when
 * none is given, its button is disabled and its menu item only shows an info message.
 */
#include "userlistwindow.h"

#include "accounteditwindow.h"
#include "context/runtimecontext.h"
#include "gui/common/help.h"
#include "gui/common/notyetavailable.h"

#include <QPushButton>
#include <QTableView>

namespace kasszel {

namespace {
// Each field gives a column key and a caption, then settings used by ListWindow. The values built
// in fetchRows must come in this same order.
QList<ListField> accountFields()
{
    return {
        {QStringLiteral("ID"), QStringLiteral("Azonosító"), 6, false, false},
        {QStringLiteral("LOGINNAME"), QStringLiteral("Bejelentkezési név"), 30, true, false},
        {QStringLiteral("FULLNAME"), QStringLiteral("Teljes név"), 59, true, false},
    };
}
} // namespace

UserListWindow::UserListWindow(RuntimeContext& ctx, PermissionEditorOpener permissionEditor, QWidget* parent)
    : ListWindow(ctx, QStringLiteral("FelhasznalokForm"), accountlistmessages::caption,
                 accountlistmessages::caption, helptopics::userList, accountFields(),
                 AccountList::defaultSort(), parent),
      m_list(ctx, *ctx.messages), m_permissionEditor(std::move(permissionEditor))
{
    setMinimumWidth(601);
    resize(640, 520);
    addButton(QStringLiteral("Új fiók"), QKeySequence(Qt::Key_Insert), [this] { newAccount(); });
    addButton(QStringLiteral("Módosítás"), QKeySequence(), [this] {
        modifyCurrent();
    })->setToolTip(QStringLiteral("[ Enter ]"));
    addButton(QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteCurrent(); });
    QPushButton* rights = addButton(QStringLiteral("Jogosultság"), QKeySequence(Qt::ALT | Qt::Key_J),
                                    [this] { editPermissions(); });
    if (!m_permissionEditor) {
        rights->setEnabled(false);
        rights->setToolTip(kNotYetAvailable);
    }
    addButton(QStringLiteral("Frissítés"), QKeySequence(), [this] {
        refresh();
    })->setToolTip(QStringLiteral("[ F5 ]"));
    addButton(QStringLiteral("Bezárás"), QKeySequence(), [this] {
        reject();
    })->setToolTip(QStringLiteral("[ Esc ]"));

    addMenuItem(QStringLiteral("Felhasználóhoz kapcsolódó műveletek:"), {}, true);
    addMenuItem(QStringLiteral("Módosítás"), [this] { modifyCurrent(); });
    addMenuItem(QStringLiteral("Törlés"), [this] { deleteCurrent(); });
    addMenuItem(QString(), {});
    addMenuItem(QStringLiteral("Jogosultság"), [this] {
        if (m_permissionEditor) {
            editPermissions();
        } else {
            context().messages->showInfo(kNotYetAvailable);
        }
    });
}

QList<ListRow> UserListWindow::fetchRows(const ListSort& sort)
{
    QList<ListRow> rows;
    for (const AccountRow& a : m_list.rows(sort)) {
        // The ID goes in twice: once as the row's key and once as the first visible value.
        rows.append({a.id, {a.id, a.loginName, a.fullName}});
    }
    return rows;
}

// Rebuilds the account from the shown values of columns 1 and 2, not from a fresh read. Returns
// nothing when no row is current or the list is empty.
std::optional<AccountRow> UserListWindow::currentRow() const
{
    const int row = grid()->currentIndex().row();
    if (row < 0 || model()->rowCount() == 0) {
        return std::nullopt;
    }
    return AccountRow{model()->idAt(row), model()->valueAt(row, 1).toString(),
                      model()->valueAt(row, 2).toString()};
}

// The grid is disabled while the modal editor runs and is focused again afterwards. After a save
// the list is refreshed with the saved account's ID.
void UserListWindow::openEditor(int accountId)
{
    AccountEditWindow editor(context(), this);
    if (!editor.load(accountId)) {
        return;
    }
    grid()->setEnabled(false);
    const bool saved = editor.exec() == QDialog::Accepted;
    grid()->setEnabled(true);
    grid()->setFocus();
    if (saved) {
        refresh(editor.savedId());
    }
}

void UserListWindow::newAccount()
{
    openEditor(0);
}

void UserListWindow::modifyCurrent()
{
    const std::optional<AccountRow> row = currentRow();
    // With no current row this opens the editor on ID 0, that is, on a new account.
    openEditor(row ? row->id : 0);
}

void UserListWindow::deleteCurrent()
{
    const std::optional<AccountRow> row = currentRow();
    // The list is refreshed only when AccountList reports that the deletion was done.
    if (row && m_list.deleteAccount(*row)) {
        refresh();
    }
}

void UserListWindow::editPermissions()
{
    const std::optional<AccountRow> row = currentRow();
    // AccountList may still refuse the chosen account, and then nothing opens.
    if (!row || !m_permissionEditor || !m_list.mayEditPermissions(*row)) {
        return;
    }
    m_permissionEditor(this, context(), row->id, row->fullName);
}

} // namespace kasszel
