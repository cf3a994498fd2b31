/*
 * Builds the clinic sample in memory, as a baseline and one progress update, and saves it as a
 * project file. The work, its links, notes and crews stand in constant tables that refer to one
 * another by activity id and resource name, and fillBaseline turns them into a schedule.
 * writeSamples calls buildRiversideClinic, which fills, schedules and bills the baseline, derives
 * the update from it, then records progress and schedules and bills again. The order matters:
 * progress is read from scheduled dates, and billed amounts from the results of a run. Fixed
 * clocks and identifiers keep the output repeatable.
 */
#include "samples/sampleproject.h"

#include <map>
#include <memory>

#include <boost/uuid/string_generator.hpp>

#include "base/clock.h"
#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshiprules.h"
#include "model/resource.h"
#include "model/resourceassignment.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"

namespace samples {

// A const at namespace scope is local to its source file unless an earlier declaration says
// extern, so the header has to stay included above for other files to link to this name.
const char kRiversideClinicFile[] = "riverside-clinic.qvx";

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using schedule::BaseSpan;
using schedule::Day;

// Midnight at the start of the given day. An impossible date, such as 30 February, makes the date
// constructor throw.
ptime on(int year, int month, int day)
{
    return ptime(date(year, month, day));
}

// When the sample is made and saved: creation times are "now", and a
// constraint without a date is saved as the day of the save.
ptime madeAt()
{
    return ptime(date(2025, 2, 24), boost::posix_time::hours(9));
}

// Calendar names of the sample.
const char kHolidays[] = "5 Day with Holidays";
const char kFourTens[] = "4x10 Electrical";
// fillBaseline creates no calendar under this name or the next, it only looks them up in the
// schedule, so the spelling matters.
const char kSixDay[] = "6 Day";
const char kSevenDay[] = "7 Day";

// Days the site is closed, in both crews' calendars.
const date kClosedDays[] = {
    date(2025, 5, 26),  date(2025, 7, 4),   date(2025, 9, 1),   date(2025, 11, 27),
    date(2025, 11, 28), date(2025, 12, 24), date(2025, 12, 25), date(2026, 1, 1),
};

// Builds a calendar by listing what is not worked: the given weekdays in each week, plus the
// closed days. Passing {0, 6} leaves five working days a week and {0, 5, 6} leaves four.
std::shared_ptr<schedule::Calendar> siteCalendar(const char* name,
                                                 std::initializer_list<uint16_t> weekdaysOff)
{
    auto calendar = std::make_shared<schedule::Calendar>(name);
    for (const uint16_t weekday : weekdaysOff)
        calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(weekday));
    // A closed day is a span that ends on the following day, so 4 July 2025 is entered as 4 July
    // to 5 July.
    for (const date& day : kClosedDays)
        calendar->addNonWork(
            std::make_shared<schedule::Daily>(day, day + boost::gregorian::days(1), 1, 1));
    return calendar;
}

// One activity of the baseline. The links, notes and crew tables below refer to it by id, so an id
// changed here has to be changed there too.
struct Row {
    const char* id;
    const char* description;
    // Counted in working days of the activity's calendar. The milestones in the table have 0.
    int days;
    Activity::Type type;
    const char* calendar;  // null: the schedule's default
    // The phase, area and responsibility become values of the three activity codes, in the order
    // of the codes array in fillBaseline.
    const char* phase;
    const char* area;
    const char* responsibility;
    // Rows with the same text share one cost account, so a spelling difference would create a
    // second account.
    const char* account;
    double cost;
};

constexpr Activity::Type kTask = Activity::Task;
constexpr Activity::Type kStart = Activity::StartMilestone;
constexpr Activity::Type kFinish = Activity::FinishMilestone;

