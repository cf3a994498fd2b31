/*
 * Compares two projects part by part and collects a line of text for each difference found, so a
 * failing test shows the extent of a mismatch and not just its first item. projectDifferences
 * walks from the project to its storepoints, update copy, checker results and layouts, and passes
 * one Lines collector down through the compare functions, which put the place in the project
 * before each message. sameProject turns the collected lines into a GoogleTest result. Lists are
 * walked over the expected items, so their counts are compared as well to show extra ones.
 */
#include "projectcompare.h"

#include <algorithm>
#include <any>
#include <map>
#include <sstream>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "../model/managercompare.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace pftest {

namespace {

// check writes a line only when == says that two values differ. note takes a finished message from
// a caller that has done the comparison itself, and add takes over lines found elsewhere and puts
// the place before them.
class Lines {
public:
    // Both values must have the same type T; a call that mixes types does not compile. T needs
    // operator== and either a text overload below or operator<<. With where as "title" and the
    // values A and B, the line is "title: A vs B".
    template <typename T>
    void check(const std::string& where, const T& expected, const T& actual)
    {
        if (expected == actual)
            return;
        std::ostringstream line;
        line << where << ": " << text(expected) << " vs " << text(actual);
        lines_.push_back(line.str());
    }
    void note(const std::string& line) { lines_.push_back(line); }
    void add(const std::string& where, const std::vector<std::string>& more)
    {
        for (const std::string& l : more)
            lines_.push_back(where + ": " + l);
    }
    // Moves the lines out, so it has to be the last use of the object.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    // The fallback for types that can be streamed. For wxString, bool and wxColour the plain
    // overloads below win over the template, so a bool prints as true and not as 1.
    template <typename T>
    static std::string text(const T& value)
    {
        std::ostringstream os;
        os << value;
        return os.str();
    }
    static std::string text(const wxString& value) { return qrv::toUtf8(value); }
    static std::string text(bool value) { return value ? "true" : "false"; }
    // HTML syntax gives the form #RRGGBB, so pure red prints as #FF0000.
    static std::string text(const wxColour& value)
    {
        return qrv::toUtf8(value.GetAsString(wxC2S_HTML_SYNTAX));
    }

