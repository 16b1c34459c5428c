/*
 * Keeps the voucher editing window's state without showing anything itself. open reads the
 * register's settings and flags, and load fills the voucher for a new, copied or modified entry.
 * The setters keep totals, number, balance and rate in step as fields change. save cleans and
 * rounds the fields, checks that the register's settings are unchanged and the fields valid, hands
 * the voucher to the store and runs the after-save steps. Messages and questions go through the
 * context's message interface, printing and rate recording through callbacks the window supplies.
 */
#include "vouchereditor.h"

#include "cashbook/numbering.h"
#include "cashbook/voucheractions.h"
#include "cashbook/vouchereditorsettings.h"
#include "cashbook/voucherstore.h"
#include "common/amountformat.h"
#include "common/datelimits.h"
#include "common/texthelpers.h"
#include "common/voucherlengths.h"
#include "context/runtimecontext.h"
#include "db/companysettings.h"
#include "masterdata/addtomasterdata.h"
#include "registers/balances.h"
#include "registers/rates.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

#include <cmath>

namespace kasszel {

namespace editormessages {
// n is the line's number, 2 or 3 where checkFields uses it.
QString fillLineTitle(int n)
{
    return QStringLiteral("Kérem, töltse ki a jogcím mezőt vagy hagyja a %1. sort üresen!").arg(n);
}
QString fillLineDocument(int n)
{
    return QStringLiteral("Kérem, töltse ki a bizonylatszám mezőt vagy hagyja a %1. sort üresen!").arg(n);
}
} // namespace editormessages

using namespace editormessages;

namespace {

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}
} // namespace

// Today's date is taken once here. It serves the offered date, the allowed date range and the
// other-year warning for the editor's whole life.
VoucherEditor::VoucherEditor(RuntimeContext& ctx, int registerId, VoucherType type, qint64 voucherId,
                             qint64 copySourceId)
    : m_ctx(ctx), m_registerId(registerId), m_type(type), m_voucherId(voucherId),
      m_copySourceId(copySourceId), m_today(QDate::currentDate())
{
}

Database& VoucherEditor::db() const
{
    return *m_ctx.companyDb;
}

void VoucherEditor::setPrinter(VoucherPrinter printer, bool printerInstalled)
{
    m_printer = std::move(printer);
    m_printerInstalled = printerInstalled;
}

bool VoucherEditor::allowedQuietly(const QString& code) const
{
    return bool(CheckPermissionFor(m_ctx, code, m_ctx.currentCompanyId, m_ctx.currentUserId));
}

bool VoucherEditor::ratesRecordedNow() const
{
    return ReadCompanySetting(db(), settingkeys::recordRates) == QLatin1String("1");
}

// The register is read twice. The first read, without the message interface, decides the
// opening-balance notice; the second, with it, gives the settings and the build number that save
// compares against later.
bool VoucherEditor::open()
{
    m_register = OpenRegisterSettings(db(), m_registerId);
    // Only a new voucher, in a register with no voucher yet and a zero opening balance, gets the
    // notice.
    if (m_voucherId == 0 && !LastVoucherDate(db(), m_registerId).isValid() &&
        m_register.openingBalance.isZero()) {
        m_ctx.messages->showInfo(noOpeningBalance);
    }
    m_mayRecordRates = allowedQuietly(permcodes::newRate);
    m_register = OpenRegisterSettings(db(), m_registerId, *m_ctx.messages);
    m_registerBuildNo = m_register.buildNo;
    m_ratesAtOpening = ratesRecordedNow();
    // The rate row shows only for a foreign-currency register while rates are recorded. That flag
    // is kept from opening so save can detect a change.
    m_rateRowVisible = !m_register.isBaseCurrency() && m_ratesAtOpening;
    m_toggleVisible = m_ctx.settings->read(vouchereditorkeys::threeLineLayout) == QLatin1String("0");
    m_lastSavedId = 0;
    return load();
}

// Each lookup list is read sorted by name. A blank type column gives a null type character, and
// 'T' in the trimmed default column marks a default entry.
void VoucherEditor::loadLookups()
{
    // A receipt offers the 'B' and 'M' entries, a payment the 'K' and 'M' ones.
    const QString excluded = m_type == VoucherType::Receipt ? QStringLiteral("K") : QStringLiteral("B");
    auto read = [&](const QString& table) {
        QList<LookupEntry> list;
        QSqlQuery q = db().exec(
            QStringLiteral(
                "select tipus,megnevezes,alapertelmezett from %1 where tipus<>? order by megnevezes")
                .arg(table),
            {excluded});
        while (q.next()) {
            const QString type = q.value(0).toString().trimmed();
            list.append({q.value(1).toString(), type.isEmpty() ? QChar() : type.at(0),
                         q.value(2).toString().trimmed() == QLatin1String("T")});
        }
        return list;
    };
    m_partners = read(QStringLiteral("ugyfel"));
    m_titles = read(QStringLiteral("jogcim"));
    m_texts = read(QStringLiteral("szovegtorzs"));
}

