/*
 * Builds a framed notice: a bold title label over a word-wrapped text label, stacked vertically on
 * the notice fill and border colours.
 */
#include "noticepanel.h"

#include "palette.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace kasszel {

QFrame* MakeNoticePanel(QWidget* parent, const QString& title, const QString& text)
{
    auto* panel = new QFrame(parent);
    // The object name is the style-sheet selector below, so the fill and border apply to this
    // frame only and not to the labels inside it.
    panel->setObjectName(QStringLiteral("FigyelmeztetesPanel"));
    panel->setFrameShape(QFrame::Box);
    panel->setStyleSheet(
        QStringLiteral("QFrame#FigyelmeztetesPanel { background: %1; border: 1px solid %2; }")
            .arg(palette::noticeFill().name(), palette::noticeBorder().name()));
    auto* titleLabel = new QLabel(title, panel);
    // The bold font starts from the label's own font, so only the weight changes.
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    auto* textLabel = new QLabel(text, panel);
    textLabel->setWordWrap(true);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(titleLabel);
    layout->addWidget(textLabel);
    return panel;
}

} // namespace kasszel
