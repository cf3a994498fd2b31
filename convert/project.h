// The conversion model: one project in the terms of MPX and MS Project,
// apart from the program's own project model. The readers fill it from a
// file, the export fills it from a program project, the writers write it.
//
// Texts are UTF-8 whatever the file's code page; `code_page` remembers the
// code page an MPX file named (and a writer should use).
#pragma once

#include <bitset>
#include <cstdint>
#include <list>
#include <locale>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "convert/calendar.h"
#include "convert/customfield.h"
#include "convert/resource.h"
#include "convert/task.h"
#include "convert/values.h"

namespace mpp {

// MPX field numbers: bit n set means field n is present.
using field_set = std::bitset<256>;

struct currency_settings {
    std::string symbol = "$";
    int symbol_position = 1;  // a symbol_position code
    int digits = 2;
    std::string thousands_separator = ",";
    std::string decimal_separator = ".";
};

// Something a reader accepted but the user should be told about once the
// file is read: where it was and what was done with it.
struct read_warning {
    int line = 0;
    int column = 0;
    std::string text;
};

struct text_pair {
    std::string first;
    std::string second;
};

// The MPX project header and the MS Project XML project properties.
struct project_info {
    std::string uid;
    std::string title;
    std::string company;
    std::string manager;
    std::string comments;
    std::string calendar_name;  // the project's base calendar
    bool schedule_from_finish = false;
    datetime current_date = 0;
    datetime start_date = 0;
    datetime baseline_start = 0;
    datetime actual_start = 0;
    mpp::duration start_variance;
    datetime finish_date = 0;
    datetime baseline_finish = 0;
    datetime actual_finish = 0;
    mpp::duration finish_variance;
    mpp::duration duration;
    mpp::duration baseline_duration;
    mpp::duration actual_duration;
    double percent_complete = 0;
    money cost = 0;
    money baseline_cost = 0;
    money actual_cost = 0;
    mpp::duration work;
    mpp::duration baseline_work;
    mpp::duration actual_work;
    double work_percent_complete = 0;
    std::string subject;
    std::string author;
    std::string category;
    std::string keywords;
    int revision = 0;
    datetime status_date = 0;
    datetime creation_date = 0;
    // Kept for the MS Project XML element "MicrosoftProjectServerURL":
    // negated on reading, written as it is.
    bool not_published = false;
    // Keyed by field ID; the first definition of a key stays.
    std::map<std::string, std::shared_ptr<extended_attribute>> extended_attributes;
    std::map<std::string, std::shared_ptr<outline_code>> outline_codes;
};

// The settings that hold numbers start at zero: a reader, or whoever fills
// the model, sets every one of them before the model is used.
struct project {
    std::string application;  // the program that wrote the file
    std::string name;
    std::int16_t version_minor = 0;  // MPX 4.0 is 0 and 4
    std::int16_t version_major = 0;
    std::string code_page;  // "1252"
    int duration_format = 0;
    int work_format = 0;
    mpp::duration minutes_per_day;   // the working length of a day
    mpp::duration minutes_per_week;  // the working length of a week
    int days_per_month = 0;
    money default_standard_rate = 0;
    int default_standard_rate_format = 0;
    money default_overtime_rate = 0;
    int default_overtime_rate_format = 0;
    int default_task_type = 0;
    int default_fixed_cost_accrual = 0;
    // The baseline whose values the MS Project XML reader copies into each
    // task's baseline fields.
    int baseline_for_earned_value = 0;
    int critical_slack_limit = 0;
    bool task_updates_resource = false;
    bool split_in_progress_tasks = false;
    bool auto_add_new_resources_and_tasks = false;
    bool autolink = false;
    bool honor_constraints = false;
    bool inserted_projects_like_summary = false;
    bool default_task_ev_method = false;
    bool earned_value_method = false;
    bool editable_actual_costs = false;
    bool move_completed_ends_back = false;
    bool move_completed_ends_forward = false;
    bool move_remaining_starts_back = false;
    bool move_remaining_starts_forward = false;
    bool multiple_critical_paths = false;
    bool new_tasks_effort_driven = false;
    bool new_tasks_estimated = false;
    bool new_task_start_date = false;
    bool spread_actual_cost = false;
    bool spread_percent_complete = false;
    currency_settings currency;
    int date_order = 0;            // 0 month day year, 1 day month year, 2 year month day
    std::uint8_t time_format = 0;  // 0 12-hour, 1 24-hour
    std::uint8_t week_start_day = 0;
    std::uint8_t fiscal_year_start_month = 0;
    bool fiscal_year_start = false;
    mpp::duration default_start_time;   // seconds after midnight
    mpp::duration default_finish_time;  // seconds after midnight
    std::string date_separator;
    std::string time_separator;
    std::string am_text;
    std::string pm_text;
    std::int16_t date_format = 0;  // MPX date format codes
    std::int16_t bar_text_date_format = 0;
    // The global locale; after reading, combined with a project_moneypunct
    // made from `currency`.
    std::locale money_locale;
    project_info info;
    // Names of the columns (MPX) or elements (MS Project XML) whose values
    // the records keep as extra text, in extra_text order.
    std::vector<std::string> resource_field_names;
    field_set resource_fields;
    std::vector<std::string> task_field_names;
    field_set task_fields;
    // Unique-key maps: a second record with a key already present is dropped.
    std::map<std::string, std::shared_ptr<mpp::calendar>> calendars;  // by name
    std::map<int, std::shared_ptr<resource>> resources;               // by unique ID
    std::map<int, std::shared_ptr<task>> tasks;                       // by unique ID
    std::list<std::shared_ptr<text_pair>> project_names;              // MPX record 80
    std::list<std::shared_ptr<text_pair>> client_links;               // MPX record 81
    // What the reader accepted with a remark, in file order; at most
    // limits::max_warnings of them, the last one then saying that more
    // were left out.
    std::vector<read_warning> warnings;
};

}  // namespace mpp
