// The master record editor's cash registers.
#include "masterrecordeditor.h"

#include "common/texthelpers.h"
#include "context/runtimecontext.h"
#include "db/inspection.h"
#include "masterdata/denominations.h"
#include "registers/balances.h"
#include "registers/rates.h"
#include "registers/registerlock.h"

#include <QSqlQuery>
#include <tuple>

namespace kasszel {

namespace {
const QString kNegativeOpening = QStringLiteral("A nyitó egyenleg nem lehet negatív szám!");

// An empty text becomes a null QVariant of string type, so the column is written as SQL NULL
// rather than as an empty string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// True when every character is a letter, or also a digit when digitsToo is set; an empty text
// passes.
bool onlyLetters(const QString& text, bool digitsToo)
{
    for (const QChar c : text) {
        if (!c.isLetter() && !(digitsToo && c.isDigit())) {
            return false;
        }
    }
    return true;
}

// Any money movement row pointing at the register counts; its presence is what freezes the
// currency, prefix and numbering.
bool hasVouchers(Database& db, qint64 registerId)
{
    return CountRows(db, QStringLiteral("id"), QStringLiteral("penzmozgasok"), QStringLiteral("penztarid=?"),
                     {registerId}) > 0;
}
} // namespace

void MasterRecordEditor::loadRegister(const QSqlQuery& row)
{
    MasterRecordFields& f = m_fields;
    auto value = [&](const char* column) { return row.value(QString::fromLatin1(column)); };
    f.name = value("megnevezes").toString();
    f.currency = value("penznem").toString();
    // The stored decimal count is kept apart from the fields: a register saved with decimals reads
    // as having small change, and later checks compare against this count.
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
    // m_storedOpening and the snapshot in m_stored let tidyRegister restore locked fields and let
    // the save checks detect an edited opening balance or numbering.
    m_storedOpening = f.openingBalance;
    m_storedClosedUntil = value("lezartidoszak").toDate();
    m_stored = f;
    // A closed period's seal holds the numbering settings even of a register without vouchers.
    m_locked = m_storedClosedUntil.isValid() || hasVouchers(db(), m_id);
}

void MasterRecordEditor::newRegister()
{
    // A new register starts in forint, with the forint denominations and separate numbering
    // switched on.
    m_fields.currency = QStringLiteral("Ft");
    m_fields.denominations = kForintDenominations;
    m_fields.separateNumbering = true;
}

bool MasterRecordEditor::openingBaseVisible() const
{
    // The forint-valued opening balance is only asked for when the register's currency is not the
    // base one.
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
    // Forcing small change off comes first, so for a base currency the fresh denominations
    // proposal below is made without decimals.
    if (IsBaseCurrency(m_fields.currency)) {
        setSmallChange(false);
    }
    // Only a register not yet saved (id 0 or below) gets a new proposal; an existing one keeps its
    // denominations when the currency changes.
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
    // The amounts are re-rounded to decimals(), read after the new setting is stored, so they keep
    // no more fractional digits than the register now handles.
    m_fields.openingBalance = RoundTo(decimals(), m_fields.openingBalance);
    m_fields.maxDailyClosing = RoundTo(decimals(), m_fields.maxDailyClosing);
}

QString MasterRecordEditor::registerInputProblem() const
{
    const MasterRecordFields& f = m_fields;
    // These checks cover form only (lengths, characters, decimal places); missing values and
    // database rules are left to checkRegister.
    if (const int maxName = MasterNameLength(MasterTable::Registers); f.name.trimmed().size() > maxName) {
        return QStringLiteral("A név legfeljebb %1 karakter lehet!").arg(maxName);
    }
    // The currency is judged trimmed and must be letters only; the prefix is taken as typed and
    // may also hold digits.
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
    // An amount is refused when rounding would change it: with decimals() at 0, 10.5 differs from
    // its rounding and fails. The forint-valued opening balance allows whole units only.
    if (f.openingBalance != RoundTo(decimals(), f.openingBalance) ||
        f.maxDailyClosing != RoundTo(decimals(), f.maxDailyClosing) ||
        f.openingBalanceBase != RoundTo(0, f.openingBalanceBase)) {
        return QStringLiteral("Az összegekben legfeljebb annyi tizedesjegy lehet, amennyit a pénztár kezel!");
    }
    return QString();
}

void MasterRecordEditor::tidyRegister()
{
    MasterRecordFields& f = m_fields;
    if (m_locked) {
        // Locked fields cannot be edited; what was loaded stands.
        f.currency = m_stored.currency;
        f.prefix = m_stored.prefix;
        f.separateNumbering = m_stored.separateNumbering;
        f.startReceipt = m_stored.startReceipt;
        f.startPayment = m_stored.startPayment;
    }
    // Line breaks in the currency and the denominations become spaces before trimming, and this
    // also applies to the restored values of a locked register.
    f.currency = LinesToSpaces(f.currency).trimmed();
    f.denominations = LinesToSpaces(f.denominations).trimmed();
    // smallChangeEnabled reads the currency as restored above. When the switch is disabled, small
    // change follows the currency: off for the base currency, otherwise as the stored decimal
    // count says.
    if (!smallChangeEnabled()) {
        f.smallChange = IsBaseCurrency(f.currency) ? false : m_storedDecimals != 0;
    }
}

std::optional<MasterRecordEditor::SaveOutcome> MasterRecordEditor::checkRegister()
{
    const MasterRecordFields& f = m_fields;
    const bool base = IsBaseCurrency(f.currency);
    // Refusals come in a set order and the first one wins; questions to the user come only after
    // the simple checks, and the database lookups come near the end.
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
    // Each of the three amounts is bounded in absolute value, so a large negative number gets the
    // size refusal before the sign checks below.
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
    // A base-currency opening balance must come through CashRound unchanged; the message says it
    // must end in 0 or 5.
    if (base && f.openingBalance != CashRound(f.openingBalance)) {
        return refuse(QStringLiteral("A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!"),
                      Field::OpeningBalance);
    }
    if (!base) {
        if (f.openingBalanceBase.isNegative()) {
            return refuse(kNegativeOpening, Field::OpeningBalanceBase);
        }
        // For a foreign register the two opening balances go together: a base value with no
        // foreign balance is refused, and a foreign balance without a base value is asked about,
        // with No as the default.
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
    // Both sides are compared at the register's decimal places, so a difference beyond them counts
    // as no change.
    if (existing && RoundTo(decimals(), f.openingBalance) != RoundTo(decimals(), m_storedOpening)) {
        // A change that will be refused is not asked about first.
        if (m_storedClosedUntil.isValid()) {
            return refuse(
                QStringLiteral("A nyitó egyenleg már lezárt kasszel időszakot érint, ezért nem módosítható!"),
                Field::OpeningBalance);
        }
        // The user is warned only when vouchers are already written, since their balances all
        // shift with the opening balance.
        if (hasVouchers(db(), m_id) &&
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
    // Strict mode is tried against the balances the new opening would give. The change from the
    // stored value is passed on: raising 1000 to 1200 passes +200, and lowering it to 800 passes
    // -200.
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

MasterRecordEditor::Columns MasterRecordEditor::registerColumns() const
{
    const MasterRecordFields& f = m_fields;
    const bool base = IsBaseCurrency(f.currency);
    // These columns are always written; for a base-currency register the base opening column
    // simply repeats the opening balance.
    Columns columns{{QStringLiteral("megnevezes"), f.name},
                    {QStringLiteral("cimletek"), textOrNull(f.denominations)},
                    {QStringLiteral("szigorumod"), f.strictMode ? 1 : 0},
                    {QStringLiteral("nyitoegyenleg"), qint64(f.openingBalance.units())},
                    {QStringLiteral("nyitoegyenlegbase"),
                     qint64((base ? f.openingBalance : f.openingBalanceBase).units())},
                    {QStringLiteral("maxnapizaro"), qint64(f.maxDailyClosing.units())},
                    {QStringLiteral("tizedesekszama"), decimals()},
                    {QStringLiteral("alapertelmezett"), defaultMark(f.isDefault)}};
    // Currency, prefix and numbering are listed only while the register is unlocked, so a locked
    // register's stored values are left as they are.
    if (!m_locked) {
        columns.append({{QStringLiteral("penznem"), f.currency},
                        {QStringLiteral("elotag"), textOrNull(f.prefix)},
                        {QStringLiteral("bkkulonsorszam"), f.separateNumbering ? 1 : 0},
                        {QStringLiteral("indsorszambev"), f.startReceipt},
                        {QStringLiteral("indsorszamkia"), f.startPayment}});
    }
    return columns;
}

std::optional<MasterRecordEditor::SaveOutcome> MasterRecordEditor::writeRegisterLocked(int buildNo,
                                                                                       qint64& id)
{
    const MasterRecordFields& f = m_fields;
    bool lockedMeanwhile = false;
    {
        // The voucher count is re-read inside the register's write transaction, because vouchers
        // may have been recorded since loadRegister set m_locked.
        RegisterWriteTransaction tx(db(), int(m_id));
        const bool vouchers = hasVouchers(db(), m_id);
        // The save is refused only when a locked field was actually changed; vouchers that
        // appeared without such a change just lock the register from here on.
        lockedMeanwhile =
            vouchers && !m_locked &&
            (f.currency != m_stored.currency || f.prefix != m_stored.prefix ||
             f.separateNumbering != m_stored.separateNumbering || f.startReceipt != m_stored.startReceipt ||
             f.startPayment != m_stored.startPayment);
        if (!lockedMeanwhile) {
            // m_locked is raised before write, so registerColumns, which reads it, leaves the
            // numbering fields out for a register that now has vouchers.
            m_locked = m_locked || vouchers;
            id = write(buildNo);
            // The transaction is committed only when write returns a nonzero id; otherwise the
            // block is left without a commit.
            if (id != 0) {
                tx.commit();
            }
        }
    }
    // The refusal is built after the block, once the transaction object is gone.
    if (lockedMeanwhile) {
        return refuse(QStringLiteral("A pénztárba időközben bizonylatot rögzítettek, ezért a "
                                     "pénznem, az előtag és a sorszámozás már nem módosítható!"),
                      Field::Currency);
    }
    return std::nullopt;
}

} // namespace kasszel
