#pragma once

class QCoreApplication;

namespace kasszel {

// Loads Qt's own Hungarian texts (file dialogs, colour picker, context menus, standard buttons)
// whatever the machine's language, as the rest of the program is Hungarian too. False when
// Qt's translations are not installed: the dialogs then stay in English.
bool InstallQtTranslations(QCoreApplication& app);

} // namespace kasszel
