// Files whose stored dates and floats are those of a correct CPM run,
// worked out by hand (tests/data/imex/fidelity.mpx and fidelity.xml): a
// started task, finish-to-start with a lead, start-to-start,
// finish-to-finish and start-to-finish links with lags, a start-no-earlier
// constraint, a holiday, and a second calendar (the base calendar of the
// MPX file is not the first by name; a task of the XML file works
// Saturdays). Imported and rescheduled, every activity keeps the dates and
// the total float the file stores; the milestone, imported on the day the
// file gives it, moves to the next work start after its predecessor.
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "convert/mpxreader.h"
#include "convert/mspdireader.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "testenv.h"

namespace prjconvfidelitytest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using namespace imextest;

namespace {

struct Dates {
    ptime earlyStart;
    ptime earlyFinish;
    ptime lateStart;
    ptime lateFinish;
};

struct FidelityCase {
    const char* file;
    unsigned format;
    // The last day of task 7 ("Cure"), worked on Saturday 16 March in the
    // XML file only.
    date cureFinish;
};

class Fidelity : public ::testing::TestWithParam<FidelityCase> {};

// The file's total float of each task, in days of 8 hours.
std::map<int, int64_t> storedFloats(const std::string& path, unsigned format)
{
    mpp::project model;
    std::ifstream in(path);
    if (format == 1)
        mpp::read_mpx(in, model);
    else
        mpp::read_mspdi(in, model);
    std::map<int, int64_t> floats;
    for (const auto& [uid, task] : model.tasks)
        if (uid != 0)
            floats[uid] = task->total_slack.seconds / 28800;
    return floats;
}

TEST_P(Fidelity, RescheduledDatesAndFloatsAreTheFiles)
{
    const FidelityCase& c = GetParam();
    const std::string path = qvtest::dataDir() + "/imex/" + c.file;
    ImportFixture f;
    ASSERT_TRUE(f.importFile(path, c.format).success);
    ActivityManager& schedule = f.schedule();
    ASSERT_EQ(schedule.activityCount(), 9u);
    ASSERT_TRUE(schedule.getDefaultCalendar());
    EXPECT_EQ(schedule.getDefaultCalendar()->getName(), "Standard");
    if (c.format == 2)
        EXPECT_EQ(f.calendarName("7"), "Six Day");
    EXPECT_TRUE(f.activity("1").isStarted());
    EXPECT_EQ(f.activity("9").getType(), Activity::StartMilestone);

    std::map<wxString, Dates> imported;
    for (int id = 1; id <= 9; ++id) {
        const Activity& a = f.activity(wxString::Format("%d", id));
        imported[a.getId()] = {a.earlyStart(), a.earlyFinish(), a.lateStart(), a.lateFinish()};
    }

    Storepoint& storepoint = *f.project.activeLayout()->storepoint();
    schedule.setStatusOnMaster(f.project.activeLayout()->statusOnMaster());
    schedule.setRetainedLogic(f.project.activeLayout()->retainedLogic());
    ASSERT_TRUE(schedule.schedule(storepoint.dataDate));

    const std::map<int, int64_t> floats = storedFloats(path, c.format);
    for (int id = 1; id <= 9; ++id) {
        const wxString key = wxString::Format("%d", id);
        SCOPED_TRACE(key);
        const Activity& a = f.activity(key);
        const Dates& stored = imported[key];
        // A start counted back from a finish may come out as the end of
        // the last work day before it rather than the next work start:
        // the same moment of work time, compared as such.
        const auto& calendar = *schedule.calendarOf(&a);
        const auto workStart = [&calendar](const ptime& t) {
            return calendar.nextWorkStart(t, schedule::Day);
        };
        if (a.getType() == Activity::StartMilestone) {
            // Imported, the milestone stands at the start of the day the
            // file gives it, the day its predecessor finishes; the run puts
            // it at the next work start after that finish.
            const auto after = [&](const ptime& day) {
                return workStart(day + boost::gregorian::days(1));
            };
            EXPECT_EQ(a.earlyStart(), after(stored.earlyStart));
            EXPECT_EQ(a.lateStart(), after(stored.lateStart));
        } else {
            EXPECT_EQ(workStart(a.earlyStart()), workStart(stored.earlyStart));
            EXPECT_EQ(a.earlyFinish(), stored.earlyFinish);
            EXPECT_EQ(workStart(a.lateStart()), workStart(stored.lateStart));
            EXPECT_EQ(a.lateFinish(), stored.lateFinish);
        }
        EXPECT_EQ(a.totalFloat().count, floats.at(id));
    }
    // A few of the hand-worked dates themselves.
    EXPECT_EQ(f.activity("2").earlyStart(), ptime(date(2024, 3, 8)));    // a one-day lead
    EXPECT_EQ(f.activity("6").earlyFinish(), ptime(date(2024, 3, 13)));  // start to finish
    EXPECT_EQ(f.activity("5").earlyStart(), ptime(date(2024, 3, 13)));   // the constraint
    EXPECT_EQ(f.activity("7").earlyLast().date(), c.cureFinish);
}

INSTANTIATE_TEST_SUITE_P(Files, Fidelity,
                         ::testing::Values(FidelityCase{"fidelity.mpx", 1, date(2024, 3, 20)},
                                           FidelityCase{"fidelity.xml", 2, date(2024, 3, 18)}),
                         [](const auto& info) { return info.param.format == 1 ? "Mpx" : "Xml"; });

}  // namespace

}  // namespace prjconvfidelitytest
