// The hand-written riverside file imported end to end; expected values are
// worked out by hand from the file's dates and calendars.
#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/storepoint.h"

namespace xerimporttest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using qrvimp::XerOrganization;
using namespace imextest;

namespace {

ptime day(int y, int m, int d)
{
    return ptime(date(y, m, d));
}

schedule::BaseSpan days(int n)
{
    return schedule::BaseSpan(n, schedule::Day);
}

struct ExpectedActivity {
    const char* id;
    const char* description;
    Activity::Type type;
    ptime start;
    ptime finish;
    int duration;
    int atCompletion;
    int remaining;
    int totalFloat;
    int freeFloat;
    const char* calendar;
    bool ownCalendar;
};

TEST(XerImport, RiversideOrganisedByWbs)
{
    ImportFixture f;
    const qrvimp::ImportResult result = f.importFile(riversidePath());
    ASSERT_TRUE(result.success);
    EXPECT_FALSE(result.scheduleAfterImport);
    EXPECT_EQ(f.ui.fileQuestions.at(0).first, "Import XER file...");
    EXPECT_EQ(f.ui.fileQuestions.at(0).second, "XER Files|*.xer");
    EXPECT_EQ(f.ui.offeredCodeTypes,
              (std::vector<wxString>{"Phase", "Area", "Responsibility", "Crew", "Spare"}));

    // Header.
    EXPECT_EQ(f.project.title(), "Riverside Clinic");
    EXPECT_EQ(f.project.description(), "Riverside Clinic");
    const Storepoint& storepoint = *f.project.activeLayout()->storepoint();
    EXPECT_EQ(storepoint.getName(), "Storepoint 1");
    EXPECT_EQ(storepoint.projectStart(), ptime(date(2024, 3, 4), hours(8)));
    EXPECT_EQ(storepoint.dataDate, ptime(date(2024, 3, 18), hours(17)));
    EXPECT_EQ(storepoint.proposedDataDate, storepoint.dataDate);
    EXPECT_TRUE(f.project.activeLayout()->statusOnCurrent());

    // Calendars: globals first, then project ones; the resource calendar
    // stays out.
    ActivityManager& s = f.schedule();
    std::vector<std::string> names;
    for (const auto& c : s.calendars())
        names.push_back(c->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"Standard 5 Day", "Site 6 Day", "Round the Clock"}));
    ASSERT_TRUE(s.getDefaultCalendar());
    EXPECT_EQ(s.getDefaultCalendar()->getName(), "Standard 5 Day");

    const ExpectedActivity expected[] = {
        {"A1000", "Site survey", Activity::Task, day(2024, 3, 4), day(2024, 3, 9), 5, 5, 0, 0, 0,
         "Standard 5 Day", true},
        {"A1010", "Excavation \xE2\x80\x93 Baugrube Nord", Activity::Task, day(2024, 3, 11),
         day(2024, 3, 22), 6, 10, 4, 2, 2, "Site 6 Day", true},
        // Not started: the remaining duration reads as the original.
        {"A1020",
         "Pour footings \xE2\x80\x93 Bauteil S\xC3\xBC"
         "d",
         Activity::Task, day(2024, 3, 22), day(2024, 3, 31), 6, 7, 6, 2, 1, "Site 6 Day", true},
        {"A1030", "Frame complete", Activity::FinishMilestone, day(2024, 4, 6), day(2024, 4, 6), 0,
         0, 0, 0, 0, "Standard 5 Day", false},
        // A 24-hour calendar: 48 hours of free float are two of its days.
        {"A1040", "Dewatering", Activity::Task, day(2024, 3, 23), day(2024, 3, 25), 2, 2, 2, 2, 2,
         "Round the Clock", true},
        // The second "A1000" of the file gets an identifier of its own. It
        // states no floats: a schedule run's. From the first day after the
        // data date (Monday 18 March, 17:00), Tuesday 19, it ends with
        // Wednesday 20 on its calendar of every day; the project ends
        // with Thursday 28 March (A1020: six days of the Site 6 Day
        // calendar from its Start No Earlier on Friday 22), eight days
        // later.
        {"A1050", "Survey of the annex", Activity::Task, day(2024, 3, 25), day(2024, 3, 27), 2, 2,
         2, 8, 8, "Round the Clock", true},
    };
    ASSERT_EQ(s.activityCount(), 7u);
    for (const ExpectedActivity& e : expected) {
        SCOPED_TRACE(e.id);
        const Activity& a = f.activity(e.id);
        EXPECT_EQ(a.getDescription(), wxString::FromUTF8(e.description));
        EXPECT_EQ(a.getType(), e.type);
        EXPECT_EQ(a.currentStart(), e.start);
        EXPECT_EQ(a.currentFinish(), e.finish);
        EXPECT_EQ(a.duration(), days(e.duration));
        EXPECT_EQ(a.atCompletionDuration(), days(e.atCompletion));
        EXPECT_EQ(a.remainingDuration(), days(e.remaining));
        EXPECT_EQ(a.totalFloat(), days(e.totalFloat));
        EXPECT_EQ(a.freeFloat(), days(e.freeFloat));
        EXPECT_EQ(f.calendarName(e.id), e.calendar);
        EXPECT_EQ(f.hasOwnCalendar(e.id), e.ownCalendar);
    }

    // Progress.
    const Activity& survey = f.activity("A1000");
    EXPECT_TRUE(survey.isFinished());
    EXPECT_EQ(survey.actualStart(), day(2024, 3, 4));
    EXPECT_EQ(survey.actualFinish(), day(2024, 3, 9));
    const Activity& excavation = f.activity("A1010");
    EXPECT_TRUE(excavation.isStarted());
    EXPECT_FALSE(excavation.isFinished());
    EXPECT_EQ(excavation.earlyStart(), day(2024, 3, 18));
    EXPECT_TRUE(f.activity("A1020").isNotStarted());

    // Constraints keep the day of their date.
    EXPECT_EQ(f.activity("A1020").getConstraint().type, Constraint::StartNoEarlier);
    EXPECT_EQ(f.activity("A1020").getConstraint().datetime, day(2024, 3, 22));
    EXPECT_EQ(f.activity("A1030").getConstraint().type, Constraint::FinishNoLater);
    EXPECT_EQ(f.activity("A1030").getConstraint().datetime, day(2024, 4, 5));
    EXPECT_EQ(f.activity("A1000").getConstraint().type, Constraint::AsSoonAsPossible);

    // The task without a code and with an unreadable early start.
    const Activity& unnamed = f.activity("A1060");
    EXPECT_EQ(unnamed.getDescription(), "Unnamed");
    EXPECT_TRUE(unnamed.earlyStart().is_not_a_date_time());
    EXPECT_EQ(unnamed.earlyFinish(), day(2024, 4, 4));
    EXPECT_EQ(unnamed.duration(), days(1));

    // WBS codes: one code per level, siblings in seq_num order as text
    // ("10" before "2").
    std::vector<wxString> codes;
    s.listActivityCodeNames(codes);
    EXPECT_EQ(codes, (std::vector<wxString>{"WBS Level 1", "WBS Level 2", "WBS Level 3"}));
    EXPECT_EQ(s.codeValues("WBS Level 2"), (CodeValueList{"Construction", "Design"}));
    const struct {
        const char* id;
        const char* level1;
        const char* level2;
        const char* level3;
    } wbs[] = {
        {"A1000", "Riverside Clinic", "Design", "<none>"},
        {"A1010", "Riverside Clinic", "Construction", "Foundations"},
        {"A1030", "Riverside Clinic", "Construction", "<none>"},
        {"A1040", "Riverside Clinic", "<none>", "<none>"},
        {"A1050", "Riverside Clinic", "Design", "<none>"},
        // A WBS node the file does not hold: no value at all.
        {"A1060", "<unassigned>", "<unassigned>", "<unassigned>"},
    };
    for (const auto& w : wbs) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(s.codeValueOf(wxString(w.id), "WBS Level 1"), w.level1);
        EXPECT_EQ(s.codeValueOf(wxString(w.id), "WBS Level 2"), w.level2);
        EXPECT_EQ(s.codeValueOf(wxString(w.id), "WBS Level 3"), w.level3);
    }
    // Every WBS level is shown.
    EXPECT_EQ(f.project.activeLayout()->shownCodeOptions().size(), 3u);
}

