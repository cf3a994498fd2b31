/*
 * Tests whether an activity's value of one code equals, or differs from, a given value. Any other
 * operator marks the criterion invalid during the test, which ActivityFilter::apply checks after a
 * failed match in order to drop it.
 */
#include "filter/criteria.h"
#include "model/activitymanager.h"

namespace op = CriteriaOperator;

ActivityCodeCriteria::ActivityCodeCriteria(const wxString& field, const wxString& equality,
                                           const wxString& value)
    : Criteria(ActivityCode, field, equality), value_(value)
{
}

bool ActivityCodeCriteria::setValue(const wxString& value)
{
    value_ = value;
    return true;
}

bool ActivityCodeCriteria::matches(const Activity* activity, const ActivityManager* schedule)
{
    const wxString equality = getEquality();
    const bool isEqualTo = equality == op::IsEqualTo;
    if (!isEqualTo && equality != op::IsNotEqualTo) {
        valid_ = false;
        return false;
    }
    if (!activity)
        return false;
    // The activity's stored value of the code, compared exactly; without a
    // schedule it has none.
    const bool equal = schedule && schedule->hasCodeValue(activity->getId(), getField(), value_);
    // Without a schedule equal is false, so "is not equal to" matches.
    return isEqualTo ? equal : !equal;
}
