// A whole project saved to a file and loaded into a fresh project.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem.hpp>

#include "../support/logcapture.h"
#include "base/clock.h"
#include "base/text.h"
#include "everylayoutfield.h"
#include "filter/defaultfilters.h"
#include "layout/layoutdata.h"
#include "layout/loosetext.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "project/projectdata.h"
#include "projectcompare.h"
#include "projectfile/projectserializer.h"
#include "projectfiletestsupport.h"
#include "sectiontestsupport.h"

namespace projectserializertest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using boost::posix_time::seconds;
using namespace pftest;
namespace fs = boost::filesystem;

namespace {

// A moment in 2023, the year the tests share. The day must exist in the month, since boost throws
// on an invalid date.
ptime at(int month, int day, int hour = 0)
{
    return ptime(date(2023, month, day), hours(hour));
}

// A schedule in hours with codes, resources, accounts and explanations.
void fillSchedule(Storepoint& s, const wxString& prefix, int count)
{
    ActivityManager& m = *s.activityManager();
    // Picks the second calendar, so a loader that fell back to the first would be noticed. It is
    // the one saved as "6 Day".
    m.setDefaultCalendar(m.calendars()[1]);
    // Ids run in tens: prefix "A" and count 6 give A10 to A60, with durations from 8 to 48 hours
    // and finishes from 7 to 12 March.
    for (int i = 1; i <= count; ++i) {
        Activity a(wxString::Format("%s%d", prefix, i * 10), schedule::Hour);
        // Quotes, angle brackets, an ampersand and a non-ASCII letter all have to survive escaping
        // in an attribute.
        a.setDescription(wxString::FromUTF8("Schritt \"Nr.\" <%d> & Süd"));
        a.setDuration({8 * i, schedule::Hour});
        a.setCurrentStart(at(3, 6, 8));
        a.setCurrentFinish(at(3, 6 + i, 17));
        m.addActivity(a);
    }
    // Chains each activity to the next, so count activities give count - 1 links. For six: A10 to
    // A20 is finish-to-start with lag 0, A20 to A30 start-to-start with lag 1, and so on up to lag
    // 4.
    for (int i = 1; i < count; ++i) {
        Relationship r(m.findActivity(wxString::Format("%s%d", prefix, i * 10)),
                       m.findActivity(wxString::Format("%s%d", prefix, i * 10 + 10)));
        r.setType(i % 2 ? Relationship::FinishToStart : Relationship::StartToStart);
        r.setLag({i - 1, schedule::Hour});
        m.relate(r, true);
    }
    const wxString first = prefix + "10";
    m.addActivityCode("Phase");
    m.addActivityCodeValue("Phase", "Design");
    m.addActivityCodeValue("Phase", "Build");
    // Assigns the second value of the code, so that taking the first one by mistake would show.
    m.setCodeValue(first, "Phase", "Build");
    m.addActivityCode("Zone");
    m.addActivityCodeValue("Zone", "North");
    m.setCodeValue(first, "Zone", "North");
    // The fractions 7.5, 61.25 and 2.5 are exact in binary, so comparing them after a trip through
    // text needs no tolerance.
    const auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", 4.0,
                                                 schedule::Day, 7.5, 61.25, 0.0);
    m.resourceLibrary().addResource(crew);
    m.resourceLibrary().addAssignment(
        {m.findActivity(first), crew, ResourceAssignment::Base, 2.5, ResourceAssignment::Prorated});
    m.addCostAccount(1000.0, "Site", 0);
    m.addExplanation(m.findActivity(first),
                     Explanation("Long lead item", ExplanationType::ExcessiveDuration));
}

