/*
 * Checks how a project holds its layouts and how the active one follows the project's storepoints.
 * A layout is added first and activated separately, and activeLayoutChanged reports the change.
 * The scheduling options and the date format are reached through the project but live in the
 * active layout. What shownStorepoint answers comes from that layout too: the newest storepoint
 * while it tracks, otherwise the one it was given for as long as the project has it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"

namespace projectlayoutstest {

using boost::posix_time::time_from_string;

TEST(ProjectLayouts, ANewProjectHasTheDefaultLayoutActive)
{
    ProjectData project;
    ASSERT_EQ(project.layouts().size(), 1u);
    ASSERT_TRUE(project.activeLayout());
    EXPECT_EQ(project.activeLayout()->getName(), "Default Layout");
    EXPECT_EQ(project.getActiveLayout(), *project.layouts().begin());
    EXPECT_EQ(project.activeLayout()->project(), &project);
    // The project already has its default layout, so asking for another is refused.
    EXPECT_FALSE(project.createDefaultLayout());
    EXPECT_EQ(project.shownStorepoint(), nullptr);
    EXPECT_EQ(project.shownSchedule(), nullptr);
}

TEST(ProjectLayouts, AddFindActivateAndRemove)
{
    ProjectData project;
    const auto first = project.getActiveLayout();
    std::vector<LayoutData*> activated;
    // The connection is declared after the vector it writes to, so it is cut before the vector
    // goes.
    boost::signals2::scoped_connection c = project.activeLayoutChanged.connect(
        [&activated](ProjectData::LayoutPtr layout) { activated.push_back(layout.get()); });

    auto second = std::make_shared<LayoutData>("Second", &project);
    EXPECT_FALSE(project.setActiveLayout(second));  // not in the project
    EXPECT_FALSE(project.removeLayout(second));
    EXPECT_TRUE(project.addLayout(second));
    EXPECT_FALSE(project.addLayout(second));
    // Another object with a name already present is refused too, so findLayout has one answer for
    // a name.
    EXPECT_FALSE(project.addLayout(std::make_shared<LayoutData>("Second", &project)));
    EXPECT_FALSE(project.addLayout(nullptr));
    EXPECT_EQ(project.findLayout("Second"), second);
    EXPECT_EQ(project.findLayout("second"), nullptr);
    EXPECT_EQ(project.getActiveLayout(), first);  // adding does not activate
    EXPECT_TRUE(activated.empty());

    EXPECT_TRUE(project.setActiveLayout(second));
    EXPECT_EQ(project.activeLayout(), second.get());

    // Removing the active one activates the other first.
    EXPECT_TRUE(project.removeLayout(second));
    EXPECT_EQ(project.getActiveLayout(), first);
    EXPECT_EQ(project.layouts().size(), 1u);
    EXPECT_FALSE(project.removeLayout(first));  // the only one
    // Two notices in order: second from setActiveLayout, first from removing second. Adding and
    // the refused calls sent none.
    EXPECT_EQ(activated, (std::vector<LayoutData*>{second.get(), first.get()}));
}

TEST(ProjectLayouts, TheActiveLayoutFollowsTheStorepointsItShows)
{
    // With the clock standing still the creation times are equal and the newest is decided by
    // name: Two comes after Three and One.
    const qrv::FixedClock clock(time_from_string("2024-03-01 09:00:00"));
    const qrv::ScopedClock scoped(clock);
    ProjectData project;
    LayoutData& layout = *project.activeLayout();

    auto one = project.createStorepoint("One", false);
    EXPECT_EQ(project.shownStorepoint(), one);
    EXPECT_EQ(project.shownSchedule(), one->activityManager());

    auto two = project.createStorepoint("Two", false);
    // Tracking goes off first, so the layout can stay on One although Two is newer.
    layout.setTrackNewest(false);
    ASSERT_TRUE(layout.setStorepoint(one, true));
    layout.addComparison(two);
    // The count includes the shown storepoint itself: One plus the comparison Two.
    EXPECT_EQ(layout.comparisonCount(), 2u);

    // Removing a storepoint that is not shown leaves the layout alone ...
    auto three = project.createStorepoint("Three", false);
    ASSERT_TRUE(project.removeStorepoint(three));
    EXPECT_EQ(project.shownStorepoint(), one);
    // ... removing the shown one brings the newest left, alone.
    ASSERT_TRUE(project.removeStorepoint(one));
    EXPECT_EQ(project.shownStorepoint(), two);
    ASSERT_EQ(layout.comparisonCount(), 1u);
    EXPECT_EQ(layout.comparisons().front().storepoint, two);

    // Replacing the shown one does the same with the replacement.
    auto replacement = two->clone();
    ASSERT_TRUE(project.replaceStorepoint(two->identifier, replacement));
    EXPECT_EQ(project.shownStorepoint(), replacement);
}

TEST(ProjectLayouts, ActivatingALayoutWhoseStorepointLeftShowsTheNewest)
{
    ProjectData project;
    auto one = project.createStorepoint("One", false);
    auto other = std::make_shared<LayoutData>("Other", &project);
    ASSERT_TRUE(project.addLayout(other));
    // This layout is not active and does not track, so it can hold on to One while Two is the
    // newest.
    other->setTrackNewest(false);
    auto two = project.createStorepoint("Two", false);
    ASSERT_TRUE(other->setStorepoint(one, true));

    // Its own storepoint is there: kept.
    ASSERT_TRUE(project.setActiveLayout(other));
    EXPECT_EQ(other->getStorepoint(), one);

    // There are two layouts; this picks the one that is not other, wherever the container put it.
    ASSERT_TRUE(project.setActiveLayout(*project.layouts().begin() == other
                                            ? *std::next(project.layouts().begin())
                                            : *project.layouts().begin()));
    ASSERT_TRUE(project.removeStorepoint(one));
    ASSERT_TRUE(project.setActiveLayout(other));
    // One left while this layout was inactive, so it is put right on activation: it shows the
    // newest, with nothing compared beside it.
    EXPECT_EQ(other->getStorepoint(), project.newestStorepoint());
    EXPECT_EQ(other->comparisonCount(), 1u);
}

// A clone of a layout that shows one storepoint compared with another,
// made active, shows and compares the same; so does a clone of a layout
// that follows the newest storepoint.
TEST(ProjectLayouts, ACloneMadeActiveKeepsItsSourcesComparisons)
{
    for (const bool tracking : {false, true}) {
        SCOPED_TRACE(tracking ? "tracking the newest" : "showing an older one");
        qrv::FixedClock clock(time_from_string("2024-03-01 09:00:00"));
        const qrv::ScopedClock scoped(clock);
        ProjectData project;
        LayoutData& source = *project.activeLayout();
        auto one = project.createStorepoint("One", false);
        // A day between the storepoints lets the creation time decide, so Two is the newest
        // whatever the names.
        clock.set(time_from_string("2024-03-02 09:00:00"));
        auto two = project.createStorepoint("Two", false);
        source.setTrackNewest(tracking);
        const auto shown = tracking ? two : one;
        const auto other = tracking ? one : two;
        ASSERT_TRUE(source.setStorepoint(shown, true));
        ASSERT_TRUE(source.addComparison(other));
        // Taken by value before cloning, so the clone is held against what the source showed at
        // that moment.
        const LayoutData::Comparisons compared = source.comparisons();

        const auto clone = source.duplicate("Clone");
        ASSERT_TRUE(project.addLayout(clone));
        ASSERT_TRUE(project.setActiveLayout(clone));
        EXPECT_EQ(project.shownStorepoint(), shown);
        EXPECT_EQ(clone->comparisons(), compared);
        EXPECT_EQ(clone->trackNewest(), tracking);

        // It follows the project's storepoints on its own.
        clock.set(time_from_string("2024-03-03 09:00:00"));
        auto three = project.createStorepoint("Three", false);
        // Three is the newest by a day: the tracking clone moves to it, the other stays on One.
        EXPECT_EQ(project.shownStorepoint(), tracking ? three : one);
    }
}

TEST(ProjectLayouts, SchedulingOptionsAreExclusivePairs)
{
    ProjectData project;
    LayoutData& layout = *project.activeLayout();
    // Switching one of this pair off switches its partner on, and switching it on switches the
    // partner off.
    project.setStatusOnMaster(false);
    EXPECT_FALSE(layout.statusOnMaster());
    EXPECT_TRUE(layout.statusOnCurrent());
    project.setStatusOnMaster(true);
    EXPECT_TRUE(layout.statusOnMaster());
    EXPECT_FALSE(layout.statusOnCurrent());
    project.setStatusOnCurrent(true);
    EXPECT_FALSE(layout.statusOnMaster());
    EXPECT_TRUE(layout.statusOnCurrent());

    project.setProgressOverride(true);
    EXPECT_TRUE(layout.progressOverride());
    EXPECT_FALSE(layout.retainedLogic());
    project.setRetainedLogic(true);
    EXPECT_TRUE(layout.retainedLogic());
    EXPECT_FALSE(layout.progressOverride());
    // Progress override is already off here; switching it off again leaves retained logic on.
    project.setProgressOverride(false);
    EXPECT_TRUE(layout.retainedLogic());

    // This option has no partner and simply goes on and off.
    project.setWorkRemaining(true);
    EXPECT_TRUE(layout.workRemaining());
    project.setWorkRemaining(false);
    EXPECT_FALSE(layout.workRemaining());
}

TEST(ProjectLayouts, DatesAreShownInTheActiveLayoutsFormat)
{
    ProjectData project;
    const auto t = time_from_string("2012-03-14 09:05:00");
    EXPECT_EQ(project.formatDate(t), "03/14/12");
    DateFormat format;
    format.setOrder(DateFormat::YMD);
    format.setFullYear(true);
    format.setDateSeparator("-");
    project.activeLayout()->setDateFormat(format);
    EXPECT_EQ(project.formatDate(t), "2012-03-14");
    // With a base unit of years the date is reduced to its year, even though the layout's format
    // asks for month and day.
    project.setBaseUnit(schedule::Year);
    EXPECT_EQ(project.formatDate(t), "2012");
}

}  // namespace projectlayoutstest
