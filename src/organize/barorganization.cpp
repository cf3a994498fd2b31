/*
 * Turns the filtered and sorted activities of the active layout into the rows, group headings and
 * relationship lines of the bar chart. organize() builds everything anew: it fills slots_ in
 * sorted order, places an item for each kept activity in a tree of code-value groups, flattens the
 * tree into rows_, gives each row its top and height, and then makes the lines from those
 * positions. refreshValues() keeps the items as long as the same activities keep rows, and at most
 * re-sorts them and lays them out again. The group tree owns the row items; rows_, slots_ and
 * lineEnds_ only point into it, so they must be dropped or rebuilt together with it.
 */
#include "organize/barorganization.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include <glog/logging.h>

#include "filter/appliedfilters.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"
#include "model/relationship.h"
#include "model/storepoint.h"
#include "organize/baritems.h"
#include "organize/codevaluegroup.h"
#include "organize/organizationview.h"
#include "organize/rowsize.h"
#include "render/textmeasure.h"

namespace {

using Group = OrganizedActivityCodeValue;

// The height of a group heading: the label's measured height plus a margin.
constexpr int kHeadingMargin = 8;

std::vector<ActivityCodeRef> codeRefsOf(const std::vector<CodeOption>& options)
{
    std::vector<ActivityCodeRef> refs;
    refs.reserve(options.size());
    for (const CodeOption& option : options)
        refs.push_back(option.code());
    return refs;
}

// `level` counts from 0 here, for the groups just below the root; a level with no shown option
// takes the default font.
int headingTextHeight(const wxString& label, const std::vector<CodeOption>& options, size_t level)
{
    const FontDescription font =
        level < options.size() ? options[level].font() : CodeOption::defaultFont();
    return quelb::measureText(label, makeWxFont(font)).GetHeight();
}

}  // namespace

ActivityCodeBarOrganization::ActivityCodeBarOrganization(ProjectContext* project)
    : Organization(project, OrganizationKind::BarChart)
{
}

ActivityCodeBarOrganization::~ActivityCodeBarOrganization()
{
    // rows_ points into the items, so the pointers go before the items do.
    rows_.clear();
}

using StylePtr = std::shared_ptr<BarDrawingInfo>;

// Each call for a type returns the same static object, not merely an equal text:
// organizeActivities() compares the addresses to find a style it has looked up before. An unknown
// type is logged and drawn as a task.
const wxString& ActivityCodeBarOrganization::styleNameOf(int32_t activityType)
{
    // Asked once per activity and comparison: the names are made once.
    static const wxString task(L"Bar Activity"), startMilestone(L"Start Milestone"),
        finishMilestone(L"Finish Milestone"), startFlag(L"Start Flag"), finishFlag(L"Finish Flag"),
        hammock(L"Hammock");
    switch (activityType) {
        case Activity::Task:
            return task;
        case Activity::StartMilestone:
            return startMilestone;
        case Activity::FinishMilestone:
            return finishMilestone;
        case Activity::StartFlag:
            return startFlag;
        case Activity::FinishFlag:
            return finishFlag;
        case Activity::Hammock:
            return hammock;
        default:
            LOG(ERROR) << "Invalid Activity Type while organizing.";
            return task;
    }
}

void ActivityCodeBarOrganization::reset()
{
    // With this false, refreshValues() goes straight to organize(), so nothing emptied here is
    // read as if it were still laid out.
    organized_ = false;
    rows_.clear();
    clearItems();
    lines_.clear();
    paintIndex_.clear();
    slots_.clear();
    filteredList_.clear();
    lineEnds_.clear();
    visibleActivityCount_ = 0;
}

// organize() and refreshValues() both take their list from here, unsorted, so that the two results
// can be compared element by element.
void ActivityCodeBarOrganization::filterActivities(const LayoutData& layout,
                                                   const ActivityManager& schedule,
                                                   std::vector<const Activity*>& out)
{
    out.clear();
    const AppliedFilters& filters = layout.appliedFilters();
    if (filters.count() == 0) {
        // Without filters the chain selects everything, which hiding
        // leaves nothing of; the listing has every activity once.
        if (filters.getDisplayMode() != AppliedFilters::Hide)
            schedule.listActivities(out, false);
        return;
    }
    std::vector<const Activity*> all;
    schedule.listActivities(all, false);
    filters.apply(all, out);
}

