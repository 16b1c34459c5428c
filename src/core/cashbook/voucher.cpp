/*
 * Reads the voucher row with the given ID into a Voucher, or gives nothing when no row has that
 * ID. Values are taken by column position, so the select list and the indexes below must change
 * together.
 */
#include "voucher.h"

#include "db/database.h"

namespace kasszel {

std::optional<Voucher> LoadVoucher(Database& db, qint64 id)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select id,tipus,sorszam,datum,bevetel,kiadas,ugyfelnev,"
                       "jogcim1,bizonylatszam1,szoveg1,osszeg1,jogcim2,bizonylatszam2,szoveg2,osszeg2,"
                       "jogcim3,bizonylatszam3,szoveg3,osszeg3,melleklet,rontott,felhasznalonev,buildno,"
                       "penztarid,arfolyam "
                       "from penzmozgasok where id=?"),
        {id});
    if (!q.next()) {
        return std::nullopt;
    }
    Voucher v;
    v.id = q.value(0).toLongLong();
    // An unknown type letter is read as a receipt rather than refused.
    v.type = VoucherTypeFromLetter(q.value(1).toString()).value_or(VoucherType::Receipt);
    v.number = q.value(2).toInt();
    v.date = q.value(3).toDate();
    v.receipt = Money::fromUnits(q.value(4).toLongLong());
    v.payment = Money::fromUnits(q.value(5).toLongLong());
    v.partner = q.value(6).toString();
    // The three item lines are four columns each, starting at column 7. Line i reads columns 7+4i
    // to 10+4i, so the third line (i = 2) reads columns 15 to 18.
    for (int i = 0; i < 3; ++i) {
        VoucherLine& line = v.lines[i];
        line.title = q.value(7 + 4 * i).toString();
        line.documentNumber = q.value(8 + 4 * i).toString();
        line.text = q.value(9 + 4 * i).toString();
        line.amount = Money::fromUnits(q.value(10 + 4 * i).toLongLong());
    }
    v.attachments = q.value(19).toInt();
    v.voided = q.value(20).toString() == QLatin1String("T");
    v.userName = q.value(21).isNull() ? QString() : q.value(21).toString();
    v.buildNo = q.value(22).toInt();
    v.registerId = q.value(23).toInt();
    v.rate = q.value(24).toDouble();
    return v;
}

} // namespace kasszel
