/*
 * Checks that a layout's settings survive being written to XML and read back, and what load makes
 * of missing, old, unknown and malformed input. Fixture supplies a project with two storepoints,
 * and setEverything moves a layout's settings away from their defaults. saved() turns a layout
 * into text, taking view settings from the FixedView that is alive, if there is one; layoutElement
 * and comparison build small inputs for load. Since documentView is shared by the whole file, a
 * FixedView has to outlive each saved() call that should include its settings.
 */
#include <any>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "fakeproject.h"
#include "filter/activityfilter.h"
#include "layout/layoutdata.h"
#include "layout/uuidtext.h"
#include "layout/valueerror.h"
#include "logcapture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/quorviaversion.h"
#include "xmlfixture.h"

namespace layoutxmltest {

using layouttest::FakeProject;
using StorepointPtr = std::shared_ptr<Storepoint>;

namespace {

const QuorviaVersion kCurrent("0.54");

// The view of the document being saved, while one is alive; saved() passes
// its settings to the layout as the file writer does.
class FixedView;
// Null when no view is alive, else the FixedView made last. It doesn't own the view; the view's
// destructor puts the earlier value back.
const FixedView* documentView = nullptr;

class FixedView {
public:
    FixedView()
    {
        settings.present = true;
        // No two of these numbers are equal, so a reader that swapped two fields would fail the
        // comparison of the settings.
        settings.networkHorizontal = 3;
        settings.networkVertical = -2;
        settings.barChartHorizontal = 40;
        settings.barChartVertical = 12;
        settings.networkDevicePerBase = 12.5;
        settings.barChartDevicePerBase = 0.25;
        settings.networkZoom = 0.5;
        settings.barChartZoom = 1;
        // Keeps the view that was current so the destructor can put it back. This works for nested
        // views as long as they end in the reverse order of their making, as local variables do.
        previous_ = documentView;
        documentView = this;
    }
    ~FixedView() { documentView = previous_; }

    ViewSettings settings;

private:
    const FixedView* previous_;
};

// A project with an older "Base" and a newer "Current" storepoint, each
// with the activity A10 and the code Phase.
struct Fixture {
    // The order of these members matters: they are initialised as declared, so the project must
    // exist before add is called on it, and Base is added before Current, which makes Current the
    // newest.
    FakeProject project;
    StorepointPtr base = project.add("Base");
    StorepointPtr current = project.add("Current");

    Fixture()
    {
        for (const StorepointPtr& s : {base, current}) {
            ActivityManager& m = *s->activityManager();
            Activity a("A10", schedule::Day);
            a.setCurrentStart(boost::posix_time::time_from_string("2024-03-04 08:00:00"));
            m.addActivity(a);
            m.addActivityCode("Phase");
            m.addActivityCodeValue("Phase", "Design");
        }
    }

