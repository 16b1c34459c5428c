/*
 * Checks that PackedInts, an append-only column of 64-bit integers kept in blocks of kBlockSize
 * values, returns every appended value unchanged through at() and keeps narrow data small. Data
 * rows are built by series() from index-based generators, and most lengths leave a partly filled
 * last block. They span constant runs, slowly rising dates, scaled amounts, signed values, the
 * 64-bit extremes and raw double bits. A second test fills 1000 full blocks, bounds bytes() for
 * dates, a constant and a mostly zero column, and then checks that clear() empties the column.
 */
#include "common/packedints.h"

#include <QTest>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace kasszel;

namespace {
using Values = std::vector<qint64>;

// Calls value once for each index from 0 to count - 1 and collects the results in order; a count
// of zero gives an empty vector.
Values series(std::size_t count, const std::function<qint64(std::size_t)>& value)
{
    Values out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(value(i));
    }
    return out;
}
} // namespace

// Registers the vector type with Qt's meta-type system, so that addColumn<Values> and QFETCH can
// carry it through the data table.
Q_DECLARE_METATYPE(Values)

class TestPackedInts : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every value comes back exactly, in full blocks and in the unfinished last one.
    void valuesComeBackExactly_data()
    {
        QTest::addColumn<Values>("values");
        // Lengths are written in blocks: block * 2 + 5, for example, fills two blocks and leaves 5
        // values in an unfinished third one.
        const std::size_t block = PackedInts::kBlockSize;
        QTest::addRow("one value unchanged") << series(block * 2 + 5, [](std::size_t) { return qint64(-7); });
        // i / 300 changes only once every 300 indices, so neighbouring values differ by at most
        // one.
        QTest::addRow("dates, one byte")
            << series(block * 3, [](std::size_t i) { return qint64(2460000 + i / 300); });
        QTest::addRow("whole forints in units")
            << series(block * 2 + 1, [](std::size_t i) { return qint64((i * 7919) % 540000) * 10000; });
        QTest::addRow("zero and large amounts") << series(block + 3, [](std::size_t i) {
            return i % 3 ? qint64(0) : qint64(1260000000000000) + qint64(i);
        });
        QTest::addRow("negative and positive")
            << series(block * 2, [](std::size_t i) { return (i % 2 ? 1 : -1) * qint64(i * 12345); });
        // Alternating the minimum and the maximum makes the spread inside a block the full 64-bit
        // range, a difference that does not fit in a signed 64-bit value.
        QTest::addRow("the extremes of 64 bits") << series(block + 2, [](std::size_t i) {
            return i % 2 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        });
        QTest::addRow("bits of doubles") << series(block, [](std::size_t i) {
            const double rate = i % 10 ? 1.0 : 392.57 + double(i);
            qint64 bits;
            // memcpy moves the double's bit pattern into the integer without converting the
            // number.
            std::memcpy(&bits, &rate, sizeof bits);
            return bits;
        });
        QTest::addRow("mostly zero, as second lines") << series(
            block * 3 + 17, [](std::size_t i) { return i % 5 == 3 ? qint64(i * 10000) : qint64(0); });
        QTest::addRow("half at the lowest, half above")
            << series(block * 2, [](std::size_t i) { return i % 2 ? qint64(-40) : qint64(i % 7) - 40; });
        QTest::addRow("mostly the lowest, the rest wide") << series(block, [](std::size_t i) {
            return i % 9 ? std::numeric_limits<qint64>::min()
                         : std::numeric_limits<qint64>::max() - qint64(i);
        });
        // Three values never complete a block, so only the unfinished-block case is exercised.
        QTest::addRow("fewer than a block") << Values{5, -3, 9};
    }
    void valuesComeBackExactly()
    {
        QFETCH(Values, values);
        PackedInts column;
        for (qint64 v : values) {
            column.append(v);
        }
        QCOMPARE(column.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Stops at the first index whose value differs and reports that index with both
            // values.
            if (column.at(i) != values[i]) {
                QFAIL(qPrintable(
                    QStringLiteral("value %1: %2 instead of %3").arg(i).arg(column.at(i)).arg(values[i])));
            }
        }
    }

    // A day's worth of dates in a block takes a byte each, a constant column nothing, a
    // mostly empty one little more than a bit a value.
    void narrowValuesTakeLittleRoom()
    {
        PackedInts dates;
        PackedInts constant;
        // Each value is appended to both columns, so each column gets exactly 1000 full blocks.
        for (std::size_t i = 0; i < PackedInts::kBlockSize * 1000; ++i) {
            dates.append(qint64(2460000 + i / 300));
            constant.append(42);
        }
        // Dates must stay below 1.5 bytes a value, and the constant below a tenth of a byte a
        // value.
        QVERIFY2(dates.bytes() < PackedInts::kBlockSize * 1000 * 3 / 2,
                 qPrintable(QString::number(dates.bytes())));
        QVERIFY2(constant.bytes() < PackedInts::kBlockSize * 1000 / 10,
                 qPrintable(QString::number(constant.bytes())));
        // Second lines: four in five empty.
        PackedInts secondLines;
        for (std::size_t i = 0; i < PackedInts::kBlockSize * 1000; ++i) {
            // Every fifth index holds a nonzero amount of at most 149999 * 10000 and the rest are
            // zero; the whole column must stay below one byte a value.
            secondLines.append(i % 5 == 0 ? qint64(100000 + i % 50000) * 10000 : 0);
        }
        QVERIFY2(secondLines.bytes() < PackedInts::kBlockSize * 1000,
                 qPrintable(QString::number(secondLines.bytes())));
        dates.clear();
        QCOMPARE(dates.size(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestPackedInts)
#include "tst_packedints.moc"
