#pragma once

#include "common/messages.h"
#include "context/runtimecontext.h"

#include <QStringList>

namespace kasszel {

namespace datasourcetexts {
inline const QString adminOnly =
    QStringLiteral("A kiszolgáló gép megváltoztatása csak Rendszergazda jogosultsággal lehetséges!");
inline const QString givenOnCommandLine = QStringLiteral(
    "Ezen a számítógépen a csatlakozási adatok ikonos paraméterezésként vannak megadva, így a kiszolgáló gép "
    "nevét az ikon tulajdonságainál tudja szerkeszteni!");
inline const QString confirm = QStringLiteral("Biztos benne, hogy módosítani kívánja a kiszolgáló gép "
                                              "nevét?\r\n( Helytelen kiszolgáló gép megadása esetén "
                                              "a program nem fog elindulni! )");
// Neither the machine's nor the user's settings file could be written.
QString writeFailed(const QString& machineFile, const QString& userFile);
// What was written where, and that the program restarts; `dataSource` empty: the embedded
// database. `userOnly`: the machine-wide file could not be written, the user's own was.
QString saved(const QString& dataSource, const QString& file, bool userOnly, const QString& machineFile);
} // namespace datasourcetexts

// The about window's change of the data source: the "Adatforrás" setting, machine-wide, or the
// user's own when the machine-wide settings cannot be written; an empty text goes back to the
// embedded database.
class DataSourceChange {
  public:
    DataSourceChange(RuntimeContext& ctx, MessageInterface& messages, QStringList commandLine)
        : m_ctx(ctx), m_messages(messages), m_commandLine(std::move(commandLine))
    {
    }

    // The text of the "Csatlakozik ehhez:" link: the server, or the embedded engine's folder.
    QString currentText() const;
    // The editor's starting text: the server; empty for the embedded engine.
    QString editableText() const;
    // How the server connection is encrypted (the machine-wide "SSLMODE" and "SSLROOTCERT"):
    // the mode and the certificate authority's file; empty for the embedded engine.
    QString tlsText() const;

    // A click on the link: only the administrator, only when no -S switch gave the data source,
    // and only after Yes to the question. True: open the editor.
    bool beginEdit();

    enum class Outcome { Unchanged, Refused, Saved };
    // "Unchanged": close the editor. "Refused": warned, the editor stays. "Saved": the new data
    // source is stored (the user was told where) and the user was told to restart: the program
    // ends.
    Outcome save(const QString& typed);

  private:
    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    QStringList m_commandLine;
};

} // namespace kasszel
