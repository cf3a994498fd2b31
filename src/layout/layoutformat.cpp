/*
 * Copies a layout's formatting into one value, puts such a value back whole, or carries only the
 * difference between two of them into a layout. The full path writes each setting whatever the
 * layout holds. The difference path compares the two given values, not the layout, and starts
 * lists from what the layout holds now, so later edits elsewhere survive. Both paths reorder the
 * schedule's activity codes before they set the code options, since the options find their codes
 * by name. The order of the codes belongs to the schedule, not the layout, so it is skipped when
 * the layout shows none.
 */
#include "layout/layoutformat.h"

#include <algorithm>

#include "layout/layoutdata.h"
#include "layout/listchange.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"

namespace {

// Names come in the order the manager lists them. Capturing and reordering both read them through
// here, so a captured order can be compared directly with the present one.
std::vector<wxString> codeNames(const ActivityManager& manager)
{
    std::vector<wxString> names;
    manager.listActivityCodeNames(names);
    return names;
}

// Null when the layout has no storepoint, so callers test the result before they touch any codes.
ActivityManager* shownSchedule(const LayoutData& layout)
{
    return layout.storepoint() ? layout.storepoint()->activityManager() : nullptr;
}

}  // namespace

// `freshBars` is not read from the layout and keeps its default of false. Without a schedule
// `codeOrder` stays empty.
LayoutFormat LayoutFormat::of(LayoutData& layout)
{
    LayoutFormat f;
    f.table = layout.tableManager();
    // The timescale is copied out of the pointer, so the layout must have one here, and later
    // changes to it do not reach this value.
    f.timescale = *layout.timescale();
    f.bars = layout.bars().values();
    f.network = layout.networkStyle();
    f.autoRowSizing = layout.autoRowSizing();
    f.customRowSize = layout.customRowSize();
    f.dateFormat = layout.getDateFormat();
    f.codeOptions = layout.codeOptions();
    f.networkLabelsVisible = layout.networkLabelsVisible();
    f.networkOutlinesVisible = layout.networkOutlinesVisible();
    f.networkBackgroundsVisible = layout.networkBackgroundsVisible();
    f.sightLines = layout.getSightlines();
    f.criticality.method = layout.criticalityMethod();
    f.criticality.threshold = layout.criticalThreshold();
    f.criticality.colour = layout.criticalColor();
    f.criticality.tasks = layout.criticalTasks();
    f.criticality.endpoints = layout.criticalEndpoints();
    f.criticality.milestones = layout.criticalMilestones();
    f.criticality.relationships = layout.criticalRelationships();
    f.sortKey = layout.sortKey();
    f.sortAscending = layout.sortAscending();
    f.resourceGraph = layout.resourceGraphSettings();
    if (const ActivityManager* schedule = shownSchedule(layout))
        f.codeOrder = codeNames(*schedule);
    return f;
}

// The result speaks of the codes alone: on false the settings below have still been written. An
// empty `codeOrder`, captured without a schedule, leaves a schedule that has codes as it is,
// because the names do not match. `freshBars` is not looked at here.
bool LayoutFormat::applyTo(LayoutData& layout) const
{
    // The codes first: the options are bound to them by name afterwards.
    bool reordered = false;
    if (ActivityManager* schedule = shownSchedule(layout))
        reordered = reorderActivityCodes(*schedule, codeOrder);

    layout.setTableManager(table);
    layout.setTimescale(timescale);
    layout.bars().assign(bars);
    // Styles of another time may lack the styles of a comparison added
    // since: the chart needs them.
    layout.ensureComparisonBars();
    layout.setNetworkStyle(network);
    layout.setAutoRowSizing(autoRowSizing);
    layout.setCustomRowSize(customRowSize);
    layout.setDateFormat(dateFormat);
    layout.setCodeOptions(codeOptions);
    // The returned list is dropped: the call is made so that the options just set are bound to the
    // schedule's codes now, in their new order.
    layout.codeOptions();
    layout.setNetworkLabelsVisible(networkLabelsVisible);
    layout.setNetworkOutlinesVisible(networkOutlinesVisible);
    layout.setNetworkBackgroundsVisible(networkBackgroundsVisible);
    layout.setSightLines(sightLines);
    layout.setCriticalityMethod(criticality.method);
    layout.setCriticalThreshold(criticality.threshold);
    layout.setCriticalColor(criticality.colour);
    layout.setCriticalTasks(criticality.tasks);
    layout.setCriticalEndpoints(criticality.endpoints);
    layout.setCriticalMilestones(criticality.milestones);
    layout.setCriticalRelationships(criticality.relationships);
    layout.setSort(sortKey, sortAscending);
    layout.setResourceGraphSettings(resourceGraph);
    layout.setModified(true);
    return reordered;
}