    std::string uuidOf(const StorepointPtr& s) const { return uuidText(s->identifier); }
};

// Every part away from its defaults.
void setEverything(LayoutData& layout, Fixture& f)
{
    layout.setTrackNewest(false);
    // The last argument makes Current, the second entry, the key comparison. The round-trip test
    // therefore expects key index 2, counted from one.
    layout.setComparisons({Comparison(f.base, wxColour(1, 2, 3), "Baseline list"),
                           Comparison(f.current, wxColour(4, 5, 6), "Current list")},
                          f.current);
    layout.syncComparisonBars();

    CurrencyOptions currency;
    currency.symbol = "EUR";
    currency.position = 2;
    currency.digits = 3;
    currency.thousandsSeparator = ".";
    currency.decimalSeparator = ",";
    layout.setCurrencyOptions(currency);

    layout.setCriticalityMethod(LongestPathCriticality);
    layout.setCriticalColor(wxColour(10, 20, 30));
    layout.setCriticalTasks(false);
    layout.setCriticalMilestones(false);
    layout.setCriticalThreshold(-4);

    SightLines lines = layout.getSightlines();
    lines.todayShown = true;
    lines.majorUnit = schedule::Week;
    lines.setDataDateLineColour(wxColour(9, 9, 9));
    layout.setSightLines(lines);

    TableManager table = layout.tableManager();
    table.setNestPadding(9);
    table.removeColumn(Column(ColumnKind::Description));
    layout.setTableManager(table);

    AppliedFilters filters(&f.project);
    filters.addFilter(
        AppliedFilter(ActivityFilter("Late work", false), false, AppliedFilter::Exclude));
    filters.setDisplayMode(AppliedFilters::Highlight);
    layout.setAppliedFilters(filters);

    DateFormat format;
    format.setOrder(DateFormat::YMD);
    format.setFullYear(true);
    format.setDateSeparator("-");
    layout.setDateFormat(format);

    PageLayoutSettings page;
    page.reset("Printed");
    page.fitPages = 3;
    page.footerPages = PageLayoutSettings::LastPage;
    layout.setPageLayout(page);

    layout.setTimescale(Timescale(schedule::Hour));

    FontDescription font;
    font.face = "Verdana";
    font.points = 11;
    const auto when = boost::posix_time::time_from_string("2024-03-05 00:00:00");
    layout.addLooseText(LooseText("Site handover", when, 4, font));
    wxImage picture(6, 4);
    picture.SetRGB(wxRect(0, 0, 6, 4), 200, 30, 90);
    layout.addLooseImage(LooseImage("/p/site.png", picture, when, 2, 0));

    layout.bars().addBar(BarDrawingInfo("Custom", "A style of our own"));
    layout.networkLine("A10");
    layout.setNetworkLine("A10", 6);
    NetworkStyle style;
    style.lineHeight = 55;
    style.completedDurationColour = wxColour(1, 1, 1);
    layout.setNetworkStyle(style);

    // A copy, written back by setCodeOptions below. at(0) throws if the list is empty, which
    // matters because a failed EXPECT_EQ lets the function go on.
    std::vector<CodeOption> options = layout.codeOptions();
    EXPECT_EQ(options.size(), 1u);
    options.at(0).setColour(wxColour(77, 66, 55));
    options.at(0).hide();
    layout.setCodeOptions(options);
    layout.setNetworkOutlinesVisible(true);

    NodeDateOptions node;
    node.shown = true;
    node.alignment = NodeDateOptions::Left;
    const Activity* a10 = f.current->activityManager()->findActivity("A10");
    layout.setStartNodeDateOptions(a10, node);
    node.alignment = NodeDateOptions::Bottom;
    layout.setFinishNodeDateOptions(a10, node);
    layout.collapseGroup({{"Phase", "Design"}});
}

// Writes the layout and returns the printed element. This is not a pure read: save clears the
// modified flag, so a test that needs the flag set must set it after this call.
std::string saved(LayoutData& layout)
{
    TiXmlElement element("layout");
    layout.save(element,
                documentView ? std::optional<ViewSettings>(documentView->settings) : std::nullopt);
    return qvtest::printed(element);
}

TiXmlElement layoutElement(const std::string& inner, const std::string& attributes = "")
{
    return qvtest::parsed("<layout " + attributes + ">" + inner + "</layout>");
}

std::string comparison(const std::string& uuid, bool active, const std::string& name = "c")
{
    return "<comparison uuid=\"" + uuid + "\" color=\"rgb(1, 2, 3)\" active=\"" +
           (active ? "true" : "false") + "\" listname=\"" + name + "\"/>";
}

}  // namespace

TEST(LayoutXml, EverySettingSurvivesWriteAndRead)
{
    Fixture f;
    FixedView view;
    LayoutData layout("Everything", &f.project);
    setEverything(layout, f);
    const std::string first = saved(layout);
    EXPECT_FALSE(layout.isModified());

    LayoutData read("Everything", &f.project);
    int signalled = 0;
    // Connected before load, so the count covers the whole read: two comparisons and a new key
    // storepoint must still signal just once.
    read.connectStorepointChanged([&](const StorepointPtr&) { ++signalled; });
    EXPECT_TRUE(read.load(qvtest::parsed(first), kCurrent));
    EXPECT_FALSE(read.isModified());
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(read.getStorepoint(), f.current);
    EXPECT_FALSE(read.trackNewest());
    EXPECT_EQ(read.comparisonCount(), 2u);
    EXPECT_EQ(read.keyComparisonIndex(), 2u);
    EXPECT_EQ(read.viewSettings(), view.settings);
    EXPECT_EQ(read.currencyOptions(), layout.currencyOptions());
    EXPECT_EQ(read.appliedFilters(), layout.appliedFilters());
    EXPECT_EQ(read.tableManager(), layout.tableManager());
    EXPECT_EQ(*read.timescale(), *layout.timescale());
    EXPECT_EQ(read.getSightlines(), layout.getSightlines());
    EXPECT_EQ(read.getDateFormat(), layout.getDateFormat());
    EXPECT_EQ(read.networkStyle(), layout.networkStyle());
    EXPECT_EQ(read.criticalityMethod(), LongestPathCriticality);
    EXPECT_EQ(read.criticalThreshold(), -4);
    EXPECT_TRUE(read.isRolledUp({{"Phase", "Design"}}));
    EXPECT_EQ(read.pageLayout().fitPages, 3);

    // Whatever a reader dropped or changed shows when the layout is written
    // again.
    EXPECT_EQ(saved(read), first);
}

TEST(LayoutXml, MissingTrackNewestFollowsTheActiveComparison)
{
    struct Case {
        bool activeIsNewest;
        bool expectTracking;
    };
    // Neither input has a track_newest attribute. With Current active, the newest storepoint,
    // tracking is on; with Base active it is off and the layout stays on Base.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        Fixture f;
        const StorepointPtr active = c.activeIsNewest ? f.current : f.base;
        LayoutData layout("L", &f.project);
        layout.load(
            layoutElement("<comparisons>" + comparison(f.uuidOf(f.base), !c.activeIsNewest) +
                          comparison(f.uuidOf(f.current), c.activeIsNewest) + "</comparisons>"),
            kCurrent);
        EXPECT_EQ(layout.trackNewest(), c.expectTracking);
        EXPECT_EQ(layout.getStorepoint(), active);
    }
}

