#include "kasszeldialog.h"

#include "context/runtimecontext.h"
#include "help.h"
#include "linklabel.h"
#include "windowpersistence.h"

#include <QShortcut>

namespace kasszel {

KasszelDialog::KasszelDialog(RuntimeContext& ctx, const QString& windowName, Sizing sizing, const QString& helpTopic,
                             QWidget* parent)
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
    if (!m_placed) {
        m_placed = true;
        if (m_sizing == Sizing::Resizable) {
            RestoreWindowSize(*this, m_ctx);
            FixMaximizedWindow(*this, m_ctx);
        } else {
            CenterWindow(*this, parentWidget());
            RestoreWindowPosition(*this, m_ctx);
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
}

} // namespace kasszel
