// The settings, storepoint, update-mode and layouts sections as the
// serializer reads them from hand-made files of older and current versions.
#include <any>
#include <string>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "../support/logcapture.h"
#include "calendar/calendar.h"
#include "layout/layoutdata.h"
#include "layout/uuidtext.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "sectiontestsupport.h"

namespace serializersectionstest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using boost::posix_time::seconds;
using sectiontest::Xml;

namespace {

// Child sections put into every storepoint element built here. There are two calendars so that a
// test can name "Night" as the default and tell it from the first one.
const char kSections[] =
    "<allcalendars><calendar name=\"Std\"/><calendar name=\"Night\"/></allcalendars>"
    "<activitycodes/><activities/><relationships/><allcostaccounts/>";

const char kUuid[] = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
const char kParent[] = "11111111-2222-3333-4444-555555555555";

// 8:00 on the 29th of August 2012, as older files write it.
const char kToolkitTime[] = "Wed, 29 Aug 2012 08:00:00";
const ptime kAugust29(date(2012, 8, 29), hours(8));

// The tag is a parameter because the element name depends on the file version and the role:
// dataset and tempdataset in 0.51 files, storepoint and updatestorepoint in later ones.
std::string storepointXml(const std::string& tag, const std::string& attributes)
{
    return "<" + tag + " " + attributes + ">" + kSections + "</" + tag + ">";
}

// Throws if the key is absent or if the value is held as another type than int32_t, so a property
// stored with a different integer type fails the test too.
int32_t property(const Storepoint& s, const char* key)
{
    return std::any_cast<int32_t>(s.properties().at(key));
}

// Gives null for no storepoint as well as for several, so one ASSERT_TRUE on the result covers
// both.
StorepointPtr onlyStorepoint(const ProjectData& project)
{
    return project.storepoints().size() == 1 ? project.storepoints().front() : nullptr;
}

}  // namespace

