// The state of one MS Project XML read, shared by the reader and its tables
// of element paths. Not for use outside the reader.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <istream>
#include <memory>
#include <string>
#include <utility>

#include "convert/project.h"

namespace mpp {

struct mspdi_reader {
    std::istream* input = nullptr;
    project* target = nullptr;
    void* parser = nullptr;  // the expat parser
    std::string path;        // lower-case path of the open elements
    std::string text;        // character data since the last element start
    int project_calendar_uid = 0;

    std::shared_ptr<extended_attribute> attribute;
    value_list_entry list_entry;
    extended_attribute_value field_value;
    std::shared_ptr<outline_code> code;
    outline_code_value code_value;
    outline_code_mask mask;
    outline_code_ref code_ref;

    struct day_state {
        int day_type = 0;
        datetime from_date = 0;
        datetime to_date = 0;
        int working = 0;
        std::int16_t count = 0;
        std::array<std::pair<duration, duration>, 5> times{};
        // An entry of the calendar's "Exceptions" list (files of newer
        // versions): how it recurs (0 when not given, 1 every day of its
        // period) and every how many days.
        int recurrence = 0;
        int period = 1;
    };
    std::shared_ptr<calendar> current_calendar;
    day_state day;

    std::shared_ptr<task> current_task;
    task_link link;
    // The link's "LinkLag" as written, in tenths of the unit of its
    // "LagFormat" (of a minute, or of a percent), which may come after it.
    int link_lag = 0;
    std::shared_ptr<task_baseline> current_task_baseline;

    std::shared_ptr<resource> current_resource;
    std::shared_ptr<resource_baseline> current_resource_baseline;
    availability_period period;
    rate rate_row;

    std::shared_ptr<assignment> current_assignment;
    std::shared_ptr<assignment_baseline> current_assignment_baseline;

    int task_counter = 0;
    int resource_counter = 0;
    std::size_t tasks_made = 0;
    std::size_t resources_made = 0;
    std::size_t calendars_made = 0;
    std::size_t assignments_made = 0;

    // The first exception a callback raised; expat is stopped and the read
    // throws it once the parser has returned.
    std::exception_ptr error;

    int line() const;
    int column() const;
    // Throws format_error at the parser's position with an empty found text.
    [[noreturn]] void fail(const std::string& expected) const;
    void count_record(std::size_t& count, const char* what) const;
    // Keeps a remark for the user at the parser's position.
    void warn(const std::string& text);
};

using mspdi_handler = void (*)(mspdi_reader&, const std::string&);

// The handler that runs when the element of that path starts (resp. ends);
// null when nothing runs.
mspdi_handler find_mspdi_start_handler(const std::string& path);
mspdi_handler find_mspdi_end_handler(const std::string& path);

}  // namespace mpp
