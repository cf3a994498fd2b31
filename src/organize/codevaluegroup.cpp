#include "organize/codevaluegroup.h"

#include <algorithm>
#include <cmath>

#include "model/activitycode.h"
#include "organize/baritems.h"

namespace {

// Listed values take the even keys 0, 2, 4, ... by position, a value the
// code does not list the key after them, "<unassigned>" the key after
// that; "<none>" never becomes a child but keeps the last place.
constexpr uint64_t listedKey(uint64_t i)
{
    return 2 * i;
}

}  // namespace

OrganizedActivityCodeValue::OrganizedActivityCodeValue(const wxString& codeName,
                                                       const wxString& valueName,
                                                       const ActivityCode& orderingCode,
                                                       OrganizedActivityCodeValue* parent)
    : OrganizedItem(OrganizedItemKind::CodeValueGroup),
      parent_(parent),
      codeName_(codeName),
      valueName_(valueName)
{
    const CodeValueList& values = orderingCode.values();
    const uint64_t n = values.size();
    // A value listed twice takes its later position.
    for (uint64_t i = 0; i < n; ++i)
        positions_[values[i]] = listedKey(i);
    positions_[unassignedCodeValue] = listedKey(n) + 1;
    positions_[noneCodeValue] = listedKey(n) + 3;
}

OrganizedActivityCodeValue::OrganizedActivityCodeValue(const OrganizedActivityCodeValue& other)
    : OrganizedItem(other),
      top(other.top),
      height(other.height),
      headingHeight(other.headingHeight),
      rolledUp(other.rolledUp),
      parent_(nullptr),
      codeName_(other.codeName_),
      valueName_(other.valueName_),
      positions_(other.positions_)
{
    for (const auto& row : other.rows_) {
        std::unique_ptr<OrganizedItem> copy = row->clone();
        rows_.emplace_back(static_cast<OrganizedActivity*>(copy.release()));
    }
}

OrganizedActivityCodeValue::~OrganizedActivityCodeValue()
{
    // Without recursion: a tree is as deep as the layout has shown codes.
    Children pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<OrganizedActivityCodeValue> group = std::move(pending.back());
        pending.pop_back();
        for (auto& child : group->children_)
            pending.push_back(std::move(child));
        group->children_.clear();
    }
}

std::unique_ptr<OrganizedItem> OrganizedActivityCodeValue::clone() const
{
    // The copy constructor copies one group with its rows; the children are
    // copied here, level by level, without recursion.
    std::unique_ptr<OrganizedActivityCodeValue> copy(new OrganizedActivityCodeValue(*this));
    std::vector<std::pair<const OrganizedActivityCodeValue*, OrganizedActivityCodeValue*>> stack{
        {this, copy.get()}};
    while (!stack.empty()) {
        auto [from, to] = stack.back();
        stack.pop_back();
        to->children_.reserve(from->children_.size());
        for (const auto& child : from->children_) {
            to->children_.emplace_back(new OrganizedActivityCodeValue(*child));
            stack.emplace_back(child.get(), to->children_.back().get());
        }
    }
    return copy;
}

uint64_t OrganizedActivityCodeValue::positionOf(const wxString& value) const
{
    auto it = positions_.find(value);
    if (it != positions_.end())
        return it->second;
    // Unlisted: after every listed value, before "<unassigned>".
    return positions_.at(unassignedCodeValue) - 1;
}

bool OrganizedActivityCodeValue::before(const wxString& a, const wxString& b) const
{
    const uint64_t pa = positionOf(a);
    const uint64_t pb = positionOf(b);
    if (pa != pb)
        return pa < pb;
    // Only unlisted values share a position; their texts order them.
    return a < b;
}

void OrganizedActivityCodeValue::addChild(std::unique_ptr<OrganizedItem> item)
{
    if (!item)
        return;
    switch (item->kind()) {
        case OrganizedItemKind::CodeValueGroup: {
            std::unique_ptr<OrganizedActivityCodeValue> group(
                static_cast<OrganizedActivityCodeValue*>(item.release()));
            const wxString& value = group->valueName_;
            auto at = std::lower_bound(
                children_.begin(), children_.end(), value,
                [this](const std::unique_ptr<OrganizedActivityCodeValue>& child,
                       const wxString& v) { return before(child->valueName_, v); });
            if (at != children_.end() && (*at)->valueName_ == value)
                return;
            children_.insert(at, std::move(group));
            return;
        }
        case OrganizedItemKind::BarActivity:
        case OrganizedItemKind::NetworkActivity:
            if (auto* activity = dynamic_cast<OrganizedActivity*>(item.get())) {
                item.release();
                rows_.emplace_back(activity);
            }
            return;
        default:
            return;
    }
}

std::vector<const Activity*> OrganizedActivityCodeValue::collectActivities() const
{
    std::vector<const Activity*> out;
    // Depth first with an explicit stack: each entry is a group and the
    // index of the next child to visit; a group's own rows follow its
    // children.
    std::vector<std::pair<const OrganizedActivityCodeValue*, size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [group, next] = stack.back();
        if (next < group->children_.size()) {
            const OrganizedActivityCodeValue* child = group->children_[next++].get();
            stack.emplace_back(child, 0);
            continue;
        }
        for (const auto& row : group->rows_) {
            if (const Activity* a = row->activity())
                out.push_back(a);
        }
        stack.pop_back();
    }
    return out;
}

int OrganizedActivityCodeValue::activityCount(bool includeHidden) const
{
    int count = 0;
    std::vector<const OrganizedActivityCodeValue*> stack{this};
    while (!stack.empty()) {
        const OrganizedActivityCodeValue* group = stack.back();
        stack.pop_back();
        for (const auto& child : group->children_)
            stack.push_back(child.get());
        for (const auto& row : group->rows_) {
            const auto* bar = row->kind() == OrganizedItemKind::BarActivity
                                  ? static_cast<const OrganizedBarActivity*>(row.get())
                                  : nullptr;
            if (includeHidden || bar == nullptr || !bar->hidden)
                ++count;
        }
    }
    return count;
}

void OrganizedActivityCodeValue::findBottomEdge(double start, double length, double& best) const
{
    const double limit = start + length;
    auto consider = [&](double edge) {
        if (edge > best && edge <= limit)
            best = edge;
    };
    // Each group before its children, in child order, then its own rows.
    std::vector<std::pair<const OrganizedActivityCodeValue*, size_t>> stack{{this, 0}};
    consider(top + std::trunc(height));
    while (!stack.empty()) {
        auto& [group, next] = stack.back();
        if (next < group->children_.size()) {
            const OrganizedActivityCodeValue* child = group->children_[next++].get();
            consider(child->top + std::trunc(child->height));
            stack.emplace_back(child, 0);
            continue;
        }
        for (const auto& row : group->rows_) {
            if (row->kind() != OrganizedItemKind::BarActivity)
                continue;
            const auto* bar = static_cast<const OrganizedBarActivity*>(row.get());
            consider(std::trunc(bar->top) + std::trunc(bar->height));
        }
        stack.pop_back();
    }
}
