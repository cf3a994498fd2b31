/*
 * Decides whether an activity's identifier or description passes a text test. Both sides are
 * turned into UTF-8 first, then the operator picks the comparison: containment and equality ignore
 * the case of ASCII letters, while the ordering and range operators compare bytes and so respect
 * case.
 */
#include "base/asciitext.h"
#include "base/text.h"
#include "filter/criteria.h"
#include "model/activity.h"

namespace op = CriteriaOperator;

StringCriteria::StringCriteria(const wxString& field, const wxString& equality,
                               const wxString& value1, const wxString& value2)
    : Criteria(String, field, equality), value1_(value1), value2_(value2)
{
}

bool StringCriteria::setValue1(const wxString& value)
{
    value1_ = value;
    return true;
}

bool StringCriteria::setValue2(const wxString& value)
{
    value2_ = value;
    return true;
}

bool StringCriteria::matches(const Activity* activity, const ActivityManager*)
{
    if (!activity)
        return false;
    const wxString field = getField();
    // Stays empty for any other field name, and the operators below then test the empty text.
    std::string text;
    if (field == "ID")
        text = qrv::toUtf8(activity->getId());
    else if (field == "Description")
        text = qrv::toUtf8(activity->getDescription());

    // std::string orders its bytes as unsigned values, a proper prefix
    // first: the order of code points.
    const std::string value1 = qrv::toUtf8(value1_);
    const wxString equality = getEquality();
    // An empty value is found in every text, so this operator then matches each activity and its
    // opposite matches none.
    if (equality == op::Contains)
        return qrv::lowerAscii(text).find(qrv::lowerAscii(value1)) != std::string::npos;
    if (equality == op::DoesNotContain)
        return qrv::lowerAscii(text).find(qrv::lowerAscii(value1)) == std::string::npos;
    if (equality == op::IsEqualTo)
        return qrv::equalsIgnoringAsciiCase(text, value1);
    if (equality == op::IsNotEqualTo)
        return !qrv::equalsIgnoringAsciiCase(text, value1);
    // Both ends are included. A range from "A" to "B" holds "A9" but not "B1", because "B" is a
    // prefix of "B1" and sorts before it.
    if (equality == op::WithinRange)
        return value1 <= text && text <= qrv::toUtf8(value2_);
    if (equality == op::NotWithinRange)
        return text < value1 || text > qrv::toUtf8(value2_);
    if (equality == op::GreaterThan)
        return text > value1;
    if (equality == op::LessThan)
        return text < value1;
    if (equality == op::LessThanOrEqualTo)
        return text <= value1;
    if (equality == op::GreaterThanOrEqualTo)
        return text >= value1;
    return false;
}
