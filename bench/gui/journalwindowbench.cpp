// kasszel-bench-journalwindow: how the cash journal window answers on the benchmark register
// (a million vouchers over ten years, made by "kasszel-bench generate"), opened the way the
// main window's "&Kasszel" opens it, over the whole history:
//   - the simplest statement that reads the first page's rows with their running balance,
//     the yardstick of the first paint;
//   - opening: until the window is shown and until the grid's first paint, and the longest
//     time the event loop did not run meanwhile; then the rest of the list read in the
//     background, Page Down pressed meanwhile, and the memory once it is whole;
//   - scrolling (page downs, End, Home, the scroll bar), sorting by a column title (memory
//     after each), F5, and incremental search keystrokes, each as the user waits for it
//     (handled and painted);
//   - the journal build alone, for comparison (last, so its freed memory does not count
//     against the window's);
//   - peak memory.
//
//   kasszel-bench-journalwindow (--engine sqlite --data DIR | --engine postgres)
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; prints one line per measurement.
#include "../benchdb.h"
#include "../generator.h"
#include "../printline.h"
#include "../simplestjournal.h"
#include "cashbook/journal.h"
#include "cashbook/journalcriteria.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "db/rowcursor.h"
#include "gui/cashbook/journalgridmodel.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/common/linklabel.h"
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kasszel;
using namespace kasszel::bench;

namespace {

double ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}
QString fixed(double value, int decimals = 0)
{
    return QString::number(value, 'f', decimals);
}

// A line of /proc/self/status in MB ("VmHWM": peak resident, "VmRSS": resident now).
double memoryMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Ticks every millisecond while the event loop runs; the longest gap between two ticks is the
// longest time the program did not answer.
class StallWatch : public QObject {
  public:
    StallWatch()
    {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start();
    }
    void reset()
    {
        m_last = m_clock.nsecsElapsed();
        m_longest = 0;
    }
    // The longest gap so far, the one still open included.
    double longestMs() const { return ms(qMax(m_longest, m_clock.nsecsElapsed() - m_last)); }

  private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The moments of the opening: the journal window shown, the grid's first paint.
class OpeningWatch : public QObject {
  public:
    std::function<void()> onFirstPaint;
    QElapsedTimer clock;
    double shownMs = -1;
    double paintedMs = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && shownMs < 0 && qobject_cast<JournalWindow*>(watched)) {
            shownMs = ms(clock.nsecsElapsed());
        } else if (event->type() == QEvent::Paint && paintedMs < 0 && watched->parent() &&
                   watched->parent()->objectName() == QLatin1String("KasszelGrid")) {
            paintedMs = ms(clock.nsecsElapsed());
            if (onFirstPaint) {
                QTimer::singleShot(0, onFirstPaint);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The steps a user takes in the opened window, each timed until handled and painted.
class Steps {
  public:
    explicit Steps(JournalWindow& window) : m_window(window), m_grid(window.grid()) {}

    double timed(const std::function<void()>& step)
    {
        QElapsedTimer t;
        t.start();
        step();
        // What the step posted (layout, scroll) is done before the paint the user waits for.
        QCoreApplication::sendPostedEvents();
        m_grid->viewport()->repaint();
        return ms(t.nsecsElapsed());
    }
    void key(QWidget* to, int k, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &release);
    }
    void clickTitle(JournalField field)
    {
        QHeaderView* header = m_grid->horizontalHeader();
        const int logical = m_window.model()->columnOf(field);
        const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                        header->height() / 2);
        const QPoint global = header->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &release);
    }
    void standOn(JournalField field)
    {
        m_grid->setFocus();
        m_grid->setCurrentIndex(m_window.model()->index(0, m_window.model()->columnOf(field)));
    }
    // Types `text` as the user does: the first key into the grid (the search starts, sorted by
    // the column), the rest into the search field. Gives the time of each key.
    QStringList search(JournalField field, const QString& text)
    {
        standOn(field);
        QStringList times;
        for (int i = 0; i < text.size(); ++i) {
            QWidget* to = i == 0 ? static_cast<QWidget*>(m_grid) : m_window.searchEdit;
            const QString c = text.mid(i, 1);
            times << fixed(timed([&] { key(to, 0, c); }), 1);
        }
        const int row = m_grid->currentIndex().row();
        key(m_window.searchEdit, Qt::Key_Escape);
        return {times.join(QStringLiteral(", ")) + QStringLiteral(" ms"),
                QStringLiteral("row %1: %2")
                    .arg(row)
                    .arg(m_window.model()->index(row, m_window.model()->columnOf(field)).data().toString())};
    }