// Three storepoints with every section filled, three layouts (one with
// every layout setting away from its default), filters, the
// checker's data, and an update in progress with its kept copy.
class RichProject {
public:
    // The order matters: storepoints come first because the layouts refer to them, then the active
    // layout is chosen, and the update starts last because it works from the storepoint shown at
    // that moment.
    RichProject()
    {
        p.setTitle(wxString::FromUTF8("Brücke <Nord> & \"Süd\""));
        p.setDescription("Two lines\nof description");
        p.setBaseUnit(schedule::Hour);

        base = p.createStorepoint("Baseline", true);
        // Creation times are set by hand, since the file lists storepoints by them. Baseline on 2
        // January comes before the variant on 20 January.
        base->creationTime() = at(1, 2, 9);
        base->setProjectStart(at(3, 6));
        base->dataDate = at(3, 6);
        base->proposedDataDate = at(3, 13);
        base->setIdIncrement(5);
        fillSchedule(*base, "A", 6);

        whatIf = p.createStorepoint(wxString::FromUTF8("Variante \"B\""), true);
        whatIf->creationTime() = at(1, 20, 9);
        whatIf->setProjectStart(at(3, 13));
        whatIf->dataDate = at(3, 13);
        whatIf->proposedDataDate = at(3, 20);
        fillSchedule(*whatIf, "W", 3);

        std::vector<ActivityFilter> filters = createDefaultFilters();
        // Drops one default filter and adds another, so a loader that left the default list in
        // place would not pass the comparison.
        filters.erase(filters.begin());
        filters.push_back(ActivityFilter("Mine", false));
        p.setFilters(filters);

        CPMParameters thresholds;
        thresholds.excesslag = 12;
        thresholds.perchigh = 33;
        p.setCpmParameters(thresholds);
        CPMResults results;
        results.dateran = at(2, 1, 10);
        results.checkerPassed = true;
        // This threshold belongs to the recorded run. The project's own thresholds above have
        // other values, so mixing up the two sets would show.
        results.parameters.openstart = 3;
        results.lag = CPMResultType::Explained;
        p.setCpmResults(results);

        auto network = std::make_shared<LayoutData>("Network", &p);
        network->setLayoutStyle(1);
        network->setSort(LayoutData::SortByTotalFloat, false);
        network->setStatusOnCurrent(true);
        network->setProgressOverride(true);
        network->setWorkRemaining(true);
        network->setCustomRowSize(24);
        network->setShowNonDrivingRelationships(false);
        network->setResourceGraphShown(true);
        ResourceGraphSettings graph;
        graph.overAllocation = {false, wxColour(1, 2, 3)};
        network->setResourceGraphSettings(graph);
        network->setCriticalThreshold(-2);
        p.addLayout(network);
        // The new layout is added but not yet active, so this still sorts the default layout.
        // Moved below the next line, it would overwrite the sort by total float set on "Network".
        p.getActiveLayout()->setSort(LayoutData::SortByDescription, true);
        p.setActiveLayout(network);
        // Tracking is turned off before the storepoint is set, so the layout stays on the baseline
        // although the variant and the later update are newer.
        network->setTrackNewest(false);
        network->setStorepoint(base, true);
        network->addComparison(whatIf);
        network->setNetworkLine("A10", 3);
        FontDescription font;
        font.face = "Arial";
        font.points = 9;
        network->addLooseText(LooseText("Note", at(3, 8), 2, font));

        auto everything = std::make_shared<LayoutData>("Every Field", &p);
        p.addLayout(everything);
        everything->setTrackNewest(false);
        everything->setStorepoint(base, true);
        everything->addComparison(whatIf);
        // back() is the comparison just added. Its name and colour are changed before the bars are
        // synchronised and the remaining fields are filled.
        everything->comparisons().back().setName("What if");
        everything->comparisons().back().setColour(wxColour(10, 200, 30));
        everything->syncComparisonBars();
        useEveryLayoutField(*everything, {"A10", "A20", "A30"});
        // Turned on for this layout only; "Network" keeps it off, so the tests see both values in
        // one file.
        everything->setAutoRowSizing(true);

        // The update works on a new child of the shown storepoint.
        update = p.beginUpdate("Update 1", true);
        // A fixed time after both other storepoints, in place of the real time of beginUpdate,
        // keeps the order by creation time the same on each run.
        update->creationTime() = at(3, 14, 9);
        update->dataDate = at(3, 13);
        update->proposedDataDate = at(3, 20);
        // Changes the update's schedule alone, so it differs from the storepoint it started from.
        update->activityManager()->findActivity("A10")->setActualStart(at(3, 6, 8));
    }

    ProjectData p;
    StorepointPtr base, whatIf, update;
};