// Resets every per-voucher field, then fills the voucher from the stored row (modify), a copy
// source (copy) or defaults (new). A stored voucher that has gone is warned about and gives false.
// A copy source that has gone falls back to a new voucher, and its ID is cleared.
bool VoucherEditor::load()
{
    m_number = 0;
    m_formerDate = QDate();
    m_formerNumber = 0;
    m_formerTotal = Money();
    m_loadedBuildNo = 0;
    m_openingBalance = Money();
    loadLookups();

    m_voucher = Voucher();
    m_voucher.type = m_type;
    m_voucher.registerId = m_registerId;
    m_rate = 0.0;

    if (m_voucherId > 0) {
        m_mode = Mode::Modify;
        const std::optional<Voucher> stored = LoadVoucher(db(), m_voucherId);
        if (!stored) {
            m_ctx.messages->showWarning(deletedByOther);
            return false;
        }
        m_voucher = *stored;
        m_rate = stored->rate;
        m_formerDate = stored->date;
        m_formerNumber = stored->number;
        m_formerTotal = stored->total();
        m_loadedBuildNo = stored->buildNo;
        m_number = stored->number;
    } else {
        m_mode = Mode::New;
        const std::optional<Voucher> source =
            m_copySourceId > 0 ? LoadVoucher(db(), m_copySourceId) : std::optional<Voucher>();
        if (source) {
            m_mode = Mode::Copy;
            // A copy keeps the source's date, except in strict mode, where today's date is used.
            m_voucher.date = m_register.strictMode ? m_today : source->date;
            m_voucher.partner = source->partner;
            // The lines come over with their amounts; the rate, user and receipt and payment
            // totals are not copied.
            m_voucher.lines = source->lines;
            m_voucher.attachments = source->attachments;
        } else {
            m_copySourceId = 0;
            m_voucher.date = offeredDate();
            // The first entry marked as default in the name-sorted list wins; if none is marked,
            // the text is empty.
            auto firstDefault = [](const QList<LookupEntry>& list) {
                for (const LookupEntry& e : list) {
                    if (e.isDefault) {
                        return e.name;
                    }
                }
                return QString();
            };
            m_voucher.partner = firstDefault(m_partners);
            m_voucher.lines[0].title = firstDefault(m_titles);
            m_voucher.lines[0].text = firstDefault(m_texts);
        }
    }
    m_threeLines =
        !m_toggleVisible || !m_voucher.lines[1].amount.isZero() || !m_voucher.lines[2].amount.isZero();
    recomputeTotals();
    // As if the date had just been typed: number, balance and rate follow it.
    m_followedDate = QDate();
    // With the followed date cleared, dateWasFollowed is false inside followDate, so a modified
    // voucher keeps its stored rate on loading.
    followDate();
    return true;
}

// Strict mode always offers today. Otherwise the user's setting picks today, the register's last
// voucher date or the date last recorded in this register. A result that is invalid, in the future
// or before the earliest allowed date falls back to today, as an invalid last voucher date does.
QDate VoucherEditor::offeredDate() const
{
    if (m_register.strictMode) {
        return m_today;
    }
    const QString offer = m_ctx.settings->read(vouchereditorkeys::dateOffer);
    QDate date = m_today;
    if (offer == vouchereditorkeys::kOfferLastVoucherDate) {
        date = LastVoucherDate(db(), m_registerId);
    } else if (offer == vouchereditorkeys::kOfferLastRecorded) {
        date = vouchereditorkeys::DateFromDayNumber(
            m_ctx.settings->read(vouchereditorkeys::lastRecordedDate(m_ctx.currentCompanyId, m_registerId)),
            m_today);
    }
    if (!date.isValid() || date > m_today || date < kEarliestAllowedDate) {
        date = m_today;
    }
    return date;
}

