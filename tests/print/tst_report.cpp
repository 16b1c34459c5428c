#include "print/report/report.h"
#include "print/report/reportplaintext.h"

#include <QTest>

using namespace kasszel;

// The shared report layer: bands placed on pages between the page header and footer, and the
// page numbers of every page.
class TestReport : public QObject {
    Q_OBJECT

    static ReportBand band(const QString& name, double height)
    {
        ReportBand b;
        b.name = name;
        b.height = height;
        b.addText(QStringLiteral("row"), name, QRectF(0, 0, 50, 0), 10);
        return b;
    }

    // A4 portrait with 10 mm margins (277 mm of room), a 20 mm header and a 10 mm footer.
    static ReportDocument list(const QList<double>& heights)
    {
        ReportDocument r;
        r.documentName = QStringLiteral("Lista");
        r.page.margins = QMarginsF(10, 10, 10, 10);
        r.pageHeader = band(QStringLiteral("fej"), 20);
        r.pageFooter = ReportBand();
        r.pageFooter->name = QStringLiteral("láb");
        r.pageFooter->height = 10;
        r.pageFooter->addText(QStringLiteral("pages"), kPageOfPages, QRectF(0, 0, 190, 0), 8, Qt::AlignRight);
        for (int i = 0; i < heights.size(); ++i) {
            r.bands.append(band(QString::number(i + 1), heights.at(i)));
        }
        return r;
    }

    static QList<QList<double>> tops(const QList<ReportPage>& pages)
    {
        QList<QList<double>> result;
        for (const ReportPage& p : pages) {
            QList<double> t;
            for (const PlacedBand& b : p.bands) {
                t.append(b.top);
            }
            result.append(t);
        }
        return result;
    }

  private Q_SLOTS:
    void pagination_data()
    {
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QList<QList<double>>>("expected");
        // 247 mm between header and footer.
        QTest::addRow("all on one page")
            << QList<double>{100, 100, 47} << QList<QList<double>>{{0, 100, 200}};
        QTest::addRow("next band does not fit")
            << QList<double>{100, 100, 48} << QList<QList<double>>{{0, 100}, {0}};
        QTest::addRow("band taller than a page")
            << QList<double>{10, 300, 10} << QList<QList<double>>{{0}, {0}, {0}};
        QTest::addRow("empty report") << QList<double>{} << QList<QList<double>>{{}};
    }
    void pagination()
    {
        QFETCH(QList<double>, heights);
        QFETCH(QList<QList<double>>, expected);
        QCOMPARE(tops(PaginateReport(list(heights))), expected);
    }

    // A later page holding only bands that stand alone (the denominations, the signatures)
    // has no column titles and their room; a band under the columns never follows them there.
    void pageHeaderOnlyOverRows_data()
    {
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QList<bool>>("alone");
        QTest::addColumn<QList<QList<double>>>("expected");
        QTest::addColumn<QList<bool>>("headers");
        QTest::addRow("tail on a page of its own")
            << QList<double>{200, 60, 100} << QList<bool>{false, true, true}
            << QList<QList<double>>{{0}, {0, 60}} << QList<bool>{true, false};
        // 267 mm without the 20 mm header: the tail fits only because the titles are left out.
        QTest::addRow("tail uses the header's room")
            << QList<double>{200, 130, 130} << QList<bool>{false, true, true}
            << QList<QList<double>>{{0}, {0, 130}} << QList<bool>{true, false};
        QTest::addRow("a row after the tail starts a page with titles")
            << QList<double>{200, 100, 10} << QList<bool>{false, true, false}
            << QList<QList<double>>{{0}, {0}, {0}} << QList<bool>{true, false, true};
        QTest::addRow("alone on the first page keeps its titles")
            << QList<double>{50} << QList<bool>{true} << QList<QList<double>>{{0}} << QList<bool>{true};
    }
    void pageHeaderOnlyOverRows()
    {
        QFETCH(QList<double>, heights);
        QFETCH(QList<bool>, alone);
        QFETCH(QList<QList<double>>, expected);
        QFETCH(QList<bool>, headers);
        ReportDocument r = list(heights);
        for (int i = 0; i < alone.size(); ++i) {
            r.bands[i].standsAlone = alone.at(i);
        }
        const QList<ReportPage> pages = PaginateReport(r);
        QCOMPARE(tops(pages), expected);
        QList<bool> shown;
        for (const ReportPage& p : pages) {
            shown.append(p.pageHeader);
        }
        QCOMPARE(shown, headers);
        QCOMPARE(ReportPlainText(r).count(QStringLiteral("row: fej")), int(headers.count(true)));
    }

    // "N/M oldal" is filled in on each page; the plain form shows it so.
    void pageNumbers()
    {
        const QString text = ReportPlainText(list({200, 200, 200}));
        QVERIFY(text.contains(QStringLiteral("--- 3/3. oldal ---")));
        QCOMPARE(text.count(QStringLiteral("pages: 1/3 oldal")), 1);
        QCOMPARE(text.count(QStringLiteral("pages: 3/3 oldal")), 1);
        QCOMPARE(text.count(QStringLiteral("row: fej")), 3);
        QCOMPARE(WithPageNumbers(kPageOfPages, 2, 5), QStringLiteral("2/5 oldal"));
    }

    void paperSizes()
    {
        ReportPageSetup a5;
        a5.paper = QPageSize::A5;
        a5.orientation = QPageLayout::Landscape;
        a5.margins = QMarginsF(7, 24, 7, 0);
        QCOMPARE(a5.paperSize(), QSizeF(210, 148));
        QCOMPARE(a5.printableArea(), QRectF(7, 24, 196, 124));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
