#pragma once

#include <QString>

namespace kasszel {

struct RuntimeContext;

// Help pages are HTML files in the program's "help" folder, one per topic, opened in the
// browser. The topic names are the pages' file names.
namespace helptopics {
inline const QString contents = QStringLiteral("index.htm");
inline const QString mainWindow = QStringLiteral("fokepernyo.htm");
inline const QString userList = QStringLiteral("felhasznalok.htm");
inline const QString userEdit = QStringLiteral("felhasznalok_rogzites.htm");
inline const QString settings = QStringLiteral("beallitasok.htm");
} // namespace helptopics

QString HelpFolder(const RuntimeContext& ctx);
// Opens the page; a missing page is reported with a warning.
void OpenHelpTopic(const RuntimeContext& ctx, const QString& topic);

} // namespace kasszel
