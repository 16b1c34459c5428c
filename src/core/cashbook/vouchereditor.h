#pragma once

#include "cashbook/voucher.h"
#include "cashbook/voucherfield.h"
#include "registers/registersettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kasszel {

struct RuntimeContext;

// One entry of a lookup list (names, titles, texts) offered for the voucher's type.
struct LookupEntry {
    QString name;
    QChar type;
    bool isDefault = false;
};

// The rules of the voucher editor window without the window: the fields of one voucher being
// recorded, copied or modified, what the window shows about it, the checks of "Mentés" in
// their order and what happens after a save. The window binds its controls to this object
// and acts on its answers; tests and the command-line tool drive it directly.
class VoucherEditor {
  public:
    enum class Mode { New, Copy, Modify };
    enum class SaveStatus {
        Refused,   // a check failed: the message was shown, `focus` names the field
        Saved,     // saved; the window closes with OK
        SavedNext, // saved in continuous recording: a fresh voucher is loaded, the window stays
    };
    struct SaveOutcome {
        SaveStatus status = SaveStatus::Refused;
        VoucherField focus = VoucherField::None;
        QString message; // the refusal shown, empty when a question was answered No
        friend bool operator==(const SaveOutcome&, const SaveOutcome&) = default;
    };

    // What the window does for the editor: record a rate through the master record editor
    // (returns the stored rate, or nothing when cancelled) and print a saved voucher.
    using RateRecorder =
        std::function<std::optional<double>(const QDate& date, const QString& currency, double rate)>;
    using VoucherPrinter = std::function<void(qint64 voucherId, bool preview)>;

    // voucherId 0 records a new voucher; copySourceId copies another one's content into it.
    VoucherEditor(RuntimeContext& ctx, int registerId, VoucherType type, qint64 voucherId = 0,
                  qint64 copySourceId = 0);

    void setToday(const QDate& today) { m_today = today; } // the day of recording (tests)
    void setRateRecorder(RateRecorder recorder) { m_rateRecorder = std::move(recorder); }
    // Without an installed printer the voucher printed after saving goes to the preview.
    void setPrinter(VoucherPrinter printer, bool printerInstalled);

    // Opening of the window: loads the register and the voucher. False when the window must
    // close at once (the voucher to modify was deleted meanwhile; the warning was shown).
    bool open();

    // What the window shows.
    Mode mode() const { return m_mode; }
    VoucherType type() const { return m_type; }
    QString caption() const;
    QString dateCaption() const;
    QString partnerCaption() const;
    QString registerName() const { return m_register.name; }
    const RegisterSettings& registerSettings() const { return m_register; }
    bool dateEnabled() const { return !m_register.strictMode; }
    QDate latestAllowedDate() const { return m_today; }
    bool rateRowVisible() const { return m_rateRowVisible; }
    QString rateCaption() const { return m_register.currency + QStringLiteral(" árfolyam:"); }
    bool viewToggleVisible() const { return m_toggleVisible; }
    bool threeLineLayout() const { return m_threeLines; }
    QString viewToggleCaption() const;
    QString numberText() const;  // "Sorszám: 2024-00012", empty before a date
    QString balanceText() const; // "napi záróegyenleg: ..."
    Money total() const { return m_total; }
    Money roundingDifference() const { return m_rounding; }
    QString roundingText() const;           // beside "Kerekítés:" (3-line layout)
    QString singleLineRoundingText() const; // "(Kerekítés: 2)" in the 1-line layout, or empty
    QString forintText() const;             // "(12 345 Ft)" or empty
    QString amountSuffix() const { return QStringLiteral(" ") + m_register.currency; }
    const QList<LookupEntry>& partners() const { return m_partners; }
    const QList<LookupEntry>& titles() const { return m_titles; }
    const QList<LookupEntry>& texts() const { return m_texts; }
    qint64 lastSavedId() const { return m_lastSavedId; }

    // The fields.
    const Voucher& voucher() const { return m_voucher; }
    // The date typed so far: nothing follows it until it is set.
    void editDate(const QDate& date) { m_voucher.date = date; }
    // The voucher's date is known (its field was left, or the tool names it): the provisional
    // number, the balance and the rate follow it. An empty date becomes today.
    void setDate(const QDate& date);
    void setPartner(const QString& text) { m_voucher.partner = text; }
    // Amounts are rounded half away from zero to the register's decimals as they are entered.
    void setLine(int n, const VoucherLine& line);
    void setTitle(int n, const QString& text) { m_voucher.lines[n - 1].title = text; }
    void setDocumentNumber(int n, const QString& text) { m_voucher.lines[n - 1].documentNumber = text; }
    void setText(int n, const QString& text) { m_voucher.lines[n - 1].text = text; }
    void setAmount(int n, Money amount);
    double rate() const { return m_rate; }
    void setRate(double rate) { m_rate = rate; }
    void setAttachments(int count) { m_voucher.attachments = count; }

