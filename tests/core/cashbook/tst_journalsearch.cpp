// Incremental search over the journal's shown rows.
#include "cashbook/journal.h"
#include "cashbook/journalsearch.h"
#include "cashbookfixture.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;

// Each test builds its own register and journal, so a sort in one test never carries into another.
class TestJournalSearch : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void findsTheFirstShownMatch_data();
    void findsTheFirstShownMatch();
    void followsTheShownOrder();
    void passesRunsOfEqualCells();

  private:
    // The expected texts below, such as 1234,5 with a decimal comma and dates written with dots,
    // are written for the Hungarian locale this member names.
    test::HungarianLocale m_locale;
};

namespace {

// Receipts of a euro register: Kovács 12,50, Nagy 1 234,50, kovács (lower case) 7, Ádám 99,99.
struct SearchFixture {
    test::CashbookFixture book{DbEngine::Sqlite};
    int reg = 0;
    ScriptedMessages messages;
    // Built only after the vouchers are saved and reg is known.
    std::unique_ptr<Journal> journal;

    SearchFixture()
    {
        test::RegisterSetup setup;
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 2;
        reg = book.addRegister(setup);
        // Going by the struct comment, 125000 units shows as 12,50, so 12345000 is 1 234,50 and
        // 999900 is 99,99.
        book.saveVoucher(reg, VoucherType::Receipt, QDate(2024, 3, 1), Money::fromUnits(125000),
                         QStringLiteral("Kovács Béla"));
        book.saveVoucher(reg, VoucherType::Receipt, QDate(2024, 3, 2), Money::fromUnits(12345000),
                         QStringLiteral("Nagy Éva"));
        book.saveVoucher(reg, VoucherType::Receipt, QDate(2024, 3, 5), Money::fromWhole(7),
                         QStringLiteral("kovács anna"));
        book.saveVoucher(reg, VoucherType::Receipt, QDate(2024, 4, 1), Money::fromUnits(999900),
                         QStringLiteral("Ádám"));
        journal = std::make_unique<Journal>(book.db(), reg);
        // Default criteria filter nothing, so the four rows sit at positions 0 to 3 in date order.
        journal->rebuild(JournalCriteria(), messages);
    }
};

} // namespace

void TestJournalSearch::findsTheFirstShownMatch_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    // The shown row index the search should land on, or -1 when no row matches.
    QTest::addColumn<int>("position");

    // Upper case with an accent finds the lower-case row at 2, so letter case is ignored; row 0 is
    // passed because its second word does not start with A.
    QTest::addRow("name, any letter case") << int(JournalField::Partner) << "KOVÁCS A" << 2;
    QTest::addRow("name prefix") << int(JournalField::Partner) << "kov" << 0;
    // Without the accent nothing matches, so accented letters are not folded.
    QTest::addRow("accents count") << int(JournalField::Partner) << "Adam" << -1;
    // The cell shows 1 234,50; the typed text matches without the grouping space or the trailing
    // zero.
    QTest::addRow("amount as typed, no grouping") << int(JournalField::Receipt) << "1234,5" << 1;
    QTest::addRow("amount whole part") << int(JournalField::Receipt) << "99" << 3;
    // A point is taken like the decimal comma, reaching 12,50 at row 0.
    QTest::addRow("amount with a point") << int(JournalField::Receipt) << "12.5" << 0;
    QTest::addRow("date as shown") << int(JournalField::Date) << "2024.03.05" << 2;
    QTest::addRow("month of a date") << int(JournalField::Date) << "2024.04" << 3;
    QTest::addRow("voucher number") << int(JournalField::Number) << "2024-00003" << 2;
    QTest::addRow("nothing matches") << int(JournalField::Partner) << "Zoltán" << -1;
    // An empty text yields 0, the top row, rather than -1.
    QTest::addRow("empty search stays on top") << int(JournalField::Partner) << "" << 0;
}

void TestJournalSearch::findsTheFirstShownMatch()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, position);
    SearchFixture f;
    QCOMPARE(FindInJournal(*f.journal, JournalField(field), typed), position);
}

void TestJournalSearch::followsTheShownOrder()
{
    SearchFixture f;
    f.journal->sortBy(JournalField::Partner, true);
    // Descending by name: Nagy Éva, Kovács Béla, kovács anna, Ádám.
    const int found = FindInJournal(*f.journal, JournalField::Partner, QStringLiteral("kov"));
    // The first kov name in descending order is at 1; position 0 holds the name that does not
    // match.
    QCOMPARE(found, 1);
    QCOMPARE(f.journal->text(f.journal->rowAt(found).partner), QStringLiteral("Kovács Béla"));
    // Ascending, the accented name sorts first, so a kov name again comes at position 1.
    f.journal->sortBy(JournalField::Partner, false);
    QCOMPARE(FindInJournal(*f.journal, JournalField::Partner, QStringLiteral("kov")), 1);
}

void TestJournalSearch::passesRunsOfEqualCells()
{
    // Sorted by the searched field, equal cells follow each other; the cell after a run that
    // did not match must still be looked at.
    test::CashbookFixture book{DbEngine::Sqlite};
    const int reg = book.addRegister();
    for (int day = 1; day <= 3; ++day) {
        book.saveVoucher(reg, VoucherType::Receipt, QDate(2024, 5, day), Money::fromWhole(7),
                         QStringLiteral("Kis Anna"));
    }
    book.saveVoucher(reg, VoucherType::Receipt, QDate(2024, 5, 3), Money::fromWhole(75),
                     QStringLiteral("Kis Béla"));
    ScriptedMessages messages;
    Journal journal(book.db(), reg);
    journal.rebuild(JournalCriteria(), messages);
    // Ascending by receipt, the three 7s come first and 75 last; cells showing 7 do not start with
    // 75, so the search must step past the whole run to reach 3.
    journal.sortBy(JournalField::Receipt, false);
    QCOMPARE(FindInJournal(journal, JournalField::Receipt, QStringLiteral("75")), 3);
    // Typing 7 stops at the first row of the run.
    QCOMPARE(FindInJournal(journal, JournalField::Receipt, QStringLiteral("7")), 0);
    journal.sortBy(JournalField::Partner, false);
    QCOMPARE(FindInJournal(journal, JournalField::Partner, QStringLiteral("Kis B")), 3);
    journal.sortBy(JournalField::Date, false);
    // Two rows share the third day; the first of them, at 2, is the answer.
    QCOMPARE(FindInJournal(journal, JournalField::Date, QStringLiteral("2024.05.03")), 2);
}

QTEST_GUILESS_MAIN(TestJournalSearch)
#include "tst_journalsearch.moc"