TEST(LayoutXml, TrackingLayoutShowsANewerStorepointOnlyWhenCompared)
{
    Fixture f;
    const StorepointPtr newer = f.project.add("Newer");
    LayoutData layout("L", &f.project);
    layout.load(layoutElement("<comparisons>" + comparison(f.uuidOf(f.current), true) +
                                  comparison(f.uuidOf(newer), false) + "</comparisons>",
                              "track_newest=\"TRUE\""),
                kCurrent);
    // The file marks Current as active, but tracking wins because Newer is among the comparisons.
    // The attribute is read without regard to case, as "TRUE" shows.
    EXPECT_EQ(layout.getStorepoint(), newer);
    EXPECT_EQ(layout.comparisonCount(), 2u);

    // Newer is not compared here, so the storepoint to track can't become the key. load throws and
    // doesn't fall back to the active Current.
    LayoutData without("L", &f.project);
    try {
        without.load(layoutElement(
                         "<comparisons>" + comparison(f.uuidOf(f.current), true) + "</comparisons>",
                         "track_newest=\"true\""),
                     kCurrent);
        FAIL() << "read a layout without its key storepoint";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no key storepoint");
    }
}

TEST(LayoutXml, ANeverShownLayoutReadsBackShowingTheNewest)
{
    Fixture f;
    // Never given a storepoint to show, yet its file has to load: the read layout picks the newest
    // storepoint as its one comparison.
    LayoutData never("New", &f.project);
    const std::string text = saved(never);
    LayoutData read("New", &f.project);
    ASSERT_NO_THROW(read.load(qvtest::parsed(text), kCurrent));
    EXPECT_EQ(read.getStorepoint(), f.current);
    EXPECT_EQ(read.comparisonCount(), 1u);
}

TEST(LayoutXml, ComparisonsOfUnknownStorepointsDisappear)
{
    Fixture f;
    LayoutData layout("L", &f.project);
    // The two middle entries drop out for different reasons: one uuid is well formed but belongs
    // to no storepoint, the other can't be read as a uuid. Neither fails the load, and the rest
    // keep their order.
    layout.load(layoutElement("<comparisons>" + comparison(f.uuidOf(f.current), false, "first") +
                                  comparison("00000000-0000-0000-0000-0000000000ab", false) +
                                  comparison("not a uuid", false) +
                                  comparison(f.uuidOf(f.base), true, "second") + "</comparisons>",
                              "track_newest=\"false\""),
                kCurrent);
    ASSERT_EQ(layout.comparisonCount(), 2u);
    EXPECT_EQ(layout.comparisons()[0].name(), "first");
    EXPECT_EQ(layout.comparisons()[1].name(), "second");
    EXPECT_EQ(layout.getStorepoint(), f.base);
}