// Lists must match in order as well as content. `freshBars` counts too, so a reset to the built-in
// styles differs from the same styles without a reset.
bool LayoutFormat::operator==(const LayoutFormat& o) const
{
    return table == o.table && timescale == o.timescale && bars == o.bars && network == o.network &&
           autoRowSizing == o.autoRowSizing && customRowSize == o.customRowSize &&
           dateFormat == o.dateFormat && codeOptions == o.codeOptions &&
           networkLabelsVisible == o.networkLabelsVisible &&
           networkOutlinesVisible == o.networkOutlinesVisible &&
           networkBackgroundsVisible == o.networkBackgroundsVisible && sightLines == o.sightLines &&
           criticality == o.criticality && sortKey == o.sortKey &&
           sortAscending == o.sortAscending && resourceGraph == o.resourceGraph &&
           codeOrder == o.codeOrder && freshBars == o.freshBars;
}

namespace {

// Sets `now` to `to` when the change made `from` into `to`; true then.
template <typename Value>
bool carry(Value& now, const Value& from, const Value& to)
{
    // The test looks at the change, not at `now`. With a width changed from 80 to 100, a present
    // 90 becomes 100; with a width of 80 on both sides, the 90 stays.
    if (from == to)
        return false;
    now = to;
    return true;
}

// `table` comes in by value and holds the layout's present table. The change is worked into that
// copy, which the caller then sets as a whole.
TableManager carryTableChange(TableManager table, const TableManager& from, const TableManager& to)
{
    // Columns are matched by their `column` value, not by name or position, so a renamed or moved
    // column is still recognised as the same one.
    table.setColumns(carryListChange(
        table.columns(), from.columns(), to.columns(),
        [](const ViewableColumn& c) { return c.column; },
        [](ViewableColumn& now, const ViewableColumn& was, const ViewableColumn& is) {
            carry(now.name, was.name, is.name);
            carry(now.width, was.width, is.width);
        }));
    // From here on each property is written only if the change touched it; otherwise the table
    // keeps its present value, even where that differs from both `from` and `to`.
    if (from.backgroundColour() != to.backgroundColour())
        table.setBackgroundColour(to.backgroundColour());
    if (from.fontColour() != to.fontColour())
        table.setFontColour(to.fontColour());
    if (!(from.font() == to.font()))
        table.setFont(to.font());
    if (from.nestPadding() != to.nestPadding())
        table.setNestPadding(to.nestPadding());
    if (from.verticalAlignment() != to.verticalAlignment())
        table.setVerticalAlignment(to.verticalAlignment());
    if (from.horizontalAlignment() != to.horizontalAlignment())
        table.setHorizontalAlignment(to.horizontalAlignment());
    return table;
}

std::vector<CodeOption> carryCodeOptionChange(const std::vector<CodeOption>& options,
                                              const std::vector<CodeOption>& from,
                                              const std::vector<CodeOption>& to)
{
    // Options are matched by code name. Each property is compared on its own, so a change of
    // colour does not bring back a code that was hidden since.
    return carryListChange(
        options, from, to, [](const CodeOption& o) { return o.codeName(); },
        [](CodeOption& now, const CodeOption& was, const CodeOption& is) {
            if (!(was.font() == is.font()))
                now.setFont(is.font());
            if (was.fontColour() != is.fontColour())
                now.setFontColour(is.fontColour());
            if (was.colour() != is.colour())
                now.setColour(is.colour());
            if (was.isShown() != is.isShown()) {
                if (is.isShown())
                    now.show();
                else
                    now.hide();
            }
        });
}

}  // namespace

