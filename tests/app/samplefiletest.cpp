// The sample projects in the source tree's samples folder: they are what
// the generator writes today, they open without complaint, their stored
// schedule is the one a new run gives, and the source tree serves as the
// installation that holds them.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <wx/init.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem.hpp>

#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "platform/installation.h"
#include "platform/roots.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "samples/sampleproject.h"
#include "tempdir.h"

namespace samplefiletest {

using boost::gregorian::date;
using boost::posix_time::ptime;
namespace fs = boost::filesystem;

namespace {

// wxStandardPaths needs an initialised library; no window is made.
class WxBase : public ::testing::Environment {
public:
    void SetUp() override { init_ = std::make_unique<wxInitializer>(); }
    void TearDown() override { init_.reset(); }

private:
    std::unique_ptr<wxInitializer> init_;
};
const auto* const kWxBase = ::testing::AddGlobalTestEnvironment(new WxBase);

const fs::path kShipped = QV_SAMPLES_DIR;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first line where the two texts part, to point at what changed.
std::string firstDifference(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t from = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
    return "shipped: " + a.substr(from, 160) + "\nwritten: " + b.substr(from, 160);
}

std::vector<ptime> datesOf(const Activity& a)
{
    return {a.currentStart(), a.currentFinish(), a.earlyStart(),  a.earlyFinish(),
            a.lateStart(),    a.lateFinish(),    a.actualStart(), a.actualFinish()};
}

ptime on(int month, int day)
{
    return ptime(date(2025, month, day));
}

}  // namespace

TEST(Samples, ShippedFilesAreWhatTheGeneratorWrites)
{
    qvtest::TempDir tmp;
    std::string error;
    ASSERT_TRUE(samples::writeSamples(tmp.path(), error)) << error;
    for (const std::string& name : samples::sampleFileNames()) {
        SCOPED_TRACE(name);
        const std::string shipped = readAll(kShipped / name);
        const std::string written = readAll(fs::path(tmp.path()) / name);
        ASSERT_FALSE(written.empty());
        EXPECT_TRUE(shipped == written)
            << "resources/samples/" << name << " is out of date; refresh it with "
            << "`cmake --build build --target samples`\n"
            << firstDifference(shipped, written);
    }
}

TEST(Samples, RiversideClinicOpensWithItsScheduleCurrent)
{
    ProjectData built;
    {
        // Built without a complaint from the model.
        qvtest::LogCapture log;
        samples::buildRiversideClinic(built);
        EXPECT_EQ(log.count(google::GLOG_WARNING) + log.count(google::GLOG_ERROR), 0u);
    }
    ProjectData loaded;
    ProjectSerializer serializer(loaded);
    ASSERT_TRUE(serializer.load(kShipped / samples::kRiversideClinicFile))
        << serializer.lastError();
    EXPECT_FALSE(serializer.deprecatedVersion());

    // A baseline and an update that the active layout shows against it.
    const LayoutData& layout = *loaded.activeLayout();
    ASSERT_EQ(loaded.storepoints().size(), 2u);
    const StorepointPtr update = loaded.shownStorepoint();
    ASSERT_TRUE(update);
    EXPECT_EQ(update->getName(), "Update 1 - May");
    EXPECT_EQ(layout.comparisonCount(), 2u);
    StorepointPtr baseline;
    for (const StorepointPtr& s : loaded.storepoints())
        if (s != update)
            baseline = s;
    ASSERT_TRUE(baseline);
    EXPECT_EQ(update->parentIdentifier, baseline->identifier);

    // Hand-worked baseline dates: a Monday start on five-day weeks, the
    // permit on calendar days, the cure on calendar days over a weekend,
    // and footings waiting for the excavation, not the earlier permit.
    const ActivityManager& plan = *baseline->activityManager();
    const struct {
        const char* id;
        ptime start, finish;
    } dates[] = {
        {"A1010", on(3, 3), on(3, 8)},   {"A1020", on(3, 3), on(3, 23)},
        {"A1060", on(3, 14), on(3, 26)}, {"A1080", on(3, 26), on(4, 1)},
        {"A1100", on(4, 9), on(4, 18)},  {"A1110", on(4, 18), on(4, 25)},
    };
    for (const auto& d : dates) {
        SCOPED_TRACE(d.id);
        const Activity* a = plan.findActivity(d.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->currentStart(), d.start);
        EXPECT_EQ(a->currentFinish(), d.finish);
    }

    // The update holds finished, running and future work, and the steel
    // that fell behind pushes completion past the baseline's.
    const ActivityManager& now = *update->activityManager();
    EXPECT_GE(now.activityCount(), 30u);
    EXPECT_LE(now.activityCount(), 60u);
    EXPECT_GT(now.finishedActivityCount(), 5u);
    EXPECT_GE(now.inProgressActivityCount(), 2u);
    EXPECT_LT(now.finishedActivityCount() + now.inProgressActivityCount(), now.activityCount());
    EXPECT_GT(now.findActivity("A1440")->currentFinish(),
              plan.findActivity("A1440")->currentFinish());
    EXPECT_GE(now.calendars().size(), 5u);
    EXPECT_EQ(now.activityCodes().size(), 3u);
    EXPECT_FALSE(now.resourceLibrary().assignments().empty());
    EXPECT_GT(now.projectBudgetTotal(), 0.0);

    // Running the schedule again at each data date moves no date and no
    // float: the file holds the results of a run.
    for (const StorepointPtr& s : loaded.storepoints()) {
        SCOPED_TRACE(s->getName());
        ActivityManager again(*s->activityManager());
        ASSERT_TRUE(samples::scheduleWithLayoutOptions(again, layout, s->dataDate));
        std::vector<const Activity*> stored;
        s->activityManager()->listActivities(stored);
        for (const Activity* a : stored) {
            const Activity* b = again.findActivity(a->getId());
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(datesOf(*a), datesOf(*b)) << a->getId();
            EXPECT_EQ(a->totalFloat(), b->totalFloat()) << a->getId();
            EXPECT_EQ(a->freeFloat(), b->freeFloat()) << a->getId();
            // Billed to date lies between nothing and the whole cost.
            EXPECT_GE(a->billed(), 0.0) << a->getId();
            EXPECT_LE(a->billed(), a->totalCost()) << a->getId();
        }
    }
}

TEST(Samples, SourceTreeIsTheInstallationOfTheBuildTree)
{
    // This test runs from the build tree, like `make run`.
    const wxString installation = qrv::defaultInstallationPath(qrv::systemRoots());
    const fs::path folder(std::string(qrv::samplesFolderOf(installation).utf8_str()));
    EXPECT_TRUE(fs::equivalent(folder, kShipped));
    for (const std::string& name : samples::sampleFileNames())
        EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
}

}  // namespace samplefiletest