TEST(LayoutXml, LegacyComparisonsOrderByLineAndNameThemselves)
{
    Fixture f;
    // The version and revision that a legacy entry names are matched against these properties, so
    // 3.12 finds Base and 3.13 finds Current.
    f.base->property("legacy-version") = int32_t{3};
    f.base->property("legacy-revision") = int32_t{12};
    f.current->property("legacy-version") = int32_t{3};
    f.current->property("legacy-revision") = int32_t{13};
    LayoutData layout("L", &f.project);
    layout.load(layoutElement("<comparisons>"
                              "<comparison version=\"3\" revision=\"13\" key=\"True\" line=\"5\" "
                              "color=\"rgb(9, 9, 9)\" listname=\"dropped\"/>"
                              "<comparison version=\"3\" revision=\"12\" key=\"false\" line=\"9\" "
                              "color=\"rgb(1, 1, 1)\"/>"
                              "<comparison version=\"3\" revision=\"13\" key=\"true\" line=\"5\" "
                              "color=\"rgb(2, 2, 2)\" listname=\"kept\"/>"
                              "</comparisons>",
                              "track_newest=\"false\""),
                kCurrent);
    ASSERT_EQ(layout.comparisonCount(), 2u);
    EXPECT_EQ(layout.comparisons()[0].name(), "kept");
    EXPECT_EQ(layout.comparisons()[0].colour(), wxColour(2, 2, 2));
    EXPECT_EQ(layout.comparisons()[1].name(), "[3.12]");
    EXPECT_EQ(layout.getStorepoint(), f.current);
}

TEST(LayoutXml, CriticalityAttributes)
{
    LayoutData layout("L", nullptr);
    layout.setCriticalityMethod(LongestPathCriticality);
    TiXmlElement written("layout");
    layout.saveCriticality(written);
    EXPECT_STREQ(written.Attribute("criticality_method"), "LONGEST_PATH");

    LayoutData read("L", nullptr);
    // Method and flag are read without regard to case, and the threshold takes the leading digits,
    // so "7x" gives 7. With a colour present, the missing critical_endpoints reads as false.
    read.loadCriticality(qvtest::parsed(
        "<layout criticality_method=\"Longest_Path\" critical_color=\"rgb(1, 2, 3)\" "
        "critical_tasks=\"TRUE\" critical_threshold=\"7x\"/>"));
    EXPECT_EQ(read.criticalityMethod(), LongestPathCriticality);
    EXPECT_EQ(read.criticalColor(), wxColour(1, 2, 3));
    EXPECT_TRUE(read.criticalTasks());
    EXPECT_FALSE(read.criticalEndpoints());
    EXPECT_EQ(read.criticalThreshold(), 7);

    // Without a colour the defaults come back, whatever the flags say.
    read.loadCriticality(
        qvtest::parsed("<layout critical_tasks=\"false\" critical_endpoints=\"false\" "
                       "critical_threshold=\"4\"/>"));
    // The same object held the longest path and 7 from the load above, so these values show a real
    // reset. The threshold of 4 and both false flags in the input are ignored.
    EXPECT_EQ(read.criticalityMethod(), TotalFloatCriticality);
    EXPECT_EQ(read.criticalColor(), wxColour(213, 95, 74));
    EXPECT_TRUE(read.criticalTasks());
    EXPECT_TRUE(read.criticalEndpoints());
    EXPECT_EQ(read.criticalThreshold(), 0);
}

TEST(LayoutXml, CurrencyOptions)
{
    LayoutData layout("L", nullptr);
    layout.loadCurrencyOptions(qvtest::parsed("<layout/>"));
    EXPECT_EQ(layout.currencyOptions(), CurrencyOptions());

    // A number keeps its whole part, 2.9 becoming 2, and an empty one reads as 0. Once the element
    // exists, a missing separator reads as empty text.
    layout.loadCurrencyOptions(qvtest::parsed(
        "<layout><currencyoptions symbol=\"kr\" position=\"2.9\" digits=\"\"/></layout>"));
    EXPECT_EQ(layout.currencyOptions().symbol, "kr");
    EXPECT_EQ(layout.currencyOptions().position, 2);
    EXPECT_EQ(layout.currencyOptions().digits, 0);
    EXPECT_EQ(layout.currencyOptions().thousandsSeparator, "");
}

