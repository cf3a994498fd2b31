/*
 * Copies and compares criteria of any kind through a base reference. Both functions switch on the
 * type code and cast without a check, so the code must name the object's real class. A new kind
 * needs a case in each switch.
 */
#include "filter/criteria.h"

#include <cmath>

#include "model/timeorder.h"

namespace {

// NaN is unequal even to itself, so without the second test a criterion holding NaN would differ
// from its own copy.
bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// The caller owns the copy. An activity-code criterion's valid flag is copied along, so a copy of
// an invalid one is invalid too.
Criteria* cloneCriteria(const Criteria& criteria)
{
    switch (criteria.getType()) {
        case Criteria::String:
            return new StringCriteria(static_cast<const StringCriteria&>(criteria));
        case Criteria::Number:
            return new NumberCriteria(static_cast<const NumberCriteria&>(criteria));
        case Criteria::DateTime:
            return new DateTimeCriteria(static_cast<const DateTimeCriteria&>(criteria));
        case Criteria::Calendar:
            return new CalendarCriteria(static_cast<const CalendarCriteria&>(criteria));
        case Criteria::ActivityCode:
            return new ActivityCodeCriteria(static_cast<const ActivityCodeCriteria&>(criteria));
        default:
            return nullptr;
    }
}

bool sameCriteria(const Criteria& a, const Criteria& b)
{
    // Must come before the switch: only equal type codes make the cast of b to a's kind correct.
    if (a.getType() != b.getType() || a.getField() != b.getField() ||
        a.getEquality() != b.getEquality())
        return false;
    switch (a.getType()) {
        case Criteria::String: {
            const auto& x = static_cast<const StringCriteria&>(a);
            const auto& y = static_cast<const StringCriteria&>(b);
            return x.getValue1() == y.getValue1() && x.getValue2() == y.getValue2();
        }
        case Criteria::Number: {
            const auto& x = static_cast<const NumberCriteria&>(a);
            const auto& y = static_cast<const NumberCriteria&>(b);
            // The matching tolerance plays no part here: operands 1.0 and 1.0005 make two
            // different criteria.
            return sameNumber(x.getValue1(), y.getValue1()) &&
                   sameNumber(x.getValue2(), y.getValue2());
        }
        case Criteria::DateTime: {
            const auto& x = static_cast<const DateTimeCriteria&>(a);
            const auto& y = static_cast<const DateTimeCriteria&>(b);
            return rawTimeTicks(x.getValue1()) == rawTimeTicks(y.getValue1()) &&
                   rawTimeTicks(x.getValue2()) == rawTimeTicks(y.getValue2());
        }
        case Criteria::Calendar:
            return static_cast<const CalendarCriteria&>(a).getCalendar() ==
                   static_cast<const CalendarCriteria&>(b).getCalendar();
        case Criteria::ActivityCode:
            return static_cast<const ActivityCodeCriteria&>(a).getValue() ==
                   static_cast<const ActivityCodeCriteria&>(b).getValue();
        default:
            // Nothing is known of a foreign kind's operands.
            return &a == &b;
    }
}