// clang-format off
const Row kActivities[] = {
    {"A1000", "Notice to proceed", 0, kStart, nullptr, "Preconstruction", "Whole Building", "Owner", "01 General Conditions", 0},
    {"A1010", "Mobilize site office and temporary facilities", 5, kTask, nullptr, "Preconstruction", "Site", "General Contractor", "01 General Conditions", 38500},
    {"A1020", "Building permit review", 20, kTask, kSevenDay, "Preconstruction", "Whole Building", "Architect", "01 General Conditions", 12400},
    {"A1030", "Structural steel shop drawings and approval", 15, kTask, nullptr, "Preconstruction", "Whole Building", "Steel Erector", "05 Metals", 9800},
    {"A1040", "Fabricate and deliver structural steel", 30, kTask, kSixDay, "Preconstruction", "Whole Building", "Steel Erector", "05 Metals", 412000},
    {"A1050", "Site clearing and erosion control", 4, kTask, nullptr, "Sitework", "Site", "Earthworks Subcontractor", "31 Earthwork", 21600},
    {"A1060", "Mass excavation and grading", 8, kTask, nullptr, "Sitework", "Site", "Earthworks Subcontractor", "31 Earthwork", 64800},
    {"A1070", "Underground utilities: storm, sanitary and water", 10, kTask, nullptr, "Sitework", "Site", "Earthworks Subcontractor", "33 Utilities", 97500},
    {"A1080", "Excavate footings", 4, kTask, nullptr, "Foundations", "Level 1", "Concrete Subcontractor", "03 Concrete", 14200},
    {"A1090", "Form, reinforce and pour spread footings", 6, kTask, nullptr, "Foundations", "Level 1", "Concrete Subcontractor", "03 Concrete", 58300},
    {"A1100", "Foundation walls and piers", 7, kTask, nullptr, "Foundations", "Level 1", "Concrete Subcontractor", "03 Concrete", 71900},
    {"A1110", "Cure foundation concrete", 7, kTask, kSevenDay, "Foundations", "Level 1", "Concrete Subcontractor", "03 Concrete", 0},
    {"A1120", "Underslab plumbing and electrical", 5, kTask, nullptr, "Foundations", "Level 1", "Mechanical Subcontractor", "22 Plumbing", 26400},
    {"A1130", "Slab on grade", 4, kTask, nullptr, "Foundations", "Level 1", "Concrete Subcontractor", "03 Concrete", 88200},
    {"A1140", "Erect structural steel", 12, kTask, kSixDay, "Structure", "Whole Building", "Steel Erector", "05 Metals", 186000},
    {"A1150", "Metal deck and shear studs", 6, kTask, kSixDay, "Structure", "Level 2", "Steel Erector", "05 Metals", 54700},
    {"A1160", "Level 2 concrete slab on deck", 4, kTask, nullptr, "Structure", "Level 2", "Concrete Subcontractor", "03 Concrete", 61300},
    {"A1170", "Structure topped out", 0, kFinish, nullptr, "Structure", "Whole Building", "General Contractor", "01 General Conditions", 0},
    {"A1180", "Roofing membrane and flashing", 10, kTask, nullptr, "Envelope", "Roof", "Roofing Subcontractor", "07 Thermal and Moisture", 142000},
    {"A1190", "Exterior wall framing and sheathing", 12, kTask, nullptr, "Envelope", "Whole Building", "General Contractor", "07 Thermal and Moisture", 118000},
    {"A1200", "Windows and storefront", 10, kTask, nullptr, "Envelope", "Whole Building", "Glazing Subcontractor", "08 Openings", 164500},
    {"A1210", "Brick veneer and metal panel cladding", 20, kTask, nullptr, "Envelope", "Whole Building", "Masonry Subcontractor", "04 Masonry", 236000},
    {"A1220", "Building dried in", 0, kFinish, nullptr, "Envelope", "Whole Building", "General Contractor", "01 General Conditions", 0},
    {"A1230", "HVAC ductwork rough-in", 12, kTask, nullptr, "MEP Rough-in", "Whole Building", "Mechanical Subcontractor", "23 HVAC", 133000},
    {"A1240", "Plumbing rough-in", 10, kTask, nullptr, "MEP Rough-in", "Whole Building", "Mechanical Subcontractor", "22 Plumbing", 87600},
    {"A1250", "Electrical rough-in", 12, kTask, kFourTens, "MEP Rough-in", "Whole Building", "Electrical Subcontractor", "26 Electrical", 121000},
    {"A1260", "Fire sprinkler rough-in", 8, kTask, nullptr, "MEP Rough-in", "Whole Building", "Fire Protection Subcontractor", "21 Fire Suppression", 58900},
    {"A1270", "Medical gas piping", 6, kTask, nullptr, "MEP Rough-in", "Level 2", "Mechanical Subcontractor", "22 Plumbing", 46200},
    {"A1280", "Set rooftop units", 2, kTask, nullptr, "MEP Rough-in", "Roof", "Mechanical Subcontractor", "23 HVAC", 212000},
    {"A1290", "Above-ceiling inspection", 2, kTask, nullptr, "MEP Rough-in", "Whole Building", "Owner", "01 General Conditions", 1800},
    {"A1300", "Interior partition framing", 12, kTask, nullptr, "Interiors", "Whole Building", "General Contractor", "09 Finishes", 96400},
    {"A1310", "Drywall hang, tape and finish", 18, kTask, nullptr, "Interiors", "Whole Building", "Drywall Subcontractor", "09 Finishes", 148000},
    {"A1320", "Acoustical ceiling grid and tile", 6, kTask, nullptr, "Interiors", "Whole Building", "Drywall Subcontractor", "09 Finishes", 52800},
    {"A1330", "Painting and wall protection", 10, kTask, nullptr, "Interiors", "Whole Building", "Painting Subcontractor", "09 Finishes", 61700},
    {"A1340", "Resilient flooring and carpet", 8, kTask, nullptr, "Interiors", "Whole Building", "Flooring Subcontractor", "09 Finishes", 74300},
    {"A1350", "Casework and millwork", 8, kTask, nullptr, "Interiors", "Whole Building", "General Contractor", "06 Wood and Plastics", 89500},
    {"A1360", "Doors, frames and hardware", 6, kTask, nullptr, "Interiors", "Whole Building", "General Contractor", "08 Openings", 47200},
    {"A1370", "Electrical and plumbing trim-out", 10, kTask, kFourTens, "Interiors", "Whole Building", "Electrical Subcontractor", "26 Electrical", 68400},
    {"A1380", "Permanent power energized", 1, kTask, nullptr, "Closeout", "Site", "Utility", "33 Utilities", 15000},
    {"A1390", "HVAC test and balance", 5, kTask, nullptr, "Closeout", "Whole Building", "Mechanical Subcontractor", "23 HVAC", 18600},
    {"A1400", "Site paving, curbs and landscaping", 12, kTask, nullptr, "Closeout", "Site", "Earthworks Subcontractor", "32 Exterior Improvements", 158000},
    {"A1410", "Fire marshal and final inspections", 3, kTask, nullptr, "Closeout", "Whole Building", "Owner", "01 General Conditions", 2400},
    {"A1420", "Punch list", 8, kTask, nullptr, "Closeout", "Whole Building", "General Contractor", "01 General Conditions", 24000},
    {"A1430", "Certificate of occupancy", 0, kFinish, nullptr, "Closeout", "Whole Building", "Owner", "01 General Conditions", 0},
    {"A1440", "Substantial completion", 0, kFinish, nullptr, "Closeout", "Whole Building", "General Contractor", "01 General Conditions", 0},
};
// clang-format on

