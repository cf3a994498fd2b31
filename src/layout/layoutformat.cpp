#include "layout/layoutformat.h"

#include <algorithm>

#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"

namespace {

std::vector<wxString> codeNames(const ActivityManager& manager)
{
    std::vector<wxString> names;
    manager.listActivityCodeNames(names);
    return names;
}

ActivityManager* shownSchedule(const LayoutData& layout)
{
    return layout.storepoint() ? layout.storepoint()->activityManager() : nullptr;
}

}  // namespace

LayoutFormat LayoutFormat::of(LayoutData& layout)
{
    LayoutFormat f;
    f.table = layout.tableManager();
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
    if (const ActivityManager* schedule = shownSchedule(layout))
        f.codeOrder = codeNames(*schedule);
    return f;
}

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
    layout.setModified(true);
    return reordered;
}

bool LayoutFormat::operator==(const LayoutFormat& o) const
{
    return table == o.table && timescale == o.timescale && bars == o.bars && network == o.network &&
           autoRowSizing == o.autoRowSizing && customRowSize == o.customRowSize &&
           dateFormat == o.dateFormat && codeOptions == o.codeOptions &&
           networkLabelsVisible == o.networkLabelsVisible &&
           networkOutlinesVisible == o.networkOutlinesVisible &&
           networkBackgroundsVisible == o.networkBackgroundsVisible && sightLines == o.sightLines &&
           criticality == o.criticality && sortKey == o.sortKey &&
           sortAscending == o.sortAscending && codeOrder == o.codeOrder;
}

bool reorderActivityCodes(ActivityManager& manager, const std::vector<wxString>& names)
{
    const std::vector<wxString> current = codeNames(manager);
    if (current == names)
        return false;
    std::vector<wxString> sortedCurrent = current, sortedNames = names;
    std::sort(sortedCurrent.begin(), sortedCurrent.end());
    std::sort(sortedNames.begin(), sortedNames.end());
    if (sortedCurrent != sortedNames)
        return false;
    // Each name takes the first code of that name not taken yet, so codes
    // of equal names keep their own values.
    std::vector<ActivityCode> codes;
    std::vector<bool> taken(manager.activityCodes().size(), false);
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
