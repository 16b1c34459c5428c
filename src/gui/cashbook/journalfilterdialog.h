#pragma once

#include "cashbook/journalcriteria.h"
#include "gui/common/checklistgroup.h"
#include "gui/common/kasszeldialog.h"
#include "gui/common/vouchertextfields.h"

#include <QDate>
#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kasszel {

class AmountEdit;
class DateEdit;

// "Pénztárforgalom szűrése": the criteria of the cash journal. It runs no query itself; the
// journal reads the fields each time it rebuilds its list. It lives as long as the journal.
class JournalFilterDialog : public KasszelDialog {
    Q_OBJECT
  public:
    // The dialog edits `criteria`, which the journal owns and reads at each rebuild.
    JournalFilterDialog(RuntimeContext& ctx, JournalCriteria& criteria, QWidget* parent = nullptr);

    // Once, at creation: the users whose vouchers can be chosen ("NULL" for the administrator).
    void setUsers(const QList<FilterGroupEntry>& users);
    // Before showing: the register's decimals and currency (amount formats, the rate list).
    void setRegister(int decimals, const QString& currency, bool rateCriterionEnabled);
    void setLookupLists(const QStringList& partners, const QStringList& titles, const QStringList& textNames);
    // The daily cash report asks for one day: both dates become today and stay equal.
    void setSingleDay(bool on) { m_singleDay = on; }

    // "Szűrés KI": no dates, no criteria, every user unchecked.
    void clearFilter();

    void done(int result) override;

    DateEdit* dateFrom = nullptr;
    DateEdit* dateTo = nullptr;
    QToolButton* periodButton = nullptr;
    QLineEdit* numberFrom = nullptr;
    QLineEdit* numberTo = nullptr;
    std::unique_ptr<VoucherTextFields> texts;
    QLineEdit* attachmentsFrom = nullptr;
    QLineEdit* attachmentsTo = nullptr;
    QCheckBox* receiptBox = nullptr;
    AmountEdit* receiptFrom = nullptr;
    AmountEdit* receiptTo = nullptr;
    QCheckBox* paymentBox = nullptr;
    AmountEdit* paymentFrom = nullptr;
    AmountEdit* paymentTo = nullptr;
    QComboBox* stateCombo = nullptr;
    QComboBox* rateCombo = nullptr;
    CheckListGroup* usersGroup = nullptr;
    QListWidget* userList = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* filterOffButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildLayout();
    void amountBoxToggled(QCheckBox* box, AmountEdit* from, AmountEdit* to);
    void showPeriodMenu();
    void loadFields();
    // Everything but the user check marks, which only OK takes over.
    void storeFields(JournalCriteria& c) const;
    void focusCriterion(const JournalCriteriaCheck& check);

    JournalCriteria& m_criteria;
    int m_decimals = 0;
    QDate m_shownFrom;
    QDate m_shownTo;
    bool m_singleDay = false;
};

} // namespace kasszel
