/*
 * Checks that the activities of a schedule survive being written to XML and read back, and how
 * elements of older versions, in other attribute orders or with faulty values are read. Schedule
 * builds a varied schedule, writeSchedule and readSchedule pass it through its sections, and
 * readOne reads a single element. Calendars have to be read before the activities that name them,
 * and activities before the relationships that join them. Code values travel beside the schedule,
 * through callbacks. Tests that compare a saved undated constraint fix the clock, because the day
 * of the save is written for it.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "../model/managercompare.h"
#include "base/clock.h"
#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "layout/valueerror.h"
#include "logcapture.h"
#include "model/activitymanager.h"
#include "projectfile/activitysection.h"
#include "projectfile/calendarsection.h"
#include "projectfile/relationshipsection.h"
#include "sectiontestsupport.h"

namespace activitysectiontest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using schedule::BaseSpan;
using sectiontest::printed;
using sectiontest::Xml;

namespace {

ptime at(int y, int m, int d, int h = 0, int min = 0)
{
    return ptime(date(y, m, d), hours(h) + boost::posix_time::minutes(min));
}

// Days count from Sunday as 0, so 6 and 0 take Saturday and Sunday out. The name is what activity
// elements refer to in calendarName.
std::shared_ptr<schedule::Calendar> fiveDayCalendar(const std::string& name)
{
    auto c = std::make_shared<schedule::Calendar>(name);
    c->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
    c->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    return c;
}

// A schedule with every kind of activity, every field set somewhere, and
// every relationship type.
class Schedule {
public:
    // Calendars come first, then the activities, then calendar assignments and relationships,
    // because the last two work on pointers that findActivity gives for activities already in the
    // manager. Each construction gives the same schedule, so two objects can serve as the original
    // and the expected one.
    Schedule() : manager(schedule::Day)
    {
        auto fiveDay = fiveDayCalendar("5 Day");
        fiveDay->addNonWork(std::make_shared<schedule::Daily>(
            date(2024, 12, 25), date(boost::gregorian::pos_infin), 1, 1));
        auto sevenDay = std::make_shared<schedule::Calendar>("7 Day");
        manager.addCalendar(fiveDay);
        manager.addCalendar(sevenDay);
        manager.setDefaultCalendar(fiveDay);

        // Started, not finished, with all eight dates.
        Activity a10("A10", schedule::Day);
        // Letters outside ASCII test the encoding; quotes, angle brackets and the ampersand test
        // the escaping of attribute text.
        a10.setDescription(wxString::FromUTF8("Übergabe – 東京 \"quoted\" <tag> & more"));
        // A line break and a tab inside an attribute must be written as character references,
        // because an XML parser turns raw ones into blanks.
        a10.setNotes(wxString::FromUTF8("line one\nline two\ttabbed"));
        a10.setCurrentStart(at(2024, 3, 4, 8));
        a10.setCurrentFinish(at(2024, 3, 9));
        a10.setActualStart(at(2024, 3, 4, 8));
        a10.setEarlyStart(at(2024, 3, 4));
        a10.setEarlyFinish(at(2024, 3, 8, 17, 30));
        a10.setLateStart(at(2024, 3, 6));
        a10.setLateFinish(at(2024, 3, 12));
        a10.setDuration({5, schedule::Day});
        a10.setAtCompletionDuration({6, schedule::Day});
        a10.setRemainingDuration({3, schedule::Day});
        a10.setFreeFloat({0, schedule::Day});
        a10.setTotalFloat({-2, schedule::Day});
        a10.setConstraint(Constraint(Constraint::StartNoEarlier, at(2024, 3, 4, 8)));
        a10.setTotalCost(1234.5);
        // 0.1 has no exact binary form, so it is written with 17 significant digits
        // (0.10000000000000001) and reads back as the same double. The true marks the amount as
        // given explicitly.
        a10.setBilled(0.1, true);
        a10.setCostAccount(7);
        a10.setOnLongestPath(true);
        // The microseconds show that the creation time is written with its fraction and not cut to
        // seconds.
        a10.setCreationTime(at(2023, 11, 30, 14, 5) + boost::posix_time::microseconds(123456));
        add(a10);

        // A start milestone not started, with a constraint without date:
        // it must come back neither started nor dated.
        Activity a20("A20", schedule::Day);
        a20.setType(Activity::StartMilestone);
        a20.setCurrentStart(at(2024, 3, 1, 8));
        a20.setConstraint(Constraint(Constraint::MustStartOn, ptime()));
        add(a20);

        // A finished finish milestone.
        Activity a30("A30", schedule::Day);
        a30.setType(Activity::FinishMilestone);
        a30.setCurrentFinish(at(2024, 3, 15, 17));
        a30.setActualFinish(at(2024, 3, 15, 17));
        add(a30);

        Activity a40("A40", schedule::Day);
        a40.setType(Activity::StartFlag);
        a40.setCurrentStart(at(2024, 3, 4));
        add(a40);
        Activity a50("A50", schedule::Day);
        a50.setType(Activity::FinishFlag);
        a50.setCurrentFinish(at(2024, 3, 20));
        add(a50);
        Activity a60("A60", schedule::Day);
        a60.setType(Activity::Hammock);
        a60.setCurrentStart(at(2024, 3, 4));
        a60.setCurrentFinish(at(2024, 3, 20));
        add(a60);

        // Finished, in hours, on the default calendar by assignment.
        Activity a70("A70", schedule::Hour);
        a70.setCurrentStart(at(2024, 3, 11, 8));
        a70.setCurrentFinish(at(2024, 3, 11, 16));
        a70.setActualStart(at(2024, 3, 11, 8));
        a70.setActualFinish(at(2024, 3, 11, 16));
        a70.setDuration({8, schedule::Hour});
        a70.setAtCompletionDuration({8, schedule::Hour});
        a70.setTotalCost(400.0);
        a70.setConstraint(Constraint(Constraint::FinishNoLater, at(2024, 3, 29, 17)));
        add(a70);

        // No duration and not started: must not come back finished.
        Activity a80("B-80", schedule::Week);
        a80.setDuration({0, schedule::Week});
        a80.setCurrentStart(at(2024, 3, 25));
        a80.setCurrentFinish(at(2024, 3, 25));
        a80.setConstraint(Constraint(Constraint::AsLateAsPossible, ptime()));
        add(a80);

        manager.setActivityCalendar(manager.findActivity("A10"), sevenDay);
        // The five-day calendar is already the default, but an assigned calendar is a different
        // state from following the default: the first is written by name, the second as an empty
        // name.
        manager.setActivityCalendar(manager.findActivity("A70"), fiveDay);

        // Related in the order the schedule lists them (each predecessor's
        // successors in turn), so that both lists read back in order.
        relate("A10", "A30", Relationship::StartToFinish, {0, schedule::Day});
        relate("A10", "A60", Relationship::StartToStart, {0, schedule::Day});
        relate("A10", "A70", Relationship::FinishToStart, {2, schedule::Day});
        relate("A10", "B-80", Relationship::StartToStart, {-1, schedule::Day});
        relate("A20", "A10", Relationship::StartToStart, {0, schedule::Day});
        relate("A70", "A50", Relationship::FinishToFinish, {4, schedule::Hour});
        relate("A70", "A60", Relationship::FinishToFinish, {0, schedule::Day});
        relate("A70", "B-80", Relationship::FinishToFinish, {1, schedule::Week});
    }

    void add(const Activity& a) { ASSERT_TRUE(manager.addActivity(a)); }
    // Only RelateAdded passes, so a relationship that is not added as a new one fails at once and
    // does not leave the schedule thinner than the tests assume.
    void relate(const char* p, const char* s, Relationship::Type type, BaseSpan lag)
    {
        Relationship r(manager.findActivity(p), manager.findActivity(s));
        r.setType(type);
        r.setLag(lag);
        ASSERT_EQ(manager.relate(r, true), ActivityManager::RelateAdded) << p << " " << s;
    }

    ActivityManager manager;
};

// The storepoint's schedule sections in their order.
void writeSchedule(TiXmlElement& storepoint, const ActivityManager& m, const CodeValuesOf& codes)
{
    writeCalendars(storepoint, m);
    writeActivities(storepoint, m, codes);
    writeRelationships(storepoint, m);
}

void readSchedule(const TiXmlElement& storepoint, const char* version, ActivityManager& m,
                  const SetCodeValues& codes)
{
    const QuorviaVersion v(version);
    ASSERT_TRUE(readCalendars(storepoint, v, m));
    // The default calendar is set here by name, after the calendars exist and before the
    // activities are read, since an activity with an empty calendarName follows it.
    m.setDefaultCalendar(m.findCalendar("5 Day"));
    ASSERT_TRUE(readActivities(storepoint, v, m, schedule::Day, codes));
    ASSERT_TRUE(readRelationships(storepoint, v, m));
}

// Finds the activity by its exact identifier; gives null when there is no activities section or no
// such element in it.
const TiXmlElement* activityElement(const TiXmlElement& storepoint, const char* id)
{
    const TiXmlElement* all = storepoint.FirstChildElement("activities");
    for (const TiXmlElement* e = all ? all->FirstChildElement("activity") : nullptr; e;
         e = e->NextSiblingElement("activity"))
        if (e->Attribute("id") && std::string(e->Attribute("id")) == id)
            return e;
    return nullptr;
}

// One activity element read on its own.
Activity readOne(const std::string& xml, const char* version, const ActivityManager* manager,
                 CodeValueMap* codes = nullptr)
{
    const Xml parsed(xml);
    CodeValueMap values;
    std::string calendarName;
    // A null manager stands for reading without a schedule: calendar names cannot be looked up,
    // and derived dates count all time as work.
    Activity a = readActivityElement(parsed.root(), values, QuorviaVersion(version), schedule::Day,
                                     calendarName, manager);
    if (codes)
        *codes = values;
    return a;
}

}  // namespace

TEST(ActivitySection, WholeScheduleRoundTrips)
{
    // Saved on 11 June 2024: the constraints without a date come back on
    // that day.
    const qrv::FixedClock savedOn(at(2024, 6, 11, 15, 20));
    const qrv::ScopedClock clock(savedOn);
    const Schedule original;
    Schedule expected;
    // The undated constraints of the original are saved with the day of the save, so the expected
    // schedule gets 11 June 2024 in their place before the comparison.
    qvtest::dateUndatedConstraints(expected.manager, date(2024, 6, 11));
    const std::map<wxString, CodeValueMap> codes = {
        {"A10", {{"Phase", "Design"}, {wxString::FromUTF8("Bereich"), ""}}},
        {"A70", {{"Phase", "Build"}}},
    };
    TiXmlElement storepoint("storepoint");
    writeSchedule(storepoint, original.manager, [&codes](const Activity& a) {
        const auto found = codes.find(a.getId());
        // An activity without an entry answers with an empty map, so the writer can ask for each
        // one.
        return found == codes.end() ? CodeValueMap() : found->second;
    });

    // Printed and parsed again, as the file does.
    const Xml parsed(printed(storepoint));
    ActivityManager read(schedule::Day);
    std::map<wxString, CodeValueMap> readCodes;
    readSchedule(parsed.root(), "0.54", read,
                 [&readCodes](const wxString& id, const CodeValueMap& values) {
                     // The callback also comes for activities without codes; those are skipped so
                     // that the map can be compared with the one expected.
                     if (!values.empty())
                         readCodes[id] = values;
                 });

    EXPECT_TRUE(qvtest::sameManager(expected.manager, read));
    // Both activities use the five-day calendar, but only A70 was assigned it, and that difference
    // has to survive the file.
    EXPECT_FALSE(read.usesDefaultCalendar(read.findActivity("A70")));
    EXPECT_TRUE(read.usesDefaultCalendar(read.findActivity("A20")));
    // An empty code value is an unassigned one.
    const std::map<wxString, CodeValueMap> expectedCodes = {
        {"A10", {{"Phase", "Design"}, {wxString::FromUTF8("Bereich"), "<unassigned>"}}},
        {"A70", {{"Phase", "Build"}}},
    };
    EXPECT_EQ(readCodes, expectedCodes);

    // Saving the loaded schedule gives the same text again.
    TiXmlElement again("storepoint");
    writeSchedule(again, read, [&readCodes](const Activity& a) {
        const auto found = readCodes.find(a.getId());
        return found == readCodes.end() ? CodeValueMap() : found->second;
    });
    TiXmlElement originalAgain("storepoint");
    // Written from the expected schedule and its codes, which already hold the save day and the
    // placeholder for the empty code value, so the second save is held against what the first
    // reading had to produce.
    writeSchedule(originalAgain, expected.manager, [&expectedCodes](const Activity& a) {
        const auto found = expectedCodes.find(a.getId());
        return found == expectedCodes.end() ? CodeValueMap() : found->second;
    });
    // Compared with == inside EXPECT_TRUE, so a failure prints the short message and not two whole
    // documents.
    EXPECT_TRUE(printed(again) == printed(originalAgain)) << "saved again, the text differs";
}

TEST(ActivitySection, WhatAnElementHolds)
{
    const qrv::FixedClock savedOn(at(2024, 6, 11, 15, 20));
    const qrv::ScopedClock clock(savedOn);
    const Schedule s;
    TiXmlElement storepoint("storepoint");
    writeActivities(storepoint, s.manager);

    const TiXmlElement* a10 = activityElement(storepoint, "A10");
    ASSERT_TRUE(a10);
    // The order of attributes is part of the expectation. startType is Actual because an actual
    // start is set, finishType is Early because no actual finish is, and that date is left out.
    // actualDuration repeats the duration at completion, both 6 days, while duration stays 5.
    EXPECT_EQ(printed(*a10),
              "<activity id=\"A10\" type=\"Task\" description='Übergabe – 東京 &quot;quoted&quot; "
              "&lt;tag&gt; &amp; more' creationTime=\"20231130T140500.123456\" "
              "totalCost=\"1234.5\" billed=\"0.10000000000000001\" explicit=\"true\" "
              "currentStart=\"20240304T080000\" currentFinish=\"20240309T000000\" "
              "actualStart=\"20240304T080000\" earlyStart=\"20240304T000000\" "
              "earlyFinish=\"20240308T173000\" lateStart=\"20240306T000000\" "
              "lateFinish=\"20240312T000000\" startType=\"Actual\" finishType=\"Early\" "
              "duration=\"5 days\" actualDuration=\"6 days\" durationAtCompletion=\"6 days\" "
              "remainingDuration=\"3 days\" calendarName=\"7 Day\" costaccount=\"7\" "
              "notes=\"line one&#x0A;line two&#x09;tabbed\" freeFloat=\"0 days\" "
              "totalFloat=\"-2 days\" baseunit=\"Days\" longest_path=\"true\">"
              "<constraint type=\"StartNoEarlier\" datetime=\"20240304T080000\" /></activity>");

    // Unset dates are left out; a constraint without date carries the day
    // of the save, as the date alone; a finished activity that is not
    // billed explicitly is billed its cost.
    const TiXmlElement* a20 = activityElement(storepoint, "A20");
    ASSERT_TRUE(a20);
    EXPECT_FALSE(a20->Attribute("actualStart"));
    EXPECT_FALSE(a20->Attribute("earlyStart"));
    // Empty means that the activity follows the default calendar; A70 below was assigned one and
    // carries its name.
    EXPECT_STREQ(a20->Attribute("calendarName"), "");
    EXPECT_STREQ(a20->FirstChildElement("constraint")->Attribute("datetime"), "20240611");
    const TiXmlElement* a70 = activityElement(storepoint, "A70");
    ASSERT_TRUE(a70);
    EXPECT_STREQ(a70->Attribute("billed"), "400");
    EXPECT_STREQ(a70->Attribute("explicit"), "false");
    // The remaining duration was not set, so zero is written, in the activity's own unit of hours.
    EXPECT_STREQ(a70->Attribute("remainingDuration"), "0 hours");
    EXPECT_STREQ(a70->Attribute("calendarName"), "5 Day");
    EXPECT_STREQ(a70->Attribute("finishType"), "Actual");
}

// Other writers (and the clipboard) may list the attributes in any order:
// an element reads the same whatever the order.
TEST(ActivitySection, AttributesReadInAnyOrder)
{
    const Schedule s;
    TiXmlElement storepoint("storepoint");
    writeActivities(storepoint, s.manager);
    const TiXmlElement* a10 = activityElement(storepoint, "A10");
    ASSERT_TRUE(a10);
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const TiXmlAttribute* a = a10->FirstAttribute(); a; a = a->Next())
        attributes.emplace_back(a->Name(), a->Value());
    ASSERT_GT(attributes.size(), 20u);

    // Builds the element anew with the attributes in the given order, reads it and writes the
    // result. The writer puts attributes in its own order, so the text does not depend on the
    // order read, only on the values.
    auto reread = [&](const std::vector<std::pair<std::string, std::string>>& order) {
        TiXmlElement element("activity");
        for (const auto& [name, value] : order)
            element.SetAttribute(name, value);
        // The constraint is a child element and has to be copied as well, since an activity
        // without one is refused. InsertEndChild adds a copy, so the source stays whole.
        for (const TiXmlNode* child = a10->FirstChild(); child; child = child->NextSibling())
            element.InsertEndChild(*child);
        CodeValueMap codes;
        std::string calendarName;
        const Activity read = readActivityElement(element, codes, QuorviaVersion("0.54"),
                                                  schedule::Day, calendarName, &s.manager);
        EXPECT_EQ(calendarName, "7 Day");
        TiXmlElement written("activities");
        writeActivityElement(written, read, codes, nullptr);
        return printed(written);
    };
    const std::string expected = reread(attributes);
    // Makes sure that the reading kept the text at all; equal results that had all lost it would
    // pass the comparisons below.
    EXPECT_NE(expected.find("Übergabe"), std::string::npos);
    auto reversed = attributes;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reread(reversed), expected);
    // Pairs swapped: every other search goes round.
    auto swapped = attributes;
    // Stepping by two with i + 1 below the size leaves the last attribute of an odd number where
    // it is.
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    EXPECT_EQ(reread(swapped), expected);
}

TEST(ActivitySection, ConstraintDates)
{
    // Holds attributes enough for this version and leaves the element open, so each case can add
    // its own constraint.
    const std::string before =
        "<activity id=\"A1\" creationTime=\"20240101T000000\" totalCost=\"0\" billed=\"0\" "
        "duration=\"1 day\" durationAtCompletion=\"1 day\" remainingDuration=\"1 day\" "
        "calendarName=\"\" costaccount=\"0\">";
    struct Case {
        const char* datetime;
        ptime expected;
    };
    const Case cases[] = {
        // What earlier builds wrote for a constraint without date: it
        // opens as it was saved.
        {"not-a-date-time", ptime()},
        // What a save writes for it now: the day of the save.
        {"20240611", at(2024, 6, 11)},
        {"20240611T083000", at(2024, 6, 11, 8, 30)},
    };
    for (const Case& c : cases) {
        const Activity a = readOne(before + "<constraint type=\"MustFinishOn\" datetime=\"" +
                                       c.datetime + "\"/></activity>",
                                   "0.54", nullptr);
        EXPECT_EQ(a.getConstraint().type, Constraint::MustFinishOn);
        EXPECT_EQ(a.getConstraint().datetime, c.expected) << c.datetime;
    }
    // Every constraint element replaces the one before.
    const Activity last =
        readOne(before +
                    "<constraint type=\"StartNoLater\" datetime=\"20240101T000000\"/>"
                    "<constraint type=\"Bogus\" datetime=\"20240202T000000\"/></activity>",
                "0.54", nullptr);
    // The type is not known and falls back to AsSoonAsPossible, but the date of the same element
    // is kept: 2 February, not the 1 January of the first.
    EXPECT_EQ(last.getConstraint().type, Constraint::AsSoonAsPossible);
    EXPECT_EQ(last.getConstraint().datetime, at(2024, 2, 2));
}

TEST(ActivitySection, MissingActualDatesAreRepaired)
{
    qvtest::LogCapture log;
    // startType says Actual and finishType is absent, which is taken as finished too. Neither
    // actual date is given, so both are filled from the current dates, each with a log entry.
    const Activity a = readOne(
        "<activity id=\"A1\" creationTime=\"20240101T000000\" totalCost=\"0\" billed=\"0\" "
        "currentStart=\"20240304T080000\" currentFinish=\"20240306T170000\" startType=\"Actual\" "
        "duration=\"3 days\" actualDuration=\"3 days\" remainingDuration=\"0 days\" "
        "calendarName=\"\" costaccount=\"-1\"><constraint type=\"AsSoonAsPossible\" "
        "datetime=\"not-a-date-time\"/></activity>",
        "0.53", nullptr);
    EXPECT_TRUE(log.contains("Repairing missing actual start for activity A1 (20240304T080000)"));
    EXPECT_TRUE(log.contains("Repairing missing actual finish for activity A1 (20240306T170000)"));
    EXPECT_EQ(a.actualStart(), at(2024, 3, 4, 8));
    EXPECT_EQ(a.actualFinish(), at(2024, 3, 6, 17));
    // There is no durationAtCompletion, so actualDuration is used: 3 days.
    EXPECT_EQ(a.atCompletionDuration(), BaseSpan(3, schedule::Day));
    // The cost account of -1 is read as 0.
    EXPECT_EQ(a.getCostAccount(), 0);
    EXPECT_EQ(a.getCreationTime(), at(2024, 1, 1));

    // With "Early" nothing is repaired.
    log.clear();
    const Activity early = readOne(
        "<activity id=\"A2\" creationTime=\"20240101T000000\" totalCost=\"0\" billed=\"0\" "
        "currentStart=\"20240304T080000\" startType=\"Early\" finishType=\"Early\" "
        "duration=\"3 days\" durationAtCompletion=\"3 days\" remainingDuration=\"3 days\" "
        "calendarName=\"\" costaccount=\"0\"><constraint type=\"AsSoonAsPossible\" "
        "datetime=\"not-a-date-time\"/></activity>",
        "0.54", nullptr);
    EXPECT_FALSE(log.contains("Repairing"));
    EXPECT_FALSE(early.isStarted());
}

TEST(ActivitySection, OlderFilesDeriveTheirDates)
{
    // Weekends off; Friday 6 January 2012 to Monday 9 January with two
    // days of total float.
    ActivityManager m(schedule::Day);
    // Two calendars, so the same element can be read with weekends off and with all days worked;
    // the default one applies to an empty calendar name.
    m.addCalendar(fiveDayCalendar("5 Day"));
    m.setDefaultCalendar(m.findCalendar("5 Day"));
    m.addCalendar(std::make_shared<schedule::Calendar>("7 Day"));

    // Gives one old-style element with long dates and short spans such as 2d and 1W; only the
    // calendar name and the start and finish types vary between readings.
    const auto element = [](const char* calendar, const char* extra) {
        return std::string(
                   "<activity id=\"X1\" type=\"Task\" description=\"Old\" totalCost=\"10\" "
                   "billed=\"2.5\" start=\"Fri, 06 Jan 2012 00:00:00\" "
                   "finish=\"Mon, 09 Jan 2012 17:00:00\" duration=\"2d\" remainingDuration=\"1d\" "
                   "totalFloat=\"2d\" freeFloat=\"1W\" baseunit=\"days\" calendarName=\"") +
               calendar + "\" costaccount=\"3\" " + extra +
               "><constraint type=\"StartNoEarlier\" datetime=\"Tue, 10 Jan 2012 08:00:00\"/>"
               "</activity>";
    };

    const Activity a =
        readOne(element("", "startType=\"Actual\" finishType=\"Early\""), "0.52", &m);
    EXPECT_EQ(a.currentStart(), at(2012, 1, 6));
    EXPECT_EQ(a.currentFinish(), at(2012, 1, 10));  // the finish day counted whole
    EXPECT_EQ(a.actualStart(), at(2012, 1, 6));
    EXPECT_TRUE(a.actualLast().is_not_a_date_time());
    EXPECT_EQ(a.earlyStart(), at(2012, 1, 6));
    EXPECT_EQ(a.earlyFinish(), at(2012, 1, 10));
    // Two work days after Friday is Tuesday; two work days from Tuesday end
    // on Wednesday night.
    EXPECT_EQ(a.lateStart(), at(2012, 1, 10));
    EXPECT_EQ(a.lateFinish(), at(2012, 1, 12));
    // Friday and Monday are the work between start and finish.
    EXPECT_EQ(a.atCompletionDuration(), BaseSpan(2, schedule::Day));
    EXPECT_EQ(a.duration(), BaseSpan(2, schedule::Day));
    EXPECT_EQ(a.remainingDuration(), BaseSpan(1, schedule::Day));
    EXPECT_EQ(a.freeFloat(), BaseSpan(1, schedule::Week));
    EXPECT_EQ(a.getConstraint().type, Constraint::StartNoEarlier);
    EXPECT_EQ(a.getConstraint().datetime, at(2012, 1, 10, 8));
    EXPECT_EQ(a.billed(), 2.5);

    // In a calendar without non-work the weekend counts.
    const Activity allWork = readOne(element("7 Day", ""), "0.52", &m);
    EXPECT_EQ(allWork.actualStart(), at(2012, 1, 6));  // no "Early": started and finished
    EXPECT_EQ(allWork.actualFinish(), at(2012, 1, 10));
    // Friday the 6th plus two days is Sunday the 8th when the weekend counts; the five-day
    // calendar gave Tuesday the 10th.
    EXPECT_EQ(allWork.lateStart(), at(2012, 1, 8));
    EXPECT_EQ(allWork.atCompletionDuration(), BaseSpan(4, schedule::Day));
    // So it does without the schedule (the clipboard) or with an unknown
    // calendar.
    EXPECT_EQ(readOne(element("5 Day", ""), "0.52", nullptr).atCompletionDuration(),
              BaseSpan(4, schedule::Day));
    // An unknown name does not fall back to the default calendar, which would give 2 days: all
    // time counts as work.
    EXPECT_EQ(readOne(element("Lost", ""), "0.52", &m).atCompletionDuration(),
              BaseSpan(4, schedule::Day));

    // Missing and unreadable old values.
    const Activity sparse = readOne(
        "<activity id=\"X2\" calendarName=\"\" totalCost=\"0\" billed=\"0\" costaccount=\"0\" "
        "start=\"06/01/2012\" baseunit=\"fortnights\"><constraint/></activity>",
        "0.30", &m);
    // Old files are read leniently: a start in another format leaves the date unset, an unknown
    // unit becomes seconds and an absent duration is 0 days. Version 0.54 refuses an unknown unit
    // or an unreadable date.
    EXPECT_TRUE(sparse.currentStart().is_not_a_date_time());
    EXPECT_EQ(sparse.getBaseUnit(), schedule::Second);
    EXPECT_EQ(sparse.duration(), BaseSpan(0, schedule::Day));
}

TEST(ActivitySection, OlderFilesBeyondWhatACalendarCounts)
{
    // Seven years of seconds: far more slots than a calendar is asked to
    // count while a file is read. The dates are counted plainly instead.
    ActivityManager m(schedule::Day);
    m.addCalendar(fiveDayCalendar("5 Day"));
    m.setDefaultCalendar(m.findCalendar("5 Day"));
    qvtest::LogCapture log;
    const Activity a = readOne(
        "<activity id=\"S1\" calendarName=\"\" totalCost=\"0\" billed=\"0\" costaccount=\"0\" "
        "start=\"Fri, 06 Jan 2012 00:00:00\" finish=\"Wed, 09 Jan 2019 17:00:00\" "
        "totalFloat=\"90s\" baseunit=\"seconds\"><constraint/></activity>",
        "0.52", &m);
    EXPECT_TRUE(log.contains("Deriving the dates of activity S1 as if all time were work",
                             google::GLOG_WARNING));
    // The 17:00 is dropped and one base unit is added: a day in the day-based case before, one
    // second here. So the finish is one second after midnight of the 9th.
    EXPECT_EQ(a.currentFinish(), at(2019, 1, 9) + boost::posix_time::seconds(1));
    EXPECT_EQ(a.lateStart(), at(2012, 1, 6) + boost::posix_time::seconds(90));
    EXPECT_EQ(a.lateFinish(), at(2019, 1, 9) + boost::posix_time::seconds(91));
    // From 6 January 2012 to 9 January 2019 are 2560 days, or 221184000 seconds; with the one
    // added it is 221184001.
    EXPECT_EQ(a.atCompletionDuration(),
              BaseSpan((at(2019, 1, 9) - at(2012, 1, 6)).total_seconds() + 1, schedule::Second));
}

TEST(ActivitySection, ConstraintsOfVeryOldFiles)
{
    struct Case {
        const char* version;
        const char* constraint;
        Constraint::Type expected;
    };
    // The type names differ between 0.49 and 0.50. At 0.49 EarlyConstraint and LateConstraint are
    // read, and Mandatory makes EarlyConstraint a fixed date only when it is exactly true in lower
    // case. At 0.50 the present names are read instead. A name from the other side falls back to
    // AsSoonAsPossible.
    const Case cases[] = {
        {"0.49", "type=\"EarlyConstraint\" Mandatory=\"true\"", Constraint::MustStartOn},
        {"0.49", "type=\"EarlyConstraint\" Mandatory=\"TRUE\"", Constraint::StartNoEarlier},
        {"0.49", "type=\"LateConstraint\" Mandatory=\"true\"", Constraint::MustFinishOn},
        {"0.49", "type=\"StartNoLater\"", Constraint::AsSoonAsPossible},
        {"0.50", "type=\"StartNoLater\"", Constraint::StartNoLater},
        {"0.50", "type=\"EarlyConstraint\"", Constraint::AsSoonAsPossible},
    };
    for (const Case& c : cases) {
        const Activity a =
            readOne(std::string("<activity id=\"X\" calendarName=\"\" totalCost=\"0\" billed=\"0\" "
                                "costaccount=\"0\"><constraint ") +
                        c.constraint + " datetime=\"Tue, 10 Jan 2012 08:00:00\"/></activity>",
                    c.version, nullptr);
        EXPECT_EQ(a.getConstraint().type, c.expected) << c.version << " " << c.constraint;
        EXPECT_EQ(a.getConstraint().datetime, at(2012, 1, 10, 8));
    }
}

TEST(ActivitySection, BadElementsAreRefusedClearly)
{
    const std::string good =
        "id=\"A1\" creationTime=\"20240101T000000\" totalCost=\"0\" billed=\"0\" "
        "duration=\"1 day\" durationAtCompletion=\"1 day\" remainingDuration=\"1 day\" "
        "calendarName=\"\" costaccount=\"0\"";
    const std::string constraint =
        "<constraint type=\"AsSoonAsPossible\" datetime=\"20240101T000000\"/>";
    // Replaces the first place where from stands. It has to occur in good: otherwise find gives
    // npos and replace throws std::out_of_range. The search minds letter case, so the entry for
    // duration does not hit remainingDuration.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each entry spoils one thing in an otherwise good element, so a refusal can be put down to
    // it. Some of these forms pass in older versions: short spans such as 2d, an unknown unit and
    // a constraint without a date are accepted at 0.52 or 0.30 above, but not at 0.54. 30 February
    // has the right form and fails as a date.
    const std::string bad[] = {
        "<activity " + good + "/>",  // no constraint
        "<activity " + replaced("calendarName=\"\"", "") + ">" + constraint + "</activity>",
        "<activity " + replaced("totalCost=\"0\"", "totalCost=\"lots\"") + ">" + constraint +
            "</activity>",
        "<activity " + replaced("billed=\"0\"", "") + ">" + constraint + "</activity>",
        "<activity " + replaced("costaccount=\"0\"", "costaccount=\"1.5\"") + ">" + constraint +
            "</activity>",
        "<activity " + replaced("creationTime=\"20240101T000000\"", "") + ">" + constraint +
            "</activity>",
        "<activity " + replaced("creationTime=\"20240101T000000\"", "creationTime=\"2024\"") + ">" +
            constraint + "</activity>",
        "<activity " + replaced("duration=\"1 day\"", "duration=\"1d\"") + ">" + constraint +
            "</activity>",
        "<activity " + replaced("durationAtCompletion=\"1 day\"", "") + ">" + constraint +
            "</activity>",
        "<activity " + replaced("remainingDuration=\"1 day\"", "") + ">" + constraint +
            "</activity>",
        "<activity " + good + " currentStart=\"20240230T000000\">" + constraint + "</activity>",
        "<activity " + good + " baseunit=\"fortnights\">" + constraint + "</activity>",
        "<activity " + good + "><constraint type=\"MustStartOn\"/></activity>",
        "<activity " + good + "><constraint datetime=\"tomorrow\"/></activity>",
    };
    for (const std::string& xml : bad)
        EXPECT_THROW(readOne(xml, "0.54", nullptr), ValueConversionError) << xml;

    // "actualDuration" stands in for "durationAtCompletion".
    const Activity a = readOne(
        "<activity " + replaced("durationAtCompletion=\"1 day\"", "actualDuration=\"4 hours\"") +
            ">" + constraint + "</activity>",
        "0.54", nullptr);
    // The span keeps its own unit, 4 hours, and is not turned into days.
    EXPECT_EQ(a.atCompletionDuration(), BaseSpan(4, schedule::Hour));
}

TEST(ActivitySection, SectionReading)
{
    // Starts among the attributes and ends after the constraint with the activity still open, so
    // each use can put its own attributes before it and code assignments after it. It names no
    // base unit.
    const std::string element =
        "creationTime=\"20240101T000000\" totalCost=\"0\" billed=\"0\" duration=\"1 day\" "
        "durationAtCompletion=\"1 day\" remainingDuration=\"1 day\" costaccount=\"0\"><constraint "
        "type=\"AsSoonAsPossible\" datetime=\"not-a-date-time\"/>";
    // The numitems of 17 does not match the three activities and is of no account to the reading;
    // nor is the note element between them.
    const Xml xml(
        "<storepoint><activities numitems=\"17\">"
        "<activity id=\"A1\" description=\"first\" calendarName=\"Night\" " +
        element +
        "<assignedcode activitycode=\"Phase\" valuecode=\"One\"/></activity>"
        "<note>ignored</note>"
        "<activity id=\"A1\" description=\"second\" calendarName=\"Unknown\" " +
        element +
        "<assignedcode activitycode=\"Area\" valuecode=\"North\"/></activity>"
        "<activity id=\"A2\" description=\"\" calendarName=\"Night\" " +
        element + "</activity></activities></storepoint>");

    ActivityManager m(schedule::Day);
    auto night = std::make_shared<schedule::Calendar>("Night");
    m.addCalendar(night);
    // What was there before is replaced.
    m.addActivity(Activity("OLD", schedule::Day));

    // A list of pairs and not a map, so a repeated identifier and the order of the calls stay
    // visible.
    std::vector<std::pair<wxString, CodeValueMap>> codes;
    ASSERT_TRUE(readActivities(xml.root(), QuorviaVersion("0.54"), m, schedule::Hour,
                               [&codes](const wxString& id, const CodeValueMap& values) {
                                   codes.emplace_back(id, values);
                               }));
    std::vector<const Activity*> all;
    m.listActivities(all);
    // A1 once and A2; the second A1 and the earlier OLD are not there.
    ASSERT_EQ(all.size(), 2u);
    // The duplicate is dropped; what follows for its identifier applies to
    // the one kept.
    EXPECT_EQ(all[0]->getDescription(), "first");
    // The elements name no base unit, so the one passed to readActivities applies.
    EXPECT_EQ(all[0]->getBaseUnit(), schedule::Hour);
    // The second A1 names a calendar that does not exist, so the kept activity stays on Night.
    EXPECT_EQ(m.calendarOf(all[0]), night);
    EXPECT_EQ(m.calendarOf(all[1]), night);
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[1].first, "A1");
    EXPECT_EQ(codes[1].second, (CodeValueMap{{"Area", "North"}}));

    // Older files keep their activities on the default calendar.
    ActivityManager older(schedule::Day);
    older.addCalendar(night);
    // At version 0.52 the calendar name is not turned into an assignment, so A1 follows the
    // default although Night exists.
    const Xml old(
        "<storepoint><activities><activity id=\"A1\" calendarName=\"Night\" totalCost=\"0\" "
        "billed=\"0\" costaccount=\"0\"><constraint/></activity></activities></storepoint>");
    ASSERT_TRUE(readActivities(old.root(), QuorviaVersion("0.52"), older, schedule::Day));
    EXPECT_TRUE(older.usesDefaultCalendar(older.findActivity("A1")));

    // Too old, or no section.
    EXPECT_FALSE(readActivities(old.root(), QuorviaVersion("0.24"), older, schedule::Day));
    EXPECT_EQ(older.activityCount(), 1u);
    const Xml none("<storepoint><activity/></storepoint>");
    EXPECT_THROW(readActivities(none.root(), QuorviaVersion("0.54"), older, schedule::Day),
                 ValueConversionError);
}

TEST(ActivitySection, EightBitTextIsReadAsWindowsText)
{
    const Schedule s;
    TiXmlElement storepoint("storepoint");
    writeActivities(storepoint, s.manager);
    TiXmlElement a10 = *activityElement(storepoint, "A10");
    // Well-formed UTF-8 stays as it is, every other byte is a Windows
    // character.
    a10.SetAttribute("description", "caf\xe9s \xe2\x80\x93 ok");
    // Byte 93 ended a valid sequence above; on its own here it is the Windows opening quote, and
    // 94 the closing one.
    a10.SetAttribute("notes", "\x93quoted\x94");
    CodeValueMap codes;
    std::string calendarName;
    const Activity a = readActivityElement(a10, codes, QuorviaVersion("0.54"), schedule::Day,
                                           calendarName, nullptr);
    EXPECT_EQ(a.getDescription(), wxString::FromUTF8("cafés – ok"));
    EXPECT_EQ(a.getNotes(), wxString::FromUTF8("“quoted”"));
    EXPECT_EQ(calendarName, "7 Day");
}

// A long list is read on several threads; the schedule must be the one a
// reading in the file's order makes: every activity and its calendar, the
// code values handed on in the file's order, the first of two activities
// with one identifier kept, and a bad element ending the reading there.
TEST(ActivitySection, LongListsReadInTheFilesOrder)
{
    const qrv::FixedClock savedOn(at(2024, 6, 11, 15, 20));
    const qrv::ScopedClock clock(savedOn);
    constexpr int kCount = 6000;
    ActivityManager original(schedule::Day);
    auto night = std::make_shared<schedule::Calendar>("Night");
    original.addCalendar(night);
    std::vector<wxString> ids;
    for (int k = 0; k < kCount; ++k) {
        Activity a(wxString::Format("A%d", k), schedule::Day);
        a.setDescription(wxString::Format("task %d", k));
        // Spans run from 1 to 7 days and starts over 50 days, so neighbours mixed up between
        // threads would differ from the original.
        a.setDuration({k % 7 + 1, schedule::Day});
        a.setAtCompletionDuration({k % 7 + 1, schedule::Day});
        a.setRemainingDuration({k % 7 + 1, schedule::Day});
        a.setCurrentStart(at(2024, 3, 4) + boost::posix_time::hours(24 * (k % 50)));
        a.setCreationTime(at(2024, 1, 1));
        original.addActivity(a);
        // A0, A3, A6 and so on are assigned Night, the rest follow the default; A3 and A4 stand
        // for the two kinds below.
        if (k % 3 == 0)
            original.setActivityCalendar(original.findActivity(a.getId()), night);
        ids.push_back(a.getId());
    }
    const auto codesOf = [](const Activity& a) {
        // Identifiers ending in 5 carry a code: one in ten, so 600 of 6000. The identifier is the
        // value, so a code handed to the wrong activity shows.
        return a.getId().EndsWith("5") ? CodeValueMap{{"Phase", a.getId()}} : CodeValueMap();
    };
    TiXmlElement storepoint("storepoint");
    writeActivities(storepoint, original, codesOf);
    const Xml parsed(printed(storepoint));

    ActivityManager read(schedule::Day);
    read.addCalendar(night);
    std::vector<wxString> handedOn;
    std::map<wxString, CodeValueMap> codes;
    // The callback fills plain containers without a lock, so it counts on calls that come one at a
    // time and in the file's order.
    ASSERT_TRUE(readActivities(parsed.root(), QuorviaVersion("0.54"), read, schedule::Day,
                               [&](const wxString& id, const CodeValueMap& values) {
                                   handedOn.push_back(id);
                                   if (!values.empty())
                                       codes[id] = values;
                               }));
    // Done after the writing, so the saved text still comes from undated constraints.
    qvtest::dateUndatedConstraints(original, date(2024, 6, 11));
    EXPECT_TRUE(qvtest::sameManager(original, read));
    EXPECT_EQ(handedOn, ids);
    EXPECT_EQ(codes.size(), size_t(kCount / 10));
    EXPECT_EQ(codes["A15"], (CodeValueMap{{"Phase", "A15"}}));
    EXPECT_EQ(read.calendarOf(read.findActivity("A3")), night);
    EXPECT_TRUE(read.usesDefaultCalendar(read.findActivity("A4")));

    // A second "A10" at the end is dropped.
    Xml doubled(printed(storepoint));
    // The root is given out const; the document belongs to this test, so it may be changed in
    // place.
    auto* all = const_cast<TiXmlElement*>(doubled.root().FirstChildElement("activities"));
    TiXmlElement again(*activityElement(doubled.root(), "A10"));
    again.SetAttribute("description", "the second");
    all->InsertEndChild(again);
    ActivityManager once(schedule::Day);
    // No Night calendar was added to this schedule, yet the elements that name it are read.
    ASSERT_TRUE(readActivities(doubled.root(), QuorviaVersion("0.54"), once, schedule::Day));
    EXPECT_EQ(once.activityCount(), size_t(kCount));
    EXPECT_EQ(once.findActivity("A10")->getDescription(), "task 10");

    // A bad element: those before it are read, none after it.
    Xml broken(printed(storepoint));
    // Two elements are bad. The reading has to stop at A4000, the first in the file, even if
    // another thread comes to A5000 sooner.
    const_cast<TiXmlElement*>(activityElement(broken.root(), "A4000"))
        ->SetAttribute("costaccount", "1.5");
    const_cast<TiXmlElement*>(activityElement(broken.root(), "A5000"))
        ->SetAttribute("totalCost", "lots");
    ActivityManager part(schedule::Day);
    EXPECT_THROW(readActivities(broken.root(), QuorviaVersion("0.54"), part, schedule::Day),
                 ValueConversionError);
    // A0 to A3999 are 4000 activities, all in the schedule although the call threw: a failed
    // reading leaves what came before the bad element.
    EXPECT_EQ(part.activityCount(), 4000u);
    EXPECT_NE(part.findActivity("A3999"), nullptr);
    EXPECT_EQ(part.findActivity("A4000"), nullptr);
}

}  // namespace activitysectiontest
