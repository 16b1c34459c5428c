#pragma once

#include "cashbook/periodclosing.h"
#include "cashbook/voucher.h"
#include "common/messages.h"
#include "scratchdatabase.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kasszel::test {

// Short forms for test tables: a date and a whole-forint amount.
inline QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}
inline Money ft(qint64 whole)
{
    return Money::fromWhole(whole);
}

// A register as a test wants it; the defaults are a plain forint register.
struct RegisterSetup {
    QString name = QStringLiteral("Teszt pénztár");
    QString currency = QStringLiteral("Ft");
    int decimals = 0;
    bool separateNumbering = false;
    int startReceipt = 1;
    int startPayment = 1;
    bool strictMode = false;
    Money opening;
    Money openingBase;
    QString prefix;
    Money maxDailyClosing;
    // Stored as the closing of a register closed before closings were sealed.
    QDate closedUntil;
};

// One voucher as the numbering sees it.
struct SeriesRow {
    qint64 id;
    QDate date;
    VoucherType type;
    int number;
    bool voided;
    int buildNo;
};

// A scratch company database with the full company schema, and shortcuts for the rows the
// cash book tests need.
class CashbookFixture {
  public:
    explicit CashbookFixture(DbEngine engine);

    Database& db() { return m_scratch.db(); }
    ScratchDatabase& scratch() { return m_scratch; }

    int addRegister(const RegisterSetup& setup = {});
    // A voucher saved through the real save path (numbering and shift included); a refused
    // save fails the test through an exception carrying the message.
    qint64 saveVoucher(int registerId, VoucherType type, const QDate& date, Money amount,
                       const QString& partner = QStringLiteral("Partner"));
    // A raw row with a number of the test's choosing, for damaged numberings.
    qint64 insertRawVoucher(int registerId, VoucherType type, const QDate& date, int number, Money amount);
    // The voucher's row version now (0 when it is gone): what a list would have shown.
    int buildNo(qint64 voucherId);
    void addRate(const QString& currency, const QDate& date, double value);

    // Every voucher of the register in (DATUM, TIPUS when separate, SORSZAM) order.
    QList<SeriesRow> series(int registerId);
    // Just the numbers of `series`, for compact comparisons.
    QList<int> numbers(int registerId);

  private:
    ScratchDatabase m_scratch;
    ScriptedMessages m_messages;
};

// The closing window's course for the closing rules alone (no rights): the refusal shown,
// the question asked, then the closing as `user` and its answer shown. True when the register
// was closed or reopened.
bool ConfirmPeriodClosing(Database& db, int registerId, const PeriodClosingRequest& request,
                          MessageInterface& messages, const QString& user = QString());

// True when every series of the register runs start, start+1, ... per year without gaps or
// repeats; on failure `why` says where.
bool numberingIsConsistent(Database& db, int registerId, QString* why = nullptr);

} // namespace kasszel::test
