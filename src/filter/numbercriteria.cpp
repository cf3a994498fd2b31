/*
 * Decides whether an activity passes a numeric test. The criterion's field name picks one number
 * of the activity, and its operator text picks how that number is compared with one or two stored
 * values. Field and operator are both matched as text on every call, so their spelling has to
 * agree with what the criterion was built with.
 */
#include <cmath>

#include "filter/criteria.h"
#include "model/activity.h"

namespace op = CriteriaOperator;

namespace {

// Counts are whole units of the activity's own base unit, never converted.
double testedValue(const Activity& activity, const wxString& field)
{
    if (field == "Original Duration")
        return activity.duration().count;
    if (field == "Remaining Duration")
        return activity.remainingDuration().count;
    if (field == "Percent Complete")
        return activity.percentComplete();
    if (field == "Free Float")
        return activity.freeFloat().count;
    if (field == "Total Float")
        return activity.totalFloat().count;
    // A field name not listed above tests as 0, which is then compared like any other number.
    return 0.0;
}

}  // namespace

NumberCriteria::NumberCriteria(const wxString& field, const wxString& equality, double value1,
                               double value2)
    : Criteria(Number, field, equality), value1_(value1), value2_(value2)
{
}

bool NumberCriteria::setValue1(double value)
{
    value1_ = value;
    return true;
}

bool NumberCriteria::setValue2(double value)
{
    value2_ = value;
    return true;
}

bool NumberCriteria::matches(const Activity* activity, const ActivityManager*)
{
    // Without an activity nothing matches, not even the negative operators.
    if (!activity)
        return false;
    const double x = testedValue(*activity, getField());
    // Equality allows for rounding in computed values: a difference below kTolerance counts as
    // equal.
    const auto near = [x](double v) { return std::fabs(x - v) < kTolerance; };

    const wxString equality = getEquality();
    if (equality == op::GreaterThan)
        return x > value1_;
    if (equality == op::LessThan)
        return x < value1_;
    if (equality == op::GreaterThanOrEqualTo)
        return x > value1_ || near(value1_);
    if (equality == op::LessThanOrEqualTo)
        return x < value1_ || near(value1_);
    if (equality == op::IsEqualTo)
        return near(value1_);
    if (equality == op::IsNotEqualTo)
        return !near(value1_);
    // Both bounds belong to the range, each widened by the tolerance.
    if (equality == op::WithinRange)
        return (x > value1_ || near(value1_)) && (x < value2_ || near(value2_));
    if (equality == op::NotWithinRange)
        return x < value1_ || x > value2_;
    return false;
}
