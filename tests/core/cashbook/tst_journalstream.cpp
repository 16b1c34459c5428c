#include "cashbook/journal.h"
#include "cashbook/journalstream.h"
#include "cashbookfixture.h"
#include "testsupport.h"

#include <QTest>
#include <algorithm>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {

struct Shown {
    qint64 id;
    qint64 balance;
    bool mark;
    QString partner;
    friend bool operator==(const Shown&, const Shown&) = default;
};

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
        const qint64 id = f.insertRawVoucher(reg, r.type, r.date, r.number, ft(r.amount));
        f.db().exec(QStringLiteral("update penzmozgasok set ugyfelnev=?,rontott=?,arfolyam=? where id=?"),
                    {QString::fromUtf8(r.partner),
                     r.voided ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>()),
                     1.0 + double(id % 3), id});
    }
    return reg;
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
            c.texts.partner.text = QStringLiteral("*a*");
            c.texts.partner.mode = TextMatch::StartsWith;
        }
        ScriptedMessages messages;
        JournalStream stream(f.db(), reg);
        stream.setRetryWait([](int) {});
        QList<Shown> streamed;
        const JournalSummary summary = stream.run(
            c, JournalField(field), descending, messages,
            [&](const JournalRow& r, const JournalTextBuffer& texts) {
                streamed.append({r.id, r.balance.wholePart(), r.overDailyLimit, texts.text(r.partner)});
            });

        Journal journal(f.db(), reg);
        journal.setRetryWait([](int) {});
        journal.rebuild(c, messages);
        journal.sortBy(JournalField(field), descending);
        QList<Shown> kept;
        for (int p = 0; p < journal.rowCount(); ++p) {
            const JournalRow& r = journal.rowAt(p);
            kept.append({r.id, r.balance.wholePart(), r.overDailyLimit, journal.text(r.partner)});
        }
        QCOMPARE(describe(streamed), describe(kept));
        QCOMPARE(streamed, kept);
        QCOMPARE(summary.rows, qint64(kept.size()));
        QCOMPARE(summary.totals.receipts, journal.totals().receipts);
        QCOMPARE(summary.totals.payments, journal.totals().payments);
        QCOMPARE(summary.opening, journal.periodOpening());
        QCOMPARE(summary.closing, journal.periodClosing());
        QVERIFY(messages.messages().isEmpty());
        if (!byName) {
            QVERIFY(test::numberingIsConsistent(f.db(), reg)); // the gap was repaired by the stream
            QCOMPARE(kept.size(), 12);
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
        setup.startReceipt = 99998;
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
            expected = {1, 2, 3, 0, 4, 5};
        } else {
            ids << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 2), 99998, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 1, 3), 99999, ft(1))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 4), 100000, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 5), 100001, ft(100))
                << f.insertRawVoucher(reg, VoucherType::Receipt, d(2025, 1, 2), 1, ft(100));
            expected = {0, 1, 2, 3, 4};
        }
        QList<qint64> expectedIds;
        for (int i : expected) {
            expectedIds << ids[i];
        }
        if (descending) {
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
};

QTEST_GUILESS_MAIN(TestJournalStream)
#include "tst_journalstream.moc"
