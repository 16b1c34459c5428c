/*
 * Runs the about window's edit of the machine-wide data source. beginEdit opens the editor only
 * for an administrator, only when no -S switch is on the command line, and only after a Yes. save
 * then cleans up the typed text, checks that it parses as a server address and writes it to the
 * settings. It reads the value back to confirm the write. The context's data source is only read
 * for display, so the new value takes effect at the next start.
 */
#include "datasourcechange.h"

#include "db/datasourceresolver.h"
#include "settings/settingkeys.h"

namespace kasszel {

QString DataSourceChange::currentText() const { return DataSourceDisplayName(m_ctx.dataSource); }

QString DataSourceChange::editableText() const
{
    // The embedded engine has no server name to edit, so the editor starts empty.
    return m_ctx.dataSource.isEmbedded() ? QString() : DataSourceDisplayName(m_ctx.dataSource);
}

bool DataSourceChange::beginEdit()
{
    if (!m_ctx.isAdministrator()) {
        m_messages.showWarning(datasourcetexts::adminOnly);
        return false;
    }
    for (const QString& a : m_commandLine) {
        // Upper-casing first makes "-s", "-S" and "-Server" all count, and so does any other
        // argument that starts with those letters.
        if (a.toUpper().startsWith(QLatin1String("-S"))) {
            m_messages.showWarning(datasourcetexts::givenOnCommandLine);
            return false;
        }
    }
    return m_messages.askYes(datasourcetexts::confirm, captions::attention);
}

DataSourceChange::Outcome DataSourceChange::save(const QString& typed)
{
    // The typed text is compared case-insensitively with the editor's starting text. Retyping
    // "srv" as "SRV" therefore writes nothing and closes the editor.
    if (typed.toUpper() == editableText().toUpper()) {
        return Outcome::Unchanged;
    }
    QString text = typed;
    // Only the first double backslash is removed, so "\\\\SRV" becomes "SRV"; a later pair is left
    // in place.
    const qsizetype pair = text.indexOf(QLatin1String("\\\\"));
    if (pair >= 0) {
        text.remove(pair, 2);
    }
    text = text.trimmed();
    if (text.isEmpty()) {
        m_messages.showWarning(datasourcetexts::empty);
        return Outcome::Refused;
    }
    // A name the start-up could not read would keep the program from starting at all.
    if (!ParseServerAddress(text)) {
        m_messages.showWarning(
            QStringLiteral("A megadott kiszolgáló (%1) nem értelmezhető! Adja meg a gép nevét vagy IP címét, "
                           "szükség esetén kettősponttal utána a portot (például SZERVER:5432)!")
                .arg(text));
        return Outcome::Refused;
    }
    // The address is parsed before the suffix is added. A name without a backslash is stored with
    // the fixed suffix: "SRV:5432" becomes "SRV:5432\KALVERIONT". A text that already has a
    // backslash is kept as typed.
    if (!text.contains(QLatin1Char('\\'))) {
        text += QStringLiteral("\\KALVERIONT");
    }
    m_ctx.settings->write(settingkeys::dataSource, text);
    // The read-back catches a write that did not take, and the editor stays open with a warning.
    if (m_ctx.settings->read(settingkeys::dataSource) != text) {
        m_messages.showWarning(datasourcetexts::writeFailed);
        return Outcome::Refused;
    }
    m_messages.showInfo(datasourcetexts::restart);
    return Outcome::Saved;
}

} // namespace kasszel