TEST(XerImport, RiversideRelationships)
{
    ImportFixture f;
    qvtest::LogCapture log;
    ASSERT_TRUE(f.importFile(riversidePath()).success);

    std::vector<Relationship> links;
    f.schedule().listRelationships(links);
    std::vector<std::string> described;
    for (const Relationship& r : links)
        described.push_back(std::string(r.getPredecessor()->getId().utf8_str()) + " " +
                            std::string(r.typeAbbreviation().utf8_str()) + " " +
                            std::to_string(r.getLag().count) + " " +
                            std::string(r.getSuccessor()->getId().utf8_str()));
    std::sort(described.begin(), described.end());
    EXPECT_EQ(described, (std::vector<std::string>{
                             "A1000 FS 0 A1010",
                             // 16 hours of the predecessor's 8-hour days.
                             "A1010 SS 2 A1020",
                             "A1020 FF -1 A1030",
                             // Unknown type text: left unset; 4.5 hours are no day.
                             "A1030 Unknown 0 A1060",
                             // 24 hours of a 24-hour calendar.
                             "A1040 SF 1 A1020",
                             // The relationship of the second "A1000" goes to its own
                             // activity.
                             "A1050 FS 0 A1030",
                         }));
    for (const Relationship& r : links)
        EXPECT_EQ(r.getLag().unit, schedule::Day);
    EXPECT_TRUE(log.contains("No corresponding quorvia activity matches this xer task id",
                             google::GLOG_ERROR));
    EXPECT_TRUE(
        log.contains("Relationship already exists (A1000 <=FS=> A1010)", google::GLOG_ERROR));
}

