/*
 * Checks links between two activities: their texts and defaults, what makes two links equal, and
 * whether a link drives its successor. The driving tests build a five-day calendar, set an early
 * start or early finish on each end as the link type needs, and compare isDriving with an answer
 * worked out by hand. A link is given the addresses of its activities, so each test declares the
 * activities first and they outlive the link.
 */
#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "model/activity.h"
#include "model/relationship.h"

namespace relationshiptest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

TEST(Relationship, DefaultsAndTexts)
{
    const Relationship a, b;
    EXPECT_EQ(a.getType(), Relationship::Unset);
    EXPECT_EQ(a.getPredecessor(), nullptr);
    EXPECT_EQ(a.getSuccessor(), nullptr);
    EXPECT_EQ(a.getLag(), BaseSpan(0, Day));
    EXPECT_EQ(a, b);
    // Equal links must hash alike, or a hashed container would fail to find one by the other.
    EXPECT_EQ(hash_value(a), hash_value(b));
    EXPECT_EQ(a.typeName(), "Unknown");
    EXPECT_EQ(a.typeAbbreviation(), "Unknown");

    // Each flag is true when the link touches the start of that end and false for its finish, so
    // Finish to Start is the pair false, true.
    const struct {
        Relationship::Type type;
        const char* name;
        const char* abbreviation;
        bool predecessorStart;
        bool successorStart;
    } types[] = {
        {Relationship::StartToStart, "Start to Start", "SS", true, true},
        {Relationship::StartToFinish, "Start to Finish", "SF", true, false},
        {Relationship::FinishToStart, "Finish to Start", "FS", false, true},
        {Relationship::FinishToFinish, "Finish to Finish", "FF", false, false},
    };
    for (const auto& t : types) {
        EXPECT_EQ(relationshipTypeName(t.type), t.name);
        EXPECT_EQ(relationshipTypeAbbreviation(t.type), t.abbreviation);
        EXPECT_EQ(relationshipTypeFromEnds(t.predecessorStart, t.successorStart), t.type);
    }
    EXPECT_EQ(relationshipTypeName(Relationship::Type(9)), "Unknown");
}

// Two unequal links may share a hash; that only costs a collision. The reverse, equal links with
// different hashes, would break lookups.
TEST(Relationship, LagTakesPartInEqualityButNotInHash)
{
    Activity p("A10", Day), s("A20", Day);
    Relationship week(&p, &s), days(&p, &s);
    week.setType(Relationship::FinishToStart);
    days.setType(Relationship::FinishToStart);
    // A lag is compared by count and unit, with no conversion: one week and five days differ even
    // where a work week has five days.
    week.setLag({1, Week});
    days.setLag({5, Day});
    EXPECT_NE(week, days);
    EXPECT_EQ(hash_value(week), hash_value(days));

    days.setLag({1, Week});
    EXPECT_EQ(week, days);

    // Same activities, type and lag, but with the ends swapped: direction is part of a link's
    // identity.
    Relationship reversed(&s, &p);
    reversed.setType(Relationship::FinishToStart);
    reversed.setLag({1, Week});
    EXPECT_NE(week, reversed);
    // The text carries both identifiers and the type name but not the lag of one week.
    EXPECT_EQ(week.describe(), "A10 to A20 (Finish to Start)");
}

namespace {

ptime at(const char* text)
{
    return time_from_string(text);
}

// Monday to Friday; 2024-06-07 is a Friday.
std::shared_ptr<Calendar> fiveDayWeek()
{
    // Days 0 and 6 are the weekend, so 2024-06-08 and 2024-06-09 hold no work and 2024-06-10 is
    // the next work day.
    auto c = std::make_shared<Calendar>("5 Day");
    c->addNonWork(std::make_shared<InternalWeekly>(0));
    c->addNonWork(std::make_shared<InternalWeekly>(6));
    return c;
}

struct DrivingCase {
    Relationship::Type type;
    BaseSpan lag;
    const char* predecessorDate;  // early start for SS and SF, else early finish
    const char* successorDate;    // early start for SS and FS, else early finish
    bool driving;
};

}  // namespace

