#pragma once

#include "gui/common/kasszeldialog.h"
#include "print/output/printersettingsform.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kasszel {

// "Nyomtató beállítások": printer, tray, copies, duplex, margins and pages of the printout in
// the preview. The rules live in PrinterSettingsForm; the dialog binds the controls to it.
class PrinterSettingsDialog : public KasszelDialog {
    Q_OBJECT
  public:
    PrinterSettingsDialog(RuntimeContext& ctx, const PrinterSettingsForm& form, QWidget* parent = nullptr);

    const PrinterSettingsForm& form() const { return m_form; }

    QComboBox* printerBox = nullptr;
    QComboBox* trayBox = nullptr;
    QSpinBox* copiesBox = nullptr;
    QComboBox* duplexBox = nullptr;
    QSpinBox* topMarginBox = nullptr;
    QSpinBox* bottomMarginBox = nullptr;
    QRadioButton* allPages = nullptr;
    QRadioButton* currentPage = nullptr;
    QRadioButton* rangePages = nullptr;
    QLineEdit* fromEdit = nullptr;
    QLineEdit* toEdit = nullptr;
    QPushButton* okButton = nullptr;

  private:
    void fillTrays();
    void showForm();
    void confirm();

    PrinterSettingsForm m_form;
    bool m_showing = false;
};

} // namespace kasszel
