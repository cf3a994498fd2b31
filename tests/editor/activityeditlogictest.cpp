// The activity editor's decisions without a window: what a loaded activity
// shows, which values are valid, which labels turn bold, italic or red, how
// one field's change carries over to the others, and what an apply submits.
// Expected values are worked out by hand on a five-day week: Monday 4 March
// 2024 onwards, Saturdays and Sundays off.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "calendar/calendar.h"
#include "editor/activityeditlogic.h"
#include "editor/editortexts.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/activitytimeeditor.h"
#include "model/defaultcalendars.h"

namespace activityeditlogictest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;

namespace {

const date kMonday(2024, 3, 4);

class EditLogicTest : public ::testing::Test {
protected:
    EditLogicTest() : clock_(ptime(kMonday, hours(8))), scoped_(clock_), manager_(schedule::Day)
    {
        for (const auto& calendar : createDefaultCalendars())
            manager_.addCalendar(calendar);
        manager_.setDefaultCalendar(manager_.calendars()[0]);  // "5 Day"
        manager_.addCostAccount(0.0, "Site", -1);
    }

    // A task of `days` working days from Monday 00:00, unstarted.
    const Activity* task(const wxString& id, int days, const ptime& start = ptime(kMonday))
    {
        Activity values(id, schedule::Day);
        values.setCurrentStart(start);
        ActivityTimeEditor(&values, manager_.getDefaultCalendar())
            .setDuration({days, schedule::Day}, ActivityTimeEditor::KeepStart);
        return manager_.addActivity(values);
    }

    // A task of `days` days started on Monday with `remaining` days left.
    const Activity* started(const wxString& id, int days, int remaining)
    {
        Activity values(id, schedule::Day);
        values.setCurrentStart(ptime(kMonday));
        ActivityTimeEditor editor(&values, manager_.getDefaultCalendar());
        editor.setDuration({days, schedule::Day}, ActivityTimeEditor::KeepStart);
        values.setActualStart(ptime(kMonday));
        values.setRemainingDuration({remaining, schedule::Day});
        return manager_.addActivity(values);
    }

    ActivityEditLogic& load(const Activity* activity)
    {
        logic.load(*activity, &manager_);
        return logic;
    }

    const wxString& text(EditorText field) const { return logic.fields().text[int(field)]; }
    const LabelStyle& style(EditorLabel label) const { return logic.labelStyle(label); }

    qrv::FixedClock clock_;
    qrv::ScopedClock scoped_;
    ActivityManager manager_;
    ActivityEditLogic logic;
};

}  // namespace

