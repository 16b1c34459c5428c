#pragma once

#include "companies/companyeditor.h"
#include "gui/common/kasszeldialog.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kasszel {

// "Új cég rögzítése" / "Cég módosítása": the company's name and, for a new company while
// others exist, the group that takes tables over from one of them.
class CompanyEditWindow : public KasszelDialog {
    Q_OBJECT
  public:
    // `editor` has been loaded with the company (or for a new one).
    CompanyEditWindow(RuntimeContext& ctx, CompanyEditor& editor, QWidget* parent = nullptr);

    QLineEdit* nameBox() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }
    QGroupBox* copyGroup() const { return m_copyGroup; }
    QCheckBox* copyBox() const { return m_copy; }
    QComboBox* sourceCombo() const { return m_source; }
    QCheckBox* tableBox(CompanyTable table) const { return m_tables.value(table); }

  private:
    QGroupBox* buildCopyGroup();
    void copyToggled(bool on);
    void save();

    CompanyEditor& m_editor;
    QLineEdit* m_name;
    QPushButton* m_save;
    QGroupBox* m_copyGroup = nullptr;
    QCheckBox* m_copy = nullptr;
    QComboBox* m_source = nullptr;
    QMap<CompanyTable, QCheckBox*> m_tables;
};

} // namespace kasszel
