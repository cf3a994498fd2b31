// A whole storepoint schedule written by every section and read back.
#include <string>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "../model/managercompare.h"
#include "base/clock.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "projectfile/activitycodesection.h"
#include "projectfile/activitysection.h"
#include "projectfile/calendarsection.h"
#include "projectfile/costaccountsection.h"
#include "projectfile/explanationsection.h"
#include "projectfile/relationshipsection.h"
#include "projectfile/resourcesection.h"
#include "sectiontestsupport.h"

namespace storepointsectionstest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using sectiontest::printed;
using sectiontest::Xml;

namespace {

// Codes, resources, accounts and explanations around four activities.
class Schedule {
public:
    // Activities go in before the relationship, code values, assignments and explanations, because
    // those steps name them by id or fetch them with findActivity. A new step that refers to an
    // activity has to come after the loop that adds them.
    Schedule() : manager(schedule::Day)
    {
        for (const auto& c : createDefaultCalendars())
            manager.addCalendar(c);
        // readStorepoint also picks the first calendar, so both managers have the same default
        // when they are compared.
        manager.setDefaultCalendar(manager.calendars().front());
        for (const char* id : {"A10", "A20", "A30", "B5"})
            manager.addActivity(Activity(id, schedule::Day));
        Relationship r(manager.findActivity("A10"), manager.findActivity("A20"));
        r.setType(Relationship::FinishToStart);
        manager.relate(r, true);

        manager.addActivityCode("Phase");
        for (const char* v : {"Design", "Build", "Test"})
            manager.addActivityCodeValue("Phase", v);
        // FromUTF8 is needed for names beyond ASCII, since wxString decodes a plain narrow literal
        // with the current locale. The value below also holds an ampersand and angle brackets,
        // which the XML text must escape.
        manager.addActivityCode(wxString::FromUTF8("Bereich Süd"));
        manager.addActivityCodeValue(wxString::FromUTF8("Bereich Süd"),
                                     wxString::FromUTF8("Nördlich & <Ost>"));
        // A code with no values and no activity must survive the trip as well.
        manager.addActivityCode("Unused");
        manager.setCodeValue("A10", "Phase", "Design");
        manager.setCodeValue("A20", "Phase", "Test");
        // A20 now has values for two codes, A10 for one, and A30 and B5 for none.
        manager.setCodeValue("A20", wxString::FromUTF8("Bereich Süd"),
                             wxString::FromUTF8("Nördlich & <Ost>"));

        ResourceLibrary& lib = manager.resourceLibrary();
        const auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", 4.0,
                                                     schedule::Day, 7.5, 61.25, 0.0);
        // 1e300 lies far outside the range of integer types and 0.1 has no exact binary form, so
        // both put the writing and reading of numbers to the test.
        const auto concrete = std::make_shared<Resource>("Concrete", Resource::Material, "m3",
                                                         1e300, schedule::Hour, 1.0, 0.1, 250.0);
        // Crane has an empty text argument and gets no assignment below, so a resource must be
        // kept even when no activity uses it.
        const auto crane = std::make_shared<Resource>("Crane", Resource::NonLabor, "", 1.0,
                                                      schedule::Hour, 8.0, 95.0, 12.5);
        for (const auto& r : {crew, concrete, crane})
            lib.addResource(r);
        // Crew serves two activities and A20 uses two resources, so neither side alone identifies
        // an assignment.
        lib.addAssignment({manager.findActivity("A10"), crew, ResourceAssignment::Base, 2.5,
                           ResourceAssignment::Prorated});
        lib.addAssignment({manager.findActivity("A20"), crew, ResourceAssignment::Total, 16.0,
                           ResourceAssignment::End});
        lib.addAssignment({manager.findActivity("A20"), concrete, ResourceAssignment::Total, 30.0,
                           ResourceAssignment::Start});

        manager.addCostAccount(1000.0, "Site", 0);
        manager.addCostAccount(250.5, "Foundations", 2);
        manager.addCostAccount(-3.25, wxString::FromUTF8("Überbau"), 0);
        // Accounts are named here and in the next call by literal numbers, not by anything
        // addCostAccount returned, so adding or reordering accounts above can change which ones
        // are meant.
        manager.addToAccountBilled(3, 99.125);
        manager.setDefaultAccountId(4);

