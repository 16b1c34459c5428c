#pragma once

#include <QString>

#include "common/messages.h"

namespace kasszel {

// The answer of a user action's core operation, the same for the windows and the command-line
// tool: allowed (checked, nothing done yet), refused with the text to show and the field it is
// about, or done. A refusal with an empty text means there is simply nothing to do.
struct ActionAnswer {
    enum class Outcome { Allowed, Refused, Done };

    Outcome outcome = Outcome::Allowed;
    QString message; // the refusal's text, or what was done
    QString field;   // the input field a refusal is about, when there is one

    static ActionAnswer allowed() { return {}; }
    static ActionAnswer refused(const QString& message, const QString& field = QString())
    {
        return {Outcome::Refused, message, field};
    }
    static ActionAnswer done(const QString& message = QString()) { return {Outcome::Done, message, {}}; }

    bool isRefused() const { return outcome == Outcome::Refused; }
    bool isDone() const { return outcome == Outcome::Done; }
    // True unless refused: the caller goes on.
    explicit operator bool() const { return !isRefused(); }
};

// True unless refused; a refusal with a text is shown as a warning first: how a window or the
// tool tells the user an answer.
inline bool ProceedOrWarn(const ActionAnswer& answer, MessageInterface& messages)
{
    if (answer.isRefused() && !answer.message.isEmpty()) {
        messages.showWarning(answer.message);
    }
    return !answer.isRefused();
}

} // namespace kasszel
