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
inline const QString confirm = QStringLiteral(
    "Biztos benne, hogy módosítani kívánja a kiszolgáló gép nevét?\r\n( Helytelen kiszolgáló gép megadása esetén "
    "a program nem fog elindulni! )");
inline const QString empty = QStringLiteral("Kérem, adja meg a Kiszolgáló gép nevét vagy IP címét!");
inline const QString writeFailed = QStringLiteral(
    "A kiszolgáló gép nevének elmentése nem sikerült!\rFuttassa újra a programot vagy a telepítőt "
    "Rendszergazdai jogosultságokkal!");
inline const QString restart = QStringLiteral(
    "A beállítások életbelépéséhez indítsa újra a programot!\r\nAmennyiben helytelenül adta meg a kiszolgáló gép "
    "nevét és a program ezt követően nem indul el, úgy futtassa újra a program telepítőjét!");
} // namespace datasourcetexts

// The about window's change of the data source (the "Adatforrás" setting, machine-wide).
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

    // A click on the link: only the administrator, only when no -S switch gave the data source,
    // and only after Yes to the question. True: open the editor.
    bool beginEdit();

    enum class Outcome { Unchanged, Refused, Saved };
    // "Unchanged": close the editor. "Refused": warned, the editor stays. "Saved": the new data
    // source is stored and the user was told to restart: the program ends.
    Outcome save(const QString& typed);

  private:
    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    QStringList m_commandLine;
};

} // namespace kasszel
