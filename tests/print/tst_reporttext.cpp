#include "print/report/pagedrawing.h"
#include "print/report/reporttext.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kasszel;

// Texts of a report drawn from glyphs kept per character and pair look exactly as the full text
// layout draws them: same glyphs, kerning, baseline, alignment and clipping. Each case is drawn
// both ways on a 600 dpi page and the two pictures compared; and a third way, placed as glyphs
// into a page's drawing and played by another painter, as PDF files and printers get them.
class TestReportText : public QObject {
    Q_OBJECT

    static constexpr double kDpi = 600;
    static constexpr double kWidthMm = 80;
    static constexpr double kHeightMm = 14;

    static QImage blankPage()
    {
        QImage image(int(kWidthMm / 25.4 * kDpi), int(kHeightMm / 25.4 * kDpi), QImage::Format_ARGB32);
        image.fill(Qt::white);
        return image;
    }

    static void prepare(QPainter& p)
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const double scale = kDpi / 25.4 / kReportUnitsPerMm;
        p.scale(scale, scale);
    }

    // What the report drew before texts were kept: a resolved font and the full layout.
    static QImage drawnByLayout(const ReportText& t, const QPointF& origin)
    {
        QImage image = blankPage();
        QPainter p(&image);
        prepare(p);
        const QFont font = ReportFont(QStringLiteral("Palatino Linotype"), t);
        QRectF box(origin + t.box.topLeft() * kReportUnitsPerMm, t.box.size() * kReportUnitsPerMm);
        if (box.height() <= 0) {
            box.setHeight(QFontMetricsF(font).height());
        }
        p.setFont(font);
        p.setPen(t.colour);
        p.drawText(box, int(t.alignment) | (t.wrap ? Qt::TextWordWrap : 0), t.text);
        return image;
    }

    static QImage drawnByPainter(ReportTextPainter& painter, const ReportText& t, const QPointF& origin)
    {
        QImage image = blankPage();
        QPainter p(&image);
        prepare(p);
        painter.draw(p, t, origin, t.text);
        painter.flush(p);
        return image;
    }

    // As a report's page is made on one thread and drawn on another: placed into a page's
    // drawing by one painter, played by another that has learnt nothing.
    static QImage drawnFromRecording(const ReportText& t, const QPointF& origin, bool* asGlyphs = nullptr)
    {
        PageDrawing page;
        {
            ReportTextPainter placer(QStringLiteral("Palatino Linotype"));
            placer.place(page, t, origin, t.text, true);
            placer.flush(page);
        }
        if (asGlyphs) {
            *asGlyphs =
                page.steps.size() == 1 && std::holds_alternative<PageDrawing::Glyphs>(page.steps.front());
        }
        QImage image = blankPage();
        QPainter p(&image);
        ReportTextPainter player(QStringLiteral("Palatino Linotype"));
        PlayPageDrawing(p, page, kDpi, player);
        return image;
    }

    // Pixels whose colour differs by more than a faint shade of anti-aliasing.
    static int differingPixels(const QImage& a, const QImage& b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const int d =
                    std::max({std::abs(qRed(la[x]) - qRed(lb[x])), std::abs(qGreen(la[x]) - qGreen(lb[x])),
                              std::abs(qBlue(la[x]) - qBlue(lb[x]))});
                count += d > 40 ? 1 : 0;
            }
        }
        return count;
    }

    static int inkPixels(const QImage& a) { return differingPixels(a, blankPage()); }

  private Q_SLOTS:
    void sameAsFullLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("shrink");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("direct"); // placed from kept glyphs, not laid out
        QTest::addColumn<bool>("glyphs"); // given to the player as glyphs, not as the text

        const int left = Qt::AlignLeft | Qt::AlignTop;
        const int right = Qt::AlignRight | Qt::AlignTop;
        const int centre = Qt::AlignHCenter | Qt::AlignTop;
        const QRectF line(2, 1, 60, 0);
        // Kerned pairs (AV, Te, Yo, "1 "), Hungarian accents, capitals with accents.
        QTest::addRow("kerning, left") << QStringLiteral("AVATÁR Te Yo 11 111") << line << left << false
                                       << false << false << true << true;
        QTest::addRow("accents") << QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ őű") << line << left << false
                                 << false << false << true << true;
        QTest::addRow("amount, right")
            << QStringLiteral("-1 234 567,50") << line << right << false << false << false << true << true;
        QTest::addRow("bold, centred") << QStringLiteral("Időszaki pénztárjelentés") << line << centre << true
                                       << false << false << true << true;
        QTest::addRow("trailing space, right")
            << QStringLiteral("Egyenleg ") << line << right << false << false << false << true << true;
        QTest::addRow("page numbers")
            << QStringLiteral("12/3224 oldal") << line << right << false << false << false << true << true;
        QTest::addRow("explicit box height") << QStringLiteral("Nyitó egyenleg:") << QRectF(2, 1, 60, 8)
                                             << right << true << false << false << true << true;
        // Shrunk until it fits: the smaller font is placed directly too.
        QTest::addRow("shrunk to fit")
            << QStringLiteral("Kovács és Társa Kereskedelmi Betéti Társaság") << QRectF(2, 1, 45, 0) << left
            << false << true << false << true << false;
        // Clipped to its box, as the full layout clips it (within the measuring's slack too):
        // the player clips it again.
        QTest::addRow("runs out of its box, clipped")
            << QStringLiteral("Egy nagyon hosszú szöveg, amely nem fér el") << QRectF(2, 1, 30, 0) << left
            << false << false << false << true << false;
        QTest::addRow("runs out of its box even shrunk, right")
            << QStringLiteral("Egy nagyon hosszú szöveg, amely összezsugorítva sem fér el")
            << QRectF(12, 1, 30, 0) << right << false << true << false << true << false;
        QTest::addRow("lower than its box") << QStringLiteral("Alacsony doboz") << QRectF(2, 1, 60, 2) << left
                                            << false << false << false << true << false;
        // Words with ligatures shaped whole, joined to their neighbours letter by letter.
        QTest::addRow("ligatures") << QStringLiteral("Előleg visszafizetése (KSZ-2025/281640); Kifizetés")
                                   << line << left << false << false << false << true << false;
        QTest::addRow("ligatures, fit")
            << QStringLiteral("Előleg visszafizetése (KSZ-2025/281640)") << QRectF(2, 1, 76, 0) << left
            << false << false << false << true << true;
        QTest::addRow("ligatures, shrunk")
            << QStringLiteral("Kölcsön visszafizetése (KSZ-2025/296136); Bankból") << QRectF(2, 1, 48, 0)
            << right << false << true << false << true << false;
        // What the full layout keeps for itself.
        QTest::addRow("ligature at a word's edge")
            << QStringLiteral("Ez fl") << line << left << false << false << false << false << false;
        QTest::addRow("wrapped") << QStringLiteral("Egyéb feljegyzések több sorban, tördelve a dobozban")
                                 << QRectF(2, 1, 40, 12) << left << false << false << true << false << false;
        // Laid out beforehand when it fits its box: the player gets its lines as glyphs.
        QTest::addRow("wrapped, fits its box")
            << QStringLiteral("Egyéb feljegyzések több sorban, tördelve a dobozban") << QRectF(2, 1, 60, 12)
            << left << false << false << true << false << true;
        QTest::addRow("wrapped, centred both ways")
            << QStringLiteral("Név / Szöveg / Bizonylatszám") << QRectF(2, 1, 30, 14)
            << int(Qt::AlignHCenter | Qt::AlignVCenter) << true << false << true << false << true;
        QTest::addRow("wrapped, right")
            << QStringLiteral("Bevételek összesen a pénztárban") << QRectF(20, 1, 45, 12) << right << false
            << false << true << false << true;
        QTest::addRow("vertically centred")
            << QStringLiteral("Közép") << QRectF(2, 1, 60, 10) << int(Qt::AlignLeft | Qt::AlignVCenter)
            << false << false << false << false << false;
        QTest::addRow("letters of another font") << QStringLiteral("Összeg ≈ 5 ₿") << line << left
                                                 << false << false << false << false << false;
        QTest::addRow("right to left")
            << QStringLiteral("שלום") << line << left << false << false << false << false << false;
    }

    void sameAsFullLayout()
    {
        QFETCH(QString, text);
        QFETCH(QRectF, box);
        QFETCH(int, alignment);
        QFETCH(bool, bold);
        QFETCH(bool, shrink);
        QFETCH(bool, wrap);
        QFETCH(bool, direct);
        QFETCH(bool, glyphs);

        ReportText t;
        t.text = text;
        t.box = box;
        t.pointSize = 10;
        t.alignment = Qt::Alignment(alignment);
        t.bold = bold;
        t.shrinkToFit = shrink;
        t.wrap = wrap;
        t.colour = QColor(20, 40, 160);
        // Half a millimetre off the grid, as bands are placed.
        const QPointF origin(50.0, 37.5);

        ReportTextPainter painter(QStringLiteral("Palatino Linotype"));
        QCOMPARE(painter.placesDirectly(t, text), direct);
        QCOMPARE(painter.font(t).pixelSize(), ReportFont(QStringLiteral("Palatino Linotype"), t).pixelSize());
        const QImage expected = drawnByLayout(t, origin);
        const QImage drawn = drawnByPainter(painter, t, origin);
        QVERIFY(inkPixels(expected) > 100);
        const int differing = differingPixels(expected, drawn);
        if (differing > 0) {
            expected.save(QDir::temp().filePath(QStringLiteral("reporttext-expected.png")));
            drawn.save(QDir::temp().filePath(QStringLiteral("reporttext-drawn.png")));
        }
        QCOMPARE(differing, 0);
        // Drawn again from what it kept, the same.
        QCOMPARE(differingPixels(expected, drawnByPainter(painter, t, origin)), 0);
        bool asGlyphs = false;
        QCOMPARE(differingPixels(expected, drawnFromRecording(t, origin, &asGlyphs)), 0);
        QCOMPARE(asGlyphs, glyphs);
    }

    // Measured from the kept glyphs, a text is fitted to its column as the full layout fits it:
    // the same size, the same wrap and the same height.
    void fitsAsFullLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<bool>("wraps");

        QTest::addRow("fits") << QStringLiteral("Kovács Béla") << 60.0 << 9.0 << false << false << false;
        QTest::addRow("amount, bold")
            << QStringLiteral("-1 234 567,50") << 24.0 << 9.0 << true << false << false;
        QTest::addRow("shrinks to fit") << QStringLiteral("Kovács és Társa Kereskedelmi Betéti Társaság")
                                        << 60.0 << 9.0 << false << true << false;
        QTest::addRow("ligatures, shrinks")
            << QStringLiteral("Kölcsön visszafizetése (KSZ-2025/296136); Bankból") << 64.0 << 9.0 << false
            << true << false;
        QTest::addRow("wraps at its own size")
            << QStringLiteral("Előleg visszafizetése (KSZ-2025/281640); Kifizetés a pénztárból készpénzben")
            << 60.0 << 8.0 << false << false << true;
        QTest::addRow("a word longer than the column")
            << QStringLiteral("Visszafizetésekkelkapcsolatosanrögzítettmegjegyzés") << 20.0 << 9.0 << false
            << false << true;
        QTest::addRow("letters of another font, wraps")
            << QStringLiteral("Összeg ≈ 5 ₿ és még sok más szöveg a dobozban") << 20.0 << 9.0
            << false << false << true;
    }

    void fitsAsFullLayout()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, pointSize);
        QFETCH(bool, bold);
        QFETCH(bool, shrunk);
        QFETCH(bool, wraps);

        ReportText byLayout;
        byLayout.text = text;
        byLayout.box = QRectF(49, 0.6, width, 0);
        byLayout.pointSize = pointSize;
        byLayout.bold = bold;
        ReportText byGlyphs = byLayout;
        const QString family = QStringLiteral("Palatino Linotype");
        ReportTextPainter painter(family);
        // Twice: the second time from what the first one kept.
        for (int pass = 0; pass < 2; ++pass) {
            const double expected = FitTextToWidth(family, byLayout);
            QCOMPARE(painter.fitToWidth(byGlyphs), expected);
            QCOMPARE(byGlyphs.wrap, wraps);
            QCOMPARE(byGlyphs.wrap, byLayout.wrap);
            QCOMPARE(byGlyphs.shrinkToFit, byLayout.shrinkToFit);
            QCOMPARE(byGlyphs.box, byLayout.box);
            QCOMPARE(painter.font(byGlyphs).pixelSize(), ReportFont(family, byLayout).pixelSize());
            QCOMPARE(painter.oneLineHeight(byGlyphs), OneLineHeight(family, byLayout));
        }
        ReportText ownSize = byGlyphs;
        ownSize.shrinkToFit = false;
        QCOMPARE(painter.font(byGlyphs).pixelSize() < painter.font(ownSize).pixelSize(), shrunk);
    }

    // A band's texts of two sizes, weights and colours go to the device together: each still
    // where the full layout puts it.
    void bandOfTexts()
    {
        ReportBand band;
        const auto add = [&](const QString& text, const QRectF& box, double size, bool bold, QColor colour,
                             int alignment) {
            ReportText& t = band.addText(QStringLiteral("text"), text, box, size, Qt::Alignment(alignment));
            t.bold = bold;
            t.colour = colour;
            t.shrinkToFit = true;
        };
        add(QStringLiteral("2025.12.01."), QRectF(0, 0.6, 19, 0), 9, false, Qt::black, Qt::AlignLeft);
        add(QStringLiteral("K-2025-00012"), QRectF(20, 0.6, 28, 0), 9, false, Qt::black, Qt::AlignLeft);
        add(QStringLiteral("Kovács Béla"), QRectF(49, 0.6, 15, 0), 9, true, Qt::darkRed, Qt::AlignLeft);
        add(QStringLiteral("Előleg visszafizetése (KSZ-2025/281640)"), QRectF(49, 4.8, 21, 0), 8, false,
            Qt::black, Qt::AlignLeft);
        add(QStringLiteral("1 234 567"), QRectF(65, 0.6, 14, 0), 9, false, Qt::darkRed, Qt::AlignRight);
        add(QStringLiteral("Ez fl"), QRectF(71, 4.8, 8, 0), 8, false, Qt::black, Qt::AlignRight);

        // Boxes side by side: the texts' own pictures add up to the band's.
        const QPointF origin(0, 200);
        QImage expected = blankPage();
        for (const ReportText& t : std::as_const(band.texts)) {
            const QImage one = drawnByLayout(t, origin);
            QPainter p(&expected);
            p.setCompositionMode(QPainter::CompositionMode_Darken);
            p.drawImage(0, 0, one);
        }
        QImage drawn = blankPage();
        {
            ReportTextPainter painter(QStringLiteral("Palatino Linotype"));
            QPainter p(&drawn);
            prepare(p);
            for (const ReportText& t : std::as_const(band.texts)) {
                painter.draw(p, t, origin, t.text);
            }
            painter.flush(p);
        }
        QVERIFY(inkPixels(expected) > 1000);
        QCOMPARE(differingPixels(expected, drawn), 0);
    }
};

QTEST_MAIN(TestReportText)
#include "tst_reporttext.moc"
