#pragma once

#include "common/actionanswer.h"
#include "common/money.h"
#include "common/periodcheck.h"

#include <QDate>
#include <QString>

namespace kasszel {

class Database;

namespace closingmessages {
inline const QString reportFromMissing =
    QStringLiteral("A pénztárjelentés nyomtatásához kérem, adja meg a dátum intervallum nyitó dátumát!");
inline const QString reportToMissing =
    QStringLiteral("A pénztárjelentés nyomtatásához kérem, adja meg a dátum intervallum záró dátumát!");
inline const QString reportFromAfterTo = periodmessages::reversed;
inline const QString reportAfterClosing =
    QStringLiteral("A pénztárjelentés intervallumának záró dátuma nem lehet későbbi, mint a zárás dátuma!");
inline const QString closingInFuture = QStringLiteral("A zárás dátuma nem lehet későbbi, mint a mai nap!");
inline const QString confirmClose =
    QStringLiteral("Biztos benne, hogy a megadott dátummal lezártnak tekinti a pénztárt?");
inline const QString confirmReopen = QStringLiteral(
    "Ön nem adott meg dátumot!\rBiztos benne, hogy nyitottra kívánja állítani a teljes időszakot?");
inline const QString negativePrefix =
    QStringLiteral("A zárás nem lehetséges, mert az egyenleg az alábbi napon mínuszba fordult:\r");
inline const QString limitExceeded =
    QStringLiteral("A zárás nem lehetséges, mert a zárni kívánt időszakban a pénztár napi záró egyenlege "
                   "meghaladta a pénztárhoz rendelt határértéket!");
inline const QString renumberFailed =
    QStringLiteral("A sorszámok újrarendezése nem sikerült, ezért kérjük ismételje meg a zárást később!");
inline const QString closed = QStringLiteral("A zárás sikeresen befejeződött!");
inline const QString closeFailed = QStringLiteral("A zárás során hiba lépett fel, a művelet nem sikerült!");
inline const QString reopened = QStringLiteral("A zárás feloldása sikeresen befejeződött!");
inline const QString reopenFailed =
    QStringLiteral("A zárás feloldása során hiba lépett fel, a művelet nem sikerült!");
} // namespace closingmessages

// What the balance walk of a closing found over the days after the current closing date up
// to the new one.
struct ClosingCheck {
    enum class Result { Ok, Negative, LimitExceeded };
    Result result = Result::Ok;
    QDate negativeDay; // the day the balance went below zero
};

// Walks the valid vouchers dated after `closedUntil` (null: from the opening balance) up to
// and including `until`: the balance must not go a hundredth below zero, and no day may end
// above the register's daily limit.
ClosingCheck CheckClosingPeriod(Database& db, int registerId, const QDate& closedUntil, const QDate& until);

// What the closing window asks for: a closing date closes the register up to and including
// that day; an empty one reopens it entirely.
struct PeriodClosingRequest {
    QDate today; // null: the current date
    QDate closingDate;
    bool printReport = false;
    QDate reportFrom;
    QDate reportTo;
    QString reason; // of a reopening
};

// Whether the request lifts seals (no date, or a date before the current closing), which
// needs a reason.
bool NeedsReopeningReason(Database& db, int registerId, const QDate& closingDate);
// The closing's own checks, in their order: the report period, a day after today, the
// reopening's reason. Empty when the request may go on.
QString PeriodClosingRefusal(Database& db, int registerId, const PeriodClosingRequest& request);
// The question asked before closing or before reopening.
QString PeriodClosingQuestion(const PeriodClosingRequest& request);
// Closes (or reopens) as `user`, deciding the balance rules under the register's write lock:
// done with the text to tell, or refused with why nothing was written.
ActionAnswer WritePeriodClosing(Database& db, int registerId, const PeriodClosingRequest& request,
                                const QString& user);

// The fields of the closing window and how they follow each other.
class PeriodClosing {
  public:
    // Opens with today as the closing date and the report box checked, its period empty.
    PeriodClosing(Database& db, int registerId, const QDate& today);

    const PeriodClosingRequest& request() const { return m_request; }
    QDate closingDate() const { return m_request.closingDate; }
    bool printReport() const { return m_request.printReport; }
    QDate reportFrom() const { return m_request.reportFrom; }
    QDate reportTo() const { return m_request.reportTo; }

    // Leaving the closing date: the report covers that day's month up to it; with no date
    // both report dates are cleared and the report box unchecked.
    void setClosingDate(const QDate& date);
    void setPrintReport(bool on) { m_request.printReport = on; }
    bool needsReopeningReason() const;
    void setReopeningReason(const QString& reason) { m_request.reason = reason; }
    void setReportPeriod(const QDate& from, const QDate& to)
    {
        m_request.reportFrom = from;
        m_request.reportTo = to;
    }

    // The balance before the report's first day, for the cash report after closing.
    Money reportOpeningBalance() const;

  private:
    Database& m_db;
    int m_registerId;
    PeriodClosingRequest m_request;
};

} // namespace kasszel
