/*
 * Tests ComputeTurnoverSummary by recomputing its answer in a plain loop. Each data row pairs a
 * Criteria lambda that fills in a TurnoverCriteria with a Matches predicate that picks the same
 * fixture entries. The test sums receipts and payments per register over the non-voided matching
 * entries, then compares row count, per-row amounts and names, the filter description and the
 * footer totals. The totals are expected only when every row shares one currency. A second test
 * checks the grid texts and caption built by TurnoverSummaryTable, and a denied register passed as
 * a callback.
 */
#include "summaries/turnoversummary.h"
#include "summaryfixture.h"

#include <QTest>
#include <functional>

using namespace kasszel;
using test::d;
using test::ft;
using test::SummaryFixture;

namespace {
using Criteria = std::function<void(TurnoverCriteria&, const SummaryFixture&)>;
using Matches = std::function<bool(const SummaryFixture::Entry&, const SummaryFixture&)>;
} // namespace

// Registers the std::function aliases with Qt's metatype system so that they can serve as QTest
// data columns.
Q_DECLARE_METATYPE(Criteria)
Q_DECLARE_METATYPE(Matches)

// Receipts, payments and their difference per register over the vouchers that match the
// criteria, against the fixture's vouchers filtered and summed in a plain loop.
class TestTurnoverSummary : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void agreesWithPlainSums_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<Matches>("matches");
        QTest::addColumn<QString>("description");
        // Each case holds its tag, the criteria setter, the equivalent predicate, and the expected
        // description joined with spaces. An empty description is not compared.
        const QList<std::tuple<const char*, Criteria, Matches, QString>> cases{
            {"everything", [](TurnoverCriteria&, const SummaryFixture&) {},
             [](const SummaryFixture::Entry&, const SummaryFixture&) { return true; }, QString()},
            {"one year",
             [](TurnoverCriteria& c, const SummaryFixture&) {
                 c.from = d(2024, 1, 1);
                 c.to = d(2024, 12, 31);
             },
             [](const SummaryFixture::Entry& e, const SummaryFixture&) { return e.date.year() == 2024; },
             QStringLiteral("a dátum 2024.01.01. - 2024.12.31.")},
            {"partner equals",
             [](TurnoverCriteria& c, const SummaryFixture&) {
                 // The mode is left at its default of Equals; the lower-case text must still match
                 // the capitalised partner, so equality ignores case.
                 c.texts.partner.text = QStringLiteral("kovács béla");
             },
             [](const SummaryFixture::Entry& e, const SummaryFixture&) {
                 return e.partner == QStringLiteral("Kovács Béla");
             },
             {}},
            {"partner starts with",
             [](TurnoverCriteria& c, const SummaryFixture&) {
                 c.texts.partner.text = QStringLiteral("Kovács Bél");
                 c.texts.partner.mode = TextMatch::StartsWith;
             },
             [](const SummaryFixture::Entry& e, const SummaryFixture&) {
                 return e.partner.startsWith("Kovács Bél");
             },
             {}},
            {"partner contains",
             [](TurnoverCriteria& c, const SummaryFixture&) {
                 // Contains also ignores case: "kft" must find partners containing "Kft".
                 c.texts.partner.text = QStringLiteral("kft");
                 c.texts.partner.mode = TextMatch::Contains;
             },
             [](const SummaryFixture::Entry& e, const SummaryFixture&) { return e.partner.contains("Kft"); },
             {}},
            {"title of a second item line",
             [](TurnoverCriteria& c, const SummaryFixture&) {
                 // The title criterion must match an item line other than the first, so the
                 // predicate checks title2.
                 c.texts.title.text = QStringLiteral("Bérleti díj");
             },
             [](const SummaryFixture::Entry& e, const SummaryFixture&) { return e.title2 == "Bérleti díj"; },
             {}},
            {"registers checked",
             [](TurnoverCriteria& c, const SummaryFixture& f) {
                 // A register entry's code holds the register id as text; only the euro and huf
                 // registers stay checked.
                 for (FilterGroupEntry& r : c.registers) {
                     r.checked = r.code.toInt() == f.euro || r.code.toInt() == f.huf;
                 }
             },
             [](const SummaryFixture::Entry& e, const SummaryFixture& f) {
                 return e.registerId == f.euro || e.registerId == f.huf;
             },
             {}},
            {"currency checked and a month",
             [](TurnoverCriteria& c, const SummaryFixture&) {
                 // Only the Ft currency stays checked; the predicate expects that to select the
                 // forint register's vouchers.
                 for (FilterGroupEntry& r : c.currencies) {
                     r.checked = r.code == QLatin1String("Ft");
                 }
                 c.from = d(2024, 3, 1);
                 c.to = d(2024, 3, 31);
             },
             [](const SummaryFixture::Entry& e, const SummaryFixture& f) {
                 return e.registerId == f.forint && e.date.month() == 3 && e.date.year() == 2024;
             },
             {}},
        };
        for (const char* engine : {"sqlite", "postgres"}) {
            for (const auto& [name, criteria, matches, description] : cases) {
                QTest::addRow("%s: %s", engine, name)
                    << (qstrcmp(engine, "sqlite") == 0 ? DbEngine::Sqlite : DbEngine::Postgres) << criteria
                    << matches << description;
            }
        }
    }
    void agreesWithPlainSums()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(Criteria, criteria);
        QFETCH(Matches, matches);
        QFETCH(QString, description);
        SummaryFixture f(e);
        // Period code "-" leaves both dates invalid, unlike "EV" in tableAsShown, so each case
        // starts from an unbounded period.
        TurnoverCriteria c = InitialTurnoverCriteria(f.db(), QStringLiteral("-"), d(2026, 5, 5));
        QVERIFY(!c.from.isValid() && !c.to.isValid());
        criteria(c, f);
        const TurnoverSummary s = ComputeTurnoverSummary(f.db(), c);

        // Keyed by register id; first is the receipts total and second the payments total.
        QMap<int, std::pair<Money, Money>> expected;
        for (const SummaryFixture::Entry& v : f.entries) {
            if (!v.voided && matches(v, f)) {
                expected[v.registerId].first += v.receipt;
                expected[v.registerId].second += v.payment;
            }
        }
        // A register with no matching voucher must have no row at all.
        QCOMPARE(s.rows.size(), expected.size());
        QStringList currencies;
        for (const TurnoverRow& r : s.rows) {
            QVERIFY2(expected.contains(r.id), qPrintable(r.name));
            QCOMPARE(r.receipts, expected[r.id].first);
            QCOMPARE(r.payments, expected[r.id].second);
            QCOMPARE(r.name, f.registerOf(r.id).name);
            currencies << r.currency;
        }
        // The filtered flag must agree with whether a description was produced.
        QCOMPARE(s.filtered, !s.description.isEmpty());
        if (!description.isEmpty()) {
            QCOMPARE(s.description.join(' '), description);
        }
        // The footer totals only registers of one currency.
        const bool common =
            !currencies.isEmpty() &&
            currencies.filter(currencies.first(), Qt::CaseInsensitive).size() == currencies.size();
        // QStringList::filter keeps entries that contain the first currency, ignoring case. With
        // no rows there is no common currency.
        QCOMPARE(s.commonCurrency.isEmpty(), !common);
        if (common) {
            Money in;
            Money out;
            for (const auto& [receipts, payments] : expected) {
                in += receipts;
                out += payments;
            }
            QCOMPARE(s.receiptsTotal, in);
            QCOMPARE(s.paymentsTotal, out);
        } else {
            // With mixed currencies the footer sums are left empty instead of adding different
            // currencies.
            QCOMPARE(s.receiptsTotal, Money());
            QCOMPARE(s.paymentsTotal, Money());
        }
    }

    // The grid's texts and footer; a register whose vouchers are all outside the period has no
    // row, and the caption counts the rows shown. A denied register is left out.
    void tableAsShown_data() { test::addEngineRows(); }
    void tableAsShown()
    {
        KASSZEL_FETCH_ENGINE(e);
        SummaryFixture f(e);
        // "EV" with 2024-08-20 gives the calendar year of that date, 2024-01-01 to 2024-12-31.
        TurnoverCriteria c = InitialTurnoverCriteria(f.db(), QStringLiteral("EV"), d(2024, 8, 20));
        QCOMPARE(c.from, d(2024, 1, 1));
        QCOMPARE(c.to, d(2024, 12, 31));
        for (FilterGroupEntry& r : c.currencies) {
            r.checked = r.code == QLatin1String("Ft");
        }
        SummaryTable t = TurnoverSummaryTable(ComputeTurnoverSummary(f.db(), c));
        QCOMPARE(t.rows.size(), 1);
        // Amounts use the Hungarian format, with a space as the thousands separator and a comma
        // before the decimals; the difference is 17 334 − 2 500 = 14 834.
        QCOMPARE(t.rows[0].texts, (QStringList{"Házipénztár", "17 334,00", "2 500,00", "14 834,00", "Ft"}));
        // The footer appends the currency to each amount and leaves the currency column empty.
        QCOMPARE(t.footer, (QStringList{kTotalCaption, "17 334,00 Ft", "2 500,00 Ft", "14 834,00 Ft", ""}));
        QCOMPARE(TurnoverSummaryCaption(int(t.rows.size())),
                 QStringLiteral("Pénztár forgalom összesítő (1 pénztár)"));

        // clear() restores each text criterion's own default mode, Equals for partner and
        // StartsWith for document, and unsets the dates.
        c.clear();
        QCOMPARE(c.texts.partner.mode, TextMatch::Equals);
        QCOMPARE(c.texts.document.mode, TextMatch::StartsWith);
        QVERIFY(!c.from.isValid());
        c.from = d(2025, 1, 1);
        // The third argument supplies the denied register ids, so the euro register is dropped
        // even though it has a 2025 voucher.
        const TurnoverSummary s = ComputeTurnoverSummary(f.db(), c, [&f] { return QList<int>{f.euro}; });
        // 2025 has a forint and a euro voucher; the euro register is denied.
        QCOMPARE(s.rows.size(), 1);
        QCOMPARE(s.rows[0].id, f.forint);
        t = TurnoverSummaryTable(s);
        // Footer column 3 is the difference; with only the forint row left, it is that register's
        // 2025 receipt of 100.
        QCOMPARE(t.footer.value(3), QStringLiteral("100,00 Ft"));
    }
};

QTEST_GUILESS_MAIN(TestTurnoverSummary)
#include "tst_turnoversummary.moc"
