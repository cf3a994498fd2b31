/*
 * Fills a schedule with starter data by plain calls on the storepoint's activity manager: first
 * the activity, then the codes, then the cost accounts.
 */
#include "app/defaultprojectcontent.h"

#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/activitytimeeditor.h"
#include "model/storepoint.h"

void createDefaultProjectContent(Storepoint& storepoint, schedule::BaseUnit baseUnit)
{
    ActivityManager& schedule = *storepoint.activityManager();

    Activity first("10", baseUnit);
    ActivityTimeEditor(&first, schedule.getDefaultCalendar())
        .setCurrentStart(storepoint.projectStart(), ActivityTimeEditor::KeepDuration);
    schedule.addActivity(first);

    for (const char* code : {"Project", "Phase", "Responsibility", "Area/Location"}) {
        // The code goes in before its values, because each value names the code it belongs to.
        schedule.addActivityCode(code);
        for (const char* value : {"Value 1", "Value 2", "Value 3"})
            schedule.addActivityCodeValue(code, value);
    }

    constexpr int32_t kRootAccount = 0;
    for (int i = 1; i <= 5; ++i)
        schedule.addCostAccount(0.0, wxString::Format("Category %d", i), kRootAccount);
}