struct Link {
    // Both ids must exist in kActivities, because fillBaseline uses the activities it finds for
    // them directly.
    const char* predecessor;
    const char* successor;
    // Written as if both ends were tasks. fillBaseline adapts it when one of them is a milestone.
    Relationship::Type type;
    // In days; 0 lets the successor follow at once.
    int lag;
};

constexpr Relationship::Type FS = Relationship::FinishToStart;
constexpr Relationship::Type SS = Relationship::StartToStart;
constexpr Relationship::Type FF = Relationship::FinishToFinish;

// As examples, A1140 to A1150 with SS and 4 lets the deck start four days after steel erection
// starts, and A1310 to A1320 with FF and 3 holds the end of the ceilings until three days after
// the drywall ends.
const Link kLinks[] = {
    {"A1000", "A1010", FS, 0}, {"A1000", "A1020", FS, 0}, {"A1000", "A1030", FS, 0},
    {"A1010", "A1050", FS, 0}, {"A1050", "A1060", FS, 0}, {"A1060", "A1070", FS, 0},
    {"A1060", "A1080", FS, 0}, {"A1020", "A1080", FS, 0}, {"A1080", "A1090", FS, 0},
    {"A1090", "A1100", FS, 0}, {"A1100", "A1110", FS, 0}, {"A1100", "A1120", FS, 0},
    {"A1070", "A1120", FS, 0}, {"A1120", "A1130", FS, 0}, {"A1030", "A1040", FS, 0},
    {"A1040", "A1140", FS, 0}, {"A1110", "A1140", FS, 0}, {"A1130", "A1140", FS, 0},
    {"A1140", "A1150", SS, 4}, {"A1140", "A1160", FS, 0}, {"A1150", "A1160", FS, 0},
    {"A1160", "A1170", FS, 0}, {"A1170", "A1180", FS, 0}, {"A1170", "A1190", FS, 0},
    {"A1190", "A1200", SS, 5}, {"A1190", "A1210", SS, 6}, {"A1200", "A1220", FS, 0},
    {"A1180", "A1220", FS, 0}, {"A1210", "A1220", FS, 0}, {"A1170", "A1230", FS, 0},
    {"A1170", "A1240", FS, 0}, {"A1170", "A1250", FS, 0}, {"A1170", "A1260", FS, 0},
    {"A1240", "A1270", SS, 3}, {"A1180", "A1280", FS, 0}, {"A1230", "A1290", FS, 0},
    {"A1240", "A1290", FS, 0}, {"A1250", "A1290", FS, 0}, {"A1260", "A1290", FS, 0},
    {"A1270", "A1290", FS, 0}, {"A1220", "A1300", FS, 0}, {"A1290", "A1310", FS, 0},
    {"A1300", "A1310", SS, 4}, {"A1310", "A1320", FF, 3}, {"A1310", "A1330", FS, 0},
    {"A1320", "A1370", FS, 0}, {"A1330", "A1340", FS, 0}, {"A1330", "A1350", SS, 3},
    {"A1330", "A1360", SS, 5}, {"A1250", "A1380", FS, 0}, {"A1380", "A1390", FS, 0},
    {"A1280", "A1390", FS, 0}, {"A1370", "A1390", FS, 0}, {"A1210", "A1400", FS, 0},
    {"A1340", "A1410", FS, 0}, {"A1350", "A1410", FS, 0}, {"A1360", "A1410", FS, 0},
    {"A1390", "A1410", FS, 0}, {"A1410", "A1420", FS, 0}, {"A1400", "A1420", FS, 0},
    {"A1410", "A1430", FS, 0}, {"A1420", "A1440", FS, 0}, {"A1430", "A1440", FS, 0},
};

