/*
 * Draws a bold totals row under a table view, with each text placed under its grid column. No
 * positions are stored: the constructor repaints on every header resize, move or geometry change
 * and on horizontal scrolling, and paintEvent works out each cell again from the header's current
 * section positions. setTexts replaces the texts and their alignments together.
 */
#include "summaryfooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace kasszel {

SummaryFooter::SummaryFooter(QTableView* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    QFont f = font();
    f.setBold(true);
    setFont(f);
    QHeaderView* header = grid->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void SummaryFooter::setTexts(const QStringList& texts, const QList<ListField>& fields)
{
    m_texts = texts;
    m_fields = fields;
    update();
}

QSize SummaryFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

void SummaryFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QHeaderView* header = m_grid->horizontalHeader();
    // The header starts inside the grid's frame.
    const int origin = m_grid->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    for (int c = 0; c < m_texts.size(); ++c) {
        // Empty texts and hidden columns are skipped, and columns past the end of the text list
        // are never drawn, so a short list leaves the later columns blank.
        if (m_texts[c].isEmpty() || m_grid->isColumnHidden(c)) {
            continue;
        }
        // Three pixels are kept clear on each side of the column. For example, a section at
        // viewport x 120 and 80 wide, with origin 2, gives a cell from x 125 that is 74 wide.
        const QRect cell(origin + header->sectionViewportPosition(c) + 3, 0, header->sectionSize(c) - 6,
                         height());
        // value() yields a default-constructed ListField when the fields list is shorter than the
        // texts; rightAligned wins over centred.
        const ListField f = m_fields.value(c);
        const int horizontal =
            f.rightAligned ? Qt::AlignRight : (f.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        p.drawText(cell, horizontal | Qt::AlignVCenter, m_texts[c]);
    }
}

} // namespace kasszel
