#pragma once

#include "companies/companydatabases.h"
#include "gui/common/kasszeldialog.h"
#include "users/permissioneditor.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace kasszel {

class HeaderBand;

// "Jogosultságok": one user's rights in one company at a time, a check box per function code
// (named after its code, placed by the codes table), the company's cash registers, copying
// another user's or company's rights, and saving the pair in one go.
class PermissionEditorWindow : public KasszelDialog {
    Q_OBJECT
  public:
    PermissionEditorWindow(RuntimeContext& ctx, CompanyDatabases& databases, int userId,
                           const QString& fullName, QWidget* parent = nullptr);

    // False when the editor may not open (warned).
    bool load();
    const PermissionEditorModel& model() const { return m_model; }

    QCheckBox* codeBox(const QString& code) const { return m_boxes.value(code); }
    QComboBox* companyCombo() const { return m_company; }
    QComboBox* sourceUserCombo() const { return m_sourceUser; }
    QComboBox* sourceCompanyCombo() const { return m_sourceCompany; }
    QGroupBox* copyGroup() const { return m_copyGroup; }
    QListWidget* registerList() const { return m_registers; }
    QTabWidget* pages() const { return m_pages; }
    QPushButton* saveButton() const { return m_save; }

  private:
    QWidget* buildCompanyRow();
    QWidget* buildPage(const QString& page, int columns);
    QGroupBox* buildRegisterGroup();
    QGroupBox* buildGroup(const QString& page, const QString& group);
    void showModel();
    void companyChosen();
    void copyRights();

    PermissionEditorModel m_model;
    HeaderBand* m_header = nullptr;
    QComboBox* m_company = nullptr;
    QComboBox* m_sourceUser = nullptr;
    QComboBox* m_sourceCompany = nullptr;
    QGroupBox* m_copyGroup = nullptr;
    QTabWidget* m_pages = nullptr;
    QListWidget* m_registers = nullptr;
    QPushButton* m_save = nullptr;
    QMap<QString, QCheckBox*> m_boxes;
    bool m_showing = false;
};

// Opens the permission editor for one account of the user list.
void OpenPermissionEditor(QWidget* parent, RuntimeContext& ctx, int userId, const QString& fullName);

} // namespace kasszel
