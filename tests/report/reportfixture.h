// A small schedule in days on the "5 Day" calendar from Monday 1 Jan 2024,
// with names that hold HTML's special characters, an activity code, cost
// accounts and relationships, for the report tables and templates.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace reporttest {

inline boost::posix_time::ptime day(int year, int month, int dayOfMonth)
{
    return boost::posix_time::ptime(boost::gregorian::date(year, month, dayOfMonth));
}

class ReportFixture : public ::testing::Test {
protected:
    ReportFixture()
    {
        storepoint = project.createStorepoint("Current", true);
        storepoint->dataDate = day(2024, 1, 1);
        schedule().setStoredProjectStart(day(2024, 1, 1));
        schedule().setDefaultCalendar(schedule().findCalendar("5 Day"));
    }

    ActivityManager& schedule() { return *storepoint->activityManager(); }
    LayoutData& layout() { return *project.activeLayout(); }

    Activity* task(const char* id, const wxString& description, int duration,
                   Activity::Type type = Activity::Task)
    {
        Activity a(id, schedule::Day);
        a.setType(type);
        a.setDescription(description);
        a.setDuration({duration, schedule::Day});
        a.setAtCompletionDuration({duration, schedule::Day});
        a.setRemainingDuration({duration, schedule::Day});
        return schedule().addActivity(a) ? schedule().findActivity(id) : nullptr;
    }

    void link(const char* p, const char* s, Relationship::Type type = Relationship::FinishToStart,
              int lag = 0)
    {
        Relationship r(schedule().findActivity(p), schedule().findActivity(s));
        r.setType(type);
        r.setLag({lag, schedule::Day});
        ASSERT_EQ(schedule().relate(r, true), ActivityManager::RelateAdded) << p << " " << s;
    }

    void run() { ASSERT_TRUE(schedule().schedule(storepoint->dataDate)); }

    // A10 "Design <main> & 'review'" (5 days, three lines of notes),
    // A20 "Build "shell"" (10 days), A30 "Handover" (finish milestone);
    // A10 -> A20 FS, A20 -> A30 FF lag 2; code "Phase" with the values
    // "Design" (A10) and "Build & <Test>" (A20), A30 without one.
    void buildSmallSchedule()
    {
        Activity* a10 = task("A10", "Design <main> & 'review'", 5);
        a10->setNotes("line one\nline <two>\nline three");
        task("A20", "Build \"shell\"", 10);
        task("A30", "Handover", 0, Activity::FinishMilestone);
        link("A10", "A20");
        link("A20", "A30", Relationship::FinishToFinish, 2);
        ASSERT_TRUE(schedule().addActivityCode("Phase"));
        ASSERT_TRUE(schedule().addActivityCodeValue("Phase", "Design"));
        ASSERT_TRUE(schedule().addActivityCodeValue("Phase", "Build & <Test>"));
        schedule().setCodeValue("A10", "Phase", "Design");
        schedule().setCodeValue("A20", "Phase", "Build & <Test>");
        run();
    }

    ProjectData project;
    StorepointPtr storepoint;
};

}  // namespace reporttest
