#include "clirunner.h"
#include "print/report/report.h"
#include "print/report/reportpainter.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <stdexcept>

using namespace kasszel;

namespace {
// Rows of a long list, built when asked for, as a report read from the database builds them.
class CountedRows : public ReportBandSource {
  public:
    CountedRows(int count, int failAt) : m_count(count), m_failAt(failAt) {}

    int count() const override { return m_count; }
    double height(int) const override { return 12; }
    ReportBand band(int index) const override
    {
        if (QThread::currentThread() != m_thread) {
            m_otherThread = true;
        }
        if (index == m_failAt) {
            throw std::runtime_error("a row could not be read");
        }
        ReportBand b;
        b.name = QStringLiteral("sor");
        b.height = 12;
        b.listRow = true;
        b.addText(QStringLiteral("row"), QStringLiteral("Sor %1").arg(index + 1), QRectF(0, 1, 60, 0), 10);
        // A long text wraps: laid out where the band is built, drawn as glyphs.
        ReportText& memo =
            b.addText(QStringLiteral("memo"),
                      QStringLiteral("Hosszú megjegyzés a(z) %1. sorhoz, két sorba tördelve").arg(index + 1),
                      QRectF(70, 1, 60, 10), 9);
        memo.wrap = true;
        b.addLine(QStringLiteral("rule"), QPointF(0, 11.5), QPointF(190, 11.5));
        return b;
    }

    bool askedOnAnotherThread() const { return m_otherThread; }

  private:
    int m_count;
    int m_failAt;
    QThread* m_thread = QThread::currentThread();
    mutable std::atomic<bool> m_otherThread = false;
};

// A word of a PDF page as pdftotext finds it, in points from the page's top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

QList<PdfWord> pdfWords(const QString& path, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

constexpr double kPointsPerMm = 72 / 25.4;

ReportDocument longList(const std::shared_ptr<CountedRows>& rows)
{
    ReportDocument r;
    r.documentName = QStringLiteral("Hosszú lista");
    r.page.margins = QMarginsF(10, 10, 10, 10);
    r.rowShading = QColor(230, 230, 230);
    r.pageHeader = ReportBand();
    r.pageHeader->name = QStringLiteral("fej");
    r.pageHeader->height = 10;
    ReportText& title = r.pageHeader->addText(
        QStringLiteral("caption"), QStringLiteral("Megnevezés / Megjegyzés"), QRectF(0, 1, 40, 8), 9);
    title.bold = true;
    title.wrap = true;
    r.pageFooter = ReportBand();
    r.pageFooter->name = QStringLiteral("láb");
    r.pageFooter->height = 8;
    r.pageFooter->addText(QStringLiteral("pages"), kPageOfPages, QRectF(0, 1, 190, 0), 8, Qt::AlignRight);
    r.bandSource = rows;
    return r;
}
} // namespace

// Long reports are drawn into PDF files and printers on a thread of their own while the next
// pages are built: every page comes out, in order, with what it holds; the bands are still
// built where the report is printed from; a failure on either side ends the printing cleanly.
class TestReportRendering : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everyPageInOrder()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.pdf"));
        const auto rows = std::make_shared<CountedRows>(500, -1);
        const ReportDocument report = longList(rows);
        const int pages = ReportPainter(report).pageCount();
        QVERIFY(pages > 20);
        {
            QPdfWriter pdf(path);
            QVERIFY(RenderReport(report, pdf));
        }
        QVERIFY(!rows->askedOnAnotherThread());

