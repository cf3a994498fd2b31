// The P3 import end to end: a small project written as P3 record files and
// imported through the framework, checked against values worked out by
// hand from the files.
#include <set>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/storepoint.h"
#include "p3fixture.h"

namespace p3importtest {

using namespace imextest;
using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

// A calendar's rules as texts: "weekly 0", "daily 1998-05-02",
// "yearly 1970-12-25".
std::set<std::string> rulesOf(const schedule::Calendar& calendar)
{
    std::set<std::string> rules;
    for (const auto& rule : calendar.rules()) {
        const std::string start =
            rule->start().is_special()
                ? ""
                : boost::gregorian::to_iso_extended_string(rule->start().date());
        if (const auto* w = dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
            rules.insert("weekly " + std::to_string(w->weekday()));
        else if (dynamic_cast<const schedule::Yearly*>(rule.get()))
            rules.insert("yearly " + start);
        else if (dynamic_cast<const schedule::Daily*>(rule.get()))
            rules.insert("daily " + start + " x" + std::to_string(rule->count()));
        else
            rules.insert("other");
    }
    return rules;
}

}  // namespace

// A data date the directory file does not give is the one its progress
// implies, where it stayed unset: the chart drew no data date line and an
// update had no date to start from. A1010 finished with Friday 13 March
// 1998; A1020, started Monday 16 March on the calendar of every day, has
// its five days left to Friday 20, so they resume on Monday 16 March, the
// first work day after the work done, as the date the file gives
// otherwise (Sunday 15 March) stands.
TEST_F(P3ImportTest, AProjectWithoutADataDateHasTheOneItsProgressImplies)
{
    p3test::Project p = riversideProject();
    p.header.dataDate = 0;
    ASSERT_TRUE(import(p).success);
    const Storepoint& sp = *project.activeLayout()->storepoint();
    EXPECT_EQ(sp.projectStart(), day(1998, 3, 2));
    EXPECT_EQ(sp.dataDate, day(1998, 3, 16));
    EXPECT_EQ(sp.proposedDataDate, day(1998, 3, 16));
}

TEST_F(P3ImportTest, RiversideProjectImportsEndToEnd)
{
    qvtest::LogCapture log;
    const qrvimp::ImportResult result = import(riversideProject());
    ASSERT_TRUE(result.success);
    EXPECT_TRUE(result.scheduleAfterImport);
    EXPECT_EQ(ui.asked, std::vector<bool>{false});
    EXPECT_TRUE(notifier.messages().empty());

    // Project information.
    EXPECT_EQ(project.title(), "RIVR");
    EXPECT_EQ(project.description(), "Riverside Clinic");
    EXPECT_EQ(project.creationTime(), day(1997, 12, 1));
    const Storepoint& sp = *project.activeLayout()->storepoint();
    EXPECT_EQ(sp.projectStart(), day(1998, 3, 2));
    EXPECT_EQ(sp.dataDate, day(1998, 3, 15));
    EXPECT_EQ(sp.proposedDataDate, day(1998, 3, 15));
    EXPECT_TRUE(project.activeLayout()->statusOnCurrent());

    // Calendars: the hidden one is left out, names are made unique.
    std::vector<std::string> names;
    for (const auto& c : schedule().calendars())
        names.push_back(c->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"Standard", "Standard(1)", "Unnamed"}));
    const auto standard = schedule().findCalendar("Standard");
    ASSERT_TRUE(standard);
    EXPECT_EQ(
        rulesOf(*standard),
        (std::set<std::string>{"weekly 0", "weekly 6", "yearly 1970-12-25", "yearly 1970-07-04",
                               "yearly 1970-11-01", "daily 1998-05-02 x1", "daily 1998-05-03 x1",
                               "daily 1998-05-04 x1",
                               // 4 July 1998 is a Saturday, 1 November a Sunday.
                               "daily 1998-07-03 x1", "daily 1998-11-02 x1"}));
    EXPECT_EQ(rulesOf(*schedule().findCalendar("Standard(1)")),
              (std::set<std::string>{"daily 1998-04-10 x1"}));
    // Saturdays work in this one: its 4 July stays where it is.
    EXPECT_EQ(rulesOf(*schedule().findCalendar("Unnamed")),
              (std::set<std::string>{"weekly 0", "yearly 1970-07-04"}));
    EXPECT_EQ(schedule().getDefaultCalendar(), standard);

    // Activity codes and WBS levels.
    EXPECT_EQ(codeNames(), (std::vector<wxString>{"Responsibility", "AREA", "WBS Level 1",
                                                  "WBS Level 2", "WBS Level 3"}));
    EXPECT_EQ(codeValues("Responsibility"), (std::vector<wxString>{"Contractor", "Owner", "03"}));
    EXPECT_EQ(codeValues("AREA"), (std::vector<wxString>{"North 1", "North 2"}));
    EXPECT_EQ(codeValues("WBS Level 1"), (std::vector<wxString>{"Building"}));
    EXPECT_EQ(codeValues("WBS Level 2"), (std::vector<wxString>{"Foundations"}));
    EXPECT_EQ(codeValues("WBS Level 3"), (std::vector<wxString>{"02"}));
    EXPECT_EQ(shownCodes(), (std::vector<wxString>{"Responsibility", "AREA"}));

    // Activities.
    EXPECT_EQ(schedule().activityCount(), 4u);
    const Activity& a1000 = activity("A1000");
    EXPECT_EQ(a1000.getDescription(), "Site preparation");
    EXPECT_EQ(a1000.getType(), Activity::Task);
    EXPECT_EQ(a1000.currentStart(), day(1998, 3, 2));
    EXPECT_EQ(a1000.currentFinish(), day(1998, 3, 7));
    EXPECT_TRUE(a1000.actualStart().is_special());
    EXPECT_EQ(a1000.duration(), (schedule::BaseSpan{5, schedule::Day}));
    EXPECT_EQ(a1000.totalFloat(), (schedule::BaseSpan{2, schedule::Day}));
    EXPECT_EQ(a1000.freeFloat(), (schedule::BaseSpan{1, schedule::Day}));
    EXPECT_EQ(calendarOf("A1000"), "Standard");

    const Activity& a1010 = activity("A1010");
    EXPECT_EQ(a1010.actualStart(), day(1998, 3, 9));
    EXPECT_EQ(a1010.actualFinish(), day(1998, 3, 14));
    EXPECT_TRUE(a1010.currentStart().is_special());

    const Activity& a1020 = activity("A1020");
    EXPECT_EQ(a1020.getConstraint().type, Constraint::StartNoEarlier);
    EXPECT_EQ(a1020.getConstraint().datetime, day(1998, 3, 16));
    EXPECT_EQ(a1020.currentStart(), day(1998, 3, 16));
    EXPECT_EQ(a1020.currentFinish(), day(1998, 3, 21));
    EXPECT_EQ(calendarOf("A1020"), "Standard(1)");

    const Activity& m1030 = activity("M1030");
    EXPECT_EQ(m1030.getType(), Activity::FinishMilestone);
    EXPECT_EQ(m1030.currentFinish(), day(1998, 6, 11));
    EXPECT_EQ(m1030.currentStart(), day(1998, 6, 11));

    // Code values, and the WBS values down to the deepest level.
    const ActivityManager& s = schedule();
    EXPECT_EQ(s.codeValueOf("A1000", "Responsibility"), "Owner");
    EXPECT_EQ(s.codeValueOf("A1000", "AREA"), "North 1");
    EXPECT_EQ(s.codeValueOf("A1010", "Responsibility"), "Contractor");
    EXPECT_EQ(s.codeValueOf("A1010", "AREA"), "North 2");
    EXPECT_EQ(s.codeValueOf("A1020", "Responsibility"), "03");
    EXPECT_EQ(s.codeValueOf("A1020", "AREA"), unassignedCodeValue);
    EXPECT_EQ(s.codeValueOf("M1030", "Responsibility"), unassignedCodeValue);
    EXPECT_EQ(s.codeValueOf("M1030", "AREA"), unassignedCodeValue);
    EXPECT_EQ(s.codeValueOf("A1000", "WBS Level 1"), "Building");
    EXPECT_EQ(s.codeValueOf("A1000", "WBS Level 2"), "Foundations");
    EXPECT_EQ(s.codeValueOf("A1000", "WBS Level 3"), "02");
    EXPECT_EQ(s.codeValueOf("A1010", "WBS Level 2"), "Foundations");
    EXPECT_EQ(s.codeValueOf("A1010", "WBS Level 3"), noneCodeValue);

    // Relationships: to a finish milestone FS becomes FF.
    std::vector<Relationship> links;
    s.listRelationships(links);
    std::set<std::string> seen;
    for (const Relationship& r : links)
        seen.insert(qrv::toUtf8(r.getPredecessor()->getId() + " " + r.typeAbbreviation() + " " +
                                r.getSuccessor()->getId()) +
                    " " + std::to_string(r.getLag().count));
    EXPECT_EQ(seen,
              (std::set<std::string>{"A1000 FS A1010 0", "A1010 SS A1020 2", "A1020 FF M1030 0"}));
    EXPECT_TRUE(
        log.contains("Could not import relationship because predecessor activity with "
                     "ID \"X9999\" could not be found",
                     google::GLOG_ERROR));
}

