#pragma once

namespace kasszel {
class MasterRecordEditor;
}

namespace kasszel::cli {

// Saves a master record filled from the options: what the window's input masks would refuse
// is told first, then the record window's checks run; the saved record's ID is printed.
// Returns the exit code.
int saveMasterRecord(MasterRecordEditor& editor);

} // namespace kasszel::cli
