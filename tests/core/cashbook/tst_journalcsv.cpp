/*
 * Checks how the cash register journal is written as CSV: single-field quoting with CsvField, the
 * formula guard of CsvTextField, and the whole file that WriteJournalCsv produces from a
 * JournalStream. The helpers below build a stream over one register, write into an in-memory
 * buffer, and return the bytes and, if asked, the summary. The journal tests insert raw vouchers
 * through CashbookFixture and patch columns with direct SQL updates. They then compare CSV lines,
 * or parsed records, against expected text or against the Journal model's own plain-text rendering
 * of each field. Every journal test runs once per database engine.
 */
#include "cashbook/journal.h"
#include "cashbook/journalcsv.h"
#include "cashbook/journalformat.h"
#include "cashbookfixture.h"
#include "csvrecords.h"
#include "testsupport.h"

#include <QBuffer>
#include <QTest>
#include <array>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {
// The journal of the register as CSV in the given order.
QByteArray writeCsv(Database& db, int reg, JournalField order, bool descending, JournalSummary* summary)
{
    JournalStream stream(db, reg);
    // The lambda ignores its argument and returns at once, so a retry inside the stream adds no
    // delay to the test.
    stream.setRetryWait([](int) {});
    ScriptedMessages messages;
    // The buffer is opened write-only before the write, so after the call out.data() holds
    // everything the writer produced.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const JournalSummary written = WriteJournalCsv(stream, {}, order, descending, messages, out);
    // The summary is always computed by the writer but only copied out when the caller passed
    // somewhere to put it.
    if (summary) {
        *summary = written;
    }
    return out.data();
}

// The whole journal of the register as CSV, line by line.
QStringList csvLines(Database& db, int reg, JournalSummary* summary = nullptr)
{
    // Splitting only on '\n' keeps the final newline as a trailing empty string, and would break a
    // record apart if a quoted field held a line break, so callers with such texts parse with
    // CsvRecords instead.
    return QString::fromUtf8(writeCsv(db, reg, JournalField::Date, false, summary)).split(QLatin1Char('\n'));
}
} // namespace

