#pragma once

#include "common/money.h"
#include "common/statuscallback.h"
#include "common/vouchertype.h"
#include "registers/registersettings.h"
#include "settings/settingkeys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kasszel {

class Database;
class MessageInterface;
class SheetReader;
struct RuntimeContext;

// The two kinds of voucher import: outgoing invoices settled in cash (receipts) and incoming
// invoices paid in cash (payments). The kind decides the default title and text and which
// type a negative amount takes.
enum class VoucherImportKind { Receipts, Payments };

// "KIMENO" / "BEJOVO": the kind as the settings section names it.
QString VoucherImportKindCode(VoucherImportKind kind);
// "Kimenő számlák (bevételek) beemelése" / "Bejövő számlák (kiadások) beemelése".
QString VoucherImportCaption(VoucherImportKind kind);
QString VoucherImportTitleExample(VoucherImportKind kind);

// The columns of the workbook, by their letters; empty: not chosen.
enum class ImportColumn { Date, Partner, Document, Amount, Title, Text, Attachments, Currency, Rate };
inline constexpr int kImportColumnCount = 9;
struct VoucherImportColumns {
    std::array<QString, kImportColumnCount> letters;
    QString& operator[](ImportColumn c) { return letters[size_t(c)]; }
    const QString& operator[](ImportColumn c) const { return letters[size_t(c)]; }
};

// Settings key of a column ("OszlopDatum", ...).
QString ImportColumnSettingName(ImportColumn column);

// What the wizard's first two steps chose.
struct VoucherImportOptions {
    QString file;
    int firstRow = 2;
    int lastRow = 2;
    VoucherImportColumns columns;
    bool skipDuplicates = true; // "Automatikus kihagyás"
    bool addRates = true;       // "Automatikus árfolyam felvitel" (foreign-currency registers)
};

// The settings of one kind, in section "Adatimport-" + kind code, read when the wizard opens
// and written as each step is left forward.
VoucherImportOptions ReadVoucherImportOptions(const SettingsStore& settings, VoucherImportKind kind);
void WriteVoucherImportFileStep(SettingsStore& settings, VoucherImportKind kind,
                                const VoucherImportOptions& o);
void WriteVoucherImportColumnStep(SettingsStore& settings, VoucherImportKind kind,
                                  const VoucherImportOptions& o);

// One row read from the workbook, to become a voucher with one item line.
struct StagedVoucher {
    int sheetRow = 0;
    QDate date;                              // DATUM
    QString partner;                         // UGYFELNEV
    QString document;                        // BIZONYLATSZAM1
    Money amount;                            // OSSZEG1, with its sign as read
    QString title;                           // JOGCIM1
    QString text;                            // SZOVEG1
    int attachments = 1;                     // MELLEKLET
    double rate = 1;                         // ARFOLYAM
    VoucherType type = VoucherType::Receipt; // TIPUS
};

// Why the register takes no imported vouchers (strict mode); empty when it takes them. Asked
// when the import starts and again under the register's lock when it is stored.
QString RegisterImportRefusal(const RegisterSettings& settings);

// The first failed check of a step: its message and the column to focus (none for the file).
struct ImportCheck {
    QString message;
    std::optional<ImportColumn> focus;
    bool ok() const { return message.isEmpty(); }
};

struct ImportStoreResult {
    bool stored = false;
    QString warning; // why not; empty when stored or already told
};

// The voucher import of one register: the rules of the wizard's four steps without widgets.
// Nothing reaches the vouchers before store(), and store() writes every staged row or none.
class VoucherImport {
  public:
    VoucherImport(RuntimeContext& ctx, int registerId, VoucherImportKind kind);

    // Loads the register (its own warning when it is gone) and keeps its decimals and currency.
    bool open(MessageInterface& messages);
    const RegisterSettings& registerSettings() const { return m_settings; }
    int registerId() const { return m_registerId; }
    VoucherImportKind kind() const { return m_kind; }
    bool rateColumnShown() const { return !m_settings.isBaseCurrency(); }
    // "Bruttó összeg (EUR)*:"
    QString amountLabel() const;

    // Step 1 and step 2 checks, in their order.
    static ImportCheck checkFileStep(const VoucherImportOptions& o);
    static ImportCheck checkColumnStep(const VoucherImportOptions& o);

    // Step 3: reads rows firstRow..lastRow of the workbook's first sheet into the staged list
    // (date order, then workbook order) and the log. False with a warning text in `error` when
    // the workbook cannot be read at all; nothing is staged then. `progress` gets the
    // progress texts.
    bool read(const VoucherImportOptions& o, const QDate& today, const StatusCallback& progress,
              QString* error);
    // The same from a workbook already open.
    void read(const SheetReader& sheet, const VoucherImportOptions& o, const QDate& today,
              const StatusCallback& progress);
    const QList<StagedVoucher>& staged() const { return m_staged; }
    const QStringList& log() const { return m_log; }

    // Step 4 (cashbook/voucherimportactions.h asks the rights first): checks the register
    // again, writes the vouchers in one transaction under the register's write lock, then
    // feeds the master data and the rates. Nothing is shown or asked; a refusal comes back.
    ImportStoreResult storeConfirmed(const StatusCallback& progress);
    int storedCount() const { return m_storedCount; }

  private:
    void readRow(const SheetReader& sheet, const VoucherImportOptions& o, int row, const QDate& today);
    // Drops the staged rows already stored and returns their sheet rows.
    QList<int> dropDuplicates();
    QString guardText(const RegisterSettings& now) const;
    void afterCommit();

    RuntimeContext& m_ctx;
    int m_registerId;
    VoucherImportKind m_kind;
    RegisterSettings m_settings;
    bool m_skipDuplicates = true;
    bool m_addRates = true;
    QList<StagedVoucher> m_staged;
    QStringList m_log;
    int m_storedCount = 0;
};

namespace voucherimportmessages {
inline const QString confirm = QStringLiteral(
    "Biztos benne, hogy a táblázatban szereplő adatokat szeretné új tételként beemelni?\r(Figyelem: "
    "A művelet nem visszavonható!)");
inline const QString strictMode =
    QStringLiteral("Az adatok beemelése nem lehetséges, mert a kasszel Szigorú üzemmódba van állítva!");
inline const QString closedPeriod = QStringLiteral(
    "Az adatok beemelése nem lehetséges, mert az importálni kívánt tétel(ek) dátuma lezárt időszakot érint!");
inline const QString settingsChanged =
    QStringLiteral("Az adatok beemelése nem lehetséges, mert a kasszel beállításai időközben megváltoztak!");
} // namespace voucherimportmessages

} // namespace kasszel
