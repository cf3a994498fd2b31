/*
 * Keeps the selected activities in the order they were chosen, with one of them in focus. User
 * changes run the before-change step, alter the set, announce the change and then move the focus
 * if needed. Removals signalled by the schedule enter at remove and so skip that step. Because the
 * step may itself change the model or the selection, conditions tested before it are tested again
 * afterwards.
 */
#include "command/activityselection.h"

#include <utility>

#include <glog/logging.h>

#include "model/activitymanager.h"

ActivitySelection::ActivitySelection(std::shared_ptr<ActivityManager> source)
    : source_(std::move(source))
{
    // With no source nothing is connected, and held refuses every activity.
    if (!source_)
        return;
    // New activities of the schedule are never selected by themselves, so
    // only removals and bulk changes are followed.
    sourceRemoved_ =
        source_->activityRemoved.connect([this](const Activity* activity) { remove(activity); });
    sourceCleared_ = source_->sourceCleared.connect([this] { prune(); });
}

ActivitySelection::~ActivitySelection() = default;

bool ActivitySelection::held(const Activity* activity) const
{
    return source_ && activity &&
           source_->findActivityIterator(activity) != source_->activitiesEnd();
}

bool ActivitySelection::isSelected(const Activity* activity) const
{
    // Index 1 is the hashed one, so the test does not walk the selection order.
    const auto& byPointer = set_.get<1>();
    return byPointer.find(activity) != byPointer.end();
}

const Activity* ActivitySelection::first() const
{
    return set_.empty() ? nullptr : set_.front();
}

void ActivitySelection::aboutToChange()
{
    if (beforeChange_)
        beforeChange_();
}

bool ActivitySelection::select(const Activity* activity)
{
    if (!held(activity))
        return false;
    if (isSelected(activity))
        return true;
    aboutToChange();
    // The step may have deleted the activity from the schedule.
    if (!held(activity))
        return false;
    // The step may also have selected this very activity; the hashed index then refuses a second
    // entry, and the addition was already announced.
    if (!set_.push_back(activity).second)
        return true;
    activityAdded(activity, nullptr);
    // Checked after the announcement, which may have changed the set.
    if (set_.size() == 1 && set_.front() == activity)
        moveFocus(activity);
    return true;
}

bool ActivitySelection::toggle(const Activity* activity)
{
    if (!isSelected(activity))
        return select(activity);
    deselect(activity);
    return false;
}

void ActivitySelection::deselect(const Activity* activity)
{
    if (!isSelected(activity))
        return;
    aboutToChange();
    remove(activity);
}

void ActivitySelection::remove(const Activity* activity)
{
    auto& byPointer = set_.get<1>();
    const auto found = byPointer.find(activity);
    if (found == byPointer.end())
        return;
    // Erased before the announcement, so receivers see the set without it. With A, B and C
    // selected in that order and the focus on B, removing B then passes the focus to A.
    byPointer.erase(found);
    activityRemoved(activity);
    if (activity == focus_)
        moveFocus(first());
}

void ActivitySelection::clear()
{
    // An empty selection skips the step, yet the bulk change is still announced below.
    if (!set_.empty())
        aboutToChange();
    set_.clear();
    sourceCleared();
    refocusAfterBulkChange();
}

void ActivitySelection::prune()
{
    for (auto it = set_.begin(); it != set_.end();) {
        if (held(*it))
            ++it;
        else
            it = set_.erase(it);
    }
    sourceCleared();
    refocusAfterBulkChange();
}

bool ActivitySelection::focus(const Activity* activity)
{
    if (!activity) {
        LOG(ERROR) << "null activity being focused";
        if (!focus_)
            return false;
        aboutToChange();
        moveFocus(nullptr);
        return true;
    }
    if (activity == focus_ || !held(activity))
        return false;
    aboutToChange();
    // The focus stays within the selection: an activity the schedule does
    // not hold cannot take it.
    if (!select(activity))
        return false;
    moveFocus(activity);
    return true;
}

void ActivitySelection::setFocusedField(int kind, const wxString& name)
{
    field_.kind = kind;
    field_.name = name;
}

void ActivitySelection::moveFocus(const Activity* activity)
{
    focus_ = activity;
    focusChanged(activity);
}

void ActivitySelection::refocusAfterBulkChange()
{
    // The focus stays where it is if its activity survived. Otherwise the earliest remaining one
    // takes it, or null when the set is empty, and only a real move is announced.
    const Activity* next = focus_ && isSelected(focus_) ? focus_ : first();
    if (next != focus_)
        moveFocus(next);
}
