#include "projectcompare.h"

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
#include "project/projectdata.h"

namespace pftest {

namespace {

class Lines {
public:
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
    std::vector<std::string> take() { return std::move(lines_); }

private:
    template <typename T>
    static std::string text(const T& value)
    {
        std::ostringstream os;
        os << value;
        return os.str();
    }
    static std::string text(const wxString& value) { return qrv::toUtf8(value); }
    static std::string text(bool value) { return value ? "true" : "false"; }
    static std::string text(const wxColour& value)
    {
        return qrv::toUtf8(value.GetAsString(wxC2S_HTML_SYNTAX));
    }

    std::vector<std::string> lines_;
};

std::string idText(const boost::uuids::uuid& id)
{
    std::ostringstream os;
    os << id;
    return os.str();
}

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

std::string storepointId(const StorepointPtr& s)
{
    return s ? idText(s->identifier) : "<none>";
}

void compareLayouts(Lines& lines, const std::string& where, const LayoutData& e,
                    const LayoutData& a)
{
    lines.check(where + " storepoint", storepointId(e.getStorepoint()),
                storepointId(a.getStorepoint()));
    lines.check(where + " track newest", e.trackNewest(), a.trackNewest());
    lines.check(where + " comparisons", e.comparisonCount(), a.comparisonCount());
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
    lines.check(where + " network lines", e.networkLines().size(), a.networkLines().size());
    lines.check(where + " loose texts", e.looseTexts().size(), a.looseTexts().size());
}

}  // namespace

std::vector<std::string> projectDifferences(const ProjectData& e, const ProjectData& a)
{
    Lines lines;
    lines.check("title", e.title(), a.title());
    lines.check("description", e.description(), a.description());
    lines.check("base unit", e.baseUnitName(), a.baseUnitName());

    std::map<std::string, StorepointPtr> actual;
    for (const StorepointPtr& s : a.storepoints())
        actual[idText(s->identifier)] = s;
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
    if (e.updateStorepoint() && a.updateStorepoint())
        compareStorepoints(lines, "update copy", *e.updateStorepoint(), *a.updateStorepoint());

    if (!(e.filters() == a.filters()))
        lines.note("filters differ");
    if (!(e.cpmParameters() == a.cpmParameters()))
        lines.note("checker thresholds differ");
    lines.check("has checker results", e.hasCpmResults(), a.hasCpmResults());
    const CPMResults& re = e.cpmResults();
    const CPMResults& ra = a.cpmResults();
    lines.check("checker run", re.dateran, ra.dateran);
    lines.check("checker passed", re.checkerPassed, ra.checkerPassed);
    if (!(re.parameters == ra.parameters))
        lines.note("checker run thresholds differ");
    lines.check("checker lag result", static_cast<int>(re.lag), static_cast<int>(ra.lag));

    lines.check("layouts", e.layouts().size(), a.layouts().size());
    lines.check("active layout",
                e.activeLayout() ? e.activeLayout()->getName() : wxString("<none>"),
                a.activeLayout() ? a.activeLayout()->getName() : wxString("<none>"));
    for (const auto& layout : e.layouts()) {
        const std::string where = "layout " + qrv::toUtf8(layout->getName());
        if (const auto other = a.findLayout(layout->getName()))
            compareLayouts(lines, where, *layout, *other);
        else
            lines.note(where + " is missing");
    }
    return lines.take();
}

::testing::AssertionResult sameProject(const ProjectData& expected, const ProjectData& actual)
{
    const std::vector<std::string> lines = projectDifferences(expected, actual);
    if (lines.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& line : lines)
        failure << line << "\n";
    return failure;
}

}  // namespace pftest
