// The activity code types, values and assignments of an XER file, read
// when the user organises by activity codes.
#include "imex/xerdatabase.h"
#include "imex/xerimportengine.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"

namespace qrvimp {

// Runs three nested queries: the code types, the values of each type, and the tasks assigned to
// each value. The inner two are prepared once and bound anew for each outer row. A failing step
// returns false at once; what was added before it stays, and the layout is not synchronised.
bool XerImportEngine::importActivityCodes()
{
    XerStatement types(
        *database_, "SELECT actv_code_type_id, actv_code_type FROM ACTVTYPE ORDER BY seq_num ASC");
    if (!types.prepared())
        return true;
    XerStatement values(*database_,
                        "SELECT actv_code_id, actv_code_name FROM ACTVCODE WHERE "
                        "actv_code_type_id=? ORDER BY seq_num ASC");
    XerStatement assignments(*database_,
                             "SELECT task_id FROM TASKACTV WHERE actv_code_type_id=? AND "
                             "actv_code_id=?");
    ActivityManager& activities = schedule();

    for (XerStatement::Step step; (step = types.step()) != XerStatement::Step::Done;) {
        if (step == XerStatement::Step::Error)
            return false;
        const wxString code = types.wxText(1);
        const std::optional<std::string_view> typeText = types.text(0);
        const std::optional<uint32_t> typeId = typeText ? parseXerId(*typeText) : std::nullopt;
        if (!typeId) {
            problems_.add("ACTVTYPE: the code type \"" + code + "\" with the actv_code_type_id \"" +
                          types.wxText(0) + "\" is not read");
            continue;
        }
        activities.addActivityCode(code);
        // Without a usable value table the types are still added, just without values.
        if (!values.prepared())
            continue;
        // Identifiers are looked up by their plain decimal text.
        const std::string typeKey = std::to_string(*typeId);
        // SQLite refuses new bindings on a statement that is still being stepped, so the reset
        // comes first. A reset keeps old bindings, and these point into the typeKey of the
        // previous round, which no longer exists; clearing drops them.
        values.reset();
        values.clearBindings();
        values.bindText(1, typeKey);
        for (XerStatement::Step v; (v = values.step()) != XerStatement::Step::Done;) {
            if (v == XerStatement::Step::Error)
                return false;
            wxString value = values.wxText(1);
            const std::optional<std::string_view> valueText = values.text(0);
            const std::optional<uint32_t> valueId =
                valueText ? parseXerId(*valueText) : std::nullopt;
            if (!valueId) {
                problems_.add("ACTVCODE: the value \"" + value + "\" of \"" + code +
                              "\" with the actv_code_id \"" + values.wxText(0) + "\" is not read");
                continue;
            }
            activities.addActivityCodeValue(code, value);
            if (!assignments.prepared())
                continue;
            // The value was added above under its own empty text; only the assignments to
            // activities use noneCodeValue in its place.
            if (value.empty())
                value = noneCodeValue;
            // The key is bound without a copy, so it has to live until the assignment loop below
            // has finished.
            const std::string valueKey = std::to_string(*valueId);
            // This is a statement of its own, so resetting it does not disturb the position of the
            // value query around it.
            assignments.reset();
            assignments.clearBindings();
            assignments.bindText(1, typeKey);
            assignments.bindText(2, valueKey);
            for (XerStatement::Step a; (a = assignments.step()) != XerStatement::Step::Done;) {
                if (a == XerStatement::Step::Error)
                    return false;
                const std::optional<std::string_view> taskText = assignments.text(0);
                const std::optional<uint32_t> taskId =
                    taskText ? parseXerId(*taskText) : std::nullopt;
                if (!taskId) {
                    problems_.add("TASKACTV: an assignment of \"" + code + "\" to the task_id \"" +
                                  assignments.wxText(0) + "\" is not read");
                    continue;
                }
                // taskIds_ is keyed by the decimal text of the number, so the activities must have
                // been imported before this runs. An assignment to a task that is not there is
                // skipped without a message.
                const auto activity = taskIds_.find(std::to_string(*taskId));
                if (activity != taskIds_.end())
                    activities.setCodeValue(activity->second, code, value);
            }
        }
    }
    // Reached only after all types have been read, so the layout sees the complete set of codes.
    layout().syncCodeOptions(activityCodeTypes_);
    return true;
}

}  // namespace qrvimp
