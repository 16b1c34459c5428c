/*
 * Checks the letter stored for each voucher type and reading a type back from a stored letter or
 * text. letterOf turns a read result back into its letter, so each case compares a single string,
 * empty when nothing was read.
 */
#include "common/vouchertype.h"

#include <QTest>

using namespace kasszel;

namespace {
// The letter of the type read, empty for none.
QString letterOf(std::optional<VoucherType> type)
{
    return type ? QString(VoucherTypeLetter(*type)) : QString();
}
} // namespace

class TestVoucherType : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void storedLettersAreKept()
    {
        QCOMPARE(VoucherTypeLetter(VoucherType::Receipt), QChar(u'B'));
        QCOMPARE(VoucherTypeLetter(VoucherType::Payment), QChar(u'K'));
        // A null character reads as no type.
        QVERIFY(!VoucherTypeFromLetter(QChar()));
    }

    void readFromStoredText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("receipt") << "B"
                                 << "B";
        QTest::addRow("payment") << "K"
                                 << "K";
        // Reading ignores case and the blanks around the letter, tabs included, but exactly one
        // valid letter must remain.
        QTest::addRow("lower case") << "k"
                                    << "K";
        QTest::addRow("padded as a fixed-width column") << "B "
                                                        << "B";
        QTest::addRow("blanks around") << " \tk "
                                       << "K";
        QTest::addRow("empty") << ""
                               << "";
        QTest::addRow("a blank") << " "
                                 << "";
        QTest::addRow("only blanks") << "   "
                                     << "";
        QTest::addRow("null") << QString() << "";
        // M is used in names for both types, but it is not a voucher type itself.
        QTest::addRow("the names' both-types letter") << "M"
                                                      << "";
        QTest::addRow("two letters") << "BK"
                                     << "";
        QTest::addRow("accented") << "É"
                                  << "";
    }
    void readFromStoredText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(letterOf(VoucherTypeFromLetter(text)), expected);
        // Single-character texts are also read through the QChar overload, which must agree with
        // the string one.
        if (text.size() == 1) {
            QCOMPARE(letterOf(VoucherTypeFromLetter(text.at(0))), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestVoucherType)
#include "tst_vouchertype.moc"
