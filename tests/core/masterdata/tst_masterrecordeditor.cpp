/*
 * Checks MasterRecordEditor, which opens a new or existing master record into editable fields,
 * validates them and saves them to the company database. Each Fixture ties the system context to
 * the cashbook database, and each editor gets a fixed today. A case sets the fields, calls save()
 * and reads the SaveOutcome (saved, message, id, focus) together with the shown messages and the
 * stored columns. The cases cover denomination lists, default marks, name and version checks, rate
 * bounds and rounding, the order of the register checks, currency rules, registers with vouchers
 * or closed periods, and refusals shown outside the register's lock.
 */
#include "cashbook/voucher.h"
#include "cashbookfixture.h"
#include "masterdata/denominations.h"
#include "masterdata/masterrecordeditor.h"
#include "systemfixture.h"
#include "transactionwatch.h"

#include <QTest>
#include <limits>

using namespace kasszel;
using test::ft;
using test::RegisterSetup;
using Answer = MessageInterface::Answer;
using Field = MasterRecordEditor::Field;

namespace {
// Fixed today given to every editor, so date defaults and range checks do not depend on the clock.
const QDate kToday(2024, 6, 14);

// System and cashbook fixtures on the same engine; the context's company database is opened from
// the cashbook scratch database, so the editor sees the rows the fixture writes.
struct Fixture {
    test::SystemFixture sys;
    test::CashbookFixture book;
    explicit Fixture(DbEngine e) : sys(e), book(e)
    {
        sys.ctx().companyDb = book.scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }
    ScriptedMessages& messages() { return sys.messages(); }
    Database& db() { return book.db(); }
    // Id 0 opens a new record, as the "Új" captions below show; any other id opens that row.
    MasterRecordEditor editor(MasterTable table, qint64 id = 0)
    {
        MasterRecordEditor ed(sys.ctx(), table, id);
        ed.setToday(kToday);
        return ed;
    }
    // Reads one column of the row with the given id as text.
    QString column(const QString& table, const QString& column, qint64 id)
    {
        return db()
            .scalar(QStringLiteral("select %1 from %2 where id=?").arg(column, table), {id})
            .toString();
    }
};
} // namespace

