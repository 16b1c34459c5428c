#include "masterrecordeditor.h"

#include "common/datelimits.h"
#include "common/texthelpers.h"
#include "context/runtimecontext.h"
#include "db/inspection.h"
#include "db/rowversion.h"
#include "masterdata/denominations.h"
#include "registers/balances.h"
#include "registers/rates.h"
#include "registers/registerlock.h"

#include <tuple>

namespace kasszel {

namespace {
const QString kGone = QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!");
const QString kNoForeignRegister =
    QStringLiteral("Árfolyam rögzítése előtt vigyen fel legalább egy valutás pénztárt!");
const QString kDeletedMeanwhile =
    QStringLiteral("Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
const QString kChangedMeanwhile =
    QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
const QString kSaveFailed =
    QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");
const QString kNegativeOpening = QStringLiteral("A nyitó egyenleg nem lehet negatív szám!");
const QString kLockedMeanwhile = QStringLiteral("A pénztárba időközben bizonylatot rögzítettek, ezért a "
                                                "pénznem, az előtag és a sorszámozás már nem módosítható!");

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}
QVariant defaultMark(bool on)
{
    return on ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>());
}
qint64 units(Money m)
{
    return m.units();
}

// The per-table words of the name checks.
struct NameTexts {
    QString empty;
    QString bothQuestion;
    QString exists;
};
NameTexts nameTexts(MasterTable table)
{
    const QString question =
        QStringLiteral("Biztos benne, hogy mindig ez a %1 kerüljön felajánlásra bevétel és kiadás "
                       "rögzítése esetén is?");
    const QString exists = QStringLiteral("Ilyen nevű %1 már szerepel a nyilvántartásban!");
    switch (table) {
    case MasterTable::Partners:
        return {QStringLiteral("Kérem, adja meg a partner nevét!"), question.arg(QStringLiteral("partner")),
                exists.arg(QStringLiteral("partner"))};
    case MasterTable::Titles:
        return {QStringLiteral("Kérem, adja meg a jogcím nevét!"), question.arg(QStringLiteral("jogcím")),
                exists.arg(QStringLiteral("jogcím"))};
    default:
        return {QStringLiteral("Kérem, adja meg a megnevezést!"), question.arg(QStringLiteral("megnevezés")),
                exists.arg(QStringLiteral("megnevezés"))};
    }
}

bool onlyLetters(const QString& text, bool digitsToo)
{
    for (const QChar c : text) {
        if (!c.isLetter() && !(digitsToo && c.isDigit())) {
            return false;
        }
    }
    return true;
}
} // namespace

MasterRecordEditor::MasterRecordEditor(RuntimeContext& ctx, MasterTable table, qint64 id, const QString& noun)
    : m_ctx(ctx), m_table(table), m_id(id), m_noun(noun.isEmpty() ? MasterTableNoun(table) : noun),
      m_today(QDate::currentDate())
{
}

Database& MasterRecordEditor::db() const
{
    return *m_ctx.companyDb;
}

void MasterRecordEditor::setRatePreset(const QDate& date, const QString& currency, double rate)
{
    m_hasPreset = true;
    m_presetDate = date;
    m_presetCurrency = currency;
    m_presetRate = rate;
}

QString MasterRecordEditor::caption() const
{
    return m_id > 0 ? m_noun + QStringLiteral(" módosítása")
                    : QStringLiteral("Új ") + m_noun + QStringLiteral(" rögzítése");
}

