/*
 * Turns the rows of a spreadsheet into staged cash vouchers of one register, either receipts or
 * payments depending on the import's kind. The options are kept per user, in a settings section of
 * their own for each kind. The wizard's file and column steps are checked and written separately.
 * open() must succeed before read(), since readRow() takes the register's currency, decimals and
 * base-currency flag from m_settings. read() fills m_staged row by row and collects m_log, then
 * optionally drops rows already stored. It finally orders the log by sheet row and the staged
 * vouchers by date.
 */
#include "voucherimport.h"

#include "cashbook/voucherhistory.h"

#include "cashbook/batchnumbering.h"
#include "cashbook/numbering.h"
#include "cashbook/voucher.h"
#include "cashbook/vouchereditorsettings.h"
#include "common/hungariancollator.h"
#include "common/messages.h"
#include "common/texthelpers.h"
#include "common/voucherlengths.h"
#include "context/runtimecontext.h"
#include "db/companysettings.h"
#include "db/database.h"
#include "masterdata/addtomasterdata.h"
#include "registers/rates.h"
#include "registers/registerlock.h"
#include "spreadsheet/importfile.h"
#include "spreadsheet/sheetreader.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace kasszel {

namespace {
// These lengths are where overlong partner, document, title and text cells are cut, with a
// "Csonkított cella" line logged.
constexpr int kPartnerSize = voucherlengths::kPartner;
constexpr int kDocumentSize = voucherlengths::kDocument;
constexpr int kTitleSize = voucherlengths::kTitle;
constexpr int kTextSize = voucherlengths::kText;
// A date serial below this is treated as missing or invalid, even when it converts to a valid
// date.
constexpr double kFirstDateSerial = 29221; // 1 January 1980

// Indexed by size_t(ImportColumn), so the order of these names has to follow the order of the
// ImportColumn values.
const std::array<QString, kImportColumnCount> kColumnSettingNames{
    QStringLiteral("OszlopDatum"),     QStringLiteral("OszlopPartner"), QStringLiteral("OszlopBizonylatszam"),
    QStringLiteral("OszlopBrutto"),    QStringLiteral("OszlopJogcim"),  QStringLiteral("OszlopSzoveg"),
    QStringLiteral("OszlopMelleklet"), QStringLiteral("OszlopPenznem"), QStringLiteral("OszlopArfolyam")};

// For example "Adatimport-KIMENO" for receipts, so the two kinds of import remember their options
// separately.
QString section(VoucherImportKind kind)
{
    return QStringLiteral("Adatimport-") + VoucherImportKindCode(kind);
}

SettingKey key(VoucherImportKind kind, const QString& name, const QString& def = QString())
{
    return SettingKey{SettingScope::User, section(kind), name, def};
}

// For example, letters "C" and row 12 give "C12", the name used in the log lines.
QString cellName(const QString& letters, int row)
{
    return letters + QString::number(row);
}

QString badCell(const QString& cell, const QString& what)
{
    return QStringLiteral("Hibás cella (") + cell + QStringLiteral("): ") + what;
}

// A text cell as the import keeps it: line breaks as blanks, trimmed.
std::optional<QString> cellText(const SheetCell& c)
{
    const std::optional<QString> t = c.toText();
    if (!t) {
        return std::nullopt;
    }
    return LinesToSpaces(*t).trimmed();
}

// Joins the ISO date, the type's letter, the absolute amount in units and the document number with
// '|'. The sign is left out because the type already says the direction. The partner stays out of
// the key and is compared with the collator instead, since collation equality is not string
// equality.
QString duplicateKey(const QDate& date, VoucherType type, Money amount, const QString& document)
{
    return date.toString(Qt::ISODate) + QLatin1Char('|') + VoucherTypeLetter(type) + QLatin1Char('|') +
           QString::number(amount.abs().units()) + QLatin1Char('|') + document;
}
} // namespace

QString VoucherImportKindCode(VoucherImportKind kind)
{
    return kind == VoucherImportKind::Receipts ? QStringLiteral("KIMENO") : QStringLiteral("BEJOVO");
}

QString VoucherImportCaption(VoucherImportKind kind)
{
    return kind == VoucherImportKind::Receipts ? QStringLiteral("Kimenő számlák (bevételek) beemelése")
                                               : QStringLiteral("Bejövő számlák (kiadások) beemelése");
}

QString VoucherImportTitleExample(VoucherImportKind kind)
{
    return kind == VoucherImportKind::Receipts
               ? QStringLiteral("(pl. \"kp. bevét\", \"Kimenő számla kiegy.\", stb.)")
               : QStringLiteral("(pl. \"kp. kivét\", \"Bejövő számla kiegy.\", stb.)");
}

