// Filter criteria: one yes-or-no test of an activity each, made of a field
// name, an operator text and one or two operands. Five kinds test texts,
// numbers, dates, the work calendar and an activity-code value. Criteria
// live on the heap, each owned by one ActivityFilter.
//
// Field names and operators are kept as the user chose them: any text is
// stored, and one a kind does not know simply tests as described at each
// kind. Texts compare exactly (case-sensitive, by UTF-8 bytes) unless a
// kind says otherwise.
#pragma once

#include <cstdint>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

class Activity;
class ActivityManager;
class TiXmlElement;

// The operator texts, byte for byte as files and the filter editor hold them.
namespace CriteriaOperator {
inline constexpr const char* Contains = "Contains";
inline constexpr const char* DoesNotContain = "Does Not Contain";
inline constexpr const char* IsEqualTo = "Is Equal To";
inline constexpr const char* IsNotEqualTo = "Is Not Equal To";
inline constexpr const char* WithinRange = "Within Range";
inline constexpr const char* NotWithinRange = "Not Within Range";
inline constexpr const char* GreaterThan = "Greater Than";
inline constexpr const char* LessThan = "Less Than";
inline constexpr const char* GreaterThanOrEqualTo = "Greater Than Or Equal To";
inline constexpr const char* LessThanOrEqualTo = "Less Than Or Equal To";
inline constexpr const char* LaterThan = "Later Than";
inline constexpr const char* EarlierThan = "Earlier Than";
}  // namespace CriteriaOperator

class Criteria {
public:
    // The type codes, which files and copies go by. A code outside these
    // is skipped wherever criteria are copied or written.
    enum Type : int32_t {
        String = 0,
        Number = 1,
        DateTime = 2,
        Calendar = 3,
        ActivityCode = 4,
    };

    virtual ~Criteria() = default;

    // True when the activity passes. `schedule` is the schedule whose
    // calendars and code values are consulted; it may be null (no calendar,
    // no code values). Only an activity-code criterion changes: it turns
    // invalid on an operator it cannot evaluate.
    virtual bool matches(const Activity* activity, const ActivityManager* schedule) = 0;

    wxString getField() const { return field_; }
    wxString getEquality() const { return equality_; }
    bool setEquality(const wxString& equality)
    {
        equality_ = equality;
        return true;
    }
    int32_t getType() const { return type_; }

protected:
    Criteria(int32_t type, const wxString& field, const wxString& equality)
        : field_(field), equality_(equality), type_(type)
    {
    }
    Criteria(const Criteria&) = default;
    Criteria& operator=(const Criteria&) = default;

private:
    wxString field_;
    wxString equality_;
    int32_t type_;
};

// Tests the activity ID ("ID") or description ("Description"); any other
// field tests the empty text. Equality and containment ignore ASCII case;
// orderings and ranges go by UTF-8 bytes.
class StringCriteria : public Criteria {
public:
    StringCriteria(const wxString& field, const wxString& equality, const wxString& value1,
                   const wxString& value2);
    StringCriteria(const StringCriteria&) = default;

    bool matches(const Activity* activity, const ActivityManager* schedule) override;

    wxString getValue1() const { return value1_; }
    wxString getValue2() const { return value2_; }
    bool setValue1(const wxString& value);
    bool setValue2(const wxString& value);

    bool write(TiXmlElement& element) const;

private:
    wxString value1_;
    wxString value2_;
};

// Tests durations and floats (counts of the activity's base unit) or the
// percent complete; any other field tests 0. Equalities allow a tolerance
// of 0.001.
class NumberCriteria : public Criteria {
public:
    static constexpr double kTolerance = 0.001;

    NumberCriteria(const wxString& field, const wxString& equality, double value1, double value2);
    NumberCriteria(const NumberCriteria&) = default;

    bool matches(const Activity* activity, const ActivityManager* schedule) override;

    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    bool setValue1(double value);
    bool setValue2(double value);

    bool write(TiXmlElement& element) const;

private:
    double value1_;
    double value2_;
};

// Tests the actual, current ("Early") or late dates of the activity, a
// single date or a span from start to exclusive finish. Dates compare by
// raw ticks: not-a-date-time after every real date.
class DateTimeCriteria : public Criteria {
public:
    DateTimeCriteria(const wxString& field, const wxString& equality,
                     const boost::posix_time::ptime& value1,
                     const boost::posix_time::ptime& value2);
    DateTimeCriteria(const DateTimeCriteria&) = default;

    bool matches(const Activity* activity, const ActivityManager* schedule) override;

    boost::posix_time::ptime getValue1() const { return value1_; }
    boost::posix_time::ptime getValue2() const { return value2_; }
    bool setValue1(const boost::posix_time::ptime& value);
    bool setValue2(const boost::posix_time::ptime& value);

    bool write(TiXmlElement& element) const;

private:
    boost::posix_time::ptime value1_;
    boost::posix_time::ptime value2_;
};

// Tests the name of the activity's calendar in the schedule (the default
// calendar when none is assigned). The field name is not read.
class CalendarCriteria : public Criteria {
public:
    CalendarCriteria(const wxString& field, const wxString& equality, const wxString& calendar);
    CalendarCriteria(const CalendarCriteria&) = default;

    bool matches(const Activity* activity, const ActivityManager* schedule) override;

    wxString getCalendar() const { return calendar_; }
    bool setCalendar(const wxString& calendar);

    bool write(TiXmlElement& element) const;

private:
    wxString calendar_;
};

// Tests the activity's value of the activity code named by the field.
// Only "Is Equal To" and "Is Not Equal To" can be evaluated: any other
// operator makes the criterion invalid when tested, and the filter testing
// it then drops it.
class ActivityCodeCriteria : public Criteria {
public:
    ActivityCodeCriteria(const wxString& field, const wxString& equality, const wxString& value);
    ActivityCodeCriteria(const ActivityCodeCriteria&) = default;

    bool matches(const Activity* activity, const ActivityManager* schedule) override;

    wxString getValue() const { return value_; }
    bool setValue(const wxString& value);
    bool isValid() const { return valid_; }

    bool write(TiXmlElement& element) const;

private:
    bool valid_ = true;
    wxString value_;
};

// A heap copy of the criterion of the kind its type code names; null for
// an unknown code.
Criteria* cloneCriteria(const Criteria& criteria);

// Same kind, field, operator and operands (what a file stores; the valid
// flag is not compared). Operands compare exactly, two NaNs as equal.
bool sameCriteria(const Criteria& a, const Criteria& b);
