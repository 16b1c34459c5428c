#pragma once

#include "gui/common/kasszeldialog.h"

class QLineEdit;
class QPushButton;

namespace kasszel {

// "Lezárt időszakok ellenőrzése": checks every seal of the register, or, with the seal code of
// a printed cash report typed, whether the book still matches the seal it was printed from.
// The answer is shown as a message; a text that is no seal code keeps the window open.
class SealCheckDialog : public KasszelDialog {
    Q_OBJECT
  public:
    SealCheckDialog(RuntimeContext& ctx, int registerId, QWidget* parent = nullptr);

    QLineEdit* codeEdit = nullptr;
    QPushButton* okButton = nullptr;

  private:
    void check();

    int m_registerId;
};

} // namespace kasszel
