#pragma once

#include "gui/common/notyetavailable.h"
#include "gui/users/userlistwindow.h"
#include "mainscreen/mainactions.h"

#include <QMap>
#include <functional>

class QWidget;

namespace kasszel {

struct RuntimeContext;

// Opens one window from the main window; the window reads the selected register and the rest
// from the context.
using WindowOpener = std::function<void(QWidget* parent, RuntimeContext& ctx)>;

// The windows the main window leads to. A window that is not part of the program yet has no
// opener: its button or link shows disabled with a tooltip saying so.
struct WindowCatalog {
    QMap<MainAction, WindowOpener> actions; // the large buttons, Exit excepted
    QMap<SummaryItem, WindowOpener> summaries;
    WindowOpener companyRegister;            // "Cégek karbantartása"
    WindowOpener updateCheck;                // "Új verzió keresése az Interneten"
    PermissionEditorOpener permissionEditor; // "Jogosultság" of the user list

    bool available(MainAction action) const;
    bool anySummaryAvailable() const;
};

// The windows of this build, in one place: adding a window is one line here.
WindowCatalog DefaultWindowCatalog();

} // namespace kasszel