// Only a layout that shows the remaining work drops anything, and then only activities both
// started and finished. refreshValues() asks the same question again to see whether the set of
// rows still holds.
bool ActivityCodeBarOrganization::dropped(const LayoutData& layout, const Activity& activity)
{
    return layout.workRemaining() && activity.isStarted() && activity.isFinished();
}

// Answers false, with everything emptied, when there is no layout, storepoint or schedule. An
// exception during the build also leaves the organization empty and is passed on to the caller.
bool ActivityCodeBarOrganization::organize()
{
    const auto started = std::chrono::steady_clock::now();

    LayoutData* layout = project() ? project()->activeLayout() : nullptr;
    ActivityManager* schedule =
        layout && layout->storepoint() ? layout->storepoint()->activityManager() : nullptr;
    if (schedule == nullptr) {
        // Nothing to show: no rows rather than rows of a schedule gone.
        reset();
        return false;
    }

    const double laneHeight = laneHeightOf(*layout);
    const auto comparisonCount = static_cast<unsigned>(layout->comparisonCount());
    // Throws before anything changes when the own storepoint is missing.
    const Comparison key = layout->keyComparison();

    reset();
    laneHeight_ = laneHeight;
    comparisonCount_ = comparisonCount;
    // Read before the lists are: should the logic change during the build, the older number is
    // stored and the next refreshValues() organizes again.
    const uint64_t generation = logicGeneration();

    try {
        std::vector<const Activity*> filtered;
        filterActivities(*layout, *schedule, filtered);
        filtered_ = layout->appliedFilters().count() != 0;
        // Kept in the order before sorting, the order in which refreshValues() will see a fresh
        // list.
        if (filtered_)
            filteredList_ = filtered;
        // Unfiltered, the list before sorting is the schedule's listing,
        // which the lines follow: it is kept for them.
        const bool whole = !filtered_ && filtered.size() == schedule->activityCount();
        std::vector<const Activity*> listed;
        // Every order ends in the identifiers, so it is total: a list in
        // order already is the sorted list.
        const auto less = layout->sortComparator();
        if (!std::is_sorted(filtered.begin(), filtered.end(), less)) {
            if (whole)
                listed = filtered;
            std::sort(filtered.begin(), filtered.end(), less);
        }
        // Every slot starts without a row. One that gets none keeps its null, which is how
        // refreshValues() later knows a dropped activity.
        slots_.reserve(filtered.size());
        for (const Activity* a : filtered)
            slots_.push_back({a, nullptr});
        // The list was in order already, so it still is the schedule's listing; slots_ has its
        // pointers by now, and it can be moved instead of copied.
        if (whole && listed.empty())
            listed = std::move(filtered);

        // The activities come first: the lines look their two ends up in the activity index and
        // copy positions that layoutGroups() has set.
        OrganizedActivityCodeValue* root = organizeActivities(*layout);
        const ActivityManager* keySchedule = key.storepoint->activityManager();
        // The kept listing serves only when the key comparison uses the very schedule that was
        // listed; otherwise null makes organizeRelationships() list its own.
        organizeRelationships(*layout, *keySchedule,
                              whole && keySchedule == schedule ? &listed : nullptr);
        anchorNotes();
        visibleActivityCount_ = root->activityCount(false);
        buildPaintIndex();
    } catch (...) {
        // A layout without a bar style it must have: leave nothing half
        // built to draw from.
        reset();
        throw;
    }

    // What refreshValues() compares to decide whether the items can stay. It is stored only after
    // a complete build, and organized_ is set last.
    layout_ = layout;
    storepoint_ = layout->storepoint();
    schedule_ = schedule;
    logicGeneration_ = generation;
    activityCount_ = schedule->activityCount();
    workRemaining_ = layout->workRemaining();
    displayMode_ = layout->appliedFilters().getDisplayMode();
    organized_ = true;

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - started)
                             .count();
    LOG(INFO) << "Time to organize project: " << static_cast<long>(elapsed) << "ms";
    return true;
}