TEST(StorepointReading, OlderFilesTieStorepointsByVersionAndRevision)
{
    // A dataset of 0.51 named HEAD, without creation time.
    ProjectData project;
    ProjectSerializer serializer(project);
    const QuorviaVersion v51("0.51");
    const std::string dates = std::string("start=\"") + kToolkitTime + "\" datadate=\"" +
                              kToolkitTime + "\" proposeddatadate=\"" + kToolkitTime + "\"";
    const Xml head(storepointXml("dataset", "name=\"HEAD\" version=\"3\" revision=\"7\" " + dates));
    const StorepointPtr s = serializer.readStorepoint(head.root(), v51);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getName(), "Unnamed Storepoint");
    EXPECT_EQ(property(*s, "legacy-version"), 3);
    EXPECT_EQ(property(*s, "legacy-revision"), 7);
    // Version 3 and revision 7 give 3 * 100 + 7 = 307 seconds on top of 8:00, that is 8:05:07.
    // Storepoints with equal dates but different revisions thus still get different creation
    // times. All three dates in the element are equal, so this check does not show which of them
    // is the base.
    EXPECT_EQ(s->creationTime(), kAugust29 + seconds(307));
    EXPECT_EQ(s->projectStart(), kAugust29);
    EXPECT_EQ(s->dataDate, kAugust29);
    // The element has no uuid, so the reader must make up an identity itself.
    EXPECT_FALSE(s->identifier.is_nil());

    // Without version and revision both count as 0.
    const Xml bare(storepointXml("dataset", "name=\"<current>\" " + dates));
    // With neither number the offset is 0 * 100 + 0 = 0 seconds, so the creation time is the plain
    // date. The name "<current>" is replaced in the same way as HEAD above.
    const StorepointPtr b = serializer.readStorepoint(bare.root(), v51);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getName(), "Unnamed Storepoint");
    EXPECT_EQ(b->creationTime(), kAugust29);

    // The same name in a 0.52 file stays, and the identities are read.
    const Xml named(storepointXml("storepoint", std::string("name=\"HEAD\" uuid=\"") + kUuid +
                                                    "\" parentuuid=\"" + kParent + "\" " + dates));
    const StorepointPtr n = serializer.readStorepoint(named.root(), QuorviaVersion("0.52"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->getName(), "HEAD");
    EXPECT_EQ(uuidText(n->identifier), kUuid);
    EXPECT_EQ(uuidText(n->parentIdentifier), kParent);
    // The legacy-version and legacy-revision properties belong to 0.51 datasets; a storepoint that
    // carries its own uuid must not get them.
    EXPECT_TRUE(n->properties().empty());

    // A date of an older file that does not read fails the load, naming
    // the storepoint: dropping it would lose it at the next save.
    const std::string start = std::string("start=\"") + kToolkitTime + "\" ";
    // Each fragment ends in a space so that the rows below can join them in any order and leave
    // one out.
    const std::string data = std::string("datadate=\"") + kToolkitTime + "\" ";
    const std::string proposed = std::string("proposeddatadate=\"") + kToolkitTime + "\" ";
    // Each row damages or omits one date, and named is the attribute the log has to mention. An
    // absent start or datadate counts as damage just like an unreadable one, whereas an absent
    // creationtime is fine, as the undamaged dataset shows.
    const struct {
        std::string attributes;
        const char* named;
    } damaged[] = {
        {data + proposed, "start"},
        {"start=\"29.8.2012\" " + data + proposed, "start"},
        {start + "datadate=\"x\" " + proposed, "datadate"},
        {start + proposed, "datadate"},
        {start + data + "proposeddatadate=\"Feb 30\"", "proposeddatadate"},
        {start + data + proposed + "creationtime=\"now\"", "creationtime"},
    };
    // The damaged dataset comes second, after a good one, which is why the log must say
    // "Storepoint 2": the count starts at 1. Project, serializer and log capture are new for each
    // row, so a message from an earlier row cannot satisfy a later check.
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.attributes);
        const std::string file =
            "<project version=\"0.51\"><settings baseunit=\"Days\"/><datasets>" +
            storepointXml("dataset", "name=\"Fine\" " + dates) +
            storepointXml("dataset", "name=\"Damaged\" " + c.attributes) + "</datasets></project>";
        const Xml whole(file);
        ProjectData damagedProject;
        ProjectSerializer reader(damagedProject);
        qvtest::LogCapture log;
        EXPECT_FALSE(reader.readProject(whole.root(), v51));
        EXPECT_TRUE(log.contains("Storepoint 2 (Damaged) not read", google::GLOG_ERROR));
        EXPECT_TRUE(log.contains(c.named, google::GLOG_ERROR));
    }

    // The working copy of an update takes the identity of the dataset its
    // version and revision name.
    const std::string file =
        "<project version=\"0.51\" updatemode=\"true\"><settings baseunit=\"Days\"/><datasets>" +
        storepointXml("dataset", "name=\"Base\" version=\"3\" revision=\"7\" " + dates) +
        storepointXml("dataset", "name=\"Other\" version=\"4\" revision=\"1\" " + dates) +
        "</datasets>" +
        storepointXml("tempdataset", "name=\"Work\" version=\"3\" revision=\"7\" " + dates) +
        "</project>";
    const Xml whole(file);
    ProjectData legacy;
    ProjectSerializer reader(legacy);
    EXPECT_TRUE(reader.readProject(whole.root(), v51));
    ASSERT_EQ(legacy.storepoints().size(), 2u);
    // These are ASSERTs because the lines below dereference the update storepoint, which would be
    // null if no update was read.
    ASSERT_TRUE(legacy.isUpdating());
    ASSERT_TRUE(legacy.updateStorepoint());
    EXPECT_EQ(legacy.updateStorepoint()->getName(), "Work");
    // Compares two conditions for each saved storepoint: its identity equals that of the working
    // copy exactly when it is "Base". Version 3 with revision 7 matches Base, while Other has 4
    // and 1 and must keep a different identity.
    for (const StorepointPtr& saved : legacy.storepoints())
        EXPECT_EQ(saved->identifier == legacy.updateStorepoint()->identifier,
                  saved->getName() == "Base");
}

