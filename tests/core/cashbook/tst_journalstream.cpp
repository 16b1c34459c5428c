/*
 * Checks that JournalStream, which hands rows one at a time to a callback and returns a
 * JournalSummary, lists what a rebuilt and sorted Journal keeps for the same register: the same
 * rows, balances, over-limit marks, totals, opening and closing, on both SQLite and PostgreSQL.
 * The helpers fill a register through raw inserts and direct updates of the penzmozgasok table, so
 * gaps, repeated numbers and voided rows are present when a run starts. Numbering repair during a
 * run is checked through numberingIsConsistent, the fixture's numbers and the penzmozgasnaplo
 * history. Retry waits are replaced by lambdas that do nothing, count the calls, or record a
 * failure.
 */
#include "cashbook/journal.h"
#include "cashbook/journalstream.h"
#include "cashbookfixture.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>
#include <algorithm>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {

// One shown row reduced to what the tests compare: id, balance in whole units, the over-limit mark
// and the partner text.
struct Shown {
    qint64 id;
    qint64 balance;
    bool mark;
    QString partner;
    // Lets QCOMPARE check two lists of rows field by field, partner included.
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Renders each row as id:balance with M for a marked one, so a failed comparison prints a readable
// list; the partner is left out here and the later equality check covers it.
QString describe(const QList<Shown>& rows)
{
    QStringList out;
    for (const Shown& r : rows) {
        out << QStringLiteral("%1:%2%3").arg(r.id).arg(r.balance).arg(r.mark ? QStringLiteral("M")
                                                                             : QString());
    }
    return out.join(QLatin1Char(' '));
}

// Twelve vouchers over three years with repeated names in varied case, voided ones, a day
// above the limit and a gap in the numbering.
int fill(CashbookFixture& f)
{
    // Separate series per type, an opening of 1000 and a daily limit of 5000, which the third
    // row's day passes.
    RegisterSetup setup;
    setup.separateNumbering = true;
    setup.prefix = QStringLiteral("HP");
    setup.opening = ft(1000);
    setup.maxDailyClosing = ft(5000);
    const int reg = f.addRegister(setup);
    const struct {
        QDate date;
        VoucherType type;
        int number;
        qint64 amount;
        const char* partner;
        bool voided;
    } rows[] = {
        {d(2023, 12, 30), VoucherType::Receipt, 1, 500, "Kovács Éva", false},
        {d(2023, 12, 30), VoucherType::Payment, 1, 200, "ábel", false},
        {d(2024, 1, 2), VoucherType::Receipt, 1, 4000, "csiga", false}, // 5 300: the day ends above 5 000
        {d(2024, 1, 3), VoucherType::Payment, 1, 1000, "KOVÁCS ÉVA", false},
        {d(2024, 1, 3), VoucherType::Receipt, 2, 70, "Cukor", true},
        {d(2024, 1, 3), VoucherType::Receipt, 4, 30, "cukor", false}, // gap: should be 3
        {d(2024, 2, 1), VoucherType::Payment, 2, 30, "Zoltán", false},
        {d(2024, 2, 1), VoucherType::Payment, 3, 30, "ábel", false},
        {d(2025, 1, 1), VoucherType::Receipt, 1, 1, "csiga", false},
        {d(2025, 1, 1), VoucherType::Payment, 1, 9, "Nagy", true},
        {d(2025, 3, 1), VoucherType::Payment, 2, 5, "Nagy", false},
        {d(2025, 3, 1), VoucherType::Receipt, 2, 100, "ábel", false},
    };
    for (const auto& r : rows) {
        // Numbers go in as listed, gap included; the update then sets the partner, the voided flag
        // T or a null string, and a rate of 1, 2 or 3 taken from the id modulo 3.
        const qint64 id = f.insertRawVoucher(reg, r.type, r.date, r.number, ft(r.amount));
        f.db().exec(QStringLiteral("update penzmozgasok set ugyfelnev=?,rontott=?,arfolyam=? where id=?"),
                    {QString::fromUtf8(r.partner),
                     r.voided ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>()),
                     1.0 + double(id % 3), id});
    }
    return reg;
}

// One voucher of a numbering case.
struct CaseRow {
    QDate date;
    VoucherType type;
    int number;
    qint64 amount;
    // Only rows marked true get the voided flag in fillCase.
    bool voided = false;
};

// Numberings that break at various places, with a day above the limit (5 000) near each break.
struct NumberingCase {
    const char* name;
    bool separate;
    // Tells whether a break lies inside the year that the one-year runs list; when false, such a
    // run leaves the numbering as it is.
    bool breaksIn2024;
    // Rows in insertion order; fillCase reports their ids in the same order.
    QList<CaseRow> rows;
};

