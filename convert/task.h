// Tasks of the conversion model, with their links and baselines.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "convert/assignment.h"
#include "convert/calendar.h"
#include "convert/customfield.h"
#include "convert/values.h"

namespace mpp {

struct task_link {
    // The predecessor's unique ID in a predecessor entry, the successor's in
    // a successor entry.
    int task_uid = 0;
    int type = 1;  // a link_type code
    mpp::duration lag;
    int lag_format = 2;  // a duration_format code
    bool cross_project = false;
    std::string cross_project_name;
};

struct task_baseline {
    int number = 0;
    datetime start = 0;
    datetime finish = 0;
    money cost = 0;
    money bcwp = 0;
    money bcws = 0;
    mpp::duration duration;
    int duration_format = 2;
    bool estimated_duration = false;
    mpp::duration work;
    bool interim = false;
};

struct task {
    int id = -1;
    int uid = -1;
    // A blank row of the file (MS Project XML "IsNull"): it holds no task,
    // keeps its place in the numbering only, and is not to be imported.
    bool is_null = false;
    std::string name;
    std::string wbs;
    std::string outline_number;
    std::string outline_level;
    std::string notes;
    std::string contact;
    std::int16_t priority = 500;
    std::int16_t wbs_level = 0;
    datetime created = 0;
    int type = 0;
    int fixed_cost_accrual = 2;
    bool milestone = false;
    bool confirmed = false;
    bool marked = false;
    bool rollup = false;
    bool summary = false;
    bool update_needed = false;
    bool hide_bar = false;
    bool critical = false;
    bool earned_value_method = false;
    bool effort_driven = false;
    bool estimated = false;
    bool level_assignments = false;
    bool leveling_can_split = false;
    bool overallocated = false;
    int constraint_type = 0;
    datetime constraint_date = 0;
    mpp::duration leveling_delay;
    datetime deadline = 0;
    datetime start = 0;
    datetime baseline_start = 0;
    datetime actual_start = 0;
    datetime early_start = 0;
    datetime late_start = 0;
    datetime preleveled_start = 0;
    mpp::duration start_variance;
    datetime finish = 0;
    datetime baseline_finish = 0;
    datetime actual_finish = 0;
    datetime early_finish = 0;
    datetime late_finish = 0;
    datetime preleveled_finish = 0;
    mpp::duration finish_variance;
    mpp::duration duration;
    mpp::duration baseline_duration;
    mpp::duration actual_duration;
    mpp::duration remaining_duration;
    mpp::duration duration_variance;
    double percent_complete = 0;
    double physical_percent_complete = 0;
    mpp::duration work;
    mpp::duration baseline_work;
    mpp::duration actual_work;
    mpp::duration remaining_work;
    mpp::duration regular_work;
    mpp::duration overtime_work;
    mpp::duration actual_overtime_work;
    mpp::duration remaining_overtime_work;
    mpp::duration work_variance;
    double percent_work_complete = 0;
    money cost = 0;
    money baseline_cost = 0;
    money actual_cost = 0;
    money remaining_cost = 0;
    money overtime_cost = 0;
    money actual_overtime_cost = 0;
    money remaining_overtime_cost = 0;
    money fixed_cost = 0;
    money cost_variance = 0;
    datetime stop = 0;
    datetime resume = 0;
    mpp::duration free_slack;
    mpp::duration total_slack;
    // Whether the file states each slack. A schedule never calculated has
    // none; taken for 0, it would call every task critical.
    bool free_slack_stated = false;
    bool total_slack_stated = false;
    std::vector<task_link> predecessors;  // in file order
    // Made from the other tasks' predecessors after reading, or read.
    std::vector<task_link> successors;
    // A recurring task (MPX record 72, MS Project XML "Recurring"); the
    // occurrences themselves are tasks of their own.
    bool recurring = false;
    // No reader fills the recurrence; only its number is written.
    int recurrence_number = 0;
    // The task's own calendar: its unique ID as the file gives it (-1 for
    // none, the task then follows the project's calendar), and the calendar
    // of the project's `calendars` that carries it, empty when none does.
    int calendar_uid = -1;
    std::shared_ptr<mpp::calendar> calendar;
    // One text per name of the project's task_field_names, in that order.
    std::vector<std::string> extra_text;
    // Keyed by resource unique ID; the first assignment of a key stays.
    std::map<int, std::shared_ptr<assignment>> assignments;
    // Keyed by baseline number; the first of a number stays.
    std::map<int, std::shared_ptr<task_baseline>> baselines;
    std::vector<extended_attribute_value> extended_attributes;
    std::vector<outline_code_ref> outline_codes;
};

}  // namespace mpp
