#pragma once

#include "messages.h"

#include <QList>
#include <QString>

namespace kasszel {

// A notice an operation leaves for its caller to show: operations that must not talk while
// they work (backup, restore) hand back what happened, in order, and the caller says it.
struct Notice {
    enum class Kind { Warning, Info };

    Kind kind = Kind::Warning;
    QString text;

    static Notice warning(const QString& text) { return {Kind::Warning, text}; }
    static Notice info(const QString& text) { return {Kind::Info, text}; }
    bool operator==(const Notice&) const = default;
};

// A Yes/No question an operation needs answered before it goes on; its caller asks it (a
// window with a message box, the tool on the console).
struct Question {
    QString text;
    QString caption = captions::question;
    MessageInterface::Answer defaultAnswer = MessageInterface::Answer::Yes;
    QString warningOnNo; // shown when answered No; empty: nothing
};

// Shows each notice in order.
void TellNotices(const QList<Notice>& notices, MessageInterface& messages);
// Asks the questions in order until one is answered No (its warning then shown); true when
// every one was answered Yes (or there were none).
bool AskAll(const QList<Question>& questions, MessageInterface& messages);

} // namespace kasszel
