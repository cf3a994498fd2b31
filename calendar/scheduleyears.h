// The years whose dates a schedule holds and computes from: those of the
// date library (1400 to 9999) less one at each end, so that work
// arithmetic from any of their dates has room to count. A date outside
// them is refused where it enters the program, never computed with: an
// import leaves it unset and notes why, the activity editor says so and
// keeps the date the field had.
#pragma once

namespace schedule {

constexpr int kFirstScheduleYear = 1401;
constexpr int kLastScheduleYear = 9998;

constexpr bool isScheduleYear(int year)
{
    return year >= kFirstScheduleYear && year <= kLastScheduleYear;
}

}  // namespace schedule