// Pairs of activity id and note text. The completion date in the last note is typed again as a
// constraint in fillBaseline, so the two have to change together.
const char* const kNotes[][2] = {
    {"A1020", "City plan review runs on calendar days; the expediter checks status weekly."},
    {"A1110", "Seven calendar days before steel may bear on the piers."},
    {"A1140", "Mobile crane on site for the whole erection; pick plan approved."},
    {"A1440", "Contractual completion: 12 September 2025."},
};

// One resource assigned to one activity. The resource is named as in addResources, since the
// assignment is made by looking that name up.
struct CrewUse {
    const char* id;
    const char* resource;
    double perDay;
};

// An activity has one row for each resource it uses: A1090 takes both Carpenters at 4 and
// Ready-mix at 40. Activities that are not listed get no assignment.
const CrewUse kCrewUses[] = {
    {"A1010", "Laborers", 2},     {"A1050", "Excavator", 1},    {"A1050", "Laborers", 3},
    {"A1060", "Excavator", 2},    {"A1060", "Laborers", 2},     {"A1070", "Excavator", 1},
    {"A1070", "Plumbers", 2},     {"A1080", "Excavator", 1},    {"A1090", "Carpenters", 4},
    {"A1090", "Ready-mix", 40},   {"A1100", "Carpenters", 4},   {"A1100", "Ready-mix", 30},
    {"A1120", "Plumbers", 3},     {"A1120", "Electricians", 2}, {"A1130", "Ready-mix", 75},
    {"A1130", "Laborers", 4},     {"A1140", "Ironworkers", 6},  {"A1140", "Mobile crane", 1},
    {"A1150", "Ironworkers", 4},  {"A1160", "Ready-mix", 55},   {"A1190", "Carpenters", 6},
    {"A1240", "Plumbers", 4},     {"A1250", "Electricians", 5}, {"A1270", "Plumbers", 2},
    {"A1280", "Mobile crane", 1}, {"A1300", "Carpenters", 8},   {"A1370", "Electricians", 4},
    {"A1370", "Plumbers", 2},
};