QString VoucherEditor::caption() const
{
    if (m_mode == Mode::Modify) {
        return m_type == VoucherType::Receipt ? QStringLiteral("Bevétel módosítása")
                                              : QStringLiteral("Kiadás módosítása");
    }
    return m_type == VoucherType::Receipt ? QStringLiteral("Új bevétel rögzítése")
                                          : QStringLiteral("Új kiadás rögzítése");
}

QString VoucherEditor::dateCaption() const
{
    return m_type == VoucherType::Receipt ? QStringLiteral("Befizetés dátuma:")
                                          : QStringLiteral("Kiadás dátuma:");
}

QString VoucherEditor::partnerCaption() const
{
    return m_type == VoucherType::Receipt ? QStringLiteral("Összeg befizetője:")
                                          : QStringLiteral("Összeg átvevője:");
}

QString VoucherEditor::viewToggleCaption() const
{
    return m_threeLines ? QStringLiteral("1 soros nézet") : QStringLiteral("3 soros nézet");
}

QString VoucherEditor::numberText() const
{
    const QString prefix = QStringLiteral("Sorszám: ");
    // Until there is a number and a valid date only the caption shows; the date is part of the
    // formatted number.
    if (m_number <= 0 || !m_voucher.date.isValid()) {
        return prefix;
    }
    return prefix + FormatVoucherNumber(m_type, m_number, m_register.prefix, m_register.separateNumbering,
                                        m_voucher.date);
}

QString VoucherEditor::balanceText() const
{
    // A receipt's total is added to the opening balance and a payment's taken away: an opening of
    // 10000 and a payment of 2500 show 7500.
    const Money closing = m_openingBalance + (m_type == VoucherType::Receipt ? m_total : -m_total);
    auto amount = [&](Money m) { return FormatAmount(m_register.decimals, m) + amountSuffix(); };
    return QStringLiteral("napi záróegyenleg: ") + amount(m_openingBalance) + QStringLiteral(", ") +
           (m_type == VoucherType::Receipt ? QStringLiteral("befizetés") : QStringLiteral("kiadás")) +
           QStringLiteral(" után: ") + amount(closing) + QStringLiteral(".");
}

QString VoucherEditor::roundingText() const
{
    return QString::number(m_rounding.wholePart()) + amountSuffix();
}

QString VoucherEditor::singleLineRoundingText() const
{
    if (!m_register.isBaseCurrency() || m_rounding.isZero()) {
        return QString();
    }
    return QStringLiteral("(Kerekítés: ") + QString::number(m_rounding.wholePart()) + QStringLiteral(")");
}

QString VoucherEditor::forintText() const
{
    // Nothing shows while no rate is known; otherwise the total at the rate, with no decimals.
    if (m_rate == 0.0) {
        return QString();
    }
    return QStringLiteral("(") + FormatAmount(0, ForintValue(m_total, m_rate)) + QStringLiteral(" Ft)");
}

void VoucherEditor::setLine(int n, const VoucherLine& line)
{
    m_voucher.lines[n - 1] = line;
    m_voucher.lines[n - 1].amount = enteredAmount(line.amount);
    recomputeTotals();
}

void VoucherEditor::setAmount(int n, Money amount)
{
    m_voucher.lines[n - 1].amount = enteredAmount(amount);
    recomputeTotals();
}

Money VoucherEditor::enteredAmount(Money amount) const
{
    // Decimals beyond the register's would be stored but never shown, and the journal's lines
    // and totals would no longer add up.
    return RoundTo(m_register.decimals, amount);
}

// In the base currency the total is the cash-rounded line sum, and the rounding is the whole part
// of the difference. In a foreign currency the total is the plain sum and there is no rounding.
void VoucherEditor::recomputeTotals()
{
    const Money sum = m_voucher.lineSum();
    if (m_register.isBaseCurrency()) {
        m_total = CashRound(sum);
        m_rounding = Money::fromWhole((m_total - sum).wholePart());
    } else {
        m_total = sum;
        m_rounding = Money();
    }
}

void VoucherEditor::recomputeBalance()
{
    m_openingBalance = RegisterBalance(db(), m_registerId, m_voucher.date);
    // Example: a modified payment of 500 whose date stays or moves later is already counted in
    // that balance, so 500 is added back. On an earlier date the balance does not yet hold it, and
    // nothing is corrected.
    if (m_mode == Mode::Modify && m_voucher.date >= m_formerDate) {
        // The voucher itself is already in that balance with its former total.
        m_openingBalance += m_type == VoucherType::Payment ? m_formerTotal : -m_formerTotal;
    }
}