// The cheap path for when only values such as dates have changed. A different layout, storepoint,
// schedule, logic generation, activity count or filter state, or a different set of rows, leads to
// a full organize(), whose answer is then returned.
bool ActivityCodeBarOrganization::refreshValues()
{
    LayoutData* layout = project() ? project()->activeLayout() : nullptr;
    const ActivityManager* schedule =
        layout && layout->storepoint() ? layout->storepoint()->activityManager() : nullptr;
    // The order of the tests matters: a schedule that is not null implies a layout and a
    // storepoint, so the later tests can use them.
    if (!organized_ || schedule == nullptr || layout != layout_ ||
        layout->storepoint() != storepoint_ || schedule != schedule_ ||
        logicGeneration() != logicGeneration_ || schedule->activityCount() != activityCount_ ||
        layout->workRemaining() != workRemaining_ ||
        (layout->appliedFilters().count() != 0) != filtered_ ||
        layout->appliedFilters().getDisplayMode() != displayMode_)
        return organize();

    // The same activities pass the filters...
    if (filtered_) {
        std::vector<const Activity*> filtered;
        filterActivities(*layout, *schedule, filtered);
        // Compares pointers and their order, so an activity that left the filter while another
        // came in is noticed even though the count is the same.
        if (filtered != filteredList_)
            return organize();
    }
    // ... and the same keep rows.
    if (workRemaining_) {
        for (const Slot& slot : slots_) {
            // An activity finished since the last organize is now dropped but still has a row:
            // true against false, so everything is organized again. One reopened since has no row
            // but is no longer dropped, with the same result.
            if (dropped(*layout, *slot.activity) != (slot.row == nullptr))
                return organize();
        }
    }

    const auto less = layout->sortComparator();
    const bool inOrder = std::is_sorted(
        slots_.begin(), slots_.end(),
        [&less](const Slot& a, const Slot& b) { return less(a.activity, b.activity); });
    if (!inOrder) {
        // Whole slots are sorted, so each row pointer travels with its activity.
        std::sort(slots_.begin(), slots_.end(),
                  [&less](const Slot& a, const Slot& b) { return less(a.activity, b.activity); });
        replaceRows(*layout);
    }
    anchorNotes();
    return true;
}

// Lays the existing items out in the new order of slots_. Each activity stays in its group; only
// the order of rows within a group and the positions that follow from it change. The first item
// must be the root group, which organizeActivities() puts there.
void ActivityCodeBarOrganization::replaceRows(const LayoutData& layout)
{
    // The index counts slots without a row too: if the second of three activities was dropped, the
    // other two have 0 and 2. Only the order matters to the sort below.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].row)
            slots_[i].row->index = static_cast<int>(i);
    }
    auto* root = static_cast<Group*>(items_.front().get());
    std::vector<Group*> stack{root};
    while (!stack.empty()) {
        Group* g = stack.back();
        stack.pop_back();
        g->sortRows([](const OrganizedActivity& a, const OrganizedActivity& b) {
            return static_cast<const OrganizedBarActivity&>(a).index <
                   static_cast<const OrganizedBarActivity&>(b).index;
        });
        for (const auto& child : g->children())
            stack.push_back(child.get());
    }
    // collectRows() only appends, so the old order has to go first.
    rows_.clear();
    collectRows(*root);
    layoutGroups(*root, layout.shownCodeOptions());

    // lines_ and lineEnds_ run in parallel: entry k holds the two rows that line k joins. The
    // lines store copies of the positions, so these are taken again once the rows have moved.
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        OrganizedBarRelationship& line = lines_[k];
        const auto& [p, s] = lineEnds_[k];
        line.predecessorTop = std::trunc(p->top);
        line.predecessorHeight = std::trunc(p->height);
        line.successorTop = std::trunc(s->top);
        line.successorHeight = std::trunc(s->height);
    }
    buildPaintIndex();
    noteChange();
}

// Hands over the addresses of the rows and of the elements of lines_, so it has to run after the
// last line has been added and after rows_ is complete.
void ActivityCodeBarOrganization::buildPaintIndex()
{
    const Group* root = nullptr;
    for (const auto& item : items_) {
        if (item->kind() == OrganizedItemKind::CodeValueGroup) {
            root = static_cast<const Group*>(item.get());
            break;
        }
    }
    std::vector<const OrganizedBarRelationship*> lines;
    lines.reserve(lines_.size());
    for (const OrganizedBarRelationship& line : lines_)
        lines.push_back(&line);
    paintIndex_.build(root, rows_, lines);
}

