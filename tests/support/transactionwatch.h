#pragma once

#include "common/messages.h"
#include "db/database.h"

namespace kasszel::test {

// Scripted messages that note, for every message shown or question asked, whether `db` had a
// transaction open at that moment: a box shown then would keep other workstations waiting.
class TransactionWatchingMessages : public ScriptedMessages {
  public:
    explicit TransactionWatchingMessages(Database& db) : m_db(db) {}

    void showWarning(const QString& text, const QString& caption = captions::warning) override
    {
        note();
        ScriptedMessages::showWarning(text, caption);
    }
    void showInfo(const QString& text, const QString& caption = captions::info) override
    {
        note();
        ScriptedMessages::showInfo(text, caption);
    }
    void showError(const QString& text, const QString& caption = captions::error) override
    {
        note();
        ScriptedMessages::showError(text, caption);
    }
    Answer ask(const QString& text, const QString& caption = captions::question,
               Answer defaultAnswer = Answer::Yes) override
    {
        note();
        return ScriptedMessages::ask(text, caption, defaultAnswer);
    }

    // How many messages were shown while the transaction was open.
    int shownInTransaction() const { return m_inTransaction; }

  private:
    void note()
    {
        if (m_db.inTransaction()) {
            ++m_inTransaction;
        }
    }

    Database& m_db;
    int m_inTransaction = 0;
};

} // namespace kasszel::test