        const auto explain = [this](const char* id, ExplanationType type, const char* text) {
            manager.addExplanation(manager.findActivity(id), Explanation(text, type));
        };
        // A10 has two explanations of different types, so the activity alone does not identify an
        // explanation. The calls also depart from the order in which the activities were added.
        explain("A10", ExplanationType::OpenStart, "First activity");
        explain("A10", ExplanationType::ExcessiveDuration, "Long lead item");
        explain("B5", ExplanationType::OpenFinish, "Handed over");
        explain("A30", ExplanationType::NonExemptConstraint, "Permit date \"fixed\"");
        // An empty text is still an explanation and has to come back as one.
        explain("A20", ExplanationType::ExcessiveLag, "");
    }

    ActivityManager manager;
};

// Every section in the order of a storepoint element.
void writeStorepoint(TiXmlElement& storepoint, const ActivityManager& m)
{
    writeCalendars(storepoint, m);
    writeActivityCodes(storepoint, m);
    // The activity section gets code values through a callback instead of reading them itself;
    // readStorepoint passes the matching callback that stores them by activity id.
    writeActivities(storepoint, m, [&m](const Activity& a) { return m.codeValuesOf(&a); });
    writeStorepointResources(storepoint, m);
    writeRelationships(storepoint, m);
    writeCostAccounts(storepoint, m);
    writeExplanations(storepoint, m);
}

// Must return void, because ASSERT_TRUE leaves the function with a plain return. Calendars and
// codes are read before the activities that use them, and the sections that refer to activities
// come after those.
void readStorepoint(const TiXmlElement& storepoint, ActivityManager& m)
{
    const QuorviaVersion v("0.54");
    ASSERT_TRUE(readCalendars(storepoint, v, m));
    // front() needs a calendar to exist, so this can only follow the successful read above.
    m.setDefaultCalendar(m.calendars().front());
    ASSERT_TRUE(readActivityCodes(storepoint, v, m));
    ASSERT_TRUE(readActivities(
        storepoint, v, m, schedule::Day,
        [&m](const wxString& id, const CodeValueMap& values) { m.setCodeValues(id, values); }));
    ASSERT_TRUE(readStorepointResources(storepoint, v, m));
    ASSERT_TRUE(readRelationships(storepoint, v, m));
    ASSERT_TRUE(readCostAccounts(storepoint, v, m));
    ASSERT_TRUE(readExplanations(storepoint, v, m));
}

}  // namespace

TEST(StorepointSections, WholeScheduleRoundTripsAndSavesTheSameText)
{
    // The clock is fixed before anything is written because the save date ends up in the schedule
    // that is read back. savedOn is declared before clock and is therefore destroyed after it.
    const qrv::FixedClock savedOn(ptime(date(2024, 6, 11), hours(15)));
    const qrv::ScopedClock clock(savedOn);
    const Schedule original;
    TiXmlElement written("storepoint");
    writeStorepoint(written, original.manager);

    // Printing and parsing again sends the data through real text, so escaping is tested too, not
    // just the element tree.
    const Xml parsed(printed(written));
    ActivityManager read(schedule::Day);
    readStorepoint(parsed.root(), read);
    // Constraints without a date come back on the day of the save.
    Schedule expected;
    // This day must match the one in savedOn.
    qvtest::dateUndatedConstraints(expected.manager, date(2024, 6, 11));
    EXPECT_TRUE(qvtest::sameManager(expected.manager, read));

    TiXmlElement again("storepoint");
    writeStorepoint(again, read);
    TiXmlElement expectedAgain("storepoint");
    writeStorepoint(expectedAgain, expected.manager);
    // The second save is compared with one made from expected, not with the first text, because
    // the manager read back has dates where the original had none.
    EXPECT_EQ(printed(again), printed(expectedAgain));
}

}  // namespace storepointsectionstest
