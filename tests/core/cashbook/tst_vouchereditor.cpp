/*
 * Drives the voucher editor end to end against a real company database. Each case builds an
 * EditorFixture (a logged-in system context plus a cash book on SQLite or Postgres), opens an
 * editor for one register with today fixed, and fills fields through the editor's setters before
 * calling save(). Results are checked in three ways: the returned SaveOutcome (status, message,
 * field to focus), the texts shown through the scripted message interface, and the stored voucher
 * read back with LoadVoucher or plain SQL. Any question the editor asks must have its answer
 * queued on the scripted messages before the call that asks it; an unanswered queue and a cleared
 * message list are both part of each case's setup.
 */
#include "cashbook/journal.h"
#include "cashbook/journalformat.h"
#include "cashbook/vouchereditor.h"
#include "cashbook/vouchereditorsettings.h"
#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "db/companysettings.h"
#include "registers/balances.h"
#include "registers/registersettings.h"
#include "settings/settingsstore.h"
#include "systemfixture.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;
using test::RegisterSetup;
using Answer = MessageInterface::Answer;
using Status = VoucherEditor::SaveStatus;

namespace {
// Passed to every editor through setToday, so offered dates, strict-mode checks and the other-year
// question always measure against the same day.
const QDate kToday(2024, 6, 14);

// A logged-in user with a company database: the system fixture's context pointed at the
// cash book fixture's database through a connection of its own.
struct EditorFixture {
    test::SystemFixture sys;
    test::CashbookFixture book;
    test::HungarianLocale locale;

    // The context gets its own connection to the scratch database, so the editor's writes are
    // visible to the test's direct queries through db(). The company id must be set before any
    // editor is made.
    explicit EditorFixture(DbEngine e) : sys(e), book(e)
    {
        sys.ctx().companyDb = book.scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }
    RuntimeContext& ctx() { return sys.ctx(); }
    ScriptedMessages& messages() { return sys.messages(); }
    Database& db() { return book.db(); }

    // A nonzero id opens that voucher for modification, and a nonzero copy starts a new voucher
    // from that source. setToday runs before open() so open's defaults already see kToday. A null
    // result means open() refused, as for a voucher deleted by another user.
    std::unique_ptr<VoucherEditor> editor(int reg, VoucherType type, qint64 id = 0, qint64 copy = 0)
    {
        auto ed = std::make_unique<VoucherEditor>(ctx(), reg, type, id, copy);
        ed->setToday(kToday);
        if (!ed->open()) {
            return nullptr;
        }
        return ed;
    }
    // On failure QVERIFY returns only from this helper; the calling test goes on running.
    void setCompanySetting(const SettingKey& key, const QString& value)
    {
        QVERIFY(WriteCompanySetting(db(), messages(), key, value));
    }
};

// Together with the editor's own defaults, these two fields pass every save check, which is why
// each refusal case below breaks exactly one thing after calling this.
void fillValid(VoucherEditor& ed, Money amount = ft(1000))
{
    ed.setPartner(QStringLiteral("Kovács Béla"));
    ed.setLine(1, {QStringLiteral("Bérfizetés"), QStringLiteral("SZ-2024/1"), QString(), amount});
}
} // namespace

