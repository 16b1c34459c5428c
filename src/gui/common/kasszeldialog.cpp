#include "kasszeldialog.h"

#include "context/runtimecontext.h"
#include "help.h"
#include "linklabel.h"
#include "windowpersistence.h"

#include <QApplication>
#include <QShortcut>

namespace kasszel {

KasszelDialog::KasszelDialog(RuntimeContext& ctx, const QString& windowName, Sizing sizing,
                             const QString& helpTopic, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_sizing(sizing), m_helpTopic(helpTopic)
{
    setObjectName(windowName);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (!helpTopic.isEmpty()) {
        auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
        help->setContext(Qt::WindowShortcut);
        connect(help, &QShortcut::activated, this, [this] { OpenHelpTopic(m_ctx, m_helpTopic); });
    }
}

QWidget* KasszelDialog::makeHelpLink()
{
    auto* link = new LinkLabel(QStringLiteral("Segítség [F1]"), this);
    link->setObjectName(QStringLiteral("SegitsegLink"));
    connect(link, &LinkLabel::clicked, this, [this] { OpenHelpTopic(m_ctx, m_helpTopic); });
    return link;
}

void KasszelDialog::showEvent(QShowEvent* event)
{
    QWidget* active = QApplication::activeWindow();
    m_opener = active && active != this ? active : (parentWidget() ? parentWidget()->window() : nullptr);
    m_openerFocus = m_opener ? m_opener->focusWidget() : nullptr;
    if (!m_placed) {
        m_placed = true;
        if (m_sizing == Sizing::Resizable) {
            RestoreWindowSize(*this, m_ctx);
        }
        // A window taller than a small screen gives up what its scrolling parts allow.
        ShrinkToScreen(*this);
        // Centred first (for its own size, which the size just restored may have changed),
        // then back where it was during the run; wholly on the screen either way.
        if (!isMaximized()) {
            // A resizable window its opener placed itself stays there (kept on the screen).
            if (m_sizing == Sizing::Fixed || !testAttribute(Qt::WA_Moved)) {
                CenterWindow(*this, parentWidget());
            } else {
                KeepOnScreen(*this);
            }
            if (!property(kCentredEveryTime).toBool()) {
                RestoreWindowPosition(*this, m_ctx);
            }
        }
    }
    QDialog::showEvent(event);
}

void KasszelDialog::done(int result)
{
    if (isVisible()) {
        if (m_sizing == Sizing::Resizable) {
            SaveWindowSize(*this, m_ctx);
        } else {
            RememberWindowPosition(*this, m_ctx);
        }
    }
    QDialog::done(result);
    // After a message box shown just before closing, the window manager may activate nothing:
    // the opener's keys would do nothing until a click.
    if (m_opener && m_opener->isVisible()) {
        m_opener->activateWindow();
        if (m_openerFocus && m_openerFocus->isVisible() && m_openerFocus->isEnabled()) {
            m_openerFocus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
}

} // namespace kasszel
