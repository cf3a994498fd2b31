// Resource assignments of the conversion model.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "convert/customfield.h"
#include "convert/values.h"

namespace mpp {

// One stored baseline of an assignment. The assignment holds it through a shared_ptr, so copies of
// an assignment share their baselines, and a change through one copy shows in the others.
struct assignment_baseline {
    int number = 0;
    datetime start = 0;
    datetime finish = 0;
    money cost = 0;
    money bcwp = 0;
    money bcws = 0;
    duration work;
};

// A plain record that checks and computes nothing. Totals, actuals, remainders and variances are
// separate fields, so changing work, for example, leaves remaining_work and work_variance as they
// were.
struct assignment {
    int uid = 0;
    int task_uid = 0;
    int resource_uid = -1;  // the key in the task's assignments
    std::string hyperlink;
    std::string hyperlink_address;
    std::string hyperlink_sub_address;
    std::string notes;
    // A fraction, not a percentage: 50 % is stored as 0.5.
    double units = 1.0;  // 1.0 is 100 %
    double percent_work_complete = 0;
    duration delay;
    duration leveling_delay;
    duration work;
    duration baseline_work;
    duration actual_work;
    duration regular_work;
    duration overtime_work;
    duration actual_overtime_work;
    duration remaining_work;
    duration remaining_overtime_work;
    int work_contour = 0;
    duration work_variance;
    money cost = 0;
    money baseline_cost = 0;
    money actual_cost = 0;
    money overtime_cost = 0;
    money actual_overtime_cost = 0;
    money remaining_cost = 0;
    money remaining_overtime_cost = 0;
    money cost_variance = 0;
    money acwp = 0;
    money bcwp = 0;
    money bcws = 0;
    double cv = 0;
    double vac = 0;
    datetime start = 0;
    datetime actual_start = 0;
    duration start_variance;
    datetime finish = 0;
    datetime actual_finish = 0;
    duration finish_variance;
    datetime stop = 0;
    datetime resume = 0;
    int cost_rate_table = 0;
    int message_uid = 0;
    bool confirmed = false;
    bool response_pending = false;
    bool update_needed = false;
    bool fixed_material = false;
    bool has_fixed_rate_units = false;
    bool linked_fields = false;
    bool milestone = false;
    bool overallocated = false;
    datetime update_start = 0;
    datetime update_finish = 0;
    int schedule_uid = 0;
    // Nothing here ties the key to the baseline's own number field. Look entries up with find:
    // operator[] on a missing key would insert a null pointer.
    std::map<int, std::shared_ptr<assignment_baseline>> baselines;
    // Kept in the order added; nothing here prevents two entries with the same field_id.
    std::vector<extended_attribute_value> extended_attributes;
};

}  // namespace mpp