TEST_F(P3ImportTest, ADuplicateIdentifierNeverChangesTheEarlierActivity)
{
    qvtest::LogCapture log;
    ASSERT_TRUE(import(riversideProject()).success);
    // The second A1000 record has another description, calendar and codes.
    const Activity& a1000 = activity("A1000");
    EXPECT_EQ(a1000.getDescription(), "Site preparation");
    EXPECT_EQ(calendarOf("A1000"), "Standard");
    EXPECT_EQ(schedule().codeValueOf("A1000", "Responsibility"), "Owner");
    EXPECT_EQ(schedule().codeValueOf("A1000", "AREA"), "North 1");
    EXPECT_TRUE(log.contains("Could not import activity \"A1000\"", google::GLOG_ERROR));
}

// P3 keeps no duration at completion: a finished activity took the work
// between its actual dates on its calendar, one not started has all its
// duration still to do. A1010 (5 days planned, on "Standard", Saturdays
// and Sundays off) ran from Monday 9 to Monday 16 March 1998: 6 work days.
TEST_F(P3ImportTest, DurationsAtCompletionFollowTheProgress)
{
    p3test::Project p = riversideProject();
    for (p3test::Activity& a : p.activities)
        if (a.id == "A1010")
            a.finishDate = 19980316;
    ASSERT_TRUE(import(p).success);
    const Activity& a1010 = activity("A1010");
    ASSERT_TRUE(a1010.isFinished());
    EXPECT_EQ(a1010.actualFinish(), day(1998, 3, 17));
    EXPECT_EQ(a1010.duration(), (schedule::BaseSpan{5, schedule::Day}));
    EXPECT_EQ(a1010.atCompletionDuration(), (schedule::BaseSpan{6, schedule::Day}));
    EXPECT_EQ(a1010.percentComplete(), 100.0);
    for (const char* id : {"A1000", "A1020"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(activity(id).isNotStarted());
        EXPECT_EQ(activity(id).atCompletionDuration(), (schedule::BaseSpan{5, schedule::Day}));
        EXPECT_EQ(activity(id).percentComplete(), 0.0);
    }
}

}  // namespace p3importtest
