/*
 * Checks how an assignment of a resource to an activity works out its units, what makes two
 * assignments equal, and how its two enumerations are written and read as text. Units come from
 * the allocation and the activity's at-completion count. The text tests go through the stream
 * operators, and two helpers turn a thrown error into a string so that its wording can be
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <boost/lexical_cast.hpp>

#include "model/activity.h"
#include "model/resource.h"
#include "model/resourceassignment.h"

namespace resourceassignmenttest {

using namespace schedule;

namespace {

// Returns the message of the error thrown while reading, or "read as" and the number if nothing
// was thrown, so an unexpected success shows up in the failed comparison. Only std::runtime_error
// is caught; another kind of exception fails the test by itself.
template <typename T>
std::string readError(const std::string& text)
{
    std::istringstream is(text);
    T value{};
    try {
        is >> value;
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "read as " + std::to_string(value);
}

// The counterpart for writing: a value that was accepted comes back with its text, which cannot
// match an expected error message.
template <typename T>
std::string writeError(T value)
{
    std::ostringstream os;
    try {
        os << value;
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "written as " + os.str();
}

}  // namespace

// With a fixed total the allocation is the total, and the rate is 80 / 10 = 8. With a fixed base
// the allocation is the rate, and the total is 80 * 10 = 800. A count of 0 cannot divide, so the
// rate is then the allocation itself, 80, while a fixed base gives 80 * 0 = 0.
TEST(ResourceAssignment, UnitsFromTheAtCompletionCount)
{
    const auto crane =
        std::make_shared<Resource>("Crane", Resource::NonLabor, "h", 1, Hour, 8, 10, 0);
    Activity tenDays("A1", Day), none("A2", Day), tenHours("A3", Hour);
    tenDays.setAtCompletionDuration({10, Day});
    none.setAtCompletionDuration({0, Day});
    tenHours.setAtCompletionDuration({10, Hour});

    const struct {
        const Activity* activity;
        ResourceAssignment::FixedType fixed;
        double total;
        double perBase;
    } cases[] = {
        {&tenDays, ResourceAssignment::Total, 80, 8},
        {&tenDays, ResourceAssignment::Base, 800, 80},
        {&none, ResourceAssignment::Total, 80, 80},
        {&none, ResourceAssignment::Base, 0, 80},
        // Only the count matters, not its unit.
        {&tenHours, ResourceAssignment::Total, 80, 8},
    };
    for (const auto& c : cases) {
        const ResourceAssignment a(c.activity, crane, c.fixed, 80, ResourceAssignment::Start);
        EXPECT_DOUBLE_EQ(a.totalUnits(), c.total) << c.activity->getId() << " " << c.fixed;
        EXPECT_DOUBLE_EQ(a.unitsPerBase(), c.perBase) << c.activity->getId() << " " << c.fixed;
        EXPECT_EQ(a.getResource(), crane);
    }
}

TEST(ResourceAssignment, EqualityByIdentityAndValue)
{
    Activity a1("A1", Day), a1Copy("A1", Day);
    const auto crane =
        std::make_shared<Resource>("Crane", Resource::NonLabor, "h", 1, Hour, 8, 10, 0);
    const ResourceAssignment base(&a1, crane, ResourceAssignment::Total, 8,
                                  ResourceAssignment::End);
    EXPECT_EQ(base, ResourceAssignment(base));

    // Each copy differs from the base in one field only, so each inequality shows that this field
    // counts by itself.
    ResourceAssignment changed[5] = {base, base, base, base, base};
    // The same identifier in another object is another activity: the address is compared.
    changed[0].activity = &a1Copy;
    // Likewise for the resource: an equal copy is not the same resource.
    changed[1].resource = std::make_shared<Resource>(*crane);
    changed[2].fixedType = ResourceAssignment::Base;
    changed[3].allocation = 8.5;
    changed[4].accrueAt = ResourceAssignment::Prorated;
    for (const auto& c : changed)
        EXPECT_NE(c, base);

    ResourceAssignment notANumber = base;
    notANumber.allocation = std::nan("");
    // A NaN equals nothing, itself included, so an assignment holding one can never be found by
    // value.
    EXPECT_NE(notANumber, notANumber);
}

TEST(ResourceAssignment, EnumerationTexts)
{
    using RA = ResourceAssignment;
    EXPECT_EQ(boost::lexical_cast<std::string>(RA::Total), "Total");
    EXPECT_EQ(boost::lexical_cast<std::string>(RA::Base), "Base");
    EXPECT_EQ(boost::lexical_cast<std::string>(RA::Start), "Start");
    EXPECT_EQ(boost::lexical_cast<std::string>(RA::End), "End");
    EXPECT_EQ(boost::lexical_cast<std::string>(RA::Prorated), "Prorated");

    // Writing gives one fixed spelling, but reading ignores case.
    EXPECT_EQ(boost::lexical_cast<RA::FixedType>("TOTAL"), RA::Total);
    EXPECT_EQ(boost::lexical_cast<RA::FixedType>("base"), RA::Base);
    EXPECT_EQ(boost::lexical_cast<RA::AccrueAt>("sTaRt"), RA::Start);
    EXPECT_EQ(boost::lexical_cast<RA::AccrueAt>("End"), RA::End);
    EXPECT_EQ(boost::lexical_cast<RA::AccrueAt>("PRORATED"), RA::Prorated);

    const std::string fixedRead = "cannot convert unknown string to ResourceAssignment::FixedType";
    const std::string accrueRead =
        "cannot convert unknown string to ResourceAssignment::AccrueAt type";
    // Near misses, cut words and bare numbers are refused; an enumerator cannot be read by its
    // value.
    for (const char* bad : {"", "Totals", "1", "Tot al"})
        EXPECT_EQ(readError<RA::FixedType>(bad), fixedRead) << bad;
    for (const char* bad : {"", "Beginning", "Pro rated", "2"})
        EXPECT_EQ(readError<RA::AccrueAt>(bad), accrueRead) << bad;

    // Casts to values that match no enumerator must throw rather than write a number or nothing.
    EXPECT_EQ(writeError(RA::FixedType(2)),
              "cannot convert unknown ResourceAssignment::FixedType to string");
    EXPECT_EQ(writeError(RA::AccrueAt(3)),
              "cannot convert unknown ResourceAssignment::AccrueAt type to string");
}

}  // namespace resourceassignmenttest