// Keeps the loaded project together with the outcome. The error text is copied here because the
// serializer that holds it ends with loadFrom.
struct Loaded {
    ProjectData project;
    bool ok = false;
    wxString error;
};

// The project lives on the heap from the start, so returning the result moves a pointer and not
// the project. A failed load still returns an object; callers check ok before relying on the
// content.
std::unique_ptr<Loaded> loadFrom(const fs::path& path, ProjectFileProgress* progress = nullptr)
{
    auto loaded = std::make_unique<Loaded>();
    ProjectSerializer serializer(loaded->project);
    loaded->ok = serializer.load(path, progress);
    loaded->error = serializer.lastError();
    return loaded;
}

// Records the progress texts in the order they arrive, so a test can check both their number and
// the last one.
class Steps : public ProjectFileProgress {
public:
    void step(const wxString& text) override { texts.push_back(qrv::toUtf8(text)); }
    std::vector<std::string> texts;
};

}  // namespace

TEST(ProjectSerializer, WholeProjectRoundTripsToTheSameBytes)
{
    // A constraint without a date is read back with the day of the save, so that day has to be
    // known.
    const qrv::FixedClock savedOn(at(6, 11, 15));
    const qrv::ScopedClock clock(savedOn);
    RichProject rich;
    ScratchFolder folder;
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "compressed");
        const fs::path first = folder / "first.qvx";
        ProjectSerializer writer(rich.p);
        // Set explicitly in both passes because the request covers a single save; the later
        // writers in the loop need it again for the same reason.
        writer.setPlainNextSave(plain);
        ASSERT_TRUE(writer.save(first)) << writer.lastError();
        EXPECT_EQ(readAll(first).rfind(plain ? "<?xml" : "QVX!!!!|VERSION=0.54|", 0), 0u);

        Steps steps;
        const auto loaded = loadFrom(first, &steps);
        ASSERT_TRUE(loaded->ok) << loaded->error;
        // Constraints without a date come back on the day of the save.
        dateUndatedConstraints(rich.p, date(2023, 6, 11));
        // This comparison holds only after rich.p has had its undated constraints filled in. The
        // loaded project already has the dates.
        EXPECT_TRUE(sameProject(rich.p, loaded->project));
        EXPECT_EQ(steps.texts.back(), "Loading Update Mode");
        EXPECT_EQ(steps.texts.size(), 9u);
        // Separators read from the file stay literal text in the dates shown.
        const DateFormat& format = loaded->project.findLayout("Every Field")->getDateFormat();
        // For 14 March 2023 at 9:00 the two "%d" and the single "%" must appear as they are. If
        // they were taken as date codes, the day would be printed in their place.
        EXPECT_EQ(qrv::toUtf8(format.formatDateTime(at(3, 14, 9))), "2023%d14%dMar,09%00");
        EXPECT_TRUE(loaded->project.findLayout("Every Field")->autoRowSizing());
        EXPECT_FALSE(loaded->project.findLayout("Network")->autoRowSizing());

        // The loaded project and the dated original are each saved, and the files are compared
        // byte for byte. This also catches differences in order or formatting that sameProject
        // might accept.
        const fs::path second = folder / "second.qvx";
        ProjectSerializer again(loaded->project);
        again.setPlainNextSave(plain);
        ASSERT_TRUE(again.save(second)) << again.lastError();
        const fs::path expected = folder / "expected.qvx";
        // Written from rich.p after its constraints were dated, so both sides start from the same
        // values.
        ProjectSerializer dated(rich.p);
        dated.setPlainNextSave(plain);
        ASSERT_TRUE(dated.save(expected)) << dated.lastError();
        EXPECT_EQ(readAll(second), readAll(expected));
    }
}