// Swapping `from` and `to` carries a change the other way. Plain settings go over one by one as
// whole values; only the table and the code options are merged more finely.
FormatChangeEffects applyFormatChange(LayoutData& layout, const LayoutFormat& from,
                                      const LayoutFormat& to)
{
    FormatChangeEffects effects;
    // The codes first: the options are bound to them by name afterwards.
    if (from.codeOrder != to.codeOrder)
        if (ActivityManager* schedule = shownSchedule(layout))
            effects.codesChanged = reorderActivityCodes(*schedule, to.codeOrder);

    if (from.table != to.table)
        layout.setTableManager(carryTableChange(layout.tableManager(), from.table, to.table));
    if (from.timescale != to.timescale)
        layout.setTimescale(to.timescale);
    if (from.bars != to.bars) {
        // Unlike the columns, the styles are not merged item by item: one differing style puts the
        // whole of `to.bars` into the layout.
        layout.bars().assign(to.bars);
        // Styles of another time may lack the styles of a comparison added
        // since: the chart needs them.
        layout.ensureComparisonBars();
    }
    if (from.network != to.network)
        layout.setNetworkStyle(to.network);
    if (from.autoRowSizing != to.autoRowSizing)
        layout.setAutoRowSizing(to.autoRowSizing);
    if (from.customRowSize != to.customRowSize)
        layout.setCustomRowSize(to.customRowSize);
    if (from.dateFormat != to.dateFormat)
        layout.setDateFormat(to.dateFormat);
    if (from.codeOptions != to.codeOptions) {
        // The merge starts from the layout's present options, read after any reordering of the
        // codes above.
        layout.setCodeOptions(
            carryCodeOptionChange(layout.codeOptions(), from.codeOptions, to.codeOptions));
        layout.codeOptions();
        // Set even when the order of the codes stayed, since a changed look or visibility alone
        // makes the code strip out of date.
        effects.codesChanged = true;
    }
    if (from.networkLabelsVisible != to.networkLabelsVisible)
        layout.setNetworkLabelsVisible(to.networkLabelsVisible);
    if (from.networkOutlinesVisible != to.networkOutlinesVisible)
        layout.setNetworkOutlinesVisible(to.networkOutlinesVisible);
    if (from.networkBackgroundsVisible != to.networkBackgroundsVisible)
        layout.setNetworkBackgroundsVisible(to.networkBackgroundsVisible);
    if (from.sightLines != to.sightLines)
        layout.setSightLines(to.sightLines);
    const CriticalityFormat& a = from.criticality;
    const CriticalityFormat& b = to.criticality;
    if (a.method != b.method)
        layout.setCriticalityMethod(b.method);
    if (a.threshold != b.threshold)
        layout.setCriticalThreshold(b.threshold);
    if (a.colour != b.colour)
        layout.setCriticalColor(b.colour);
    if (a.tasks != b.tasks)
        layout.setCriticalTasks(b.tasks);
    if (a.endpoints != b.endpoints)
        layout.setCriticalEndpoints(b.endpoints);
    if (a.milestones != b.milestones)
        layout.setCriticalMilestones(b.milestones);
    if (a.relationships != b.relationships)
        layout.setCriticalRelationships(b.relationships);
    // Key and direction share one setter, so the half that did not change is read back from the
    // layout. If only the direction went from ascending to descending and the layout has since
    // been sorted by key 5, it gets key 5, descending.
    if (from.sortKey != to.sortKey || from.sortAscending != to.sortAscending)
        layout.setSort(
            from.sortKey != to.sortKey ? to.sortKey : layout.sortKey(),
            from.sortAscending != to.sortAscending ? to.sortAscending : layout.sortAscending());
    if (from.resourceGraph != to.resourceGraph)
        layout.setResourceGraphSettings(to.resourceGraph);
    // Compares the two values given, so equal ones leave the layout's modified mark as it was.
    effects.changed = from != to;
    if (effects.changed)
        layout.setModified(true);
    return effects;
}

bool reorderActivityCodes(ActivityManager& manager, const std::vector<wxString>& names)
{
    const std::vector<wxString> current = codeNames(manager);
    if (current == names)
        return false;
    // Sorted copies compare the names with their repeats: A, B, B matches B, A, B but not A, A, B.
    // A code added, removed or renamed since the order was captured therefore leaves the schedule
    // alone.
    std::vector<wxString> sortedCurrent = current, sortedNames = names;
    std::sort(sortedCurrent.begin(), sortedCurrent.end());
    std::sort(sortedNames.begin(), sortedNames.end());
    if (sortedCurrent != sortedNames)
        return false;
    // Each name takes the first code of that name not taken yet, so codes
    // of equal names keep their own values.
    std::vector<ActivityCode> codes;
    std::vector<bool> taken(manager.activityCodes().size(), false);
    // With codes A, B (first) and B (second), the order B, A, B gives B (first), A, B (second).
    // Without `taken` the first B would be used twice and the second lost. The codes are copied
    // into a separate list because the manager's own list is still being searched.
    for (const wxString& name : names) {
        for (size_t i = 0; i < taken.size(); ++i) {
            if (!taken[i] && manager.activityCodes()[i]->getName() == name) {
                codes.push_back(*manager.activityCodes()[i]);
                taken[i] = true;
                break;
            }
        }
    }
    manager.setActivityCodes(codes);
    return true;
}