TEST(StorepointReading, CurrentFilesRepairUnsetDataDates)
{
    ProjectData project;
    ProjectSerializer serializer(project);
    // "not-a-date-time" is what Boost writes for an unset time, so it parses without error and has
    // to be repaired, unlike an unreadable text, which fails the load. The id_increment attribute
    // is left out on purpose to see its default.
    const Xml xml(storepointXml(
        "storepoint", std::string("name=\"S\" uuid=\"") + kUuid +
                          "\" creationtime=\"20230102T090000\" start=\"20230306T000000\" "
                          "datadate=\"not-a-date-time\" proposeddatadate=\"not-a-date-time\" "
                          "defaultcalendar=\"Night\""));
    qvtest::LogCapture log;
    const StorepointPtr s = serializer.readStorepoint(xml.root(), QuorviaVersion("0.53"));
    ASSERT_TRUE(s);
    // The repairs depend on their order. The data date takes the start date first, then the
    // proposed data date takes the data date already repaired, so both end at 6 March 2023.
    const ptime start(date(2023, 3, 6));
    EXPECT_EQ(s->dataDate, start);
    EXPECT_EQ(s->proposedDataDate, start);
    EXPECT_EQ(s->creationTime(), ptime(date(2023, 1, 2), hours(9)));
    // 10 is the increment used when the file gives none.
    EXPECT_EQ(s->idIncrement(), 10u);
    EXPECT_EQ(s->activityManager()->getDefaultCalendar()->getName(), "Night");
    EXPECT_TRUE(s->parentIdentifier.is_nil());
    // Exactly one error for each repaired date; a further message would mean that something else
    // in the element was rejected.
    EXPECT_EQ(log.count(google::GLOG_ERROR), 2u);
    EXPECT_TRUE(log.contains("Bad data date, repairing with start date (20230306T000000)",
                             google::GLOG_ERROR));
    EXPECT_TRUE(
        log.contains("Bad proposed data date, repairing with current data date (20230306T000000)",
                     google::GLOG_ERROR));
}

TEST(StorepointReading, AMalformedStorepointFailsTheLoadButNotTheOthers)
{
    const std::string good =
        storepointXml("storepoint",
                      "name=\"Good\" start=\"20230306T000000\" datadate=\"20230306T000000\" "
                      "proposeddatadate=\"20230306T000000\" id_increment=\"7\"");
    // Each pair is an attribute and an unreadable value for it. The attributes are otherwise
    // valid, so the failure can come only from the one replaced.
    const std::pair<std::string, std::string> cases[] = {{"uuid", "{not-a-uuid}"},
                                                         {"id_increment", "ten"},
                                                         {"start", "yesterday"},
                                                         {"creationtime", "soon"}};
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        std::string attributes = std::string("name=\"Bad\" uuid=\"") + kUuid +
                                 "\" creationtime=\"20230102T090000\" start=\"20230306T000000\" "
                                 "datadate=\"20230306T000000\" id_increment=\"3\"";
        // Finds the start of the value: the name plus 3 characters for the leading space, the
        // equals sign and the quote. For uuid that is 4 + 3 = 7 past the match. The leading space
        // keeps the search to whole attribute names. The next line then replaces everything up to
        // the closing quote.
        const size_t at = attributes.find(" " + name + "=\"") + name.size() + 3;
        attributes.replace(at, attributes.find('"', at) - at, value);
        const Xml xml("<project version=\"0.54\"><settings baseunit=\"Days\"/><storepoints>" +
                      storepointXml("storepoint", attributes) + good + "</storepoints></project>");
        ProjectData project;
        ProjectSerializer serializer(project);
        // The bad storepoint stands before the good one, so a reader that stopped at the first
        // failure would leave the project empty. The overall result must still be false.
        EXPECT_FALSE(serializer.readProject(xml.root(), QuorviaVersion("0.54")));
        const StorepointPtr read = onlyStorepoint(project);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getName(), "Good");
        // The bad element says 3 and the good one 7, so this also shows that no value leaked from
        // the failed storepoint.
        EXPECT_EQ(read->idIncrement(), 7u);
    }
}