// The base currency always gets 1. A foreign currency is looked up for the voucher's date only
// while the rate row shows; otherwise the rate is 0 and forintText shows nothing.
void VoucherEditor::lookUpRate()
{
    if (m_register.isBaseCurrency()) {
        m_rate = 1.0;
    } else if (m_rateRowVisible) {
        m_rate = ExchangeRateFor(db(), m_register.currency, false, m_voucher.date);
    } else {
        m_rate = 0.0;
    }
}

void VoucherEditor::setDate(const QDate& date)
{
    m_voucher.date = date;
    followDate();
}

// The date-dependent steps run only when the date differs from the one last followed, so repeating
// the same date does nothing. An invalid date becomes today first.
void VoucherEditor::followDate()
{
    if (!m_voucher.date.isValid()) {
        m_voucher.date = m_today;
    }
    if (m_voucher.date != m_followedDate) {
        const bool dateWasFollowed = m_followedDate.isValid();
        if (m_mode != Mode::Modify) {
            // Provisional: the number is allocated again when the voucher is saved.
            m_number = NextVoucherNumber(db(), m_type, m_registerId, m_voucher.date);
        }
        recomputeBalance();
        // A modified voucher keeps its stored rate on the follow done by load, and looks the rate
        // up only when the user changes the date afterwards.
        if (m_mode != Mode::Modify || dateWasFollowed) {
            lookUpRate();
        }
    }
    m_followedDate = m_voucher.date;
}

// A rate is recorded only when the field held 0 on entry, the user left a different value and may
// record rates. The value on leaving becomes the next entry value.
void VoucherEditor::leaveRate()
{
    if (m_mayRecordRates && m_rateOnEntry == 0.0 && m_rate != m_rateOnEntry) {
        recordRate();
    }
    m_rateOnEntry = m_rate;
}

void VoucherEditor::recordRate()
{
    // The right is asked again here, with its warning. Without the window's recorder nothing is
    // recorded.
    if (!ProceedOrWarn(CheckPermission(m_ctx, permcodes::newRate), *m_ctx.messages) || !m_rateRecorder) {
        return;
    }
    // When the recorder gives back a rate, that value replaces the one typed.
    if (const std::optional<double> stored = m_rateRecorder(m_voucher.date, m_register.currency, m_rate)) {
        m_rate = *stored;
    }
}

VoucherField VoucherEditor::toggleView()
{
    if (!m_threeLines) {
        m_threeLines = true;
    } else if (m_voucher.lines[1].isEmpty() && m_voucher.lines[2].isEmpty()) {
        m_threeLines = false;
    } else if (m_ctx.messages->askYes(dropLines, captions::question, MessageInterface::Answer::No)) {
        m_voucher.lines[1] = VoucherLine();
        m_voucher.lines[2] = VoucherLine();
        recomputeTotals();
        m_threeLines = false;
    }
    const VoucherLine& first = m_voucher.lines[0];
    if (blank(m_voucher.partner)) {
        return VoucherField::Partner;
    }
    if (blank(first.title)) {
        return VoucherField::Title1;
    }
    if (blank(first.documentNumber)) {
        return VoucherField::DocumentNumber1;
    }
    if (blank(first.text)) {
        return VoucherField::Text1;
    }
    if (first.amount.isZero()) {
        return VoucherField::Amount1;
    }
    if (m_threeLines && blank(m_voucher.lines[1].title)) {
        return VoucherField::Title2;
    }
    return VoucherField::None;
}

void VoucherEditor::cleanLookupTexts()
{
    auto clean = [](QString& text) { text = CleanStoredText(text); };
    clean(m_voucher.partner);
    for (VoucherLine& line : m_voucher.lines) {
        clean(line.title);
        clean(line.text);
        // The document number keeps its blanks as typed; only control characters go.
        line.documentNumber.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    }
}

// The register counts as changed when it is gone, when its build number has grown since opening,
// or, for a foreign currency, when recording rates was switched since opening, which decides
// whether the rate row should show.
bool VoucherEditor::settingsChangedSinceOpening() const
{
    const RegisterSettings now = OpenRegisterSettings(db(), m_registerId);
    return !now.found || now.buildNo > m_registerBuildNo ||
           (!m_register.isBaseCurrency() && ratesRecordedNow() != m_ratesAtOpening);
}

// Each refusal is shown as a warning here, and the outcome names the field to focus.
VoucherEditor::SaveOutcome VoucherEditor::refuse(const QString& message, VoucherField focus)
{
    m_ctx.messages->showWarning(message);
    return SaveOutcome{SaveStatus::Refused, focus, message};
}

