// Every part of an activity's bar lies within the activity's own dates,
// whatever progress it carries: activities as an import leaves them (more
// remaining or worked time than their dates hold, a start in the middle of
// a day), drawn as read without a scheduling run. Worked by hand on the
// "5 Day" calendar: 1 Jan 2024 (a Monday) is at x 42 and each day is 6
// units wide, so Monday 8 January is at x 84.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scheduledfixture.h"

namespace barextenttest {

using charttest::day;

namespace {

// The device x of a time: the chart counts whole days, so any time of a
// day stands at the day's start, 6 units a day from x 42.
double deviceX(const boost::posix_time::ptime& t)
{
    return 42.0 + 6.0 * double((t.date() - day(2024, 1, 1).date()).days());
}

struct Progress {
    const char* name;
    Activity::Type type;
    boost::posix_time::ptime start, finish;
    int duration, atCompletion, remaining;
    // Unset when the activity is not started (not finished).
    boost::posix_time::ptime actualStart, actualFinish;
    // (x, width) of the completed and the remaining part, worked by hand;
    // a part not drawn is left out.
    std::vector<std::vector<int>> bars;
};

const boost::posix_time::ptime kUnset;

class BarExtent : public charttest::ScheduledFixture {
protected:
    // The activity as an import leaves it: its dates and durations as read,
    // no scheduling run.
    Activity* imported(const Progress& p)
    {
        Activity a("A", schedule::Day);
        a.setType(p.type);
        a.setCurrentStart(p.start);
        a.setCurrentFinish(p.finish);
        a.setDuration({p.duration, schedule::Day});
        a.setAtCompletionDuration({p.atCompletion, schedule::Day});
        if (!p.actualStart.is_special())
            a.setActualStart(p.actualStart);
        if (!p.actualFinish.is_special())
            a.setActualFinish(p.actualFinish);
        EXPECT_TRUE(a.setRemainingDuration({p.remaining, schedule::Day}));
        return schedule().addActivity(a) ? schedule().findActivity("A") : nullptr;
    }

