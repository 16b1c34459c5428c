#include "cashbook/journal.h"
#include "cashbookfixture.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {

// A journal that never waits between repair tries and counts them.
struct JournalUnderTest {
    JournalUnderTest(Database& db, int reg) : journal(db, reg)
    {
        journal.setRetryWait([this](int) { ++waits; });
    }
    void rebuild(const JournalCriteria& c = {}) { journal.rebuild(c, messages); }
    QList<int> shownNumbers() const
    {
        QList<int> out;
        for (int p = 0; p < journal.rowCount(); ++p) {
            out << journal.rowAt(p).number;
        }
        return out;
    }
    QList<qint64> shownBalances() const
    {
        QList<qint64> out;
        for (int p = 0; p < journal.rowCount(); ++p) {
            out << journal.rowAt(p).balance.wholePart();
        }
        return out;
    }
    QList<int> markedPositions() const
    {
        QList<int> out;
        for (int p = 0; p < journal.rowCount(); ++p) {
            if (journal.rowAt(p).overDailyLimit) {
                out << p;
            }
        }
        return out;
    }

    Journal journal;
    ScriptedMessages messages;
    int waits = 0;
};

void setPartner(CashbookFixture& f, qint64 id, const QString& name)
{
    f.db().exec(QStringLiteral("update penzmozgasok set ugyfelnev=? where id=?"), {name, id});
}

void setVoided(CashbookFixture& f, qint64 id)
{
    f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {id});
}

// Everything a list shows, one line per row and one for its totals and balances.
QStringList listed(const Journal& journal)
{
    QStringList out;
    for (int p = 0; p < journal.rowCount(); ++p) {
        const JournalRow r = journal.rowAt(p);
        out << QStringLiteral("%1 %2%3 %4 %5%6%7 %8 %9")
                   .arg(r.id)
                   .arg(VoucherTypeLetter(r.type))
                   .arg(r.number)
                   .arg(r.date().toString(Qt::ISODate))
                   .arg(r.balance.wholePart())
                   .arg(r.overDailyLimit ? QStringLiteral(" M") : QString())
                   .arg(r.voided ? QStringLiteral(" T") : QString())
                   .arg(journal.text(r.partner), journal.text(r.document[0]));
    }
    const JournalTotals t = journal.totals();
    out << QStringLiteral("totals %1 %2 %3 opening %4 closing %5 unrepaired %6")
               .arg(t.receipts.wholePart())
               .arg(t.payments.wholePart())
               .arg(t.rounding.wholePart())
               .arg(journal.periodOpening() ? journal.periodOpening()->wholePart() : -1)
               .arg(journal.periodClosing() ? journal.periodClosing()->wholePart() : -1)
               .arg(journal.numberingUnrepaired());
    return out;
}

// The list read in steps of `rows`, checking on the way that what is shown is the start of
// the whole list.
QStringList listedInSteps(Journal& journal, const JournalCriteria& c, int rows, MessageInterface& messages,
                          const QStringList& whole)
{
    journal.startRebuild(c);
    int steps = 0;
    while (!journal.loadMore(rows, messages)) {
        ++steps;
        // The voucher and its balance; a number may still change with the repair at the end.
        const auto key = [](const QString& line) {
            const QStringList f = line.split(u' ');
            return f.value(0) + u' ' + f.value(3);
        };
        const QStringList sofar = listed(journal);
        for (int p = 0; p < journal.rowCount(); ++p) {
            if (key(sofar.at(p)) != key(whole.at(p))) {
                return {QStringLiteral("step %1, row %2: %3").arg(steps).arg(p).arg(sofar.at(p))};
            }
        }
        if (steps > 1000) {
            return {QStringLiteral("no end")};
        }
    }
    return listed(journal);
}
} // namespace

