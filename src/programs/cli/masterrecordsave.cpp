/*
 * Reports the editor's input problem, if any, on standard error. Otherwise it saves and turns the
 * outcome into an exit code, printing the new record's ID on success.
 */
#include "masterrecordsave.h"

#include "command.h"
#include "masterdata/masterrecordeditor.h"

namespace kasszel::cli {

int saveMasterRecord(MasterRecordEditor& editor)
{
    if (const QString problem = editor.inputProblem(); !problem.isEmpty()) {
        err(problem);
        return Failed;
    }
    const MasterRecordEditor::SaveOutcome outcome = editor.save();
    if (!outcome.saved) {
        return Failed;
    }
    out(QString::number(outcome.id));
    return Ok;
}

} // namespace kasszel::cli
