/*
 * Applies activity code edits as commands that can be undone and redone: one takes a whole set of
 * library changes, the other gives one set of code values to several activities. Do records the
 * former value lists and the activities' values before it overwrites them, and Undo replays these
 * records. The value lists go back last, because restoring single values can change them.
 * Activities are held by identifier, so one that has since gone is passed over.
 */
#include "command/activitycodecommands.h"

#include <algorithm>

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/activitymanager.h"

namespace {

// A copy of the value lists, keyed by each code's name at the time of the call. A code without
// values still gets an entry with an empty list.
std::map<wxString, CodeValueList> everyCodesValues(const ActivityManager& manager)
{
    std::map<wxString, CodeValueList> lists;
    for (const auto& code : manager.activityCodes())
        lists[code->getName()] = code->getValues();
    return lists;
}

// Puts a value back on an activity that is still there. Whether its code
// lists the value is settled afterwards, when the lists are put back.
void restoreValue(ActivityManager& manager, const wxString& id, const wxString& code,
                  const wxString& value)
{
    if (manager.hasActivity(id))
        manager.setCodeValue(id, code, value);
}

}  // namespace

bool CodeLibraryChanges::empty() const
{
    return codeRenames.empty() && valueRenames.empty() && deletedCodes.empty() &&
           deletedValues.empty() && addedCodes.empty() && addedValues.empty() && valueOrder.empty();
}

// --- ActivityCodesManipCommand ------------------------------------------------

ActivityCodesManipCommand::ActivityCodesManipCommand(CommandView* view,
                                                     const CodeLibraryChanges& changes)
    : wxCommand(true, "Activity Codes modification"),
      view_(view),
      storepoint_(view),
      changes_(changes)
{
}

bool ActivityCodesManipCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;

    listsBefore_ = everyCodesValues(*manager);
    // A redo runs Do again, so the records start empty; otherwise Undo would restore the entries
    // of both runs.
    removedCodes_.clear();
    reverseCodeRenames_.clear();
    removedValueCarriers_.clear();
    reverseValueRenames_.clear();
    codesAdded_.clear();
    valuesAdded_.clear();

    // Whole codes first, under the names they had at opening.
    for (const wxString& name : changes_.deletedCodes) {
        // The position npos marks a name the code list does not hold. Undo then inserts no code,
        // but still restores the values found on activities.
        RemovedCode removed{std::string::npos, ActivityCode(), {}};
        const auto& codes = manager->activityCodes();
        const auto found = std::find_if(codes.begin(), codes.end(),
                                        [&name](const auto& c) { return c->getName() == name; });
        if (found != codes.end()) {
            // The index counts the codes left after earlier deletions. With A, B, C and both A and
            // B deleted, each records position 0.
            removed.position = static_cast<std::size_t>(found - codes.begin());
            removed.code = **found;
        }
        for (const auto& [id, values] : manager->codeAssignments()) {
            const auto value = values.find(name);
            if (value != values.end())
                removed.carriers.push_back({id, name, value->second});
        }
        manager->removeActivityCode(name);
        removedCodes_.push_back(std::move(removed));
    }

    reverseCodeRenames_ = manager->renameActivityCodes(changes_.codeRenames);

    // Values under the codes' new names, before any value takes a new name.
    for (const auto& [code, values] : changes_.deletedValues) {
        for (const wxString& value : values) {
            // Carriers are collected before the removal takes the value from them, and under the
            // code's new name.
            for (const Activity* carrier : manager->activitiesWithCodeValue({code, value}))
                removedValueCarriers_.push_back({carrier->getId(), code, value});
            manager->removeActivityCodeValue(code, value);
        }
    }

    for (const auto& [code, renames] : changes_.valueRenames)
        reverseValueRenames_[code] = manager->renameCodeValues(code, renames);

    // Only additions that succeeded are recorded, so Undo does not remove a code or value that was
    // there already.
    for (const wxString& code : changes_.addedCodes)
        if (manager->addActivityCode(code))
            codesAdded_.push_back(code);
    for (const auto& [code, values] : changes_.addedValues)
        for (const wxString& value : values)
            if (manager->addActivityCodeValue(code, value))
                valuesAdded_.emplace_back(code, value);

    // The order comes last because its lists use the final names, which exist only after the
    // renames and additions.
    manager->setActivityCodeValues(changes_.valueOrder);
    finish(*manager);
    return true;
}