QString ImportColumnSettingName(ImportColumn column)
{
    return kColumnSettingNames[size_t(column)];
}

// When nothing is stored, the first and last row are both 2 and both flags are on. A flag counts
// as on only for the exact text "1".
VoucherImportOptions ReadVoucherImportOptions(const SettingsStore& settings, VoucherImportKind kind)
{
    VoucherImportOptions o;
    o.file = settings.read(key(kind, QStringLiteral("XLSutvonal-file")));
    o.firstRow = ImportRowNumber(settings.read(key(kind, QStringLiteral("Indulosor"), QStringLiteral("2"))));
    o.lastRow = ImportRowNumber(settings.read(key(kind, QStringLiteral("Zarosor"), QStringLiteral("2"))));
    for (int i = 0; i < kImportColumnCount; ++i) {
        o.columns.letters[size_t(i)] =
            ImportColumnChoice(settings.read(key(kind, kColumnSettingNames[size_t(i)])));
    }
    o.skipDuplicates = settings.read(key(kind, QStringLiteral("Automatikus kihagyás"),
                                         QStringLiteral("1"))) == QLatin1String("1");
    o.addRates = settings.read(key(kind, QStringLiteral("Automatikus árfolyam felvitel"),
                                   QStringLiteral("1"))) == QLatin1String("1");
    return o;
}

// Only the file step's values are written here; the column step is written by
// WriteVoucherImportColumnStep, so each wizard step can be saved on its own.
void WriteVoucherImportFileStep(SettingsStore& settings, VoucherImportKind kind,
                                const VoucherImportOptions& o)
{
    settings.write(key(kind, QStringLiteral("XLSutvonal-file")), o.file);
    settings.write(key(kind, QStringLiteral("Indulosor")), QString::number(o.firstRow));
    settings.write(key(kind, QStringLiteral("Zarosor")), QString::number(o.lastRow));
}

// An unchosen column is stored as a single blank rather than an empty text;
// ReadVoucherImportOptions passes what it reads through ImportColumnChoice.
void WriteVoucherImportColumnStep(SettingsStore& settings, VoucherImportKind kind,
                                  const VoucherImportOptions& o)
{
    for (int i = 0; i < kImportColumnCount; ++i) {
        const QString& letters = o.columns.letters[size_t(i)];
        settings.write(key(kind, kColumnSettingNames[size_t(i)]),
                       letters.isEmpty() ? QStringLiteral(" ") : letters);
    }
    settings.writeFlag(key(kind, QStringLiteral("Automatikus kihagyás")), o.skipDuplicates);
    settings.writeFlag(key(kind, QStringLiteral("Automatikus árfolyam felvitel")), o.addRates);
}

VoucherImport::VoucherImport(RuntimeContext& ctx, int registerId, VoucherImportKind kind)
    : m_ctx(ctx), m_registerId(registerId), m_kind(kind)
{
}

// An empty result means the register accepts an import; a register in strict mode gets the refusal
// message.
QString RegisterImportRefusal(const RegisterSettings& settings)
{
    return settings.strictMode ? voucherimportmessages::strictMode : QString();
}

// Loads the register's settings, which readRow() depends on; false when the register was not
// found.
bool VoucherImport::open(MessageInterface& messages)
{
    m_settings = OpenRegisterSettings(*m_ctx.companyDb, m_registerId, messages);
    return m_settings.found;
}

QString VoucherImport::amountLabel() const
{
    return QStringLiteral("Bruttó összeg (") + m_settings.currency + QStringLiteral(")*:");
}

ImportCheck VoucherImport::checkFileStep(const VoucherImportOptions& o)
{
    return ImportCheck{CheckImportFile(o.file), std::nullopt};
}

// Date, partner, document and amount must have a column, checked in that order, and the first
// missing one is returned so that the dialog can point at it. The other columns may stay unchosen.
// A default ImportCheck means the step passes.
ImportCheck VoucherImport::checkColumnStep(const VoucherImportOptions& o)
{
    for (ImportColumn c :
         {ImportColumn::Date, ImportColumn::Partner, ImportColumn::Document, ImportColumn::Amount}) {
        if (ColumnIndex(o.columns[c]) < 0) {
            return ImportCheck{importmessages::noColumn, c};
        }
    }
    return ImportCheck{};
}