std::optional<VoucherEditor::SaveOutcome> VoucherEditor::checkFields()
{
    const Voucher& v = m_voucher;
    if (!v.date.isValid()) {
        return refuse(fillDate, VoucherField::Date);
    }
    if (blank(v.partner)) {
        return refuse(fillName, VoucherField::Partner);
    }
    if (blank(v.lines[0].title)) {
        return refuse(fillTitle, VoucherField::Title1);
    }
    if (blank(v.lines[0].documentNumber)) {
        return refuse(fillDocument, VoucherField::DocumentNumber1);
    }
    // Zero and negative both stop here with different texts: -5 gives negativeAmount, 0 gives
    // fillAmount.
    if (v.lines[0].amount <= Money()) {
        return refuse(v.lines[0].amount.isNegative() ? negativeAmount : fillAmount, VoucherField::Amount1);
    }
    for (int n = 2; n <= 3; ++n) {
        const VoucherLine& line = v.lines[n - 1];
        if (line.amount.isNegative()) {
            return refuse(negativeAmount, lineAmountField(n));
        }
        if (line.amount > Money()) {
            if (blank(line.title)) {
                return refuse(fillLineTitle(n), lineTitleField(n));
            }
            if (blank(line.documentNumber)) {
                return refuse(fillLineDocument(n), lineDocumentField(n));
            }
        } else if (!blank(line.title) || !blank(line.documentNumber) || !blank(line.text)) {
            return refuse(fillAmount, lineAmountField(n));
        }
    }
    if (v.lines[1].amount.isZero() && !v.lines[2].amount.isZero()) {
        return refuse(fillLine2, VoucherField::Title2);
    }
    if (const std::optional<AmountProblem> problem = CheckVoucherAmounts(v)) {
        return refuse(problem->message, problem->field);
    }
    if (m_total.isZero()) {
        return refuse(zeroTotal, VoucherField::Amount1);
    }
    if (m_rateRowVisible && m_rate <= 0.0) {
        return refuse(fillRate, VoucherField::Rate);
    }
    if (v.attachments < 0) {
        return refuse(attachments, VoucherField::Attachments);
    }
    return std::nullopt;
}

// Length and range limits, which save does not call. Names, titles and texts are measured without
// surrounding blanks, document numbers as typed. An invalid date is left to checkFields.
QString VoucherEditor::inputProblem() const
{
    auto tooLong = [](const QString& text, int limit) { return text.trimmed().size() > limit; };
    using namespace voucherlengths;
    if (tooLong(m_voucher.partner, kPartner)) {
        return QStringLiteral("A név legfeljebb %1 karakter lehet!").arg(kPartner);
    }
    for (int n = 1; n <= 3; ++n) {
        const VoucherLine& line = m_voucher.lines[n - 1];
        if (tooLong(line.title, kTitle)) {
            return QStringLiteral("A(z) %1. sor jogcíme legfeljebb %2 karakter lehet!").arg(n).arg(kTitle);
        }
        if (line.documentNumber.size() > kDocument) {
            return QStringLiteral("A(z) %1. sor bizonylatszáma legfeljebb %2 karakter lehet!")
                .arg(n)
                .arg(kDocument);
        }
        if (tooLong(line.text, kText)) {
            return QStringLiteral("A(z) %1. sor szövege legfeljebb %2 karakter lehet!").arg(n).arg(kText);
        }
    }
    // 0 passes here; checkFields refuses a zero rate only while the rate row shows.
    if (m_rate < 0.0 || m_rate > 999999.0) {
        return QStringLiteral("Az árfolyam 0 és 999999 között lehet!");
    }
    if (m_voucher.attachments > 999) {
        return QStringLiteral("A mellékletek száma legfeljebb 999 lehet!");
    }
    if (m_voucher.date.isValid() && (m_voucher.date < kEarliestAllowedDate || m_voucher.date > m_today)) {
        return QStringLiteral("A dátum 1980.01.01. és a mai nap közé kell essen!");
    }
    return QString();
}

