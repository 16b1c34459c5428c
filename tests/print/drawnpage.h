#pragma once

#include "print/report/reportpainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextItem>

namespace kasszel::test {

// What a printout puts on paper, read back from the drawing itself: every text item the painter
// hands to its device, with the ink of its letters, the clip it was drawn under and its size.
// A text cut off by its box, run off the page, drawn over another one or shrunk out of legibility
// shows here even when the PDF's text layer still holds it.
struct DrawnText {
    QString text;
    QRectF ink;  // mm from the paper's corner
    QRectF clip; // mm; null when nothing clips it
    double points = 0;
    QColor colour;
};

class TextRecordingEngine : public QPaintEngine {
  public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty()) {
            return;
        }
        const QTransform toDevice = painter()->combinedTransform();
        const double mmPerUnit = 25.4 / m_dpi;
        const auto toMm = [&](const QRectF& r) {
            const QRectF d = toDevice.mapRect(r);
            return QRectF(d.topLeft() * mmPerUnit, d.size() * mmPerUnit);
        };
        const QFont font = item.font();
        DrawnText t;
        t.text = text;
        t.ink = toMm(QFontMetricsF(font).tightBoundingRect(text).translated(p));
        if (painter()->hasClipping()) {
            t.clip = toMm(painter()->clipBoundingRect());
        }
        // The font's height in mm on paper, in points.
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        t.points = toDevice.m22() * pixels * mmPerUnit / (25.4 / 72.0);
        t.colour = painter()->pen().color();
        texts.append(t);
    }

    double m_dpi = 1200;
    QList<DrawnText> texts;
};

class TextRecordingDevice : public QPaintDevice {
  public:
    explicit TextRecordingDevice(const QSizeF& paperMm) : m_paper(paperMm) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<DrawnText>& texts() { return m_engine.texts; }
    double dpi() const { return m_engine.m_dpi; }

  protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const double dpi = m_engine.m_dpi;
        switch (metric) {
        case PdmWidth:
            return int(m_paper.width() / 25.4 * dpi);
        case PdmHeight:
            return int(m_paper.height() / 25.4 * dpi);
        case PdmWidthMM:
            return int(m_paper.width());
        case PdmHeightMM:
            return int(m_paper.height());
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(dpi);
        case PdmNumColors:
            return 256;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

  private:
    QSizeF m_paper;
    mutable TextRecordingEngine m_engine;
};

// The texts of every page of a report as drawn.
inline QList<QList<DrawnText>> DrawnPages(const ReportDocument& report)
{
    QList<QList<DrawnText>> pages;
    const ReportPainter painter(report);
    for (int i = 0; i < painter.pageCount(); ++i) {
        TextRecordingDevice device(report.page.paperSize());
        QPainter p(&device);
        painter.drawPage(p, i, device.dpi());
        p.end();
        pages.append(device.texts());
    }
    return pages;
}

// Letters only: what a reader sees of a text, wherever its lines were broken.
inline QString Letters(const QString& text)
{
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("\\s")));
    return out;
}

inline QString Describe(const DrawnText& t)
{
    return QStringLiteral("\"%1\" %2 pt at (%3, %4) %5 × %6 mm")
        .arg(t.text)
        .arg(t.points, 0, 'f', 1)
        .arg(t.ink.left(), 0, 'f', 1)
        .arg(t.ink.top(), 0, 'f', 1)
        .arg(t.ink.width(), 0, 'f', 1)
        .arg(t.ink.height(), 0, 'f', 1);
}

// The faults of the drawn pages: a text outside the printable area, cut off by a clip, smaller
// than `smallest` points or drawn over another text (a watermark in `watermark` excepted), and
// each of `whole` that no page shows in full. Empty when the pages are right.
inline QStringList LayoutFaults(const ReportDocument& report, const QStringList& whole, double smallest = 7.0,
                                const QColor& watermark = QColor())
{
    constexpr double kSlack = 0.05; // mm
    QStringList faults;
    const QRectF area = report.page.printableArea().adjusted(-kSlack, -kSlack, kSlack, kSlack);
    QString everything;
    const QList<QList<DrawnText>> pages = DrawnPages(report);
    for (int page = 0; page < pages.size(); ++page) {
        const QList<DrawnText>& texts = pages.at(page);
        const QString where = QStringLiteral("page %1: ").arg(page + 1);
        for (int i = 0; i < texts.size(); ++i) {
            const DrawnText& t = texts.at(i);
            everything += Letters(t.text);
            if (!area.contains(t.ink)) {
                faults << where + QStringLiteral("outside the printable area: ") + Describe(t);
            }
            if (!t.clip.isNull() && !t.clip.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(t.ink)) {
                faults << where + QStringLiteral("cut off by its box: ") + Describe(t);
            }
            if (t.points < smallest - 0.05) {
                faults << where + QStringLiteral("too small: ") + Describe(t);
            }
            if (watermark.isValid() && t.colour == watermark) {
                continue;
            }
            for (int j = i + 1; j < texts.size(); ++j) {
                const DrawnText& o = texts.at(j);
                if (watermark.isValid() && o.colour == watermark) {
                    continue;
                }
                const QRectF both = t.ink.intersected(o.ink);
                if (both.width() > 0.1 && both.height() > 0.1) {
                    faults << where + QStringLiteral("drawn over each other: ") + Describe(t) +
                                  QStringLiteral(" and ") + Describe(o);
                }
            }
        }
    }
    for (const QString& w : whole) {
        if (!everything.contains(Letters(w))) {
            faults << QStringLiteral("not printed whole: ") + w;
        }
    }
    return faults;
}

} // namespace kasszel::test