// State is cleared before the sheet is opened, so a file that fails to open leaves no rows from an
// earlier read.
bool VoucherImport::read(const VoucherImportOptions& o, const QDate& today, const StatusCallback& progress,
                         QString* error)
{
    m_staged.clear();
    m_log.clear();
    const std::unique_ptr<SheetReader> sheet = SheetReader::open(o.file, error);
    if (!sheet) {
        return false;
    }
    read(*sheet, o, today, progress);
    return true;
}

void VoucherImport::read(const SheetReader& sheet, const VoucherImportOptions& o, const QDate& today,
                         const StatusCallback& progress)
{
    m_staged.clear();
    m_log.clear();
    m_skipDuplicates = o.skipDuplicates;
    m_addRates = o.addRates;
    // ImportRowsOf bounds the chosen range by the sheet's last row; the rows past it are reported
    // as one empty-rows line instead of one line each.
    const ImportRows rows = ImportRowsOf(o.firstRow, o.lastRow, sheet.lastRow());
    const qint64 total = rows.count();
    // Progress is shown for every row of small sheets, every hundredth of large ones.
    const qint64 step = total > 2000 ? 100 : 1;
    QList<QPair<int, QString>> log; // by sheet row, so the duplicate lines found later fall in place
    // The row > 0 test and the break at INT_MAX keep ++row from overflowing when the range ends at
    // the largest int.
    for (int row = rows.first; row <= rows.last && row > 0; ++row) {
        // Counts from the first chosen row: with firstRow 2, sheet row 101 gives done = 100.
        const qint64 done = qint64(row) - o.firstRow + 1;
        if (done % step == 0 || done == total) {
            reportStatus(progress,
                         ImportProgressText(QStringLiteral("Sorok beolvasása folyamatban"), done, total));
        }
        // readRow() appends its lines to m_log; they are copied into `log` tagged with their row,
        // so that sorting later keeps them together.
        const qsizetype logBefore = m_log.size();
        readRow(sheet, o, row, today);
        for (qsizetype i = logBefore; i < m_log.size(); ++i) {
            log.append({row, m_log[i]});
        }
        if (row == std::numeric_limits<int>::max()) {
            break;
        }
    }
    // Tagged with the first empty row, so the line sorts after every row read before it.
    if (rows.hasEmptyTail()) {
        log.append({rows.emptyFrom, importmessages::emptyRows(rows.emptyFrom, rows.emptyTo)});
    }
    m_log.clear();

    // Duplicates can only be found once every row is read, so their lines are appended last; the
    // stable sort below moves each one under its own row, after that row's cell messages.
    if (m_skipDuplicates && !m_staged.isEmpty()) {
        for (const int row : dropDuplicates()) {
            log.append({row, QStringLiteral("A táblázat ") + QString::number(row) +
                                 QStringLiteral(". sora kihagyva: már van ilyen tétel rögzítve!")});
        }
    }
    std::stable_sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : log) {
        m_log << entry.second;
    }
    // Stable, so the vouchers of one day keep the sheet's order.
    std::stable_sort(m_staged.begin(), m_staged.end(),
                     [](const StagedVoucher& a, const StagedVoucher& b) { return a.date < b.date; });
    reportStatus(progress, importmessages::readingDone.arg(total));
}

