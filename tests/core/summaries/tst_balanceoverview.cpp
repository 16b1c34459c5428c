/*
 * Checks the balance overview: ComputeBalanceOverview takes the database, a cut-off date and a
 * filter from LoadBalanceFilterLists, optionally with a source of denied register ids, and
 * BalanceOverviewTable turns the result into grid texts and a footer. agreesWithPlainSums
 * recomputes each register's balance, latest rate and forint value from SummaryFixture's lists for
 * several cut-offs on both engines, while the other tests pin the formatted table and the filter
 * rules.
 */
#include "summaries/balanceoverview.h"
#include "summaryfixture.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;
using test::SummaryFixture;

namespace {
// Adds one row per engine and date label, named engine first, so each cut-off is tried on SQLite
// and on PostgreSQL.
void addEngineAndDateRows(const QList<std::pair<const char*, QDate>>& dates)
{
    QTest::addColumn<DbEngine>("engine");
    QTest::addColumn<QDate>("cutoff");
    for (const char* engine : {"sqlite", "postgres"}) {
        for (const auto& [name, date] : dates) {
            QTest::addRow("%s: %s", engine, name)
                << (qstrcmp(engine, "sqlite") == 0 ? DbEngine::Sqlite : DbEngine::Postgres) << date;
        }
    }
}

// Works on a copy and sets checked from membership alone, so every entry not named is unchecked
// and earlier checks are cleared.
QList<FilterGroupEntry> checked(QList<FilterGroupEntry> entries, const QStringList& names)
{
    for (FilterGroupEntry& e : entries) {
        e.checked = names.contains(e.name);
    }
    return entries;
}
} // namespace