    // (x, width) of the row's centre bar parts, in queueing order.
    std::vector<std::vector<int>> centreBars()
    {
        std::vector<std::vector<int>> out;
        for (const RO_ActivityBar* bar : queued<RO_ActivityBar>())
            if (bar->layer() == ScheduleVisualizer::kCentreBarLayer)
                out.push_back({bar->x(), bar->width()});
        return out;
    }
};

// A part begins no more than its one unit of rim before the start and ends
// no more than that after the finish: the completed part covers dev(start)
// to dev(P) + 1 and the remaining part dev(R) - 1 to dev(finish) + 1.
TEST_F(BarExtent, EveryPartLiesWithinTheActivitysDates)
{
    const Progress cases[] = {
        // Two days' dates, ten days' duration (all of it remaining): drawn
        // from the start, not from the finish back by ten working days
        // (27 December).
        {"not started, a longer duration than its dates hold",
         Activity::Task,
         day(2024, 1, 8),
         day(2024, 1, 10),
         10,
         10,
         10,
         kUnset,
         kUnset,
         {{83, 14}}},
        // Started Monday, one day worked (to Tuesday, x 90), five remaining
        // of four days' dates: the remaining part from Monday, not from
        // Friday 5 January.
        {"started, more remaining than is left",
         Activity::Task,
         day(2024, 1, 8),
         day(2024, 1, 12),
         4,
         6,
         5,
         day(2024, 1, 8),
         kUnset,
         {{84, 7}, {83, 26}}},
        // Finished in two days, five reported worked: the completed part
        // ends at its finish (x 96), not on Monday 15 January.
        {"finished, more worked than its dates hold",
         Activity::Task,
         day(2024, 1, 8),
         day(2024, 1, 10),
         2,
         5,
         0,
         day(2024, 1, 8),
         day(2024, 1, 10),
         {{84, 13}}},
        // From 13:00 to 13:00 two days later: the days of Monday (x 84)
        // and Wednesday (x 96), not a day earlier for the morning the
        // calendar counts back into.
        {"starting in the afternoon",
         Activity::Task,
         day(2024, 1, 8, 13),
         day(2024, 1, 10, 13),
         2,
         2,
         2,
         kUnset,
         kUnset,
         {{83, 14}}},
        // The plain case, for comparison: as the first.
        {"not started",
         Activity::Task,
         day(2024, 1, 8),
         day(2024, 1, 10),
         2,
         2,
         2,
         kUnset,
         kUnset,
         {{83, 14}}},
    };
    for (const Progress& c : cases) {
        SCOPED_TRACE(c.name);
        if (schedule().hasActivity("A"))
            ASSERT_TRUE(schedule().deleteActivity("A"));
        Activity* a = imported(c);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(project.barOrganization().organize());
        visualizer.clearCaches();
        visualizer.renderQueue().clear();
        regions.reset();
        paint(nullptr, {0, 0}, {600, 400});
        const auto bars = centreBars();
        EXPECT_EQ(bars, c.bars);
        const double first = deviceX(a->currentStart());
        const double last = deviceX(a->currentFinish());
        for (const auto& bar : bars) {
            EXPECT_GE(bar[0], int(std::trunc(first)) - 1) << "x " << bar[0];
            EXPECT_LE(bar[0] + bar[1], int(std::trunc(last)) + 2) << "x " << bar[0];
        }
    }
}

// A start milestone with its progress as read: its bar, if its style draws
// one, stands on its date.
TEST_F(BarExtent, AMilestonesBarStaysOnItsDate)
{
    Progress milestone{"start milestone",
                       Activity::StartMilestone,
                       day(2024, 1, 8),
                       day(2024, 1, 8),
                       0,
                       0,
                       0,
                       kUnset,
                       kUnset,
                       {}};
    ASSERT_NE(imported(milestone), nullptr);
    ASSERT_TRUE(project.barOrganization().organize());
    paint(nullptr, {0, 0}, {600, 400});
    for (const auto& bar : centreBars()) {
        EXPECT_GE(bar[0], 84 - 1);
        EXPECT_LE(bar[0] + bar[1], 84 + 2);
    }
}

// A rolled-up group's completed bar ends at its finished member's finish,
// though the member reports more work done than its dates hold.
TEST_F(BarExtent, ARolledUpGroupsCompletedBarEndsAtTheFinish)
{
    ActivityCode phase("Phase");
    phase.setValues({"X"});
    schedule().addActivityCode(phase);
    layout().syncCodeOptions();
    Progress finished{"finished",
                      Activity::Task,
                      day(2024, 1, 8),
                      day(2024, 1, 10),
                      2,
                      5,
                      0,
                      day(2024, 1, 8),
                      day(2024, 1, 10),
                      {}};
    ASSERT_NE(imported(finished), nullptr);
    schedule().setCodeValue("A", "Phase", "X");
    layout().collapseGroup({{"Phase", "X"}});
    ASSERT_TRUE(project.barOrganization().organize());
    const auto& root =
        static_cast<const OrganizedActivityCodeValue&>(*project.barOrganization().items()[0]);
    const OrganizedActivityCodeValue* group = nullptr;
    for (const auto& child : root.children())
        if (child->getValueName() == "X")
            group = child.get();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->rolledUp);
    ASSERT_TRUE(visualizer.renderRolledUpGroup(nullptr, *group, 0, 600));
    // (x, width, height): Monday and Tuesday, 10 high for the work and 4
    // high for what is completed.
    std::vector<std::vector<int>> bars;
    for (const RO_ActivityBar* bar : queued<RO_ActivityBar>())
        if (bar->layer() == 150)
            bars.push_back({bar->x(), bar->width(), bar->height()});
    EXPECT_EQ(bars, (std::vector<std::vector<int>>{{84, 13, 10}, {84, 13, 4}}));
}

}  // namespace

}  // namespace barextenttest
