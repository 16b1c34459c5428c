#pragma once

#include <QList>
#include <QString>

namespace kasszel {

namespace captions {
inline const QString warning = QStringLiteral("Figyelmeztetés");
inline const QString attention = QStringLiteral("Figyelem");
inline const QString question = QStringLiteral("Kérdés");
inline const QString info = QStringLiteral("Információ");
inline const QString error = QStringLiteral("Hibaüzenet");
} // namespace captions

// The one way the program talks to the user: warnings, notices and Yes/No questions.
// Core rules take this interface; the desktop shows message boxes, tests script the answers.
class MessageInterface {
  public:
    enum class Kind { Warning, Info, Question, Error };
    enum class Answer { Yes, No };

    virtual ~MessageInterface() = default;

    virtual void showWarning(const QString& text, const QString& caption = captions::warning) = 0;
    virtual void showInfo(const QString& text, const QString& caption = captions::info) = 0;
    virtual void showError(const QString& text, const QString& caption = captions::error) = 0;
    // A question that guards data loss passes Answer::No as its default.
    virtual Answer ask(const QString& text, const QString& caption = captions::question,
                       Answer defaultAnswer = Answer::Yes) = 0;

    bool askYes(const QString& text, const QString& caption = captions::question,
                Answer defaultAnswer = Answer::Yes)
    {
        return ask(text, caption, defaultAnswer) == Answer::Yes;
    }
};

// Keeps every message and answers each question with its default: for work done without a
// user (the automatic backup) and for checks whose warnings become an error of their own.
class SilentMessages : public MessageInterface {
  public:
    struct Message {
        Kind kind;
        QString caption;
        QString text;
        Answer defaultAnswer = Answer::Yes;
    };

    void showWarning(const QString& text, const QString& caption = captions::warning) override;
    void showInfo(const QString& text, const QString& caption = captions::info) override;
    void showError(const QString& text, const QString& caption = captions::error) override;
    Answer ask(const QString& text, const QString& caption = captions::question,
               Answer defaultAnswer = Answer::Yes) override;

    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    virtual void clear() { m_messages.clear(); }

  private:
    QList<Message> m_messages;
};

// SilentMessages whose questions are answered from a script: for tests and the benchmark.
class ScriptedMessages : public SilentMessages {
  public:
    Answer ask(const QString& text, const QString& caption = captions::question,
               Answer defaultAnswer = Answer::Yes) override;

    // Answers given to the next questions, in order; when the script runs out the question's
    // default answer is taken.
    void queueAnswers(std::initializer_list<Answer> answers);
    void queueAnswer(Answer answer) { m_answers.append(answer); }

    int pendingAnswers() const { return int(m_answers.size()); }
    void clear() override;

  private:
    QList<Answer> m_answers;
};

// Writes warnings and errors to standard error and answers every question with its default:
// the command-line tool's messages.
class ConsoleMessages : public MessageInterface {
  public:
    void showWarning(const QString& text, const QString& caption = captions::warning) override;
    void showInfo(const QString& text, const QString& caption = captions::info) override;
    void showError(const QString& text, const QString& caption = captions::error) override;
    Answer ask(const QString& text, const QString& caption = captions::question,
               Answer defaultAnswer = Answer::Yes) override;
    // With assumeYes every question is answered Yes (the tool's --yes switch).
    void setAssumeYes(bool on) { m_assumeYes = on; }

  private:
    bool m_assumeYes = false;
};

} // namespace kasszel
