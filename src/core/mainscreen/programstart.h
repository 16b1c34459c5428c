#pragma once

#include "common/statuscallback.h"
#include "context/runtimecontext.h"

#include <QStringList>

namespace kasszel {

namespace startuptexts {
inline const QString first = QStringLiteral("Program indítása folyamatban");
inline const QString picturesAndColours = QStringLiteral("Képek és színek betöltése");
inline const QString systemTables = QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése");
} // namespace startuptexts

// The start-up steps before anyone is identified: the program folder ("Program útvonala", else
// the executable's folder), the computer name, the display options of the context, the command
// line (-RESET, -U, -P, -S; for this run only) and the data source; then the system database
// opened, created when missing, and its tables checked. False after the failing step's message.
bool OpenRuntime(RuntimeContext& ctx, const QStringList& arguments, const StatusCallback& status = {});

// The per-user display options copied into the context ("Navigálás", "Táblázat betűméret").
void ReadDisplayOptions(RuntimeContext& ctx);

} // namespace kasszel