// Makes one item per slot, with the activity as it stands in each compared storepoint, and places
// it in the group tree. The tree must be complete before roll-up, row collection and layout run,
// in that order. Returns the root, which items_ owns.
OrganizedActivityCodeValue* ActivityCodeBarOrganization::organizeActivities(LayoutData& layout)
{
    const std::vector<CodeOption> shown = layout.shownCodeOptions();
    const LayoutData::Comparisons comparisons = layout.comparisons();
    const ActivityManager& schedule = *layout.storepoint()->activityManager();

    // A group is given the code by which its sub-groups are divided; for the root that is the
    // first shown option's, or an empty code when nothing is grouped.
    const ActivityCode rootOrder =
        shown.empty() ? ActivityCode() : schedule.copyActivityCode(shown.front().codeName());
    auto root = std::make_unique<Group>(wxString(), wxString(), rootOrder, nullptr);
    root->top = 0;

    // The style of a type's bars in each comparison, looked up once: the
    // style names are the same few texts for every row.
    std::vector<std::vector<std::pair<const wxString*, StylePtr>>> styles(comparisons.size());
    // The cache is keyed by the address of the name, so `name` must come from styleNameOf(); an
    // equal text held elsewhere would miss. Each comparison has its own list, as the same type may
    // have another style there.
    auto styleOf = [&](std::size_t c, bool own, const wxString& name) {
        for (const auto& [known, style] : styles[c]) {
            if (known == &name)
                return style;
        }
        StylePtr style = own ? layout.bar(name) : layout.comparisonBar(comparisons[c], name);
        styles[c].emplace_back(&name, style);
        return style;
    };

    const std::vector<ActivityCodeRef> codes = codeRefsOf(shown);
    // An upper bound: dropped activities take up a slot but get no index entry.
    activityIndex_.reserve(slots_.size());
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        const Activity* a = slots_[index].activity;
        auto item = std::make_unique<OrganizedBarActivity>();
        item->index = static_cast<int>(index);
        for (std::size_t c = 0; c < comparisons.size(); ++c) {
            const Comparison& comparison = comparisons[c];
            if (!comparison.storepoint)
                continue;
            const ActivityManager* manager = comparison.storepoint->activityManager();
            const bool own = comparison.storepoint.get() == layout.storepoint();
            // The own storepoint's schedule is the one listed: the activity
            // is its own entry there. An activity added after a compared
            // storepoint was taken is simply absent there; that is no error
            // worth a log line.
            const Activity* ca = own ? a
                                 : manager && manager->hasActivity(a->getId())
                                     ? manager->findActivity(a->getId())
                                     : nullptr;
            item->addActivity(comparison.storepoint, ca, own);
            if (own)
                item->setStorepoint(comparison.storepoint);
            // In a comparison that lacks the activity there is no type from which to choose a
            // style. The type is the compared activity's, which may differ from the own one.
            if (ca)
                item->setBarStyle(comparison.storepoint,
                                  styleOf(c, own, styleNameOf(ca->getType())));
        }
        const Activity* act = item->activity();
        // Skipping here frees the item at the end of the pass and leaves the slot's row null.
        if (act == nullptr || !item->storepoint())
            continue;
        if (dropped(layout, *act))
            continue;
        // Taken before the move; the item lives on in its group, so the pointer stays good for the
        // index and the slot.
        OrganizedBarActivity* placed = item.get();
        placeInGroup(layout, std::move(item), *root, codes);
        activityIndex_.set(act, placed);
        slots_[index].row = placed;
    }

    // collectRows() and layoutGroups() both read the roll-up flags, so these are set first.
    applyRolledUp(layout, *root);
    collectRows(*root);
    layoutGroups(*root, shown);

    Group* rootPtr = root.get();
    items_.push_back(std::move(root));
    return rootPtr;
}