void VoucherImport::readRow(const SheetReader& sheet, const VoucherImportOptions& o, int row,
                            const QDate& today)
{
    const VoucherImportColumns& col = o.columns;
    const auto name = [&](ImportColumn c) { return cellName(col[c], row); };
    const auto cell = [&](ImportColumn c) { return sheet.cell(col[c], row); };
    const auto chosen = [&](ImportColumn c) { return ColumnIndex(col[c]) >= 0; };

    // A readable currency that differs skips the row with no other message, while an unreadable
    // currency cell is logged and the row is still read. Two spellings of the base currency count
    // as equal when the register itself keeps the base currency.
    if (chosen(ImportColumn::Currency)) {
        const std::optional<QString> currency = cellText(cell(ImportColumn::Currency));
        if (!currency) {
            m_log << badCell(name(ImportColumn::Currency),
                             QStringLiteral("nem sikerült a pénznem megállapítása!"));
        } else if (currency->toUpper() != m_settings.currency.toUpper() &&
                   !(IsBaseCurrency(*currency) && m_settings.isBaseCurrency())) {
            m_log << QStringLiteral("A táblázat ") + QString::number(row) +
                         QStringLiteral(". sora eltérő pénznem miatt kihagyva!");
            return;
        }
    }

    StagedVoucher s;
    s.sheetRow = row;
    // A base-currency register always has rate 1; otherwise the rate stays 0 unless the rate
    // column supplies one.
    s.rate = m_settings.isBaseCurrency() ? 1 : 0;

    const std::optional<double> serial = cell(ImportColumn::Date).toDateSerial();
    const QDate date = serial ? DateFromSerial(*serial) : QDate();
    // A future date and an invalid or pre-1980 date get different messages. Both leave s.date
    // null, which skips the row below.
    if (date.isValid() && *serial >= kFirstDateSerial && date > today) {
        m_log << badCell(name(ImportColumn::Date), QStringLiteral("jövőbeli dátum!"));
    } else if (!date.isValid() || *serial < kFirstDateSerial) {
        m_log << badCell(name(ImportColumn::Date), QStringLiteral("hiányzó/érvénytelen dátum!"));
    } else {
        s.date = date;
    }

    // Logs an unreadable cell, then truncation, then emptiness. The target is still set on an
    // empty cell, and the empty-field check further down then skips the row.
    const auto readText = [&](ImportColumn c, int size, const QString& longWhat, const QString& missingWhat,
                              const QString& invalidWhat, QString* target) {
        const std::optional<QString> t = cellText(cell(c));
        if (!t) {
            m_log << badCell(name(c), invalidWhat);
            return false;
        }
        if (t->size() > size) {
            m_log << QStringLiteral("Csonkított cella (") + name(c) + QStringLiteral("): ") +
                         QString::number(size) + longWhat;
        }
        *target = t->left(size);
        if (t->isEmpty()) {
            m_log << badCell(name(c), missingWhat);
            return false;
        }
        return true;
    };
    readText(ImportColumn::Partner, kPartnerSize, QStringLiteral(" betűnél hosszabb név!"),
             QStringLiteral("hiányzó név!"), QStringLiteral("hiányzó/érvénytelen név!"), &s.partner);
    readText(ImportColumn::Document, kDocumentSize, QStringLiteral(" betűnél hosszabb bizonylatszám!"),
             QStringLiteral("hiányzó bizonylatszám!"), QStringLiteral("hiányzó/érvénytelen bizonylatszám!"),
             &s.document);

    const std::optional<double> amount = cell(ImportColumn::Amount).toNumber();
    // The largest storable amount in whole currency units, derived from kMaxAmount's units and
    // Money's scale.
    const double limit = double(kMaxAmount.units()) / Money::kScale;
    if (!amount || std::abs(*amount) > limit) {
        // Beyond the largest amount a voucher holds, the value cannot be stored either.
        m_log << badCell(name(ImportColumn::Amount), QStringLiteral("érvénytelen bruttó összeg!"));
    } else {
        // Rounded to the register's decimals, so the staged amount is what the register can hold.
        s.amount = RoundTo(m_settings.decimals, Money::fromDoubleRounded(*amount));
    }

    const bool receipts = m_kind == VoucherImportKind::Receipts;
    s.title = receipts ? QStringLiteral("Kimenő számla kiegy.") : QStringLiteral("Bejövő számla kiegy.");
    s.text = receipts ? QStringLiteral("kimenő számla kiegyenlítése")
                      : QStringLiteral("bejövő számla kiegyenlítése");
    const bool negative = s.amount.isNegative();
    // Receipts with a positive amount become receipts and with a negative one payments; for
    // payments it is the reverse.
    s.type = receipts != negative ? VoucherType::Receipt : VoucherType::Payment;

    // An unreadable title cell keeps the default title and only logs, while an empty one clears
    // the date so that the row is dropped.
    if (chosen(ImportColumn::Title)) {
        const std::optional<QString> t = cellText(cell(ImportColumn::Title));
        if (!t) {
            m_log << badCell(name(ImportColumn::Title), QStringLiteral("hiányzó/érvénytelen jogcím!"));
        } else {
            if (t->size() > kTitleSize) {
                m_log << QStringLiteral("Csonkított cella (") + name(ImportColumn::Title) +
                             QStringLiteral("): ") + QString::number(kTitleSize) +
                             QStringLiteral(" betűnél hosszabb jogcím!");
            }
            s.title = t->left(kTitleSize);
            if (t->isEmpty()) {
                m_log << badCell(name(ImportColumn::Title), QStringLiteral("hiányzó jogcím!"));
                s.date = QDate(); // the row cannot be stored
            }
        }
    }
    // Unlike the title, an unreadable text cell just leaves the text empty, without a message.
    if (chosen(ImportColumn::Text)) {
        const std::optional<QString> t = cellText(cell(ImportColumn::Text));
        if (!t) {
            s.text.clear();
        } else {
            if (t->size() > kTextSize) {
                m_log << QStringLiteral("Csonkított cella (") + name(ImportColumn::Text) +
                             QStringLiteral("): ") + QString::number(kTextSize) +
                             QStringLiteral(" betűnél hosszabb szöveg!");
            }
            s.text = t->left(kTextSize);
        }
    }
    // The count is rounded to a whole number; a value outside 0..999 or a non-number sets 0 and is
    // logged, but the row is still staged.
    if (chosen(ImportColumn::Attachments)) {
        const std::optional<double> n = cell(ImportColumn::Attachments).toNumber();
        const double whole = n ? std::round(*n) : -1;
        if (!n || whole < 0 || whole > 999) {
            s.attachments = 0;
            m_log << badCell(name(ImportColumn::Attachments),
                             QStringLiteral("érvénytelen mellékletszám meghatározás"));
        } else {
            s.attachments = int(whole);
        }
    }
    // A non-number logs and keeps the preset rate (1 or 0); a negative value forces 0. Valid rates
    // are rounded to four decimals.
    if (rateColumnShown() && chosen(ImportColumn::Rate)) {
        const std::optional<double> r = cell(ImportColumn::Rate).toNumber();
        if (!r) {
            m_log << badCell(name(ImportColumn::Rate), QStringLiteral("érvénytelen árfolyam!"));
        } else if (*r < 0) {
            s.rate = 0;
            m_log << badCell(name(ImportColumn::Rate), QStringLiteral("érvénytelen árfolyam"));
        } else {
            s.rate = RoundTo(4, *r);
        }
    }

    // Checked before the required fields, so a zero-amount row gets only this skip line beside its
    // cell messages.
    if (s.amount.isZero()) {
        m_log << QStringLiteral("A táblázat ") + QString::number(row) +
                     QStringLiteral(". sora 0-ás összeg miatt kihagyva!");
        return;
    }
    if (!s.date.isValid() || s.partner.isEmpty() || s.document.isEmpty() || s.title.isEmpty()) {
        // The columns a voucher cannot be stored without.
        m_log << QStringLiteral("A táblázat ") + QString::number(row) +
                     QStringLiteral(". sora hiba miatt kihagyva!");
        return;
    }
    m_staged.append(s);
}