TEST(LayoutXml, NoCurrentViewWritesNoViewSettings)
{
    Fixture f;
    LayoutData layout("L", &f.project);
    layout.showNewestStorepoint();
    qvtest::LogCapture log;
    const std::string text = saved(layout);
    EXPECT_EQ(text.find("view_settings"), std::string::npos);
    EXPECT_TRUE(log.contains("Could not retrieve current view to serialize view settings.",
                             google::GLOG_WARNING));
}

TEST(LayoutXml, OldFilesKeepTheDefaultPageLayout)
{
    Fixture f;
    const std::string inner = "<comparisons>" + comparison(f.uuidOf(f.current), true) +
                              "</comparisons><pagelayout fitpages=\"4\" userscale=\"50\"/>";
    LayoutData old("L", &f.project);
    // The same input is read under both versions. At 0.26 the pagelayout element is ignored, so
    // the scale stays 100 despite userscale 50; at 0.27 it is taken and the page layout counts as
    // set up.
    old.load(layoutElement(inner), QuorviaVersion("0.26"));
    EXPECT_FALSE(old.pageLayout().isSetUp());
    EXPECT_EQ(old.pageLayout().userScale, 100);

    LayoutData newer("L", &f.project);
    newer.load(layoutElement(inner), QuorviaVersion("0.27"));
    EXPECT_TRUE(newer.pageLayout().isSetUp());
}

TEST(LayoutXml, MalformedElementsFailClearlyAndChangeNothing)
{
    Fixture f;
    const std::string good =
        "<comparisons>" + comparison(f.uuidOf(f.current), true) + "</comparisons>";
    struct Case {
        const char* what;
        std::string inner;
        std::string attributes;
    };
    // Some cases fail only after good comparisons, so a load that changed the layout as it read
    // would leave it half changed. 99999999999 is a proper number but doesn't fit in 32 bits.
    const Case cases[] = {
        {"line height", good, "network_line_height=\"-3\""},
        {"line height overflow", good, "network_line_height=\"99999999999\""},
        {"legacy version",
         "<comparisons><comparison version=\"x\" revision=\"1\" line=\"1\"/>"
         "</comparisons>",
         ""},
        {"legacy line", "<comparisons><comparison version=\"1\" revision=\"1\"/></comparisons>",
         ""},
        {"no key storepoint",
         "<comparisons>" + comparison(f.uuidOf(f.current), false) + "</comparisons>",
         "track_newest=\"false\""},
        {"timescale unit", good + "<timescale><tier level=\"1\" unit=\"fortnights\"/></timescale>",
         ""},
    };
    for (const Case& c : cases) {
        LayoutData layout("L", &f.project);
        setEverything(layout, f);
        FixedView view;
        const std::string before = saved(layout);
        // saved() has just cleared the flag; setting it again shows that a failed load doesn't
        // clear it.
        layout.setModified(true);
        EXPECT_THROW(layout.load(layoutElement(c.inner, c.attributes), kCurrent),
                     std::runtime_error)
            << c.what;
        EXPECT_TRUE(layout.isModified()) << c.what;
        EXPECT_EQ(layout.getStorepoint(), f.current) << c.what;
        EXPECT_EQ(saved(layout), before) << c.what;
    }
}

TEST(LayoutXml, TooManyComparisonsAreRefused)
{
    Fixture f;
    std::string many = "<comparisons>";
    // The loop runs up to and including the limit, which makes one entry too many. "x" is no
    // readable uuid, and such entries are otherwise dropped, so the limit counts the entries as
    // written, not those that match a storepoint.
    for (std::size_t i = 0; i <= LayoutData::kMaxComparisonsRead; ++i)
        many += "<comparison uuid=\"x\"/>";
    many += "</comparisons>";
    LayoutData layout("L", &f.project);
    EXPECT_THROW(layout.load(layoutElement(many), kCurrent), std::runtime_error);
}

}  // namespace layoutxmltest