TEST(EditorTexts, FormatsAndReads)
{
    using namespace editortext;
    EXPECT_EQ(formatFixed2(12.5), "12.50");
    EXPECT_EQ(formatFixed2(0.0), "0.00");
    EXPECT_EQ(formatFixed2(100.0), "100.00");
    EXPECT_EQ(formatFixed2(-3.25), "-3.25");
    EXPECT_EQ(durationCountText({-2, schedule::Day}), "-2");

    struct Case {
        const char* text;
        std::optional<int> count;
    };
    for (const Case& c :
         {Case{"5", 5}, Case{"0", 0}, Case{"-1", -1}, Case{"2.5", std::nullopt},
          Case{"", std::nullopt}, Case{"1e2", std::nullopt}, Case{"7x", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        const auto read = readDuration(c.text, schedule::Day);
        ASSERT_EQ(read.has_value(), c.count.has_value());
        if (read)
            EXPECT_EQ(read->count, *c.count);
    }
    EXPECT_DOUBLE_EQ(*readNumber("1e2"), 100.0);
    EXPECT_DOUBLE_EQ(*readNumber("45.004"), 45.004);
    EXPECT_FALSE(readNumber("").has_value());
    EXPECT_FALSE(readNumber("12,5").has_value());
}

TEST_F(EditLogicTest, LoadsTheActivityIntoTheFields)
{
    const Activity* a = task("A10", 5);
    load(a);
    EXPECT_EQ(text(EditorText::Id), "A10");
    EXPECT_EQ(text(EditorText::OriginalDuration), "5");
    EXPECT_EQ(text(EditorText::Remaining), "5");
    EXPECT_EQ(text(EditorText::Percent), "0.00");
    // Monday to Friday: the finish shows the last day, not the exclusive end.
    EXPECT_EQ(logic.fields().startDate, kMonday);
    EXPECT_EQ(logic.fields().finishDate, date(2024, 3, 8));
    EXPECT_EQ(logic.fields().typeText, "Task");
    EXPECT_EQ(logic.fields().constraintText, "None");
    ASSERT_FALSE(logic.fields().calendars.empty());
    EXPECT_EQ(logic.fields().calendars[logic.fields().calendarIndex].text, "Default (5 Day)");
    EXPECT_FALSE(logic.hasChanges());
    EXPECT_FALSE(logic.enterEnabled());
    for (int i = 0; i < kEditorLabelCount; ++i)
        EXPECT_EQ(logic.labelStyle(EditorLabel(i)), LabelStyle()) << i;
}

TEST_F(EditLogicTest, ValidityOfTypedValues)
{
    task("A20", 3);
    struct Case {
        EditorText field;
        const char* text;
        EditorLabel label;
        bool valid;
    };
    const Case cases[] = {
        {EditorText::OriginalDuration, "2.5", EditorLabel::OriginalDuration, false},
        {EditorText::OriginalDuration, "", EditorLabel::OriginalDuration, false},
        {EditorText::OriginalDuration, "-1", EditorLabel::OriginalDuration, false},
        {EditorText::OriginalDuration, "4", EditorLabel::OriginalDuration, true},
        // Past the last date the calendar counts.
        {EditorText::OriginalDuration, "99999999", EditorLabel::OriginalDuration, false},
        {EditorText::Remaining, "-1", EditorLabel::Remaining, true},
        {EditorText::Remaining, "x", EditorLabel::Remaining, false},
        {EditorText::Percent, "100", EditorLabel::Percent, true},
        {EditorText::Percent, "100.5", EditorLabel::Percent, false},
        {EditorText::Percent, "-5", EditorLabel::Percent, true},
        {EditorText::Id, "A20", EditorLabel::Id, false},  // another activity's
        // Relationships and comparisons find an activity by its ID.
        {EditorText::Id, "", EditorLabel::Id, false},
        {EditorText::Id, "   ", EditorLabel::Id, false},
        // Told apart from another only by a blank.
        {EditorText::Id, "A20 ", EditorLabel::Id, false},
        {EditorText::Id, " A99", EditorLabel::Id, false},
        {EditorText::Id, "A 99", EditorLabel::Id, true},
        {EditorText::Id, "A99", EditorLabel::Id, true},
        {EditorText::Budget, "abc", EditorLabel::Budget, false},
        {EditorText::Billed, "1e3", EditorLabel::Billed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        load(task("A10", 5));
        logic.typeText(c.field, c.text);
        EXPECT_EQ(style(c.label).valid, c.valid);
        EXPECT_TRUE(style(c.label).modified);
        EXPECT_EQ(logic.isValid(), c.valid);
        EXPECT_TRUE(logic.hasChanges());
        EXPECT_EQ(logic.enterEnabled(), c.valid && logic.hasChanges());
        manager_.deleteActivity("A10");
    }
}

TEST_F(EditLogicTest, TypingTheOwnIdBackClearsTheMarks)
{
    task("A20", 3);
    load(task("A10", 5));
    logic.typeText(EditorText::Id, "A20");
    EXPECT_FALSE(style(EditorLabel::Id).valid);
    EXPECT_TRUE(style(EditorLabel::Id).modified);
    logic.typeText(EditorText::Id, "A10");
    EXPECT_EQ(style(EditorLabel::Id), LabelStyle());
    EXPECT_FALSE(logic.fields().textModified[int(EditorText::Id)]);
    EXPECT_FALSE(logic.hasChanges());
}

TEST_F(EditLogicTest, OriginalDurationMovesFinishRemainingAndPercent)
{
    struct Case {
        const char* typed;
        date finish;
        const char* remaining;
        const char* type;
    };
    // An unstarted five-day task from Monday 4 March.
    const Case cases[] = {
        {"3", date(2024, 3, 6), "3", "Task"},
        {"7", date(2024, 3, 12), "7", "Task"},  // over the weekend
        {"0", date(2024, 3, 8), "0", "Start Milestone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load(task("A10", 5));
        logic.typeText(EditorText::OriginalDuration, c.typed);
        EXPECT_EQ(logic.fields().finishDate, c.finish);
        EXPECT_EQ(logic.fields().startDate, kMonday);
        EXPECT_EQ(text(EditorText::Remaining), c.remaining);
        EXPECT_EQ(text(EditorText::Percent), "0.00");
        EXPECT_EQ(logic.fields().typeText, c.type);
        manager_.deleteActivity("A10");
    }
}

// A value typed one keystroke at a time passes through values that are
// valid on the way ("999999" before "9999999"); a value refused at the end
// leaves the other fields as they were before the typing began.
TEST_F(EditLogicTest, ARefusedValueChangesNothingElse)
{
    struct Case {
        const char* name;
        EditorText field;
        const char* typed;  // one keystroke at a time
        EditorLabel refused;
    };
    // 9999999 working days end far beyond the year 9998, 999999 do not.
    // A percent of 100 finishes the task on the way to 1000.
    const Case cases[] = {
        {"duration", EditorText::OriginalDuration, "9999999", EditorLabel::OriginalDuration},
        {"percent", EditorText::Percent, "1000", EditorLabel::Percent},
        {"remaining", EditorText::Remaining, "1x", EditorLabel::Remaining},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten days from Monday 4 March, started, six left: 40 %, finishing
        // on Friday 15 March.
        load(started("A10", 10, 6));
        const ActivityEditLogic::Fields before = logic.fields();
        ASSERT_EQ(before.finishDate, date(2024, 3, 15));
        wxString typed;
        for (const char* key = c.typed; *key; ++key) {
            typed += *key;
            logic.typeText(c.field, typed);
        }
        EXPECT_FALSE(style(c.refused).valid);
        EXPECT_EQ(text(c.field), c.typed);
        for (int i = 0; i < kEditorTextCount; ++i)
            if (EditorText(i) != c.field)
                EXPECT_EQ(text(EditorText(i)), before.text[i]) << "text field " << i;
        EXPECT_EQ(logic.fields().finishDate, date(2024, 3, 15));
        EXPECT_EQ(logic.fields().startDate, kMonday);
        EXPECT_TRUE(logic.fields().startActual);
        EXPECT_FALSE(logic.fields().finishActual);
        EXPECT_EQ(logic.fields().typeText, "Task");
        EXPECT_FALSE(style(EditorLabel::Finish).differs);
        EXPECT_FALSE(style(EditorLabel::Remaining).modified && c.field != EditorText::Remaining);
        manager_.deleteActivity("A10");
    }
}

TEST_F(EditLogicTest, ZeroDurationAppliesAsStartMilestone)
{
    load(task("A10", 5));
    logic.typeText(EditorText::OriginalDuration, "0");
    const Activity w = logic.buildEditedActivity();
    EXPECT_EQ(w.getType(), Activity::StartMilestone);
    EXPECT_TRUE(logic.changesModel());
}

// A duration of 0 makes a start milestone whichever way the type was
// reached: a start milestone made a task and then given 0 stays the start
// milestone it was (the Type shows it at once), rather than a task of the
// one day the model gives a milestone made a task. And a task given 0,
// then made a task again, keeps its days.
TEST_F(EditLogicTest, ADurationOfZeroAndTheTypeChosenAgree)
{
    Activity milestone("A10", schedule::Day);
    milestone.setCurrentStart(ptime(kMonday));
    milestone.setType(Activity::StartMilestone);
    load(manager_.addActivity(milestone));
    logic.chooseType("Task");
    // A milestone made a task: one day, from the model.
    EXPECT_EQ(text(EditorText::OriginalDuration), "1");
    logic.typeText(EditorText::OriginalDuration, "0");
    EXPECT_EQ(logic.fields().typeText, "Start Milestone");
    Activity w = logic.buildEditedActivity();
    EXPECT_EQ(w.getType(), Activity::StartMilestone);
    EXPECT_EQ(w.duration().count, 0);
    EXPECT_FALSE(logic.changesModel());
    manager_.deleteActivity("A10");

    load(task("A10", 5));
    logic.typeText(EditorText::OriginalDuration, "0");
    ASSERT_EQ(logic.fields().typeText, "Start Milestone");
    logic.chooseType("Task");
    EXPECT_EQ(text(EditorText::OriginalDuration), "5");
    w = logic.buildEditedActivity();
    EXPECT_EQ(w.getType(), Activity::Task);
    EXPECT_EQ(w.duration().count, 5);
    EXPECT_FALSE(logic.changesModel());
    manager_.deleteActivity("A10");

    // A finish milestone made a task and given 0 is the finish milestone it
    // was, its Must finish on kept; a task with Must finish on given 0
    // becomes a start milestone, which cannot hold it.
    Activity finish("A10", schedule::Day);
    finish.setCurrentStart(ptime(kMonday));
    finish.setType(Activity::FinishMilestone);
    finish.setConstraint(Constraint(Constraint::MustFinishOn, ptime(kMonday)));
    load(manager_.addActivity(finish));
    logic.chooseType("Task");
    ASSERT_EQ(logic.fields().constraintText, "Must finish on");
    logic.typeText(EditorText::OriginalDuration, "0");
    EXPECT_EQ(logic.fields().typeText, "Finish Milestone");
    EXPECT_EQ(logic.fields().constraintText, "Must finish on");
    w = logic.buildEditedActivity();
    EXPECT_EQ(w.getType(), Activity::FinishMilestone);
    EXPECT_EQ(w.getConstraint().type, Constraint::MustFinishOn);
    manager_.deleteActivity("A10");

    Activity held = *task("A10", 5);
    manager_.deleteActivity("A10");
    held.setConstraint(Constraint(Constraint::MustFinishOn, ptime(kMonday)));
    load(manager_.addActivity(held));
    logic.typeText(EditorText::OriginalDuration, "0");
    EXPECT_EQ(logic.fields().typeText, "Start Milestone");
    EXPECT_EQ(logic.fields().constraintText, "None");
    w = logic.buildEditedActivity();
    EXPECT_EQ(w.getType(), Activity::StartMilestone);
    EXPECT_NE(w.getConstraint().type, Constraint::MustFinishOn);
}

TEST_F(EditLogicTest, StartChangeKeepsFinishAndRewritesDuration)
{
    load(task("A10", 5));
    logic.changeStart(date(2024, 3, 5));
    EXPECT_EQ(logic.fields().finishDate, date(2024, 3, 8));
    EXPECT_EQ(text(EditorText::OriginalDuration), "4");
    EXPECT_EQ(text(EditorText::Remaining), "4");
    EXPECT_TRUE(style(EditorLabel::Start).modified);
    // An unconstrained activity's constraint date follows the start.
    EXPECT_EQ(logic.fields().constraintDate, date(2024, 3, 5));
    const Activity w = logic.buildEditedActivity();
    EXPECT_EQ(w.currentStart(), ptime(date(2024, 3, 5)));
    EXPECT_EQ(w.currentFinish(), ptime(date(2024, 3, 9)));
    EXPECT_EQ(w.duration().count, 4);
}

TEST_F(EditLogicTest, ActualBoxesFollowEachOther)
{
    load(task("A10", 5));
    logic.clickFinishActual(true);
    EXPECT_TRUE(logic.fields().startActual);
    EXPECT_TRUE(logic.fields().finishActual);
    EXPECT_EQ(text(EditorText::Remaining), "0");
    // The user checked the finish; the start box only follows it.
    EXPECT_TRUE(style(EditorLabel::Finish).modified);
    EXPECT_FALSE(style(EditorLabel::Start).modified);
    EXPECT_TRUE(style(EditorLabel::Start).differs);
    const Activity w = logic.buildEditedActivity();
    EXPECT_TRUE(w.isStarted());
    EXPECT_TRUE(w.isFinished());
}

TEST_F(EditLogicTest, UncheckingTheStartOfAFinishedActivityClearsTheFinish)
{
    Activity values(*task("A10", 5));
    values.setActualStart(ptime(kMonday));
    values.setActualFinishAndStart(ptime(date(2024, 3, 9)));
    manager_.deleteActivity("A10");
    load(manager_.addActivity(values));
    ASSERT_TRUE(logic.fields().finishActual);
    logic.clickStartActual(false);
    EXPECT_FALSE(logic.fields().startActual);
    EXPECT_FALSE(logic.fields().finishActual);
    EXPECT_EQ(text(EditorText::Remaining), "5");
}

TEST_F(EditLogicTest, ProgressFieldsTakeInputOnlyWhileStarted)
{
    load(task("A10", 5));
    EXPECT_FALSE(logic.progressEnabled());
    EXPECT_TRUE(logic.onScheduleEnabled());
    logic.clickStartActual(true);
    EXPECT_TRUE(logic.progressEnabled());
    logic.clickFinishActual(true);
    EXPECT_FALSE(logic.progressEnabled());
    EXPECT_FALSE(logic.onScheduleEnabled());
}

TEST_F(EditLogicTest, RemainingRewritesPercentAndBilled)
{
    // Ten days, started, six left: 40 % done.
    const Activity* a = started("A10", 10, 6);
    Activity costed(*a);
    costed.setTotalCost(1000.0);
    manager_.deleteActivity("A10");
    load(manager_.addActivity(costed));
    EXPECT_EQ(text(EditorText::Percent), "40.00");
    EXPECT_EQ(text(EditorText::Billed), "400.00");

    logic.typeText(EditorText::Remaining, "5");
    EXPECT_EQ(text(EditorText::Percent), "50.00");
    EXPECT_EQ(text(EditorText::Billed), "500.00");

    // A typed remaining duration wins over a typed percent.
    logic.typeText(EditorText::Percent, "90");
    EXPECT_EQ(logic.buildEditedActivity().remainingDuration().count, 5);
}

TEST_F(EditLogicTest, BudgetBilledAndExplicit)
{
    load(started("A10", 10, 6));  // 40 %
    logic.typeText(EditorText::Budget, "1000");
    EXPECT_EQ(text(EditorText::Billed), "400.00");

    logic.clickExplicit(true);
    logic.typeText(EditorText::Budget, "2000");
    EXPECT_EQ(text(EditorText::Billed), "400.00");  // left alone

    logic.clickExplicit(false);
    EXPECT_EQ(text(EditorText::Billed), "800.00");  // 40 x 2000 / 100

    // An amount other than the activity's makes it explicit.
    logic.typeText(EditorText::Billed, "123");
    EXPECT_TRUE(logic.fields().explicitBilled);
    const Activity w = logic.buildEditedActivity();
    EXPECT_DOUBLE_EQ(w.billed(), 123.0);
    EXPECT_TRUE(w.isBilledExplicit());
    EXPECT_DOUBLE_EQ(w.totalCost(), 2000.0);
}

TEST_F(EditLogicTest, PercentWithinAHundredthIsNoChange)
{
    // Twenty days with eleven left: 45 %.
    load(started("A10", 20, 11));
    ASSERT_EQ(text(EditorText::Percent), "45.00");
    logic.typeText(EditorText::Percent, "45.004");
    EXPECT_TRUE(style(EditorLabel::Percent).differs);
    EXPECT_FALSE(logic.hasChanges());
}

TEST_F(EditLogicTest, ConstraintChoicesFollowTheType)
{
    using V = std::vector<wxString>;
    EXPECT_EQ(ActivityEditLogic::constraintChoicesFor(true, Activity::StartMilestone),
              (V{"None", "Start no earlier", "Start no later", "Must start on"}));
    EXPECT_EQ(ActivityEditLogic::constraintChoicesFor(true, Activity::FinishFlag),
              (V{"None", "Finish no earlier", "Finish no later", "Must finish on"}));
    EXPECT_EQ(ActivityEditLogic::constraintChoicesFor(true, Activity::Hammock),
              (V{"None", "Start no earlier", "Start no later", "Finish no earlier",
                 "Finish no later", "Must start on", "Must finish on"}));
    EXPECT_EQ(ActivityEditLogic::constraintChoicesFor(false, Activity::StartMilestone).size(), 7u);

    load(task("A10", 5));
    logic.chooseConstraint("Finish no later");
    // An activity without a constraint takes its finish as the date.
    EXPECT_EQ(logic.fields().constraintDate, date(2024, 3, 8));
    EXPECT_TRUE(style(EditorLabel::Constraint).modified);

    // A start milestone cannot keep a finish constraint.
    logic.chooseType("Start Milestone");
    EXPECT_EQ(logic.fields().constraintText, "None");
    EXPECT_EQ(logic.fields().constraintItems,
              (V{"None", "Start no earlier", "Start no later", "Must start on"}));
    const EditorVisibility v = logic.visibility(EditorRowFlags());
    EXPECT_TRUE(v.startDate);
    EXPECT_FALSE(v.finishDate);
    EXPECT_FALSE(v.originalDuration);
    EXPECT_FALSE(v.percent);
}

TEST_F(EditLogicTest, AsLateAsPossibleIsNotUsable)
{
    Activity values(*task("A10", 5));
    values.setConstraint(Constraint(Constraint::AsLateAsPossible, ptime()));
    manager_.deleteActivity("A10");
    load(manager_.addActivity(values));
    EXPECT_FALSE(style(EditorLabel::Constraint).valid);
    EXPECT_FALSE(logic.enterEnabled());
    logic.chooseConstraint("None");
    EXPECT_TRUE(style(EditorLabel::Constraint).valid);
    EXPECT_TRUE(logic.enterEnabled());
}

TEST_F(EditLogicTest, CalendarChoice)
{
    load(task("A10", 5));
    const auto& entries = logic.fields().calendars;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].text, "5 Day");
    // The default calendar by its own name is a choice of its own.
    logic.chooseCalendar(1);
    EXPECT_TRUE(style(EditorLabel::Calendar).modified);
    EXPECT_TRUE(logic.hasChanges());
    EXPECT_TRUE(logic.changesModel());
    logic.chooseCalendar(0);
    EXPECT_FALSE(style(EditorLabel::Calendar).modified);
    EXPECT_FALSE(logic.hasChanges());
}

TEST_F(EditLogicTest, OnScheduleFromTheDataDate)
{
    struct Case {
        date dataDate;
        const char* remaining;
        bool startActual;
        bool finishActual;
    };
    const Case cases[] = {
        {date(2024, 3, 20), "0", true, true},   // after the finish
        {date(2024, 3, 6), "3", true, false},   // Wednesday: Wed, Thu, Fri left
        {date(2024, 3, 1), "5", false, false},  // before the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(boost::gregorian::to_iso_string(c.dataDate));
        load(task("A10", 5));
        logic.onSchedule(ptime(c.dataDate));
        EXPECT_EQ(text(EditorText::Remaining), c.remaining);
        EXPECT_EQ(logic.fields().startActual, c.startActual);
        EXPECT_EQ(logic.fields().finishActual, c.finishActual);
        manager_.deleteActivity("A10");
    }
}

// On Schedule builds on the fields: with one the editor refuses (an
// Original Duration emptied) it changes none of them, so that mending the
// refused field applies nothing the user did not give.
TEST_F(EditLogicTest, OnScheduleLeavesRefusedFieldsAlone)
{
    load(task("A10", 5));
    logic.typeText(EditorText::OriginalDuration, "");
    const ActivityEditLogic::Fields before = logic.fields();
    logic.onSchedule(ptime(date(2024, 3, 6)));
    EXPECT_FALSE(logic.fields().startActual);
    EXPECT_FALSE(logic.fields().startActualModified);
    EXPECT_FALSE(logic.fields().finishActual);
    EXPECT_EQ(text(EditorText::Remaining), before.text[int(EditorText::Remaining)]);
    EXPECT_EQ(text(EditorText::Percent), before.text[int(EditorText::Percent)]);
    // The duration mended: what is applied is the user's alone.
    logic.typeText(EditorText::OriginalDuration, "5");
    EXPECT_FALSE(logic.hasChanges());
    EXPECT_FALSE(logic.buildEditedActivity().isStarted());
}

// An activity that starts at 08:00 shows a start picker at midnight: the
// field differs at once (its label is italic), but nobody has edited it,
// so there is nothing to apply or cancel, and applying would change
// nothing.
TEST_F(EditLogicTest, AnActivityOffWholeDaysIsNoChangeToApply)
{
    load(task("A10", 5, ptime(kMonday, hours(8))));
    EXPECT_TRUE(style(EditorLabel::Start).differs);
    EXPECT_FALSE(style(EditorLabel::Start).modified);
    EXPECT_FALSE(logic.hasChanges());
    EXPECT_FALSE(logic.enterEnabled());
    EXPECT_FALSE(logic.cancelEnabled());
    EXPECT_FALSE(logic.changesModel());

    logic.typeText(EditorText::Description, "Pour");
    EXPECT_TRUE(logic.hasChanges());
    EXPECT_TRUE(logic.changesModel());
    // Typed back, the description is no edit any more.
    logic.typeText(EditorText::Description, "");
    EXPECT_FALSE(logic.hasChanges());

    // Another day chosen and the shown day chosen again: no edit either,
    // though the day's midnight is not the activity's 08:00.
    logic.changeStart(date(2024, 3, 5));
    EXPECT_TRUE(logic.hasChanges());
    logic.changeStart(kMonday);
    EXPECT_FALSE(style(EditorLabel::Start).modified);
    EXPECT_FALSE(logic.hasChanges());
}

// Whatever an activity holds that its fields cannot show as it is, loading
// it offers nothing to apply or cancel: only the user's edits do.
TEST_F(EditLogicTest, AnUneditedActivityHasNoChangesWhateverItHolds)
{
    struct Case {
        const char* what;
        std::function<void(Activity&)> make;
    };
    const Case cases[] = {
        {"a start at 08:00",
         [](Activity& a) { a.setCurrentPeriod(ptime(kMonday, hours(8)), a.currentFinish()); }},
        {"a finish at noon",
         [](Activity& a) {
             a.setCurrentPeriod(a.currentStart(), ptime(date(2024, 3, 8), hours(12)));
         }},
        {"a constraint dated 08:00",
         [](Activity& a) {
             a.setConstraint(Constraint(Constraint::StartNoEarlier, ptime(kMonday, hours(8))));
         }},
        {"a constraint the editor does not offer",
         [](Activity& a) { a.setConstraint(Constraint(Constraint::AsLateAsPossible, ptime())); }},
        {"a budget and a billed amount of three decimals",
         [](Activity& a) {
             a.setTotalCost(1234.567);
             a.setBilled(0.125, true);
         }},
        {"a cost account the schedule does not hold", [](Activity& a) { a.setCostAccount(99); }},
        {"an empty ID", [](Activity& a) { a.setId(""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Activity values(*task("A10", 5));
        manager_.deleteActivity("A10");
        c.make(values);
        load(manager_.addActivity(values));
        EXPECT_FALSE(logic.hasChanges());
        EXPECT_FALSE(logic.enterEnabled());
        EXPECT_FALSE(logic.cancelEnabled());
        EXPECT_FALSE(logic.changesModel());
        // An edit is one, and so is an edit the editor refuses.
        logic.typeText(EditorText::Description, "Pour");
        EXPECT_TRUE(logic.hasChanges());
        EXPECT_TRUE(logic.cancelEnabled());
        manager_.deleteActivity(values.getId());
    }
}

// What the user is told when the editor refuses an edit: what the first
// field it refuses must hold.
TEST_F(EditLogicTest, ARefusedEditSaysWhy)
{
    task("A20", 3);
    struct Case {
        EditorText field;
        const char* typed;
        const char* why;
    };
    const Case cases[] = {
        {EditorText::Id, "A20", "The ID \"A20\" belongs to another activity."},
        {EditorText::Id, "",
         "The ID must not be empty: the activity's relationships and comparisons find it by "
         "its ID."},
        {EditorText::Id, "  ",
         "The ID must not be empty: the activity's relationships and comparisons find it by "
         "its ID."},
        {EditorText::Id, "A20 ",
         "The ID must not begin or end with a blank: it would look like the ID without it, and "
         "be told apart from it only by the blank."},
        {EditorText::OriginalDuration, "2.5",
         "The Original Duration must be a whole number of 0 or more that the calendar can "
         "count."},
        {EditorText::Percent, "101", "The Percent Complete must be a number no greater than 100."},
        {EditorText::Budget, "abc", "The Budget must be a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load(task("A10", 5));
        EXPECT_EQ(logic.refusal(), "");
        logic.typeText(c.field, c.typed);
        EXPECT_EQ(logic.refusal(), c.why);
        manager_.deleteActivity("A10");
    }
}

}  // namespace activityeditlogictest
