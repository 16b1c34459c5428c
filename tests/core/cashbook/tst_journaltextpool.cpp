/*
 * Checks JournalTextPool, which stores texts and hands out Refs, and JournalRowStore, which keeps
 * appended JournalRows and gives them back by index. The pool is tested for keeping null, empty
 * and accented texts apart and intact, for add sharing one Ref between equal texts while addUnique
 * gave a new one for a repeated text, and for collation ranks that stay the same whatever the
 * ranking batch size. The store is tested with 2500 varied rows, qint64 extremes included,
 * compared whole and through its per-column accessors.
 */
#include "cashbook/journalrow.h"
#include "cashbook/journalrowstore.h"
#include "testsupport.h"

#include <QTest>
#include <limits>

using namespace kasszel;

class TestJournalTextPool : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    // Null stays null, empty stays empty, accents survive, a repeated name is stored once.
    void textsComeBackAsStored()
    {
        JournalTextPool pool;
        const auto name = pool.add(QStringLiteral("Szűcs Ödön"));
        // The UTF-8 bytes of the same name return the same Ref, so add shares entries across both
        // overloads.
        QCOMPARE(pool.add(QByteArrayView("Szűcs Ödön")), name);
        QCOMPARE(pool.add(QString()), JournalTextPool::kNull);
        // A null byte view gives kNull through addUnique as well.
        QCOMPARE(pool.addUnique(QByteArrayView()), JournalTextPool::kNull);
        // An empty but non-null text gets a Ref whose text is not null, unlike kNull.
        const auto empty = pool.add(QStringLiteral(""));
        const auto emptyUnique = pool.addUnique(QStringLiteral(""));
        const auto document = pool.addUnique(QStringLiteral("KSZ-2024/000123"));
        const auto twin = pool.addUnique(QStringLiteral("KSZ-2024/000123"));
        // addUnique stores a repeated text again under a new Ref.
        QVERIFY(document != twin);
        QCOMPARE(pool.text(name), QStringLiteral("Szűcs Ödön"));
        QVERIFY(pool.text(JournalTextPool::kNull).isNull());
        for (auto ref : {empty, emptyUnique}) {
            QVERIFY(!pool.text(ref).isNull());
            QVERIFY(pool.text(ref).isEmpty());
            QVERIFY(!pool.utf8(ref).isNull());
        }
        QCOMPARE(pool.text(twin), QStringLiteral("KSZ-2024/000123"));
        QCOMPARE(pool.utf8(name), QByteArrayView("Szűcs Ödön"));
    }

    // Ranks follow Hungarian order, case-equal texts share one, null is lowest; a million
    // document numbers are ranked a batch at a time, which must not change a rank.
    void ranksDoNotDependOnTheBatch_data()
    {
        QTest::addColumn<int>("batch");
        for (int batch : {1, 2, 3, 5, 65536}) {
            QTest::addRow("batch of %d", batch) << batch;
        }
    }
    void ranksDoNotDependOnTheBatch()
    {
        QFETCH(int, batch);
        JournalTextPool pool;
        // Both a batch of 1 and a batch far above the seventeen refs asked for are covered.
        pool.setRankingBatch(std::size_t(batch));
        // Each text with its expected rank: "cs" and "zs" are letters of their own, an accent
        // counts, letter case does not.
        const QList<std::pair<QString, std::uint32_t>> texts = {
            {QStringLiteral("csak"), 3},   {QStringLiteral("cukor"), 2},  {QStringLiteral("Kovács"), 5},
            {QStringLiteral("KOVÁCS"), 5}, {QStringLiteral("Kovacs"), 4}, {QStringLiteral("ábel"), 1},
            {QStringLiteral("zsák"), 7},   {QStringLiteral("zab"), 6},
        };
        // Names pooled, then the same as document numbers: equal texts rank alike in both.
        std::vector<JournalTextPool::Ref> used{JournalTextPool::kNull};
        // used starts with kNull, so a rank is asked for null too; round 0 adds the eight texts as
        // shared entries, round 1 as unique copies.
        for (int round = 0; round < 2; ++round) {
            for (const auto& [text, rank] : texts) {
                used.push_back(round == 0 ? pool.add(text) : pool.addUnique(text));
            }
        }
        const JournalTextPool::Ranks ranks = pool.collationRanks(used);
        // Null ranks 0, below every text.
        QCOMPARE(ranks(JournalTextPool::kNull), 0u);
        for (std::size_t i = 1; i < used.size(); ++i) {
            // Index i - 1 modulo 8 maps each used ref back to its text, e.g. i = 9 is the unique
            // copy of csak, expected rank 3.
            const auto& [text, expected] = texts[qsizetype((i - 1) % std::size_t(texts.size()))];
            // Ranks are dense: seven distinct texts take 1 to 7, with the two case variants of the
            // accented name sharing 5.
            QCOMPARE(ranks(used[i]), expected);
        }
    }

    // A row comes out of the store as it went in, whatever its column's neighbours hold.
    void storedRowsComeBackWhole()
    {
        JournalTextPool pool;
        JournalRowStore store;
        std::vector<JournalRow> rows;
        // Each field varies on its own cycle, so neighbouring rows in any column differ.
        for (int i = 0; i < 2500; ++i) {
            JournalRow r;
            r.id = 1000000 + i * 4;
            // Seven rows share each day.
            r.julianDay = 2460000 + i / 7;
            r.number = i % 1500 + 1;
            r.type = i % 2 ? VoucherType::Payment : VoucherType::Receipt;
            (i % 2 ? r.payment : r.receipt) = Money::fromWhole(i * 1000 + 5);
            if (i % 100 == 7) {
                // Rows 7, 107 and so on are payments, so they also get a receipt here.
                r.receipt = Money::fromWhole(i); // both sides on one voucher
            } else if (i == 1234) {
                // Rows 1234 and 1235 pair the largest qint64 with a negative value on the other
                // side.
                r.receipt = Money::fromUnits(std::numeric_limits<qint64>::max());
                r.payment = Money::fromUnits(-5);
            } else if (i == 1235) {
                r.receipt = Money::fromUnits(-1);
                r.payment = Money::fromUnits(std::numeric_limits<qint64>::max());
            }
            // amount[1] is left at its default.
            r.amount[0] = Money::fromUnits(i * 10007);
            r.amount[2] = i % 20 == 0 ? Money::fromWhole(-3) : Money();
            r.balance = Money::fromWhole(1260000000LL - i);
            r.rate = i % 11 == 0 ? 392.57 : 1.0;
            r.attachments = i % 4;
            r.buildNo = i % 50 == 0 ? 3 : 0;
            r.partner = pool.add(QStringLiteral("Partner %1").arg(i % 13));
            r.document[0] = pool.addUnique(QStringLiteral("BSZ-%1").arg(i));
            // Every fifth row gets a null document through addUnique, which yields kNull.
            r.document[1] =
                i % 5 == 0 ? pool.addUnique(QString()) : pool.addUnique(QStringLiteral("D%1").arg(i));
            // Every third row holds an empty but non-null document.
            r.document[2] = i % 3 == 0 ? pool.addUnique(QStringLiteral("")) : JournalTextPool::kNull;
            r.title[1] = i % 2 ? pool.add(QStringLiteral("Bérfizetés")) : JournalTextPool::kNull;
            r.text[0] = pool.add(QStringLiteral("Üzemanyag"));
            r.user = i % 4 == 3 ? JournalTextPool::kNull : pool.add(QStringLiteral("kata"));
            r.voided = i % 33 == 0;
            r.overDailyLimit = i % 40 == 39;
            rows.push_back(r);
            store.append(r);
        }
        QCOMPARE(store.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const JournalRow& want = rows[i];
            // Taken by value and compared field by field against the row that went in.
            const JournalRow got = store.at(i);
            const bool same =
                got.id == want.id && got.julianDay == want.julianDay && got.number == want.number &&
                got.type == want.type && got.receipt == want.receipt && got.payment == want.payment &&
                got.amount[0] == want.amount[0] && got.amount[1] == want.amount[1] &&
                got.amount[2] == want.amount[2] && got.balance == want.balance && got.rate == want.rate &&
                got.attachments == want.attachments && got.buildNo == want.buildNo &&
                got.partner == want.partner && std::equal(got.document, got.document + 3, want.document) &&
                std::equal(got.title, got.title + 3, want.title) &&
                std::equal(got.text, got.text + 3, want.text) && got.user == want.user &&
                got.voided == want.voided && got.overDailyLimit == want.overDailyLimit;
            if (!same) {
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(i)));
            }
            // The per-column accessors must agree with the whole row.
            QCOMPARE(store.id(i), want.id);
            QCOMPARE(store.balance(i), want.balance);
            QCOMPARE(store.overDailyLimit(i), want.overDailyLimit);
        }
        // Row 5 is a multiple of five, so its second document is null.
        QCOMPARE(pool.text(store.at(5).document[1]), QString());
        QVERIFY(pool.text(store.at(5).document[1]).isNull());
        // Row 3 is a multiple of three, so its third document is empty but not null.
        QCOMPARE(pool.text(store.at(3).document[2]), QStringLiteral(""));
        QVERIFY(!pool.text(store.at(3).document[2]).isNull());
    }
};

QTEST_GUILESS_MAIN(TestJournalTextPool)
#include "tst_journaltextpool.moc"
