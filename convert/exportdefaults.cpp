/*
 * Overwrites the general settings of a project with one fixed set of values and marks a fixed
 * choice of resource and task columns. Each assignment is unconditional and reads nothing from the
 * project, so the function has to run before a caller puts in values of its own; run later, it
 * wipes them.
 */
#include "convert/exportdefaults.h"

#include "convert/codes.h"

namespace mpp {

void set_export_defaults(project& p)
{
    p.application = "Quorvia Project Manager";
    p.version_major = 4;
    p.version_minor = 0;
    p.code_page = "ANSI";
    p.currency = currency_settings{};
    p.duration_format = duration_format::days;
    p.work_format = work_format::days;
    // Despite their names, these two hold durations of eight and forty hours, not plain counts of
    // minutes.
    p.minutes_per_day = duration(8, 0, 0);
    p.minutes_per_week = duration(40, 0, 0);
    p.days_per_month = 20;
    p.default_standard_rate = 0;
    p.default_standard_rate_format = rate_format::per_hour;
    p.default_overtime_rate = 0;
    p.default_overtime_rate_format = rate_format::per_hour;
    p.default_task_type = 0;
    p.default_fixed_cost_accrual = accrual::prorated;
    p.baseline_for_earned_value = 0;
    p.critical_slack_limit = 0;

    p.task_updates_resource = true;
    p.split_in_progress_tasks = true;
    p.auto_add_new_resources_and_tasks = true;
    p.autolink = true;
    p.honor_constraints = true;
    p.new_tasks_effort_driven = true;
    p.new_tasks_estimated = true;
    p.inserted_projects_like_summary = false;
    p.default_task_ev_method = false;
    p.earned_value_method = false;
    p.editable_actual_costs = false;
    p.move_completed_ends_back = false;
    p.move_completed_ends_forward = false;
    p.move_remaining_starts_back = false;
    p.move_remaining_starts_forward = false;
    p.multiple_critical_paths = false;
    p.new_task_start_date = false;
    p.spread_actual_cost = false;
    p.spread_percent_complete = false;

    // With order 0, parse_date reads 1/7/03 as January 7, 2003.
    p.date_order = 0;
    p.time_format = 1;
    p.week_start_day = 0;
    p.fiscal_year_start_month = 1;
    p.fiscal_year_start = false;
    p.default_start_time = duration(8, 0, 0);
    p.default_finish_time = duration(17, 0, 0);
    p.date_separator = "/";
    p.time_separator = ":";
    p.am_text = "AM";
    p.pm_text = "PM";
    p.date_format = 0;
    p.bar_text_date_format = 0;

    p.info.schedule_from_finish = false;
    // Zero is also what parse_date returns for a text that marks a date as not available, so these
    // fields start out without a date.
    p.info.current_date = 0;
    p.info.start_date = 0;
    p.info.finish_date = 0;
    p.info.status_date = 0;
    p.info.creation_date = 0;
    p.info.revision = 0;

    p.resource_fields.reset();
    // Each number has a case in set_resource_column, such as 40 for the id and 49 for the uid.
    for (int n : {1,  2,  3,  4,  10, 11, 20, 21, 22, 23, 24, 25, 26, 30,
                  31, 32, 33, 34, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}) {
        p.resource_fields.set(static_cast<std::size_t>(n));
    }
    // Of the link columns that set_task_column reads (70, 71, 74 and 75), 70 alone is marked, so
    // links are listed once, as predecessors.
    p.task_fields.reset();
    // The late dates (54, 55) go with the early ones: without them a file
    // read back, or by another program, has floats but no late dates.
    for (int n : {1,  2,  15, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 52, 53, 54,  55, 56,
                  57, 58, 59, 68, 70, 80, 81, 83, 84, 90, 91, 92, 93, 94, 95, 98, 135, 136}) {
        p.task_fields.set(static_cast<std::size_t>(n));
    }
}

}  // namespace mpp
