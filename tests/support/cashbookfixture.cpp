/*
 * Gives cash book tests a scratch company database with the full company schema, plus shortcuts
 * that write registers, vouchers and rates into it. Vouchers go either through the program's own
 * save path or in as raw rows that skip it. series and numbers read a register's vouchers back in
 * numbering order, and numberingIsConsistent checks that order against the register's starting
 * numbers. ConfirmPeriodClosing walks a period closing through refusal, question and write against
 * a MessageInterface. Failures during setup throw std::runtime_error, so the test stops with the
 * message.
 */
#include "cashbookfixture.h"

#include "cashbook/voucherstore.h"
#include "db/companyschema.h"
#include "registers/registersettings.h"

#include <QMap>
#include <stdexcept>

namespace kasszel::test {

namespace {
// An invalid date becomes a null QVariant typed as QDate, so the column gets NULL.
QVariant nullDate(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}
} // namespace

CashbookFixture::CashbookFixture(DbEngine engine) : m_scratch(engine, QStringLiteral("cb"))
{
    // The schema is built in the constructor, so every member can rely on it. A failure throws
    // with the collected messages.
    if (!EnsureCompanySchema(db(), m_messages)) {
        throw std::runtime_error(
            ("company schema: " + m_messages.texts().join(QLatin1Char('\n'))).toStdString());
    }
}

int CashbookFixture::addRegister(const RegisterSetup& setup)
{
    // Flags are stored as 1 or 0, amounts as their integer units, and an empty prefix as a typed
    // NULL. closedUntil fills both lezartidoszak and lezartpecsetnelkul.
    return int(db().insertReturningId(
        QStringLiteral(
            "insert into penztarak (megnevezes,penznem,tizedesekszama,bkkulonsorszam,indsorszambev,"
            "indsorszamkia,szigorumod,nyitoegyenleg,nyitoegyenlegbase,elotag,maxnapizaro,lezartidoszak,"
            "lezartpecsetnelkul) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {setup.name, setup.currency, setup.decimals, setup.separateNumbering ? 1 : 0, setup.startReceipt,
         setup.startPayment, setup.strictMode ? 1 : 0, qint64(setup.opening.units()),
         qint64(setup.openingBase.units()),
         setup.prefix.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(setup.prefix),
         qint64(setup.maxDailyClosing.units()), nullDate(setup.closedUntil), nullDate(setup.closedUntil)}));
}

qint64 CashbookFixture::saveVoucher(int registerId, VoucherType type, const QDate& date, Money amount,
                                    const QString& partner)
{
    // The settings are read fresh, so registerBuildNo matches the register's current version.
    const RegisterSettings s = OpenRegisterSettings(db(), registerId);
    VoucherSaveRequest r;
    r.voucher.type = type;
    r.voucher.registerId = registerId;
    r.voucher.date = date;
    r.voucher.partner = partner;
    // Only the first line is filled, and the same amount goes into the receipt or the payment
    // total according to the type.
    r.voucher.lines[0] = {QStringLiteral("Jogcím"), QStringLiteral("SZ-1"), QString(), amount};
    (type == VoucherType::Receipt ? r.voucher.receipt : r.voucher.payment) = amount;
    r.voucher.rate = 1.0;
    r.registerBuildNo = s.buildNo;
    // today is set to the voucher's own date, so the save judges the date against that day rather
    // than the real clock.
    r.today = date;
    const VoucherSaveResult result = SaveVoucher(db(), r);
    // A refused save throws with the refusal message.
    if (!result.saved) {
        throw std::runtime_error(("save refused: " + result.message).toStdString());
    }
    return result.id;
}

// Writes the row directly and skips SaveVoucher, so the number is stored exactly as given and
// tests can build gaps or repeats.
qint64 CashbookFixture::insertRawVoucher(int registerId, VoucherType type, const QDate& date, int number,
                                         Money amount)
{
    const qint64 units = amount.units();
    return db().insertReturningId(
        QStringLiteral(
            "insert into penzmozgasok (tipus,sorszam,bevetel,kiadas,datum,ugyfelnev,bizonylatszam1,jogcim1,"
            "osszeg1,penztarid,arfolyam) values (?,?,?,?,?,?,?,?,?,?,?)"),
        {QString(VoucherTypeLetter(type)), number, type == VoucherType::Receipt ? units : qint64(0),
         type == VoucherType::Payment ? units : qint64(0), date, QStringLiteral("Partner"),
         QStringLiteral("SZ-1"), QStringLiteral("Jogcím"), units, registerId, 1.0});
}

int CashbookFixture::buildNo(qint64 voucherId)
{
    const std::optional<Voucher> v = LoadVoucher(db(), voucherId);
    // 0 when the voucher no longer loads.
    return v ? v->buildNo : 0;
}

void CashbookFixture::addRate(const QString& currency, const QDate& date, double value)
{
    db().exec(QStringLiteral("insert into arfolyam (devizanem,datum,ertek) values (?,?,?)"),
              {currency, date, value});
}

QList<SeriesRow> CashbookFixture::series(int registerId)
{
    // With separate numbering, the type joins the sort between date and number, so each type's
    // series comes in order within a day.
    const bool separate = OpenRegisterSettings(db(), registerId).separateNumbering;
    QSqlQuery q = db().exec(
        QStringLiteral("select id,datum,tipus,sorszam,rontott,buildno from penzmozgasok where penztarid=? "
                       "order by datum,") +
            (separate ? QStringLiteral("tipus,") : QString()) + QStringLiteral("sorszam,id"),
        {registerId});
    QList<SeriesRow> rows;
    while (q.next()) {
        // The stored letter must be one that VoucherTypeFromLetter knows, since its result is
        // dereferenced. A rontott value of "T" marks a voided voucher.
        rows.append({q.value(0).toLongLong(), q.value(1).toDate(),
                     *VoucherTypeFromLetter(q.value(2).toString()), q.value(3).toInt(),
                     q.value(4).toString() == QLatin1String("T"), q.value(5).toInt()});
    }
    return rows;
}

QList<int> CashbookFixture::numbers(int registerId)
{
    QList<int> out;
    for (const SeriesRow& r : series(registerId)) {
        out.append(r.number);
    }
    return out;
}

bool numberingIsConsistent(Database& db, int registerId, QString* why)
{
    const RegisterSettings s = OpenRegisterSettings(db, registerId);
    QSqlQuery q = db.exec(QStringLiteral("select datum,tipus,sorszam,id from penzmozgasok where penztarid=? "
                                         "order by datum,sorszam,id"),
                          {registerId});
    // The first row's year decides which year uses the register's starting numbers. Every later
    // year restarts at 1.
    int firstYear = 0;
    QMap<QString, int> expected; // "year/series" -> next number
    while (q.next()) {
        const QDate date = q.value(0).toDate();
        const QChar type = q.value(1).toString().at(0);
        const int number = q.value(2).toInt();
        if (firstYear == 0) {
            firstYear = date.year();
        }
        // Keys are one series per year: "2026/B" and "2026/K" with separate numbering, or a single
        // "2026/J" otherwise. For example, with separate numbering and receipts starting at 5, the
        // 2026 receipts must run 5, 6, … and the 2027 receipts 1, 2, ….
        const QString key =
            QString::number(date.year()) + QLatin1Char('/') + (s.separateNumbering ? type : QLatin1Char('J'));
        if (!expected.contains(key)) {
            // With a shared series, the start is taken for the type of that year's first row.
            expected[key] = date.year() == firstYear ? s.startingNumber(*VoucherTypeFromLetter(type)) : 1;
        }
        // Rows come sorted by date and number, so the first mismatch is the earliest gap or
        // repeat. `why` gets its date, type, expected and found numbers, and the row ID.
        if (number != expected[key]) {
            if (why) {
                *why = QStringLiteral("%1 %2: expected %3, found %4 (id %5)")
                           .arg(date.toString(Qt::ISODate), QString(type))
                           .arg(expected[key])
                           .arg(number)
                           .arg(q.value(3).toLongLong());
            }
            return false;
        }
        ++expected[key];
    }
    return true;
}

bool ConfirmPeriodClosing(Database& db, int registerId, const PeriodClosingRequest& request,
                          MessageInterface& messages, const QString& user)
{
    // A refusal is shown as a warning and nothing is written.
    if (const QString refusal = PeriodClosingRefusal(db, registerId, request); !refusal.isEmpty()) {
        messages.showWarning(refusal);
        return false;
    }
    // A declined question returns false without writing.
    if (!messages.askYes(PeriodClosingQuestion(request))) {
        return false;
    }
    // The closing is written only after a yes. Its answer's message is shown as a warning on
    // failure and as information on success.
    const ActionAnswer answer = WritePeriodClosing(db, registerId, request, user);
    if (!answer) {
        messages.showWarning(answer.message);
        return false;
    }
    messages.showInfo(answer.message);
    return true;
}

} // namespace kasszel::test