bool MasterRecordEditor::open()
{
    if (m_table == MasterTable::Rates) {
        QSqlQuery q =
            db().exec(QStringLiteral("select distinct penznem from penztarak where penznem<>'Ft' and "
                                     "penznem<>'HUF' order by penznem"));
        while (q.next()) {
            m_currencies << q.value(0).toString();
        }
        if (m_currencies.isEmpty()) {
            m_ctx.messages->showWarning(kNoForeignRegister);
            return false;
        }
    }
    MasterRecordFields& f = m_fields;
    if (m_id > 0) {
        QSqlQuery q =
            db().exec(QStringLiteral("select * from %1 where id=?").arg(MasterTableName(m_table)), {m_id});
        if (!q.next()) {
            m_ctx.messages->showWarning(kGone);
            return false;
        }
        auto value = [&](const char* column) { return q.value(QString::fromLatin1(column)); };
        m_loadedBuildNo = value("buildno").toInt();
        f.isDefault = value("alapertelmezett").toString().trimmed() == QLatin1String("T");
        if (IsNameTable(m_table)) {
            f.name = value("megnevezes").toString();
            const QString type = value("tipus").toString().trimmed();
            f.offer = type.isEmpty() ? QLatin1Char('M') : type.at(0);
        } else if (m_table == MasterTable::Rates) {
            f.date = value("datum").toDate();
            f.currency = value("devizanem").toString();
            f.rate = value("ertek").toDouble();
        } else {
            f.name = value("megnevezes").toString();
            f.currency = value("penznem").toString();
            m_storedDecimals = value("tizedesekszama").toInt();
            f.smallChange = m_storedDecimals != 0;
            f.denominations = value("cimletek").toString();
            f.prefix = value("elotag").toString();
            f.separateNumbering = value("bkkulonsorszam").toBool();
            f.startReceipt = value("indsorszambev").toInt();
            f.startPayment = value("indsorszamkia").toInt();
            f.strictMode = value("szigorumod").toBool();
            f.openingBalance = Money::fromUnits(value("nyitoegyenleg").toLongLong());
            f.openingBalanceBase = Money::fromUnits(value("nyitoegyenlegbase").toLongLong());
            f.maxDailyClosing = Money::fromUnits(value("maxnapizaro").toLongLong());
            m_storedOpening = f.openingBalance;
            m_storedClosedUntil = value("lezartidoszak").toDate();
            m_stored = f;
            m_locked = CountRows(db(), QStringLiteral("id"), QStringLiteral("penzmozgasok"),
                                 QStringLiteral("penztarid=?"), {m_id}) > 0;
        }
    } else if (m_table == MasterTable::Rates) {
        f.rate = m_hasPreset ? m_presetRate : 0.0;
        f.currency =
            m_hasPreset && m_currencies.contains(m_presetCurrency) ? m_presetCurrency : m_currencies.first();
        f.date = m_hasPreset && m_presetDate.isValid() ? m_presetDate : m_today;
    } else if (m_table == MasterTable::Registers) {
        f.currency = QStringLiteral("Ft");
        f.denominations = kForintDenominations;
        f.separateNumbering = true;
    }
    if (m_table == MasterTable::Registers) {
        applyCurrencyRules();
    }
    return true;
}

bool MasterRecordEditor::openingBaseVisible() const
{
    return !IsBaseCurrency(m_fields.currency);
}

bool MasterRecordEditor::smallChangeEnabled() const
{
    if (IsBaseCurrency(m_fields.currency)) {
        return false;
    }
    // Vouchers already written with decimals must keep them.
    return !(m_locked && m_storedDecimals != 0);
}

void MasterRecordEditor::applyCurrencyRules()
{
    if (IsBaseCurrency(m_fields.currency)) {
        setSmallChange(false);
    }
    if (m_id <= 0) {
        m_fields.denominations = ProposedDenominations(m_fields.currency, m_fields.smallChange);
    }
}

void MasterRecordEditor::setSmallChange(bool on)
{
    // A new register's proposal, still untouched, follows the small change: it must never be
    // refused by the register's own settings.
    if (m_id <= 0 && (m_fields.denominations == ProposedDenominations(m_fields.currency, false) ||
                      m_fields.denominations == ProposedDenominations(m_fields.currency, true))) {
        m_fields.denominations = ProposedDenominations(m_fields.currency, on);
    }
    m_fields.smallChange = on;
    m_fields.openingBalance = RoundTo(decimals(), m_fields.openingBalance);
    m_fields.maxDailyClosing = RoundTo(decimals(), m_fields.maxDailyClosing);
}

