#pragma once

#include "common/money.h"
#include "masterdata/mastertable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

class QSqlQuery;

namespace kasszel {

class Database;
struct RuntimeContext;

// The values of one master record as the edit window shows them. Which members count
// depends on the table: names use name, offer and isDefault; rates date, currency and rate;
// registers the rest (and name, currency, isDefault).
struct MasterRecordFields {
    QString name;
    QChar offer = QLatin1Char('M'); // TIPUS of a name: 'B', 'K' or 'M'
    bool isDefault = false;

    QDate date;
    QString currency;
    double rate = 0.0;

    bool smallChange = false; // "Váltópénz kezelése": two decimals
    QString denominations;
    QString prefix;
    bool separateNumbering = true;
    int startReceipt = 1;
    int startPayment = 1;
    bool strictMode = false;
    Money maxDailyClosing;
    Money openingBalance;
    Money openingBalanceBase;
};

// The rules of the master record edit window without the window: loading one record of any
// master table (or a new one), the currency rules of a cash register, the checks of "Mentés" in
// their order with their messages and questions, and the save with the default mark in one
// transaction. A register that has vouchers keeps its currency, prefix and numbering.
class MasterRecordEditor {
  public:
    enum class Field {
        None,
        Name,
        Offer,
        Date,
        Currency,
        Rate,
        Denominations,
        Prefix,
        StartReceipt,
        StartPayment,
        Mode,
        MaxDailyClosing,
        OpeningBalance,
        OpeningBalanceBase,
    };
    struct SaveOutcome {
        bool saved = false;
        Field focus = Field::None;
        QString message; // the refusal shown; empty when a question was answered No
        qint64 id = 0;
    };

    MasterRecordEditor(RuntimeContext& ctx, MasterTable table, qint64 id, const QString& noun = QString());

    void setToday(const QDate& today) { m_today = today; }
    // A new rate opened from the voucher editor: its date, currency and typed rate.
    void setRatePreset(const QDate& date, const QString& currency, double rate);

    // Loads the record, or the defaults of a new one. False when the window must close at
    // once: the record was deleted meanwhile, or a rate has no foreign-currency register.
    bool open();

    MasterTable table() const { return m_table; }
    QString caption() const;
    MasterRecordFields& fields() { return m_fields; }
    const MasterRecordFields& fields() const { return m_fields; }
    // Currencies a rate may be recorded for (those of the foreign-currency registers).
    const QStringList& currencies() const { return m_currencies; }
    // A register with vouchers: currency, prefix, numbering and first numbers are locked.
    bool numberingLocked() const { return m_locked; }
    bool openingBaseVisible() const;
    bool smallChangeEnabled() const;

    // After the register's currency changed: forint registers handle no small change and have
    // no separate forint opening balance; new registers get the currency's denominations.
    void applyCurrencyRules();
    // Switching small change rounds the amounts to the new number of decimals.
    void setSmallChange(bool on);

    // What the window's input masks would not let through (lengths, characters, ranges), for
    // callers without those masks; empty when the values fit.
    QString inputProblem() const;

    SaveOutcome save();

  private:
    using Columns = QList<std::pair<QString, QVariant>>;

    Database& db() const;
    bool nameExists() const;
    SaveOutcome refuse(const QString& message, Field focus);
    // Inserts or updates the row and applies the default mark; returns its ID, or 0 when the
    // row changed meanwhile.
    qint64 write(int buildNo);
    int decimals() const { return m_fields.smallChange ? 2 : 0; }
    static QVariant defaultMark(bool on);

    // Per record kind, each in a file of its own: the stored row read into the fields, the
    // input check, the checks of "Mentés" and the columns written.
    void loadName(const QSqlQuery& row);
    QString nameInputProblem() const;
    std::optional<SaveOutcome> checkName();
    Columns nameColumns() const;

    // Rates: the currencies of the foreign-currency registers are read first; false (with the
    // warning shown) when there is none.
    bool loadCurrencies();
    void loadRate(const QSqlQuery& row);
    void newRate();
    QString rateInputProblem() const;
    std::optional<SaveOutcome> checkRate();
    Columns rateColumns() const;

    void loadRegister(const QSqlQuery& row);
    void newRegister();
    QString registerInputProblem() const;
    // The locked fields as loaded, texts on one line, the small change as the register allows.
    void tidyRegister();
    std::optional<SaveOutcome> checkRegister();
    Columns registerColumns() const;
    // An existing register is written under its write lock, so that no voucher appears while
    // its numbering changes: the refusal (shown once the lock is released) when one appeared
    // since the window opened, otherwise `id` is the row's ID, or 0 when it changed meanwhile.
    std::optional<SaveOutcome> writeRegisterLocked(int buildNo, qint64& id);

    RuntimeContext& m_ctx;
    MasterTable m_table;
    qint64 m_id;
    QString m_noun;
    QDate m_today;
    bool m_hasPreset = false;
    QDate m_presetDate;
    QString m_presetCurrency;
    double m_presetRate = 0.0;

    MasterRecordFields m_fields;
    int m_loadedBuildNo = 0;
    QStringList m_currencies;
    bool m_locked = false;
    int m_storedDecimals = 0;
    Money m_storedOpening;
    QDate m_storedClosedUntil;
    MasterRecordFields m_stored; // the locked register fields as loaded
};

} // namespace kasszel