// Adds the resources first and the assignments after them, because an assignment needs the
// resource found by name. The activities must already be in the schedule.
void addResources(ActivityManager& schedule)
{
    ResourceLibrary& library = schedule.resourceLibrary();
    // Fills in the arguments that are the same for each resource, so that the calls below read as
    // a table of name, type, units, maximum, base unit, amount per base unit and rate.
    const auto add = [&library](const char* name, Resource::Type type, const char* units,
                                double maximum, schedule::BaseUnit base, double perBase,
                                double rate) {
        library.addResource(
            std::make_shared<Resource>(name, type, units, maximum, base, perBase, rate, 0.0));
    };
    // Labor is measured in hours with 8 to the day, while the equipment and the concrete below
    // count 1 per day in their own units.
    add("Laborers", Resource::Labor, "hours", 8, schedule::Day, 8, 46.50);
    add("Carpenters", Resource::Labor, "hours", 10, schedule::Day, 8, 58.75);
    add("Ironworkers", Resource::Labor, "hours", 8, schedule::Day, 8, 67.20);
    add("Plumbers", Resource::Labor, "hours", 6, schedule::Day, 8, 71.40);
    add("Electricians", Resource::Labor, "hours", 6, schedule::Day, 8, 73.10);
    add("Excavator", Resource::NonLabor, "days", 2, schedule::Day, 1, 1150);
    add("Mobile crane", Resource::NonLabor, "days", 1, schedule::Day, 1, 2800);
    add("Ready-mix", Resource::Material, "cubic yards", 120, schedule::Day, 1, 168);

    // The daily amount is passed on as it stands and marked Prorated.
    for (const CrewUse& use : kCrewUses)
        library.addAssignment({schedule.findActivity(use.id), library.findResource(use.resource),
                               ResourceAssignment::Base, use.perDay, ResourceAssignment::Prorated});
}

// The schedule as planned at notice to proceed, before any scheduling run.
void fillBaseline(ActivityManager& schedule)
{
    // The calendars come first, since the default calendar and the calendars of single activities
    // are found by name further down.
    schedule.addCalendar(siteCalendar(kHolidays, {0, 6}));
    schedule.addCalendar(siteCalendar(kFourTens, {0, 5, 6}));
    // Rows without a calendar of their own, such as A1010, work to this one.
    schedule.setDefaultCalendar(schedule.findCalendar(kHolidays));

    // The order must match the values array in the activity loop, which pairs the two by index.
    const char* const codes[] = {"Phase", "Area", "Responsibility"};
    for (const char* code : codes)
        schedule.addActivityCode(code);

    // Maps an account's text to its id, so that activities can be given the id. The first row
    // naming an account creates it and later ones are skipped: A1000 creates "01 General
    // Conditions" and A1010 finds it present.
    std::map<std::string, int32_t> accounts;
    for (const Row& row : kActivities) {
        if (accounts.count(row.account))
            continue;
        // The id is read before the account is added, because it is the number the new account is
        // about to take. Read afterwards, it would belong to the next one.
        accounts[row.account] = schedule.nextAccountId();
        schedule.addCostAccount(0.0, row.account, 0);
    }

    for (const Row& row : kActivities) {
        Activity activity(row.id, Day);
        activity.setDescription(row.description);
        activity.setType(row.type);
        activity.setDuration({row.days, Day});
        activity.setCostAccount(accounts[row.account]);
        activity.setTotalCost(row.cost);
        // The calendar is set through the returned pointer and not through the local activity,
        // which ends with this pass of the loop.
        const Activity* added = schedule.addActivity(activity);
        if (row.calendar)
            schedule.setActivityCalendar(added, schedule.findCalendar(row.calendar));
        const char* const values[] = {row.phase, row.area, row.responsibility};
        // The bound is the length of both arrays, so a fourth code needs a new entry in each and a
        // higher bound.
        for (int i = 0; i < 3; ++i) {
            // Called for each row, so the same value is offered repeatedly: "Preconstruction"
            // comes with A1000 and again with A1010. The value is added before it is assigned to
            // the activity.
            schedule.addActivityCodeValue(codes[i], values[i]);
            schedule.setCodeValue(row.id, codes[i], values[i]);
        }
    }
    for (const auto& [id, text] : kNotes)
        schedule.findActivity(id)->setNotes(text);
    // The contract date from the note on A1440, put where the scheduling run can take account of
    // it.
    schedule.findActivity("A1440")->setConstraint(
        Constraint(Constraint::FinishNoLater, on(2025, 9, 12)));

    // Links wait until the whole activity table is loaded, as both ends must be found. A1000 to
    // A1010 is listed as FS but starts from a start milestone, so it becomes SS; A1160 to A1170
    // runs into a finish milestone and becomes FF; A1050 to A1060 joins two tasks and stays FS.
    for (const Link& link : kLinks) {
        Activity* predecessor = schedule.findActivity(link.predecessor);
        Activity* successor = schedule.findActivity(link.successor);
        Relationship r(predecessor, successor);
        // A milestone offers one end only: finish to start from a start
        // milestone is start to start, and into a finish milestone finish
        // to finish.
        r.setType(nearestAllowedRelationshipType(predecessor->getType(), successor->getType(),
                                                 link.type));
        r.setLag({link.lag, Day});
        schedule.relate(r, true);
    }
    // Last, because the assignments look up the activities added above.
    addResources(schedule);
}

