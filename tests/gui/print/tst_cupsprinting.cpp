#include "../cashbook/cashbookwindowfixture.h"
#include "../modalhelper.h"
#include "cashbook/voucherstore.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/cashbook/voucherlayout.h"
#include "gui/cashbook/voucherwindow.h"
#include "gui/common/amountedit.h"
#include "gui/common/lookupedit.h"
#include "gui/print/previewwindow.h"
#include "gui/print/voucherprintdialog.h"
#include "print/output/pdfexport.h"
#include "print/output/printjob.h"
#include "print/voucher/voucherprinting.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace kasszel;
using test::ft;

// Printing through the system's spooler: a throwaway CUPS with a PDF printer, started by
// scripts/test.sh (as root) and named in KASSZEL_TEST_CUPS_SERVER, _PRINTER and _OUTPUT. The
// cashier saves a receipt, answers Yes to the print offer, prints from the preview, and the
// PDF the spooler wrote holds that voucher; the journal prints the selected voucher and every
// listed one the same way.
class TestCupsPrinting : public QObject {
    Q_OBJECT

    QString m_output;
    QString m_printer;

    // The PDF files the PDF printer wrote so far.
    QStringList written() const
    {
        return QDir(m_output).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    }

    // Waits for the next file of the PDF printer (the spooler works on its own time) until
    // the backend has finished writing it: on a busy machine a file shows up well before its end.
    QString waitForNewFile(const QStringList& before) const
    {
        QString path;
        for (int i = 0; i < 300 && path.isEmpty(); ++i) {
            for (const QString& f : written()) {
                if (!before.contains(f)) {
                    path = QDir(m_output).filePath(f);
                    break;
                }
            }
            if (path.isEmpty()) {
                QTest::qWait(100);
            }
        }
        if (path.isEmpty()) {
            return path;
        }
        qint64 size = -1;
        for (int i = 0; i < 300; ++i) {
            QTest::qWait(200);
            const qint64 now = QFileInfo(path).size();
            if (now > 0 && now == size && toolSucceeds(QStringLiteral("pdfinfo"), {path})) {
                break;
            }
            size = now;
        }
        return path;
    }

    static bool toolSucceeds(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    static QString tool(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(program, args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Page 1 of a PDF as a grey picture.
    static QImage firstPage(const QString& pdf)
    {
        const QString base = pdf + QStringLiteral("-page");
        tool(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-gray"),
              QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
              QStringLiteral("1"), pdf, base});
        return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    }

    // Where the ink of a page lies (the box around every dark pixel) and how much of it there is.
    struct Ink {
        QRect box;
        double amount = 0; // mean darkness, 0-255
    };
    static Ink inkOf(const QImage& page)
    {
        Ink ink;
        qint64 sum = 0;
        for (int y = 0; y < page.height(); ++y) {
            const uchar* line = page.constScanLine(y);
            for (int x = 0; x < page.width(); ++x) {
                if (line[x] < 200) {
                    ink.box |= QRect(x, y, 1, 1);
                }
                sum += 255 - line[x];
            }
        }
        ink.amount = page.isNull() ? 0 : double(sum) / (page.width() * page.height());
        return ink;
    }

    // The spooler's PDF is made again from what the printer got: its fonts become pictures, so
    // its text cannot be read back. Its page must carry the printout's ink in the same place
    // (a landscape page comes back as the portrait sheet it is fed as, its content turned).
    void checkSpooled(const QString& spooled, const ReportDocument& expected, int pages, const QString& paper)
    {
        QVERIFY2(!spooled.isEmpty(), "the PDF printer wrote no file");
        const QString info = tool(QStringLiteral("pdfinfo"), {spooled});
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+") + QString::number(pages) + "\\n")),
            qPrintable(info));
        QVERIFY2(info.contains(paper), qPrintable(info));
        const QString own = QDir(m_output).filePath(QStringLiteral("own.pdf.tmp"));
        QVERIFY(WritePdf(expected, own));
        QImage got = firstPage(spooled);
        const QImage want = firstPage(own);
        if ((got.width() > got.height()) != (want.width() > want.height())) {
            got = got.transformed(QTransform().rotate(90));
        }
        const Ink g = inkOf(got);
        const Ink w = inkOf(want);
        qInfo("ink of the spooled page %.2f at (%d,%d)-(%d,%d), of the printout %.2f at (%d,%d)-(%d,%d)",
              g.amount, g.box.left(), g.box.top(), g.box.right(), g.box.bottom(), w.amount, w.box.left(),
              w.box.top(), w.box.right(), w.box.bottom());
        QVERIFY(!w.box.isEmpty());
        for (const auto& [a, b] :
             {std::pair{g.box.left(), w.box.left()}, std::pair{g.box.top(), w.box.top()},
              std::pair{g.box.right(), w.box.right()}, std::pair{g.box.bottom(), w.box.bottom()}}) {
            QVERIFY(std::abs(a - b) <= 2);
        }
        QVERIFY(std::abs(g.amount - w.amount) <= w.amount * 0.15);
    }

    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        m_output = qEnvironmentVariable("KASSZEL_TEST_CUPS_OUTPUT");
        m_printer = qEnvironmentVariable("KASSZEL_TEST_CUPS_PRINTER");
        if (qEnvironmentVariableIsEmpty("KASSZEL_TEST_CUPS_SERVER") || m_output.isEmpty()) {
            QSKIP("no CUPS spooler for this run: scripts/test.sh starts one with a PDF printer when run as "
                  "root "
                  "with the packages cups and printer-driver-cups-pdf");
        }
        QVERIFY2(InstalledPrinterNames().contains(m_printer), qPrintable(InstalledPrinterNames().join(", ")));
    }