TEST(ProjectSerializer, FileHoldsTheSectionsInTheirOrder)
{
    RichProject rich;
    ScratchFolder folder;
    ProjectSerializer serializer(rich.p);
    // The plain form lets the file's bytes go straight to the XML parser without removing a header
    // or inflating.
    serializer.setPlainNextSave(true);
    ASSERT_TRUE(serializer.save(folder / "plan.qvx"));
    const sectiontest::Xml xml(readAll(folder / "plan.qvx"));
    const TiXmlElement& root = xml.root();
    EXPECT_STREQ(root.Attribute("version"), "0.54");
    // True because the RichProject constructor ends with an update still in progress.
    EXPECT_STREQ(root.Attribute("updatemode"), "true");
    EXPECT_STREQ(root.FirstAttribute()->Name(), "version");
    // Joins the element names with spaces, so one comparison checks their presence, their order
    // and that nothing extra stands among them.
    std::string order;
    for (const TiXmlElement* e = root.FirstChildElement(); e; e = e->NextSiblingElement())
        order += std::string(order.empty() ? "" : " ") + e->Value();
    EXPECT_EQ(order, "settings storepoints layouts filters cpmparams cpmresults updatestorepoint");

    const TiXmlElement* storepoint =
        root.FirstChildElement("storepoints")->FirstChildElement("storepoint");
    std::string attributes;
    for (const TiXmlAttribute* a = storepoint->FirstAttribute(); a; a = a->Next())
        attributes += std::string(attributes.empty() ? "" : " ") + a->Name();
    EXPECT_EQ(attributes,
              "name uuid parentuuid creationtime start datadate proposeddatadate defaultcalendar "
              "id_increment");
    std::string children;
    for (const TiXmlElement* e = storepoint->FirstChildElement(); e; e = e->NextSiblingElement())
        children += std::string(children.empty() ? "" : " ") + e->Value();
    EXPECT_EQ(children,
              "allcalendars activitycodes activities resources relationships allcostaccounts "
              "explanations");
    // Storepoints by creation time; layouts by name.
    EXPECT_STREQ(storepoint->Attribute("name"), "Baseline");
    // The time set by RichProject, 2 January 2023 at 9:00, in the basic ISO form without dashes or
    // colons.
    EXPECT_STREQ(storepoint->Attribute("creationtime"), "20230102T090000");
    EXPECT_STREQ(storepoint->Attribute("defaultcalendar"), "6 Day");
    EXPECT_STREQ(root.FirstChildElement("settings")->Attribute("baseunit"), "Hours");
    const TiXmlElement* layout = root.FirstChildElement("layouts")->FirstChildElement("layout");
    // Sorting by name puts "Default Layout" first, then "Every Field", then "Network", although
    // "Network" was added before "Every Field".
    EXPECT_STREQ(layout->Attribute("name"), "Default Layout");
    EXPECT_STREQ(layout->Attribute("active"), "no");
    // Comes from the sort set while this layout was still the active one.
    EXPECT_STREQ(layout->Attribute("sort_by"), "description");
    EXPECT_STREQ(layout->FirstChildElement()->Value(), "resource_graph_layout");
    layout = layout->NextSiblingElement("layout");
    EXPECT_STREQ(layout->Attribute("name"), "Every Field");
    EXPECT_STREQ(layout->Attribute("auto_row_sizing"), "on");
    layout = layout->NextSiblingElement("layout");
    EXPECT_STREQ(layout->Attribute("name"), "Network");
    EXPECT_STREQ(layout->Attribute("active"), "yes");
    EXPECT_STREQ(layout->Attribute("layout_style"), "network");
    EXPECT_STREQ(layout->Attribute("sort_by"), "total_float");
    EXPECT_STREQ(layout->Attribute("status_on_current"), "yes");
    EXPECT_STREQ(layout->Attribute("auto_row_sizing"), "off");
}

TEST(ProjectSerializer, NewProjectRoundTrips)
{
    // A new project as the document makes it: one storepoint, the rest as
    // constructed (an unset data date reads back as the start).
    ProjectData fresh;
    // The storepoint is created here because a bare ProjectData has none.
    const StorepointPtr only = fresh.createStorepoint("Storepoint 1", true);
    only->dataDate = only->proposedDataDate = only->projectStart();
    ScratchFolder folder;
    ProjectSerializer serializer(fresh);
    ASSERT_TRUE(serializer.save(folder / "empty.qvx")) << serializer.lastError();
    const auto loaded = loadFrom(folder / "empty.qvx");
    EXPECT_TRUE(loaded->ok) << loaded->error;
    EXPECT_TRUE(sameProject(fresh, loaded->project));
}

