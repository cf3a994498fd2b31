/*
 * Turns a schedule's explanations into a sorted list keyed by activity identifier, and replaces
 * the schedule's whole set from such a list. Do and Undo differ just in the list they hand to
 * apply, which finds the activities anew by identifier.
 */
#include "command/explanationscommand.h"

#include <algorithm>

#include <wx/docview.h>

#include "command/commandview.h"
#include "model/activitymanager.h"

ExplanationEntries explanationEntries(const ActivityManager& schedule)
{
    ExplanationEntries entries;
    for (const auto& [activity, explanation] : schedule.allExplanations())
        if (activity)
            entries.emplace_back(activity->getId(), explanation);
    // Entries equal in both identifier and type come out in no guaranteed order, as std::sort is
    // not stable.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.type < b.second.type;
    });
    return entries;
}

ExplanationsCommand::ExplanationsCommand(CommandView* view, const wxString& name,
                                         const ExplanationEntries& before,
                                         const ExplanationEntries& after)
    : wxCommand(true, name), view_(view), storepoint_(view), before_(before), after_(after)
{
}

bool ExplanationsCommand::Do()
{
    return apply(after_);
}

bool ExplanationsCommand::Undo()
{
    return apply(before_);
}

bool ExplanationsCommand::apply(const ExplanationEntries& entries)
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    ActivityManager::ExplanationList list;
    // An entry whose activity is absent is left out of this replacement but stays in the command's
    // list, so a later Do or Undo can still bring it back.
    for (const auto& [id, explanation] : entries)
        if (const Activity* activity =
                manager->hasActivity(id) ? manager->findActivity(id) : nullptr)
            list.emplace_back(activity, explanation);
    manager->replaceExplanations(list);
    if (wxDocument* document = view_ ? view_->commandDocument() : nullptr)
        document->Modify(true);
    return true;
}