const QList<NumberingCase>& numberingCases()
{
    using T = VoucherType;
    // Built once; the data function and the test both index it by position, so the order must stay
    // the same between them.
    static const QList<NumberingCase> cases{
        {"gap in the middle of a year",
         false,
         true,
         {{d(2023, 12, 30), T::Receipt, 1, 500},
          {d(2023, 12, 30), T::Payment, 2, 200},
          {d(2024, 1, 2), T::Receipt, 1, 4000},
          {d(2024, 1, 3), T::Payment, 2, 1000},
          {d(2024, 1, 3), T::Receipt, 3, 70, true},
          {d(2024, 1, 4), T::Receipt, 5, 30},
          {d(2024, 2, 1), T::Payment, 6, 30},
          {d(2025, 1, 1), T::Receipt, 1, 1}}},
        // The repeated key comes right after the row that waits for its mark: a renumbering may
        // put either of the two first.
        {"repeated number in the middle of a year",
         false,
         true,
         {{d(2023, 12, 30), T::Receipt, 1, 500},
          {d(2024, 1, 2), T::Receipt, 1, 4000},
          {d(2024, 1, 2), T::Receipt, 2, 300},
          {d(2024, 1, 3), T::Payment, 3, 1000},
          {d(2024, 1, 3), T::Payment, 3, 2000},
          {d(2024, 1, 3), T::Receipt, 4, 30},
          {d(2024, 3, 1), T::Payment, 5, 30}}},
        {"break at the first row",
         false,
         false,
         {{d(2023, 5, 2), T::Receipt, 2, 6000},
          {d(2023, 5, 3), T::Payment, 3, 100},
          {d(2024, 1, 2), T::Receipt, 1, 4000},
          {d(2024, 1, 3), T::Payment, 2, 1000}}},
        {"break at the last row",
         false,
         true,
         {{d(2023, 12, 30), T::Receipt, 1, 500},
          {d(2024, 1, 2), T::Receipt, 1, 4900},
          {d(2024, 1, 3), T::Payment, 2, 1000},
          {d(2024, 1, 3), T::Receipt, 3, 70},
          {d(2024, 1, 9), T::Receipt, 5, 30}}},
        // Separate series: the payments break while the receipts run on.
        {"separate numbering, gap among the payments",
         true,
         true,
         {{d(2023, 12, 30), T::Receipt, 1, 500},
          {d(2023, 12, 30), T::Payment, 1, 200},
          {d(2024, 1, 2), T::Receipt, 1, 4000},
          {d(2024, 1, 3), T::Payment, 1, 1000},
          {d(2024, 1, 3), T::Receipt, 2, 70, true},
          {d(2024, 1, 4), T::Payment, 3, 30},
          {d(2024, 1, 4), T::Receipt, 3, 30},
          {d(2024, 2, 1), T::Payment, 4, 30},
          {d(2025, 1, 1), T::Receipt, 1, 1}}},
    };
    return cases;
}

// The case's register in a database of its own; `ids` gets the vouchers in the case's order.
int fillCase(CashbookFixture& f, const NumberingCase& c, QList<qint64>& ids)
{
    RegisterSetup setup;
    setup.separateNumbering = c.separate;
    setup.opening = ft(1000);
    setup.maxDailyClosing = ft(5000);
    const int reg = f.addRegister(setup);
    for (const CaseRow& r : c.rows) {
        ids << f.insertRawVoucher(reg, r.type, r.date, r.number, ft(r.amount));
        // Only the rontott flag is patched; everything else stays as inserted.
        if (r.voided) {
            f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {ids.last()});
        }
    }
    return reg;
}

// The renumbering history of a register, without the time and the workstation.
QStringList renumberingHistory(Database& db, int reg)
{
    // Six columns, ordered by id so the entries come in the order they were logged.
    QSqlQuery q = db.exec(QStringLiteral("select muvelet,datum,tipus,sorszamtol,sorszamig,eltolas from "
                                         "penzmozgasnaplo where penztarid=? order by id"),
                          {reg});
    QStringList out;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i) {
            fields << q.value(i).toString();
        }
        // Fields are joined with slashes; a null column becomes an empty field.
        out << fields.join(QLatin1Char('/'));
    }
    return out;
}
} // namespace