class TestMasterRecordEditor : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each row gives a denomination list, whether small change is on, and the expected problem
    // text, empty when the list passes.
    void denominations_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("smallChange");
        QTest::addColumn<QString>("problem");
        QTest::addRow("forint list") << kForintDenominations << false << QString();
        // What a new register proposes passes its own check, with or without small change.
        for (const char* currency : {"Ft", "EUR", "usd"}) {
            for (const bool small : {false, true}) {
                QTest::addRow("%s proposal, small change %d", currency, int(small))
                    << ProposedDenominations(QLatin1String(currency), small) << small << QString();
            }
        }
        // A list of blanks only passes.
        QTest::addRow("empty") << "  " << false << QString();
        // Blanks around entries are ignored, and 0.5 passes because small change is on.
        QTest::addRow("blanks ignored") << " 1000, 500 ,0.5" << true << QString();
        QTest::addRow("letter") << "1000,5x0" << false
                                << "A címletek felsorolása nem megengedett karaktert tartalmaz: \"x\"";
        QTest::addRow("semicolon") << "1000;500" << true
                                   << "A címletek felsorolása nem megengedett karaktert tartalmaz: \";\"";
        // The same decimal point is refused when small change is off.
        QTest::addRow("point without small change")
            << "100,0.5" << false
            << "Nem használhat tizedespontot a címletek felsorolásánál, mert a váltópénz kezelése nincs "
               "engedélyezve!";
        QTest::addRow("leading comma")
            << ",100" << false
            << "A címletek felsorolása nem kezdődhet és nem végződhet vesszővel vagy ponttal!";
        QTest::addRow("trailing point")
            << "100,0." << true
            << "A címletek felsorolása nem kezdődhet és nem végződhet vesszővel vagy ponttal!";
        // Empty entries between separators are named with the separators that enclose them.
        QTest::addRow("two commas") << "100,,50" << false
                                    << "Hibás felsorolás! A vesszők között hiányzik a szám: \",,\"";
        QTest::addRow("two points") << "100,0..5" << true
                                    << "Hibás tizedesjel megadás! A tizedesjel duplán szerepel: \"..\"";
        QTest::addRow("comma point") << "100,.5" << true << "Hibás tizedesjel megadás: \",.\"";
        QTest::addRow("point comma") << "100.,5" << true << "Hibás tizedesjel megadás: \".,\"";
    }
    // An empty result means the list is accepted.
    void denominations()
    {
        QFETCH(QString, list);
        QFETCH(bool, smallChange);
        QFETCH(QString, problem);
        QCOMPARE(DenominationsProblem(list, smallChange), problem);
    }

    // A receipt title saved as default clears the mark of the other receipt titles and of
    // those offered for both, but not of the payment titles.
    void defaultMarkPerOfferGroup_data() { test::addEngineRows(); }
    void defaultMarkPerOfferGroup()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // Előleg is marked default beforehand, so saving a receipt default must clear it.
        f.db().exec(QStringLiteral("update jogcim set alapertelmezett='T' where megnevezes='Előleg'"));
        MasterRecordEditor ed = f.editor(MasterTable::Titles);
        QVERIFY(ed.open());
        QCOMPARE(ed.caption(), QStringLiteral("Új Jogcím rögzítése"));
        // Saved trimmed, with the inner line break turned into a space.
        ed.fields().name = QStringLiteral("  Pénztári\r\nbefizetés ");
        // The receipt letter is stored as tipus B, checked at the end.
        ed.fields().offer = VoucherTypeLetter(VoucherType::Receipt);
        ed.fields().isDefault = true;
        const MasterRecordEditor::SaveOutcome out = ed.save();
        QVERIFY2(out.saved, qPrintable(out.message));
        QStringList marked;
        QSqlQuery q = f.db().exec(
            QStringLiteral("select megnevezes from jogcim where alapertelmezett='T' order by megnevezes"));
        while (q.next()) {
            marked << q.value(0).toString();
        }
        // Only Bejövő számla kiegy. keeps its earlier mark next to the new title; Előleg lost its
        // mark.
        QCOMPARE(marked,
                 (QStringList{QStringLiteral("Bejövő számla kiegy."), QStringLiteral("Pénztári befizetés")}));
        QCOMPARE(f.column(QStringLiteral("jogcim"), QStringLiteral("tipus"), out.id), QStringLiteral("B"));
    }

    void nameChecks_data() { test::addEngineRows(); }
    void nameChecks()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.db().exec(QStringLiteral(
            "insert into ugyfel (tipus,megnevezes,alapertelmezett) values ('K','Kovács Béla','T')"));
        MasterRecordEditor ed = f.editor(MasterTable::Partners);
        QVERIFY(ed.open());
        // A new partner is offered for both by default, letter M.
        QCOMPARE(ed.fields().offer, QLatin1Char('M'));
        // An empty name is refused before anything else.
        QCOMPARE(ed.save().message, QStringLiteral("Kérem, adja meg a partner nevét!"));
        ed.fields().name = QStringLiteral("KOVÁCS BÉLA");
        // The duplicate check ignores case.
        QCOMPARE(ed.save().message, QStringLiteral("Ilyen nevű partner már szerepel a nyilvántartásban!"));
        // Quote, semicolon and percent are kept as typed, as the stored name read back shows.
        ed.fields().name = QStringLiteral("O'Brien; 100% \"x\"");
        ed.fields().isDefault = true;
        f.messages().clear();
        // A default offered for both asks first; No refuses with an empty message, as the question
        // was the feedback.
        f.messages().queueAnswer(Answer::No);
        const MasterRecordEditor::SaveOutcome refused = ed.save();
        QVERIFY(!refused.saved);
        QVERIFY(refused.message.isEmpty());
        QCOMPARE(f.messages().texts(),
                 QStringList{QStringLiteral(
                     "Biztos benne, hogy mindig ez a partner kerüljön felajánlásra bevétel és kiadás "
                     "rögzítése esetén is?")});
        f.messages().queueAnswer(Answer::Yes);
        const MasterRecordEditor::SaveOutcome saved = ed.save();
        QVERIFY(saved.saved);
        QCOMPARE(f.column(QStringLiteral("ugyfel"), QStringLiteral("megnevezes"), saved.id),
                 ed.fields().name);
        // Offered for both: every other default mark goes.
        QCOMPARE(
            f.db().scalar(QStringLiteral("select count(*) from ugyfel where alapertelmezett='T'")).toInt(),
            1);

        // A row version raised by another user refuses the save; so does a deleted row.
        MasterRecordEditor edit = f.editor(MasterTable::Partners, saved.id);
        QVERIFY(edit.open());
        QCOMPARE(edit.caption(), QStringLiteral("Partner módosítása"));
        edit.fields().isDefault = false;
        // Raising buildno behind the editor makes the version it read stale.
        f.db().exec(QStringLiteral("update ugyfel set buildno=buildno+1 where id=?"), {saved.id});
        QCOMPARE(edit.save().message,
                 QStringLiteral(
                     "A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"));
        // A fresh editor reads the current version; its save raises buildno once more, to 2.
        MasterRecordEditor again = f.editor(MasterTable::Partners, saved.id);
        QVERIFY(again.open());
        again.fields().offer = VoucherTypeLetter(VoucherType::Payment);
        QVERIFY(again.save().saved);
        QCOMPARE(f.column(QStringLiteral("ugyfel"), QStringLiteral("buildno"), saved.id),
                 QStringLiteral("2"));
        // After the row is deleted the same editor's save is refused, and a new editor cannot even
        // open it.
        f.db().exec(QStringLiteral("delete from ugyfel where id=?"), {saved.id});
        QCOMPARE(
            again.save().message,
            QStringLiteral("Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
        f.messages().clear();
        MasterRecordEditor gone = f.editor(MasterTable::Partners, saved.id);
        QVERIFY(!gone.open());
        QCOMPARE(f.messages().texts(),
                 QStringList{QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!")});
    }

    void rates_data() { test::addEngineRows(); }
    void rates()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // Rates need a register in a foreign currency; the seeded one is in forint only.
        MasterRecordEditor none = f.editor(MasterTable::Rates);
        QVERIFY(!none.open()); // only the forint register exists
        QCOMPARE(f.messages().lastText(),
                 QStringLiteral("Árfolyam rögzítése előtt vigyen fel legalább egy valutás pénztárt!"));

        RegisterSetup usd;
        usd.name = QStringLiteral("Dollár");
        usd.currency = QStringLiteral("USD");
        f.book.addRegister(usd);
        RegisterSetup eur;
        eur.currency = QStringLiteral("EUR");
        f.book.addRegister(eur);
        // The preset is set before open, which fills the fields from it.
        MasterRecordEditor preset(f.sys.ctx(), MasterTable::Rates, 0, QStringLiteral("árfolyam"));
        preset.setToday(kToday);
        preset.setRatePreset(QDate(2024, 6, 3), QStringLiteral("USD"), 355.12345);
        QVERIFY(preset.open());
        QCOMPARE(preset.caption(), QStringLiteral("Új árfolyam rögzítése"));
        // Currencies of the foreign registers in alphabetical order, forint left out.
        QCOMPARE(preset.currencies(), (QStringList{QStringLiteral("EUR"), QStringLiteral("USD")}));
        QCOMPARE(preset.fields().currency, QStringLiteral("USD"));
        QCOMPARE(preset.fields().date, QDate(2024, 6, 3));
        const MasterRecordEditor::SaveOutcome saved = preset.save();
        QVERIFY(saved.saved);
        // 355.12345 is stored rounded to four decimals: 355.1235.
        QCOMPARE(
            f.db().scalar(QStringLiteral("select ertek from arfolyam where id=?"), {saved.id}).toDouble(),
            355.1235);

        MasterRecordEditor plain = f.editor(MasterTable::Rates);
        QVERIFY(plain.open());
        // Without a preset the first currency and today are proposed.
        QCOMPARE(plain.fields().currency, QStringLiteral("EUR"));
        QCOMPARE(plain.fields().date, kToday);
        QCOMPARE(plain.save().message, QStringLiteral("Kérem, adja meg az árfolyamot!"));
        plain.fields().rate = 390.0;
        plain.fields().currency = QStringLiteral("USD");
        plain.fields().date = QDate(2024, 6, 3);
        // USD on 3 June already holds the preset rate.
        QCOMPARE(plain.save().message,
                 QStringLiteral("A megadott dátummal ehhez a pénznemhez már rendelt árfolyamot!"));
        plain.fields().date = kToday.addDays(1);
        // Tomorrow falls outside the range from 1980.01.01 to today.
        QCOMPARE(plain.inputProblem(),
                 QStringLiteral("Az árfolyam dátuma 1980.01.01. és a mai nap közé kell essen!"));
        plain.fields().date = kToday;
        QCOMPARE(plain.inputProblem(), QString());
        // Removing the USD register between the check and the save makes the save report the
        // currency as deleted.
        f.db().exec(QStringLiteral("delete from penztarak where penznem='USD'"));
        QCOMPARE(plain.save().message,
                 QStringLiteral("Ezt a pénznemet időközben egy másik felhasználó törölte a rendszerből!"));
    }

    // A typed rate is kept to four decimals: what rounds to 0 is refused like 0 itself, as is
    // anything beyond the limit; the smallest rate that survives the rounding is stored.
    void rateBounds_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<double>("stored"); // 0: refused
        const QString tooSmall = QStringLiteral("Az árfolyam legalább 0,0001 kell legyen!");
        const QString tooLarge = QStringLiteral("Az árfolyam legfeljebb 999999 lehet!");
        // 1e-30 and 0.00004 both round to 0.0000 and are refused as too small.
        QTest::addRow("1e-30") << 1e-30 << tooSmall << 0.0;
        QTest::addRow("0,00004") << 0.00004 << tooSmall << 0.0;
        // 0.00005 rounds up to 0.0001, the smallest rate that can be stored.
        QTest::addRow("0,00005 rounds up") << 0.00005 << QString() << 0.0001;
        QTest::addRow("390,12345") << 390.12345 << QString() << 390.1235;
        QTest::addRow("999999") << 999999.0 << QString() << 999999.0;
        QTest::addRow("999999,0001") << 999999.0001 << tooLarge << 0.0;
        // Huge values, infinity and NaN all fail as too large.
        QTest::addRow("1e308") << 1e308 << tooLarge << 0.0;
        QTest::addRow("infinity") << std::numeric_limits<double>::infinity() << tooLarge << 0.0;
        QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << tooLarge << 0.0;
    }
    void rateBounds()
    {
        QFETCH(double, rate);
        QFETCH(QString, problem);
        QFETCH(double, stored);
        Fixture f(DbEngine::Sqlite);
        RegisterSetup eur;
        eur.currency = QStringLiteral("EUR");
        f.book.addRegister(eur);
        MasterRecordEditor editor = f.editor(MasterTable::Rates);
        QVERIFY(editor.open());
        editor.fields().rate = rate;
        QCOMPARE(editor.inputProblem(), problem);
        // Refused rates stop here; only accepted ones are saved and read back.
        if (stored == 0.0) {
            return;
        }
        const MasterRecordEditor::SaveOutcome saved = editor.save();
        QVERIFY2(saved.saved, qPrintable(saved.message));
        QCOMPARE(
            f.db().scalar(QStringLiteral("select ertek from arfolyam where id=?"), {saved.id}).toDouble(),
            stored);
    }

    // Saved without the input check (as the window does, whose field cannot hold more than four
    // decimals), a rate that rounds to 0 is still no rate.
    void rateRoundingToZeroIsNoRate()
    {
        Fixture f(DbEngine::Sqlite);
        RegisterSetup eur;
        eur.currency = QStringLiteral("EUR");
        f.book.addRegister(eur);
        MasterRecordEditor editor = f.editor(MasterTable::Rates);
        QVERIFY(editor.open());
        // Skips inputProblem: save itself treats a rate that rounds to 0 as a missing rate and
        // stores nothing.
        editor.fields().rate = 1e-30;
        QCOMPARE(editor.save().message, QStringLiteral("Kérem, adja meg az árfolyamot!"));
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from arfolyam")).toInt(), 0);
    }

    // Each row gives the register one fault; the expected message and focus field show the order
    // in which save runs its checks.
    void registerChecksInOrder_data()
    {
        QTest::addColumn<int>("caseNo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        // The field is stored as int so it fits a test data column.
        auto row = [](const char* name, int no, const char* message, Field field) {
            QTest::addRow("%s", name) << no << QString::fromUtf8(message) << int(field);
        };
        row("no name", 0, "Kérem, adja meg a pénztár nevét!", Field::Name);
        row("no currency", 1, "Kérem, adja meg pénznem megnevezését (pl. Ft, EUR, USD, stb.)!",
            Field::Currency);
        row("bad denominations", 2, "Hibás felsorolás! A vesszők között hiányzik a szám: \",,\"",
            Field::Denominations);
        // With both starts at 0, the receipt field is reported first.
        row("first receipt 0", 3, "A sorszámozásnak legalább 1-től kell indulnia!", Field::StartReceipt);
        row("first payment 0", 4, "A sorszámozásnak legalább 1-től kell indulnia!", Field::StartPayment);
        row("negative opening", 5, "A nyitó egyenleg nem lehet negatív szám!", Field::OpeningBalance);
        // Forint openings must end in 0 or 5, so 1003 is refused.
        row("forint opening 1003", 6, "A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!",
            Field::OpeningBalance);
        row("negative forint opening", 7, "A nyitó egyenleg nem lehet negatív szám!",
            Field::OpeningBalanceBase);
        // A forint value given without a foreign opening is refused on the opening field.
        row("forint opening without opening", 8,
            "Kérem, adja meg a nyitó egyenleget vagy törölje a forintban kifejezett nyitó értéket!",
            Field::OpeningBalance);
        row("negative daily limit", 9, "A maximum napi záró egyenleg nem lehet negatív szám!",
            Field::MaxDailyClosing);
        // Checked last: a valid register whose name is already taken.
        row("existing name", 10, "Ilyen nevű pénztár már szerepel a nyilvántartásban!", Field::Name);
    }
    void registerChecksInOrder()
    {
        QFETCH(int, caseNo);
        QFETCH(QString, message);
        QFETCH(int, field);
        Fixture f(DbEngine::Sqlite);
        MasterRecordEditor ed = f.editor(MasterTable::Registers);
        QVERIFY(ed.open());
        MasterRecordFields& r = ed.fields();
        // A new register starts in Ft with the forint denominations.
        QCOMPARE(r.currency, QStringLiteral("Ft"));
        QCOMPARE(r.denominations, kForintDenominations);
        r.name = QStringLiteral("Új pénztár");
        // Switches to EUR and turns small change on, the state in which the forint opening field
        // is used.
        auto foreign = [&] {
            r.currency = QStringLiteral("EUR");
            ed.applyCurrencyRules();
            ed.setSmallChange(true);
        };
        switch (caseNo) {
        case 0:
            r.name = QStringLiteral(" \n");
            break;
        case 1:
            r.currency.clear();
            break;
        case 2:
            r.denominations = QStringLiteral("100,,50");
            break;
        case 3:
            r.startReceipt = 0;
            r.startPayment = 0;
            break;
        case 4:
            r.startPayment = 0;
            break;
        case 5:
            r.openingBalance = ft(-5);
            break;
        case 6:
            r.openingBalance = ft(1003);
            break;
        case 7:
            foreign();
            r.openingBalance = ft(10);
            r.openingBalanceBase = ft(-1);
            break;
        case 8:
            foreign();
            r.openingBalanceBase = ft(4000);
            break;
        case 9:
            r.maxDailyClosing = ft(-1);
            break;
        case 10:
            r.name = QStringLiteral("főpénztár");
            break;
        }
        const MasterRecordEditor::SaveOutcome out = ed.save();
        QVERIFY(!out.saved);
        QCOMPARE(out.message, message);
        QCOMPARE(int(out.focus), field);
        // The same message is also shown through the sink.
        QCOMPARE(f.messages().lastText(), message);
    }

    void newRegisterCurrencyRules_data() { test::addEngineRows(); }
    void newRegisterCurrencyRules()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        MasterRecordEditor ed = f.editor(MasterTable::Registers);
        QVERIFY(ed.open());
        // In forint there is no forint opening field and no small change option.
        QVERIFY(!ed.openingBaseVisible());
        QVERIFY(!ed.smallChangeEnabled());
        // Lower-case eur is accepted and stored as typed.
        ed.fields().currency = QStringLiteral("eur");
        ed.applyCurrencyRules();
        QVERIFY(ed.openingBaseVisible());
        QVERIFY(ed.smallChangeEnabled());
        // Without small change the proposal has no coins below one euro, which the register's
        // own check would refuse; with it the whole list.
        QCOMPARE(ed.fields().denominations, QStringLiteral("500,200,100,50,20,10,5,2,1"));
        ed.setSmallChange(true);
        QCOMPARE(ed.fields().denominations, kEuroDenominations);
        ed.fields().name = QStringLiteral("Euró");
        ed.fields().prefix = QStringLiteral("E1");
        ed.fields().openingBalance =
            Money::fromUnits(123456); // 12.3456 becomes 12.35 without small change...
        ed.setSmallChange(false);
        // Turning small change off drops the fraction: 123456 units, which is 12.3456, become a
        // whole 12, and no denomination keeps a point.
        QCOMPARE(ed.fields().openingBalance, ft(12));
        QVERIFY(!ed.fields().denominations.contains(QLatin1Char('.')));
        ed.setSmallChange(true);
        // 125000 units is 12.5, allowed again now that small change is on.
        ed.fields().openingBalance = Money::fromUnits(125000);
        // No forint value: the question, and No keeps the window.
        f.messages().queueAnswer(Answer::No);
        const MasterRecordEditor::SaveOutcome no = ed.save();
        QCOMPARE(no.focus, Field::OpeningBalanceBase);
        QVERIFY(!no.saved);
        // The question about the missing forint value proposes No.
        QCOMPARE(f.messages().messages().last().defaultAnswer, Answer::No);
        // 4900 forint is stored as 49000000 units, four decimal places.
        ed.fields().openingBalanceBase = ft(4900);
        const MasterRecordEditor::SaveOutcome saved = ed.save();
        QVERIFY2(saved.saved, qPrintable(saved.message));
        QSqlQuery q = f.db().exec(
            QStringLiteral("select penznem,tizedesekszama,elotag,nyitoegyenleg,nyitoegyenlegbase,cimletek,"
                           "bkkulonsorszam,indsorszambev from penztarak where id=?"),
            {saved.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("eur"));
        // Small change gives two decimals.
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toString(), QStringLiteral("E1"));
        QCOMPARE(q.value(3).toLongLong(), qint64(125000));
        QCOMPARE(q.value(4).toLongLong(), qint64(49000000));
        QCOMPARE(q.value(5).toString(), kEuroDenominations);
        // Both numbering columns are 1 for the new register.
        QCOMPARE(q.value(6).toInt(), 1);
        QCOMPARE(q.value(7).toInt(), 1);
    }

    // A register with vouchers keeps currency, prefix and numbering; a changed opening balance
    // is confirmed, and refused once the register has a closed period.
    void registerWithVouchers_data() { test::addEngineRows(); }
    void registerWithVouchers()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        RegisterSetup setup;
        setup.prefix = QStringLiteral("HP");
        setup.opening = ft(1000);
        setup.openingBase = ft(1000);
        const int reg = f.book.addRegister(setup);
        f.book.saveVoucher(reg, VoucherType::Payment, QDate(2024, 6, 1), ft(800));
        MasterRecordEditor ed = f.editor(MasterTable::Registers, reg);
        QVERIFY(ed.open());
        // A saved voucher locks the numbering.
        QVERIFY(ed.numberingLocked());
        MasterRecordFields& r = ed.fields();
        r.name = QStringLiteral("Átnevezett");
        r.currency = QStringLiteral("EUR");
        r.prefix = QStringLiteral("XX");
        r.separateNumbering = true;
        r.startReceipt = 50;
        r.maxDailyClosing = ft(100000);
        r.openingBalance = ft(1500);
        // A changed opening under vouchers asks first; No refuses the save.
        f.messages().queueAnswer(Answer::No);
        QVERIFY(!ed.save().saved);
        QCOMPARE(f.messages().messages().last().kind, MessageInterface::Kind::Question);
        f.messages().queueAnswer(Answer::Yes);
        const MasterRecordEditor::SaveOutcome saved = ed.save();
        QVERIFY2(saved.saved, qPrintable(saved.message));
        QSqlQuery q = f.db().exec(
            QStringLiteral("select megnevezes,penznem,elotag,bkkulonsorszam,indsorszambev,maxnapizaro,"
                           "nyitoegyenleg,buildno from penztarak where id=?"),
            {reg});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Átnevezett"));
        // Currency, prefix and separate numbering keep their stored values; name, daily limit and
        // opening take the new ones, and buildno is raised to 1.
        QCOMPARE(q.value(1).toString(), QStringLiteral("Ft"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("HP"));
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toLongLong(), ft(100000).units());
        QCOMPARE(q.value(6).toLongLong(), ft(1500).units());
        QCOMPARE(q.value(7).toInt(), 1);

        // A closed period on the voucher's day.
        f.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"),
                    {QDate(2024, 6, 1), reg});
        MasterRecordEditor closed = f.editor(MasterTable::Registers, reg);
        QVERIFY(closed.open());
        closed.fields().openingBalance = ft(2000);
        const qsizetype shownBefore = f.messages().messages().size();
        QCOMPARE(
            closed.save().message,
            QStringLiteral("A nyitó egyenleg már lezárt kasszel időszakot érint, ezért nem módosítható!"));
        // Refused at once: no question first about the vouchers' balances.
        QCOMPARE(f.messages().messages().size(), shownBefore + 1);
        QCOMPARE(f.messages().messages().last().kind, MessageInterface::Kind::Warning);
    }

    // Strict mode only while no day's balance would go below zero, counting the new opening.
    void strictModeNeedsANonNegativeBalance_data() { test::addEngineRows(); }
    void strictModeNeedsANonNegativeBalance()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        RegisterSetup setup;
        setup.opening = ft(100);
        const int reg = f.book.addRegister(setup);
        // Opening 100 minus 300 on 1 June gives -200, so strict mode is refused.
        f.book.saveVoucher(reg, VoucherType::Payment, QDate(2024, 6, 1), ft(300));
        f.book.saveVoucher(reg, VoucherType::Receipt, QDate(2024, 6, 2), ft(1000));
        MasterRecordEditor ed = f.editor(MasterTable::Registers, reg);
        QVERIFY(ed.open());
        ed.fields().strictMode = true;
        QCOMPARE(ed.save().message,
                 QStringLiteral("Jelenleg nem állíthatja ezt a pénztárt Szigorú üzemmódba, mert a kasszel "
                                "egyenlege egyik napon sem lehet mínuszban!"));
        ed.fields().openingBalance = ft(250);
        f.messages().queueAnswer(Answer::Yes); // the opening balance changed under vouchers
        QVERIFY(!ed.save().saved);             // 250 - 300 is still below zero
        // 300 minus 300 is 0 on 1 June, not below zero, so strict mode is allowed.
        ed.fields().openingBalance = ft(300);
        f.messages().queueAnswer(Answer::Yes);
        QVERIFY(ed.save().saved);
        QCOMPARE(f.db().scalar(QStringLiteral("select szigorumod from penztarak where id=?"), {reg}).toInt(),
                 1);
    }

    // A voucher recorded elsewhere while the register's window was open locks its numbering:
    // the save is refused, and the refusal is shown after the register's lock is released.
    void numberingLockedMeanwhileIsRefusedOutsideTheLock_data() { test::addEngineRows(); }
    void numberingLockedMeanwhileIsRefusedOutsideTheLock()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int reg = f.book.addRegister({});
        MasterRecordEditor ed = f.editor(MasterTable::Registers, reg);
        QVERIFY(ed.open());
        // The voucher is saved after open, so the editor's numbering state is stale.
        f.book.saveVoucher(reg, VoucherType::Receipt, QDate(2024, 1, 2), ft(10));
        test::TransactionWatchingMessages watched(*f.sys.ctx().companyDb);
        f.sys.ctx().messages = &watched;
        ed.fields().prefix = QStringLiteral("AB");
        const MasterRecordEditor::SaveOutcome out = ed.save();
        // Restores the fixture's sink before watched goes out of scope.
        f.sys.ctx().messages = &f.messages();
        QVERIFY(!out.saved);
        QVERIFY2(out.message.startsWith(QStringLiteral("A pénztárba időközben bizonylatot rögzítettek")),
                 qPrintable(out.message));
        // The refusal was not shown inside a transaction.
        QCOMPARE(watched.shownInTransaction(), 0);
        // The prefix was not written.
        QCOMPARE(f.column(QStringLiteral("penztarak"), QStringLiteral("elotag"), reg), QString());
    }

    // Amounts of a register beyond the bound are refused by name.
    void registerAmountsAreBounded_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        // The bound is 99 999 999; each row names the field in its message.
        QTest::addRow("opening") << 0 << "A(z) nyitó egyenleg legfeljebb 99 999 999 lehet!";
        QTest::addRow("daily limit") << 1 << "A(z) maximum napi záró egyenleg legfeljebb 99 999 999 lehet!";
    }
    void registerAmountsAreBounded()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        Fixture f(DbEngine::Sqlite);
        MasterRecordEditor ed = f.editor(MasterTable::Registers);
        QVERIFY(ed.open());
        ed.fields().name = QStringLiteral("Nagy");
        (which == 0 ? ed.fields().openingBalance : ed.fields().maxDailyClosing) = ft(100'000'000);
        QCOMPARE(ed.save().message, message);
        (which == 0 ? ed.fields().openingBalance : ed.fields().maxDailyClosing) = ft(99'999'999);
        // A forint opening must end in 0 or 5, so 99 999 995 replaces 99 999 999; in the
        // daily-limit case the opening is set to 0.
        ed.fields().openingBalance = ft(which == 0 ? 99'999'995 : 0); // forint openings end in 0 or 5
        // At the bound the save goes through.
        QVERIFY(ed.save().saved);
    }
};

QTEST_GUILESS_MAIN(TestMasterRecordEditor)
#include "tst_masterrecordeditor.moc"
