// The shipped sample project exported to XER, imported again and
// rescheduled: every activity comes back to the dates the original
// reschedules to, from the file as written and from the same file in the
// shape newer tools write (early dates empty, remaining dates kept).
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "exportfixture.h"
#include "imex/exportoptions.h"
#include "imex/xerformat.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "projectfile/projectserializer.h"
#include "testenv.h"

namespace xersampletest {

using boost::posix_time::ptime;
using namespace imextest;

namespace {

std::string samplePath()
{
    // The path climbs two levels out of the test data directory, so it holds only while that
    // directory and the resources tree keep their places relative to each other.
    return qvtest::dataDir() + "/../../resources/samples/riverside-clinic.qvx";
}

// The schedule call of the view's Schedule Now, on the active layout's
// storepoint.
bool scheduleNow(ProjectData& project)
{
    LayoutData& layout = *project.activeLayout();
    Storepoint& storepoint = *layout.storepoint();
    ActivityManager& schedule = *storepoint.activityManager();
    // Both settings go in before the run, because schedule() itself is given nothing but the data
    // date. Each project runs under the settings of its own layout.
    schedule.setStatusOnMaster(layout.statusOnMaster());
    schedule.setRetainedLogic(layout.retainedLogic());
    return schedule.schedule(storepoint.dataDate);
}

// The results of a run that the round trip must reproduce. The float is a bare count, its unit
// dropped.
struct Dates {
    ptime earlyStart, earlyFinish, lateStart, lateFinish;
    int totalFloat = 0;
};

// Copies the values out, so a later reschedule leaves the snapshot as it was. The map is keyed by
// ID: two activities sharing one would leave a single entry, the last listed.
std::map<wxString, Dates> datesOf(const ActivityManager& schedule)
{
    std::vector<const Activity*> all;
    schedule.listActivities(all, true);
    std::map<wxString, Dates> out;
    for (const Activity* a : all)
        out[a->getId()] = {a->earlyStart(), a->earlyFinish(), a->lateStart(), a->lateFinish(),
                           a->totalFloat().count};
    return out;
}

using Link = std::tuple<wxString, wxString, Relationship::Type, int>;

// Relationships are reduced to IDs, type and lag count, because the activity objects of two
// projects are never the same. The set makes the listing order irrelevant.
std::set<Link> links(const ActivityManager& schedule)
{
    std::vector<Relationship> all;
    schedule.listRelationships(all);
    std::set<Link> out;
    for (const Relationship& r : all)
        out.emplace(r.getPredecessor()->getId(), r.getSuccessor()->getId(), r.getType(),
                    r.getLag().count);
    return out;
}

// Whole days between two dates, either way.
long daysApart(const ptime& a, const ptime& b)
{
    // Special values such as not-a-date-time have no usable day difference. Two equal ones are 0
    // days apart; otherwise 100000 stands out in the report as a missing date.
    if (a.is_special() || b.is_special())
        return a == b ? 0 : 100000;
    // Only the calendar days count: 08:00 and 17:00 of one day are 0 apart, so activities can
    // differ while the largest difference reads 0.
    return std::labs((a.date() - b.date()).days());
}

// The file with the early dates of every task emptied, as newer tools
// write their files: only the remaining and target dates are left.
std::string withoutEarlyDates(const std::string& text)
{
    std::string out;
    std::vector<std::size_t> emptied;
    bool inTask = false;
    std::size_t at = 0;
    // Each pass handles one line ended by CR LF; whatever follows the last line end is appended
    // untouched by the return.
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        std::vector<std::string> fields = qrvimp::splitXerFields(text.substr(at, end - at));
        // Each %T line starts a new table, so the flag falls again at the first table after TASK
        // and other tables' rows stay as they are.
        if (!fields.empty() && fields[0] == "%T")
            inTask = fields.size() > 1 && fields[1] == "TASK";
        if (inTask && !fields.empty() && fields[0] == "%F")
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (fields[i] == "early_start_date" || fields[i] == "early_end_date")
                    emptied.push_back(i);
        // The %F and %R markers both sit at index 0, so a column's index in the header line fits
        // the row unchanged. A row too short for it makes at() throw.
        if (inTask && !fields.empty() && fields[0] == "%R") {
            for (std::size_t i : emptied)
                fields.at(i).clear();
            // The marker comes first and makes the line non-empty, so each later field gets its
            // tab even when it is empty, and the columns after an emptied date keep their
            // positions.
            std::string line;
            for (const std::string& field : fields)
                line += (line.empty() ? "" : "\t") + qrvimp::quoteXerValue(field);
            out += line + "\r\n";
            continue;
        }
        out += text.substr(at, end + 2 - at);
    }
    // Without this check, renamed columns would leave the text unchanged and the second variant
    // would merely repeat the first.
    EXPECT_EQ(emptied.size(), 2u);
    return out + text.substr(at);
}

// The parameter says whether the early dates are emptied before the import.
class XerSample : public testing::TestWithParam<bool> {};

TEST_P(XerSample, ExportImportAndRescheduleGiveTheOriginalsDates)
{
    const bool earlyDatesEmptied = GetParam();
    // The original, loaded and rescheduled as the user would.
    ExportFixture source(true);
    ASSERT_TRUE(ProjectSerializer(source.project).load(samplePath()));
    ASSERT_TRUE(scheduleNow(source.project));
    const ActivityManager& original =
        *source.project.activeLayout()->storepoint()->activityManager();
    // Taken after the reschedule and before the export, so these are the dates the exported
    // project holds.
    const std::map<wxString, Dates> expected = datesOf(original);
    // An empty map would let the comparison loop at the end pass without comparing anything.
    ASSERT_FALSE(expected.empty());

    auto* options = new qrvexp::XerExportOptions;
    options->projectName = "Riverside Clinic";
    options->wbsShortName = "RC";
    ASSERT_TRUE(source.exportTo(options, "sample.xer"));
    std::string text = source.read("sample.xer");
    if (earlyDatesEmptied)
        text = withoutEarlyDates(text);

    ImportFixture f;
    ASSERT_TRUE(f.importText(text).success);
    // Any message from the import fails the test, but without stopping it, so all of them are
    // shown.
    for (const auto& m : f.notifier.messages())
        ADD_FAILURE() << m.caption << ": " << m.message;
    // What the file carries: the data date, the activities with their
    // dates, durations, progress and calendars, and the relationships.
    const Storepoint& imported = *f.project.activeLayout()->storepoint();
    // Each project is scheduled from its own data date, so the later comparison means something
    // only if the two agree.
    EXPECT_EQ(imported.dataDate, source.project.activeLayout()->storepoint()->dataDate);
    std::vector<const Activity*> activities;
    original.listActivities(activities, true);
    ASSERT_EQ(f.schedule().activityCount(), activities.size());
    int started = 0;
    // Compared before the imported project is rescheduled, so a fault in reading the file shows
    // here, apart from differences the scheduling brings in.
    for (const Activity* a : activities) {
        SCOPED_TRACE(a->getId());
        const Activity& b = f.activity(a->getId());
        EXPECT_EQ(b.getDescription(), a->getDescription());
        EXPECT_EQ(b.getType(), a->getType());
        EXPECT_EQ(b.currentStart(), a->currentStart());
        EXPECT_EQ(b.currentFinish(), a->currentFinish());
        EXPECT_EQ(b.duration(), a->duration());
        EXPECT_EQ(b.remainingDuration(), a->remainingDuration());
        EXPECT_EQ(b.actualStart(), a->actualStart());
        EXPECT_EQ(b.actualFinish(), a->actualFinish());
        EXPECT_EQ(b.getConstraint().type, a->getConstraint().type);
        EXPECT_EQ(f.calendarName(a->getId()), original.calendarOf(a)->getName());
        started += a->isStarted() && !a->isFinished();
    }
    // The sample has work in progress, whose remaining duration counts.
    EXPECT_GT(started, 0);
    EXPECT_EQ(links(f.schedule()), links(original));

    ASSERT_TRUE(scheduleNow(f.project));
    const std::map<wxString, Dates> got = datesOf(f.schedule());
    // Equal sizes, together with finding each expected ID below, prove that both maps hold the
    // same activities.
    ASSERT_EQ(got.size(), expected.size());
    std::ostringstream differences;
    int differing = 0;
    long largest = 0;
    for (const auto& [id, e] : expected) {
        const auto it = got.find(id);
        ASSERT_NE(it, got.end()) << id;
        const Dates& g = it->second;
        // Equality is exact, time of day included; daysApart only measures the size of a
        // difference for the report.
        const bool same = g.earlyStart == e.earlyStart && g.earlyFinish == e.earlyFinish &&
                          g.lateStart == e.lateStart && g.lateFinish == e.lateFinish &&
                          g.totalFloat == e.totalFloat;
        if (same)
            continue;
        ++differing;
        largest = std::max(
            {largest, daysApart(g.earlyStart, e.earlyStart),
             daysApart(g.earlyFinish, e.earlyFinish), daysApart(g.lateStart, e.lateStart),
             daysApart(g.lateFinish, e.lateFinish), long(std::labs(g.totalFloat - e.totalFloat))});
        // Differences are gathered instead of failing one by one, so a single failure lists each
        // differing activity with both sets of dates.
        differences << id << ": early " << e.earlyStart << " - " << e.earlyFinish << " late "
                    << e.lateStart << " - " << e.lateFinish << " float " << e.totalFloat
                    << "; after the round trip early " << g.earlyStart << " - " << g.earlyFinish
                    << " late " << g.lateStart << " - " << g.lateFinish << " float " << g.totalFloat
                    << "\n";
    }
    EXPECT_EQ(differing, 0) << "largest difference " << largest << " days\n" << differences.str();
}

// Two instantiations of one value each, so the name of a failing test tells which shape of the
// file it was.
INSTANTIATE_TEST_SUITE_P(AsWritten, XerSample, testing::Values(false));
INSTANTIATE_TEST_SUITE_P(WithoutEarlyDates, XerSample, testing::Values(true));

}  // namespace

}  // namespace xersampletest