void ActivityCodeBarOrganization::placeInGroup(const LayoutData& layout,
                                               std::unique_ptr<OrganizedBarActivity> item,
                                               OrganizedActivityCodeValue& root,
                                               const std::vector<ActivityCodeRef>& codes)
{
    if (codes.empty()) {
        root.addChild(std::move(item));
        return;
    }
    const ActivityManager& schedule = *layout.storepoint()->activityManager();
    const auto pairs = schedule.codeValuesInOrder(item->activity()->getId(), codes, true);
    Group* g = &root;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& [code, value] = pairs[i];
        // "<none>" keeps the activity at this level; it ends the list.
        if (value == noneCodeValue)
            break;
        Group* found = nullptr;
        for (const auto& child : g->children()) {
            if (child->getCodeName() == code && child->getValueName() == value) {
                found = child.get();
                break;
            }
        }
        if (found == nullptr) {
            const bool last = i + 1 == pairs.size();
            // The code that divides the new group's own sub-groups is that of the next pair; the
            // deepest group has none.
            const ActivityCode order =
                last ? ActivityCode() : schedule.copyActivityCode(pairs[i + 1].first);
            auto group = std::make_unique<Group>(code, value, order, g);
            // The pointer is taken before the group is moved into its parent, as the walk goes on
            // from it.
            found = group.get();
            g->addChild(std::move(group));
        }
        g = found;
    }
    g->addChild(std::move(item));
}

// Only ever sets the flag, so it relies on freshly made groups. The visiting order does not
// matter, since each frame carries its own path and its parent's state.
void ActivityCodeBarOrganization::applyRolledUp(const LayoutData& layout,
                                                OrganizedActivityCodeValue& root)
{
    // Each group's path is its parent's plus its own (code, value); a group
    // below a rolled-up one is rolled up too. The root is never rolled up.
    struct Frame {
        Group* group;
        CodePath path;
        bool ancestorRolledUp;
    };
    std::vector<Frame> stack;
    for (const auto& child : root.children())
        stack.push_back({child.get(), {}, false});
    while (!stack.empty()) {
        // Moved off the stack first, because pushing the children may relocate the frames.
        Frame frame = std::move(stack.back());
        stack.pop_back();
        Group& g = *frame.group;
        frame.path.emplace_back(g.getCodeName(), g.getValueName());
        if (frame.ancestorRolledUp || layout.isRolledUp(frame.path))
            g.rolledUp = true;
        for (const auto& child : g.children()) {
            stack.push_back({child.get(), frame.path, g.rolledUp});
        }
    }
}

// Appends to rows_ without clearing it. A rolled-up group under an expanded parent leaves one row,
// its heading; groups and activities below it leave none.
void ActivityCodeBarOrganization::collectRows(OrganizedActivityCodeValue& root)
{
    // A group's heading (when its parent is expanded), its own rows (unless
    // it is rolled up), then its sub-groups in order.
    std::vector<Group*> stack{&root};
    while (!stack.empty()) {
        Group* g = stack.back();
        stack.pop_back();
        if (g != &root && g->parent() && !g->parent()->rolledUp)
            rows_.push_back(g);
        if (!g->rolledUp) {
            for (const auto& row : g->activityRows())
                rows_.push_back(row.get());
        }
        const auto& children = g->children();
        // Pushed last to first, so that the first child is popped first: A, B, C go on as C, B, A.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(it->get());
    }
}

