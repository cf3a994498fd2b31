#include "layout/networklineassignment.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "model/activity.h"
#include "model/activitymanager.h"

using boost::posix_time::ptime;

namespace {

struct Group {
    wxString codeName;
    wxString value;
    std::vector<const Activity*> activities;
    std::vector<std::size_t> children;
    // Children by (code name, value), for the look-up while grouping.
    std::map<std::pair<wxString, wxString>, std::size_t> childIndex;
};

struct Placed {
    ptime start;
    ptime finish;
    const Activity* activity;
};

// Two activities may share a line unless they overlap in time, or touch
// without a relationship between them.
bool conflicts(const Placed& x, const Placed& p)
{
    if (x.start < p.finish && p.start < x.finish)
        return true;
    const bool touch = x.start == p.finish || x.finish == p.start;
    return touch && !ActivityManager::areRelated(x.activity, p.activity);
}

// Times that sort: set, and a start not after its finish.
bool ordered(const Placed& x)
{
    return !x.start.is_not_a_date_time() && !x.finish.is_not_a_date_time() && !(x.finish < x.start);
}

// One line of a group. Activities with ordered times are kept sorted by
// start and finish; as no two on a line overlap, their finishes are sorted
// too, so that only the neighbours of a new activity need checking. The
// rare others are checked one by one.
class Line {
public:
    bool fits(const Placed& x) const
    {
        for (const Placed& p : loose_)
            if (conflicts(x, p))
                return false;
        if (!ordered(x)) {
            for (const Placed& p : sorted_)
                if (conflicts(x, p))
                    return false;
            return true;
        }
        // Only activities with a finish at or after x's start and a start at
        // or before x's finish can overlap or touch it.
        auto it = std::partition_point(sorted_.begin(), sorted_.end(),
                                       [&](const Placed& p) { return p.finish < x.start; });
        for (; it != sorted_.end() && !(x.finish < it->start); ++it)
            if (conflicts(x, *it))
                return false;
        return true;
    }

    void add(const Placed& x)
    {
        if (!ordered(x)) {
            loose_.push_back(x);
            return;
        }
        const auto at = std::upper_bound(
            sorted_.begin(), sorted_.end(), x, [](const Placed& a, const Placed& b) {
                return a.start < b.start || (a.start == b.start && a.finish < b.finish);
            });
        sorted_.insert(at, x);
    }

private:
    std::vector<Placed> sorted_;
    std::vector<Placed> loose_;
};

// Where a value goes among its siblings: by its place in the code's value
// list; values the list lacks after the list, then "<unassigned>", then
// "<none>".
class ValueRank {
public:
    explicit ValueRank(const CodeOption* option)
    {
        const auto code = option ? option->code().code() : nullptr;
        if (!code)
            return;
        const CodeValueList& values = code->values();
        for (std::size_t i = 0; i < values.size(); ++i)
            ranks_.emplace(values[i], i);
        listed_ = values.size();
    }

    std::size_t operator()(const wxString& value) const
    {
        if (value == unassignedCodeValue)
            return listed_ + 1;
        if (value == noneCodeValue)
            return listed_ + 2;
        const auto it = ranks_.find(value);
        return it == ranks_.end() ? listed_ : it->second;
    }

private:
    std::unordered_map<wxString, std::size_t, WxStringHash> ranks_;
    std::size_t listed_ = 0;
};

}  // namespace

NetworkLineMap assignNetworkLines(const std::vector<const Activity*>& activities, int32_t firstLine,
                                  const std::vector<CodeOption>& shownOptions,
                                  const ActivityManager& manager, const ActivityOrder& order)
{
    std::vector<const Activity*> sorted;
    sorted.reserve(activities.size());
    for (const Activity* a : activities)
        if (a)
            sorted.push_back(a);
    // Stable, so that activities the order finds equal keep their places and
    // the same schedule always gives the same lines.
    if (order)
        std::stable_sort(sorted.begin(), sorted.end(), order);

    std::vector<ActivityCodeRef> codes;
    codes.reserve(shownOptions.size());
    for (const CodeOption& option : shownOptions)
        codes.push_back(option.code());

    // The group tree; groups[0] is the root, and a group's depth is its
    // level.
    std::vector<Group> groups(1);
    std::vector<std::size_t> depth{0};
    for (const Activity* a : sorted) {
        std::size_t current = 0;
        for (const auto& pair : manager.codeValuesInOrder(a->getId(), codes, true)) {
            if (pair.second == noneCodeValue)
                continue;
            const auto found = groups[current].childIndex.find(pair);
            if (found != groups[current].childIndex.end()) {
                current = found->second;
                continue;
            }
            const std::size_t child = groups.size();
            groups.push_back(Group{pair.first, pair.second, {}, {}, {}});
            depth.push_back(depth[current] + 1);
            groups[current].childIndex.emplace(pair, child);
            groups[current].children.push_back(child);
            current = child;
        }
        groups[current].activities.push_back(a);
    }

    // Children in the order of their level's value list; the first shown
    // option orders the root's children.
    std::vector<ValueRank> ranks;
    ranks.reserve(shownOptions.size());
    for (const CodeOption& option : shownOptions)
        ranks.emplace_back(&option);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (depth[g] >= ranks.size())
            continue;
        const ValueRank& rank = ranks[depth[g]];
        std::stable_sort(groups[g].children.begin(), groups[g].children.end(),
                         [&](std::size_t a, std::size_t b) {
                             return rank(groups[a].value) < rank(groups[b].value);
                         });
    }

    NetworkLineMap result;
    int64_t next = firstLine;
    std::deque<std::size_t> queue{0};
    while (!queue.empty()) {
        const Group& group = groups[queue.front()];
        queue.pop_front();
        queue.insert(queue.end(), group.children.begin(), group.children.end());
        if (group.activities.empty())
            continue;

        std::vector<Line> lines(1);
        std::vector<std::pair<const Activity*, std::size_t>> placed;
        placed.reserve(group.activities.size());
        for (const Activity* a : group.activities) {
            const Placed x{a->currentStart(), a->currentFinish(), a};
            std::size_t i = 0;
            while (i < lines.size() && !lines[i].fits(x))
                ++i;
            if (i == lines.size())
                lines.emplace_back();
            lines[i].add(x);
            placed.emplace_back(a, i);
        }
        for (const auto& [activity, i] : placed)
            result[activity->getId()] = clampLine(next + static_cast<int64_t>(i));
        next += static_cast<int64_t>(lines.size()) + 1;
    }
    return result;
}

NetworkLineMap defaultNetworkLines(const std::vector<CodeOption>& shownOptions,
                                   const ActivityManager& manager, const ActivityOrder& order)
{
    std::vector<const Activity*> all;
    manager.listActivities(all, false);
    return assignNetworkLines(all, 2, shownOptions, manager, order);
}