    // Save, Yes to the print offer, the preview, F9: the spooler's PDF is the voucher.
    void printOfferAfterSaving()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        f.sys.settings().WriteSetting(SettingScope::User, QStringLiteral("Beállítások"),
                                      QStringLiteral("Nyomtató"), m_printer);
        f.sys.settings().write(settingkeys::printQuestion, QStringLiteral("1"));
        const QStringList before = written();
        std::optional<ReportDocument> shown;
        bool previewSeen = false;
        test::WhenModal<PreviewWindow>(
            [&shown](PreviewWindow* p) {
                shown = p->report();
                QTest::keyClick(p, Qt::Key_F9);
            },
            &previewSeen);

        VoucherWindow w(f.ctx(), reg, VoucherType::Receipt);
        QVERIFY(test::ShowWhenPrepared(w, w.load()));
        VoucherLayout& v = *w.view();
        const QList<std::pair<QWidget*, QString>> typing{{v.nameEdit, QStringLiteral("Kovács Béla")},
                                                         {v.titleEdits[0], QStringLiteral("Befizetés")},
                                                         {v.documentEdits[0], QStringLiteral("SZ-1")},
                                                         {v.amountEdits[0], QStringLiteral("1233")}};
        for (const auto& [field, text] : typing) {
            field->setFocus();
            test::TypeText(QApplication::focusWidget(), text);
        }
        f.messages().queueAnswer(MessageInterface::Answer::Yes);
        QTest::keyClick(&w, Qt::Key_F10);
        QTRY_VERIFY_WITH_TIMEOUT(previewSeen, 10000);
        QVERIFY(
            f.messages().texts().contains(QStringLiteral("Szeretné most kinyomtatni a pénztárbizonylatot?")));
        QVERIFY(shown);
        QCOMPARE(shown->bands.first().text(QStringLiteral("total"))->text, QStringLiteral("1 235"));
        checkSpooled(waitForNewFile(before), *shown, 1, QStringLiteral("A4"));
    }

    // F9 in the journal: the selected voucher in the preview; every listed voucher through the
    // dialog, on A5 with the copies chosen there.
    void journalPrinting()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        const QDate day = QDate::currentDate().addDays(-1);
        const qint64 first =
            f.book.saveVoucher(reg, VoucherType::Receipt, day, ft(500), QStringLiteral("Első Ügyfél"));
        f.book.saveVoucher(reg, VoucherType::Payment, day, ft(200), QStringLiteral("Második Ügyfél"));
        JournalWindow journal(f.ctx(), reg);
        QVERIFY(test::ShowWhenPrepared(journal, journal.prepare()));
        journal.setCurrentId(first);

        QString selected;
        bool seen = false;
        test::WhenModal<PreviewWindow>([&selected](PreviewWindow* p) { selected = p->report().documentName; },
                                       &seen);
        QTest::keyClick(journal.grid(), Qt::Key_F9);
        QTRY_VERIFY(seen);
        QVERIFY(selected.startsWith(QStringLiteral("Bevételi pénztárbizonylat (")));

        const QStringList before = written();
        std::optional<ReportDocument> bulk;
        bool dialogSeen = false;
        test::WhenModal<VoucherPrintDialog>(
            [&](VoucherPrintDialog* d) {
                d->a5Button->setChecked(true);
                typeInto(d->receiptCopiesEdit, QStringLiteral("1"));
                typeInto(d->paymentCopiesEdit, QStringLiteral("2"));
                test::WhenModal<PreviewWindow>([&bulk](PreviewWindow* p) {
                    bulk = p->report();
                    QCOMPARE(p->pageCount(), 3);
                    QTest::keyClick(p, Qt::Key_F9);
                });
                d->okButton->click();
                QVERIFY(!d->isVisible()); // closed when the preview printed
            },
            &dialogSeen);
        journal.action(QStringLiteral("Táblázatban látható pénztárbizonylatok nyomtatása"))->trigger();
        QVERIFY2(dialogSeen, qPrintable(f.messages().texts().join(QLatin1Char('\n'))));
        QVERIFY(bulk);
        QCOMPARE(bulk->documentName, QStringLiteral("Pénztárbizonylat"));
        checkSpooled(waitForNewFile(before), *bulk, 3, QStringLiteral("A5"));
    }
};

int main(int argc, char** argv)
{
    // The spooler of the test run, for this program only: other tests must not see printers.
    const QByteArray server = qgetenv("KASSZEL_TEST_CUPS_SERVER");
    if (!server.isEmpty()) {
        qputenv("CUPS_SERVER", server);
    }
    QApplication app(argc, argv);
    TestCupsPrinting test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cupsprinting.moc"
