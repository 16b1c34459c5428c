/*
 * Keeps and checks the seals of closed periods. A seal stores short digests of each day's vouchers
 * and a chain value that folds the previous seal's chain, a header (sequence, dates, book
 * settings) and every voucher's full digest. computeSeal builds a pending seal from one read of
 * the vouchers after the newest standing seal, optionally renumbering them in the same read, and
 * storeSeal writes it. VerifySeals checks the seal records, the closing date and the settings,
 * then rereads every standing seal day by day and by chain; VerifySealCode does the same for the
 * seal a printed code names.
 */
#include "periodseal.h"

#include "cashbook/voucherhistory.h"

#include "cashbook/journalquery.h"
#include "cashbook/numbering.h"
#include "cashbook/sealencoding.h"
#include "cashbook/sha256.h"
#include "db/database.h"
#include "db/pgcopy.h"
#include "db/rowcursor.h"
#include "registers/registersettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

namespace kasszel {

namespace {

// Seconds precision and no time zone; stored as text in the seal and reopening rows.
QString nowText(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// One day of a stored seal: its voucher count and that many fixed-width short digests laid end to
// end.
struct SealedDay {
    QDate date;
    int count = 0;
    QByteArray digests; // kVoucherDigestChars per voucher
};

QList<SealRecord> readSeals(Database& db, int registerId, bool standingOnly)
{
    // With standingOnly only seals not marked lifted are read, ordered by closing day then id so
    // the last is the newest standing seal; otherwise every seal in id order.
    QString sql =
        QStringLiteral("select id,kezdodatum,zarasdatum,darab,lanc,elozolanc,felhasznalonev,idopont,"
                       "feloldva,sorszam,beallitas,nyitasid from penztarpecsetek where penztarid=?");
    if (standingOnly) {
        sql += QStringLiteral(" and feloldva is null");
    }
    // Standing seals follow each other by date; the whole history is listed as it was made.
    RowCursor q(
        db, sql + (standingOnly ? QStringLiteral(" order by zarasdatum,id") : QStringLiteral(" order by id")),
        {registerId});
    QList<SealRecord> seals;
    while (q.next()) {
        SealRecord r;
        r.id = q.int64(0);
        // A null start day marks a seal running from the register's first voucher.
        r.from = q.isNull(1) ? QDate() : q.date(1);
        r.until = q.date(2);
        r.count = int(q.int64(3));
        r.chain = q.text(4);
        r.previousChain = q.text(5);
        r.user = q.text(6);
        r.time = q.text(7);
        r.lifted = q.letter(8) == 'T';
        // Null sequence, settings and reopening come out as 0, a null QString and 0; a null
        // settings text later means no header digest and no settings check.
        r.sequence = q.isNull(9) ? 0 : int(q.int64(9));
        r.settings = q.isNull(10) ? QString() : q.text(10);
        r.reopeningId = q.isNull(11) ? 0 : q.int64(11);
        seals << r;
    }
    return seals;
}

// The days a seal kept, in date order.
QList<SealedDay> readSealedDays(Database& db, qint64 sealId, const QDate& from, const QDate& to)
{
    QString sql = QStringLiteral("select datum,darab,kivonatok from penztarpecsetnapok where pecsetid=?");
    QVariantList params{sealId};
    // A null bound leaves that side open, so a partial check loads only the sealed days it will
    // compare.
    if (from.isValid()) {
        sql += QStringLiteral(" and datum>=?");
        params << from;
    }
    if (to.isValid()) {
        sql += QStringLiteral(" and datum<=?");
        params << to;
    }
    RowCursor q(db, sql + QStringLiteral(" order by datum"), params);
    QList<SealedDay> days;
    while (q.next()) {
        // The digests are held as Latin-1 bytes so they compare byte for byte with the ones
        // computed now.
        days.append({q.date(0), int(q.int64(1)), q.text(2).toLatin1()});
    }
    return days;
}

// The vouchers of one day as read now: their short digests one after the other, and what
// names them.
struct CurrentDay {
    QByteArray digests;
    QList<std::pair<VoucherType, qint64>> keys; // type and serial number

    int count() const { return int(keys.size()); }
    QByteArrayView digest(int i) const
    {
        // Takes the i-th fixed-width digest; i must be below count().
        return QByteArrayView(digests).sliced(i * kVoucherDigestChars, kVoucherDigestChars);
    }
};

QByteArrayView sealedDigest(const SealedDay& day, int i)
{
    return QByteArrayView(day.digests).sliced(i * kVoucherDigestChars, kVoucherDigestChars);
}

// Compares one day as sealed with the vouchers read now; the first difference is the finding.
SealFinding compareDay(const SealedDay& sealed, const CurrentDay& now, const SealedVoucherReader& reader)
{
    // Compares position by position. Example: sealed digests A B C and current A C: at i=1 B
    // differs from C, the current day is shorter and sealed position 2 equals current position 1,
    // so the finding is Missing rather than Changed.
    SealFinding f;
    const auto name = [&](int i) {
        return reader.voucherNumber(now.keys.at(i).first, now.keys.at(i).second, sealed.date);
    };
    const int n = qMin(sealed.count, now.count());
    for (int i = 0; i < n; ++i) {
        if (sealedDigest(sealed, i) != now.digest(i)) {
            // A voucher gone from the middle of the day shifts the later ones up: that is a
            // missing voucher, not a changed one.
            if (now.count() < sealed.count && sealedDigest(sealed, i + 1) == now.digest(i)) {
                f.kind = SealFinding::Kind::Missing;
                f.day = sealed.date;
                return f;
            }
            // A mismatch with more vouchers now than sealed counts as an insertion at that place;
            // with equal or fewer vouchers and no shift it is a changed voucher, named by the
            // current one at i.
            f.kind = now.count() > sealed.count ? SealFinding::Kind::Inserted : SealFinding::Kind::Changed;
            f.voucherNumber = name(i);
            return f;
        }
    }
    // All shared positions matched: a shorter day lost vouchers at its end, and a longer one
    // reports the first voucher past the sealed count.
    if (now.count() < sealed.count) {
        f.kind = SealFinding::Kind::Missing;
        f.day = sealed.date;
    } else if (now.count() > sealed.count) {
        f.kind = SealFinding::Kind::Inserted;
        f.voucherNumber = name(sealed.count);
    }
    return f;
}

// Walks the vouchers of one seal's period day by day against its stored days (only the days
// from `from` to `to` when given). `chain` receives the recomputed chain value.
SealFinding checkSeal(Database& db, const RegisterSettings& s, const SealRecord& seal, const QDate& from,
                      const QDate& to, QByteArray* chain)
{
    // The reader's start works like seal.from, the last day before the first one read, so a given
    // `from` becomes the day before it whenever that is later than the seal's own start.
    QDate readFrom = seal.from;
    if (from.isValid() && (!readFrom.isValid() || from.addDays(-1) > readFrom)) {
        readFrom = from.addDays(-1);
    }
    // The read never goes past the seal's last day.
    const QDate readTo = to.isValid() && to < seal.until ? to : seal.until;
    const QList<SealedDay> days = readSealedDays(db, seal.id, from, to);
    // The chain is rebuilt from the previous chain the seal recorded; a seal stored without
    // settings text has no header digest in its chain.
    SealChain value(QByteArray::fromHex(seal.previousChain.toLatin1()));
    if (!seal.settings.isNull()) {
        value.add(SealHeaderDigest(seal.sequence, seal.from, seal.until, seal.settings));
    }

    SealedVoucherReader reader(db, s, readFrom, readTo);
    bool more = reader.next();
    qsizetype dayIndex = 0;
    CurrentDay now;
    // Merges two date-ordered sequences, the days read now and the sealed days, so a day present
    // on only one side is still compared against an empty other side.
    while (more || dayIndex < days.size()) {
        // The next day that has sealed or current vouchers.
        QDate day;
        if (more && dayIndex < days.size()) {
            day = qMin(reader.date(), days.at(dayIndex).date);
        } else {
            day = more ? reader.date() : days.at(dayIndex).date;
        }
        now.digests.resize(0); // keeps the capacity for the next day
        now.keys.resize(0);
        while (more && reader.date() == day) {
            reader.appendShortDigest(now.digests);
            now.keys.append({reader.type(), reader.serial()});
            // The full digest feeds the chain in read order, while the short digest goes to the
            // day comparison.
            value.add(reader.digest());
            more = reader.next();
        }
        // A day with current vouchers but no sealed row compares against zero sealed vouchers and
        // so reports Inserted.
        SealedDay sealed{day, 0, {}};
        if (dayIndex < days.size() && days.at(dayIndex).date == day) {
            sealed = days.at(dayIndex++);
        }
        const SealFinding f = compareDay(sealed, now, reader);
        if (!f.ok()) {
            return f;
        }
    }
    // Filled only when every day matched; callers checking part of a seal pass null, as a chain
    // over some of its days could not match the stored one.
    if (chain) {
        *chain = value.value();
    }
    return {};
}

} // namespace

// A seal worked out and not yet stored.
struct PendingSeal {
    // Closing again on the day a standing seal already ends on stores no seal, though renumbering
    // can still run.
    bool needed = false; // false: a standing seal already ends on the day
    int sequence = 0;
    QString settings;
    QDate from;
    QDate until;
    // The chain this seal continues: kZeroChain for the first seal, else the newest standing
    // seal's chain.
    QByteArray previous;
    QByteArray value;
    // The vouchers sealed, over all its days.
    int count = 0;
    QList<SealedDay> days;
};

namespace {

// A day that is null stands for "from the first voucher", so it is the earlier of any two.
QDate earlierStart(const QDate& a, const QDate& b)
{
    return a.isValid() && b.isValid() ? qMin(a, b) : QDate();
}

// The seal of the vouchers after the newest standing seal up to `until`. With `renumbering`,
// the same walk gives every voucher after the closed period its number (reading on to the
// register's last voucher), and the seal covers the vouchers as renumbered, as if it had been
// made after the numbers were stored; `visit` (when set) is shown the renumbered vouchers up to
// `until` and stops the read by returning false.
PendingSeal computeSeal(Database& db, const RegisterSettings& s, const QDate& until, Renumbering* renumbering,
                        const ClosingSeal::Visit& visit = {})
{
    // A seal is needed when no seal stands or the newest one ends before `until`; without
    // renumbering and without need nothing is read.
    PendingSeal seal;
    seal.until = until;
    seal.previous = kZeroChain;
    const QList<SealRecord> standing = readSeals(db, s.id, true);
    seal.needed = standing.isEmpty() || standing.last().until < until;
    if (!standing.isEmpty()) {
        // The new seal starts after the newest standing seal's last day and continues its chain.
        seal.from = standing.last().until;
        seal.previous = QByteArray::fromHex(standing.last().chain.toLatin1());
    }
    if (!seal.needed && !renumbering) {
        return seal;
    }

    QDate readFrom = seal.from;
    if (renumbering) {
        // With renumbering the read must start no later than both the seal's start and the
        // renumbering's start; when no seal is needed only the renumbering sets the start.
        readFrom = seal.needed ? earlierStart(seal.from, renumbering->after()) : renumbering->after();
    }
    // renumbered is true for dates after the renumbering's start, or for every date when that
    // start is null; sealed is true for dates inside the new seal, after its start and up to
    // `until`.
    const auto renumbered = [&](const QDate& date) {
        return renumbering && (!renumbering->after().isValid() || date > renumbering->after());
    };
    const auto sealed = [&](const QDate& date) {
        return seal.needed && date <= until && (!seal.from.isValid() || date > seal.from);
    };
    // One above the highest sequence ever used, lifted seals included, so sequences stay gapless
    // as checkSealRecords expects; with no seal at all max is null, toLongLong gives 0 and the
    // first seal gets 1.
    seal.sequence =
        int(db.scalar(QStringLiteral("select max(sorszam) from penztarpecsetek where penztarid=?"), {s.id})
                .toLongLong()) +
        1;
    // The settings text is kept so that a later change of the book settings can be reported
    // against it.
    seal.settings = BookSettingsText(s);
    SealChain value(seal.previous);
    value.add(SealHeaderDigest(seal.sequence, seal.from, seal.until, seal.settings));
    // With renumbering there is no end date, since every voucher up to the register's last is
    // renumbered, not only those sealed.
    SealedVoucherReader reader(db, s, readFrom, renumbering ? QDate() : until, renumbering != nullptr);
    while (reader.step()) {
        const QDate date = reader.date();
        qint64 serial = reader.serial();
        if (renumbered(date)) {
            // visit sees only dates up to `until`; its false answer stops the whole read, leaving
            // the numbers and seal incomplete, which closeUntil only reaches when the walk has
            // found a refusal.
            if (visit && date <= until && !visit(date, reader.receipt(), reader.payment(), reader.voided())) {
                break;
            }
            // The new number, not the stored one, is what the seal covers.
            serial = renumbering->number(reader.id(), int(serial), date, reader.type());
        }
        if (!sealed(date)) {
            continue;
        }
        // The digests are taken with the renumbered serial, so the seal matches the numbers
        // writeNumbers will store.
        reader.encode(serial);
        // Rows arrive in date order, so a new day entry starts whenever the date changes.
        if (seal.days.isEmpty() || seal.days.last().date != date) {
            seal.days.append({date, 0, {}});
        }
        SealedDay& day = seal.days.last();
        ++day.count;
        reader.appendShortDigest(day.digests);
        value.add(reader.digest());
        ++seal.count;
    }
    seal.value = value.value();
    return seal;
}

void storeSeal(Database& db, int registerId, const PendingSeal& seal, const QString& user,
               const QDateTime& now)
{
    if (!seal.needed) {
        return;
    }
    const qint64 sealId = db.insertReturningId(
        QStringLiteral("insert into penztarpecsetek (penztarid,kezdodatum,zarasdatum,darab,lanc,elozolanc,"
                       "felhasznalonev,idopont,sorszam,beallitas) values (?,?,?,?,?,?,?,?,?,?)"),
        {registerId, seal.from.isValid() ? QVariant(seal.from) : QVariant(QMetaType(QMetaType::QDate)),
         seal.until, seal.count, QString::fromLatin1(seal.value.toHex()),
         QString::fromLatin1(seal.previous.toHex()),
         user.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(user), nowText(now),
         seal.sequence, seal.settings});
    if (!db.isSqlite()) {
        // A year's days carry over a megabyte of digests: copied in, the server parses no
        // statement text for them.
        const QByteArray id = QByteArray::number(sealId);
        PgCopyIn copy(db, QStringLiteral("penztarpecsetnapok"),
                      {QStringLiteral("pecsetid"), QStringLiteral("datum"), QStringLiteral("darab"),
                       QStringLiteral("kivonatok")});
        for (const SealedDay& day : seal.days) {
            copy.addRow(
                {id, day.date.toString(Qt::ISODate).toLatin1(), QByteArray::number(day.count), day.digests});
        }
        copy.finish();
        return;
    }
    // Many days to a statement: a year's days one by one would be hundreds of statements while
    // the register is locked.
    constexpr qsizetype kDaysPerInsert = 100;
    for (qsizetype first = 0; first < seal.days.size(); first += kDaysPerInsert) {
        // Example: 250 days go in as statements of 100, 100 and 50 rows, four parameters each.
        const qsizetype n = qMin(kDaysPerInsert, seal.days.size() - first);
        QString sql =
            QStringLiteral("insert into penztarpecsetnapok (pecsetid,datum,darab,kivonatok) values ");
        QVariantList params;
        params.reserve(4 * n);
        for (qsizetype i = first; i < first + n; ++i) {
            const SealedDay& day = seal.days.at(i);
            sql += i == first ? QStringLiteral("(?,?,?,?)") : QStringLiteral(",(?,?,?,?)");
            params << sealId << day.date << day.count << QString::fromLatin1(day.digests);
        }
        db.exec(sql, params);
    }
}

} // namespace

QString SealFinding::message() const
{
    switch (kind) {
    case Kind::None:
        return sealmessages::ok;
    case Kind::Changed:
        return QStringLiteral("a lezárt időszak %1 számú bizonylatának adatai megváltoztak.")
            .arg(voucherNumber);
    case Kind::Inserted:
        return QStringLiteral("a lezárt időszakba utólag került a %1 számú bizonylat.").arg(voucherNumber);
    case Kind::Missing:
        return QStringLiteral("a lezárt időszak %1 napjáról bizonylat hiányzik.")
            .arg(day.toString(QStringLiteral("yyyy.MM.dd.")));
    case Kind::Broken:
        return QStringLiteral("a %1 napig lezárt időszak pecsétje sérült.")
            .arg(day.toString(QStringLiteral("yyyy.MM.dd.")));
    case Kind::Lifted:
        return QStringLiteral("a %1 napig lezárt időszak pecsétjét feloldották, de a zárás feloldásáról "
                              "nincs bejegyzés.")
            .arg(day.toString(QStringLiteral("yyyy.MM.dd.")));
    case Kind::Gap:
        return QStringLiteral("a zárások pecsétjei közül hiányzik a(z) %1. pecsét.").arg(sequence);
    case Kind::ClosedBeyond:
        // A null sealUntil means checkClosing found no standing seal at all.
        if (!sealUntil.isValid()) {
            return QStringLiteral("a pénztár %1 napig le van zárva, de a zárásnak nincs pecsétje.")
                .arg(day.toString(QStringLiteral("yyyy.MM.dd.")));
        }
        return QStringLiteral("a pénztár %1 napig le van zárva, de az utolsó érvényes pecsét csak %2 "
                              "napig tart.")
            .arg(day.toString(QStringLiteral("yyyy.MM.dd.")),
                 sealUntil.toString(QStringLiteral("yyyy.MM.dd.")));
    case Kind::ClosingMoved:
        return QStringLiteral("a pénztár zárását feloldás nélkül változtatták meg: az utolsó érvényes pecsét "
                              "%1 napig tart, a pénztár pedig %2.")
            .arg(sealUntil.toString(QStringLiteral("yyyy.MM.dd.")),
                 day.isValid()
                     ? day.toString(QStringLiteral("yyyy.MM.dd.")) + QStringLiteral(" napig van lezárva")
                     : QStringLiteral("nincs lezárva"));
    case Kind::SettingsChanged:
        return QStringLiteral("a pénztár beállításai (%1) a %2 napig tartó zárás óta megváltoztak.")
            .arg(detail, day.toString(QStringLiteral("yyyy.MM.dd.")));
    case Kind::HistoryChanged:
        return QStringLiteral("a %1 napi zárás előtti tételtörténet megváltozott vagy hiányos.")
            .arg(day.toString(QStringLiteral("yyyy.MM.dd.")));
    }
    return {};
}

void SealPeriod(Database& db, const RegisterSettings& s, const QDate& until, const QString& user,
                const QDateTime& now)
{
    // Seals without renumbering: the read stops at `until` and only the new seal's days are
    // stored.
    storeSeal(db, s.id, computeSeal(db, s, until, nullptr), user, now);
}

// The whole read happens in this constructor: the visit sees the balances, m_renumbering is filled
// through its address, and the pending seal keeps the result until writeNumbers and writeSeal
// store it.
ClosingSeal::ClosingSeal(Database& db, const RegisterSettings& s, const QDate& until, const Visit& visit)
    : m_db(db), m_registerId(s.id), m_renumbering(db, s),
      m_seal(std::make_unique<PendingSeal>(computeSeal(db, s, until, &m_renumbering, visit)))
{
}

ClosingSeal::~ClosingSeal() = default;

int ClosingSeal::writeNumbers()
{
    // Stores the numbers worked out during construction; the count returned covers only rows whose
    // stored number differed.
    m_renumbering.write(m_db);
    return m_renumbering.changeCount();
}

void ClosingSeal::writeSeal(const QString& user, const QDateTime& now)
{
    storeSeal(m_db, m_registerId, *m_seal, user, now);
}

QString CheckReopeningReason(const QString& reason)
{
    // Reasons are trimmed; a blank one or one longer than 200 characters is refused.
    const QString r = reason.trimmed();
    if (r.isEmpty()) {
        return sealmessages::reasonMissing;
    }
    if (r.size() > 200) {
        return sealmessages::reasonTooLong;
    }
    return {};
}

void RecordReopening(Database& db, int registerId, const QDate& closedUntil, const QDate& newClosedUntil,
                     const QString& user, const QString& reason, const QDateTime& now)
{
    QList<qint64> lifted;
    // Lifts every standing seal that ends after the new closing date, or all of them when the
    // register is fully reopened.
    for (const SealRecord& seal : readSeals(db, registerId, true)) {
        if (!newClosedUntil.isValid() || seal.until > newClosedUntil) {
            lifted << seal.id;
        }
    }
    const QVariant nullDate(QMetaType(QMetaType::QDate));
    const qint64 reopening = db.insertReturningId(
        QStringLiteral("insert into penztarnyitasok (penztarid,pecsetid,zarasdatum,ujdatum,felhasznalonev,"
                       "idopont,indoklas) values (?,?,?,?,?,?,?)"),
        {registerId, lifted.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(lifted.last()),
         closedUntil.isValid() ? QVariant(closedUntil) : nullDate,
         newClosedUntil.isValid() ? QVariant(newClosedUntil) : nullDate,
         user.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(user), nowText(now),
         reason.trimmed()});
    // Each lifted seal names the reopening that lifted it: a seal marked lifted by hand has none.
    for (const qint64 id : lifted) {
        db.exec(QStringLiteral("update penztarpecsetek set feloldva='T', nyitasid=? where id=?"),
                {reopening, id});
    }
}

namespace {

// The seals' own records: numbered without a gap, and every lifted one lifted by a recorded
// reopening of the register that came after it.
SealFinding checkSealRecords(Database& db, int registerId, const QList<SealRecord>& all)
{
    // The sorted sequences must be exactly 1 to n. Example: 1, 2, 4 fails at index 2 and reports
    // seal 3 as missing.
    QList<int> numbers;
    for (const SealRecord& seal : all) {
        numbers << seal.sequence;
    }
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < numbers.size(); ++i) {
        if (numbers.at(i) != i + 1) {
            SealFinding f;
            f.kind = SealFinding::Kind::Gap;
            f.sequence = i + 1;
            return f;
        }
    }
    for (const SealRecord& seal : all) {
        if (!seal.lifted) {
            continue;
        }
        // A lifted seal must name a reopening of this register whose recorded seal id is at least
        // its own; no reopening or an older one means the lifting was not recorded.
        const QVariant newest =
            seal.reopeningId ? db.scalar(QStringLiteral("select pecsetid from penztarnyitasok where id=? and "
                                                        "penztarid=?"),
                                         {seal.reopeningId, registerId})
                             : QVariant();
        if (newest.isNull() || newest.toLongLong() < seal.id) {
            SealFinding f;
            f.kind = SealFinding::Kind::Lifted;
            f.day = seal.until;
            return f;
        }
    }
    return {};
}

// The register's closing date against its last standing seal, and its settings against those
// the seal kept. A register closed before seals were kept has no seal up to that day.
SealFinding checkClosing(Database& db, const RegisterSettings& s, const QList<SealRecord>& standing)
{
    SealFinding f;
    f.day = s.closedUntil;
    if (standing.isEmpty()) {
        // With no standing seal the register may be closed only up to the day stored as closed
        // without a seal; any other closing day reaches past the seals.
        const QDate unsealed =
            db.scalar(QStringLiteral("select lezartpecsetnelkul from penztarak where id=?"), {s.id}).toDate();
        if (s.closedUntil.isValid() && s.closedUntil != unsealed) {
            f.kind = SealFinding::Kind::ClosedBeyond;
        }
        return f;
    }
    const SealRecord& last = standing.last();
    f.sealUntil = last.until;
    // The register is closed later than the newest standing seal covers.
    if (s.closedUntil.isValid() && s.closedUntil > last.until) {
        f.kind = SealFinding::Kind::ClosedBeyond;
        return f;
    }
    // Any other difference, an earlier closing or no closing while a seal stands, means the
    // closing changed without a reopening.
    if (s.closedUntil != last.until) {
        f.kind = SealFinding::Kind::ClosingMoved;
        return f;
    }
    return {};
}

SealFinding checkSettings(const RegisterSettings& s, const SealRecord& seal)
{
    SealFinding f;
    // Seals stored without settings text skip this check.
    if (seal.settings.isNull()) {
        return f;
    }
    const QStringList changed = ChangedBookSettings(seal.settings, s);
    if (!changed.isEmpty()) {
        f.kind = SealFinding::Kind::SettingsChanged;
        f.day = seal.until;
        f.detail = changed.join(QStringLiteral(", "));
    }
    return f;
}

QList<SealRecord> standingOf(const QList<SealRecord>& all)
{
    // Gives the same order readSeals uses for standing seals, closing day then id, from the full
    // list so one read serves both checks.
    QList<SealRecord> standing;
    for (const SealRecord& seal : all) {
        if (!seal.lifted) {
            standing << seal;
        }
    }
    std::stable_sort(standing.begin(), standing.end(), [](const SealRecord& a, const SealRecord& b) {
        return std::tie(a.until, a.id) < std::tie(b.until, b.id);
    });
    return standing;
}

} // namespace

SealFinding VerifySeals(Database& db, int registerId)
{
    const RegisterSettings s = OpenRegisterSettings(db, registerId);
    const QList<SealRecord> all = readSeals(db, registerId, false);
    if (SealFinding f = checkSealRecords(db, registerId, all); !f.ok()) {
        return f;
    }
    const QList<SealRecord> standing = standingOf(all);
    if (SealFinding f = checkClosing(db, s, standing); !f.ok()) {
        return f;
    }
    // A changed numbering mode reorders the read: told as what it is, not as a changed voucher.
    if (!standing.isEmpty()) {
        if (SealFinding f = checkSettings(s, standing.last()); !f.ok()) {
            return f;
        }
    }
    // The first standing seal must continue kZeroChain from a null start day.
    QByteArray previous = kZeroChain;
    QDate previousUntil;
    for (const SealRecord& seal : standing) {
        SealFinding broken;
        broken.kind = SealFinding::Kind::Broken;
        broken.day = seal.until;
        // Each standing seal continues the one before it.
        if (QByteArray::fromHex(seal.previousChain.toLatin1()) != previous || seal.from != previousUntil) {
            return broken;
        }
        QByteArray value;
        // A full reread of the seal's vouchers: a content difference is reported as that voucher's
        // finding, while matching days with a different chain mean the stored chain or days were
        // altered.
        const SealFinding f = checkSeal(db, s, seal, QDate(), QDate(), &value);
        if (!f.ok()) {
            return f;
        }
        if (QString::fromLatin1(value.toHex()) != seal.chain) {
            return broken;
        }
        previous = value;
        previousUntil = seal.until;
    }
    // The vouchers' history written before each closing is sealed with it.
    if (const QDate day = VerifyHistorySeals(db, registerId); day.isValid()) {
        SealFinding history;
        history.kind = SealFinding::Kind::HistoryChanged;
        history.day = day;
        return history;
    }
    return {};
}

namespace {
// Sixteen hexadecimal digits in lower case, or empty when the text is not a seal code.
QString normalizedSealCode(const QString& code)
{
    // Dashes and whitespace are skipped, so the code may be typed with or without its grouping.
    // Example: four dash-separated groups of four digits give 16 lower-case digits.
    QString digits;
    for (const QChar c : code) {
        if (c == QLatin1Char('-') || c.isSpace()) {
            continue;
        }
        // Characters above 127 are refused whatever their Latin-1 byte.
        if (!isxdigit(c.toLatin1()) || c.unicode() > 127) {
            return {};
        }
        digits += c.toLower();
    }
    return digits.size() == 16 ? digits : QString();
}
} // namespace

QString SealCodeCheck::message() const
{
    const QString sealName = QStringLiteral("a %1 napig lezárt időszak pecsétje")
                                 .arg(seal.until.toString(QStringLiteral("yyyy.MM.dd.")));
    QString lifted;
    if (seal.lifted) {
        // The reason is shown only when the lifting reopening was found and gave one.
        lifted = reopeningReason.isEmpty()
                     ? QStringLiteral(" A pecsétet azóta feloldották.")
                     : QStringLiteral(" A pecsétet azóta feloldották (indoklás: %1).").arg(reopeningReason);
    }
    switch (result) {
    case Result::Matches:
        return QStringLiteral("A pénztár adatai megegyeznek a pecsétkóddal: ") + sealName +
               QStringLiteral(" (") + ShortSealValue(seal.chain) + QStringLiteral(").") + lifted;
    case Result::Differs:
        return QStringLiteral("A pénztár adatai nem egyeznek a pecsétkóddal (") + sealName +
               QStringLiteral("): ") + finding.message() + lifted;
    case Result::NotFound:
        return QStringLiteral(
            "A pénztár egyik zárásának sem ez a pecsétkódja, és a pénztár jelenlegi adataiból "
            "sem ez adódik: a lezárt időszak adatai megváltoztak, vagy a kód más pénztár "
            "jelentéséről való.");
    case Result::BadCode:
        return QStringLiteral("A pecsétkód 16 hexadecimális számjegy (XXXX-XXXX-XXXX-XXXX).");
    }
    return {};
}

SealCodeCheck VerifySealCode(Database& db, int registerId, const QString& code)
{
    SealCodeCheck check;
    const QString digits = normalizedSealCode(code);
    if (digits.isEmpty()) {
        check.result = SealCodeCheck::Result::BadCode;
        return check;
    }
    const RegisterSettings s = OpenRegisterSettings(db, registerId);
    const QList<SealRecord> all = readSeals(db, registerId, false);
    // The seal the code was printed from, the newest of them should two share the digits; failing
    // that, a seal whose stored chain was rewritten but whose vouchers still give the code.
    std::optional<SealRecord> printed;
    // Matched as a prefix of the stored chain; the last match in id order is kept, so the newest
    // seal wins.
    for (const SealRecord& seal : all) {
        if (seal.chain.startsWith(digits)) {
            printed = seal;
        }
    }
    if (!printed) {
        // The fallback rereads every seal's vouchers, so it runs only when no stored chain
        // matched.
        for (const SealRecord& seal : all) {
            QByteArray value;
            if (checkSeal(db, s, seal, QDate(), QDate(), &value).ok() &&
                QString::fromLatin1(value.toHex()).startsWith(digits)) {
                printed = seal;
            }
        }
    }
    if (!printed) {
        check.result = SealCodeCheck::Result::NotFound;
        return check;
    }
    check.seal = *printed;
    // A seal lifted without a recorded reopening gets no reason.
    if (printed->lifted && printed->reopeningId) {
        check.reopeningReason =
            db.scalar(QStringLiteral("select indoklas from penztarnyitasok where id=? and penztarid=?"),
                      {printed->reopeningId, registerId})
                .toString();
    }
    // Settings are checked first, as a changed numbering mode would otherwise show up as changed
    // vouchers.
    check.finding = checkSettings(s, *printed);
    if (check.finding.ok()) {
        QByteArray value;
        check.finding = checkSeal(db, s, *printed, QDate(), QDate(), &value);
        if (check.finding.ok() && !QString::fromLatin1(value.toHex()).startsWith(digits)) {
            // The days as stored agree with the vouchers, but not with the code: the stored days
            // were rewritten to hide the change.
            check.finding.kind = SealFinding::Kind::Broken;
            check.finding.day = printed->until;
        }
    }
    check.result = check.finding.ok() ? SealCodeCheck::Result::Matches : SealCodeCheck::Result::Differs;
    return check;
}

SealCheckAnswer CheckSealsFromJournal(Database& db, int registerId, const QString& code)
{
    // An empty code checks every seal; otherwise only the seal the code names. The second field is
    // true only for a malformed code.
    if (code.trimmed().isEmpty()) {
        const SealFinding finding = VerifySeals(db, registerId);
        return {finding.ok(), false,
                finding.ok() ? sealmessages::allSealsHold : sealmessages::warningLine.arg(finding.message())};
    }
    const SealCodeCheck check = VerifySealCode(db, registerId, code);
    return {check.ok(), check.result == SealCodeCheck::Result::BadCode, check.message()};
}

SealFinding VerifySealedDays(Database& db, int registerId, const QDate& from, const QDate& to)
{
    const RegisterSettings s = OpenRegisterSettings(db, registerId);
    for (const SealRecord& seal : readSeals(db, registerId, true)) {
        // Seals wholly outside the range are skipped: one whose days start after `to`, or one
        // ending before `from`.
        if ((to.isValid() && seal.from.isValid() && seal.from >= to) ||
            (from.isValid() && seal.until < from)) {
            continue;
        }
        // Only the days in range are compared, and no chain is asked for since it would cover only
        // part of the seal.
        const SealFinding f = checkSeal(db, s, seal, from, to, nullptr);
        if (!f.ok()) {
            return f;
        }
    }
    return {};
}

QList<SealRecord> ListSeals(Database& db, int registerId)
{
    return readSeals(db, registerId, false);
}

QList<ReopeningRecord> ListReopenings(Database& db, int registerId)
{
    // Listed in id order, the order they were recorded; a null seal or date comes out as 0 or a
    // null date.
    RowCursor q(db,
                QStringLiteral("select id,pecsetid,zarasdatum,ujdatum,felhasznalonev,idopont,indoklas from "
                               "penztarnyitasok where penztarid=? order by id"),
                {registerId});
    QList<ReopeningRecord> list;
    while (q.next()) {
        ReopeningRecord r;
        r.id = q.int64(0);
        r.sealId = q.isNull(1) ? 0 : q.int64(1);
        r.closedUntil = q.isNull(2) ? QDate() : q.date(2);
        r.newClosedUntil = q.isNull(3) ? QDate() : q.date(3);
        r.user = q.text(4);
        r.time = q.text(5);
        r.reason = q.text(6);
        list << r;
    }
    return list;
}

QString ShortSealValue(const QString& chain)
{
    // Takes the first 16 hexadecimal characters as four upper-case groups joined by dashes; a
    // shorter chain gives fewer groups, and normalizedSealCode turns such a code back into the
    // lower-case prefix the chains are matched on.
    QStringList groups;
    for (int i = 0; i < 16 && i < chain.size(); i += 4) {
        groups << chain.mid(i, 4).toUpper();
    }
    return groups.join(QLatin1Char('-'));
}

} // namespace kasszel
