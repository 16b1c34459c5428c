#pragma once

#include "pagedrawing.h"
#include "report.h"
#include "reporttext.h"

#include <QList>
#include <QStringList>
#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace kasszel {

// Draws a report's pages. Positions are millimetres from the paper's corner and fonts are
// sized in points of the paper, so the page looks the same on the screen at any zoom, on a
// printer and in a PDF file.
class ReportPainter {
  public:
    explicit ReportPainter(const ReportDocument& report);

    const ReportDocument& report() const { return m_report; }
    int pageCount() const { return int(m_pages.size()); }

    // Draws page `index` (from 0) with a painter whose device has `dotsPerInch` and whose
    // origin is the paper's top left corner. The painter's state is kept.
    void drawPage(QPainter& painter, int index, double dotsPerInch) const;
    // What page `index` draws, its bands built and its texts placed (as glyphs when `glyphs`,
    // see TakesGlyphs), for PlayPageDrawing.
    PageDrawing pageDrawing(int index, bool glyphs) const;

  private:
    void drawBand(PageDrawing& drawing, const ReportBand& band, const QPointF& topLeft, int page,
                  bool glyphs) const;

    ReportDocument m_report;
    QList<ReportPage> m_pages;
    // Fonts and glyphs learnt while drawing, kept for the next pages.
    std::shared_ptr<ReportTextPainter> m_text;
};

// Prints the pages with the given numbers (from 1; empty: every page) on a printer or a PDF
// writer whose page layout it sets. False when the device could not be painted on. The pages
// are drawn into the device on a thread of its own while the next ones are built.
bool RenderReport(const ReportDocument& report, QPagedPaintDevice& device,
                  const QList<int>& pageNumbers = {});

// Texts that do not fit their boxes in the report's font: "band/role: text", one per text.
// A one-line text must fit the box's width; a wrapped text also its height.
QStringList OverflowingTexts(const ReportDocument& report);

} // namespace kasszel
