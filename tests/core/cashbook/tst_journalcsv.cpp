#include "cashbook/journalcsv.h"
#include "cashbookfixture.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;
using test::CashbookFixture;
using test::RegisterSetup;

namespace {
// The whole journal of the register as CSV, line by line.
QStringList csvLines(Database& db, int reg, JournalSummary* summary = nullptr)
{
    JournalStream stream(db, reg);
    ScriptedMessages messages;
    QString text;
    QTextStream out(&text);
    const JournalSummary written = WriteJournalCsv(stream, {}, JournalField::Datum, false, messages, out);
    if (summary) {
        *summary = written;
    }
    return text.split(QLatin1Char('\n'));
}
} // namespace

class TestJournalCsv : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void csvField_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addRow("plain") << "Kovács Éva"
                               << "Kovács Éva";
        QTest::addRow("comma") << "Alföld, Kft."
                               << "\"Alföld, Kft.\"";
        QTest::addRow("quote") << "a \"b\""
                               << "\"a \"\"b\"\"\"";
        QTest::addRow("line break") << "a\nb"
                                    << "\"a\nb\"";
        QTest::addRow("apostrophe and semicolon") << "O'Brien; x"
                                                  << "O'Brien; x";
    }
    void csvField()
    {
        QFETCH(QString, value);
        QFETCH(QString, field);
        QCOMPARE(CsvField(value), field);
    }

    // Text a spreadsheet would take for a formula opens as text.
    void csvTextField_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addRow("formula") << "=HYPERLINK(\"http://x\")"
                                 << "\"'=HYPERLINK(\"\"http://x\"\")\"";
        QTest::addRow("plus") << "+36 1 234"
                              << "'+36 1 234";
        QTest::addRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::addRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::addRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::addRow("inside is fine") << "a=b+c"
                                        << "a=b+c";
        QTest::addRow("empty") << ""
                               << "";
    }
    void csvTextField()
    {
        QFETCH(QString, value);
        QFETCH(QString, field);
        QCOMPARE(CsvTextField(value), field);
    }

    // In the journal file only text cells get the quote: a negative amount stays a number.
    void formulaTextInTheJournal_data() { test::addEngineRows(); }
    void formulaTextInTheJournal()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const qint64 id = f.insertRawVoucher(reg, kReceipt, d(2024, 3, 1), 1, ft(60));
        f.insertRawVoucher(reg, kPayment, d(2024, 3, 2), 2, ft(100)); // balance -40
        f.db().exec(QStringLiteral("update penzmozgasok set ugyfelnev='=1+1',bizonylatszam1='@A1',"
                                   "felhasznalonev='-kata' where id=?"),
                    {id});
        const QStringList lines = csvLines(f.db(), reg);
        QVERIFY2(lines[1].startsWith(QStringLiteral("2024-03-01,2024-00001,'=1+1,")), qPrintable(lines[1]));
        QVERIFY2(lines[1].contains(QStringLiteral(",'@A1,")), qPrintable(lines[1]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(",'-kata,%1").arg(id)), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains(QStringLiteral(",-40,")), qPrintable(lines[2]));
    }

    void wholeJournal_data() { test::addEngineRows(); }
    void wholeJournal()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 2;
        setup.prefix = QStringLiteral("HP");
        setup.maxDailyClosing = ft(100);
        setup.opening = ft(50);
        const int reg = f.addRegister(setup);
        const qint64 a = f.insertRawVoucher(reg, kReceipt, d(2024, 3, 1), 1, ft(60)); // 110: above 100
        const qint64 b =
            f.insertRawVoucher(reg, kPayment, d(2024, 3, 2), 2, Money::fromUnits(205000)); // 20.50
        const qint64 c = f.insertRawVoucher(reg, kReceipt, d(2024, 3, 2), 3, ft(7));
        f.db().exec(
            QStringLiteral(
                "update penzmozgasok set ugyfelnev='Alföld, \"Bt.\"',felhasznalonev='kata' where id=?"),
            {a});
        f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where sorszam=3 and penztarid=?"),
                    {reg});
        f.db().exec(QStringLiteral("update penzmozgasok set osszeg1=? where id=?"),
                    {qint64(Money::fromUnits(204000).units()), b});

        JournalSummary summary;
        const QStringList lines = csvLines(f.db(), reg, &summary);
        QCOMPARE(lines.size(), 8); // header, 3 rows, empty line, totals header, totals, final newline
        QVERIFY(lines[0].startsWith(QStringLiteral("DATUM,CALCSORSZAM,UGYFELNEV,JOGCIM1,")));
        QVERIFY(lines[0].endsWith(QStringLiteral(",RONTOTT,CALCMEZO,FELHASZNALONEV,ID")));
        QVERIFY2(lines[1].startsWith(QStringLiteral("2024-03-01,2024-HP-00001,\"Alföld, \"\"Bt.\"\"\",")),
                 qPrintable(lines[1]));
        QVERIFY2(lines[1].contains(QStringLiteral(",60.00,0.00,110.00,")), qPrintable(lines[1]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(",,M,kata,%1").arg(a)), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains(QStringLiteral(",0.00,20.50,89.50,")), qPrintable(lines[2]));
        QVERIFY2(lines[2].endsWith(QStringLiteral(",%1").arg(b)), qPrintable(lines[2]));
        QVERIFY2(lines[3].endsWith(QStringLiteral(",T,0,,%1").arg(c)), qPrintable(lines[3]));
        QCOMPARE(lines[4], QString());
        // Rounding: the receipts' 0 minus the payment's 0.10.
        QCOMPARE(lines[6], QStringLiteral("60.00,20.50,39.50,-0.10,50.00,89.50,3"));
        QCOMPARE(summary.rows, 3);
    }
};

QTEST_GUILESS_MAIN(TestJournalCsv)
#include "tst_journalcsv.moc"
