#include "windowcatalog.h"

namespace kasszel {

bool WindowCatalog::available(MainAction action) const
{
    if (action == MainAction::Exit) {
        return true;
    }
    if (action == MainAction::Summary) {
        return anySummaryAvailable();
    }
    return actions.value(action) != nullptr;
}

bool WindowCatalog::anySummaryAvailable() const
{
    for (const WindowOpener& opener : summaries) {
        if (opener) {
            return true;
        }
    }
    return false;
}

WindowCatalog DefaultWindowCatalog()
{
    WindowCatalog catalog;
    // The voucher editor, cash journal, period closing, master data, settings, summaries,
    // company register, update check and permission editor windows are added here as they
    // become part of the program, e.g.:
    //   catalog.actions[MainAction::Receipt] = OpenNewReceipt;
    return catalog;
}

} // namespace kasszel
