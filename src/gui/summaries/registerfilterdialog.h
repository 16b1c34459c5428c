#pragma once

#include "common/filterbuilders.h"
#include "gui/common/kasszeldialog.h"

#include <QList>

class QHBoxLayout;
class QPushButton;

namespace kasszel {

class CheckListGroup;

// The filter dialog of a summary: a register and a currency check list, "Szűrés KI"
// (Shift+F4), "&Rendben" (F10) and "Mégse" (Esc). It edits lists its summary owns and reads
// at each computation; a user with denied registers cannot choose among them.
class RegisterFilterDialog : public KasszelDialog {
    Q_OBJECT
  public:
    RegisterFilterDialog(RuntimeContext& ctx, const QString& windowName, const QString& caption,
                         const QString& registerTitle, const QString& currencyTitle,
                         QList<FilterGroupEntry>& registers, QList<FilterGroupEntry>& currencies,
                         QWidget* parent = nullptr);

    // "Szűrés KI": every stored entry and every list entry unchecked; the dialog stays open.
    virtual void clearFilter();

    CheckListGroup* registerGroup = nullptr;
    CheckListGroup* currencyGroup = nullptr;
    QPushButton* filterOffButton = nullptr;
    QPushButton* okButton = nullptr;

  protected:
    // Room left of the check lists for more criteria.
    QHBoxLayout* criteriaRow() const { return m_criteriaRow; }
    // The dialog's own fields and the stored criteria, beyond the lists.
    virtual void loadFields() {}
    virtual void storeFields() {}
    // The dialog's own fields before they are stored; false keeps the dialog open (the check
    // showed its warning and focused the field).
    virtual bool checkFields() { return true; }
    virtual QWidget* firstField() const;
    void showEvent(QShowEvent* event) override;

  private:
    void confirm();

    QList<FilterGroupEntry>& m_registers;
    QList<FilterGroupEntry>& m_currencies;
    QHBoxLayout* m_criteriaRow = nullptr;
};

} // namespace kasszel