TEST(ProjectSerializer, AProjectWithoutStorepointsOpensAgain)
{
    ProjectData empty;
    ScratchFolder folder;
    ProjectSerializer serializer(empty);
    ASSERT_TRUE(serializer.save(folder / "nothing.qvx")) << serializer.lastError();
    const auto loaded = loadFrom(folder / "nothing.qvx");
    EXPECT_TRUE(loaded->ok) << loaded->error;
    EXPECT_TRUE(loaded->project.storepointSet().empty());
    // Even with no storepoint to show, loading must leave an active layout. The check stops the
    // test before the next line would dereference a null pointer.
    ASSERT_NE(loaded->project.activeLayout(), nullptr);
    EXPECT_EQ(loaded->project.activeLayout()->getName(), "Default Layout");
}

TEST(ProjectSerializer, LayoutsWithoutAKeyComparisonNeitherStopSavingNorOpening)
{
    ProjectData project;
    // Two storepoints are needed, so that one is still left for the layouts to fall back on after
    // the other is removed.
    const StorepointPtr older = project.createStorepoint("Older", true);
    older->dataDate = older->proposedDataDate = older->projectStart();
    const StorepointPtr newer = project.createStorepoint("Newer", true);
    newer->dataDate = newer->proposedDataDate = newer->projectStart();
    // Created but never made active: no comparison at all, whether or not
    // it follows the newest storepoint.
    project.addLayout(std::make_shared<LayoutData>("Never Shown", &project));
    // The second of two layouts that never had a storepoint. It differs from the first in not
    // tracking the newest one, since the loader has to give both a storepoint.
    const auto fixed = std::make_shared<LayoutData>("Never Shown Fixed", &project);
    fixed->setTrackNewest(false);
    project.addLayout(fixed);
    // Tracking the newest storepoint, which then leaves the project.
    const auto tracking = project.getActiveLayout();
    ASSERT_TRUE(tracking->trackNewest());
    // Fetched before the removal, as the layout is what tells which storepoint it shows.
    const StorepointPtr shownBefore = tracking->getStorepoint();
    ASSERT_TRUE(project.removeStorepoint(shownBefore));

    ScratchFolder folder;
    ProjectSerializer serializer(project);
    ASSERT_TRUE(serializer.save(folder / "keys.qvx")) << serializer.lastError();
    const auto loaded = loadFrom(folder / "keys.qvx");
    ASSERT_TRUE(loaded->ok) << loaded->error;
    // One storepoint is left of the two, and all three layouts must show it after loading,
    // whatever their reason for having none.
    const StorepointPtr remaining = loaded->project.newestStorepoint();
    ASSERT_NE(remaining, nullptr);
    for (const char* name : {"Never Shown", "Never Shown Fixed", "Default Layout"}) {
        const auto layout = loaded->project.findLayout(name);
        ASSERT_NE(layout, nullptr) << name;
        EXPECT_EQ(layout->getStorepoint(), remaining) << name;
    }
    // Being given a storepoint must not switch tracking on; the setting from the file stays.
    EXPECT_FALSE(loaded->project.findLayout("Never Shown Fixed")->trackNewest());

    // What was read saves and opens again.
    ProjectSerializer again(loaded->project);
    ASSERT_TRUE(again.save(folder / "again.qvx")) << again.lastError();
    const auto reloaded = loadFrom(folder / "again.qvx");
    ASSERT_TRUE(reloaded->ok) << reloaded->error;
    // Compared with the first loaded project and not the original, because loading gave the
    // layouts storepoints they did not have before.
    EXPECT_TRUE(sameProject(loaded->project, reloaded->project));
}