QString MasterRecordEditor::inputProblem() const
{
    const MasterRecordFields& f = m_fields;
    if (m_table == MasterTable::Rates) {
        if (!f.date.isValid() || f.date < kEarliestAllowedDate || f.date > m_today) {
            return QStringLiteral("Az árfolyam dátuma 1980.01.01. és a mai nap közé kell essen!");
        }
        if (!m_currencies.contains(f.currency)) {
            return QStringLiteral("Ehhez a pénznemhez nem tartozik valutás pénztár!");
        }
        if (f.rate > 999999.0) {
            return QStringLiteral("Az árfolyam legfeljebb 999999 lehet!");
        }
        return QString();
    }
    const int maxName = m_table == MasterTable::Registers ? 30 : m_table == MasterTable::Titles ? 20 : 100;
    if (f.name.trimmed().size() > maxName) {
        return QStringLiteral("A név legfeljebb %1 karakter lehet!").arg(maxName);
    }
    if (m_table != MasterTable::Registers) {
        return QString();
    }
    if (f.currency.trimmed().size() > 3 || !onlyLetters(f.currency.trimmed(), false)) {
        return QStringLiteral("A pénznem legfeljebb 3 betűből állhat!");
    }
    if (f.prefix.size() > 3 || !onlyLetters(f.prefix, true)) {
        return QStringLiteral("Az előtag legfeljebb 3 betűből vagy számjegyből állhat!");
    }
    if (f.denominations.size() > 255) {
        return QStringLiteral("A címletek felsorolása legfeljebb 255 karakter lehet!");
    }
    if (f.startReceipt > 9999 || f.startPayment > 9999) {
        return QStringLiteral("A sorszámozás legfeljebb 9999-től indulhat!");
    }
    if (f.openingBalance != RoundTo(decimals(), f.openingBalance) ||
        f.maxDailyClosing != RoundTo(decimals(), f.maxDailyClosing) ||
        f.openingBalanceBase != RoundTo(0, f.openingBalanceBase)) {
        return QStringLiteral("Az összegekben legfeljebb annyi tizedesjegy lehet, amennyit a pénztár kezel!");
    }
    return QString();
}

MasterRecordEditor::SaveOutcome MasterRecordEditor::refuse(const QString& message, Field focus)
{
    m_ctx.messages->showWarning(message);
    return SaveOutcome{false, focus, message, 0};
}

bool MasterRecordEditor::nameExists() const
{
    return CountRows(db(), QStringLiteral("id"), MasterTableName(m_table),
                     QStringLiteral("id<>? and megnevezes=?"), {m_id, m_fields.name}) > 0;
}

std::optional<MasterRecordEditor::SaveOutcome> MasterRecordEditor::checkName()
{
    const NameTexts texts = nameTexts(m_table);
    if (m_fields.name.isEmpty()) {
        return refuse(texts.empty, Field::Name);
    }
    if (m_fields.isDefault && m_fields.offer == QLatin1Char('M') &&
        !m_ctx.messages->askYes(texts.bothQuestion)) {
        return SaveOutcome{false, Field::Offer, QString(), 0};
    }
    if (nameExists()) {
        return refuse(texts.exists, Field::Name);
    }
    return std::nullopt;
}

