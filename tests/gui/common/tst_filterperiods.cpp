// The period check every filter shares: the journal's filter, the turnover summary's and the
// chart's take equal and open-ended periods and refuse a reversed one with the same warning,
// staying open on the start date with nothing stored.
#include "../cashbook/cashbookwindowfixture.h"
#include "common/periodcheck.h"
#include "gui/cashbook/journalfilterdialog.h"
#include "gui/charts/chartfilterdialog.h"
#include "gui/common/dateedit.h"
#include "gui/summaries/turnoverfilterdialog.h"
#include "summaries/turnoversummary.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace kasszel;

namespace {
// Filter values are passed through the data table as int and cast back in periodPairs, so their
// order is what links a row to its dialog.
enum class Filter { Journal, Turnover, Chart };

// One filter dialog with the criteria it edits, its two dates and its OK button.
struct FilterUnderTest {
    // All three criteria start with the same stored period. Only the one that matches the kind is
    // given to a dialog, and stored() reads it back to see what the dialog wrote.
    JournalCriteria journal;
    TurnoverCriteria turnover;
    ChartFilter chart;
    // The dialog owns from, to and ok as its children, so those pointers are valid only while
    // dialog lives.
    std::unique_ptr<KasszelDialog> dialog;
    DateEdit* from = nullptr;
    DateEdit* to = nullptr;
    QPushButton* ok = nullptr;

    FilterUnderTest(RuntimeContext& ctx, Filter kind, const QDate& storedFrom, const QDate& storedTo)
    {
        // Chained assignment gives all three criteria the same start and end.
        journal.from = turnover.from = chart.from = storedFrom;
        journal.to = turnover.to = chart.to = storedTo;
        switch (kind) {
        case Filter::Journal: {
            auto* d = new JournalFilterDialog(ctx, journal);
            dialog.reset(d);
            from = d->dateFrom;
            to = d->dateTo;
            ok = d->okButton;
            break;
        }
        case Filter::Turnover: {
            auto* d = new TurnoverFilterDialog(ctx, turnover);
            dialog.reset(d);
            from = d->dateFrom;
            to = d->dateTo;
            ok = d->okButton;
            break;
        }
        case Filter::Chart: {
            // ChartFilterDialog takes one more argument than the other two.
            auto* d = new ChartFilterDialog(ctx, chart, true);
            dialog.reset(d);
            from = d->dateFrom;
            to = d->dateTo;
            ok = d->okButton;
            break;
        }
        }
    }

    // Chart breaks out to the return after the switch, which also catches any other value.
    std::pair<QDate, QDate> stored(Filter kind) const
    {
        switch (kind) {
        case Filter::Journal:
            return {journal.from, journal.to};
        case Filter::Turnover:
            return {turnover.from, turnover.to};
        case Filter::Chart:
            break;
        }
        return {chart.from, chart.to};
    }
};
} // namespace

class TestFilterPeriods : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void periodPairs_data()
    {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("accepted");
        const QDate first(2026, 5, 1);
        const QDate tenth(2026, 5, 10);
        // Six period pairs per filter. Only "reversed", where the start is after the end, is
        // refused. An invalid QDate stands for an open start or end.
        const std::initializer_list<std::tuple<const char*, QDate, QDate, bool>> pairs{
            {"one day", tenth, tenth, true},    {"in order", first, tenth, true},
            {"reversed", tenth, first, false},  {"open start", QDate(), first, true},
            {"open end", tenth, QDate(), true}, {"both open", QDate(), QDate(), true},
        };
        // 3 filters × 6 pairs gives 18 rows, each named "filter, pair", for example "chart, open
        // end".
        for (const auto& [filter, name] :
             {std::pair{Filter::Journal, "journal"}, std::pair{Filter::Turnover, "turnover"},
              std::pair{Filter::Chart, "chart"}}) {
            for (const auto& [pair, from, to, accepted] : pairs) {
                QTest::addRow("%s, %s", name, pair) << int(filter) << from << to << accepted;
            }
        }
    }

    void periodPairs()
    {
        QFETCH(int, filterIndex);
        const auto filter = Filter(filterIndex);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, accepted);
        // The fixture supplies the context and the scripted messages that the refusal check reads.
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        // The stored period matches none of the tested dates, so an untouched store is easy to
        // tell apart.
        const QDate storedFrom(2025, 1, 1);
        const QDate storedTo(2025, 12, 31);
        FilterUnderTest d(f.ctx(), filter, storedFrom, storedTo);
        d.dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
        d.from->setDate(from);
        d.to->setDate(to);
        // Focus is put on OK first. On refusal, the check that the start date has focus then
        // proves the dialog moved focus there itself.
        d.ok->setFocus();
        d.ok->click();

        if (accepted) {
            QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
            QVERIFY(!d.dialog->isVisible());
            QCOMPARE(d.stored(filter), std::pair(from, to));
            QVERIFY(f.messages().messages().isEmpty());
        } else {
            QVERIFY(d.dialog->isVisible());
            // Exactly one message, with the shared reversed-period text.
            QCOMPARE(f.messages().texts(), QStringList{periodmessages::reversed});
            QVERIFY(d.from->lineEdit()->hasFocus());
            QCOMPARE(d.stored(filter), std::pair(storedFrom, storedTo));
        }
    }

  private:
    // Held for the life of the test object, so it covers every data row.
    test::HungarianLocale m_locale;
};

QTEST_MAIN(TestFilterPeriods)
#include "tst_filterperiods.moc"
