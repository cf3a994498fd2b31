// Resources of the conversion model.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "convert/calendar.h"
#include "convert/customfield.h"
#include "convert/values.h"

namespace mpp {

struct resource_baseline {
    int number = 0;
    money cost = 0;
    money bcwp = 0;
    money bcws = 0;
    duration work;
};

struct availability_period {
    datetime from = 0;
    datetime to = 0;
    double units = 1.0;
};

// One row of a cost rate table; rates are per unit of their rate format.
struct rate {
    int rate_table = 0;
    datetime from = 0;
    datetime to = 0;
    money standard_rate = 0;
    int standard_rate_format = 0;
    money overtime_rate = 0;
    int overtime_rate_format = 0;
    money cost_per_use = 0;
};

struct resource {
    int id = -1;
    int uid = -1;
    // A blank row of the file (MS Project XML "IsNull"): not to be imported.
    bool is_null = false;
    int type = 1;
    std::string name;
    std::string initials;
    std::string phonetics;
    std::string group;
    std::string notes;
    std::string email_address;
    std::string code;
    std::string nt_account;
    std::string material_label;
    std::string base_calendar_name;  // of the resource's own calendar
    double max_units = 1.0;
    double peak_units = 0;
    bool overallocated = false;
    datetime available_from = 0;
    datetime available_to = 0;
    datetime start = 0;
    datetime finish = 0;
    bool can_level = true;
    bool is_generic = false;
    bool is_inactive = false;
    // Rates are per unit of their rate format code.
    money standard_rate = 0;
    int standard_rate_format = 0;
    money overtime_rate = 0;
    int overtime_rate_format = 0;
    money cost_per_use = 0;
    int accrue_at = 2;
    duration work;
    duration baseline_work;
    duration actual_work;
    duration remaining_work;
    duration regular_work;
    duration overtime_work;
    duration actual_overtime_work;
    duration remaining_overtime_work;
    duration work_variance;
    double percent_work_complete = 0;
    money cost = 0;
    money baseline_cost = 0;
    money overtime_cost = 0;
    money actual_cost = 0;
    money actual_overtime_cost = 0;
    money remaining_cost = 0;
    money remaining_overtime_cost = 0;
    money cost_variance = 0;
    // One text per name of the project's resource_field_names.
    std::vector<std::string> extra_text;
    // The resource's own calendar (empty when none). A calendar read from
    // MS Project XML is also in the project's calendars; one read from MPX
    // belongs to the resource alone.
    std::shared_ptr<mpp::calendar> calendar;
    std::map<int, std::shared_ptr<resource_baseline>> baselines;
    std::vector<availability_period> availability;
    std::vector<rate> rates;
    std::vector<extended_attribute_value> extended_attributes;
    std::vector<outline_code_ref> outline_codes;
};

}  // namespace mpp
