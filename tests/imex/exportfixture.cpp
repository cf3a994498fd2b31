/*
 * Builds a small construction project with a fixed clock and runs exports on it, so that the bytes
 * written can be compared with stored golden files. The constructor creates the storepoint first,
 * because the accessors and the sample data all reach the schedule through the active layout. A
 * test then calls exportTo, which scripts the file answer and runs an exporter, and compares read
 * with goldenFile. The sample's dates and floats are entered by hand and must agree with each
 * other, since nothing here calculates them.
 */
#include "exportfixture.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "layout/layoutdata.h"
#include "model/defaultcalendars.h"
#include "model/resource.h"
#include "model/storepoint.h"
#include "testenv.h"

namespace imextest {

std::optional<wxString> ScriptedExportUi::chooseSaveFile(const wxString& message,
                                                         const wxString& wildcard)
{
    // Recorded before answering, so a test can check the question even when path is empty and the
    // dialog counts as cancelled.
    questions.emplace_back(message, wildcard);
    return path;
}

boost::posix_time::ptime at(int year, int month, int day, int hour)
{
    return boost::posix_time::ptime(boost::gregorian::date(year, month, day),
                                    boost::posix_time::hours(hour));
}

// The clock stands at 09:00 on 12 June 2024, two days after the sample's data date, so that output
// which takes the time from it does not change between runs. An empty fixture still has its title,
// storepoint and default bars.
ExportFixture::ExportFixture(bool empty)
    : clock(at(2024, 6, 12, 9)), scopedNotifier_(notifier), scopedClock_(clock)
{
    project.setTitle("Pump Station");
    project.createStorepoint("Storepoint 1", false);
    project.activeLayout()->addMissingDefaultBars();
    if (!empty)
        buildSample();
}

Storepoint& ExportFixture::storepoint() const
{
    // Dereferenced without a check, so it may be used only once createStorepoint has run.
    return *project.activeLayout()->storepoint();
}

ActivityManager& ExportFixture::schedule() const
{
    return *storepoint().activityManager();
}

Activity* ExportFixture::activity(const wxString& id) const
{
    return schedule().findActivity(id);
}

namespace {

// Negative counts are valid and used below, for a float of -2 and a lag of -1.
schedule::BaseSpan days(int n)
{
    return schedule::BaseSpan(n, schedule::Day);
}

}  // namespace

// Around the data date of 10 June, A9 and A100 are done, A110 is under way and the rest has not
// started. A finish is the day after the last day worked: five days from Monday 3 June end with
// Friday the 7th and are stored as 8 June.
void ExportFixture::buildSample()
{
    using schedule::Calendar;
    Storepoint& sp = storepoint();
    ActivityManager& s = schedule();
    sp.setProjectStart(at(2024, 6, 3));
    sp.dataDate = at(2024, 6, 10);
    sp.proposedDataDate = at(2024, 6, 10);

    const auto calendars = createDefaultCalendars();
    for (const auto& c : calendars)
        s.addCalendar(c);
    s.setDefaultCalendar(calendars[0]);
    const boost::gregorian::date july4(2024, 7, 4);
    // The end date is exclusive, so 4 to 5 July takes out the one day. The second calendar gets 19
    // June instead, which makes the two calendars distinguishable in the output.
    calendars[0]->addNonWork(
        std::make_shared<schedule::Daily>(july4, july4 + boost::gregorian::days(1), 1, 1));
    const boost::gregorian::date june19(2024, 6, 19);
    calendars[1]->addNonWork(
        std::make_shared<schedule::Daily>(june19, june19 + boost::gregorian::days(1), 1, 1));
    // Repeats each 25 December, with the year 9999 serving as an end that is never reached.
    calendars[0]->addNonWork(
        std::make_shared<schedule::Yearly>(boost::gregorian::date(2024, 12, 25),
                                           boost::gregorian::date(9999, 12, 31), 1, 0, false, 0));

    // As text A9 sorts after A100, but by number before it, so the order of the output shows which
    // comparison was used. A start milestone gets start dates and no finish.
    Activity a9("A9", schedule::Day);
    a9.setDescription("Notice to proceed");
    a9.setType(Activity::StartMilestone);
    a9.setCurrentStart(at(2024, 6, 3));
    a9.setActualStart(at(2024, 6, 3));
    a9.setLateStart(at(2024, 6, 3));
    a9.setTotalFloat(days(0));
    a9.setFreeFloat(days(0));
    s.addActivity(a9);

    Activity a100("A100", schedule::Day);
    a100.setDescription("Mobilise site");
    a100.setDuration(days(5));
    a100.setAtCompletionDuration(days(5));
    a100.setCurrentStart(at(2024, 6, 3));
    a100.setCurrentFinish(at(2024, 6, 8));
    a100.setActualStart(at(2024, 6, 3));
    a100.setActualFinish(at(2024, 6, 8));
    a100.setLateStart(at(2024, 6, 3));
    a100.setLateFinish(at(2024, 6, 8));
    a100.setTotalFloat(days(0));
    a100.setFreeFloat(days(0));
    a100.setTotalCost(1000.0);
    s.addActivity(a100);

    s.addCostAccount(0.0, "Site Works", 0);
    Activity a110("A110", schedule::Day);
    // The comma here, and the quotes in A120's description, force a CSV writer to quote and escape
    // the field.
    a110.setDescription("Excavate, north pit");
    a110.setDuration(days(10));
    a110.setAtCompletionDuration(days(10));
    a110.setCurrentStart(at(2024, 6, 10));
    a110.setCurrentFinish(at(2024, 6, 22));
    a110.setActualStart(at(2024, 6, 10));
    // Six of ten days remain. With an actual start but no actual finish, this is the one activity
    // in progress.
    a110.setRemainingDuration(days(6));
    a110.setLateStart(at(2024, 6, 10));
    a110.setLateFinish(at(2024, 6, 22));
    a110.setTotalFloat(days(0));
    a110.setFreeFloat(days(0));
    a110.setCostAccount(2);
    a110.setTotalCost(2500.0);
    s.addActivity(a110);

    Activity a120("A120", schedule::Day);
    a120.setDescription("Pour \"base\" slab");
    a120.setDuration(days(3));
    a120.setAtCompletionDuration(days(3));
    // The constraint agrees with the logic: A110 ends with Friday 21 June, and a lag of two
    // working days from Monday the 24th also leads to 26 June.
    a120.setConstraint(Constraint(Constraint::StartNoEarlier, at(2024, 6, 26)));
    a120.setCurrentStart(at(2024, 6, 26));
    a120.setCurrentFinish(at(2024, 6, 29));
    a120.setLateStart(at(2024, 7, 1));
    a120.setLateFinish(at(2024, 7, 4));
    // From 26 June to 1 July are five days, and three once the weekend of 29 and 30 June is left
    // out.
    a120.setTotalFloat(days(3));
    a120.setFreeFloat(days(0));
    s.addActivity(a120);

    Activity a130("A130", schedule::Day);
    a130.setDescription("Backfill");
    a130.setDuration(days(4));
    a130.setAtCompletionDuration(days(4));
    a130.setCurrentStart(at(2024, 6, 28));
    a130.setCurrentFinish(at(2024, 7, 4));
    a130.setLateStart(at(2024, 6, 26));
    a130.setLateFinish(at(2024, 7, 2));
    // The late start of 26 June lies two days before the current start of 28 June, so the float is
    // negative.
    a130.setTotalFloat(days(-2));
    a130.setFreeFloat(days(0));
    a130.setTotalCost(1234.5);
    s.addActivity(a130);

    Activity a140("A140", schedule::Day);
    a140.setDescription("Handover");
    a140.setType(Activity::FinishMilestone);
    a140.setCurrentFinish(at(2024, 7, 5));
    a140.setLateFinish(at(2024, 7, 3));
    a140.setTotalFloat(days(-2));
    a140.setFreeFloat(days(0));
    s.addActivity(a140);

    s.setActivityCalendar(activity("A120"), calendars[2]);

    // Looks both activities up by id, so they must have been added already. A failed ASSERT leaves
    // just this lambda, and the relationships after it are still tried.
    const auto relate = [&](const char* from, const char* to, Relationship::Type type, int lag) {
        Relationship r(activity(from), activity(to));
        r.setType(type);
        r.setLag(days(lag));
        ASSERT_EQ(s.relate(r, true), ActivityManager::RelateAdded) << from << " " << to;
    };
    relate("A9", "A100", Relationship::StartToStart, 0);
    relate("A100", "A110", Relationship::FinishToStart, 0);
    relate("A110", "A120", Relationship::FinishToStart, 2);
    // The lag of -1 lets A130 start on 28 June, the last day of A120. The start-to-start link from
    // A110 would allow an earlier date and so does not govern.
    relate("A120", "A130", Relationship::FinishToStart, -1);
    relate("A110", "A130", Relationship::StartToStart, 3);
    relate("A130", "A140", Relationship::FinishToFinish, 0);

    s.addActivityCode("Phase");
    s.addActivityCode("Crew");
    for (const char* id : {"A100", "A110", "A130"})
        s.setCodeValue(id, "Phase", "Civil");
    s.setCodeValue("A120", "Phase", "Structure");
    // Crew values 4 and 12 also sort differently as text and as numbers.
    s.setCodeValue("A100", "Crew", "4");
    s.setCodeValue("A110", "Crew", "12");
    // Names Phase alone, although the schedule has the Crew code as well.
    project.activeLayout()->syncCodeOptions(std::vector<wxString>{"Phase"});

    auto labourer = std::make_shared<Resource>("Labourer", Resource::Labor, "Hours", 1.0,
                                               schedule::Hour, 1.0, 50.0, 10.0);
    auto concrete = std::make_shared<Resource>("Concrete", Resource::Material, "Cubic Yards", 1.0,
                                               schedule::Day, 1.0, 120.0, 0.0);
    ResourceLibrary& library = s.resourceLibrary();
    library.addResource(labourer);
    library.addResource(concrete);
    // One assignment is given as a total and the other as a base amount, so both kinds occur in
    // the sample.
    library.addAssignment(ResourceAssignment(activity("A110"), labourer, ResourceAssignment::Total,
                                             80.0, ResourceAssignment::Start));
    library.addAssignment(ResourceAssignment(activity("A120"), concrete, ResourceAssignment::Base,
                                             5.0, ResourceAssignment::Start));
}

bool ExportFixture::exportTo(qrvexp::ExportOptions* options, const std::string& name)
{
    ui.path = dir.at(name);
    // A new exporter for each call, because one that has succeeded refuses to run again. No
    // factory is passed, so the program's own engines do the writing.
    qrvexp::Exporter exporter(&project, &ui);
    return exporter.run(options);
}

std::string ExportFixture::read(const std::string& name) const
{
    // Binary mode keeps line endings as written, which a comparison byte by byte needs. A file
    // that cannot be opened gives an empty string and no error.
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string goldenFile(const std::string& name)
{
    std::ifstream in(qvtest::dataDir() + "/imex/" + name, std::ios::binary);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. A missing file is reported here, and the caller goes on with an empty string.
    EXPECT_TRUE(in) << "no golden file " << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace imextest