TEST(ProjectSerializer, AnUpdateAbandonedAfterReopeningGoesBackToTheSavedCopy)
{
    ProjectData project;
    const StorepointPtr base = project.createStorepoint("Storepoint 1", true);
    base->dataDate = base->proposedDataDate = base->projectStart();
    ASSERT_TRUE(base->activityManager()->addActivity(Activity("A10", schedule::Day)));
    // With false the update keeps the identifier of the storepoint, unlike RichProject, whose true
    // makes a new child. The changed version and the kept one can then not be told apart by
    // identifier.
    const StorepointPtr updated = project.beginUpdate("ignored", false);
    ASSERT_EQ(updated->identifier, base->identifier);
    // A20 exists only in the updated version, so its presence tells which of the two versions a
    // storepoint is.
    ASSERT_TRUE(updated->activityManager()->addActivity(Activity("A20", schedule::Day)));

    ScratchFolder folder;
    ProjectSerializer serializer(project);
    ASSERT_TRUE(serializer.save(folder / "updating.qvx")) << serializer.lastError();
    const auto loaded = loadFrom(folder / "updating.qvx");
    ASSERT_TRUE(loaded->ok) << loaded->error;
    ProjectData& reopened = loaded->project;
    ASSERT_TRUE(reopened.isUpdating());
    ASSERT_TRUE(reopened.updateStorepoint());
    // The kept copy is not a member of the set. One entry is expected, and the next check shows
    // that it is the updated version with A20.
    ASSERT_EQ(reopened.storepointSet().size(), 1u);
    ASSERT_TRUE(reopened.newestStorepoint()->activityManager()->hasActivity("A20"));

    // After reopening, the copy to go back to can only have come from the file, so this fails if
    // the save left it out or the load did not restore it.
    reopened.abandonUpdate();
    EXPECT_FALSE(reopened.isUpdating());
    EXPECT_FALSE(reopened.updateStorepoint());
    ASSERT_EQ(reopened.storepointSet().size(), 1u);
    const StorepointPtr back = *reopened.storepointSet().begin();
    EXPECT_EQ(back->identifier, base->identifier);
    EXPECT_TRUE(back->activityManager()->hasActivity("A10"));
    EXPECT_FALSE(back->activityManager()->hasActivity("A20"));
    // Compares pointers: the active layout must show the restored storepoint object itself, not
    // the discarded one with the same identifier.
    EXPECT_EQ(reopened.shownStorepoint(), back);
}

TEST(ProjectSerializer, ViewSettingsComeFromTheDocumentsOwnView)
{
    ProjectData project;
    const StorepointPtr only = project.createStorepoint("Storepoint 1", true);
    only->dataDate = only->proposedDataDate = only->projectStart();
    ScratchFolder folder;
    ProjectSerializer serializer(project);

    // No view of this document: nothing is written, whatever else is open.
    ASSERT_TRUE(serializer.save(folder / "noview.qvx")) << serializer.lastError();
    // The temporary returned by loadFrom lives until the end of the full expression, so reading
    // through it here is valid.
    EXPECT_FALSE(loadFrom(folder / "noview.qvx")->project.activeLayout()->viewSettings().present);

    ViewSettings view;
    // This flag separates "no view" from a view whose numbers happen to be zero.
    view.present = true;
    view.barChartHorizontal = 40;
    view.barChartVertical = 12;
    view.barChartZoom = 0.5;
    view.barChartDevicePerBase = 3;
    // The settings are given to the serializer, not to the project. After loading they are found
    // on the active layout.
    serializer.setViewSettings(view);
    ASSERT_TRUE(serializer.save(folder / "view.qvx")) << serializer.lastError();
    const auto loaded = loadFrom(folder / "view.qvx");
    ASSERT_TRUE(loaded->ok) << loaded->error;
    EXPECT_EQ(loaded->project.activeLayout()->viewSettings(), view);
}