    std::vector<std::string> lines_;
};

// The text serves both as the printed value and as the key by which projectDifferences pairs
// storepoints.
std::string idText(const boost::uuids::uuid& id)
{
    std::ostringstream os;
    os << id;
    return os.str();
}

// Turns the properties into a map that can be compared, since std::any has no operator==. The
// pointer form of any_cast gives null instead of throwing when the type is another one; such a
// value gets the marker -999999, so its key must still be present on both sides.
std::map<std::string, int32_t> legacyProperties(const Storepoint& s)
{
    std::map<std::string, int32_t> out;
    for (const auto& [key, value] : s.properties())
        if (const auto* number = std::any_cast<int32_t>(&value))
            out[key] = *number;
        else
            out[key] = -999999;
    return out;
}

std::string defaultCalendarName(const Storepoint& s)
{
    const auto calendar = s.activityManager()->getDefaultCalendar();
    return calendar ? calendar->getName() : "<none>";
}

// Expects two storepoints that the caller has already paired. The identifier is not compared here:
// projectDifferences pairs storepoints by it and checks that of the update copy itself. Both
// activity managers are dereferenced, so neither may be null.
void compareStorepoints(Lines& lines, const std::string& where, const Storepoint& e,
                        const Storepoint& a)
{
    lines.check(where + " name", e.getName(), a.getName());
    lines.check(where + " parent", idText(e.parentIdentifier), idText(a.parentIdentifier));
    lines.check(where + " creation time", e.creationTime(), a.creationTime());
    lines.check(where + " start", e.projectStart(), a.projectStart());
    lines.check(where + " data date", e.dataDate, a.dataDate);
    lines.check(where + " proposed data date", e.proposedDataDate, a.proposedDataDate);
    lines.check(where + " id increment", e.idIncrement(), a.idIncrement());
    lines.check(where + " default calendar", defaultCalendarName(e), defaultCalendarName(a));
    if (legacyProperties(e) != legacyProperties(a))
        lines.note(where + ": properties differ");
    lines.add(where, qvtest::managerDifferences(*e.activityManager(), *a.activityManager()));
}

// A missing storepoint becomes a text like any other: two missing ones agree, and a missing one
// against a present one is an ordinary difference for check.
std::string storepointId(const StorepointPtr& s)
{
    return s ? idText(s->identifier) : "<none>";
}

bool sameFont(const FontDescription& e, const FontDescription& a)
{
    return e == a;
}

// Two images without data count as equal; one with data never equals one without. The sizes must
// be compared before std::equal runs, because it reads as many bytes from a as e has. GetData
// holds three bytes a pixel, so a 2 by 2 image gives 12 bytes. Alpha is not part of GetData and is
// not compared.
bool samePixels(const wxImage& e, const wxImage& a)
{
    if (e.IsOk() != a.IsOk())
        return false;
    if (!e.IsOk())
        return true;
    return e.GetWidth() == a.GetWidth() && e.GetHeight() == a.GetHeight() &&
           std::equal(e.GetData(), e.GetData() + 3 * e.GetWidth() * e.GetHeight(), a.GetData());
}

// The rolled-up trees, node by node, in order.
bool sameTree(const RolledUpState& e, const RolledUpState& a)
{
    // The child counts must match before the loop below, which uses the index of e for both lists.
    if (e.codeName != a.codeName || e.value != a.value || e.rolledUp != a.rolledUp ||
        e.children.size() != a.children.size())
        return false;
    for (std::size_t i = 0; i < e.children.size(); ++i)
        if (!sameTree(e.children[i], a.children[i]))
            return false;
    return true;
}

// The style as it draws: an end without a symbol takes no room, and the
// file keeps only that room, not the size the end had before.
BarDrawingInfo drawn(BarDrawingInfo style)
{
    // style is the function's own copy, so the stored style keeps its sizes. Both ends are
    // rewritten, which makes two styles equal when they differ only in a size that has no effect.
    for (BarEndpointInfo* end : {&style.leftEndpoint, &style.rightEndpoint}) {
        const wxSize size = end->effectiveSize();
        end->width = size.GetWidth();
        end->height = size.GetHeight();
    }
    return style;
}

void compareBars(Lines& lines, const std::string& where, const BarStyleList& e,
                 const BarStyleList& a)
{
    // The comparison styles are derived whenever the chart is organized and
    // never stored, so only the stored styles are compared.
    auto stored = [](const BarStyleList& list) {
        // Plain pointers to styles the list goes on owning; they are good only as long as e and a
        // are.
        std::vector<const BarDrawingInfo*> out;
        for (const auto& style : list.styles())
            if (!style->temporary)
                out.push_back(style.get());
        return out;
    };
    const auto se = stored(e);
    const auto sa = stored(a);
    lines.check(where + " bar styles", se.size(), sa.size());
    // Styles are paired by position among the stored ones, so a temporary style between two of
    // them does not shift the pairs. With 3 styles against 2, the count gives one line and the
    // first 2 are compared.
    for (std::size_t i = 0; i < std::min(se.size(), sa.size()); ++i)
        if (drawn(*se[i]) != drawn(*sa[i]))
            lines.note(where + ": bar style " + qrv::toUtf8(se[i]->name) + " differs");
}

// Options are paired by position, so a changed order shows as differences. The messages count from
// 1: index 0 is "code option 1".
void compareCodeOptions(Lines& lines, const std::string& where, const CodeOptions& e,
                        const CodeOptions& a)
{
    lines.check(where + " network labels", e.networkLabelsVisible, a.networkLabelsVisible);
    lines.check(where + " network outlines", e.networkOutlinesVisible, a.networkOutlinesVisible);
    lines.check(where + " network backgrounds", e.networkBackgroundsVisible,
                a.networkBackgroundsVisible);
    lines.check(where + " code options", e.list().size(), a.list().size());
    for (std::size_t i = 0; i < std::min(e.list().size(), a.list().size()); ++i) {
        const CodeOption& oe = e.list()[i];
        const CodeOption& oa = a.list()[i];
        const std::string at = where + " code option " + std::to_string(i + 1);
        lines.check(at + " code", oe.codeName(), oa.codeName());
        lines.check(at + " shown", oe.isShown(), oa.isShown());
        lines.check(at + " colour", oe.colour(), oa.colour());
        lines.check(at + " font colour", oe.fontColour(), oa.fontColour());
        // The three fonts of an option share one line, which does not tell which of them differs.
        if (!sameFont(oe.font(), oa.font()) || !sameFont(oe.italicFont(), oa.italicFont()) ||
            !sameFont(oe.smallFont(), oa.smallFont()))
            lines.note(at + ": fonts differ");
    }
}

// Texts and images are paired by id. The loops start from the expected items, so an extra item in
// a shows only in the count.
void compareLooseItems(Lines& lines, const std::string& where, const LayoutData& e,
                       const LayoutData& a)
{
    const auto texts = e.looseTexts();
    const auto otherTexts = a.looseTexts();
    lines.check(where + " loose texts", texts.size(), otherTexts.size());
    for (const auto& [id, text] : texts) {
        const auto it = otherTexts.find(id);
        // The test for the end comes first, since a text that was not found has nothing to
        // dereference.
        if (it == otherTexts.end() || *it->second != *text)
            lines.note(where + ": loose text " + std::to_string(id) + " differs");
    }
    const auto images = e.looseImages();
    const auto otherImages = a.looseImages();
    lines.check(where + " loose images", images.size(), otherImages.size());
    for (const auto& [id, image] : images) {
        const auto it = otherImages.find(id);
        const std::string at = where + " loose image " + std::to_string(id);
        if (it == otherImages.end()) {
            lines.note(at + " is missing");
            // The lines below dereference the iterator, so a missing image must not reach them.
            continue;
        }
        const LooseImage& other = *it->second;
        lines.check(at + " date", image->date, other.date);
        lines.check(at + " line", image->line, other.line);
        if (!samePixels(image->sourceImage(), other.sourceImage()))
            lines.note(at + ": pictures differ");
        // Of the displayed image only the size is compared; the pixel comparison above is on the
        // source image.
        lines.check(at + " width", image->displayImage().GetWidth(),
                    other.displayImage().GetWidth());
        lines.check(at + " height", image->displayImage().GetHeight(),
                    other.displayImage().GetHeight());
    }
}

void comparePageLayouts(Lines& lines, const std::string& where, const PageLayoutSettings& e,
                        const PageLayoutSettings& a)
{
    const std::string at = where + " page layout";
    lines.check(at + " set up", e.isSetUp(), a.isSetUp());
    lines.check(at + " range start", e.rangeStartChoice, a.rangeStartChoice);
    lines.check(at + " range finish", e.rangeFinishChoice, a.rangeFinishChoice);
    // A custom date matters only while the expected layout uses it. If a has made another choice,
    // the range start line above has already reported that.
    if (e.rangeStartChoice == CustomChoice)
        lines.check(at + " custom start", e.customStart, a.customStart);
    if (e.rangeFinishChoice == CustomChoice)
        lines.check(at + " custom finish", e.customFinish, a.customFinish);
    lines.check(at + " fit pages", e.fitPages, a.fitPages);
    lines.check(at + " user scale", e.userScale, a.userScale);
    lines.check(at + " buffer", e.buffer, a.buffer);
    lines.check(at + " cover sheet", e.coverSheet, a.coverSheet);
    lines.check(at + " footer location", e.footerLocation, a.footerLocation);
    lines.check(at + " footer pages", e.footerPages, a.footerPages);
    lines.check(at + " description", e.description, a.description);
    lines.check(at + " logo 1 path", e.logo1Path, a.logo1Path);
    lines.check(at + " logo 2 path", e.logo2Path, a.logo2Path);
    if (!samePixels(e.logo1, a.logo1) || !samePixels(e.logo2, a.logo2))
        lines.note(at + ": logos differ");
}

// The parts a layout keeps beside its storepoint and scheduling flags. A
// layout never saved holds page layout placeholders that saving resets, so
// the page layout is compared only once it is set up.
void compareLayoutParts(Lines& lines, const std::string& where, const LayoutData& e,
                        const LayoutData& a)
{
    // Parts made of several values are compared whole and give one line without the values. Single
    // values go through check, which prints both sides.
    if (e.currencyOptions() != a.currencyOptions())
        lines.note(where + ": currency options differ");
    lines.check(where + " criticality method", e.criticalityMethod(), a.criticalityMethod());
    lines.check(where + " critical colour", e.criticalColor(), a.criticalColor());
    lines.check(where + " critical tasks", e.criticalTasks(), a.criticalTasks());
    lines.check(where + " critical endpoints", e.criticalEndpoints(), a.criticalEndpoints());
    lines.check(where + " critical milestones", e.criticalMilestones(), a.criticalMilestones());
    lines.check(where + " critical relationships", e.criticalRelationships(),
                a.criticalRelationships());
    if (e.tableManager() != a.tableManager())
        lines.note(where + ": tables differ");
    compareBars(lines, where, e.bars(), a.bars());
    if (e.networkStyle() != a.networkStyle())
        lines.note(where + ": network styles differ");
    if (e.startNodeDates().map() != a.startNodeDates().map() ||
        e.finishNodeDates().map() != a.finishNodeDates().map())
        lines.note(where + ": node dates differ");
    compareCodeOptions(lines, where, e.codeOptionStore(), a.codeOptionStore());
    if (!sameTree(e.rolledUpStates().root(), a.rolledUpStates().root()))
        lines.note(where + ": rolled-up groups differ");
    compareLooseItems(lines, where, e, a);
    // The test is on e alone. If e is set up and a is not, the first check in comparePageLayouts
    // reports it.
    if (e.pageLayout().isSetUp())
        comparePageLayouts(lines, where, e.pageLayout(), a.pageLayout());
}

// The caller has paired the layouts by name, so the name itself is not compared. Both timescales
// are dereferenced and must exist.
void compareLayouts(Lines& lines, const std::string& where, const LayoutData& e,
                    const LayoutData& a)
{
    lines.check(where + " storepoint", storepointId(e.getStorepoint()),
                storepointId(a.getStorepoint()));
    lines.check(where + " track newest", e.trackNewest(), a.trackNewest());
    lines.check(where + " comparisons", e.comparisonCount(), a.comparisonCount());
    // Paired by position up to the end of the shorter list. With 0 comparisons against 2, the
    // count above gives the one line and the loop does not run.
    for (size_t i = 0; i < std::min(e.comparisonCount(), a.comparisonCount()); ++i) {
        const Comparison& ce = e.comparisons()[i];
        const Comparison& ca = a.comparisons()[i];
        const std::string at = where + " comparison " + std::to_string(i + 1);
        lines.check(at + " storepoint", storepointId(ce.storepoint), storepointId(ca.storepoint));
        lines.check(at + " name", ce.name(), ca.name());
        lines.check(at + " colour", ce.colour(), ca.colour());
    }
    lines.check(where + " status on master", e.statusOnMaster(), a.statusOnMaster());
    lines.check(where + " status on current", e.statusOnCurrent(), a.statusOnCurrent());
    lines.check(where + " retained logic", e.retainedLogic(), a.retainedLogic());
    lines.check(where + " progress override", e.progressOverride(), a.progressOverride());
    lines.check(where + " work remaining", e.workRemaining(), a.workRemaining());
    lines.check(where + " auto row sizing", e.autoRowSizing(), a.autoRowSizing());
    lines.check(where + " custom row size", e.customRowSize(), a.customRowSize());
    lines.check(where + " show relationships", e.showRelationships(), a.showRelationships());
    lines.check(where + " show non-driving", e.showNonDrivingRelationships(),
                a.showNonDrivingRelationships());
    lines.check(where + " style", e.layoutStyle(), a.layoutStyle());
    lines.check(where + " resource graph shown", e.resourceGraphShown(), a.resourceGraphShown());
    if (e.resourceGraphSettings() != a.resourceGraphSettings())
        lines.note(where + ": resource graph settings differ");
    lines.check(where + " sort key", e.sortKey(), a.sortKey());
    lines.check(where + " sort ascending", e.sortAscending(), a.sortAscending());
    lines.check(where + " critical threshold", e.criticalThreshold(), a.criticalThreshold());
    if (!(e.getDateFormat() == a.getDateFormat()))
        lines.note(where + ": date formats differ");
    if (!(e.getSightlines() == a.getSightlines()))
        lines.note(where + ": sight lines differ");
    if (!(*e.timescale() == *a.timescale()))
        lines.note(where + ": timescales differ");
    if (e.networkLines() != a.networkLines())
        lines.note(where + ": network lines differ");
    compareLayoutParts(lines, where, e, a);
}

}  // namespace

