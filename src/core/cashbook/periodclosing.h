#pragma once

#include "common/money.h"
#include "common/periodcheck.h"

#include <QDate>
#include <QString>

namespace kasszel {

class Database;
class MessageInterface;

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

// The period closing of one register ("Pénztár zárása"): the fields of the window and what
// "&Rendben" does with them. A closing date closes the register up to and including that
// day; an empty one reopens it entirely.
class PeriodClosing {
  public:
    // Opens with today as the closing date and the report box checked, its period empty.
    PeriodClosing(Database& db, int registerId, const QDate& today);

    QDate closingDate() const { return m_closingDate; }
    bool printReport() const { return m_printReport; }
    QDate reportFrom() const { return m_reportFrom; }
    QDate reportTo() const { return m_reportTo; }

    // Leaving the closing date: the report covers that day's month up to it; with no date
    // both report dates are cleared and the report box unchecked.
    void setClosingDate(const QDate& date);
    void setPrintReport(bool on) { m_printReport = on; }
    // Who closes: stored with the seal and with a reopening.
    void setUser(const QString& loginName) { m_user = loginName; }
    // Reopening (no date, or a date before the current closing) lifts seals and needs a reason.
    bool needsReopeningReason() const;
    void setReopeningReason(const QString& reason) { m_reason = reason; }
    void setReportPeriod(const QDate& from, const QDate& to)
    {
        m_reportFrom = from;
        m_reportTo = to;
    }

    // "&Rendben": the report checks, the question, then the closing (or reopening) with its
    // messages. True when the register was closed or reopened; the caller then prints the
    // cash report when printReport() is set.
    bool confirm(MessageInterface& messages);

    // The balance before the report's first day, for the cash report after closing.
    Money reportOpeningBalance() const;

  private:
    bool close(MessageInterface& messages);
    bool reopen(MessageInterface& messages);

    Database& m_db;
    int m_registerId;
    QDate m_today;
    QDate m_closingDate;
    bool m_printReport = true;
    QDate m_reportFrom;
    QDate m_reportTo;
    QString m_user;
    QString m_reason;
};

} // namespace kasszel
