/*
 * Wraps content in a frameless scroll area that scrolls only vertically. FittingScrollArea asks
 * for the content's full size. It accepts as little as a 160-pixel strip of height when the window
 * must be lower.
 */
#include "scrollpanel.h"

#include <QScrollArea>
#include <QScrollBar>

namespace kasszel {

namespace {
// Asks for the whole content, but settles for a strip of it.
class FittingScrollArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const QWidget* content = widget();
        if (!content) {
            return QScrollArea::sizeHint();
        }
        const int frame = 2 * frameWidth();
        // The vertical bar's width is added up front, so the content is not squeezed sideways when
        // the bar appears.
        return content->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }

    QSize minimumSizeHint() const override
    {
        const QSize whole = sizeHint();
        // For example, content 700 high gives a minimum height of 160, and content 100 high keeps
        // its full height. The width never shrinks, because horizontal scrolling is off.
        return {whole.width(), qMin(whole.height(), kLowest)};
    }

  private:
    static constexpr int kLowest = 160;
};
} // namespace

QScrollArea* ScrollWhenTooTall(QWidget* content, QWidget* parent)
{
    auto* area = new FittingScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content is resized with the area, so it fills the width and grows when there is more
    // room.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

} // namespace kasszel
