/*
 * Hands collected notices and questions to a MessageInterface. Info notices are shown as info and
 * every other kind as a warning, and questions stop at the first No.
 */
#include "notices.h"

namespace kasszel {

void TellNotices(const QList<Notice>& notices, MessageInterface& messages)
{
    for (const Notice& n : notices) {
        if (n.kind == Notice::Kind::Info) {
            messages.showInfo(n.text);
        } else {
            messages.showWarning(n.text);
        }
    }
}

bool AskAll(const QList<Question>& questions, MessageInterface& messages)
{
    for (const Question& q : questions) {
        if (!messages.askYes(q.text, q.caption, q.defaultAnswer)) {
            if (!q.warningOnNo.isEmpty()) {
                messages.showWarning(q.warningOnNo);
            }
            return false;
        }
    }
    return true;
}

} // namespace kasszel