    // Focus moving in and out of the rate field: a rate typed over 0 is offered for recording.
    void enterRate() { m_rateOnEntry = m_rate; }
    void leaveRate();
    // "Árfolyam rögzítése": tests the right with its message, then records a rate.
    void recordRate();

    // "Nézet": switches the layout (asking before lines 2 and 3 are dropped). Returns the
    // field to focus afterwards.
    VoucherField toggleView();

    // What the window's input limits would not let through (lengths, a negative rate), for
    // callers without those limits; empty when the values fit.
    QString inputProblem() const;

    // "Mentés".
    SaveOutcome save();

    // Closing without saving: true when the window may close.
    bool confirmClose();

  private:
    bool load();
    QDate offeredDate() const;
    void loadLookups();
    void recomputeTotals();
    Money enteredAmount(Money amount) const;
    void recomputeBalance();
    void lookUpRate();
    void cleanLookupTexts();
    bool allowedQuietly(const QString& code) const;
    bool ratesRecordedNow() const;
    bool settingsChangedSinceOpening() const;
    std::optional<SaveOutcome> checkFields();
    void afterSave(const Voucher& saved);
    SaveOutcome refuse(const QString& message, VoucherField focus);
    Database& db() const;

    RuntimeContext& m_ctx;
    int m_registerId;
    VoucherType m_type;
    qint64 m_voucherId;
    qint64 m_copySourceId;
    Mode m_mode = Mode::New;
    QDate m_today;
    RateRecorder m_rateRecorder;
    VoucherPrinter m_printer;
    bool m_printerInstalled = false;

    RegisterSettings m_register;
    int m_registerBuildNo = 0;
    bool m_ratesAtOpening = true;
    bool m_mayRecordRates = false;
    bool m_rateRowVisible = false;
    bool m_toggleVisible = true;
    bool m_threeLines = false;

    Voucher m_voucher;
    double m_rate = 0.0;
    Money m_total;
    Money m_rounding;
    Money m_openingBalance;
    int m_number = 0;
    QDate m_formerDate;
    int m_formerNumber = 0;
    Money m_formerTotal;
    int m_loadedBuildNo = 0;
    QDate m_followedDate; // the date the number, balance and rate were last made for
    void followDate();
    double m_rateOnEntry = 0.0;
    qint64 m_lastSavedId = 0;
    QList<LookupEntry> m_partners;
    QList<LookupEntry> m_titles;
    QList<LookupEntry> m_texts;
};

namespace editormessages {
inline const QString noOpeningBalance =
    QStringLiteral("A kasszel nyitó egyenlegét a Törzsadatok ablak Pénztárak szekciójában adhatja meg!");
inline const QString deletedByOther =
    QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!");
inline const QString fillDate = QStringLiteral("Kérem, töltse ki a dátum mezőt!");
inline const QString fillName = QStringLiteral("Kérem, töltse ki a név mezőt!");
inline const QString fillTitle = QStringLiteral("Kérem, töltse ki a jogcím mezőt!");
inline const QString fillDocument = QStringLiteral("Kérem, töltse ki a bizonylatszám mezőt!");
inline const QString negativeAmount = QStringLiteral("Az összeg nem lehet negatív szám!");
inline const QString fillAmount = QStringLiteral("Kérem, töltse ki az összeg mezőt!");
QString fillLineTitle(int n);
QString fillLineDocument(int n);
inline const QString fillLine2 = QStringLiteral("Kérem, töltse ki a 2. sort, vagy hagyja a 3.sort üresen!");
inline const QString zeroTotal = QStringLiteral("A bizonylat (kerekítés utáni) összesen értéke nem lehet 0!");
inline const QString fillRate = QStringLiteral("Kérem, adja meg az árfolyamot!");
inline const QString attachments = QStringLiteral("A mellékletek száma csak pozitív egész szám lehet!");
inline const QString otherYear = QStringLiteral("Figyelem, a megadott dátum az aktuális tárgyévtől "
                                                "eltérő!\rBiztosan ezzel a dátummal szeretné rögzíteni a "
                                                "bizonylatot?");
inline const QString dropLines = QStringLiteral("Az 1 soros nézetre történő váltással a 2. és 3. sorokban "
                                                "megadott adatok el fognak veszni!\rBiztosan át kíván "
                                                "váltani az 1 soros nézetre?");
inline const QString printNow = QStringLiteral("Szeretné most kinyomtatni a pénztárbizonylatot?");
inline const QString dailyLimit =
    QStringLiteral("FIGYELEM! A pénztár napi záró egyenlege meghaladta a pénztárhoz rendelt határértéket!");
inline const QString dailyLimitToday =
    QStringLiteral("Legkésőbb a nap végén vételezze ki a pénztárból a felesleges készpénz mennyiséget és "
                   "fizesse be azt a cég "
                   "bankszámlájára!");
inline const QString savedNext =
    QStringLiteral("A bizonylat lementése sikeresen befejeződött, rögzítheti a következő tételt!");
inline const QString leaveUnsaved = QStringLiteral("Biztos benne, hogy nem menti el az adatokat?");
} // namespace editormessages

} // namespace kasszel
