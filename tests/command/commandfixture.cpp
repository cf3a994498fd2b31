/*
 * Builds the project that the command tests run against and the checks they share. Activities and
 * links are put straight into the shown schedule, outside the command processor, so Undo does not
 * reach them. Commands then go through the processor, and the cycle check compares copies of the
 * schedule taken around each step. Showing another storepoint swaps the schedule and the selection
 * together.
 */
#include "commandfixture.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "command/projectviewupdatehints.h"
#include "model/defaultcalendars.h"
#include "sameschedule.h"

namespace qvtest {

void RecordingDocument::UpdateAllViews(wxView*, wxObject* hint)
{
    // The base class is not called, so the hint is only recorded as a mask and no view is
    // refreshed.
    masks.push_back(updateMaskOf(hint));
}

FakeView::FakeView() : document(std::make_unique<RecordingDocument>())
{
    const auto first = std::make_shared<Storepoint>("Storepoint 1", nullptr, schedule::Day, false);
    ActivityManager& schedule = *first->activityManager();
    const auto calendars = createDefaultCalendars();
    for (const auto& c : calendars)
        schedule.addCalendar(c);
    schedule.setDefaultCalendar(calendars[0]);
    schedule.setStoredProjectStart(boost::posix_time::ptime(boost::gregorian::date(2012, 5, 14)));
    storepoints.push_back(first);
    show(first);
}

std::shared_ptr<Storepoint> FakeView::addStorepoint(const wxString& name)
{
    const auto added = std::make_shared<Storepoint>(name, nullptr, schedule::Day, false);
    // The copy must come first: the clearing then drops the activities and codes that came along
    // with the calendars and project start.
    added->activityManager()->copyContents(*storepoints.front()->activityManager());
    added->activityManager()->clearActivitiesAndCodes();
    storepoints.push_back(added);
    return added;
}

void FakeView::show(const std::shared_ptr<Storepoint>& storepoint)
{
    shown = storepoint;
    // With a null storepoint the manager is null too, and the fixture's manager() must not be used
    // until another is shown.
    manager = storepoint ? storepoint->getActivityManager() : nullptr;
    selection = std::make_shared<ActivitySelection>(manager);
}

CommandTest::CommandTest() = default;

Activity CommandTest::values(const wxString& id, int duration, Activity::Type type)
{
    Activity a(id, schedule::Day);
    a.setDuration({duration, schedule::Day});
    a.setAtCompletionDuration({duration, schedule::Day});
    a.setRemainingDuration({duration, schedule::Day});
    a.setType(type);
    const boost::posix_time::ptime start(boost::gregorian::date(2012, 5, 14));
    a.setCurrentStart(start);
    // Plain elapsed time that asks no calendar: 5 days from 14 May end at midnight on 19 May.
    a.setCurrentFinish(start + boost::posix_time::hours(24 * duration));
    return a;
}

Activity* CommandTest::add(const wxString& id, int duration, Activity::Type type)
{
    manager().addActivity(values(id, duration, type));
    return manager().findActivity(id);
}

Relationship CommandTest::relationship(const wxString& predecessor, const wxString& successor,
                                       Relationship::Type type, int lagDays)
{
    // Both ends are looked up by identifier, so the activities must have been added before.
    Relationship r(manager().findActivity(predecessor), manager().findActivity(successor));
    r.setType(type);
    r.setLag({lagDays, schedule::Day});
    return r;
}

Relationship CommandTest::link(const wxString& predecessor, const wxString& successor,
                               Relationship::Type type, int lagDays)
{
    const Relationship r = relationship(predecessor, successor, type, lagDays);
    EXPECT_EQ(ActivityManager::RelateAdded, manager().relate(r, true));
    return r;
}

void CommandTest::expectCycle(wxCommand* command)
{
    // Both copies are needed because the manager itself changes with every step. The second round
    // catches a command whose first Undo or Redo spoils the state it saved. A failed ASSERT leaves
    // only this helper, not the calling test.
    const ActivityManager before(manager());
    ASSERT_TRUE(processor.Submit(command, true));
    ASSERT_EQ(command, processor.GetCurrentCommand());
    const ActivityManager after(manager());
    ASSERT_TRUE(processor.Undo());
    EXPECT_TRUE(sameSchedule(before, manager())) << "after the first Undo";
    ASSERT_TRUE(processor.Redo());
    EXPECT_TRUE(sameSchedule(after, manager())) << "after Redo";
    ASSERT_TRUE(processor.Undo());
    EXPECT_TRUE(sameSchedule(before, manager())) << "after the second Undo";
    ASSERT_TRUE(processor.Redo());
    EXPECT_TRUE(sameSchedule(after, manager())) << "after the second Redo";
}

}  // namespace qvtest