    void run()
    {
        QTableView* grid = m_grid;
        grid->setFocus();
        const int pages = 200;
        const double pageDowns = timed([&] {
            for (int i = 0; i < pages; ++i) {
                key(grid, Qt::Key_PageDown);
                grid->viewport()->repaint();
            }
        });
        print(QStringLiteral("Page Down: %1 ms a page, painted (%2 pages)")
                  .arg(fixed(pageDowns / pages, 2))
                  .arg(pages));
        print(QStringLiteral("End: %1 ms").arg(fixed(timed([&] { key(grid, Qt::Key_End); }), 2)));
        print(QStringLiteral("Page Up at the end: %1 ms")
                  .arg(fixed(timed([&] { key(grid, Qt::Key_PageUp); }), 2)));
        print(QStringLiteral("Home: %1 ms").arg(fixed(timed([&] { key(grid, Qt::Key_Home); }), 2)));
        QScrollBar* bar = grid->verticalScrollBar();
        print(QStringLiteral("scroll bar to the middle: %1 ms")
                  .arg(fixed(timed([&] { bar->setValue(bar->maximum() / 2); }), 2)));
        print(QStringLiteral("scroll bar to the end: %1 ms")
                  .arg(fixed(timed([&] { bar->setValue(bar->maximum()); }), 2)));
        key(grid, Qt::Key_Home);

        for (JournalField field :
             {JournalField::Partner, JournalField::Partner, JournalField::Receipt,
              JournalField::DocumentNumber1, JournalField::Balance, JournalField::Date}) {
            const double t = timed([&] { clickTitle(field); });
            print(QStringLiteral("sort by title click: %1 ms (%2); %3 MB resident, peak %4 MB")
                      .arg(fixed(t))
                      .arg(m_window.sortLabel->text())
                      .arg(fixed(memoryMb("VmRSS:")), fixed(memoryMb("VmHWM:"))));
        }
        print(QStringLiteral("after the sorts: %1 MB resident, peak %2 MB")
                  .arg(fixed(memoryMb("VmRSS:")), fixed(memoryMb("VmHWM:"))));

        const QStringList name = search(JournalField::Partner, QStringLiteral("Kovács"));
        print(QStringLiteral("search in Név, \"Kovács\" key by key (the first key sorts by Név): %1; %2")
                  .arg(name.value(0), name.value(1)));
        const QStringList none = search(JournalField::Partner, QStringLiteral("Q"));
        print(QStringLiteral("search in Név, \"Q\" (no such name): %1").arg(none.value(0)));
        const QStringList amount = search(JournalField::Receipt, QStringLiteral("5000"));
        print(QStringLiteral("search in Bevétel, \"5000\" (the first key sorts by Bevétel): %1; %2")
                  .arg(amount.value(0), amount.value(1)));
        const QStringList document = search(JournalField::DocumentNumber1, QStringLiteral("BSZ-2021"));
        print(QStringLiteral("search in Bizonylatszám, \"BSZ-2021\": %1; %2")
                  .arg(document.value(0), document.value(1)));

        const double f5 = timed([&] { key(grid, Qt::Key_F5); });
        print(QStringLiteral("F5 (read again, sorted as shown, standing on the voucher): %1 ms; %2 MB "
                             "resident, peak %3 MB")
                  .arg(fixed(f5), fixed(memoryMb("VmRSS:")), fixed(memoryMb("VmHWM:"))));
    }

  private:
    JournalWindow& m_window;
    QTableView* m_grid;
};

// Keeps the values read from being optimised away.
volatile qint64 g_firstPageSink = 0;

// The rows a first page shows and then some: what the simplest statement reads.
constexpr int kFirstPageRows = 50;

