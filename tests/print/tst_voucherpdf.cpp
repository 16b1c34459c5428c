#include "common/messages.h"
#include "print/output/pdfexport.h"
#include "print/output/printersetup.h"
#include "print/voucher/voucherform.h"
#include "voucherexamples.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;
using test::ft;

// Vouchers written as PDF: the texts can be read back, every font is embedded, the file name
// offered, the save with its folder, failure message and open question. Each layout is also
// drawn to build/pictures through pdftoppm for a look at it.
class TestVoucherPdf : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The program's standard output, or nothing when it failed.
    static std::optional<QString> run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            return std::nullopt;
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static ReportDocument receiptReport(bool a4, bool onePerSheet)
    {
        VoucherPrintSettings s = test::ExampleSettings();
        s.a4 = a4;
        s.onePerSheet = onePerSheet;
        VoucherPrintData d = test::ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-00012"),
                                                  {ft(1000), ft(231), ft(2)}, ft(1235));
        d.recorder = QStringLiteral("Nagy Éva");
        return BuildVoucherReport({d}, s, VoucherDocumentName(d));
    }

  private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
    }

    void textAndEmbeddedFonts()
    {
        const QString path = m_dir.filePath(QStringLiteral("receipt.pdf"));
        QVERIFY(WritePdf(receiptReport(true, false), path));
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                .value_or(QString());
        for (const QString& expected :
             {QStringLiteral("BEVÉTELI PÉNZTÁRBIZONYLAT"), QStringLiteral("No. 2024-00012"),
              QStringLiteral("*egyezer-kettőszázharmincöt*"),
              QStringLiteral("Példa Kft. (Adószám: 12345678-1-42)"), QStringLiteral("Kovács Béla"),
              QStringLiteral("1 235"), QStringLiteral("Nagy Éva")}) {
            QVERIFY2(text.contains(expected), qPrintable(expected));
        }
        QCOMPARE(text.count(QStringLiteral("BEVÉTELI PÉNZTÁRBIZONYLAT")), 3); // three copies on the sheet
        QCOMPARE(text.count(QLatin1Char('\f')), 1);                           // on one page

        const QStringList fonts = run(QStringLiteral("pdffonts"), {path})
                                      .value_or(QString())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(fonts.size() > 2); // two heading lines, then one line per font
        for (const QString& line : fonts.mid(2)) {
            // name, type, encoding, then "emb sub uni object ID"
            const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(cols.size() >= 5 && cols.at(cols.size() - 5) == QLatin1String("yes"), qPrintable(line));
            QVERIFY2(line.startsWith(QLatin1String("P052")), qPrintable(line)); // the design font's twin
        }
    }

    void unwritableTarget()
    {
        QVERIFY(
            !WritePdf(receiptReport(true, false), m_dir.filePath(QStringLiteral("nincs/ilyen/mappa.pdf"))));
        // A file that exists stays as it was when the target cannot be written.
        const QString folder = m_dir.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool rootCanWrite = QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
        if (!rootCanWrite) {
            QVERIFY(!WritePdf(receiptReport(true, false), folder + QStringLiteral("/x.pdf")));
        }
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void proposedFileName_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("file");
        QTest::addRow("single voucher") << "Bevételi pénztárbizonylat (2024-00012)"
                                        << "Bevételi pénztárbizonylat (2024-00012).pdf";
        QTest::addRow("dots removed") << "Pénztárjelentés 2024.03.05."
                                      << "Pénztárjelentés 20240305.pdf";
        QTest::addRow("characters not allowed") << "Kiadási pénztárbizonylat (2024/K:7)"
                                                << "Kiadási pénztárbizonylat (2024_K_7).pdf";
    }
    void proposedFileName()
    {
        QFETCH(QString, document);
        QFETCH(QString, file);
        QCOMPARE(ProposedPdfFileName(document), file);
    }

    // The folder offered is "PDF path" and becomes the chosen one; a failed write shows the
    // message; after a good one the user is asked whether to open it.
    void saveFlow()
    {
        SettingsStore settings(m_dir.filePath(QStringLiteral("settings")));
        ScriptedMessages messages;
        QString offeredFolder;
        QString offeredName;
        QString opened;
        QString answerPath;
        PdfSaveDialogs dialogs;
        dialogs.chooseFile = [&](const QString& folder, const QString& name) {
            offeredFolder = folder;
            offeredName = name;
            return answerPath;
        };
        dialogs.openFile = [&](const QString& path) {
            opened = path;
            return false;
        };
        const ReportDocument report = receiptReport(false, false);

        // Cancelled: nothing stored.
        QVERIFY(!SavePdf(report, settings, messages, dialogs));
        QCOMPARE(offeredFolder, QDir::homePath()); // "C:\" does not exist here
        QCOMPARE(offeredName, QStringLiteral("Bevételi pénztárbizonylat (2024-00012).pdf"));
        QCOMPARE(settings.read(printkeys::pdfPath), QStringLiteral("C:\\"));
        QVERIFY(messages.messages().isEmpty());

        // Written, opened on Yes; the program failing to start is reported.
        answerPath = m_dir.filePath(QStringLiteral("out/") + offeredName);
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("out"))));
        messages.queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(SavePdf(report, settings, messages, dialogs));
        QVERIFY(QFile::exists(answerPath));
        QCOMPARE(settings.read(printkeys::pdfPath), m_dir.filePath(QStringLiteral("out/")));
        QCOMPARE(opened, answerPath);
        QCOMPARE(messages.texts().first(), QStringLiteral("Szeretné most megnyitni a PDF dokumentumot?"));
        QCOMPARE(messages.messages().last().kind, MessageInterface::Kind::Error);

        // The next save starts in the stored folder; a target that cannot be written fails.
        messages.clear();
        opened.clear();
        answerPath = m_dir.filePath(QStringLiteral("out/nincs/x.pdf"));
        QVERIFY(!SavePdf(report, settings, messages, dialogs));
        QCOMPARE(offeredFolder, m_dir.filePath(QStringLiteral("out/")));
        QCOMPARE(messages.texts(), QStringList{pdfmessages::saveFailed});
        QVERIFY(opened.isEmpty());
    }

    // Each layout drawn through the PDF into build/pictures, to be looked at at 100 %.
    void pictures_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<bool>("onePerSheet");
        QTest::addColumn<int>("pages");
        QTest::addRow("voucher-a4-three") << true << false << 1;
        QTest::addRow("voucher-a4-one") << true << true << 3;
        QTest::addRow("voucher-a5") << false << false << 3;
    }
    void pictures()
    {
        QFETCH(bool, a4);
        QFETCH(bool, onePerSheet);
        QFETCH(int, pages);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            QSKIP("pdftoppm (poppler-utils) is not installed");
        }
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QString pdf = m_dir.filePath(name + QStringLiteral(".pdf"));
        QVERIFY(WritePdf(receiptReport(a4, onePerSheet), pdf));
        const QString info = run(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+") + QString::number(pages) +
                                                  QLatin1Char('\n'))),
                 qPrintable(info));
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(run(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, folder + QLatin1Char('/') + name}));
        QVERIFY(QFile::exists(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
        qInfo("%s", qPrintable(QDir::cleanPath(folder + QLatin1Char('/') + name + QStringLiteral(".png"))));
    }
};

QTEST_MAIN(TestVoucherPdf)
#include "tst_voucherpdf.moc"
