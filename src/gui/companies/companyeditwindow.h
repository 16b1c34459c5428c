#pragma once

#include "gui/common/kasszeldialog.h"

class QLineEdit;
class QPushButton;

namespace kasszel {

class CompanyEditor;
class ProgressWindow;

// "Új cég rögzítése": the company edit window in its plain form, the company's name only.
class CompanyEditWindow : public KasszelDialog {
    Q_OBJECT
public:
    CompanyEditWindow(RuntimeContext& ctx, CompanyEditor& editor, QWidget* parent = nullptr);

    QLineEdit* nameBox() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }

private:
    void save();

    CompanyEditor& m_editor;
    QLineEdit* m_name;
    QPushButton* m_save;
};

} // namespace kasszel