TEST(StorepointReading, UpdateModeOnlyWhenSaidExactly)
{
    const std::string copy =
        storepointXml("updatestorepoint",
                      "name=\"Copy\" start=\"20230306T000000\" "
                      "datadate=\"20230306T000000\" proposeddatadate=\"20230306T000000\"");
    // A null mode leaves the attribute out. The comparison is case-sensitive, so "True" does not
    // count, and in a 0.25 file even "true" is ignored.
    const struct {
        const char* version;
        const char* mode;
        bool updating;
    } cases[] = {{"0.54", "true", true},
                 {"0.54", "True", false},
                 {"0.54", nullptr, false},
                 {"0.25", "true", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + (c.mode ? c.mode : "absent"));
        std::string root = std::string("<project version=\"") + c.version + "\"";
        if (c.mode)
            root += std::string(" updatemode=\"") + c.mode + "\"";
        const Xml xml(root + "><settings/>" + copy + "</project>");
        ProjectData project;
        ProjectSerializer serializer(project);
        // Not being in update mode is no failure: the result is true in every row. The
        // updatestorepoint element is always present, so the null storepoint in the last check
        // shows that it was skipped and not merely missing.
        EXPECT_TRUE(serializer.readUpdateMode(xml.root(), QuorviaVersion(c.version)));
        EXPECT_EQ(project.isUpdating(), c.updating);
        EXPECT_EQ(project.updateStorepoint() != nullptr, c.updating);
    }
}

// Cancelling an update opened from a file removes the storepoint the update
// made: the storepoint shown, when it was made from the one being updated.
// A storepoint that cannot be tied to the update is never taken for it.
TEST(StorepointReading, TheStorepointAnUpdateMadeIsKnownAgain)
{
    const std::string base = "aaaaaaaa-0000-4000-8000-000000000001";
    const std::string made = "aaaaaaaa-0000-4000-8000-000000000002";
    const std::string sibling = "aaaaaaaa-0000-4000-8000-000000000003";
    const std::string apart = "aaaaaaaa-0000-4000-8000-000000000004";
    // The made and sibling rows look alike to the reader, since both storepoints have base as
    // their parent. Apart has no parent, and base is the updated storepoint and not its child, so
    // neither gives a child.
    const struct {
        std::string shown;
        std::string child;  // empty: none
    } cases[] = {
        {made, made},
        {sibling, sibling},  // made from it too: the file cannot tell them apart
        {apart, ""},
        {base, ""},  // the update works on the shown storepoint itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("shown " + c.shown);
        ProjectData project;
        LayoutData& layout = *project.activeLayout();
        layout.setTrackNewest(false);
        // Replaces the generated identity with a fixed one, so that the cases can name storepoints
        // by text. An empty parent is skipped, which leaves the storepoint without a link to any
        // other.
        const auto add = [&project](const char* name, const std::string& id,
                                    const std::string& parent) {
            const StorepointPtr s = project.createStorepoint(name, false);
            s->identifier = parseUuid(id);
            if (!parent.empty())
                s->parentIdentifier = parseUuid(parent);
            return s;
        };
        const StorepointPtr storepoints[] = {add("Base", base, ""), add("Update", made, base),
                                             add("Clone", sibling, base), add("Apart", apart, "")};
        // The shown storepoint must be set before readUpdateMode runs, because the reader works
        // out the update's child from what the active layout shows at that moment.
        for (const StorepointPtr& s : storepoints)
            if (uuidText(s->identifier) == c.shown)
                ASSERT_TRUE(layout.setStorepoint(s, true));
        // The update element carries the uuid of Base. That uuid is what the parent identity of
        // the shown storepoint is matched against.
        const std::string attributes = "name=\"Base\" uuid=\"" + base +
                                       "\" start=\"20230306T000000\" datadate=\"20230306T000000\" "
                                       "proposeddatadate=\"20230320T000000\"";
        const Xml xml("<project version=\"0.54\" updatemode=\"true\"><settings/>" +
                      storepointXml("updatestorepoint", attributes) + "</project>");
        ProjectSerializer serializer(project);
        EXPECT_TRUE(serializer.readUpdateMode(xml.root(), QuorviaVersion("0.54")));
        ASSERT_TRUE(project.isUpdating());
        ASSERT_TRUE(project.updateStorepoint());
        // A nil child is turned into an empty text, so the rows can say "none" with an empty
        // string.
        EXPECT_EQ(project.updateChild().is_nil() ? "" : uuidText(project.updateChild()), c.child);
    }
}