// The balance of every register at a cut-off date, in its own currency and in forints,
// against the fixture's vouchers summed in a plain loop.
class TestBalanceOverview : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void agreesWithPlainSums_data()
    {
        addEngineAndDateRows({{"before the first voucher", d(2024, 3, 14)},
                              {"on the first voucher's day", d(2024, 3, 15)},
                              {"on a rate's and a voided voucher's day", d(2024, 6, 30)},
                              {"end of the first year", d(2024, 12, 31)},
                              {"after every voucher", d(2026, 1, 1)}});
    }
    void agreesWithPlainSums()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QDate, cutoff);
        SummaryFixture f(e);
        const BalanceOverview o = ComputeBalanceOverview(f.db(), cutoff, LoadBalanceFilterLists(f.db()));

        QCOMPARE(o.rows.size(), f.registers.size());
        QVERIFY(!o.filtered);
        Money baseTotal;
        for (const BalanceRow& row : o.rows) {
            const SummaryFixture::Register& reg = f.registerOf(row.id);
            // The balance is the opening plus receipts minus payments of unvoided vouchers dated
            // on or before the cut-off.
            Money balance = reg.opening;
            for (const SummaryFixture::Entry& v : f.entries) {
                if (v.registerId == reg.id && !v.voided && v.date <= cutoff) {
                    balance += v.receipt - v.payment;
                }
            }
            // The rate is the latest one for the register's currency dated on or before the
            // cut-off; currencies must match exactly, so none applies to the forint registers.
            std::optional<SummaryFixture::Rate> latest;
            for (const SummaryFixture::Rate& r : f.rates) {
                if (r.currency == reg.currency && r.date <= cutoff && (!latest || r.date > latest->date)) {
                    latest = r;
                }
            }
            // Ft or huf in any case take the balance itself; a foreign register without a rate
            // keeps openingBase only while its balance is untouched and is zero otherwise; with a
            // rate the balance is converted and rounded half away from zero. The dollar register
            // never moves, so it shows openingBase before its rate and 200 times 360, 72 000,
            // after it.
            Money base;
            if (reg.currency.toUpper() == QLatin1String("FT") ||
                reg.currency.toUpper() == QLatin1String("HUF")) {
                base = balance;
            } else if (!latest && balance == reg.opening) {
                base = reg.openingBase;
            } else if (latest) {
                base =
                    Money::fromWhole(std::llround(double(balance.units()) * latest->value / Money::kScale));
            }
            QCOMPARE(row.name, reg.name);
            QCOMPARE(row.currency, reg.currency);
            QCOMPARE(row.balance, balance);
            QCOMPARE(row.rate.has_value(), latest.has_value());
            if (latest) {
                QCOMPARE(*row.rate, latest->value);
                QCOMPARE(row.rateDate, latest->date);
            }
            QCOMPARE(row.baseValue, base);
            baseTotal += base;
        }
        // Five currencies: no own-currency total, the forint total always.
        QVERIFY(o.commonCurrency.isEmpty());
        QCOMPARE(o.ownTotal, Money());
        QCOMPARE(o.baseTotal, baseTotal);
    }

    // What the grid shows: the formats of each column, names in Hungarian order, the footer.
    void tableAsShown_data() { test::addEngineRows(); }
    void tableAsShown()
    {
        KASSZEL_FETCH_ENGINE(e);
        SummaryFixture f(e);
        // Gives the euro register a closed period so the last column of its row has a date to
        // show.
        f.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"),
                    {d(2024, 3, 31), f.euro});
        const SummaryTable t = BalanceOverviewTable(
            ComputeBalanceOverview(f.db(), d(2024, 12, 31), LoadBalanceFilterLists(f.db())));
        QStringList names;
        for (const SummaryRow& r : t.rows) {
            names << r.texts.first();
        }
        // Case is ignored in the ordering, which puts the lowercase bolti kassza first.
        QCOMPARE(names, (QStringList{"bolti kassza", "Dollár", "Euró", "Frank", "Házipénztár"}));
        // 100 + 12.34 - 5.55 + 100.01 - 3.33 EUR at the rate of 30 June: 81 639.18 Ft.
        QCOMPARE(t.rows[2].texts, (QStringList{"Euró", "203,47", "EUR", "401,2345", "2024.06.30.",
                                               "81 639 Ft", "2024.03.31."}));
        // No rate for the franc: an empty rate and, the balance having moved, no forint value.
        QCOMPARE(t.rows[3].texts, (QStringList{"Frank", "60,00", "CHF", "", "", "0 Ft", ""}));
        // Its opening of 1 000 plus a single 1 500 receipt.
        QCOMPARE(t.rows[0].texts.value(5), QStringLiteral("2 500 Ft")); // "huf" counts as forint
        QCOMPARE(t.footer.value(0), kTotalCaption);
        QCOMPARE(t.footer.value(1), QString());
        // 2 500 + 72 000 + 81 639 + 0 + 64 834
        QCOMPARE(t.footer.value(5), QStringLiteral("220 973 Ft"));
        QCOMPARE(BalanceOverviewCaption(d(2024, 12, 31)), QStringLiteral("Pénztár egyenlegek (2024.12.31.)"));
    }

    // The register and currency lists, the denied registers overriding the register list,
    // and the common currency of what is left.
    void filters_data() { test::addEngineRows(); }
    void filters()
    {
        KASSZEL_FETCH_ENGINE(e);
        SummaryFixture f(e);
        BalanceFilter filter = LoadBalanceFilterLists(f.db());
        QCOMPARE(filter.registers.size(), 5);
        // Ft and huf are listed apart, so currency entries differ by spelling.
        QCOMPARE(filter.currencies.size(), 5); // CHF, EUR, Ft, huf, USD

        filter.registers = checked(filter.registers, {"Házipénztár"});
        BalanceOverview o = ComputeBalanceOverview(f.db(), d(2024, 12, 31), filter);
        QCOMPARE(o.rows.size(), 1);
        QVERIFY(o.filtered);
        QCOMPARE(o.description, (QStringList{"a pénztár neve \"Házipénztár\"."}));
        // One register leaves one currency, so an own-currency total is kept and the footer's
        // second cell shows it with two decimals.
        QCOMPARE(o.commonCurrency, QStringLiteral("Ft"));
        QCOMPARE(o.ownTotal, ft(64834));
        QCOMPARE(BalanceOverviewTable(o).footer.value(1), QStringLiteral("64 834,00 Ft"));

        // A user denied the euro register never sees it, whatever is checked.
        filter.registers = checked(filter.registers, {"Euró"});
        // The lambda supplies denied register ids; the euro register drops out although it is the
        // only one checked, the other four are shown, and the description names only the
        // restriction to permitted registers.
        o = ComputeBalanceOverview(f.db(), d(2024, 12, 31), filter, [&f] { return QList<int>{f.euro}; });
        QCOMPARE(o.rows.size(), 4);
        for (const BalanceRow& r : o.rows) {
            QVERIFY(r.id != f.euro);
        }
        QCOMPARE(o.description, (QStringList{"csak a kezelésre jogosult pénztárak."}));

        filter.clear();
        filter.currencies = checked(filter.currencies, {"EUR", "USD"});
        o = ComputeBalanceOverview(f.db(), d(2024, 12, 31), filter);
        QCOMPARE(o.rows.size(), 2);
        QVERIFY(o.commonCurrency.isEmpty());
        QCOMPARE(o.ownTotal, Money());
        // Two currencies leave no common currency and no own total, while the forint total still
        // adds the euro's 81 639 and the dollar's 72 000.
        QCOMPARE(o.baseTotal, ft(81639 + 72000));

        filter.clear();
        // A cleared filter counts as unfiltered and shows all five registers.
        o = ComputeBalanceOverview(f.db(), d(2024, 12, 31), filter);
        QVERIFY(!o.filtered);
        QCOMPARE(o.rows.size(), 5);
    }
};

QTEST_GUILESS_MAIN(TestBalanceOverview)
#include "tst_balanceoverview.moc"