std::optional<MasterRecordEditor::SaveOutcome> MasterRecordEditor::checkRate()
{
    const MasterRecordFields& f = m_fields;
    if (f.rate <= 0.0) {
        return refuse(QStringLiteral("Kérem, adja meg az árfolyamot!"), Field::Rate);
    }
    if (CountRows(db(), QStringLiteral("id"), QStringLiteral("arfolyam"),
                  QStringLiteral("id<>? and devizanem=? and datum=?"), {m_id, f.currency, f.date}) > 0) {
        return refuse(QStringLiteral("A megadott dátummal ehhez a pénznemhez már rendelt árfolyamot!"),
                      Field::Date);
    }
    if (CountRows(db(), QStringLiteral("id"), QStringLiteral("penztarak"), QStringLiteral("penznem=?"),
                  {f.currency}) == 0) {
        return refuse(
            QStringLiteral("Ezt a pénznemet időközben egy másik felhasználó törölte a rendszerből!"),
            Field::Currency);
    }
    return std::nullopt;
}

std::optional<MasterRecordEditor::SaveOutcome> MasterRecordEditor::checkRegister()
{
    const MasterRecordFields& f = m_fields;
    const bool base = IsBaseCurrency(f.currency);
    if (f.name.isEmpty()) {
        return refuse(QStringLiteral("Kérem, adja meg a pénztár nevét!"), Field::Name);
    }
    if (f.currency.isEmpty()) {
        return refuse(QStringLiteral("Kérem, adja meg pénznem megnevezését (pl. Ft, EUR, USD, stb.)!"),
                      Field::Currency);
    }
    if (const QString problem = DenominationsProblem(f.denominations, f.smallChange); !problem.isEmpty()) {
        return refuse(problem, Field::Denominations);
    }
    if (f.startReceipt < 1) {
        return refuse(QStringLiteral("A sorszámozásnak legalább 1-től kell indulnia!"), Field::StartReceipt);
    }
    if (f.startPayment < 1) {
        return refuse(QStringLiteral("A sorszámozásnak legalább 1-től kell indulnia!"), Field::StartPayment);
    }
    for (const auto& [amount, field, name] :
         {std::tuple{f.openingBalance, Field::OpeningBalance, QStringLiteral("nyitó egyenleg")},
          std::tuple{f.openingBalanceBase, Field::OpeningBalanceBase,
                     QStringLiteral("forintban kifejezett nyitó egyenleg")},
          std::tuple{f.maxDailyClosing, Field::MaxDailyClosing,
                     QStringLiteral("maximum napi záró egyenleg")}}) {
        if (amount.abs() > kMaxAmount) {
            return refuse(AmountTooLargeText(name), field);
        }
    }
    if (f.openingBalance.isNegative()) {
        return refuse(kNegativeOpening, Field::OpeningBalance);
    }
    if (base && f.openingBalance != CashRound(f.openingBalance)) {
        return refuse(QStringLiteral("A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!"),
                      Field::OpeningBalance);
    }
    if (!base) {
        if (f.openingBalanceBase.isNegative()) {
            return refuse(kNegativeOpening, Field::OpeningBalanceBase);
        }
        if (f.openingBalance.isZero() && f.openingBalanceBase > Money()) {
            return refuse(
                QStringLiteral(
                    "Kérem, adja meg a nyitó egyenleget vagy törölje a forintban kifejezett nyitó értéket!"),
                Field::OpeningBalance);
        }
        if (f.openingBalance > Money() && f.openingBalanceBase.isZero() &&
            !m_ctx.messages->askYes(
                QStringLiteral(
                    "FIGYELEM!\r\rNem határozta meg a nyitó egyenleget forintban, emiatt egyes kimutatások "
                    "nem "
                    "tudják figyelembe venni a nyitó egyenleget!\r\rBiztos benne, hogy folytatja?"),
                captions::question, MessageInterface::Answer::No)) {
            return SaveOutcome{false, Field::OpeningBalanceBase, QString(), 0};
        }
    }
    const bool existing = m_id > 0;
    if (existing && RoundTo(decimals(), f.openingBalance) != RoundTo(decimals(), m_storedOpening)) {
        // A change that will be refused is not asked about first.
        if (m_storedClosedUntil.isValid()) {
            return refuse(
                QStringLiteral("A nyitó egyenleg már lezárt kasszel időszakot érint, ezért nem módosítható!"),
                Field::OpeningBalance);
        }
        const bool hasVouchers = CountRows(db(), QStringLiteral("id"), QStringLiteral("penzmozgasok"),
                                           QStringLiteral("penztarid=?"), {m_id}) > 0;
        if (hasVouchers &&
            !m_ctx.messages->askYes(QStringLiteral("Figyelem! Ön megváltoztatta a nyitó egyenleg "
                                                   "beállítását!\rA nyitó egyenleg módosításával az "
                                                   "összes eddig ebben a pénztárban rögzített pénzmozgás "
                                                   "egyenlege meg fog változni!\r\rBiztos "
                                                   "benne, hogy módosítani szeretné a nyitó egyenleget?"),
                                    captions::question, MessageInterface::Answer::No)) {
            return SaveOutcome{false, Field::OpeningBalance, QString(), 0};
        }
    }
    if (f.maxDailyClosing.isNegative()) {
        return refuse(QStringLiteral("A maximum napi záró egyenleg nem lehet negatív szám!"),
                      Field::MaxDailyClosing);
    }
    if (nameExists()) {
        return refuse(QStringLiteral("Ilyen nevű pénztár már szerepel a nyilvántartásban!"), Field::Name);
    }
    if (existing && f.strictMode &&
        BalanceWouldGoNegative(db(), int(m_id), 0, f.openingBalance - m_storedOpening, QDate())) {
        return refuse(
            QStringLiteral(
                "Jelenleg nem állíthatja ezt a pénztárt Szigorú üzemmódba, mert a kasszel egyenlege "
                "egyik napon sem lehet mínuszban!"),
            Field::Mode);
    }
    return std::nullopt;
}

