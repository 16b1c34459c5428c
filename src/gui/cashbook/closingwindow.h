#pragma once

#include "gui/common/kasszeldialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kasszel {

class DateEdit;

// "Pénztár zárása": closes the current register up to a day, or reopens it when no day is
// given. The checks, the renumbering and the write are the closing rule's; this window only
// collects the day and the report period and shows the answers.
class TKasszelZarasForm : public KasszelDialog {
    Q_OBJECT
public:
    TKasszelZarasForm(RuntimeContext& ctx, int registerId, QWidget* parent = nullptr);

    DateEdit* datum = nullptr;
    QCheckBox* reportBox = nullptr; // "Zárás után pénztárjelentés nyomtatása"
    DateEdit* pjdatumtol = nullptr;
    DateEdit* pjdatumig = nullptr;
    QLabel* registerName = nullptr;
    QPushButton* RendbenBtn = nullptr;
    QPushButton* MegseBtn = nullptr;

    // False when the register could not be loaded (deleted meanwhile): the window is not shown.
    bool isUsable() const { return m_usable; }

private:
    void buildLayout();
    void closingDateLeft();
    void reportBoxToggled();
    void RendbenAction();

    int m_registerId;
    bool m_usable = false;
};

} // namespace kasszel