TEST(SettingsReading, TextsAndBaseUnit)
{
    // An unknown unit such as "fortnights" becomes Day and the read still succeeds. The singular
    // "hour" is accepted beside the plural "Weeks".
    const struct {
        const char* attributes;
        schedule::BaseUnit unit;
    } cases[] = {
        {"title=\"T &amp; U\" description=\"D\" baseunit=\"Weeks\"", schedule::Week},
        {"title=\"T &amp; U\" description=\"D\" baseunit=\"hour\"", schedule::Hour},
        {"title=\"T &amp; U\" description=\"D\" baseunit=\"fortnights\"", schedule::Day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const Xml xml(std::string("<project><settings ") + c.attributes + "/></project>");
        ProjectData project;
        // Month appears in no row, so a reader that left the old unit in place would fail every
        // case, including the one that falls back to Day.
        project.setBaseUnit(schedule::Month);
        ProjectSerializer serializer(project);
        EXPECT_TRUE(serializer.readSettings(xml.root(), QuorviaVersion("0.54")));
        EXPECT_EQ(project.title(), "T & U");
        EXPECT_EQ(project.description(), "D");
        EXPECT_EQ(project.baseUnit(), c.unit);
    }
}

// The layouts section over a project with one storepoint: a layout element
// as the writer makes it, with its list attributes changed by each case.
class LayoutsReading : public ::testing::Test {
protected:
    // Lets the serializer write a real layouts section and keeps a pointer to its layout element.
    // The tests then change only the attributes they are about and leave the rest as the writer
    // made it.
    LayoutsReading()
    {
        ProjectSerializer serializer(source);
        source.createStorepoint("Only", true);
        serializer.writeLayouts(written);
        layout = written.FirstChildElement("layouts")->FirstChildElement("layout");
    }

    // The project after reading the "layouts" element as it is now.
    std::unique_ptr<ProjectData> read()
    {
        // The section goes through text and is parsed again, so a test sees what a saved file
        // would give. The project is handed over by unique_ptr; a layout taken from it should be
        // used while the test still holds the project.
        auto project = std::make_unique<ProjectData>();
        project->createStorepoint("Only", true);
        const Xml xml(sectiontest::printed(written));
        ProjectSerializer serializer(*project);
        EXPECT_TRUE(serializer.readLayouts(xml.root(), QuorviaVersion("0.54")));
        return project;
    }

    ProjectData source;
    TiXmlElement written{"project"};
    // Points into the tree owned by written. Clearing written deletes the element, so this pointer
    // must be fetched again after each rewrite.
    TiXmlElement* layout = nullptr;
};

TEST_F(LayoutsReading, ListAttributes)
{
    // Rows that leave an attribute alone expect the value the writer gave it: status on master,
    // retained logic, no automatic rows, row size 18, style 0, sort key 0, ascending and
    // relationships shown.
    const struct {
        std::vector<std::pair<const char*, const char*>> set;
        std::vector<const char*> removed;
        // "progress_override" is the reverse of retained: "yes" there gives false here.
        // "status_on_current" likewise decides master, and the test derives statusOnCurrent from
        // the same flag because exactly one of the two may hold.
        bool master, retained, autoRows;
        // An unreadable row size becomes 0 and does not keep 18, as the "x" row shows. A sort name
        // that is not known, such as "calendar", gives sort key 0, while "late_finish" gives 8.
        int32_t rowSize, style, sortKey;
        // The direction counts only together with sort_by: in the last row "false" is ignored
        // because sort_by was removed, so the order stays ascending. Case matters differently by
        // attribute: "FALSE" is understood for the direction, but "ON" does not switch
        // relationships on.
        bool ascending, showRelationships;
    } cases[] = {
        // status_on_master alone decides nothing: status_on_current does.
        {{{"status_on_master", "yes"}},
         {"status_on_current"},
         true,
         true,
         false,
         18,
         0,
         0,
         true,
         true},
        {{{"status_on_master", "no"}, {"status_on_current", "no"}},
         {},
         true,
         true,
         false,
         18,
         0,
         0,
         true,
         true},
        {{{"status_on_current", "yes"}, {"progress_override", "yes"}},
         {},
         false,
         false,
         false,
         18,
         0,
         0,
         true,
         true},
        {{{"auto_row_sizing", "on"}, {"custom_row_size", "24"}},
         {},
         true,
         true,
         true,
         24,
         0,
         0,
         true,
         true},
        {{{"auto_row_sizing", "off"}, {"custom_row_size", "x"}},
         {},
         true,
         true,
         false,
         0,
         0,
         0,
         true,
         true},
        {{{"layout_style", "Bar"}, {"show_relationships", "ON"}},
         {},
         true,
         true,
         false,
         18,
         1,
         0,
         true,
         false},
        {{{"sort_by", "late_finish"}, {"sort_by_ascending", "FALSE"}},
         {},
         true,
         true,
         false,
         18,
         0,
         8,
         false,
         true},
        {{{"sort_by", "calendar"}, {"sort_by_ascending", "TRUE"}},
         {},
         true,
         true,
         false,
         18,
         0,
         0,
         true,
         true},
        {{{"sort_by_ascending", "false"}}, {"sort_by"}, true, true, false, 18, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        for (const auto& [name, value] : c.set)
            layout->SetAttribute(name, value);
        for (const char* name : c.removed)
            layout->RemoveAttribute(name);
        // The printed element names the failing row. It is cut to 420 characters to keep the trace
        // short, and substr accepts a shorter text.
        SCOPED_TRACE(sectiontest::printed(*layout).substr(0, 420));
        const auto project = read();
        const auto l = project->findLayout("Default Layout");
        ASSERT_TRUE(l);
        EXPECT_EQ(l->statusOnMaster(), c.master);
        EXPECT_EQ(l->statusOnCurrent(), !c.master);
        EXPECT_EQ(l->retainedLogic(), c.retained);
        EXPECT_EQ(l->autoRowSizing(), c.autoRows);
        EXPECT_EQ(l->customRowSize(), c.rowSize);
        EXPECT_EQ(l->layoutStyle(), c.style);
        EXPECT_EQ(l->sortKey(), c.sortKey);
        EXPECT_EQ(l->sortAscending(), c.ascending);
        EXPECT_EQ(l->showRelationships(), c.showRelationships);
        // Values set while reading must not mark the layout as changed.
        EXPECT_FALSE(l->isModified());
        // Back to what the writer made.
        written.Clear();
        ProjectSerializer(source).writeLayouts(written);
        // The old element went away with the clear, so the next row would otherwise write to freed
        // memory.
        layout = written.FirstChildElement("layouts")->FirstChildElement("layout");
    }
}

TEST_F(LayoutsReading, DurationAtCompletionSortHasItsOwnText)
{
    // Written as "id" before, it read back as the identifier order.
    source.getActiveLayout()->setSort(LayoutData::SortByAtCompletionDuration, false);
    // Without this, the search for the first "layouts" element could find the one the constructor
    // wrote, which has the old sort.
    written.Clear();
    ProjectSerializer(source).writeLayouts(written);
    layout = written.FirstChildElement("layouts")->FirstChildElement("layout");
    // Checked in the written element first, so that a failure tells a wrong text from the writer
    // apart from a wrong reading of it below.
    EXPECT_STREQ(layout->Attribute("sort_by"), "duration_at_completion");
    EXPECT_STREQ(layout->Attribute("sort_by_ascending"), "false");

    const auto project = read();
    const auto l = project->findLayout("Default Layout");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->sortKey(), LayoutData::SortByAtCompletionDuration);
    EXPECT_FALSE(l->sortAscending());
}

TEST_F(LayoutsReading, ResourceGraphOnlyWithItsShownFlag)
{
    // The nested element says false throughout; only the flag on the layout itself changes between
    // the two reads.
    TiXmlElement* graph = layout->FirstChildElement("resource_graph_layout");
    graph->SetAttribute("show_allocation_bars", "false");
    layout->RemoveAttribute("resource_graph_shown");
    // Without the flag the nested settings are not taken over, so the bars keep their default of
    // shown. With it, the same element turns them off.
    EXPECT_TRUE(read()->findLayout("Default Layout")->resourceGraphSettings().allocationBars.shown);

    layout->SetAttribute("resource_graph_shown", "TRUE");
    const auto project = read();
    const auto l = project->findLayout("Default Layout");
    EXPECT_TRUE(l->resourceGraphShown());
    EXPECT_FALSE(l->resourceGraphSettings().allocationBars.shown);
}

TEST_F(LayoutsReading, ReplacesTheProjectsLayoutsAndTheLaterActiveWins)
{
    TiXmlElement* list = written.FirstChildElement("layouts");
    layout->SetAttribute("name", "First");
    // Copied after the rename, so both copies carry the writer's other attributes, including the
    // active mark. InsertEndChild stores its own copy, so these locals need not outlive the list.
    TiXmlElement second(*layout);
    second.SetAttribute("name", "Second");
    second.SetAttribute("sort_by", "finish");
    TiXmlElement duplicate(second);
    duplicate.SetAttribute("sort_by", "start");
    list->InsertEndChild(second);
    list->InsertEndChild(duplicate);
    // Three elements give two layouts: First, then Second, and a repeated Second that is dropped.
    // The first of the equal names is kept, hence the sort by finish and not by start. Of the two
    // active layouts left, the later one becomes the active layout.
    const auto project = read();
    EXPECT_EQ(project->layouts().size(), 2u);
    EXPECT_FALSE(project->findLayout("Default Layout"));
    ASSERT_TRUE(project->activeLayout());
    EXPECT_EQ(project->activeLayout()->getName(), "Second");
    EXPECT_EQ(project->findLayout("Second")->sortKey(), LayoutData::SortByFinish);

    // None marked active: the first one read is.
    for (TiXmlElement* e = list->FirstChildElement("layout"); e; e = e->NextSiblingElement())
        e->SetAttribute("active", "no");
    EXPECT_EQ(read()->activeLayout()->getName(), "First");

    // A layout that does not read leaves the project's layouts alone.
    list->FirstChildElement("layout")->SetAttribute("network_line_height", "-3");
    // The read helper is no use here, because the exception would carry its project away. This one
    // is kept outside the call so that its layouts can be looked at after the throw.
    auto project2 = std::make_unique<ProjectData>();
    project2->createStorepoint("Only", true);
    const Xml xml(sectiontest::printed(written));
    ProjectSerializer serializer(*project2);
    // The -3 height makes the first element fail. The old layouts may be replaced only once the
    // new ones have been read, otherwise the project would be left with none or with part of the
    // list.
    EXPECT_THROW(serializer.readLayouts(xml.root(), QuorviaVersion("0.54")), std::exception);
    EXPECT_TRUE(project2->findLayout("Default Layout"));
    EXPECT_EQ(project2->layouts().size(), 1u);
}

}  // namespace serializersectionstest