MasterRecordEditor::SaveOutcome MasterRecordEditor::save()
{
    MasterRecordFields& f = m_fields;
    f.name = CleanStoredText(f.name);
    if (m_table == MasterTable::Registers) {
        if (m_locked) {
            // Locked fields cannot be edited; what was loaded stands.
            f.currency = m_stored.currency;
            f.prefix = m_stored.prefix;
            f.separateNumbering = m_stored.separateNumbering;
            f.startReceipt = m_stored.startReceipt;
            f.startPayment = m_stored.startPayment;
        }
        f.currency = LinesToSpaces(f.currency).trimmed();
        f.denominations = LinesToSpaces(f.denominations).trimmed();
        if (!smallChangeEnabled()) {
            f.smallChange = IsBaseCurrency(f.currency) ? false : m_storedDecimals != 0;
        }
    }
    std::optional<SaveOutcome> refused;
    try {
        refused = IsNameTable(m_table)            ? checkName()
                  : m_table == MasterTable::Rates ? checkRate()
                                                  : checkRegister();
    } catch (const DbError&) {
        return refuse(kSaveFailed, Field::None);
    }
    if (refused) {
        return *refused;
    }
    int buildNo = 0;
    qint64 id = 0;
    try {
        if (m_id > 0) {
            switch (CheckRowVersion(db(), MasterTableName(m_table), m_id, m_loadedBuildNo)) {
            case RowVersionResult::Gone:
                return refuse(kDeletedMeanwhile, Field::None);
            case RowVersionResult::Changed:
                return refuse(kChangedMeanwhile, Field::None);
            case RowVersionResult::Ok:
                break;
            }
            buildNo = m_loadedBuildNo + 1;
        }
        if (m_table == MasterTable::Registers && m_id > 0) {
            // Under the register's lock no voucher can appear while its numbering changes; the
            // refusal is shown once the lock is released.
            bool lockedMeanwhile = false;
            {
                RegisterWriteTransaction tx(db(), int(m_id));
                const bool hasVouchers = CountRows(db(), QStringLiteral("id"), QStringLiteral("penzmozgasok"),
                                                   QStringLiteral("penztarid=?"), {m_id}) > 0;
                lockedMeanwhile =
                    hasVouchers && !m_locked &&
                    (f.currency != m_stored.currency || f.prefix != m_stored.prefix ||
                     f.separateNumbering != m_stored.separateNumbering ||
                     f.startReceipt != m_stored.startReceipt || f.startPayment != m_stored.startPayment);
                if (!lockedMeanwhile) {
                    m_locked = m_locked || hasVouchers;
                    id = write(buildNo);
                    if (id != 0) {
                        tx.commit();
                    }
                }
            }
            if (lockedMeanwhile) {
                return refuse(kLockedMeanwhile, Field::Currency);
            }
        } else {
            Transaction tx(db());
            id = write(buildNo);
            if (id != 0) {
                tx.commit();
            }
        }
    } catch (const DbError& e) {
        return refuse(e.hasOwnMessage() ? e.message() : kSaveFailed, Field::None);
    }
    if (id == 0) {
        return refuse(kChangedMeanwhile, Field::None);
    }
    m_id = id;
    m_loadedBuildNo = buildNo;
    return SaveOutcome{true, Field::None, QString(), m_id};
}

