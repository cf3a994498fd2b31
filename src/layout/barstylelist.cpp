/*
 * Keeps an ordered list of shared bar styles, looked up by name, and derives from six standard
 * ones a coloured set for each comparison. The derived styles carry the temporary flag, by which a
 * sync removes the old set before it builds the new one. The standard styles have to be in the
 * list before a sync, an order that resetBars keeps. Styles are copied on their way in through
 * addBar and assign and on their way out through values, whereas find and bar hand out the list's
 * own objects, so a change made through those shows in the list.
 */
#include "layout/barstylelist.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <glog/logging.h>

namespace {

// Which brush of a standard style takes the comparison's colour.
enum class ComparisonBrush { CentreBody, LeftBody, RightBody };

struct ComparisonSource {
    const char* name;
    ComparisonBrush brush;
};

// "Completed Activity" has no comparison style.
constexpr std::array<ComparisonSource, 6> kComparisonSources = {{
    {"Bar Activity", ComparisonBrush::CentreBody},
    {"Start Milestone", ComparisonBrush::LeftBody},
    {"Finish Milestone", ComparisonBrush::RightBody},
    {"Start Flag", ComparisonBrush::LeftBody},
    {"Finish Flag", ComparisonBrush::RightBody},
    {"Hammock", ComparisonBrush::CentreBody},
}};

// Copies the whole source, so shapes, pens, labels and sizes stay those of the standard style,
// then replaces a single brush with a solid one in the comparison's colour.
BarDrawingInfo comparisonStyle(const BarDrawingInfo& source, ComparisonBrush which,
                               const BarComparison& comparison)
{
    BarDrawingInfo style = source;
    style.name = BarStyleList::comparisonBarName(comparison.name, source.name);
    style.temporary = true;
    BrushDescription brush;
    brush.colour = comparison.colour;
    brush.style = DrawStyle::Solid;
    switch (which) {
        case ComparisonBrush::CentreBody:
            style.bar.setBody(brush);
            break;
        case ComparisonBrush::LeftBody:
            style.leftEndpoint.setBody(brush);
            break;
        case ComparisonBrush::RightBody:
            style.rightEndpoint.setBody(brush);
            break;
    }
    return style;
}

}  // namespace

// Creation and look-up both build the name here, so they agree: "May" and "Hammock" give "May
// (comparison) Hammock".
wxString BarStyleList::comparisonBarName(const wxString& comparisonName, const wxString& styleName)
{
    // Joined rather than formatted, so a "%" in a name stays text.
    return comparisonName + " (comparison) " + styleName;
}

// The first match wins, as addBar does not refuse a name already in the list.
std::shared_ptr<BarDrawingInfo> BarStyleList::find(const wxString& name) const
{
    for (const auto& style : styles_)
        if (style->name == name)
            return style;
    return nullptr;
}

std::shared_ptr<BarDrawingInfo> BarStyleList::bar(const wxString& name) const
{
    std::shared_ptr<BarDrawingInfo> style = find(name);
    if (!style)
        throw std::runtime_error(kNotFound);
    return style;
}

std::shared_ptr<BarDrawingInfo> BarStyleList::comparisonBar(const wxString& comparisonName,
                                                            const wxString& styleName) const
{
    return bar(comparisonBarName(comparisonName, styleName));
}

void BarStyleList::addBar(const BarDrawingInfo& style)
{
    styles_.push_back(std::make_shared<BarDrawingInfo>(style));
}

void BarStyleList::removeTemporaryBars()
{
    styles_.erase(std::remove_if(styles_.begin(), styles_.end(),
                                 [](const auto& style) { return style->temporary; }),
                  styles_.end());
}

size_t BarStyleList::syncComparisonBars(const std::vector<BarComparison>& comparisons)
{
    // Runs before the sources are looked up, so an aborted sync leaves the list without comparison
    // styles.
    removeTemporaryBars();

    std::array<std::shared_ptr<BarDrawingInfo>, kComparisonSources.size()> sources;
    // All sources are gathered before anything is added, so a missing one cannot leave a partial
    // set. Two comparisons add 2 * 6 = 12 styles.
    for (size_t i = 0; i < kComparisonSources.size(); ++i) {
        sources[i] = find(kComparisonSources[i].name);
        if (!sources[i]) {
            LOG(ERROR) << kSyncAborted;
            return 0;
        }
    }

    size_t added = 0;
    for (const BarComparison& comparison : comparisons) {
        for (size_t i = 0; i < kComparisonSources.size(); ++i) {
            addBar(comparisonStyle(*sources[i], kComparisonSources[i].brush, comparison));
            ++added;
        }
    }
    return added;
}

// Checks names only, not colours, and is true for an empty list of comparisons.
bool BarStyleList::hasComparisonBars(const std::vector<BarComparison>& comparisons) const
{
    for (const BarComparison& comparison : comparisons)
        for (const ComparisonSource& source : kComparisonSources)
            if (!find(comparisonBarName(comparison.name, source.name)))
                return false;
    return true;
}

bool BarStyleList::addMissingDefaultBars(const BarStyleCatalogue& catalogue)
{
    bool added = false;
    for (const auto& style : catalogue) {
        // Looks in the growing list, so a style already there keeps its settings and a name that
        // the catalogue holds twice is added once.
        if (!find(style->name)) {
            addBar(*style);
            added = true;
        }
    }
    return added;
}

void BarStyleList::resetBars(const std::vector<BarComparison>& comparisons,
                             const BarStyleCatalogue& catalogue)
{
    clear();
    addMissingDefaultBars(catalogue);
    syncComparisonBars(comparisons);
}

std::vector<BarDrawingInfo> BarStyleList::values() const
{
    std::vector<BarDrawingInfo> out;
    out.reserve(styles_.size());
    for (const auto& style : styles_)
        out.push_back(*style);
    return out;
}

void BarStyleList::assign(const std::vector<BarDrawingInfo>& values)
{
    // Surplus styles are dropped from the end and the rest overwritten in place, so pointers
    // handed out earlier for those positions see the new values. With 2 styles and 4 values, two
    // are overwritten and two appended.
    if (values.size() < styles_.size())
        styles_.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        if (i < styles_.size())
            *styles_[i] = values[i];
        else
            addBar(values[i]);
    }
}