// Expects m_staged to be non-empty with valid dates, which read() and readRow() ensure; otherwise
// `from` and `to` would stay null. Returns the sheet rows of the dropped vouchers.
QList<int> VoucherImport::dropDuplicates()
{
    // One read of the stored vouchers in the workbook's date range instead of one count per
    // row; voided vouchers count too. Partners compare as the database compares names.
    QDate from;
    QDate to;
    for (const StagedVoucher& v : std::as_const(m_staged)) {
        const QDate d = v.date;
        from = from.isValid() ? qMin(from, d) : d;
        to = to.isValid() ? qMax(to, d) : d;
    }
    // Maps each key to the partner names stored under it, since several stored vouchers can share
    // one key.
    QHash<QString, QStringList> stored;
    QSqlQuery q = m_ctx.companyDb->exec(
        QStringLiteral("select datum,tipus,osszeg1,bizonylatszam1,ugyfelnev from penzmozgasok "
                       "where penztarid=? and datum between ? and ?"),
        {m_registerId, from, to});
    while (q.next()) {
        const std::optional<VoucherType> type = VoucherTypeFromLetter(q.value(1).toString());
        if (!type) {
            continue; // no imported voucher is without a type
        }
        stored[duplicateKey(q.value(0).toDate(), *type, Money::fromUnits(q.value(2).toLongLong()),
                            q.value(3).toString())]
            .append(q.value(4).toString());
    }
    QCollator& collator = HungarianCollator();
    QList<StagedVoucher> kept;
    QList<int> dropped;
    for (const StagedVoucher& s : std::as_const(m_staged)) {
        // Only stored vouchers are compared, so two identical rows of the same sheet are both
        // kept.
        const QStringList partners = stored.value(duplicateKey(s.date, s.type, s.amount, s.document));
        const bool duplicate = std::any_of(partners.begin(), partners.end(), [&](const QString& p) {
            return collator.compare(p, s.partner) == 0;
        });
        if (duplicate) {
            dropped.append(s.sheetRow);
        } else {
            kept.append(s);
        }
    }
    // m_staged keeps its date order, since the kept rows are taken in turn.
    m_staged = kept;
    return dropped;
}

} // namespace kasszel