qint64 MasterRecordEditor::write(int buildNo)
{
    const MasterRecordFields& f = m_fields;
    const QString table = MasterTableName(m_table);
    QStringList columns;
    QVariantList values;
    if (IsNameTable(m_table)) {
        columns << QStringLiteral("tipus") << QStringLiteral("megnevezes")
                << QStringLiteral("alapertelmezett");
        values << QString(f.offer) << f.name << defaultMark(f.isDefault);
    } else if (m_table == MasterTable::Rates) {
        columns << QStringLiteral("devizanem") << QStringLiteral("datum") << QStringLiteral("ertek");
        values << f.currency << f.date << RoundTo(4, f.rate);
    } else {
        const bool base = IsBaseCurrency(f.currency);
        columns << QStringLiteral("megnevezes") << QStringLiteral("cimletek") << QStringLiteral("szigorumod")
                << QStringLiteral("nyitoegyenleg") << QStringLiteral("nyitoegyenlegbase")
                << QStringLiteral("maxnapizaro") << QStringLiteral("tizedesekszama")
                << QStringLiteral("alapertelmezett");
        values << f.name << textOrNull(f.denominations) << (f.strictMode ? 1 : 0) << units(f.openingBalance)
               << units(base ? f.openingBalance : f.openingBalanceBase) << units(f.maxDailyClosing)
               << decimals() << defaultMark(f.isDefault);
        if (!m_locked) {
            columns << QStringLiteral("penznem") << QStringLiteral("elotag")
                    << QStringLiteral("bkkulonsorszam") << QStringLiteral("indsorszambev")
                    << QStringLiteral("indsorszamkia");
            values << f.currency << textOrNull(f.prefix) << (f.separateNumbering ? 1 : 0) << f.startReceipt
                   << f.startPayment;
        }
    }
    qint64 id = m_id;
    if (id > 0) {
        columns << QStringLiteral("buildno");
        values << buildNo << id << buildNo - 1;
        if (db().execAffected(QStringLiteral("update %1 set %2=? where id=? and buildno=?")
                                  .arg(table, columns.join(QStringLiteral("=?,"))),
                              values) != 1) {
            return 0;
        }
    } else {
        id = db().insertReturningId(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QLatin1Char(',')),
                     QStringLiteral("?,").repeated(int(columns.size()) - 1) + QLatin1Char('?')),
            values);
    }
    if (f.isDefault && m_table != MasterTable::Rates) {
        // One default per table, or per offer group of names.
        QString sql = QStringLiteral("update %1 set alapertelmezett=null where id<>?").arg(table);
        QVariantList params{id};
        if (IsNameTable(m_table) && f.offer != QLatin1Char('M')) {
            sql += QStringLiteral(" and (tipus=? or tipus='M')");
            params << QString(f.offer);
        }
        db().exec(sql, params);
    }
    return id;
}

} // namespace kasszel
