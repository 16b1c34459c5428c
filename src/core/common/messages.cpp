/*
 * Implements three message sinks. SilentMessages records every warning, notice, error and question
 * in order and answers each question with its default. ScriptedMessages records the same way but
 * answers from a queue filled beforehand. ConsoleMessages prints each message as one line on
 * standard error. A scripted question is still recorded through the base class before its answer
 * is taken, so texts() and messages() list it too.
 */
#include "messages.h"

#include <cstdio>

namespace kasszel {

void SilentMessages::showWarning(const QString& text, const QString& caption)
{
    m_messages.append({Kind::Warning, caption, text});
}

void SilentMessages::showInfo(const QString& text, const QString& caption)
{
    m_messages.append({Kind::Info, caption, text});
}

void SilentMessages::showError(const QString& text, const QString& caption)
{
    m_messages.append({Kind::Error, caption, text});
}

MessageInterface::Answer SilentMessages::ask(const QString& text, const QString& caption,
                                             Answer defaultAnswer)
{
    m_messages.append({Kind::Question, caption, text, defaultAnswer});
    return defaultAnswer;
}

QStringList SilentMessages::texts() const
{
    QStringList out;
    for (const Message& m : m_messages) {
        out << m.text;
    }
    return out;
}

MessageInterface::Answer ScriptedMessages::ask(const QString& text, const QString& caption,
                                               Answer defaultAnswer)
{
    SilentMessages::ask(text, caption, defaultAnswer);
    // Answers are taken first in, first out: with two queued answers, the third question falls
    // back to its default.
    return m_answers.isEmpty() ? defaultAnswer : m_answers.takeFirst();
}

void ScriptedMessages::queueAnswers(std::initializer_list<Answer> answers)
{
    for (Answer a : answers) {
        m_answers.append(a);
    }
}

void ScriptedMessages::clear()
{
    SilentMessages::clear();
    m_answers.clear();
}

namespace {
void printLine(const QString& caption, const QString& text)
{
    QString flat = text;
    // CRLF is replaced before a lone CR, so a Windows line ending becomes one newline, not two.
    flat.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(flat));
}
} // namespace

void ConsoleMessages::showWarning(const QString& text, const QString& caption)
{
    printLine(caption, text);
}
void ConsoleMessages::showInfo(const QString& text, const QString& caption)
{
    printLine(caption, text);
}
void ConsoleMessages::showError(const QString& text, const QString& caption)
{
    printLine(caption, text);
}

MessageInterface::Answer ConsoleMessages::ask(const QString& text, const QString& caption,
                                              Answer defaultAnswer)
{
    // The printed [Igen] or [Nem] is the answer actually returned, so the output shows what the
    // tool assumed.
    const Answer a = m_assumeYes ? Answer::Yes : defaultAnswer;
    printLine(caption, text + (a == Answer::Yes ? QStringLiteral(" [Igen]") : QStringLiteral(" [Nem]")));
    return a;
}

} // namespace kasszel
