/*
 * Checks JournalModel, the table model over a built Journal. It covers how a layout (one line or
 * three, forint or foreign currency, with or without rates) maps to a code, a saved grid key and a
 * default column list. It also covers how the model renders cells, row states, totals and sorting
 * for one such layout. The last test drives the step-by-step path, where Journal::startRebuild is
 * followed by model.reload and repeated loadMore calls, and checks which model signals a view
 * would receive.
 */
#include "cashbook/journalmodel.h"
#include "cashbookfixture.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {
using F = JournalField;
} // namespace

// The Hungarian locale lives as long as the test object, so every text compared below is formatted
// the same way, such as "1 234,50 EUR".
class TestJournalModel : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void layoutCodes_data()
    {
        QTest::addColumn<bool>("threeLines");
        QTest::addColumn<bool>("forint");
        QTest::addColumn<bool>("rates");
        QTest::addColumn<QString>("code");
        // Forint outranks rates: forint with rates on still gives the KEREK suffix, and ARFOLYAM
        // appears only for a foreign currency with rates.
        QTest::addRow("simple forint") << false << true << true << "SIMPLE-KEREK";
        QTest::addRow("full foreign with rates") << true << false << true << "FULL-ARFOLYAM";
        QTest::addRow("simple foreign without rates") << false << false << false << "SIMPLE";
        QTest::addRow("full forint") << true << true << false << "FULL-KEREK";
        QTest::addRow("simple foreign with rates") << false << false << true << "SIMPLE-ARFOLYAM";
    }
    void layoutCodes()
    {
        QFETCH(bool, threeLines);
        QFETCH(bool, forint);
        QFETCH(bool, rates);
        QFETCH(QString, code);
        const JournalLayout layout = JournalLayoutOf(threeLines, forint, rates);
        QCOMPARE(JournalLayoutCode(layout), code);
        // The grid key is the code behind the fixed "Kasszel V2 " prefix, so renaming a code also
        // renames its key.
        QCOMPARE(JournalGridLayoutKey(layout), QStringLiteral("Kasszel V2 ") + code);
    }

    // Which columns a layout shows: the rate and forint totals only with rates, the rounding
    // only in forint, line 2 and 3 only with three lines.
    void layoutColumns()
    {
        QCOMPARE(JournalDefaultFields({false, JournalLayout::Extra::Rounding}),
                 (QList<F>{F::Date, F::Number, F::Partner, F::Title1, F::DocumentNumber1, F::Text1,
                           F::Receipt, F::Payment, F::Balance, F::Rounding, F::Attachments}));
        // In the three-line rate layout, the per-line base amounts take the place of the base
        // total, and the rate column sits right after the balance.
        const QList<F> fullRate = JournalDefaultFields({true, JournalLayout::Extra::Rate});
        QVERIFY(fullRate.contains(F::Rate) && fullRate.contains(F::Amount3Base) &&
                fullRate.contains(F::Text3));
        QVERIFY(!fullRate.contains(F::AmountTotalBase) && !fullRate.contains(F::Rounding));
        QCOMPARE(fullRate.indexOf(F::Rate), fullRate.indexOf(F::Balance) + 1);
        QCOMPARE(fullRate.last(), F::Attachments);
        // The one-line rate layout shows a single base total instead of per-line amounts.
        const QList<F> simpleRate = JournalDefaultFields({false, JournalLayout::Extra::Rate});
        QVERIFY(simpleRate.contains(F::AmountTotalBase) && !simpleRate.contains(F::Amount1));
        // A line-numbered caption gets its "(1)" only when the layout has three lines.
        QCOMPARE(JournalFieldCaption(F::Title1, {true, JournalLayout::Extra::None}),
                 QStringLiteral("Jogcím (1)"));
        QCOMPARE(JournalFieldCaption(F::Title1, {false, JournalLayout::Extra::None}),
                 QStringLiteral("Jogcím"));
    }

    void cellsStatesAndTotals()
    {
        CashbookFixture f(DbEngine::Sqlite);
        RegisterSetup setup;
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 2;
        setup.closedUntil = d(2024, 1, 31);
        setup.opening = ft(10);
        const int reg = f.addRegister(setup);
        // Money counts ten-thousandths here: 12 345 000 units is 1 234,50.
        const qint64 receipt = f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), 1,
                                                  Money::fromUnits(12345000)); // 1 234.50
        const qint64 voided = f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 2, 1), 2, ft(5));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 2, 2), 3, ft(2000));
        // The voided payment stays listed, so there are three rows, but it does not move the
        // balance.
        f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {voided});
        f.db().exec(QStringLiteral("update penzmozgasok set arfolyam=400.5"));
        Journal journal(f.db(), reg);
        ScriptedMessages m;
        journal.rebuild({}, m);
        JournalModel model(journal, {false, JournalLayout::Extra::Rate});
        QCOMPARE(model.rowCount(), 3);
        const int bev = int(model.columns().indexOf(F::Receipt));
        const int bal = int(model.columns().indexOf(F::Balance));
        const int rate = int(model.columns().indexOf(F::Rate));
        const int base = int(model.columns().indexOf(F::AmountTotalBase));
        QCOMPARE(model.data(model.index(0, bev)).toString(), QStringLiteral("1 234,50 EUR"));
        // Running balance: 10 opening + 1 234,50 − 2 000 = −755,50, with the voided 5 left out.
        QCOMPARE(model.data(model.index(2, bal)).toString(), QStringLiteral("-755,50 EUR"));
        QCOMPARE(model.data(model.index(0, rate)).toString(), QStringLiteral("400,5000"));
        // 1 234,50 × 400,5 = 494 417,25, shown in whole forints.
        QCOMPARE(model.data(model.index(0, base)).toString(), QStringLiteral("494 417 Ft")); // 1234.5 × 400.5
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2024.01.10."));
        QCOMPARE(model.headerData(bev, Qt::Horizontal).toString(), QStringLiteral("Bevétel"));
        // Row 0 falls on or before closedUntil, row 1 is the voided one, and row 2 is the one
        // whose balance is below zero.
        QCOMPARE(model.rowState(0), JournalRowState::Closed);
        QCOMPARE(model.rowState(1), JournalRowState::Voided);
        QCOMPARE(model.rowState(2), JournalRowState::Warning);
        // Period totals leave out the opening: 1 234,50 − 2 000,00 = −765,50, and the closing text
        // adds the 10 back to give −755,50.
        QCOMPARE(
            model.totalsTexts(),
            (QStringList{QStringLiteral("Időszak bevétel, kiadás, összesen:"), QStringLiteral("1 234,50 EUR"),
                         QStringLiteral("2 000,00 EUR"), QStringLiteral("-765,50 EUR")}));
        QCOMPARE(model.openingText(), QStringLiteral("10,00 EUR"));
        QCOMPARE(model.closingText(), QStringLiteral("-755,50 EUR"));

        model.sort(bev, Qt::DescendingOrder);
        QCOMPARE(model.sortLabel(), QStringLiteral("Sorrend: Bevétel szerint csökkenő"));
        QCOMPARE(model.data(model.index(0, bev)).toString(), QStringLiteral("1 234,50 EUR"));
        QCOMPARE(model.data(model.index(0, 0), JournalModel::IdRole).toLongLong(), receipt);
        // The balance travels with its voucher: 10 + 1 234,50 = 1 244,50, the same as in date
        // order.
        QCOMPARE(model.data(model.index(0, bal)).toString(), QStringLiteral("1 244,50 EUR"));
    }

    // A list read in steps reaches the view as appended rows, so where the user stands and
    // what is on screen stay; once whole in another order than the dates', the view starts over.
    void rowsReadInStepsAreAppended()
    {
        CashbookFixture f(DbEngine::Sqlite);
        const int reg = f.addRegister();
        for (int i = 1; i <= 7; ++i) {
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, i), i, ft(i));
        }
        Journal journal(f.db(), reg);
        ScriptedMessages m;
        JournalModel model(journal, {false, JournalLayout::Extra::Rounding});
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        // startRebuild with reload leaves the model empty and emits the one reset; rows arrive
        // only through loadMore.
        journal.startRebuild({});
        model.reload();
        QCOMPARE(model.rowCount(), 0);
        // False means rows are still unread; after each call the model holds everything the
        // journal has read so far.
        QVERIFY(!model.loadMore(3, m));
        QCOMPARE(model.rowCount(), journal.rowCount());
        const int first = model.rowCount();
        QVERIFY(first > 0);
        while (!model.loadMore(3, m)) {
        }
        QCOMPARE(model.rowCount(), 7);
        // A date-ordered list only grows by inserts, and the last insert ends at row 6, the
        // seventh voucher.
        QCOMPARE(resets.count(), 1);
        QVERIFY(inserts.count() >= 2);
        QCOMPARE(inserts.last().at(2).toInt(), 6);
        QCOMPARE(model.data(model.index(6, 0), JournalModel::IdRole).toLongLong(), journal.rowAt(6).id);

        // With true the largest receipt, 7 Ft, comes first.
        journal.sortBy(JournalField::Receipt, true);
        journal.startRebuild({});
        model.reload();
        while (!model.loadMore(3, m)) {
        }
        // Two more resets: one from reload, and one when the complete list turns out to be in
        // receipt order rather than date order.
        QCOMPARE(resets.count(), 3);
        QCOMPARE(model.data(model.index(0, int(model.columns().indexOf(F::Receipt)))).toString(),
                 QStringLiteral("7 Ft"));
    }
};

QTEST_GUILESS_MAIN(TestJournalModel)
#include "tst_journalmodel.moc"
