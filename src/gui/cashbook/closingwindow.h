#pragma once

#include "cashbook/periodclosing.h"
#include "gui/common/kasszeldialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kasszel {

class DateEdit;

// "Pénztár zárása": closes the current register up to a day, or reopens it when no day is
// given. The checks, the renumbering and the write are the closing rule's; this window only
// collects the day and the report period and shows the answers.
class ClosingWindow : public KasszelDialog {
    Q_OBJECT
  public:
    ClosingWindow(RuntimeContext& ctx, int registerId, QWidget* parent = nullptr);

    // Loads the register (warning when it is gone). False: do not show the window.
    bool prepare();
    const PeriodClosing& closing() const { return m_closing; }

    DateEdit* closingDate = nullptr;
    QCheckBox* reportBox = nullptr; // "Zárás után pénztárjelentés nyomtatása"
    DateEdit* reportFrom = nullptr;
    DateEdit* reportTo = nullptr;
    QLabel* registerName = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

  private:
    void buildLayout();
    void closingDateLeft();
    void reportBoxToggled();
    void closeOrReopen();

    int m_registerId;
    PeriodClosing m_closing;
};

} // namespace kasszel