TEST(XerImport, RiversideCalendarsKeepTheirDaysOff)
{
    ImportFixture f;
    ASSERT_TRUE(f.importFile(riversidePath()).success);
    const auto weekdays = [](const schedule::Calendar& c) {
        std::vector<int> out;
        for (const auto& rule : c.rules())
            if (auto w = std::dynamic_pointer_cast<schedule::InternalWeekly>(rule))
                out.push_back(w->weekday());
        return out;
    };
    const auto holidays = [](const schedule::Calendar& c) {
        std::vector<ptime> out;
        for (const auto& rule : c.rules())
            if (std::dynamic_pointer_cast<schedule::Daily>(rule))
                out.push_back(rule->start());
        return out;
    };
    const auto& calendars = f.schedule().calendars();
    ASSERT_EQ(calendars.size(), 3u);
    EXPECT_EQ(weekdays(*calendars[0]), (std::vector<int>{0, 6}));
    EXPECT_EQ(holidays(*calendars[0]), (std::vector<ptime>{day(2024, 3, 29)}));
    // The site calendar starts from the standard one, works Saturdays, and
    // keeps the inherited holiday although its own text lists work on it.
    EXPECT_EQ(weekdays(*calendars[1]), (std::vector<int>{0}));
    EXPECT_EQ(holidays(*calendars[1]), (std::vector<ptime>{day(2024, 3, 29)}));
    EXPECT_TRUE(calendars[2]->rules().empty());
}

TEST(XerImport, RiversideOrganisedByActivityCodes)
{
    ImportFixture g;
    g.ui.choice = qrvimp::XerChoice{XerOrganization::ByActivityCodes, {"Phase", "Area"}};
    ASSERT_TRUE(g.importFile(riversidePath()).success);
    ActivityManager& s = g.schedule();

    std::vector<wxString> codes;
    s.listActivityCodeNames(codes);
    EXPECT_EQ(codes, (std::vector<wxString>{"Phase", "Area", "Responsibility", "Crew", "Spare"}));
    EXPECT_EQ(s.codeValues("Phase"), (CodeValueList{"Design", "Build"}));
    // "<none>" and the empty name are never listed values.
    EXPECT_EQ(s.codeValues("Area"), (CodeValueList{"North"}));
    EXPECT_TRUE(s.codeValues("Responsibility").empty());

    EXPECT_EQ(s.codeValueOf(wxString("A1000"), "Phase"), "Design");
    EXPECT_EQ(s.codeValueOf(wxString("A1010"), "Phase"), "Build");
    EXPECT_EQ(s.codeValueOf(wxString("A1010"), "Area"), "North");
    EXPECT_EQ(s.codeValueOf(wxString("A1020"), "Area"), "<none>");
    EXPECT_EQ(s.codeValueOf(wxString("A1000"), "Responsibility"), "<none>");
    // The assignment of the second "A1000" reaches its own activity.
    EXPECT_EQ(s.codeValueOf(wxString("A1050"), "Phase"), "Design");
    EXPECT_EQ(s.codeValueOf(wxString("A1040"), "Phase"), "<unassigned>");

    // No WBS codes; only the ticked types are shown.
    std::vector<wxString> shown;
    for (const CodeOption& option : g.project.activeLayout()->shownCodeOptions())
        shown.push_back(option.codeName());
    EXPECT_EQ(shown, (std::vector<wxString>{"Phase", "Area"}));
    // The header is read in this mode too.
    EXPECT_EQ(g.project.title(), "Riverside Clinic");
}

TEST(XerImport, ProblemsAreReportedOnceAtTheEnd)
{
    ImportFixture f;
    ASSERT_TRUE(f.importFile(riversidePath()).success);
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    const auto& message = f.notifier.messages()[0];
    EXPECT_EQ(message.caption, "XER Import");
    EXPECT_TRUE(message.message.StartsWith("The XER file was imported, but 3 "));
    // A row that leaves out its last, empty values, as writers do, is whole.
    EXPECT_EQ(message.message.Find("A1030"), wxNOT_FOUND);
    EXPECT_NE(message.message.Find("TASK A1000: the activity ID is used by an earlier task; this "
                                   "task (task_id 2006) is imported as A1050"),
              wxNOT_FOUND);
    EXPECT_NE(message.message.Find("early_start_date \"2024-13-45 08:00\" is not a date"),
              wxNOT_FOUND);
    EXPECT_NE(message.message.Find("task_id \"9999\""), wxNOT_FOUND);
}

TEST(XerImport, ProgressRunsFromReadingToRelationships)
{
    ImportFixture f;
    ASSERT_TRUE(f.importFile(riversidePath()).success);
    ASSERT_FALSE(f.ui.progress.empty());
    EXPECT_EQ(f.ui.progress.front().second, "Importing XER: Reading file");
    int last = 0;
    bool activities = false;
    bool relationships = false;
    for (const auto& [value, message] : f.ui.progress) {
        EXPECT_GE(value, last);
        EXPECT_LT(value, 100);
        last = value;
        activities |= message == "Creating activities";
        relationships |= message == "Creating relationships";
    }
    EXPECT_TRUE(activities);
    EXPECT_TRUE(relationships);
    EXPECT_EQ(f.ui.progressShown, 1);
    // The progress display goes with the import.
    EXPECT_FALSE(f.ui.progressOpen);
}

}  // namespace

}  // namespace xerimporttest