TEST(ProjectSerializer, DamagedFilesFailAndLeaveTheProjectAlone)
{
    RichProject rich;
    ScratchFolder folder;
    ProjectSerializer writer(rich.p);
    ASSERT_TRUE(writer.save(folder / "good.qvx"));
    const std::string good = readAll(folder / "good.qvx");
    writer.setPlainNextSave(true);
    ASSERT_TRUE(writer.save(folder / "plain.qvx"));
    const std::string plain = readAll(folder / "plain.qvx");

    // Flips one bit in the middle of the compressed data and leaves the length unchanged, so the
    // damage has to be found by inflating and not by size.
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    // The cases fail at different stages: header-only data has no stream at all, the shortened
    // plain file loses its closing tags, and the last one is well-formed XML whose root has the
    // wrong name.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, good.find('\n') + 1)},
        {"one byte changed", flipped},
        {"truncated plain", plain.substr(0, plain.size() - 40)},
        {"empty", ""},
        {"not a project", "<?xml version=\"1.0\"?><plan version=\"0.54\"/>"},
    };
    // loadFrom always starts with a newly constructed project, so equality with this one means
    // that the failed load changed nothing, not even partly.
    const ProjectData fresh;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(folder / "bad.qvx", c.bytes);
        const auto loaded = loadFrom(folder / "bad.qvx");
        EXPECT_FALSE(loaded->ok);
        EXPECT_FALSE(loaded->error.empty());
        EXPECT_TRUE(sameProject(fresh, loaded->project));
    }
    // A file that does not exist must end the same way: a false result and an unchanged project.
    const auto missing = loadFrom(folder / "missing.qvx");
    EXPECT_FALSE(missing->ok);
    EXPECT_TRUE(sameProject(fresh, missing->project));
}

TEST(ProjectSerializer, VersionFlagsAfterALoad)
{
    ScratchFolder folder;
    const std::string settings = "<settings title=\"t\" baseunit=\"Days\"/>";
    // 0.26 loads without flags, while 0.25 loads but counts as deprecated. 0.55 lies above the
    // 0.54 that is written and is refused as newer. 0.20 is refused as both legacy and deprecated.
    // A root without a version fails with no flag set.
    const struct {
        std::string bytes;
        bool ok, legacy, deprecated, newer;
    } cases[] = {
        {projectXml("0.25", settings), true, false, true, false},
        {projectXml("0.26", settings), true, false, false, false},
        {header("0.55") + compress(projectXml("0.55", settings)), false, false, false, true},
        {header("0.20") + compress(projectXml("0.20", settings)), false, true, true, false},
        {projectXml(nullptr, settings), false, false, false, false},
        // A file without "settings" reads its other sections but fails.
        {projectXml("0.54", "<storepoints/>"), false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        writeAll(folder / "plan.qvx", c.bytes);
        // A new project and serializer for each case, so flags from one load cannot carry over to
        // the next.
        ProjectData project;
        ProjectSerializer serializer(project);
        EXPECT_EQ(serializer.load(folder / "plan.qvx"), c.ok);
        EXPECT_EQ(serializer.legacyVersion(), c.legacy);
        EXPECT_EQ(serializer.deprecatedVersion(), c.deprecated);
        EXPECT_EQ(serializer.newerVersion(), c.newer);
    }
}

TEST(ProjectSerializer, FailedSaveKeepsTheOldFile)
{
    RichProject rich;
    ScratchFolder folder;
    const fs::path plan = folder / "plan.qvx";
    ProjectSerializer serializer(rich.p);
    ASSERT_TRUE(serializer.save(plan));
    // Kept after the good save, so that the later failure can be compared with the exact bytes of
    // the old file.
    const std::string before = readAll(plan);

    // A folder that cannot be written to.
    EXPECT_FALSE(serializer.save(folder / "missing" / "plan.qvx"));
    EXPECT_NE(serializer.lastError().Find("temporary file"), wxNOT_FOUND) << serializer.lastError();

    // A section writer fails half way through the document: a resource of
    // a type that has no text.
    auto odd = std::make_shared<Resource>("Odd", static_cast<Resource::Type>(7), "", 1.0,
                                          schedule::Hour, 1.0, 1.0, 0.0);
    // The resource goes into a storepoint, and that section follows the settings, so the failure
    // comes when part of the document has already been built.
    rich.base->activityManager()->resourceLibrary().addResource(odd);
    // The new title makes the project differ from the saved file, so a document that did reach the
    // disk would not pass for the old one.
    rich.p.setTitle("changed");
    EXPECT_FALSE(serializer.save(plan));
    EXPECT_NE(serializer.lastError().Find("Resource type"), wxNOT_FOUND) << serializer.lastError();
    EXPECT_EQ(readAll(plan), before);
    // The failure comes before anything is written, so neither a backup nor a temporary file may
    // remain.
    EXPECT_EQ(folder.listing(), "plan.qvx");
}

}  // namespace projectserializertest