// Walks the tree in the order of collectRows() with a running y in whole units. Once entered, a
// frame stays on the stack until its children are laid out, because the height of a group spans
// them. The root's height ends up as that of the whole chart.
void ActivityCodeBarOrganization::layoutGroups(OrganizedActivityCodeValue& root,
                                               const std::vector<CodeOption>& shown)
{
    const double rowHeight = barRowHeight();
    int y = 0;

    // Each group is entered (heading and own rows), then its children are
    // laid out, then it is finished (its height). The level of a group's
    // heading font is its depth: the k-th shown option for level k.
    struct Frame {
        Group* group;
        size_t level;
        size_t nextChild;
        bool done;
    };
    auto rolledWithExpandedParent = [](const Group& g) {
        return g.rolledUp && (g.parent() == nullptr || !g.parent()->rolledUp);
    };

    std::vector<Frame> stack{{&root, 0, 0, false}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        Group& g = *frame.group;
        if (frame.nextChild == 0 && !frame.done) {
            // Entering the group.
            frame.done = true;
            // The root has no heading, which is why level 1 uses the font of option 0.
            if (&g != &root) {
                const wxString label = g.getValueName() == unassignedCodeValue
                                           ? wxString("No value assigned")
                                           : g.getValueName();
                const int h = headingTextHeight(label, shown, frame.level - 1);
                g.top = y;
                // Under a rolled-up parent there is no heading and y stands still. Otherwise a
                // label 16 high makes a heading of 24.
                if (g.parent() && !g.parent()->rolledUp) {
                    g.headingHeight = h + kHeadingMargin;
                    y += h + kHeadingMargin;
                }
            }
            if (!g.activityRows().empty()) {
                for (const auto& row : g.activityRows()) {
                    auto* bar = static_cast<OrganizedBarActivity*>(row.get());
                    // Rows of a rolled-up group all share one top and take no space. For the
                    // others y advances by the truncated height: with 20.5 the bar keeps 20.5 but
                    // the next row starts 20 lower.
                    bar->top = y;
                    if (g.rolledUp) {
                        bar->height = 0.0;
                        bar->hidden = true;
                    } else {
                        bar->height = rowHeight;
                        bar->hidden = false;
                        y += static_cast<int>(std::trunc(rowHeight));
                    }
                }
                if (rolledWithExpandedParent(g)) {
                    y += 1;
                    // With top 100, a heading of 24 and a row height of 20, y is 125 here: the
                    // height becomes 45 and y then moves to 145, just the group's bottom edge.
                    g.height = std::trunc(rowHeight + (y - g.top));
                    if (g.children().empty()) {
                        // The summary row of the rolled-up group.
                        y = static_cast<int>(std::trunc(rowHeight + y));
                        stack.pop_back();
                        continue;
                    }
                } else {
                    g.height = y - g.top;
                }
            }
        }
        if (frame.nextChild < g.children().size()) {
            Group* child = g.children()[frame.nextChild++].get();
            // The push may relocate the frames, so `frame` is not touched after it; the loop takes
            // a new reference.
            stack.push_back({child, frame.level + 1, 0, false});
            continue;
        }
        // Runs after the last child and replaces a height set from the group's own rows. For a
        // rolled-up group, the room for its summary row is added here.
        if (!g.children().empty()) {
            if (rolledWithExpandedParent(g)) {
                y += 1;
                y = static_cast<int>(std::trunc(rowHeight + y));
            }
            g.height = y - g.top;
        }
        stack.pop_back();
    }
}

// Makes a line only where both ends have a visible row; a link to an activity that is filtered
// out, dropped or inside a rolled-up group gets none. `listed` may be null, in which case the
// schedule is listed here.
void ActivityCodeBarOrganization::organizeRelationships(
    const LayoutData& /*layout*/, const ActivityManager& schedule,
    const std::vector<const Activity*>* listed)
{
    auto visibleRow = [this](const Activity* a) -> OrganizedBarActivity* {
        OrganizedActivity* item = itemOf(a);
        // The kind is checked before the cast, as the look-up answers with the general item type.
        if (item == nullptr || item->kind() != OrganizedItemKind::BarActivity)
            return nullptr;
        auto* bar = static_cast<OrganizedBarActivity*>(item);
        return bar->hidden ? nullptr : bar;
    };

    // In the order the schedule lists its relationships: by predecessor in
    // listing order, then by place in the successor list.
    std::vector<const Activity*> own;
    if (!listed) {
        schedule.listActivities(own, false);
        listed = &own;
    }
    for (const Activity* predecessor : *listed) {
        if (predecessor->successors().empty())
            continue;
        OrganizedBarActivity* p = visibleRow(predecessor);
        if (p == nullptr)
            continue;
        for (const Relationship& r : predecessor->successors()) {
            OrganizedBarActivity* s = visibleRow(r.getSuccessor());
            if (s == nullptr)
                continue;
            OrganizedBarRelationship& line = lines_.emplace_back();
            line.setRelationship(r);
            // The line keeps truncated copies, so replaceRows() must renew them whenever rows
            // move.
            line.predecessorTop = std::trunc(p->top);
            line.predecessorHeight = std::trunc(p->height);
            line.successorTop = std::trunc(s->top);
            line.successorHeight = std::trunc(s->height);
            line.barStyle = s->barStyle();
            // Added in step with lines_, so that both share one index.
            lineEnds_.emplace_back(p, s);
        }
    }
}

