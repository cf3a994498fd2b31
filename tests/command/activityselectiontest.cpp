/*
 * Checks which activities a selection holds, which one has the focus, and in what order it
 * announces changes. A recorder turns the selection's four signals into lines of text, and a test
 * compares the lines gathered since its last look with the expected ones. Changes come from two
 * sides: from calls on the selection itself, and from the schedule, whose deletions and bulk
 * changes reach the selection through its connection. The last tests cover the lifetime of that
 * connection, the focused field and a selection without a schedule.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command/activityselection.h"
#include "logcapture.h"
#include "model/activitymanager.h"

namespace activityselectiontest {

namespace {

using Events = std::vector<std::string>;

// Null becomes "-", so "focus -" is the line for a focus that has been taken away.
std::string idOf(const Activity* activity)
{
    return activity ? activity->getId().ToStdString() : "-";
}

// Writes every announcement of a selection as one line, in order.
struct Recorder {
    // The slots hold this, so a recorder has to stay where it was built. None of the expected
    // lines ends in "with second", so an announcement that carried a second activity would fail
    // the comparison.
    explicit Recorder(ActivitySelection& s)
        : added(s.activityAdded.connect([this](const Activity* a, const Activity* b) {
              events.push_back("added " + idOf(a) + (b ? " with second" : ""));
          })),
          removed(s.activityRemoved.connect(
              [this](const Activity* a) { events.push_back("removed " + idOf(a)); })),
          reset(s.sourceCleared.connect([this] { events.push_back("reset"); })),
          focus(s.focusChanged.connect(
              [this](const Activity* a) { events.push_back("focus " + idOf(a)); }))
    {
    }
    // Hands over the lines and leaves the recorder empty, so each check sees only what happened
    // since the one before. Tests also call it just to discard the lines of their preparation.
    Events take()
    {
        Events out;
        out.swap(events);
        return out;
    }
    // Scoped connections cut themselves off when the recorder is destroyed, so the selection does
    // not call into a dead one.
    boost::signals2::scoped_connection added, removed, reset, focus;
    Events events;
};

class ActivitySelectionTest : public testing::Test {
protected:
    ActivitySelectionTest() : manager(std::make_shared<ActivityManager>(schedule::Day))
    {
        for (const char* id : {"A", "B", "C"})
            manager->addActivity(Activity(id, schedule::Day));
        // The other schedule has an "A" too. A selection that compared identifiers would accept
        // it, so the refusal must rest on the activity object itself.
        other->addActivity(Activity("A", schedule::Day));
    }

    const Activity* a(const char* id) const { return manager->findActivity(id); }

    std::vector<std::string> selectedIds() const
    {
        std::vector<std::string> ids;
        for (const Activity* activity : selection)
            ids.push_back(idOf(activity));
        return ids;
    }

    std::shared_ptr<ActivityManager> manager;
    std::shared_ptr<ActivityManager> other = std::make_shared<ActivityManager>(schedule::Day);
    // Members are built in the order of declaration: the selection needs the schedule and the
    // recorder needs the selection. They are destroyed the other way round, so the recorder lets
    // go first.
    ActivitySelection selection{manager};
    Recorder log{selection};
};

TEST_F(ActivitySelectionTest, FirstSelectedActivityTakesTheFocusAndRepeatsAreSilent)
{
    EXPECT_TRUE(selection.select(a("A")));
    EXPECT_EQ(log.take(), (Events{"added A", "focus A"}));

    EXPECT_TRUE(selection.select(a("B")));
    // True means that the activity is selected afterwards, not that anything changed: this repeat
    // succeeds without an announcement.
    EXPECT_TRUE(selection.select(a("A")));
    EXPECT_EQ(log.take(), (Events{"added B"}));
    EXPECT_EQ(selection.focusedActivity(), a("A"));
    EXPECT_EQ(selection.count(), 2u);
    EXPECT_FALSE(selection.isEmpty());
}

TEST_F(ActivitySelectionTest, ActivitiesTheScheduleDoesNotHoldAreRefused)
{
    const Activity* foreign = other->findActivity("A");
    EXPECT_FALSE(selection.select(foreign));
    EXPECT_FALSE(selection.select(nullptr));
    // Toggle gives false here because nothing was selected. It gives the same answer when it
    // switches an activity off, so the result alone does not tell a refusal.
    EXPECT_FALSE(selection.toggle(foreign));
    EXPECT_FALSE(selection.focus(foreign));
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.focusedActivity(), nullptr);
}

TEST_F(ActivitySelectionTest, TogglingTheFocusedActivityOffPassesTheFocusOn)
{
    // The result is the new state, true for selected and false for no longer selected.
    EXPECT_TRUE(selection.toggle(a("A")));
    EXPECT_TRUE(selection.toggle(a("B")));
    log.take();

    EXPECT_FALSE(selection.toggle(a("A")));
    EXPECT_EQ(log.take(), (Events{"removed A", "focus B"}));

    EXPECT_FALSE(selection.toggle(a("B")));
    EXPECT_EQ(log.take(), (Events{"removed B", "focus -"}));
    EXPECT_TRUE(selection.isEmpty());

    // Deselecting what is not selected, or an activity that is not the
    // focus, leaves the focus alone.
    selection.select(a("A"));
    selection.select(a("C"));
    log.take();
    selection.deselect(a("B"));
    selection.deselect(a("C"));
    EXPECT_EQ(log.take(), (Events{"removed C"}));
    EXPECT_EQ(selection.focusedActivity(), a("A"));
}

TEST_F(ActivitySelectionTest, FocusPassesToTheEarliestSelectedActivity)
{
    // Selected in another order than the schedule's, so that "earliest" can only mean the order of
    // selection. The focus goes from B to C and, once C is gone, to A.
    for (const char* id : {"C", "A", "B"})
        selection.select(a(id));
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_TRUE(selection.focus(a("B")));
    selection.deselect(a("B"));
    EXPECT_EQ(selection.focusedActivity(), a("C"));
    selection.deselect(a("C"));
    EXPECT_EQ(selection.focusedActivity(), a("A"));
}

TEST_F(ActivitySelectionTest, FocusingSelectsFirst)
{
    // Into an empty selection the focus is announced twice: once as the
    // first selected activity, once as the one focused.
    EXPECT_TRUE(selection.focus(a("B")));
    EXPECT_EQ(log.take(), (Events{"added B", "focus B", "focus B"}));

    // False tells that the focus was on B already; nothing is announced.
    EXPECT_FALSE(selection.focus(a("B")));
    EXPECT_TRUE(log.take().empty());

    EXPECT_TRUE(selection.focus(a("C")));
    EXPECT_EQ(log.take(), (Events{"added C", "focus C"}));
    EXPECT_TRUE(selection.isSelected(a("B")));

    // Moving the focus to a selected activity only moves the focus.
    EXPECT_TRUE(selection.focus(a("B")));
    EXPECT_EQ(log.take(), (Events{"focus B"}));
}

TEST_F(ActivitySelectionTest, NullFocusIsLoggedAndTakesTheFocusAway)
{
    selection.select(a("A"));
    log.take();
    qvtest::LogCapture capture;

    // Taking the focus away counts as a change and gives true, while the second call finds no
    // focus and gives false. Both are logged, hence the two errors, and A stays selected
    // throughout.
    EXPECT_TRUE(selection.focus(nullptr));
    EXPECT_EQ(log.take(), (Events{"focus -"}));
    EXPECT_TRUE(selection.isSelected(a("A")));
    EXPECT_FALSE(selection.focus(nullptr));
    EXPECT_EQ(capture.count(google::GLOG_ERROR), 2u);
    EXPECT_TRUE(capture.contains("null activity being focused", google::GLOG_ERROR));

    // A bulk change gives the focus back to a selected activity.
    selection.prune();
    // Pruning loses nothing, as A is still in the schedule, but it finds a selection without a
    // focus and gives it to A.
    EXPECT_EQ(log.take(), (Events{"reset", "focus A"}));
}

TEST_F(ActivitySelectionTest, ClearAnnouncesTheResetBeforeTheFocus)
{
    selection.select(a("A"));
    selection.select(a("B"));
    log.take();
    selection.clear();
    // A single reset stands for both activities; there is no removed line for A or B.
    EXPECT_EQ(log.take(), (Events{"reset", "focus -"}));
    EXPECT_TRUE(selection.isEmpty());

    // Nothing to lose: no focus announcement.
    selection.clear();
    EXPECT_EQ(log.take(), (Events{"reset"}));
}

TEST_F(ActivitySelectionTest, DeletedActivitiesLeaveTheSelection)
{
    for (const char* id : {"A", "B", "C"})
        selection.select(a(id));
    selection.focus(a("B"));
    log.take();

    ASSERT_TRUE(manager->deleteActivity("B"));
    // The recorder reads the identifier while it handles the removal, so the deleted activity must
    // still exist when the selection announces it.
    EXPECT_EQ(log.take(), (Events{"removed B", "focus A"}));
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"A", "C"}));

    // A deleted activity that was not focused only leaves.
    ASSERT_TRUE(manager->deleteActivity("C"));
    EXPECT_EQ(log.take(), (Events{"removed C"}));

    ASSERT_TRUE(manager->deleteActivity("A"));
    EXPECT_EQ(log.take(), (Events{"removed A", "focus -"}));
    EXPECT_TRUE(selection.isEmpty());

    // Additions to the schedule are not selected.
    manager->addActivity(Activity("D", schedule::Day));
    EXPECT_TRUE(log.take().empty());
}

TEST_F(ActivitySelectionTest, PruneDropsWhatTheScheduleLostInBulk)
{
    selection.select(a("A"));
    selection.select(a("B"));
    log.take();

    // The schedule's bulk announcement prunes; nothing is lost yet.
    manager->sourceCleared();
    // The focus stays on A, which the schedule still holds, so no focus line follows the reset.
    EXPECT_EQ(log.take(), (Events{"reset"}));
    EXPECT_EQ(selection.count(), 2u);

    // Emptied in bulk: the schedule announces it and the selection drops
    // the held pointers unread.
    manager->clearActivityIndexes();
    EXPECT_EQ(log.take(), (Events{"reset", "focus -"}));
    EXPECT_TRUE(selection.isEmpty());

    // The same when the schedule becomes a copy of another.
    manager->addActivity(Activity("E", schedule::Day));
    selection.select(a("E"));
    log.take();
    // The schedule has an A again afterwards, taken from the other one. It is a new object and
    // must not count as selected.
    manager->copyContents(*other);
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_FALSE(selection.isSelected(a("A")));
}

TEST(ActivitySelectionLifetime, ADestroyedSelectionIsNoLongerCalledByItsSchedule)
{
    auto manager = std::make_shared<ActivityManager>(schedule::Day);
    manager->addActivity(Activity("A", schedule::Day));
    {
        // Lives in a block of its own, so it is destroyed while the schedule goes on.
        ActivitySelection selection(manager);
        selection.select(manager->findActivity("A"));
    }
    // Deletion and bulk change are the two announcements a selection listens to. A connection left
    // behind would make either of them call into the destroyed one.
    EXPECT_TRUE(manager->deleteActivity("A"));
    manager->sourceCleared();

    // The selection keeps its schedule alive.
    auto selection = std::make_unique<ActivitySelection>(manager);
    // Watches the schedule without owning it. After the reset below the selection is the last
    // owner, so the schedule must go when the selection does.
    std::weak_ptr<ActivityManager> watch = manager;
    manager.reset();
    EXPECT_FALSE(watch.expired());
    selection.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(ActivitySelectionField, StartsOnTheIdentifierColumnAndKeepsWhatTheTableSets)
{
    ActivitySelection selection(std::make_shared<ActivityManager>(schedule::Day));
    EXPECT_EQ(selection.getFocusedField(), (FocusedField{0, wxString()}));
    // The schedule is empty and has no code named "Phase", yet the field is kept just as it was
    // given.
    selection.setFocusedField(29, "Phase");
    EXPECT_EQ(selection.getFocusedField(), (FocusedField{29, "Phase"}));

    // Without a schedule nothing can be selected.
    ActivitySelection orphan(nullptr);
    // A real activity rather than null, so the refusal comes from the lack of a schedule.
    Activity loose("A", schedule::Day);
    EXPECT_FALSE(orphan.select(&loose));
    EXPECT_TRUE(orphan.isEmpty());
}

}  // namespace

}  // namespace activityselectiontest