bool ActivityCodesManipCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;

    // Undo reverses the steps of Do from the last to the first, since each record uses the names
    // in force when it was made.
    for (auto it = valuesAdded_.rbegin(); it != valuesAdded_.rend(); ++it)
        manager->removeActivityCodeValue(it->first, it->second);
    for (auto it = codesAdded_.rbegin(); it != codesAdded_.rend(); ++it)
        manager->removeActivityCode(*it);

    // Renames are reversed before deleted values return. If A was deleted and B renamed to A, the
    // present A must become B first; otherwise the restored A would be renamed with it.
    for (const auto& [code, reverse] : reverseValueRenames_)
        manager->renameCodeValues(code, reverse);
    for (const Carrier& c : removedValueCarriers_)
        restoreValue(*manager, c.id, c.code, c.value);

    // This waits until the values are back, because their records name the codes as they were
    // after renaming.
    manager->renameActivityCodes(reverseCodeRenames_);

    // Going backwards makes the recorded positions valid again: from C alone, B goes in at 0, then
    // A at 0, which gives A, B, C.
    for (auto it = removedCodes_.rbegin(); it != removedCodes_.rend(); ++it) {
        if (it->position != std::string::npos)
            manager->insertActivityCode(it->code, it->position);
        for (const Carrier& c : it->carriers)
            restoreValue(*manager, c.id, c.code, c.value);
    }

    // The lists as they were, in their order, deleted values included.
    manager->setActivityCodeValues(listsBefore_);
    finish(*manager);
    return true;
}

void ActivityCodesManipCommand::finish(ActivityManager&)
{
    if (view_) {
        view_->syncCodeOptions();
        view_->refreshActivityCodes(true);
    }
    announceChange(view_, UpdateMask::RowsChanged);
}

// --- MultiActivityCodeAssignCommand -------------------------------------------

MultiActivityCodeAssignCommand::MultiActivityCodeAssignCommand(
    const std::vector<wxString>& activityIds, const CodeValues& values, CommandView* view)
    : wxCommand(true, "Activity code assignment"),
      view_(view),
      storepoint_(view),
      ids_(activityIds),
      values_(values)
{
}

bool MultiActivityCodeAssignCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    oldValues_.clear();
    listsBefore_ = everyCodesValues(*manager);
    // All former values are read before any activity changes. An identifier listed twice therefore
    // keeps its original values; in a single loop the second pass would record the new ones.
    for (const wxString& id : ids_)
        if (manager->hasActivity(id))
            oldValues_[id] = manager->codeValuesOf(id);
    for (const wxString& id : ids_)
        if (manager->hasActivity(id)) {
            // Clearing follows assigning, so a code that is in both sets ends without a value.
            manager->assignCodeValues(id, values_);
            for (const wxString& code : cleared_)
                manager->removeCodeValue(id, code);
        }
    announceChange(view_, UpdateMask::CodesAssigned);
    return true;
}

bool MultiActivityCodeAssignCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    for (const auto& [id, values] : oldValues_) {
        // Clearing first removes values of codes for which the activity had none before.
        manager->clearCodeValues(id);
        if (manager->hasActivity(id))
            manager->setCodeValues(id, values);
    }
    // Values that only this command listed leave their codes again.
    manager->setActivityCodeValues(listsBefore_);
    announceChange(view_, UpdateMask::CodesAssigned);
    return true;
}