// Working time between two moments by the activity's own calendar, in days. From 12 May to 19 May
// 2025 an activity on the five-day calendar has 5 days, and one on the four-day calendar 4.
schedule::BaseSpan workBetween(const ActivityManager& schedule, const Activity& activity,
                               const ptime& from, const ptime& to)
{
    return schedule.calendarOf(&activity)->workDuration(schedule::TimeRange(from, to, Day));
}

// Progress as reported at the update: work went to plan up to `dataDate`,
// except that steel erection lost days to wind and the deck follows it.
void recordProgress(ActivityManager& schedule, const ptime& dataDate)
{
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    for (const Activity* listed : activities) {
        // The list holds const pointers, so the activity is fetched again by id to be changed.
        Activity& a = *schedule.findActivity(listed->getId());
        // An activity due to start exactly on the data date has no progress yet and is left as
        // planned.
        if (a.currentStart() >= dataDate)
            continue;
        // A finish exactly on the data date counts as done. The planned dates become the actual
        // ones, which is what going to plan means here.
        if (a.currentFinish() <= dataDate) {
            a.setActualStart(a.currentStart());
            a.setActualFinish(a.currentFinish());
        } else {
            a.setActualStart(a.currentStart());
            // What remains is the work from the data date to the planned finish, so without a
            // delay the activity would still end on that day.
            a.setRemainingDuration(workBetween(schedule, a, dataDate, a.currentFinish()));
        }
    }
    // Extra days of remaining work by activity id. They are added after the loop above because
    // they build on the remaining durations it sets: with 3 days left, A1140 would go to 7.
    const std::pair<const char*, int> behind[] = {{"A1140", 4}, {"A1150", 3}};
    for (const auto& [id, days] : behind) {
        Activity& a = *schedule.findActivity(id);
        // Only work in progress can fall behind here. An activity that has not started, or has
        // finished by the data date, keeps its values.
        if (a.isStarted() && !a.isFinished())
            a.setRemainingDuration({a.remainingDuration().count + days, Day});
    }
}

// Billed amounts follow the percent complete, which counts against the
// durations at completion that a scheduling run sets; so they are worked
// out after each run, and the cost accounts summed from them.
void billToDate(ActivityManager& schedule)
{
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    for (const Activity* listed : activities) {
        Activity& a = *schedule.findActivity(listed->getId());
        // Setting the total to its own value is not idle: the call makes the activity work out its
        // billed amount again from the present percent complete.
        a.setTotalCost(a.totalCost());
    }
    // Has to follow the loop, since the account totals are summed from the amounts just renewed.
    schedule.recomputeCostAccountTotals();
}

// Replaces the identifier and creation time of a storepoint with fixed ones, so that rebuilding
// gives the same file. Each storepoint needs a uuid of its own, and text that is not a valid uuid
// makes the generator throw.
void setIdentity(Storepoint& storepoint, const char* uuid, const ptime& created)
{
    storepoint.identifier = boost::uuids::string_generator()(uuid);
    storepoint.creationTime() = created;
}

}  // namespace

// The options are copied to the schedule before the run so that they apply to it. The result is
// that of the run itself.
bool scheduleWithLayoutOptions(ActivityManager& schedule, const LayoutData& layout,
                               const ptime& dataDate)
{
    schedule.setStatusOnMaster(layout.statusOnMaster());
    schedule.setRetainedLogic(layout.retainedLogic());
    return schedule.schedule(dataDate);
}

