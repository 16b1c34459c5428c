#pragma once

#include "online/updatecheck.h"

class QWidget;

namespace kasszel {

struct RuntimeContext;

// The automatic exchange-rate download of the main window (forced at company entry), with
// the progress window while it downloads.
void RunAutomaticRateDownload(QWidget* parent, RuntimeContext& ctx, bool forced);

// The update check with the desktop's browser and installer start; true when the installer
// was started and the program has to end.
bool RunUpdateCheck(QWidget* parent, RuntimeContext& ctx, const UpdateCheckRequest& request);

// "Új verzió keresése az Interneten": updates only, told whatever the outcome; true when the
// installer was started and the program has to end.
bool RunManualUpdateCheck(QWidget* parent, RuntimeContext& ctx);

} // namespace kasszel
