#pragma once

#include "common/vouchertype.h"

#include <QDate>
#include <QList>
#include <map>
#include <optional>
#include <utility>

namespace kasszel {

class Database;
struct RegisterSettings;

// Numbers for many new vouchers of one register written together, the same as saving them
// one by one would give: a new voucher follows the stored ones of its day and the new ones
// before it; a stored voucher moves up by the new ones dated before it in its year and series.
// Instead of one shift per voucher there is one range update per new day. Run it inside the
// transaction that holds the register's write lock and writes the vouchers.
class BatchNumbering {
  public:
    // `added`: the new vouchers' dates and types. Reads the numbers they follow and moves the
    // stored vouchers up; throws DbError.
    BatchNumbering(Database& db, const RegisterSettings& settings,
                   const QList<std::pair<QDate, VoucherType>>& added);

    // The number of the next new voucher of that day and type, in the order they are written.
    int take(const QDate& date, VoucherType type);

  private:
    struct DayKey {
        int year;
        std::optional<VoucherType> series; // none with joint numbering
        QDate date;
        bool operator<(const DayKey& o) const;
    };
    DayKey keyOf(const QDate& date, VoucherType type) const;

    bool m_separate;
    std::map<DayKey, int> m_next;
};

} // namespace kasszel