class TestJournalCsv : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void csvField_data()
    {
        // The rows show the quoting rule: a comma, double quote, LF or CR makes the field quoted,
        // with inner quotes doubled, while an apostrophe or semicolon alone leaves it bare, and
        // empty stays empty.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addRow("plain") << "Kovács Éva"
                               << "Kovács Éva";
        QTest::addRow("comma") << "Alföld, Kft."
                               << "\"Alföld, Kft.\"";
        // a "b" becomes "a ""b""", with the whole field quoted and each inner quote doubled.
        QTest::addRow("quote") << "a \"b\""
                               << "\"a \"\"b\"\"\"";
        QTest::addRow("line break") << "a\nb"
                                    << "\"a\nb\"";
        QTest::addRow("apostrophe and semicolon") << "O'Brien; x"
                                                  << "O'Brien; x";
        QTest::addRow("carriage return and accents") << "Ősz\rÉva"
                                                     << "\"Ősz\rÉva\"";
        QTest::addRow("empty") << ""
                               << "";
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
        // The apostrophe is put in front before CSV quoting: the text holds quotes, so the guarded
        // '=HYPERLINK(...) is then wrapped in quotes with its inner quotes doubled.
        QTest::addRow("formula") << "=HYPERLINK(\"http://x\")"
                                 << "\"'=HYPERLINK(\"\"http://x\"\")\"";
        QTest::addRow("plus") << "+36 1 234"
                              << "'+36 1 234";
        QTest::addRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::addRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        // A leading tab counts as a formula start just like =, +, - and @.
        QTest::addRow("tab") << "\t=1"
                             << "'\t=1";
        // Only the first character is checked: = and + further inside leave the text unchanged.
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
        // The receipt's id is kept so the text columns of that row can be patched below.
        const qint64 id = f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), 1, ft(60));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 3, 2), 2, ft(100)); // balance -40
        // The partner, first document number and user name are set directly so that each starts
        // with a formula character.
        f.db().exec(QStringLiteral("update penzmozgasok set ugyfelnev='=1+1',bizonylatszam1='@A1',"
                                   "felhasznalonev='-kata' where id=?"),
                    {id});
        const QStringList lines = csvLines(f.db(), reg);
        // Without a prefix the voucher number is year and five digits; the guarded partner follows
        // it with no quotes, since it holds no comma or quote.
        QVERIFY2(lines[1].startsWith(QStringLiteral("2024-03-01,2024-00001,'=1+1,")), qPrintable(lines[1]));
        QVERIFY2(lines[1].contains(QStringLiteral(",'@A1,")), qPrintable(lines[1]));
        // The user name is the second-to-last cell and the id is the last, so the row must end
        // with the guarded name and the id.
        QVERIFY2(lines[1].endsWith(QStringLiteral(",'-kata,%1").arg(id)), qPrintable(lines[1]));
        // The running balance 60 - 100 = -40 is a number cell and is written without the
        // apostrophe, with no decimals under the default setup.
        QVERIFY2(lines[2].contains(QStringLiteral(",-40,")), qPrintable(lines[2]));
    }

    void wholeJournal_data() { test::addEngineRows(); }
    void wholeJournal()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        // Two decimals make amounts print as 60.00, and the HP prefix appears inside every voucher
        // number.
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 2;
        setup.prefix = QStringLiteral("HP");
        // The opening balance of 50 plus the first receipt gives 110, which is above this daily
        // limit of 100.
        setup.maxDailyClosing = ft(100);
        setup.opening = ft(50);
        const int reg = f.addRegister(setup);
        const qint64 a =
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), 1, ft(60)); // 110: above 100
        const qint64 b = f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 3, 2), 2,
                                            Money::fromUnits(205000)); // 20.50
        const qint64 c = f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 2), 3, ft(7));
        f.db().exec(
            QStringLiteral(
                "update penzmozgasok set ugyfelnev='Alföld, \"Bt.\"',felhasznalonev='kata' where id=?"),
            {a});
        // Voucher c is found by its serial number within this register and is marked voided.
        f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where sorszam=3 and penztarid=?"),
                    {reg});
        // The first line of voucher b is lowered to 20.40 while the voucher stays at 20.50, which
        // creates the rounding difference checked in the totals.
        f.db().exec(QStringLiteral("update penzmozgasok set osszeg1=? where id=?"),
                    {qint64(Money::fromUnits(204000).units()), b});

        JournalSummary summary;
        const QStringList lines = csvLines(f.db(), reg, &summary);
        QCOMPARE(lines.size(), 8); // header, 3 rows, empty line, totals header, totals, final newline
        QVERIFY(lines[0].startsWith(QStringLiteral("DATUM,CALCSORSZAM,UGYFELNEV,JOGCIM1,")));
        QVERIFY(lines[0].endsWith(QStringLiteral(",RONTOTT,CALCMEZO,FELHASZNALONEV,ID")));
        // The partner holds a comma and quotes, so it is quoted with doubled quotes, and the
        // number reads 2024-HP-00001.
        QVERIFY2(lines[1].startsWith(QStringLiteral("2024-03-01,2024-HP-00001,\"Alföld, \"\"Bt.\"\"\",")),
                 qPrintable(lines[1]));
        // Receipt 60.00, payment 0.00, running balance 50 + 60 = 110.00.
        QVERIFY2(lines[1].contains(QStringLiteral(",60.00,0.00,110.00,")), qPrintable(lines[1]));
        // The voided cell is empty, M marks the balance over the daily limit, and then come the
        // user and the id.
        QVERIFY2(lines[1].endsWith(QStringLiteral(",,M,kata,%1").arg(a)), qPrintable(lines[1]));
        // 110.00 - 20.50 = 89.50; the voucher amount, not the 20.40 line, drives the balance.
        QVERIFY2(lines[2].contains(QStringLiteral(",0.00,20.50,89.50,")), qPrintable(lines[2]));
        QVERIFY2(lines[2].endsWith(QStringLiteral(",%1").arg(b)), qPrintable(lines[2]));
        // The voided receipt shows T and 0 for the limit, its user is empty, and it adds nothing
        // to the balance.
        QVERIFY2(lines[3].endsWith(QStringLiteral(",T,0,,%1").arg(c)), qPrintable(lines[3]));
        QCOMPARE(lines[4], QString());
        // Rounding: the receipts' 0 minus the payment's 0.10.
        QCOMPARE(lines[6], QStringLiteral("60.00,20.50,39.50,-0.10,50.00,89.50,3"));
        QCOMPARE(summary.rows, 3);
    }

    // Every cell of the CSV is the plain text the journal gives for that field of that row, in
    // each order the stream knows (read in order, sorted by the database, sorted by balance):
    // dates, long and prefixed voucher numbers, negative roundings, forint equivalents, rates,
    // accents, quotes and line breaks, empty and missing texts.
    void everyCellIsTheJournalsPlainText_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("descending");
        // Each engine gets three orders: by date ascending, by partner descending, and by balance.
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s chronological", engine) << e << int(JournalField::Date) << false;
            QTest::addRow("%s name descending", engine) << e << int(JournalField::Partner) << true;
            QTest::addRow("%s balance", engine) << e << int(JournalField::Balance) << false;
        }
    }
    void everyCellIsTheJournalsPlainText()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, order);
        QFETCH(bool, descending);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 2;
        setup.separateNumbering = true;
        setup.prefix = QStringLiteral("H,Á"); // the numbers need quotes
        // With separate numbering, receipts start at 99999, so the third voucher, 100000, has one
        // digit more than the first.
        setup.startReceipt = 99999;
        setup.opening = ft(50);
        setup.maxDailyClosing = ft(100);
        const int reg = f.addRegister(setup);
        // A null string variant stores SQL NULL rather than an empty text, so missing texts and
        // empty texts are both covered.
        const QVariant null(QMetaType::fromType<QString>());
        // Texts: partner, first line's document, title and text, user, voided mark.
        auto add = [&](const QDate& date, VoucherType type, int number, qint64 units,
                       std::array<qint64, 3> lines, double rate, const QVariantList& texts) {
            const qint64 id = f.insertRawVoucher(reg, type, date, number, Money::fromUnits(units));
            // The bound values are the three line amounts, the rate, the six texts and the id, in
            // the same order as the eleven placeholders.
            f.db().exec(QStringLiteral("update penzmozgasok set osszeg1=?,osszeg2=?,osszeg3=?,arfolyam=?,"
                                       "ugyfelnev=?,bizonylatszam1=?,jogcim1=?,szoveg1=?,felhasznalonev=?,"
                                       "rontott=? where id=?"),
                        QVariantList{lines[0], lines[1], lines[2], rate} + texts + QVariantList{id});
        };
        add(d(2024, 3, 1), VoucherType::Receipt, 99999, 600000, {600000, 0, 0}, 385.12345,
            {QStringLiteral("Alföld, \"Bt.\""), QStringLiteral("SZ-1"), QStringLiteral("Egyéb"),
             QStringLiteral("két\nsor"), QStringLiteral("kata"), null});
        // The payment's single line is 20.40 against a 20.50 voucher, giving the 0.10 rounding
        // checked at the end.
        add(d(2024, 3, 2), VoucherType::Payment, 1, 205000, {204000, 0, 0}, 1.0,
            {QStringLiteral("Ödön"), QStringLiteral(""), QStringLiteral(""), null, null, null});
        // The lines total 3.5000 + 3.3333 + 0.2167 = 7.0500 against a 7.00 voucher, giving a
        // rounding of -0.05. The CR-LF document and the T voided mark are covered here too.
        add(d(2024, 3, 2), VoucherType::Receipt, 100000, 70000, {35000, 33333, 2167}, 0.5,
            {QStringLiteral("ábel"), QStringLiteral("a\r\nb"), QStringLiteral("Jogcím"), QStringLiteral("x"),
             QStringLiteral("péter"), QStringLiteral("T")});
        // The amount 123.4567 is shown with two decimals, and the document D,1 needs quotes.
        add(d(2025, 1, 5), VoucherType::Payment, 1, 1234567, {1234567, 0, 0}, 402.5,
            {QStringLiteral(""), QStringLiteral("D,1"), QStringLiteral("Kp."), QStringLiteral("szöveg"),
             QStringLiteral("kata"), null});

        JournalSummary summary;
        // CsvRecords parses quoted fields, so the texts with embedded line breaks stay inside one
        // record.
        const QList<QStringList> records = test::CsvRecords(
            QString::fromUtf8(writeCsv(f.db(), reg, JournalField(order), descending, &summary)));

        // The Journal model is rebuilt over the same register and sorted the same way, so its row
        // p matches CSV record 1 + p.
        Journal journal(f.db(), reg);
        journal.setRetryWait([](int) {});
        ScriptedMessages messages;
        journal.rebuild({}, messages);
        journal.sortBy(JournalField(order), descending);
        const QList<JournalFieldInfo>& fields = AllJournalFields();
        QCOMPARE(journal.rowCount(), 4);
        QCOMPARE(records.size(), 1 + journal.rowCount() + 3); // header, rows, empty line, totals
        for (int p = 0; p < journal.rowCount(); ++p) {
            const JournalRow& row = journal.rowAt(p);
            const QStringList& csv = records.at(1 + p);
            // Each row holds the journal fields in AllJournalFields order, followed by four extra
            // cells: voided mark, limit mark, user and id.
            QCOMPARE(csv.size(), fields.size() + 4);
            for (int i = 0; i < fields.size(); ++i) {
                // The field name is appended to both sides only so that a failing comparison names
                // the column.
                QCOMPARE(csv.at(i) + QLatin1Char(' ') + fields.at(i).name,
                         JournalFieldText(fields.at(i).field, row, journal.texts(),
                                          journal.registerSettings(), JournalValueStyle::Plain) +
                             QLatin1Char(' ') + fields.at(i).name);
            }
            QCOMPARE(csv.at(fields.size()), row.voided ? QStringLiteral("T") : QString());
            QCOMPARE(csv.at(fields.size() + 1),
                     row.overDailyLimit ? QStringLiteral("M") : QStringLiteral("0"));
            QCOMPARE(csv.at(fields.size() + 2), journal.text(row.user));
            QCOMPARE(csv.at(fields.size() + 3), QString::number(row.id));
        }
        // Spot checks that the two sides are not wrong alike.
        if (order == int(JournalField::Date)) {
            // The rounding column is found by its header name, so the check does not depend on its
            // position.
            const int rounding = int(records.at(0).indexOf(QStringLiteral("KEREKITES")));
            QCOMPARE(records.at(1).mid(0, 3),
                     (QStringList{"2024-03-01", "2024-H,Á-B99999", "Alföld, \"Bt.\""}));
            // Both 2 March vouchers share a date, and in date order the receipt numbered 100000
            // comes before the payment.
            QCOMPARE(records.at(2).at(1), QStringLiteral("2024-H,Á-B100000"));
            QCOMPARE(records.at(2).at(rounding), QStringLiteral("-0.05"));
            QCOMPARE(records.at(3).at(rounding), QStringLiteral("0.10"));
        }
        // The last cell of the totals line is the row count.
        QCOMPARE(records.last().last(), QStringLiteral("4"));
        QCOMPARE(summary.rows, 4);
    }
};

QTEST_GUILESS_MAIN(TestJournalCsv)
#include "tst_journalcsv.moc"