// Values are cleaned, rounded and totalled first, so the checks and the store see what would be
// stored. The settings check comes before the field checks, so a changed register refuses before
// any field message. The other-year question comes last, and only for new and copied vouchers.
VoucherEditor::SaveOutcome VoucherEditor::save()
{
    if (m_register.isBaseCurrency()) {
        m_rate = 1.0;
    }
    m_voucher.rate = m_rate;
    cleanLookupTexts();
    for (VoucherLine& line : m_voucher.lines) {
        line.amount = enteredAmount(line.amount);
    }
    recomputeTotals();
    m_voucher.receipt = m_type == VoucherType::Receipt ? m_total : Money();
    m_voucher.payment = m_type == VoucherType::Payment ? m_total : Money();

    // A register changed under the window refuses with no field to focus.
    if (settingsChangedSinceOpening()) {
        return refuse(vouchermessages::settingsChanged, VoucherField::None);
    }
    if (std::optional<SaveOutcome> refused = checkFields()) {
        return *refused;
    }
    if (m_mode != Mode::Modify && m_voucher.date.year() != m_today.year() &&
        m_ctx.settings->readFlag(vouchereditorkeys::warnOtherYear) && !m_ctx.messages->askYes(otherYear)) {
        // Declining the other-year question refuses without a message and focuses the date.
        return SaveOutcome{SaveStatus::Refused, VoucherField::Date, QString()};
    }

    m_voucher.userName = m_ctx.isAdministrator() ? QString() : m_ctx.currentLoginName;
    VoucherSaveRequest request;
    request.voucher = m_voucher;
    request.registerBuildNo = m_registerBuildNo;
    request.ratesRecordedAtOpening = m_ratesAtOpening;
    request.ratesRecordedNow = ratesRecordedNow();
    request.oldDate = m_formerDate;
    request.oldNumber = m_formerNumber;
    request.loadedBuildNo = m_loadedBuildNo;
    request.today = m_today;
    const VoucherSaveResult result = SaveVoucher(db(), request);
    if (!result.saved) {
        return refuse(result.message, result.focus);
    }
    // The store's number replaces the provisional one that followDate allocated.
    m_number = result.number;
    m_lastSavedId = result.id;
    Voucher saved = m_voucher;
    saved.id = result.id;
    saved.number = result.number;
    afterSave(saved);

    // After a new voucher is saved, continuous recording loads a fresh new one; copies and
    // modifications end with Saved.
    if (m_mode == Mode::New && m_ctx.settings->readFlag(vouchereditorkeys::continuousRecording)) {
        if (m_ctx.settings->readFlag(vouchereditorkeys::continuousMessage)) {
            m_ctx.messages->showInfo(savedNext);
        }
        load();
        return SaveOutcome{SaveStatus::SavedNext, VoucherField::None, QString()};
    }
    return SaveOutcome{SaveStatus::Saved, VoucherField::None, QString()};
}

// Runs after a successful save, in order: it remembers the date for the next offer (not for
// modifications), adds the names to the master data, offers printing and warns when the day's
// balance exceeds the register's limit. A limit of zero or less means no limit is checked.
void VoucherEditor::afterSave(const Voucher& saved)
{
    if (m_mode != Mode::Modify) {
        m_ctx.settings->write(vouchereditorkeys::lastRecordedDate(m_ctx.currentCompanyId, m_registerId),
                              vouchereditorkeys::DayNumberText(saved.date));
    }

    QStringList titles;
    QStringList texts;
    for (const VoucherLine& line : saved.lines) {
        titles << line.title;
        texts << line.text;
    }
    AutomaticMasterData(m_ctx).add(m_type, saved.partner, titles, texts);

    // Offered with or without a printer: without one the voucher goes to the preview, where
    // it can still be saved as PDF. Only to a user who may print it.
    if (m_printer && m_ctx.settings->readFlag(vouchereditorkeys::printQuestion) &&
        !CheckPrintVoucher(m_ctx, saved.id).isRefused() && m_ctx.messages->askYes(printNow)) {
        // The second argument asks for the preview: always without an installed printer, otherwise
        // as the setting says.
        m_printer(saved.id, !m_printerInstalled || m_ctx.settings->readFlag(vouchereditorkeys::printPreview));
    }

    try {
        if (m_register.maxDailyClosing > Money() &&
            RegisterBalance(db(), m_registerId, saved.date) > m_register.maxDailyClosing) {
            QString text = dailyLimit;
            if (saved.date == m_today) {
                text += QStringLiteral("\r") + dailyLimitToday;
            }
            m_ctx.messages->showWarning(text);
        }
    } catch (const DbError&) {
        // The warning is a courtesy; the voucher stays saved.
    }
}

bool VoucherEditor::confirmClose()
{
    // A modification closes without a question; new and copied vouchers ask first, with No as the
    // default.
    if (m_mode == Mode::Modify) {
        return true;
    }
    return m_ctx.messages->askYes(leaveUnsaved, captions::question, MessageInterface::Answer::No);
}

} // namespace kasszel