// A link drives when the predecessor's date, moved by the lag in work time, lands exactly on the
// successor's date. Starting Friday 06-07, a lag of 2 days uses up Friday and Monday and gives
// Tuesday 06-11. A successor later than the computed date is not driven, as the row with 06-11 and
// no lag shows.
TEST(Relationship, DrivingLinksInWorkTime)
{
    using R = Relationship;
    // Worked by hand on the five-day week.
    const DrivingCase cases[] = {
        // Friday's work ends at Saturday 00:00; the next work starts Monday.
        {R::FinishToStart, {0, Day}, "2024-06-08 00:00:00", "2024-06-10 00:00:00", true},
        {R::FinishToStart, {0, Day}, "2024-06-08 00:00:00", "2024-06-08 00:00:00", false},
        {R::FinishToStart, {0, Day}, "2024-06-08 00:00:00", "2024-06-11 00:00:00", false},
        // Two work days after Friday's start: Monday, then Tuesday.
        {R::FinishToStart, {2, Day}, "2024-06-07 00:00:00", "2024-06-11 00:00:00", true},
        {R::FinishToStart, {-1, Day}, "2024-06-10 00:00:00", "2024-06-07 00:00:00", true},
        {R::StartToStart, {0, Day}, "2024-06-09 00:00:00", "2024-06-10 00:00:00", true},
        {R::StartToStart, {1, Day}, "2024-06-07 00:00:00", "2024-06-10 00:00:00", true},
        // Finishes are not moved to the next work start first.
        {R::FinishToFinish, {0, Day}, "2024-06-08 00:00:00", "2024-06-08 00:00:00", true},
        {R::FinishToFinish, {0, Day}, "2024-06-08 00:00:00", "2024-06-10 00:00:00", false},
        {R::StartToFinish, {2, Day}, "2024-06-07 00:00:00", "2024-06-11 00:00:00", true},
        {R::Unset, {0, Day}, "2024-06-08 00:00:00", "2024-06-08 00:00:00", false},
        // A lag past the calendar's years drives nothing.
        {R::FinishToStart, {2000000000, Day}, "2024-06-08 00:00:00", "2024-06-10 00:00:00", false},
    };
    const auto calendar = fiveDayWeek();
    for (const DrivingCase& c : cases) {
        Activity p("P1", Day), s("S1", Day);
        // These two flags pick the dates to fill in. Start to Finish, for example, gets the
        // predecessor's early start and the successor's early finish; the other two dates stay
        // unset.
        const bool fromStart = c.type == R::StartToStart || c.type == R::StartToFinish;
        const bool toStart = c.type == R::StartToStart || c.type == R::FinishToStart;
        if (fromStart)
            p.setEarlyStart(at(c.predecessorDate));
        else
            p.setEarlyFinish(at(c.predecessorDate));
        // An unset type gets both successor dates, so its false result comes from the type and not
        // from a missing successor date.
        if (toStart || c.type == R::Unset)
            s.setEarlyStart(at(c.successorDate));
        if (!toStart || c.type == R::Unset)
            s.setEarlyFinish(at(c.successorDate));
        Relationship r(&p, &s);
        r.setType(c.type);
        r.setLag(c.lag);
        EXPECT_EQ(r.isDriving(calendar), c.driving)
            << r.typeAbbreviation() << " " << c.lag << " " << c.predecessorDate << " -> "
            << c.successorDate;
    }
}

TEST(Relationship, DrivingNeedsRealDatesAndACalendar)
{
    Activity p("P1", Day), s("S1", Day);
    Relationship r(&p, &s);
    r.setType(Relationship::FinishToStart);
    const auto calendar = fiveDayWeek();
    EXPECT_FALSE(r.isDriving(calendar));  // both unset

    s.setEarlyStart(at("2024-06-10 00:00:00"));
    EXPECT_FALSE(r.isDriving(calendar));  // predecessor unset
    // Infinity is a special value of the date type, not a point in time, so no lag can be worked
    // from it.
    p.setEarlyFinish(boost::posix_time::pos_infin);
    EXPECT_FALSE(r.isDriving(calendar));
    // The one case that drives: Saturday 00:00 moves on to Monday 06-10. It shows that the false
    // results around it come from the one thing missing or infinite in each.
    p.setEarlyFinish(at("2024-06-08 00:00:00"));
    EXPECT_TRUE(r.isDriving(calendar));
    EXPECT_FALSE(r.isDriving(nullptr));
    s.setEarlyStart(boost::posix_time::pos_infin);
    EXPECT_FALSE(r.isDriving(calendar));
}

}  // namespace relationshiptest
