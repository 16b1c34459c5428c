/*
 * Builds a widget of two stacked parts with no margins or spacing between them: a caption label in
 * a bold, enlarged font painted in the palette's header colours, and a thin stripe in the accent
 * colour under it. The widget keeps the label so its text can be read and replaced later.
 */
#include "headerband.h"

#include "palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kasszel {

HeaderBand::HeaderBand(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HeaderBand"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("AblakFejFelirat"));
    QFont f = m_caption->font();
    f.setBold(true);
    // The label's inherited point size is scaled, so a 10-point font becomes 14 points.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    m_caption->setFont(f);
    m_caption->setContentsMargins(14, 10, 14, 10);
    // The background fills the label together with the padding set just above, so the band's
    // colour reaches the edges.
    m_caption->setAutoFillBackground(true);
    m_caption->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                                 .arg(palette::headerBand().name(), palette::headerText().name()));
    auto* stripe = new QWidget(this);
    // The stripe has no content, so its fixed 3-pixel height is all it takes up in the layout.
    stripe->setFixedHeight(3);
    stripe->setAutoFillBackground(true);
    stripe->setStyleSheet(QStringLiteral("background: %1;").arg(palette::accentStripe().name()));
    layout->addWidget(m_caption);
    layout->addWidget(stripe);
}

void HeaderBand::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString HeaderBand::caption() const
{
    return m_caption->text();
}

} // namespace kasszel