class TestJournalStream : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    // Whatever the order and filter, the streamed rows are the rows of the kept journal, with
    // the same balances, marks and totals.
    void streamMatchesTheJournal_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<bool>("byName");
        // Each engine gets every field in both directions, plus two runs filtered by partner.
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            for (const JournalFieldInfo& info : AllJournalFields()) {
                for (bool desc : {false, true}) {
                    QTest::addRow("%s %s %s", engine, qPrintable(info.name), desc ? "desc" : "asc")
                        << e << int(info.field) << desc << false;
                }
            }
            QTest::addRow("%s by name, chronological", engine)
                << e << int(JournalField::Date) << false << true;
            QTest::addRow("%s by name, balance desc", engine)
                << e << int(JournalField::Balance) << true << true;
        }
    }
    void streamMatchesTheJournal()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, field);
        QFETCH(bool, descending);
        QFETCH(bool, byName);
        CashbookFixture f(e);
        const int reg = fill(f);
        JournalCriteria c;
        if (byName) {
            // With this partner filter only some rows are listed, so the fixed row count and
            // closing checks further down are skipped.
            c.texts.partner.text = QStringLiteral("*a*");
            c.texts.partner.mode = TextMatch::StartsWith;
        }
        ScriptedMessages messages;
        JournalStream stream(f.db(), reg);
        // A wait that does nothing keeps retries from sleeping.
        stream.setRetryWait([](int) {});
        QList<Shown> streamed;
        const JournalSummary summary = stream.run(
            c, JournalField(field), descending, messages,
            [&](const JournalRow& r, const JournalTextBuffer& texts) {
                // The partner ref is resolved through the text buffer passed alongside the row.
                streamed.append({r.id, r.balance.wholePart(), r.overDailyLimit, texts.text(r.partner)});
            });

        // Built after the stream has run, so the kept journal reads the numbering as the stream
        // left it.
        Journal journal(f.db(), reg);
        journal.setRetryWait([](int) {});
        journal.rebuild(c, messages);
        journal.sortBy(JournalField(field), descending);
        QList<Shown> kept;
        for (int p = 0; p < journal.rowCount(); ++p) {
            const JournalRow& r = journal.rowAt(p);
            kept.append({r.id, r.balance.wholePart(), r.overDailyLimit, journal.text(r.partner)});
        }
        // The text form first gives a readable diff; the full comparison then adds the partner.
        QCOMPARE(describe(streamed), describe(kept));
        QCOMPARE(streamed, kept);
        QCOMPARE(summary.rows, qint64(kept.size()));
        QCOMPARE(summary.totals.receipts, journal.totals().receipts);
        QCOMPARE(summary.totals.payments, journal.totals().payments);
        QCOMPARE(summary.opening, journal.periodOpening());
        QCOMPARE(summary.closing, journal.periodClosing());
        // No message was raised, not even for the repaired gap.
        QVERIFY(messages.messages().isEmpty());
        if (!byName) {
            QVERIFY(test::numberingIsConsistent(f.db(), reg)); // the gap was repaired by the stream
            // All twelve vouchers are listed, voided ones included.
            QCOMPARE(kept.size(), 12);
            // The voided 70 and 9 stay out of the balance: 1000 + 500 - 200 + 4000 - 1000 + 30 -
            // 60 + 1 - 5 + 100 = 4366.
            QCOMPARE(summary.closing,
                     std::optional<Money>(ft(1000 + 500 - 200 + 4000 - 1000 + 30 - 60 + 1 - 5 + 100)));
        }
    }

    // Sorted by voucher number, the kept journal and the stream both follow the number's value
    // past five digits (2024-100000 after 2024-99999), years first, then the type letter.
    void voucherNumbersSortByValue_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<bool>("descending");
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (bool separate : {false, true}) {
                for (bool desc : {false, true}) {
                    QTest::addRow("%s %s %s", e == DbEngine::Sqlite ? "sqlite" : "postgres",
                                  separate ? "separate" : "joint", desc ? "desc" : "asc")
                        << e << separate << desc;
                }
            }
        }
    }
    void voucherNumbersSortByValue()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(bool, separate);
        QFETCH(bool, descending);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.separateNumbering = separate;
        // Starting at 99998 makes the third receipt reach 100000, past five digits.
        setup.startReceipt = 99998;
        // With joint numbering both types continue one series from 99998.
        setup.startPayment = separate ? 1 : 99998;
        setup.opening = ft(1000);
        const int reg = f.addRegister(setup);
        // Inserted in chronological order; `expected` lists the positions in number order.
        QList<qint64> ids;
        QList<int> expected;
        if (separate) {
            ids << f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 2), 1, ft(1))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 3), 99998, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 4), 99999, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 100000, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 6), 2, ft(1))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2025, 1, 2), 1, ft(100));
            // Within a year receipts come before payments, so the first payment (position 0)
            // follows the three receipts, then the second payment, and the next year's receipt
            // comes last.
            expected = {1, 2, 3, 0, 4, 5};
        } else {
            ids << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 2), 99998, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 3), 99999, ft(1))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 4), 100000, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 100001, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2025, 1, 2), 1, ft(100));
            // In one series the number order is the chronological order.
            expected = {0, 1, 2, 3, 4};
        }
        QList<qint64> expectedIds;
        for (int i : expected) {
            expectedIds << ids[i];
        }
        if (descending) {
            // No two keys are equal, so descending is the exact reverse.
            std::reverse(expectedIds.begin(), expectedIds.end());
        }

        ScriptedMessages messages;
        JournalStream stream(f.db(), reg);
        stream.setRetryWait([](int) {});
        QList<qint64> streamed;
        stream.run(JournalCriteria(), JournalField::Number, descending, messages,
                   [&](const JournalRow& r, const JournalTextBuffer&) { streamed << r.id; });
        QCOMPARE(streamed, expectedIds);

        Journal journal(f.db(), reg);
        journal.setRetryWait([](int) {});
        journal.rebuild(JournalCriteria(), messages);
        journal.sortBy(JournalField::Number, descending);
        QList<qint64> kept;
        for (int p = 0; p < journal.rowCount(); ++p) {
            kept << journal.rowAt(p).id;
        }
        QCOMPARE(kept, expectedIds);
        QVERIFY(messages.messages().isEmpty());
    }

    // A break in the numbering met while streaming — in the middle of a year, at the first row,
    // at the last row, in one series of two — gives what the kept journal gives on the same data:
    // the same rows with the repaired numbers, balances and marks, the same totals, and the same
    // repair with the same history.
    void breakInTheNumberingGivesTheJournalsList_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<bool>("oneYear");
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            // Every case runs over the whole history and over one year only.
            for (int i = 0; i < numberingCases().size(); ++i) {
                for (bool oneYear : {false, true}) {
                    QTest::addRow("%s %s, %s", e == DbEngine::Sqlite ? "sqlite" : "postgres",
                                  numberingCases()[i].name, oneYear ? "2024" : "whole history")
                        << e << i << oneYear;
                }
            }
        }
    }
    void breakInTheNumberingGivesTheJournalsList()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, caseIndex);
        QFETCH(bool, oneYear);
        const NumberingCase& numberingCase = numberingCases()[caseIndex];
        JournalCriteria c;
        if (oneYear) {
            c.from = d(2024, 1, 1);
            c.to = d(2024, 12, 31);
        }
        // A row as shown: its place in the case, number, balance and mark.
        auto shown = [](const QList<qint64>& ids, const JournalRow& r) {
            return QStringLiteral("%1:%2:%3%4")
                .arg(ids.indexOf(r.id))
                .arg(r.number)
                .arg(r.balance.wholePart())
                .arg(r.overDailyLimit ? QStringLiteral("M") : QString());
        };

        // Each side gets its own database with the same rows, so both repair the same break
        // independently.
        CashbookFixture streamed(e);
        QList<qint64> streamedIds;
        const int streamedReg = fillCase(streamed, numberingCase, streamedIds);
        ScriptedMessages streamMessages;
        JournalStream stream(streamed.db(), streamedReg);
        // Any retry records a failure: the first repair attempt is expected to succeed.
        stream.setRetryWait([](int) { QFAIL("the first repair succeeds"); });
        QStringList streamedRows;
        const JournalSummary summary = stream.run(
            c, JournalField::Date, false, streamMessages,
            [&](const JournalRow& r, const JournalTextBuffer&) { streamedRows << shown(streamedIds, r); });

        CashbookFixture kept(e);
        QList<qint64> keptIds;
        const int keptReg = fillCase(kept, numberingCase, keptIds);
        ScriptedMessages journalMessages;
        Journal journal(kept.db(), keptReg);
        // Left in its default order, which the stream's ascending date order must match.
        journal.rebuild(c, journalMessages);
        QStringList keptRows;
        for (int p = 0; p < journal.rowCount(); ++p) {
            keptRows << shown(keptIds, journal.rowAt(p));
        }

        QCOMPARE(streamedRows, keptRows);
        QCOMPARE(summary.rows, qint64(journal.rowCount()));
        QCOMPARE(summary.totals.receipts, journal.totals().receipts);
        QCOMPARE(summary.totals.payments, journal.totals().payments);
        QCOMPARE(summary.opening, journal.periodOpening());
        QCOMPARE(summary.closing, journal.periodClosing());
        QVERIFY(!summary.numberingUnrepaired);
        QVERIFY(streamMessages.messages().isEmpty());
        // A one-year run repairs only when the break lies in that year; a run over the whole
        // history repairs in every case.
        const bool repaired = !oneYear || numberingCase.breaksIn2024;
        QCOMPARE(test::numberingIsConsistent(streamed.db(), streamedReg), repaired);
        // Both databases end with the same numbers and, below, with the same history entries.
        QCOMPARE(streamed.numbers(streamedReg), kept.numbers(keptReg));
        const QStringList history = renumberingHistory(streamed.db(), streamedReg);
        // A history entry exists exactly when a repair happened.
        QCOMPARE(!history.isEmpty(), repaired);
        QCOMPARE(history, renumberingHistory(kept.db(), keptReg));
    }

    // A break the repair cannot mend (inside the closed period): three tries, two waits, one
    // warning, and then every row as the kept journal lists it.
    void unrepairableBreakWarnsAndListsEveryRow_data() { test::addEngineRows(); }
    void unrepairableBreakWarnsAndListsEveryRow()
    {
        KASSZEL_FETCH_ENGINE(e);
        auto fillClosed = [](CashbookFixture& f) {
            RegisterSetup setup;
            // The gap between 1 and 3 falls inside the closed period, so the repair cannot
            // renumber it.
            setup.closedUntil = d(2024, 6, 30);
            const int reg = f.addRegister(setup);
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 1, ft(100));
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 2, 5), 3, ft(100));
            f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 8, 5), 4, ft(50));
            f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 8, 6), 5, ft(20));
            return reg;
        };
        CashbookFixture f(e);
        const int reg = fillClosed(f);
        ScriptedMessages messages;
        JournalStream stream(f.db(), reg);
        int waits = 0;
        // Counts the waits instead of sleeping.
        stream.setRetryWait([&](int) { ++waits; });
        QList<qint64> balances;
        const JournalSummary summary = stream.run(
            JournalCriteria(), JournalField::Date, false, messages,
            [&](const JournalRow& r, const JournalTextBuffer&) { balances << r.balance.wholePart(); });
        QVERIFY(summary.numberingUnrepaired);
        // Three tries leave two waits between them.
        QCOMPARE(waits, 2);
        QCOMPARE(messages.texts(), QStringList{journalmessages::renumberFailed});
        // No opening balance is set: 100, 100 + 100, 200 - 50, 150 - 20.
        QCOMPARE(balances, (QList<qint64>{100, 200, 150, 130}));
        QCOMPARE(summary.rows, 4);
        QCOMPARE(summary.closing, std::optional<Money>(ft(130)));
        // The numbers stay as inserted.
        QCOMPARE(f.numbers(reg), (QList<int>{1, 3, 4, 5}));
    }

    // A list of one year takes its first number as found. When a later break makes the repair
    // renumber rows already handed on, the list stops with an error instead of going on with
    // numbers that no longer match them; the repair itself stands.
    void repairThatRenumbersHandedRowsStopsTheList_data() { test::addEngineRows(); }
    void repairThatRenumbersHandedRowsStopsTheList()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        // Number 1 is alone in its year; the listed year begins at 2 and jumps from 4 to 6.
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2023, 3, 1), 1, ft(100));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 2, ft(100));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 6), 3, ft(100));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 7), 4, ft(100));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 8), 6, ft(100));
        JournalCriteria c;
        c.from = d(2024, 1, 1);
        c.to = d(2024, 12, 31);
        ScriptedMessages messages;
        JournalStream stream(f.db(), reg);
        stream.setRetryWait([](int) {});
        QList<int> handed;
        // The run is expected to throw DbError rather than return.
        try {
            stream.run(c, JournalField::Date, false, messages,
                       [&](const JournalRow& r, const JournalTextBuffer&) { handed << r.number; });
            QFAIL("the list went on");
        } catch (const DbError& error) {
            QCOMPARE(error.message(), journalmessages::handedRowsRenumbered);
        }
        // Two rows went out, with their numbers as found, before the stop.
        QCOMPARE(handed, (QList<int>{2, 3}));
        // The repair restarted the listed year at 1, so the rows handed as 2 and 3 now carry 1 and
        // 2.
        QCOMPARE(f.numbers(reg), (QList<int>{1, 1, 2, 3, 4}));
        // The stop is reported only through the thrown error, with no message.
        QVERIFY(messages.messages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJournalStream)
#include "tst_journalstream.moc"