        const QStringList pageTexts = test::PdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pageTexts.size(), pages);
        static const QRegularExpression row(QStringLiteral("Sor (\\d+)\\b"));
        static const QRegularExpression memo(QStringLiteral("a\\(z\\) (\\d+)\\. sorhoz"));
        int next = 1;
        for (int p = 0; p < pages; ++p) {
            const QString& text = pageTexts.at(p);
            QVERIFY2(text.contains(QStringLiteral("%1/%2 oldal").arg(p + 1).arg(pages)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Megnevezés /")));
            int memos = 0;
            for (auto it = memo.globalMatch(text); it.hasNext(); ++memos) {
                QCOMPARE(it.next().captured(1).toInt(), next + memos);
            }
            for (auto it = row.globalMatch(text); it.hasNext(); ++next) {
                QCOMPARE(it.next().captured(1).toInt(), next);
            }
            QVERIFY(memos > 0);
        }
        QCOMPARE(next, 501);
    }

    // Only some pages, as the print dialog asks for them.
    void chosenPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lapok.pdf"));
        const ReportDocument report = longList(std::make_shared<CountedRows>(200, -1));
        const int pages = ReportPainter(report).pageCount();
        {
            QPdfWriter pdf(path);
            QVERIFY(RenderReport(report, pdf, {3, 1, pages + 1, pages}));
        }
        const QStringList pageTexts = test::PdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pageTexts.size(), 3);
        QVERIFY(pageTexts.at(0).contains(QStringLiteral("3/%1 oldal").arg(pages)));
        QVERIFY(pageTexts.at(1).contains(QStringLiteral("1/%1 oldal").arg(pages)));
        QVERIFY(pageTexts.at(2).contains(QStringLiteral("%1/%1 oldal").arg(pages)));
    }

    // Texts stand where their boxes are, on the first page and on a later one: a left-aligned
    // text starts at its box's left edge, a right-aligned one ends at its right edge, words
    // a space apart.
    void textsWhereTheirBoxesAre()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        ReportDocument r;
        r.page.margins = QMarginsF(10, 10, 10, 10);
        for (int i = 0; i < 2; ++i) {
            ReportBand b;
            b.name = QStringLiteral("sáv");
            b.height = 200;
            b.addText(QStringLiteral("left"), QStringLiteral("Balra igazított"), QRectF(30, 50, 100, 0), 10);
            b.addText(QStringLiteral("right"), QStringLiteral("1 234 567"), QRectF(60, 80, 90, 0), 9,
                      Qt::AlignRight);
            r.bands.append(b);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("helyek.pdf"));
        {
            QPdfWriter pdf(path);
            QVERIFY(RenderReport(r, pdf));
        }
        for (int page = 1; page <= 2; ++page) {
            const QList<PdfWord> words = pdfWords(path, page);
            QCOMPARE(words.size(), 5);
            QCOMPARE(words.at(0).text, QStringLiteral("Balra"));
            QVERIFY2(qAbs(words.at(0).box.left() - 40 * kPointsPerMm) < 1,
                     qPrintable(QString::number(words.at(0).box.left())));
            // The letters' tops a little below the box's top edge.
            const double below = words.at(0).box.top() - 60 * kPointsPerMm;
            QVERIFY2(below > 0 && below < 5, qPrintable(QString::number(below)));
            const double gap = words.at(1).box.left() - words.at(0).box.right();
            QVERIFY2(gap > 1 && gap < 4, qPrintable(QString::number(gap)));
            QCOMPARE(words.at(4).text, QStringLiteral("567"));
            QVERIFY2(qAbs(words.at(4).box.right() - 160 * kPointsPerMm) < 1,
                     qPrintable(QString::number(words.at(4).box.right())));
            QVERIFY(words.at(4).box.top() - 90 * kPointsPerMm > 0 &&
                    words.at(4).box.top() - 90 * kPointsPerMm < 5);
        }
    }

    // A row that cannot be read ends the printing with its error, the drawing thread ended;
    // the next printing works.
    void buildingFailsMidway()
    {
        QTemporaryDir dir;
        {
            QPdfWriter pdf(dir.filePath(QStringLiteral("hibas.pdf")));
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     RenderReport(longList(std::make_shared<CountedRows>(500, 300)), pdf));
        }
        QPdfWriter pdf(dir.filePath(QStringLiteral("jo.pdf")));
        QVERIFY(RenderReport(longList(std::make_shared<CountedRows>(50, -1)), pdf));
    }

    // A device that cannot be painted on: false, and the building stops.
    void deviceRefuses()
    {
        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath(QStringLiteral("nincs/ilyen/mappa.pdf")));
        QVERIFY(!RenderReport(longList(std::make_shared<CountedRows>(2000, -1)), pdf));
    }
};

QTEST_MAIN(TestReportRendering)
#include "tst_reportrendering.moc"