// Expects a new project with an active layout. The baseline is finished completely before the
// update is derived from it, and the layout's comparison and grouping are set last.
void buildRiversideClinic(ProjectData& project)
{
    // Declared before the scope object that uses it, so it is destroyed after it.
    const qrv::FixedClock clock(madeAt());
    const qrv::ScopedClock useClock(clock);

    project.setTitle("Riverside Clinic");
    project.setDescription(
        "Two-storey medical office building of 24,000 square feet: steel frame on spread "
        "footings, brick and metal panel envelope, full mechanical, electrical and medical gas "
        "fit-out. The May update is compared with the baseline.");
    project.setBaseUnit(Day);

    LayoutData& layout = *project.activeLayout();
    layout.addMissingDefaultBars();
    // Both progress options are set before the first run, because scheduleWithLayoutOptions reads
    // them from this layout for the baseline and the update alike.
    layout.setStatusOnCurrent(true);
    layout.setRetainedLogic(true);

    const ptime start = on(2025, 3, 3);
    const StorepointPtr baseline = project.createStorepoint("Baseline", true);
    setIdentity(*baseline, "6f1c2a4e-8d3b-4c57-9a10-2b7e5d9c4f31", on(2025, 2, 24));
    baseline->setProjectStart(start);
    baseline->dataDate = start;
    baseline->proposedDataDate = start;
    fillBaseline(*baseline->activityManager());
    // Until this run the activities have durations and links but no calculated dates. Billing
    // comes after it for the same reason as in the update below.
    scheduleWithLayoutOptions(*baseline->activityManager(), layout, start);
    billToDate(*baseline->activityManager());

    // Ten weeks after the project start, and the next data date proposed below is four weeks
    // later.
    const ptime update = on(2025, 5, 12);
    // Taken from the baseline only now, after its run, because recordProgress reads the planned
    // dates from the child and nothing schedules the child before that.
    const StorepointPtr progress = baseline->createChild("Update 1 - May");
    setIdentity(*progress, "b3d95e70-41a2-4f8c-8e6b-90c4d1a7e215", on(2025, 5, 12));
    progress->dataDate = update;
    progress->proposedDataDate = on(2025, 6, 9);
    // The child is made by the baseline and not by the project, so it is added to the project
    // separately.
    project.addStorepoint(progress);
    recordProgress(*progress->activityManager(), update);
    // This second run moves the remaining work according to the progress and the delays just
    // recorded.
    scheduleWithLayoutOptions(*progress->activityManager(), layout, update);
    billToDate(*progress->activityManager());

    // The update is shown, with the baseline's bars beneath it, grouped by
    // phase.
    layout.addComparison(baseline);
    // A copy of the options, so the changes in the loop take effect only when it is handed back to
    // the layout.
    std::vector<CodeOption> options = layout.codeOptions();
    for (CodeOption& option : options) {
        if (option.codeName() == "Phase")
            option.show();
        else
            option.hide();
    }
    layout.setCodeOptions(options);
    layout.syncCodeOptions();
    // Cleared at the very end, so that the settings made above do not leave the layout marked as
    // changed.
    layout.setModified(false);
}

// Kept by hand beside writeSamples: a new sample has to be added in both places, as the generator
// reports these names as written.
std::vector<std::string> sampleFileNames()
{
    return {kRiversideClinicFile};
}

// Builds the project afresh on each call and saves it under its fixed name in the folder. On
// success the error text is left untouched.
bool writeSamples(const boost::filesystem::path& folder, std::string& error)
{
    ProjectData project;
    buildRiversideClinic(project);
    // Saved on the day it is made, so that the file does not change with
    // the day it is written again.
    const qrv::FixedClock clock(madeAt());
    // The clock set inside buildRiversideClinic ended when that function returned, so the save
    // needs one of its own.
    const qrv::ScopedClock useClock(clock);
    ProjectSerializer serializer(project);
    // Plain XML, so a change to the sample shows in a diff.
    serializer.setPlainNextSave(true);
    if (serializer.save(folder / kRiversideClinicFile))
        return true;
    // Converted to UTF-8 explicitly, so the text does not depend on the current locale.
    error = std::string(serializer.lastError().utf8_str());
    return false;
}

}  // namespace samples