// Puts loop notes at the middle of their predecessor's row and checker notes at the middle of
// their activity's row. Needs finished positions, so it runs after the layout. A note whose line
// or row is not found keeps the anchor it had.
void ActivityCodeBarOrganization::anchorNotes()
{
    if (view() == nullptr)
        return;
    const double halfRow = barRowHeight() * 0.5;

    std::vector<AnchoredNote*> notes;
    view()->collectNotes(AnchoredNote::Loop, notes);
    for (AnchoredNote* note : notes) {
        const Relationship* r = note->noteRelationship();
        if (r == nullptr)
            continue;
        // The scan goes on after a match, so among equal relationships the last line decides.
        for (const OrganizedBarRelationship& line : lines_) {
            if (line.relationship == *r) {
                note->setAnchor(static_cast<int32_t>(std::trunc(line.predecessorTop + halfRow)),
                                AnchoredNote::Vertical);
            }
        }
    }

    // Emptied so that loop notes are not handled again as checker notes.
    notes.clear();
    view()->collectNotes(AnchoredNote::Checker, notes);
    for (AnchoredNote* note : notes) {
        const OrganizedActivity* item = itemOf(note->noteActivity());
        if (item == nullptr || item->kind() != OrganizedItemKind::BarActivity)
            continue;
        const auto* bar = static_cast<const OrganizedBarActivity*>(item);
        // The top is truncated first, as it is in the lines, so both kinds of note land alike: top
        // 100.6 and half a row of 10.5 give 110, not 111. Hidden rows have a top as well, so their
        // notes are anchored too.
        note->setAnchor(static_cast<int32_t>(std::trunc(std::trunc(bar->top) + halfRow)),
                        AnchoredNote::Vertical);
    }
}

// Gives the activities in display order, without headings and without those inside rolled-up
// groups, which have no entry in rows_.
std::vector<const Activity*> ActivityCodeBarOrganization::getActivities() const
{
    std::vector<const Activity*> out;
    for (const OrganizedItem* row : rows_) {
        if (row->kind() != OrganizedItemKind::BarActivity)
            continue;
        if (const Activity* a = static_cast<const OrganizedActivity*>(row)->activity()) {
            out.push_back(a);
        }
    }
    return out;
}

// Answers 0 when there is no group tree to search.
double ActivityCodeBarOrganization::snap(double start, double length) const
{
    double best = 0.0;
    if (!items_.empty() && items_.front()->kind() == OrganizedItemKind::CodeValueGroup) {
        static_cast<const Group&>(*items_.front()).findBottomEdge(start, length, best);
    }
    return best;
}

double ActivityCodeBarOrganization::extent() const
{
    for (const auto& item : items_) {
        if (item->kind() == OrganizedItemKind::CodeValueGroup) {
            // layoutGroups() starts the root at 0, so its height is the bottom of the last row.
            const double height = static_cast<const Group&>(*item).height;
            return height > 0.0 ? std::trunc(height) : 0.0;
        }
    }
    return 0.0;
}

// Headings count as rows: under one heading the first activity is row 1. An activity without a
// visible row gives -1.
int ActivityCodeBarOrganization::rowOf(const Activity* activity) const
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->kind() == OrganizedItemKind::BarActivity &&
            static_cast<const OrganizedActivity*>(rows_[i])->activity() == activity) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A rolled-up group answers its full height, heading and summary row together; an expanded one
// only its heading, since its activities are rows of their own. A row out of range, or one whose
// height is still negative, gets the standard row height, not truncated.
double ActivityCodeBarOrganization::rowHeight(int row) const
{
    if (row >= 0 && row < rowCount()) {
        const OrganizedItem* item = rows_[static_cast<size_t>(row)];
        double h = -1.0;
        if (item->kind() == OrganizedItemKind::BarActivity) {
            h = static_cast<const OrganizedBarActivity*>(item)->height;
        } else if (item->kind() == OrganizedItemKind::CodeValueGroup) {
            const auto* g = static_cast<const Group*>(item);
            h = g->rolledUp ? g->height : g->headingHeight;
        }
        if (h >= 0.0)
            return std::trunc(h);
    }
    return barRowHeight();
}