class TestJournal : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    // Number 3 lost by a failed shift: the unfiltered list renumbers 4 to 3 and shows 1, 2, 3.
    void unfilteredListRepairsAGap_data() { test::addEngineRows(); }
    void unfilteredListRepairsAGap()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 1, ft(100));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 2, 5), 2, ft(30));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 5), 4, ft(10));
        JournalUnderTest j(f.db(), reg);
        j.rebuild();
        QCOMPARE(j.shownNumbers(), (QList<int>{1, 2, 3}));
        QCOMPARE(f.numbers(reg), (QList<int>{1, 2, 3}));
        QVERIFY(!j.journal.numberingUnrepaired());
        QVERIFY(j.messages.messages().isEmpty());
        QCOMPARE(j.journal.voucherNumber(j.journal.rowAt(2)), QStringLiteral("2024-00003"));
        QCOMPARE(j.shownBalances(), (QList<qint64>{100, 70, 80}));
    }

    // A break inside the closed period cannot be renumbered: three tries, two waits, one warning,
    // and the balances are still walked to the end.
    void unrepairableNumberingWarnsOnce_data() { test::addEngineRows(); }
    void unrepairableNumberingWarnsOnce()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.closedUntil = d(2024, 6, 30);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 1, ft(100));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 2, 5), 3, ft(100));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 8, 5), 4, ft(50));
        JournalUnderTest j(f.db(), reg);
        j.rebuild();
        QVERIFY(j.journal.numberingUnrepaired());
        QCOMPARE(j.waits, 2);
        QCOMPARE(j.messages.texts(), QStringList{journalmessages::renumberFailed});
        QCOMPARE(j.shownBalances(), (QList<qint64>{100, 200, 150}));
        QCOMPARE(j.journal.periodClosing(), std::optional<Money>(ft(150)));
    }

    // Filtered by name: no opening or closing, balances from 0, and a gap is left alone.
    void filteredListIsNeitherCheckedNorBalanced_data() { test::addEngineRows(); }
    void filteredListIsNeitherCheckedNorBalanced()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.opening = ft(1000);
        setup.maxDailyClosing = ft(500);
        const int reg = f.addRegister(setup);
        setPartner(f, f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 1, ft(100)),
                   QStringLiteral("Kovács Éva"));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 6), 2, ft(200));
        setPartner(f, f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 7), 4, ft(30)),
                   QStringLiteral("KOVÁCS ÉVA"));
        JournalUnderTest j(f.db(), reg);
        JournalCriteria c;
        c.texts.partner.text = QStringLiteral("kovács");
        c.texts.partner.mode = TextMatch::StartsWith;
        j.rebuild(c);
        QVERIFY(j.journal.isFiltered());
        QVERIFY(!j.journal.unfilteredExceptByDate());
        QCOMPARE(j.journal.periodOpening(), std::nullopt);
        QCOMPARE(j.journal.periodClosing(), std::nullopt);
        QCOMPARE(j.shownBalances(), (QList<qint64>{100, 70}));
        QCOMPARE(j.shownNumbers(), (QList<int>{1, 4}));
        QCOMPARE(f.numbers(reg), (QList<int>{1, 2, 4}));
        QVERIFY(j.markedPositions().isEmpty()); // 1000 + ... is above 500, but a filtered list is not marked
        QCOMPARE(j.journal.filterDescription(), QStringLiteral("a név \"kovács\" részlettel kezdődik."));
    }

    // Dates only: the period opens with the balance before its first day and closes with the
    // balance after its last voucher, whatever the shown order.
    void datePeriodHasOpeningAndClosing_data() { test::addEngineRows(); }
    void datePeriodHasOpeningAndClosing()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.opening = ft(1000);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 1, ft(100));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 2, 5), 2, ft(300));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 2, 6), 3, ft(50));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), 4, ft(7));
        JournalUnderTest j(f.db(), reg);
        JournalCriteria c;
        c.from = d(2024, 2, 1);
        c.to = d(2024, 2, 29);
        j.rebuild(c);
        QVERIFY(j.journal.isFiltered());
        QVERIFY(j.journal.unfilteredExceptByDate());
        QCOMPARE(j.journal.periodOpening(), std::optional<Money>(ft(1100)));
        QCOMPARE(j.journal.periodClosing(), std::optional<Money>(ft(850)));
        QCOMPARE(j.shownBalances(), (QList<qint64>{800, 850}));
        j.journal.sortBy(JournalField::Date, true);
        QCOMPARE(j.shownBalances(), (QList<qint64>{850, 800}));
        QCOMPARE(j.journal.periodClosing(), std::optional<Money>(ft(850)));
        // A period that starts mid-year continues from its own first number: nothing to repair.
        QVERIFY(!j.journal.numberingUnrepaired());

        JournalCriteria empty;
        empty.from = d(2024, 4, 1);
        j.rebuild(empty);
        QCOMPARE(j.journal.rowCount(), 0);
        QCOMPARE(j.journal.periodOpening(), std::optional<Money>(ft(857)));
        QCOMPARE(j.journal.periodClosing(), std::optional<Money>(ft(857)));
    }

    // Limit 100 000: only the last voucher of the day that ended at 120 000 is marked.
    void onlyTheLastRowOfTheDayAboveTheLimitIsMarked_data() { test::addEngineRows(); }
    void onlyTheLastRowOfTheDayAboveTheLimitIsMarked()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.maxDailyClosing = ft(100000);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 5, 1), 1, ft(90000));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 5, 2), 2, ft(20000)); // 110 000 mid-day
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 5, 2), 3,
                           ft(10000)); // 120 000 at the day's end
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 5, 3), 4, ft(50000)); // 70 000
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 5, 4), 5, ft(10000)); // 80 000
        JournalUnderTest j(f.db(), reg);
        j.rebuild();
        QCOMPARE(j.markedPositions(), QList<int>{2});
        QVERIFY(j.journal.anyOverDailyLimit());
        // The mark stays on its voucher when the rows are shown in another order.
        j.journal.sortBy(JournalField::Receipt, true);
        QCOMPARE(j.journal.rowAt(j.markedPositions().value(0)).number, 3);
    }

    // A voided receipt keeps its number and place, changes no balance and no total.
    void voidedReceiptCountsNowhere_data() { test::addEngineRows(); }
    void voidedReceiptCountsNowhere()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 1, ft(1235));
        setVoided(f, f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 6), 2, ft(500)));
        const qint64 pay = f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 7), 3, ft(240));
        // Rounding: receipt lines 1 233 for 1 235, payment lines 242 for 240.
        f.db().exec(QStringLiteral("update penzmozgasok set osszeg1=? where sorszam=1 and penztarid=?"),
                    {qint64(ft(1233).units()), reg});
        f.db().exec(QStringLiteral("update penzmozgasok set osszeg1=? where id=?"),
                    {qint64(ft(242).units()), pay});
        JournalUnderTest j(f.db(), reg);
        j.rebuild();
        QCOMPARE(j.shownBalances(), (QList<qint64>{1235, 1235, 995}));
        QVERIFY(j.journal.rowAt(1).voided);
        const JournalTotals t = j.journal.totals();
        QCOMPARE(t.receipts, ft(1235));
        QCOMPARE(t.payments, ft(240));
        QCOMPARE(t.net(), ft(995));
        QCOMPARE(t.rounding, ft(2) - ft(-2)); // receipts' +2 minus payments' -2
    }

    // Separate numbering: each type has its own series, checked in (DATUM, TIPUS, SORSZAM) order.
    void separateSeriesAreCheckedApart_data() { test::addEngineRows(); }
    void separateSeriesAreCheckedApart()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.separateNumbering = true;
        setup.startPayment = 50;
        setup.prefix = QStringLiteral("HP");
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 5), 50, ft(10));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 1, ft(100));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 6), 2, ft(100));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 6), 52, ft(10)); // should be 51
        JournalUnderTest j(f.db(), reg);
        j.rebuild();
        QVERIFY(!j.journal.numberingUnrepaired());
        QCOMPARE(j.shownNumbers(), (QList<int>{1, 50, 2, 51}));
        QCOMPARE(j.journal.voucherNumber(j.journal.rowAt(3)), QStringLiteral("2024-HP-K00051"));
        // Receipts come before payments on the same day, so the balance runs 100, 90, 190, 180.
        QCOMPARE(j.shownBalances(), (QList<qint64>{100, 90, 190, 180}));
    }

    // Sorting by name follows Hungarian order and ignores case; equal names keep date order.
    void sortingReordersWithoutRebuilding_data() { test::addEngineRows(); }
    void sortingReordersWithoutRebuilding()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        setPartner(f, f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 1), 1, ft(1)),
                   QStringLiteral("csiga"));
        setPartner(f, f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 2), 2, ft(2)),
                   QStringLiteral("Cukor"));
        setPartner(f, f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 3), 3, ft(4)),
                   QStringLiteral("ábel"));
        setPartner(f, f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 4), 4, ft(8)),
                   QStringLiteral("CUKOR"));
        JournalUnderTest j(f.db(), reg);
        j.rebuild();
        // Once the list is read, the table is emptied: a re-sort must not read it again.
        f.db().exec(QStringLiteral("delete from penzmozgasok"));
        j.journal.sortBy(JournalField::Partner, false);
        QCOMPARE(j.shownNumbers(), (QList<int>{3, 2, 4, 1}));
        QCOMPARE(j.shownBalances(), (QList<qint64>{7, 3, 15, 1}));
        j.journal.sortBy(JournalField::Partner, true);
        QCOMPARE(j.shownNumbers(), (QList<int>{1, 2, 4, 3}));
        QCOMPARE(j.journal.positionOfId(j.journal.rowAt(3).id), 3);
    }

    // Read a few rows at a time, the list ends as it does read at once: balances, marks,
    // voided rows, texts, totals, the repair of a gap; and vouchers sharing a date and a
    // number (a filtered list is not renumbered) are each listed once even when there are
    // more of them than a step reads.
    void readingInStepsGivesTheSameList_data() { test::addEngineRows(); }
    void readingInStepsGivesTheSameList()
    {
        KASSZEL_FETCH_ENGINE(e);
        for (bool separate : {false, true}) {
            CashbookFixture f(e);
            RegisterSetup setup;
            setup.opening = ft(1000);
            setup.maxDailyClosing = ft(1500);
            setup.separateNumbering = separate;
            const int reg = f.addRegister(setup);
            int number = 1;
            for (int day = 1; day <= 4; ++day) {
                for (int i = 0; i < 3; ++i) {
                    const bool receipt = (day + i) % 3 != 0;
                    const qint64 id =
                        f.insertRawVoucher(reg, receipt ? VoucherType::Receipt : VoucherType::Payment,
                                           d(2024, 3, day), number++, ft(100 * day + i));
                    setPartner(f, id, i == 1 ? QStringLiteral("Kovács Éva") : QStringLiteral("Nagy Ödön"));
                    f.db().exec(QStringLiteral("update penzmozgasok set bizonylatszam1=? where id=?"),
                                {QStringLiteral("BSZ-%1").arg(id), id});
                    if (day == 2 && i == 1) {
                        setVoided(f, id);
                    }
                }
                if (day == 2) {
                    ++number; // a gap: the whole list renumbers
                }
            }
            for (int i = 0; i < 5; ++i) {
                setPartner(f, f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 9), 20, ft(1 + i)),
                           QStringLiteral("Kovács Éva"));
            }
            JournalCriteria byName;
            byName.texts.partner.text = QStringLiteral("kovács");
            byName.texts.partner.mode = TextMatch::StartsWith;
            // The filtered list first, while the repeated numbers are still there.
            for (const JournalCriteria& c : {byName, JournalCriteria()}) {
                JournalUnderTest whole(f.db(), reg);
                whole.rebuild(c);
                const QStringList expected = listed(whole.journal);
                QVERIFY(whole.journal.rowCount() >= 9);
                for (int rows : {1, 2, 3, 7}) {
                    if (!c.texts.partner.text.isEmpty()) {
                        QCOMPARE(f.numbers(reg).count(20), 5);
                    } else {
                        // A gap again for each read, found and repaired on the way.
                        f.db().exec(
                            QStringLiteral("update penzmozgasok set sorszam=sorszam+1 where penztarid=? "
                                           "and datum>=?"),
                            {reg, d(2024, 3, 3)});
                    }
                    JournalUnderTest j(f.db(), reg);
                    const QStringList stepwise = listedInSteps(j.journal, c, rows, j.messages, expected);
                    QVERIFY2(stepwise == expected, qPrintable(stepwise.join(u'\n')));
                    QVERIFY(!j.journal.isLoading());
                }
            }
        }
    }

    // While a list is read in steps it is shown in date order, without totals; a sort asked
    // for meanwhile is applied once the list is whole.
    void listBeingReadHasNoTotalsYet_data() { test::addEngineRows(); }
    void listBeingReadHasNoTotalsYet()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        for (int i = 1; i <= 6; ++i) {
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, i), i, ft(10 * (7 - i)));
        }
        JournalUnderTest j(f.db(), reg);
        j.journal.sortBy(JournalField::Receipt, false);
        j.journal.startRebuild({});
        QVERIFY(!j.journal.loadMore(2, j.messages));
        QVERIFY(j.journal.isLoading());
        QCOMPARE(j.journal.expectedRowCount(), 6);
        QCOMPARE(j.journal.heading(), QStringLiteral("Kasszel áttekintése - Teszt pénztár (6 tétel)"));
        QCOMPARE(j.journal.totals().receipts, Money());
        QCOMPARE(j.shownNumbers(), (QList<int>{1}));
        while (!j.journal.loadMore(2, j.messages)) {
        }
        QCOMPARE(j.shownNumbers(), (QList<int>{6, 5, 4, 3, 2, 1}));
        QCOMPARE(j.journal.totals().receipts, ft(210));
    }

    void headingAndClosedLabel_data() { test::addEngineRows(); }
    void headingAndClosedLabel()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.name = QStringLiteral("Házipénztár");
        setup.closedUntil = d(2024, 3, 31);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 1, ft(100));
        JournalUnderTest j(f.db(), reg);
        j.rebuild();
        QCOMPARE(j.journal.heading(), QStringLiteral("Kasszel áttekintése - Házipénztár (1 tétel)"));
        QCOMPARE(j.journal.closedPeriodLabel(), QStringLiteral("Pénztár lezárva 2024.03.31.-ig!"));
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
