/*
 * Checks the comparison functions that order activities by identifier, duration, total cost,
 * description and current start. Each test gives activities one set of values, sorts them through
 * sortedIds and states the expected order as a list of identifiers.
 */
#include <algorithm>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "model/activity.h"
#include "model/activityorder.h"

namespace activityordertest {

using namespace schedule;
using boost::posix_time::ptime;

namespace {

// Sorts pointers and not the activities, so a test can go on editing acts[0] by position between
// sorts. std::sort is not stable, so less has to break ties itself for a repeatable result.
std::vector<wxString> sortedIds(std::vector<Activity>& activities,
                                bool (*less)(const Activity*, const Activity*))
{
    std::vector<const Activity*> ptrs;
    for (const Activity& a : activities)
        ptrs.push_back(&a);
    std::sort(ptrs.begin(), ptrs.end(), less);
    std::vector<wxString> ids;
    for (const Activity* a : ptrs)
        ids.push_back(a->getId());
    return ids;
}

}  // namespace

TEST(ActivityOrder, IdentifierOrderIsPrefixThenNumber)
{
    std::vector<Activity> acts{{"B1", Day}, {"A10", Day}, {"A2", Day}, {"AB1", Day}, {"a1", Day}};
    // A is a shorter prefix than AB, so A10 comes before AB1 whatever the numbers, and lower case
    // comes last.
    EXPECT_EQ(sortedIds(acts, lessById),
              (std::vector<wxString>{"A2", "A10", "AB1", "B1", "a1"}));
}

TEST(ActivityOrder, TiesFallBackToIdentifier)
{
    std::vector<Activity> acts{{"A30", Day}, {"A10", Day}, {"A20", Day}};
    acts[0].setDuration({2, Day});
    acts[1].setDuration({2, Day});
    acts[2].setDuration({1, Day});
    EXPECT_EQ(sortedIds(acts, lessByDuration), (std::vector<wxString>{"A20", "A10", "A30"}));

    acts[0].setTotalCost(10.000001);  // within the money tolerance of 10
    acts[1].setTotalCost(10.0);
    acts[2].setTotalCost(10.5);
    EXPECT_EQ(sortedIds(acts, lessByTotalCost), (std::vector<wxString>{"A10", "A30", "A20"}));

    acts[0].setDescription("pour");
    acts[1].setDescription("Pour");
    acts[2].setDescription("Pour");
    EXPECT_EQ(sortedIds(acts, lessByDescription), (std::vector<wxString>{"A10", "A20", "A30"}));
}

// Descriptions order by their UTF-8 bytes: upper case before lower case,
// a prefix first, and characters beyond the basic plane after all others.
TEST(ActivityOrder, DescriptionsOrderByUtf8Bytes)
{
    std::vector<Activity> acts{{"A1", Day}, {"A2", Day}, {"A3", Day}, {"A4", Day},
                               {"A5", Day}, {"A6", Day}, {"A7", Day}};
    // Listed in reverse of the expected order. The first starts with byte F0 and the second with
    // EF. In UTF-16 the first would start with D83D, below FF21, so comparing 16-bit units would
    // swap the two.
    const wxString descriptions[] = {wxString::FromUTF8("\xF0\x9F\x98\x80"),
                                     wxString::FromUTF8("\xEF\xBC\xA1"),
                                     wxString::FromUTF8("\xC3\xA9t\xC3\xA9"),
                                     "pour",
                                     "Poured",
                                     "Pour",
                                     ""};
    for (size_t i = 0; i < acts.size(); ++i)
        acts[i].setDescription(descriptions[i]);
    EXPECT_EQ(sortedIds(acts, lessByDescription),
              (std::vector<wxString>{"A7", "A6", "A5", "A4", "A3", "A2", "A1"}));
}

TEST(ActivityOrder, UnsetTimesSortAfterRealOnes)
{
    std::vector<Activity> acts{{"A1", Day}, {"A2", Day}, {"A3", Day}};
    // A1 keeps not_a_date_time, for which Boost answers false to < in both directions, so the
    // order needs a rule for it.
    acts[1].setCurrentStart(boost::posix_time::time_from_string("2012-05-14 00:00:00"));
    acts[2].setCurrentStart(boost::posix_time::time_from_string("2012-05-11 00:00:00"));
    EXPECT_EQ(sortedIds(acts, lessByCurrentStart), (std::vector<wxString>{"A3", "A2", "A1"}));
}

}  // namespace activityordertest