// The simplest statement for the first page (`limit` rows; 0: the whole history): its rows
// with their running balance from the register's opening, as a database engineer would write
// it; the median of `runs` runs.
double simplestStatementMs(Database& db, int registerId, int limit, int runCount)
{
    const QString id = QString::number(registerId);
    QString sql =
        SimplestJournalSql(QStringLiteral("(select nyitoegyenleg from penztarak where id=%1)").arg(id), id);
    if (limit > 0) {
        sql += QStringLiteral(" limit %1").arg(limit);
    }
    std::vector<double> runs;
    qint64 sink = 0;
    for (int run = 0; run < runCount; ++run) {
        QElapsedTimer t;
        t.start();
        RowCursor q(db, sql);
        while (q.next()) {
            sink += q.int64(0) + q.int64(q.columnCount() - 1) + q.utf8(6).size();
        }
        runs.push_back(ms(t.nsecsElapsed()));
    }
    std::sort(runs.begin(), runs.end());
    g_firstPageSink = sink;
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Dates and amounts as a Hungarian user sees and types them.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    const QStringList args = app.arguments();
    const QString engine = args.value(args.indexOf(QStringLiteral("--engine")) + 1, QStringLiteral("sqlite"));
    const BenchTarget target = engine == QLatin1String("postgres")
                                   ? PostgresTargetFromEnvironment()
                                   : SqliteTarget(args.value(args.indexOf(QStringLiteral("--data")) + 1));

    QTemporaryDir settingsDir;
    SettingsStore settings(settingsDir.path());
    // The whole history, in a window of a common size.
    settings.write(journalcriteria::initialPeriod, QStringLiteral("-"));
    settings.WriteSetting(SettingScope::User, settingkeys::kWindowSizes, QStringLiteral("KasszelnyilvForm"),
                          QStringLiteral("1280x800"));
    ScriptedMessages messages;
    RuntimeContext ctx;
    ctx.settings = &settings;
    ctx.messages = &messages;
    ctx.currentUserId = 1;
    ctx.currentFullName = QStringLiteral("Rendszergazda");
    try {
        ctx.companyDb = OpenBenchCompany(target);
    } catch (const std::exception& e) {
        print(QStringLiteral(
                  "the benchmark company cannot be opened (run \"kasszel-bench generate\" first): %1")
                  .arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
    const GeneratedRegister reg = FindGeneratedRegister(*ctx.companyDb);
    ctx.selectedRegisterId = reg.registerId;
    print(QStringLiteral("%1: register %2, %3 vouchers, %4 - %5")
              .arg(target.engineName())
              .arg(reg.registerId)
              .arg(reg.vouchers)
              .arg(reg.firstDate.toString(Qt::ISODate), reg.lastDate.toString(Qt::ISODate)));
    print(QStringLiteral("memory before: %1 MB").arg(fixed(memoryMb("VmRSS:"))));

    const double firstPageMs = simplestStatementMs(*ctx.companyDb, reg.registerId, kFirstPageRows, 5);
    print(QStringLiteral("simplest statement, first %1 rows with their running balance: %2 ms (median of 5)")
              .arg(kFirstPageRows)
              .arg(fixed(firstPageMs, 1)));
    const double wholeMs = simplestStatementMs(*ctx.companyDb, reg.registerId, 0, 1);
    print(QStringLiteral("simplest statement, the whole history with its running balance: %1 ms")
              .arg(fixed(wholeMs)));

    StallWatch stalls;
    OpeningWatch opening;
    app.installEventFilter(&opening);
    double openingStall = 0;
    double residentOpen = 0;
    bool opened = false;
    opening.onFirstPaint = [&] {
        openingStall = stalls.longestMs();
        residentOpen = memoryMb("VmRSS:");
        auto* window = qobject_cast<JournalWindow*>(QApplication::activeModalWidget());
        if (!window) {
            return;
        }
        opened = true;
        print(QStringLiteral(
                  "window opened: shown after %1 ms, grid painted after %2 ms (%3x the first page's "
                  "statement, %4x the whole history's); longest stall %5 ms; %6 MB resident, peak %7 MB "
                  "(%8)")
                  .arg(fixed(opening.shownMs), fixed(opening.paintedMs),
                       fixed(opening.paintedMs / firstPageMs, 1), fixed(opening.paintedMs / wholeMs, 3),
                       fixed(openingStall), fixed(residentOpen), fixed(memoryMb("VmHWM:")),
                       window->windowTitle()));
        // The rest is read in the background: Page Down every 100 ms meanwhile, each timed
        // until painted, and the longest time the window did not answer.
        stalls.reset();
        auto* poll = new QTimer(window);
        auto* pressed = new QStringList;
        auto* sincePress = new QElapsedTimer;
        sincePress->start();
        QObject::connect(poll, &QTimer::timeout, window, [&, window, poll, pressed, sincePress] {
            Steps steps(*window);
            if (window->journal().isLoading()) {
                if (sincePress->elapsed() >= 100 && pressed->size() < 20) {
                    window->grid()->setFocus();
                    pressed->append(
                        fixed(steps.timed([&] { steps.key(window->grid(), Qt::Key_PageDown); }), 1));
                    sincePress->restart();
                }
                return;
            }
            poll->stop();
            print(QStringLiteral("rest of the list read in the background: complete %1 ms after the opening "
                                 "(%2 rows), longest stall meanwhile %3 ms; Page Down meanwhile: %4 ms")
                      .arg(fixed(opening.clock.nsecsElapsed() / 1e6))
                      .arg(window->journal().rowCount())
                      .arg(fixed(stalls.longestMs()))
                      .arg(pressed->join(QStringLiteral(", "))));
            print(QStringLiteral("after opening, list whole: %1 MB resident, peak %2 MB (%3)")
                      .arg(fixed(memoryMb("VmRSS:")), fixed(memoryMb("VmHWM:")), window->windowTitle()));

            delete pressed;
            delete sincePress;
            window->grid()->setCurrentIndex(window->model()->index(0, 0));
            steps.run();
            window->reject();
        });
        poll->start(2);
    };
    QTimer::singleShot(50, [&] {
        stalls.reset();
        opening.clock.start();
        // What the main window's "&Kasszel" runs after its permission checks.
        OpenCashJournal(ctx, reg.registerId, nullptr);
        app.quit();
    });
    app.exec();
    if (!opened) {
        print(QStringLiteral("the journal window did not open: %1")
                  .arg(messages.texts().join(QLatin1Char(' '))));
        return 1;
    }
    {
        Journal journal(*ctx.companyDb, reg.registerId);
        QElapsedTimer t;
        t.start();
        journal.rebuild(JournalCriteria(), messages);
        print(QStringLiteral("journal build alone, whole history: %1 ms (%2 rows; %3 MB resident)")
                  .arg(fixed(ms(t.nsecsElapsed())))
                  .arg(journal.rowCount())
                  .arg(fixed(memoryMb("VmRSS:"))));
    }
    print(QStringLiteral("peak memory: %1 MB").arg(fixed(memoryMb("VmHWM:"))));
    return 0;
}
