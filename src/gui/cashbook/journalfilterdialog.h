#pragma once

#include "common/filterbuilders.h"
#include "common/money.h"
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

// What the journal's filter dialog holds. Empty texts and zero amounts or counts set no bound.
struct JournalFilterFields {
    QDate dateFrom;
    QDate dateTo;
    QString numberFrom;
    QString numberTo;
    int nameMode = TextMatch::Equals;
    QString name;
    int documentMode = TextMatch::StartsWith;
    QString documentNumber;
    int titleMode = TextMatch::Equals;
    QString title;
    int textMode = TextMatch::Equals;
    QString text;
    int attachmentsFrom = 0;
    int attachmentsTo = 0;
    bool receipts = false;
    Money receiptFrom;
    Money receiptTo;
    bool payments = false;
    Money paymentFrom;
    Money paymentTo;
    int stateChoice = 2; // voided only, valid only, all
    int rateChoice = 2;  // with a rate, without a rate, all
    QList<FilterGroupEntry> users;
};

// "Pénztárforgalom szűrése": the criteria of the cash journal. It runs no query itself; the
// journal reads the fields each time it rebuilds its list. It lives as long as the journal.
class TKasszelSzuresForm : public KasszelDialog {
    Q_OBJECT
public:
    explicit TKasszelSzuresForm(RuntimeContext& ctx, QWidget* parent = nullptr);

    // Once, at creation: the users whose vouchers can be chosen ("NULL" for the administrator).
    void setUsers(const QList<FilterGroupEntry>& users);
    // Before showing: the register's decimals and currency (amount formats, the rate list).
    void setRegister(int decimals, const QString& currency, bool foreignCurrency);
    void setLookupLists(const QStringList& names, const QStringList& titles, const QStringList& texts);
    // The daily cash report asks for one day: both dates become today and stay equal.
    void setSingleDay(bool on) { m_singleDay = on; }

    JournalFilterFields fields() const;
    // "Szűrés KI": no dates, no criteria, every user unchecked.
    void SzuresTorlese();
    // The period of "Szűrés dátum intervallum" (section "Beállítások") around today.
    void applyInitialPeriod(const QDate& today = QDate::currentDate());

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
    void setUserChecks(const QList<FilterGroupEntry>& entries);

    QList<FilterGroupEntry> m_users;
    QDate m_shownFrom;
    QDate m_shownTo;
    bool m_singleDay = false;
};

} // namespace kasszel