class TestVoucherEditor : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // 1 231 + 2 in a forint register: total 1 235 after cash rounding, 2 Ft rounding.
    void forintTotalsAreCashRounded_data() { test::addEngineRows(); }
    void forintTotalsAreCashRounded()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        auto ed = f.editor(reg, VoucherType::Receipt);
        QVERIFY(ed);
        QVERIFY(!ed->threeLineLayout());
        fillValid(*ed, ft(1231));
        ed->toggleView();
        QVERIFY(ed->threeLineLayout());
        ed->setLine(2, {QStringLiteral("Egyéb"), QStringLiteral("SZ-2"), QString(), ft(2)});
        QCOMPARE(ed->total(), ft(1235));
        QCOMPARE(ed->roundingDifference(), ft(2));
        QCOMPARE(ed->roundingText(), QStringLiteral("2 Ft"));
        QCOMPARE(ed->singleLineRoundingText(), QStringLiteral("(Kerekítés: 2)"));
        // The register has no vouchers yet, so the day's closing balance is 0 and the receipt
        // would raise it to 1 235.
        QCOMPARE(ed->balanceText(), QStringLiteral("napi záróegyenleg: 0 Ft, befizetés után: 1 235 Ft."));
        const VoucherEditor::SaveOutcome out = ed->save();
        QVERIFY2(out.status == Status::Saved, qPrintable(out.message));
        const Voucher v = *LoadVoucher(f.db(), ed->lastSavedId());
        QCOMPARE(v.receipt, ft(1235));
        QCOMPARE(v.payment, Money());
        QCOMPARE(v.lines[0].amount, ft(1231));
        QCOMPARE(v.roundingDifference(), ft(2));
        QCOMPARE(v.rate, 1.0);
        // The first voucher of a fresh register gets number 1.
        QCOMPARE(v.number, 1);
    }

    // Each check in its order: the first failure is shown and names the field to focus.
    void checksInOrder_data()
    {
        // Each row holds a switch case, the single expected message and the field that should get
        // focus, cast to int for the column.
        QTest::addColumn<int>("caseNo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        auto row = [](const char* name, int no, const QString& message, VoucherField field) {
            QTest::addRow("%s", name) << no << message << int(field);
        };
        using namespace editormessages;
        row("no date", 0, fillDate, VoucherField::Date);
        // With both missing, only the partner message appears, which shows the partner is checked
        // before the title.
        row("name and title empty: the name first", 1, fillName, VoucherField::Partner);
        row("blank name", 2, fillName, VoucherField::Partner);
        row("no title", 3, fillTitle, VoucherField::Title1);
        row("no document number", 4, fillDocument, VoucherField::DocumentNumber1);
        row("negative amount", 5, negativeAmount, VoucherField::Amount1);
        row("zero amount", 6, fillAmount, VoucherField::Amount1);
        row("line 2 negative", 7, negativeAmount, VoucherField::Amount2);
        row("line 2 amount without title", 8, fillLineTitle(2), VoucherField::Title2);
        row("line 3 amount without document", 9, fillLineDocument(3), VoucherField::DocumentNumber3);
        row("line 2 title without amount", 10, fillAmount, VoucherField::Amount2);
        row("line 2 empty, line 3 used", 11, fillLine2, VoucherField::Title2);
        // 2 Ft cash-rounds down to a 0 total, just as 1 233 rounds up to 1 235 in
        // forintTotalsAreCashRounded.
        row("2 Ft rounds to 0", 12, zeroTotal, VoucherField::Amount1);
        row("negative attachments", 13, attachments, VoucherField::Attachments);
    }
    void checksInOrder()
    {
        QFETCH(int, caseNo);
        QFETCH(QString, message);
        QFETCH(int, field);
        // Runs on SQLite only, since the order of checks does not depend on the engine.
        EditorFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister({});
        auto ed = f.editor(reg, VoucherType::Payment);
        // Opening an empty register posts an information notice (see noOpeningBalanceNotice);
        // clearing leaves only the refusal text to compare.
        f.messages().clear();
        fillValid(*ed);
        const VoucherLine full{QStringLiteral("Egyéb"), QStringLiteral("D-9"), QStringLiteral("szöveg"),
                               ft(10)};
        switch (caseNo) {
        case 0:
            ed->editDate(QDate()); // typed away, not yet left
            break;
        case 1:
            ed->setPartner(QString());
            ed->setTitle(1, QString());
            break;
        case 2:
            // A partner made only of blanks and line breaks counts as empty.
            ed->setPartner(QStringLiteral(" \r\n "));
            break;
        case 3:
            ed->setTitle(1, QString());
            break;
        case 4:
            ed->setDocumentNumber(1, QStringLiteral("  "));
            break;
        case 5:
            ed->setAmount(1, ft(-5));
            break;
        case 6:
            ed->setAmount(1, Money());
            break;
        case 7:
            ed->setLine(2, full);
            ed->setAmount(2, ft(-1));
            break;
        case 8:
            ed->setLine(2, {QString(), QStringLiteral("D-9"), QString(), ft(10)});
            break;
        case 9:
            ed->setLine(2, full);
            ed->setLine(3, {QStringLiteral("Egyéb"), QString(), QString(), ft(10)});
            break;
        case 10:
            // A title without an amount.
            ed->setLine(2, {QStringLiteral("Egyéb"), QString(), QString(), Money()});
            break;
        case 11:
            ed->setLine(3, full);
            break;
        case 12:
            ed->setAmount(1, ft(2));
            break;
        case 13:
            ed->setAttachments(-1);
            break;
        }
        const VoucherEditor::SaveOutcome out = ed->save();
        QCOMPARE(out.status, Status::Refused);
        QCOMPARE(out.message, message);
        QCOMPARE(int(out.focus), field);
        // Exactly one message is shown per refusal, with the warning caption.
        QCOMPARE(f.messages().texts(), QStringList{message});
        QCOMPARE(f.messages().messages().last().caption, captions::warning);
        // No voucher row may be written by any refused save.
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt(), 0);
    }

    // A foreign register with rates recorded: no stored rate gives 0, a typed rate is offered
    // for recording once, and a missing rate is refused.
    void foreignRegisterRates_data() { test::addEngineRows(); }
    void foreignRegisterRates()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        RegisterSetup setup;
        setup.name = QStringLiteral("Euró pénztár");
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 2;
        const int reg = f.book.addRegister(setup);
        // A rate is stored only for yesterday, so today's editor finds none.
        f.book.addRate(QStringLiteral("EUR"), kToday.addDays(-1), 390.0);
        auto ed = f.editor(reg, VoucherType::Receipt);
        QVERIFY(ed->rateRowVisible());
        QCOMPARE(ed->rateCaption(), QStringLiteral("EUR árfolyam:"));
        QCOMPARE(ed->rate(), 0.0);                // only the rate of exactly that day counts
        // Money units here are ten-thousandths: 123500 is 12.35, and 100 is 0.01.
        fillValid(*ed, Money::fromUnits(123500)); // 12.35 EUR: no cash rounding
        QCOMPARE(ed->total(), Money::fromUnits(123500));
        QCOMPARE(ed->singleLineRoundingText(), QString());
        // A zero rate is refused on save.
        QCOMPARE(ed->save().message, editormessages::fillRate);

        int recorded = 0;
        // The recorder receives the date, currency and typed rate and returns the rate to use, or
        // nullopt. It answers 391.5 only for the expected arguments, so the editor showing 391.5
        // also proves the arguments were right.
        ed->setRateRecorder(
            [&](const QDate& date, const QString& currency, double rate) -> std::optional<double> {
                ++recorded;
                if (date != kToday || currency != QLatin1String("EUR") || rate != 391.25) {
                    return std::nullopt;
                }
                return 391.5;
            });
        ed->enterRate();
        ed->setRate(391.25);
        ed->leaveRate();
        QCOMPARE(recorded, 1);
        QCOMPARE(ed->rate(), 391.5);
        ed->enterRate();
        ed->setRate(392.0);
        ed->leaveRate();
        // The recorder is offered only when the field was empty on entering; the second edit
        // changes the rate without recording.
        QCOMPARE(recorded, 1);                                    // the field was not empty on entering
        QCOMPARE(ed->forintText(), QStringLiteral("(4 841 Ft)")); // 12.35 × 392 = 4 841.2

        f.messages().clear();
        // The clear drops messages from the editing steps; the saved voucher keeps the last typed
        // rate of 392.
        QCOMPARE(ed->save().status, Status::Saved);
        QCOMPARE(LoadVoucher(f.db(), ed->lastSavedId())->rate, 392.0);

        // The day before has a stored rate; it is looked up when the date changes.
        auto next = f.editor(reg, VoucherType::Receipt);
        // Changing the date looks the rate up again, and yesterday has the stored 390.
        next->setDate(kToday.addDays(-1));
        QCOMPARE(next->rate(), 390.0);
    }

    // A voucher's forint value is one number wherever it shows: the editor's "(n Ft)", the
    // journal's forint column and its share of the balance of all registers. Each 0.01 EUR at
    // 50 is 0.50 Ft, which shows as 1 Ft; three of them are 3 Ft everywhere, not 1.50.
    void forintValueAgreesInEditorJournalAndBalance_data() { test::addEngineRows(); }
    void forintValueAgreesInEditorJournalAndBalance()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        RegisterSetup setup;
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 2;
        const int reg = f.book.addRegister(setup);
        for (int i = 0; i < 3; ++i) {
            auto ed = f.editor(reg, VoucherType::Receipt);
            // 0.01 EUR at rate 50 is 0.50 Ft, displayed as 1 Ft.
            fillValid(*ed, Money::fromUnits(100));
            ed->setRate(50.0);
            QCOMPARE(ed->forintText(), QStringLiteral("(1 Ft)"));
            QCOMPARE(ed->save().status, Status::Saved);
        }
        Journal journal(f.db(), reg);
        journal.rebuild({}, f.messages());
        QCOMPARE(journal.rowCount(), 3);
        Money journalSum;
        for (int p = 0; p < journal.rowCount(); ++p) {
            // Each journal row shows 1 Ft as well, so journalSum is 3 Ft, and the all-register
            // balance must match it.
            QCOMPARE(JournalForintTotal(journal.rowAt(p)), ft(1));
            journalSum += JournalForintTotal(journal.rowAt(p));
        }
        QCOMPARE(RegisterBalance(f.db(), 0), journalSum);
    }

    void settingsChangedMeanwhile_data() { test::addEngineRows(); }
    void settingsChangedMeanwhile()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        RegisterSetup setup;
        setup.currency = QStringLiteral("EUR");
        const int reg = f.book.addRegister(setup);
        auto ed = f.editor(reg, VoucherType::Payment);
        fillValid(*ed);
        ed->setRate(380.0);
        // The editor opened with rates recorded; turning the setting off afterwards makes the save
        // refuse.
        f.setCompanySetting(settingkeys::recordRates, QStringLiteral("0"));
        QCOMPARE(ed->save().message, vouchermessages::settingsChanged);
        f.setCompanySetting(settingkeys::recordRates, QStringLiteral("1"));

        // With the setting restored, a change to the register's own buildno is also reported as
        // changed settings.
        f.db().exec(QStringLiteral("update penztarak set buildno=buildno+1 where id=?"), {reg});
        QCOMPARE(ed->save().message, vouchermessages::settingsChanged);
        // A forint register does not care about the rate setting.
        const int forint = f.book.addRegister([] {
            RegisterSetup s;
            s.name = QStringLiteral("Ft");
            return s;
        }());
        auto forintEditor = f.editor(forint, VoucherType::Receipt);
        fillValid(*forintEditor);
        // The forint editor opened while rates were recorded; switching the setting off afterwards
        // still lets it save.
        f.setCompanySetting(settingkeys::recordRates, QStringLiteral("0"));
        QCOMPARE(forintEditor->save().status, Status::Saved);
    }

    void strictMode_data() { test::addEngineRows(); }
    void strictMode()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        RegisterSetup setup;
        setup.strictMode = true;
        setup.opening = ft(500);
        const int reg = f.book.addRegister(setup);
        // Even with the last-voucher-date offer chosen, strict mode fixes the date to today and
        // disables the field.
        f.ctx().settings->write(vouchereditorkeys::dateOffer, vouchereditorkeys::kOfferLastVoucherDate);
        auto ed = f.editor(reg, VoucherType::Payment);
        QVERIFY(!ed->dateEnabled());
        QCOMPARE(ed->voucher().date, kToday);
        fillValid(*ed, ft(505));
        // Opening 500 minus a 505 payment would leave −5, which strict mode refuses.
        QCOMPARE(ed->save().message, vouchermessages::strictNegative);
        ed->setAmount(1, ft(500));
        // setDate still changes a disabled date field, which lets the test reach the date check.
        ed->setDate(kToday.addDays(-1));
        const QString dateMessage = ed->save().message;
        // No item exists yet, so the last item's date is a null QDate and shows as an empty "()";
        // the two sentences are joined with a bare \r.
        QCOMPARE(dateMessage, vouchermessages::strictDate(kToday, QDate()));
        QCOMPARE(
            dateMessage,
            QStringLiteral("Szigorú üzemmódban a dátum nem térhet el az aktuális dátumtól (2024.06.14.),\r"
                           "illetve nem lehet korábbi az időben utolsó tétel dátumánál ()!"));
        ed->setDate(kToday);
        QCOMPARE(ed->save().status, Status::Saved);
        // 500 opening minus the 500 payment.
        QCOMPARE(RegisterBalance(f.db(), reg), Money());

        auto modify = f.editor(reg, VoucherType::Payment, ed->lastSavedId());
        // In strict mode a saved voucher cannot be modified at all.
        QCOMPARE(modify->save().message, vouchermessages::strictNoModify);
    }

    // A voucher dated on the closing date is refused, one dated the day after is accepted; a
    // voucher of the closed period cannot be modified at all.
    void closedPeriod_data() { test::addEngineRows(); }
    void closedPeriod()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        // Saved before the period is closed, so it lies inside the period once the closing date is
        // set.
        const qint64 old = f.book.saveVoucher(reg, VoucherType::Receipt, d(2024, 5, 31), ft(100));
        f.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"), {d(2024, 5, 31), reg});
        auto ed = f.editor(reg, VoucherType::Receipt);
        fillValid(*ed);
        ed->setDate(d(2024, 5, 31));
        // The whole SaveOutcome is compared: refused status, focus on the date and the closed-date
        // message.
        QCOMPARE(ed->save(), (VoucherEditor::SaveOutcome{Status::Refused, VoucherField::Date,
                                                         vouchermessages::closedDate}));
        ed->setDate(d(2024, 6, 1));
        QCOMPARE(ed->save().status, Status::Saved);

        auto modify = f.editor(reg, VoucherType::Receipt, old);
        // Even moving the old voucher to an open date does not let it be saved.
        modify->setDate(d(2024, 6, 2));
        QCOMPARE(modify->save().message, vouchermessages::closedVoucher);
    }

    void modifiedOrDeletedByAnotherUser_data() { test::addEngineRows(); }
    void modifiedOrDeletedByAnotherUser()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        const qint64 id = f.book.saveVoucher(reg, VoucherType::Receipt, d(2024, 6, 1), ft(100));
        auto ed = f.editor(reg, VoucherType::Receipt, id);
        QCOMPARE(ed->caption(), QStringLiteral("Bevétel módosítása"));
        // "Partner" is what the cash book fixture's saveVoucher stores; the number text shows the
        // year and a five-digit number.
        QCOMPARE(ed->voucher().partner, QStringLiteral("Partner"));
        QCOMPARE(ed->numberText(), QStringLiteral("Sorszám: 2024-00001"));
        // A raised buildno on the row makes the editor's copy outdated.
        f.db().exec(QStringLiteral("update penzmozgasok set buildno=buildno+1 where id=?"), {id});
        QCOMPARE(ed->save().message, vouchermessages::rowChanged);
        // Once the row is gone, the same editor gets the deleted message instead.
        f.db().exec(QStringLiteral("delete from penzmozgasok where id=?"), {id});
        QCOMPARE(ed->save().message, vouchermessages::rowDeleted);
        f.messages().clear();
        // Reopening the deleted voucher fails, and the user is told it was deleted by someone
        // else.
        QVERIFY(!f.editor(reg, VoucherType::Receipt, id));
        QCOMPARE(f.messages().texts(), QStringList{editormessages::deletedByOther});
    }

    // The balance label takes the voucher's own former total out when it is modified.
    void modifyingKeepsNumberAndShowsBalanceWithoutItself_data() { test::addEngineRows(); }
    void modifyingKeepsNumberAndShowsBalanceWithoutItself()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        // A 1 000 receipt and a 300 payment on the same day.
        f.book.saveVoucher(reg, VoucherType::Receipt, d(2024, 6, 1), ft(1000));
        const qint64 id = f.book.saveVoucher(reg, VoucherType::Payment, d(2024, 6, 1), ft(300));
        auto ed = f.editor(reg, VoucherType::Payment, id);
        QVERIFY(ed->confirmClose()); // a modification closes without asking
        // The day's closing of 1 000 leaves out the edited payment's own 300, so "after" shows 1
        // 000 − 300 = 700; with 400 typed it shows 600.
        QCOMPARE(ed->balanceText(), QStringLiteral("napi záróegyenleg: 1 000 Ft, kiadás után: 700 Ft."));
        ed->setAmount(1, ft(400));
        QCOMPARE(ed->balanceText(), QStringLiteral("napi záróegyenleg: 1 000 Ft, kiadás után: 600 Ft."));
        QCOMPARE(ed->save().status, Status::Saved);
        const Voucher v = *LoadVoucher(f.db(), id);
        QCOMPARE(v.payment, ft(400));
        // Modification keeps the number and leaves build number 1 on the row.
        QCOMPARE(v.number, 2);
        QCOMPARE(v.buildNo, 1);
        QVERIFY(v.userName.isNull()); // the administrator leaves no login name
    }

    void userNameAndMasterData_data() { test::addEngineRows(); }
    void userNameAndMasterData()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        const int anna = f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        f.sys.loginAs(anna);
        f.db().exec(QStringLiteral("insert into ugyfel (tipus,megnevezes) values ('K','Kovács Béla')"));
        f.db().exec(QStringLiteral("insert into ugyfel (tipus,megnevezes) values ('K','Szabó Éva')"));
        // Anna may not add titles.
        f.sys.deny(anna, f.ctx().currentCompanyId, QStringLiteral("JOGCIM_UJ"));

        auto ed = f.editor(reg, VoucherType::Receipt);
        // Partners of type 'K' are offered on payments only (see defaultsAndLayoutToggle); using
        // one on a receipt is expected to widen it to 'M'.
        fillValid(*ed); // "Kovács Béla", a payment-only name
        ed->setText(1, QStringLiteral("Új szöveg"));
        QCOMPARE(ed->save().status, Status::Saved);
        // A logged-in user's login name is stored on the voucher.
        QCOMPARE(LoadVoucher(f.db(), ed->lastSavedId())->userName, QStringLiteral("anna"));
        auto typeOf = [&](const QString& table, const QString& name) {
            return f.db()
                .scalar(QStringLiteral("select tipus from %1 where megnevezes=?").arg(table), {name})
                .toString();
        };
        QCOMPARE(typeOf(QStringLiteral("ugyfel"), QStringLiteral("Kovács Béla")), QStringLiteral("M"));
        QCOMPARE(typeOf(QStringLiteral("szovegtorzs"), QStringLiteral("Új szöveg")), QStringLiteral("B"));
        // A seeded payment title used on a receipt: adding is denied, widening is not.
        QCOMPARE(typeOf(QStringLiteral("jogcim"), QStringLiteral("Bérfizetés")), QStringLiteral("M"));
        // Anna may no longer modify partners either.
        f.sys.deny(anna, f.ctx().currentCompanyId, QStringLiteral("UGYFEL_MODOSIT"));
        auto second = f.editor(reg, VoucherType::Receipt);
        fillValid(*second);
        // The name matches the stored partner despite the letter case; since modifying partners is
        // denied, its type stays 'K'.
        second->setPartner(QStringLiteral("szabó éva")); // the same name in other letter case
        second->setTitle(1, QStringLiteral("Saját jogcím"));
        QCOMPARE(second->save().status, Status::Saved);
        QCOMPARE(typeOf(QStringLiteral("ugyfel"), QStringLiteral("Szabó Éva")), QStringLiteral("K"));
        // The new title is not added while adding titles is denied, yet the voucher itself saves.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("select count(*) from jogcim where megnevezes=?"),
                             {QStringLiteral("Saját jogcím")})
                     .toInt(),
                 0);
    }

    void offeredDate_data() { test::addEngineRows(); }
    void offeredDate()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        SettingsStore& settings = *f.ctx().settings;
        settings.write(vouchereditorkeys::dateOffer, vouchereditorkeys::kOfferLastRecorded);
        // With nothing recorded yet, the last-recorded offer falls back to today.
        QCOMPARE(f.editor(reg, VoucherType::Receipt)->voucher().date, kToday); // nothing stored yet

        const QDate lastMonday(2024, 6, 10);
        auto ed = f.editor(reg, VoucherType::Receipt);
        fillValid(*ed);
        ed->setDate(lastMonday);
        QCOMPARE(ed->save().status, Status::Saved);
        QCOMPARE(f.editor(reg, VoucherType::Receipt)->voucher().date, lastMonday);
        // The offered date is stored as a number string under a key per company and register.
        QCOMPARE(settings.read(vouchereditorkeys::lastRecordedDate(f.ctx().currentCompanyId, reg)),
                 QStringLiteral("45453"));

        // A value that is not a number falls back to today.
        settings.write(vouchereditorkeys::lastRecordedDate(f.ctx().currentCompanyId, reg),
                       QStringLiteral("nem szám"));
        QCOMPARE(f.editor(reg, VoucherType::Receipt)->voucher().date, kToday);
        settings.write(vouchereditorkeys::lastRecordedDate(f.ctx().currentCompanyId, reg),
                       QStringLiteral("99999"));
        QCOMPARE(f.editor(reg, VoucherType::Receipt)->voucher().date, kToday); // after today
        // An earlier-dated payment saved later: the last-voucher-date offer still gives the latest
        // date, 2024-06-10, not the most recently saved voucher's date.
        f.book.saveVoucher(reg, VoucherType::Payment, d(2024, 3, 3), ft(5));
        settings.write(vouchereditorkeys::dateOffer, vouchereditorkeys::kOfferLastVoucherDate);
        QCOMPARE(f.editor(reg, VoucherType::Receipt)->voucher().date, lastMonday);
        // Any other offer value gives today.
        settings.write(vouchereditorkeys::dateOffer, QStringLiteral("Aktuális"));
        QCOMPARE(f.editor(reg, VoucherType::Receipt)->voucher().date, kToday);
    }

    // Continuous recording keeps the window for plain new vouchers only; a copy closes.
    void continuousRecordingAndCopy_data() { test::addEngineRows(); }
    void continuousRecordingAndCopy()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        f.ctx().settings->write(vouchereditorkeys::continuousRecording, QStringLiteral("1"));
        f.ctx().settings->write(vouchereditorkeys::continuousMessage, QStringLiteral("1"));
        auto ed = f.editor(reg, VoucherType::Receipt);
        fillValid(*ed);
        ed->setLine(1,
                    {QStringLiteral("Bérfizetés"), QStringLiteral("SZ-1"), QStringLiteral("Első"), ft(100)});
        ed->setAttachments(2);
        // Continuous recording answers SavedNext and, with the message setting on, shows the
        // savedNext notice.
        QCOMPARE(ed->save().status, Status::SavedNext);
        QCOMPARE(f.messages().lastText(), editormessages::savedNext);
        const qint64 first = ed->lastSavedId();
        // The editor resets to a blank new voucher showing the next number.
        QCOMPARE(ed->mode(), VoucherEditor::Mode::New);
        QVERIFY(ed->voucher().partner.isEmpty());
        QCOMPARE(ed->numberText(), QStringLiteral("Sorszám: 2024-00002"));
        // Closing a new voucher asks first, with No as the default; answering No keeps the window.
        f.messages().queueAnswer(Answer::No);
        QVERIFY(!ed->confirmClose());
        QCOMPARE(f.messages().messages().last().defaultAnswer, Answer::No);

        // A copy takes over the source's text and attachments but is dated today, and its save
        // closes instead of continuing.
        auto copy = f.editor(reg, VoucherType::Receipt, 0, first);
        QCOMPARE(copy->mode(), VoucherEditor::Mode::Copy);
        QCOMPARE(copy->caption(), QStringLiteral("Új bevétel rögzítése"));
        QCOMPARE(copy->voucher().lines[0].text, QStringLiteral("Első"));
        QCOMPARE(copy->voucher().attachments, 2);
        QCOMPARE(copy->voucher().date, kToday);
        QCOMPARE(copy->save().status, Status::Saved);
        // Only the first voucher and the copy were stored; the continuous editor's shown number 2
        // went to the copy.
        QCOMPARE(f.book.numbers(reg), (QList<int>{1, 2}));

        auto gone = f.editor(reg, VoucherType::Receipt, 0, 9999); // a vanished source: plain new
        QCOMPARE(gone->mode(), VoucherEditor::Mode::New);
    }

    void defaultsAndLayoutToggle_data() { test::addEngineRows(); }
    void defaultsAndLayoutToggle()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        // 'T' marks a default partner, one for each voucher side.
        f.db().exec(QStringLiteral(
            "insert into ugyfel (tipus,megnevezes,alapertelmezett) values ('B','Bevételi partner','T')"));
        f.db().exec(QStringLiteral(
            "insert into ugyfel (tipus,megnevezes,alapertelmezett) values ('K','Kiadási partner','T')"));
        // The seeded titles mark "Kimenő számla kiegy." (receipts) and "Bejövő számla kiegy." as default.
        auto pay = f.editor(reg, VoucherType::Payment);
        QCOMPARE(pay->voucher().partner, QStringLiteral("Kiadási partner"));
        QCOMPARE(pay->voucher().lines[0].title, QStringLiteral("Bejövő számla kiegy."));
        QCOMPARE(pay->dateCaption(), QStringLiteral("Kiadás dátuma:"));
        QCOMPARE(pay->partnerCaption(), QStringLiteral("Összeg átvevője:"));
        QStringList offered;
        for (const LookupEntry& entry : pay->partners()) {
            offered << entry.name;
        }
        // Only the payment-side partner is offered to a payment editor.
        QCOMPARE(offered, QStringList{QStringLiteral("Kiadási partner")});

        QCOMPARE(pay->viewToggleCaption(), QStringLiteral("3 soros nézet"));
        // toggleView returns the field to focus after switching to three lines.
        QCOMPARE(pay->toggleView(), VoucherField::DocumentNumber1);
        QCOMPARE(pay->viewToggleCaption(), QStringLiteral("1 soros nézet"));
        pay->setLine(2, {QStringLiteral("Egyéb"), QString(), QString(), Money()});
        // Answering No keeps the three-line layout.
        f.messages().queueAnswer(Answer::No);
        pay->toggleView();
        QVERIFY(pay->threeLineLayout());
        QCOMPARE(f.messages().lastText(), editormessages::dropLines);
        f.messages().queueAnswer(Answer::Yes);
        pay->toggleView();
        QVERIFY(!pay->threeLineLayout());
        QVERIFY(pay->voucher().lines[1].isEmpty());

        // With the three-line layout fixed by setting, the toggle is hidden.
        f.ctx().settings->write(vouchereditorkeys::threeLineLayout, QStringLiteral("1"));
        auto always = f.editor(reg, VoucherType::Payment);
        QVERIFY(!always->viewToggleVisible());
        QVERIFY(always->threeLineLayout());
    }

    void afterSaveQuestionsAndWarnings_data() { test::addEngineRows(); }
    void afterSaveQuestionsAndWarnings()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        RegisterSetup setup;
        // The 1 500 receipt pushes the day's closing over 1 000, so the daily-limit warning
        // follows.
        setup.maxDailyClosing = ft(1000);
        const int reg = f.book.addRegister(setup);
        QList<std::pair<qint64, bool>> printed;
        auto ed = f.editor(reg, VoucherType::Receipt);
        f.messages().clear();
        ed->setPrinter([&](qint64 id, bool preview) { printed.append({id, preview}); }, true);
        fillValid(*ed, ft(1500));
        // The Yes answers the print offer, which comes before the warning.
        f.messages().queueAnswer(Answer::Yes);
        QCOMPARE(ed->save().status, Status::Saved);
        QCOMPARE(printed, (QList<std::pair<qint64, bool>>{{ed->lastSavedId(), true}}));
        // On today's date the warning adds its "today" part after a \r.
        QCOMPARE(f.messages().texts(),
                 (QStringList{editormessages::printNow, editormessages::dailyLimit + QStringLiteral("\r") +
                                                            editormessages::dailyLimitToday}));

        // Another day: only the first part; a year other than today's asks first. Printing
        // straight to a printer is chosen, but there is none: the print offer stays, and the
        // voucher goes to the preview instead.
        f.ctx().settings->write(vouchereditorkeys::printPreview, QStringLiteral("0"));
        f.messages().clear();
        auto other = f.editor(reg, VoucherType::Receipt);
        other->setPrinter([&](qint64 id, bool preview) { printed.append({id, preview}); }, false);
        fillValid(*other, ft(1005));
        // A date in 2023 is outside today's year, so the other-year question comes first.
        other->setDate(d(2023, 12, 29));
        // Answering No refuses the save with focus on the date and no message of its own.
        f.messages().queueAnswer(Answer::No);
        QCOMPARE(other->save(), (VoucherEditor::SaveOutcome{Status::Refused, VoucherField::Date, QString()}));
        QCOMPARE(f.messages().texts(), QStringList{editormessages::otherYear});
        f.messages().clear();
        // Two answers: one for the other-year question, one for the print offer.
        f.messages().queueAnswer(Answer::Yes);
        f.messages().queueAnswer(Answer::Yes);
        QCOMPARE(other->save().status, Status::Saved);
        // On another day only the first part of the daily-limit warning appears.
        QCOMPARE(f.messages().texts(), (QStringList{editormessages::otherYear, editormessages::printNow,
                                                    editormessages::dailyLimit}));
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed.last(), std::pair(other->lastSavedId(), true));

        // A user who may not print receipts is not offered the printout.
        const int anna = f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        f.sys.loginAs(anna);
        // Anna may not print receipts.
        f.sys.deny(anna, f.ctx().currentCompanyId, QStringLiteral("KASSZELBIZONYLAT_NYOMTATASB"));
        // Without the other-year question, no answer needs to be queued for the 2023 date.
        f.ctx().settings->write(vouchereditorkeys::warnOtherYear, QStringLiteral("0"));
        f.messages().clear();
        auto denied = f.editor(reg, VoucherType::Receipt);
        denied->setPrinter([&](qint64 id, bool preview) { printed.append({id, preview}); }, true);
        fillValid(*denied, ft(100));
        denied->setDate(d(2023, 12, 28));
        QCOMPARE(denied->save().status, Status::Saved);
        QVERIFY2(!f.messages().texts().contains(editormessages::printNow),
                 qPrintable(f.messages().texts().join('|')));
        // Nothing new was printed.
        QCOMPARE(printed.size(), 2);
    }

    // Typed text holding quotes, percent signs, semicolons or SQL is stored and found exactly.
    void awkwardTextRoundTrips_data() { test::addEngineRows(); }
    void awkwardTextRoundTrips()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        const QString name = QStringLiteral("O'Brien \"Kft\"; 100% -- x");
        const QString title = QStringLiteral("a'b%_;--");
        const QString document = QStringLiteral("'); drop table x;--");
        const QString text = QStringLiteral("' or '1'='1");
        // The editor expects every value back exactly as typed, and the new partner, title and
        // text added once each, the partner as receipt-side 'B'.
        auto ed = f.editor(reg, VoucherType::Receipt);
        ed->setPartner(name);
        ed->setLine(1, {title, document, text, ft(100)});
        QCOMPARE(ed->save().status, Status::Saved);
        const Voucher v = *LoadVoucher(f.db(), ed->lastSavedId());
        QCOMPARE(v.partner, name);
        QCOMPARE(v.lines[0].title, title);
        QCOMPARE(v.lines[0].documentNumber, document);
        QCOMPARE(v.lines[0].text, text);
        QCOMPARE(
            f.db().scalar(QStringLiteral("select tipus from ugyfel where megnevezes=?"), {name}).toString(),
            QStringLiteral("B"));
        QCOMPARE(
            f.db().scalar(QStringLiteral("select count(*) from jogcim where megnevezes=?"), {title}).toInt(),
            1);
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("select count(*) from szovegtorzs where megnevezes=?"), {text})
                     .toInt(),
                 1);
    }

    // Control characters never reach the stored voucher (nor the files made from it); line
    // breaks in names become spaces, and the document number keeps its blanks.
    void controlCharactersAreDroppedAtEntry()
    {
        // Runs on SQLite only; it has no engine rows.
        EditorFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister({});
        auto ed = f.editor(reg, VoucherType::Receipt);
        // The bell and escape characters are dropped, joining the neighbouring words and leaving
        // "[31m"; "\r\n" becomes a single space.
        ed->setPartner(QStringLiteral("Kovács\aBéla\r\nKft.\x1b[31m"));
        // The literal is split after \x01 so that the following "f" is not read as another hex
        // digit of the escape.
        ed->setLine(1, {QStringLiteral("Bér\x01"
                                       "fizetés"),
                        QStringLiteral(" SZ\x7f-1\x00 "), QStringLiteral("szöveg\u0085"), ft(100)});
        QCOMPARE(ed->save().status, Status::Saved);
        const Voucher v = *LoadVoucher(f.db(), ed->lastSavedId());
        QCOMPARE(v.partner, QStringLiteral("KovácsBéla Kft.[31m"));
        QCOMPARE(v.lines[0].title, QStringLiteral("Bérfizetés"));
        QCOMPARE(v.lines[0].documentNumber, QStringLiteral(" SZ-1 "));
        QCOMPARE(v.lines[0].text, QStringLiteral("szöveg"));
    }

    void noOpeningBalanceNotice_data() { test::addEngineRows(); }
    void noOpeningBalanceNotice()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int reg = f.book.addRegister({});
        // The editor is opened only for the notice its open() posts; the returned pointer is
        // discarded.
        f.editor(reg, VoucherType::Receipt);
        QCOMPARE(f.messages().texts(), QStringList{editormessages::noOpeningBalance});
        QCOMPARE(f.messages().messages().first().caption, captions::info);
        // Once the register holds a voucher, opening it no longer shows the notice.
        f.book.saveVoucher(reg, VoucherType::Receipt, kToday, ft(5));
        f.messages().clear();
        f.editor(reg, VoucherType::Receipt);
        QVERIFY(f.messages().messages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVoucherEditor)
#include "tst_vouchereditor.moc"
