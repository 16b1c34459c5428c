/*
 * Builds a panel button from a caption that may carry an "&" marker. The two static helpers turn
 * that caption into plain text for the object and accessible names, and into rich text for the
 * bold title label. The constructor stacks the title label over a label of the key sequence, and
 * both labels pass mouse events through to the button. The minimum width follows the title's size
 * hint, and a style sheet built from palette colours sets the look.
 */
#include "bigbutton.h"

#include "palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kasszel {

// Each "&" that has a character after it is dropped and that character is kept, so "&&" gives one
// "&"; a trailing "&" stays as it is.
QString BigButton::plainCaption(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        out += caption[i];
    }
    return out;
}

QString BigButton::underlinedCaption(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        // A "&" before another character underlines that character. "&&" falls through and is
        // written as one "&". Every character is HTML-escaped, so a "<" in a caption shows as
        // text.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != QLatin1Char('&')) {
                out += QStringLiteral("<u>%1</u>").arg(QString(caption[i]).toHtmlEscaped());
                continue;
            }
        }
        out += QString(caption[i]).toHtmlEscaped();
    }
    return out;
}

BigButton::BigButton(const QString& caption, const QKeySequence& key, QWidget* parent)
    : QPushButton(parent), m_caption(caption), m_key(key)
{
    setObjectName(plainCaption(caption));
    setAccessibleName(plainCaption(caption));
    setMinimumSize(110, 70);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(2);
    auto* title = new QLabel(underlinedCaption(caption), this);
    title->setTextFormat(Qt::RichText);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    f.setBold(true);
    title->setFont(f);
    auto* keyLabel = new QLabel(QStringLiteral("[ %1 ]").arg(key.toString(QKeySequence::NativeText)), this);
    keyLabel->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {title, keyLabel}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(l);
    }
    // A push button's own size hint knows nothing of its labels: keep the caption whole, with
    // room between it and the border.
    constexpr int kCaptionRoom = 8;
    const QMargins m = layout->contentsMargins();
    // Example: a title hint of 100 pixels with margins of 6 and 6 needs 100+6+6+8 = 120, which
    // beats the 110 set earlier.
    setMinimumWidth(qMax(minimumWidth(), title->sizeHint().width() + m.left() + m.right() + kCaptionRoom));
    setStyleSheet(
        QStringLiteral("kasszel--BigButton { background: %1; border: 1px solid %2; border-radius: 6px; }"
                       "kasszel--BigButton:hover { background: white; }"
                       "kasszel--BigButton:focus { border: 2px solid %3; }"
                       "kasszel--BigButton:pressed { background: %4; }"
                       "kasszel--BigButton QLabel:disabled { color: #8a8a8a; }")
            .arg(palette::bigButton().name(), palette::noticeBorder().name(), palette::accentStripe().name(),
                 palette::linkHighlighted().name()));
}

} // namespace kasszel
