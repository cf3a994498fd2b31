// The project figures a report template can name.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <ctemplate/template_dictionary.h>
#include <wx/intl.h>

#include "base/clock.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "layout/currencytext.h"
#include "layout/layoutdata.h"
#include "layout/projectfinish.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "report/reporttemplate.h"

namespace {

// The length is passed explicitly, so the text need not end at a NUL. SetValue copies it into the
// dictionary, which lets the local string go.
void set(ctemplate::TemplateDictionary& dictionary, const char* key, const wxString& value)
{
    const std::string text = qrv::toUtf8(value);
    dictionary.SetValue(key, ctemplate::TemplateString(text.data(), text.size()));
}

wxString count(long long n)
{
    return wxString::Format("%lld", n);
}

wxString money(double amount)
{
    return formatCurrency(amount, false);
}

// A share in whole percent, cut toward zero and held within what an int
// can show.
long long truncatedPercent(double part, double whole)
{
    // A zero whole gives an infinity or a NaN here rather than a crash, and the check below turns
    // both into 0.
    const double share = part / whole * 100.0;
    if (!std::isfinite(share))
        return 0;
    // Clamping must come before the cast, because converting a double that the integer type cannot
    // hold is undefined. 2 of 3 gives 66.67 and so 66.
    return static_cast<long long>(std::clamp(share, -2147483648.0, 2147483647.0));
}

}  // namespace

// Fills in two stages: first what the project alone can tell, then what needs a schedule. An early
// return leaves the later names unset, and ctemplate expands those to nothing.
void ReportTemplate::fillDictionary(ctemplate::TemplateDictionary& dictionary) const
{
    if (!project_)
        return;
    const ProjectData& project = *project_;
    set(dictionary, "project_title", project.title());
    set(dictionary, "run_date", project.formatDate(qrv::nowSeconds()));

    const LayoutData* layout = project.activeLayout();
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    const ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    // A schedule is only found through a layout and its storepoint, so past this point all three
    // pointers are non-null.
    if (!schedule)
        return;

    // The same date is the reference for both "remaining" day counts below, so they agree with the
    // data date shown.
    const boost::posix_time::ptime dataDate = storepoint->dataDate;
    set(dictionary, "data_date", project.formatDate(dataDate));
    const boost::posix_time::ptime start = storepoint->projectStart();
    set(dictionary, "project_start", project.formatDate(start));
    set(dictionary, "project_finish", project.formatDate(projectLastMoment(layout->scheduleDates())));

    const CPMResults& results = project.cpmResults();
    // An unset run date means there is no check to report: the result is then "Unknown" and the
    // date "Never", and checkerPassed is not consulted.
    const bool checked = !results.dateran.is_not_a_date_time();
    set(dictionary, "cpm_checker_result",
        !checked ? wxString("Unknown")
                 : wxGetTranslation(results.checkerPassed ? "Passed" : "Failed"));
    set(dictionary, "cpm_checker_run_date",
        checked ? project.formatDate(results.dateran) : wxString("Never"));

    // There may be no default calendar; its name is then left empty.
    const auto calendar = schedule->getDefaultCalendar();
    set(dictionary, "calendar", calendar ? qrv::fromUtf8(calendar->getName()) : wxString());
    set(dictionary, "base_units", project.baseUnitName());
    set(dictionary, "calendar_days_total", count(schedule->calendarDaysTotal()));
    set(dictionary, "calendar_days_remaining", count(schedule->calendarDaysRemaining(dataDate)));
    set(dictionary, "work_days_total", count(schedule->workDaysTotal()));
    set(dictionary, "work_days_remaining", count(schedule->workDaysRemaining(dataDate)));
    set(dictionary, "percent_complete", count(schedule->percentComplete()));

    // Both counts are made signed for the arithmetic below. The percentage multiplies before
    // dividing, as integer division would otherwise give 0 for every unfinished schedule: 2 of 3
    // gives 200 / 3 = 66. With no activities it reads 100.
    const long long activities = static_cast<long long>(schedule->activityCount());
    const long long completed = static_cast<long long>(schedule->finishedActivityCount());
    set(dictionary, "number_of_activities", count(activities));
    set(dictionary, "activities_in_progress",
        count(static_cast<long long>(schedule->inProgressActivityCount())));
    set(dictionary, "activities_completed", count(completed));
    set(dictionary, "activities_completed_percent",
        activities < 1 ? wxString("100") : count(completed * 100 / activities));
    set(dictionary, "activities_remaining", count(activities - completed));
    set(dictionary, "crew_days_total", count(schedule->originalDaysSum()));
    set(dictionary, "crew_days_remaining", count(schedule->remainingDaysSum()));

    // A budget within 0.001 of zero is reported as 100 percent billed instead of being divided by.
    // Otherwise 150 billed of 200 gives 75, and overbilling can pass 100. The total cost is the
    // billed amount plus the cost to complete, not the budget.
    const double budget = schedule->projectBudgetTotal();
    const double billed = schedule->projectBilledTotal();
    const double toComplete = schedule->costToComplete(0);
    set(dictionary, "budgeted_total", money(budget));
    set(dictionary, "billed_total", money(billed));
    set(dictionary, "billed_total_percent",
        std::fabs(budget) <= 0.001 ? wxString("100") : count(truncatedPercent(billed, budget)));
    set(dictionary, "cost_to_complete", money(toComplete));
    set(dictionary, "cost_total", money(toComplete + billed));
}
