#pragma once

#include "cashbook/journalcriteria.h"
#include "gui/common/kasszeldialog.h"

#include <QDate>
#include <QList>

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
class LookupEdit;

// "Pénztárforgalom szűrése": the criteria of the cash journal. It runs no query itself; the
// journal reads the fields each time it rebuilds its list. It lives as long as the journal.
class TKasszelSzuresForm : public KasszelDialog {
    Q_OBJECT
public:
    // The dialog edits `criteria`, which the journal owns and reads at each rebuild.
    TKasszelSzuresForm(RuntimeContext& ctx, JournalCriteria& criteria, QWidget* parent = nullptr);

    // Once, at creation: the users whose vouchers can be chosen ("NULL" for the administrator).
    void setUsers(const QList<FilterGroupEntry>& users);
    // Before showing: the register's decimals and currency (amount formats, the rate list).
    void setRegister(int decimals, const QString& currency, bool rateCriterionEnabled);
    void setLookupLists(const QStringList& names, const QStringList& titles, const QStringList& texts);
    // The daily cash report asks for one day: both dates become today and stay equal.
    void setSingleDay(bool on) { m_singleDay = on; }

    // "Szűrés KI": no dates, no criteria, every user unchecked.
    void SzuresTorlese();

    void done(int result) override;

    DateEdit* datumtol = nullptr;
    DateEdit* datumig = nullptr;
    QToolButton* IdoszakBtn = nullptr;
    QLineEdit* sorszamtol = nullptr;
    QLineEdit* sorszamig = nullptr;
    QComboBox* ugyfelnevszurmod = nullptr;
    LookupEdit* ugyfelnev = nullptr;
    QComboBox* bizonylatszamszurmod = nullptr;
    QLineEdit* bizonylatszam = nullptr;
    QComboBox* jogcimszurmod = nullptr;
    LookupEdit* Jogcim = nullptr;
    QComboBox* szovegszurmod = nullptr;
    LookupEdit* szoveg = nullptr;
    QLineEdit* melleklettol = nullptr;
    QLineEdit* mellekletig = nullptr;
    QCheckBox* CBBevetel = nullptr;
    AmountEdit* beveteltol = nullptr;
    AmountEdit* bevetelig = nullptr;
    QCheckBox* CBKiadas = nullptr;
    AmountEdit* kiadastol = nullptr;
    AmountEdit* kiadasig = nullptr;
    QComboBox* RontottCombo = nullptr;
    QComboBox* ArfolyamCombo = nullptr;
    QGroupBox* Felhasznalo = nullptr;
    QListWidget* FelhasznalokCLB = nullptr;
    QPushButton* RendbenBtn = nullptr;
    QPushButton* MegseBtn = nullptr;
    QPushButton* SzuresKiBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void amountBoxToggled(QCheckBox* box, AmountEdit* from, AmountEdit* to);
    void showPeriodMenu();
    void loadFields();
    // Everything but the user check marks, which only OK takes over.
    void storeFields();

    JournalCriteria& m_criteria;
    QDate m_shownFrom;
    QDate m_shownTo;
    bool m_singleDay = false;
};

} // namespace kasszel