// Storepoints and layouts are looked up in a, so a different order in the two projects is not a
// difference. The names in the messages are those of the expected project.
std::vector<std::string> projectDifferences(const ProjectData& e, const ProjectData& a)
{
    Lines lines;
    lines.check("title", e.title(), a.title());
    lines.check("description", e.description(), a.description());
    lines.check("base unit", e.baseUnitName(), a.baseUnitName());

    // Keyed by identifier, so a renamed storepoint still finds its partner and shows a name
    // difference instead of being reported as missing.
    std::map<std::string, StorepointPtr> actual;
    for (const StorepointPtr& s : a.storepoints())
        actual[idText(s->identifier)] = s;
    // The loop below cannot see a storepoint that only a has; this count can.
    lines.check("storepoints", e.storepoints().size(), a.storepoints().size());
    for (const StorepointPtr& s : e.storepoints()) {
        const auto it = actual.find(idText(s->identifier));
        const std::string where = "storepoint " + qrv::toUtf8(s->getName());
        if (it == actual.end())
            lines.note(where + " is missing");
        else
            compareStorepoints(lines, where, *s, *it->second);
    }

    lines.check("updating", e.isUpdating(), a.isUpdating());
    lines.check("update copy", storepointId(e.updateStorepoint()),
                storepointId(a.updateStorepoint()));
    // If only one project has an update copy, the identifier line above has reported it, and there
    // is no pair to compare.
    if (e.updateStorepoint() && a.updateStorepoint())
        compareStorepoints(lines, "update copy", *e.updateStorepoint(), *a.updateStorepoint());

    if (!(e.filters() == a.filters()))
        lines.note("filters differ");
    if (!(e.cpmParameters() == a.cpmParameters()))
        lines.note("checker thresholds differ");
    lines.check("has checker results", e.hasCpmResults(), a.hasCpmResults());
    // Read whether or not the checker has run, so two projects without results must agree in these
    // values too.
    const CPMResults& re = e.cpmResults();
    const CPMResults& ra = a.cpmResults();
    lines.check("checker run", re.dateran, ra.dateran);
    lines.check("checker passed", re.checkerPassed, ra.checkerPassed);
    if (!(re.parameters == ra.parameters))
        lines.note("checker run thresholds differ");
    // Cast to int so that check has a plain number to print.
    lines.check("checker lag result", static_cast<int>(re.lag), static_cast<int>(ra.lag));

    lines.check("layouts", e.layouts().size(), a.layouts().size());
    // Both arms of each conditional need one type, hence the explicit wxString. Two projects
    // without an active layout agree.
    lines.check("active layout",
                e.activeLayout() ? e.activeLayout()->getName() : wxString("<none>"),
                a.activeLayout() ? a.activeLayout()->getName() : wxString("<none>"));
    for (const auto& layout : e.layouts()) {
        const std::string where = "layout " + qrv::toUtf8(layout->getName());
        // Layouts have only their name to be found by, so a renamed one is reported as missing and
        // its contents are not compared.
        if (const auto other = a.findLayout(layout->getName()))
            compareLayouts(lines, where, *layout, *other);
        else
            lines.note(where + " is missing");
    }
    return lines.take();
}

::testing::AssertionResult sameProject(const ProjectData& expected, const ProjectData& actual)
{
    // Wrapped in EXPECT_TRUE, the result prints its text on failure, with each difference on a
    // line of its own.
    const std::vector<std::string> lines = projectDifferences(expected, actual);
    if (lines.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& line : lines)
        failure << line << "\n";
    return failure;
}

// Changes the project in place. The loop covers storepoints() only, so the update copy, which may
// be null, needs its own call. The qvtest prefix picks the function that works on an activity
// manager and not this one.
void dateUndatedConstraints(ProjectData& project, boost::gregorian::date day)
{
    for (const StorepointPtr& s : project.storepoints())
        qvtest::dateUndatedConstraints(*s->activityManager(), day);
    if (project.updateStorepoint())
        qvtest::dateUndatedConstraints(*project.updateStorepoint()->activityManager(), day);
}

}  // namespace pftest
