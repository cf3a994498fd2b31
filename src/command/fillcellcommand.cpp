/*
 * Copies the value in the focused column from the focused activity to the other selected ones. The
 * constructor turns the selection into identifiers, which Do and Undo look up again in the bound
 * schedule. For each target found, Do saves the former state in a record, lets fill make the
 * change, adapts links and account totals, and stores the changed copy. Undo walks these records
 * backwards and restores activity, code values or calendar, totals and links.
 */
#include "command/fillcellcommand.h"

#include "command/activityselection.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/columnkind.h"
#include "model/activitytimeeditor.h"
#include "model/relationshipqueries.h"
#include "model/relationshiprules.h"

namespace {

constexpr int kUnassignedColumn = 31;

}  // namespace

FillCellCommand::FillCellCommand(const std::shared_ptr<ActivitySelection>& selection,
                                 CommandView* view)
    : wxCommand(true), view_(view), storepoint_(view)
{
    // The focused activity becomes the source and is kept out of the targets. With no focused
    // activity source_ stays empty, and Do refuses.
    if (selection) {
        kind_ = selection->getFocusedField().kind;
        field_ = selection->getFocusedField().name;
        const Activity* focus = selection->focusedActivity();
        if (focus)
            source_ = focus->getId();
        for (const Activity* a : *selection)
            if (a && a != focus)
                targets_.push_back(a->getId());
    } else {
        kind_ = kUnassignedColumn;
    }
    m_commandName = "Fill Cell (" + columnKindName(static_cast<ColumnKind>(kind_)) + ")";
}

// Keep these cases in step with those of fill: a kind accepted here but missing there would reach
// fill's default branch, change nothing, and still let Do report success.
bool FillCellCommand::canFill(int kind)
{
    switch (static_cast<ColumnKind>(kind)) {
        case ColumnKind::Description:
        case ColumnKind::OriginalDuration:
        case ColumnKind::EarlyStart:
        case ColumnKind::EarlyFinish:
        case ColumnKind::ActivityType:
        case ColumnKind::BudgetedCost:
        case ColumnKind::CostToDate:
        case ColumnKind::Calendar:
        case ColumnKind::CostAccount:
        case ColumnKind::RemainingDuration:
        case ColumnKind::PercentComplete:
        case ColumnKind::OriginalPercentComplete:
        case ColumnKind::ActivityCode:
            return true;
        default:
            return false;
    }
}

// Fits the target's links to its new type. This runs before the target is updated, so `type`
// stands in for the target's own type, which getType still answers as the old one. A link whose
// type remains allowed is left alone. Another is taken out and related again with the nearest
// allowed type, or stays out when that is Unset. The record keeps both outcomes apart: pairs of
// old and new link in `retyped`, lost links in `removed`.
void FillCellCommand::retype(ActivityManager& manager, const Activity& target, Activity::Type type,
                             TargetRecord& record)
{
    const wxString& id = target.getId();
    for (const Relationship& r : relationshipsOfActivity(&target)) {
        const Activity* p = r.getPredecessor();
        const Activity* s = r.getSuccessor();
        const Activity::Type pt = p->getId() == id ? type : p->getType();
        const Activity::Type st = s->getId() == id ? type : s->getType();
        const Relationship::Type n = nearestAllowedRelationshipType(pt, st, r.getType());
        if (n == r.getType())
            continue;
        ActivityManager::unrelate(r);
        if (n != Relationship::Unset) {
            Relationship retyped = r;
            retyped.setType(n);
            // A re-typed link the model refuses is gone, and comes back on
            // Undo like a removed one.
            if (manager.relate(retyped, true) == ActivityManager::RelateAdded) {
                record.retyped.emplace_back(IndirectRelationship(r), IndirectRelationship(retyped));
                continue;
            }
        }
        record.removed.emplace_back(r);
    }
}

// Calendar and code values are kept by the manager and change here at once, so Do has to save them
// before calling this. The other kinds change just `copy`, which takes effect when Do passes it to
// updateActivity.
void FillCellCommand::fill(ActivityManager& manager, const Activity& source, const Activity& target,
                           Activity& copy)
{
    switch (static_cast<ColumnKind>(kind_)) {
        case ColumnKind::Description:
            copy.setDescription(source.getDescription());
            break;
        case ColumnKind::OriginalDuration: {
            // The editor gets the target's calendar, not the source's, because it is the target's
            // times that are being worked out. The start and finish cases below do the same.
            ActivityTimeEditor editor(&copy, manager.calendarOf(&target));
            editor.setDuration(source.duration(), ActivityTimeEditor::KeepStart);
            break;
        }
        case ColumnKind::EarlyStart: {
            ActivityTimeEditor editor(&copy, manager.calendarOf(&target));
            editor.setCurrentStart(source.currentStart(), ActivityTimeEditor::KeepDuration);
            break;
        }
        case ColumnKind::EarlyFinish: {
            ActivityTimeEditor editor(&copy, manager.calendarOf(&target));
            editor.setCurrentFinish(source.currentFinish(), ActivityTimeEditor::KeepDuration);
            break;
        }
        case ColumnKind::ActivityType:
            copy.setType(source.getType());
            break;
        case ColumnKind::BudgetedCost:
            if (copy.totalCost() != source.totalCost())
                copy.setTotalCost(source.totalCost());
            break;
        case ColumnKind::CostToDate:
            if (copy.billed() != source.billed())
                copy.setBilled(source.billed(), true);
            break;
        case ColumnKind::Calendar:
            // A source on the default calendar makes the target follow the default too, instead of
            // assigning it the calendar that happens to be the default now.
            if (manager.usesDefaultCalendar(&source))
                manager.clearActivityCalendar(&target);
            else
                manager.setActivityCalendar(&target, manager.calendarOf(&source));
            break;
        case ColumnKind::CostAccount:
            copy.setCostAccount(source.getCostAccount());
            break;
        case ColumnKind::RemainingDuration:
            copy.setRemainingDuration(source.remainingDuration());
            break;
        case ColumnKind::PercentComplete:
            copy.setPercentComplete(source.percentComplete());
            break;
        case ColumnKind::OriginalPercentComplete:
            copy.setPercentOfOriginalDuration(source.percentOfOriginalDuration());
            break;
        case ColumnKind::ActivityCode: {
            // A source without a value of the code leaves the target without
            // one too; "<unassigned>" is never stored as a value.
            if (manager.hasCodeValue(source.getId(), field_))
                manager.setCodeValue(target.getId(), field_,
                                     manager.codeValueOf(source.getId(), field_));
            else
                manager.removeCodeValue(target.getId(), field_);
            break;
        }
        default:
            break;
    }
}

// Brings the account totals in line with a change from `from` to `to`. A budget going from 100 to
// 250 adds 150 to the account; Undo passes the two states the other way round and so adds -150.
void FillCellCommand::moveCost(ActivityManager& manager, const Activity& from,
                               const Activity& to) const
{
    // Only the cost columns move account totals. A value that follows from
    // another (the billed cost of a new percent complete or a new budget)
    // leaves the accounts as they are.
    switch (static_cast<ColumnKind>(kind_)) {
        case ColumnKind::BudgetedCost:
            if (to.totalCost() != from.totalCost())
                manager.addToAccountBudget(to.getCostAccount(), to.totalCost() - from.totalCost());
            break;
        case ColumnKind::CostToDate:
            if (to.billed() != from.billed())
                manager.addToAccountBilled(to.getCostAccount(), to.billed() - from.billed());
            break;
        case ColumnKind::CostAccount:
            if (from.getCostAccount() != to.getCostAccount()) {
                // The amounts leave the old account as `from` held them and enter the new one as
                // `to` holds them. With a budget of 100 and 40 billed, the old account loses 100
                // and 40, and the new one gains the same.
                manager.addToAccountBudget(from.getCostAccount(), -from.totalCost());
                manager.addToAccountBilled(from.getCostAccount(), -from.billed());
                manager.addToAccountBudget(to.getCostAccount(), to.totalCost());
                manager.addToAccountBilled(to.getCostAccount(), to.billed());
            }
            break;
        default:
            break;
    }
}

bool FillCellCommand::Do()
{
    // Cleared before the checks, so that a Do that refuses leaves no records of an earlier run
    // behind.
    records_.clear();
    codeValuesBefore_.clear();
    calendarsBefore_.clear();
    if (!ready_ || !canFill(kind_))
        return false;
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager || source_.empty() || !manager->hasActivity(source_))
        return false;
    const Activity* source = manager->findActivity(source_);

    for (const wxString& id : targets_) {
        if (!manager->hasActivity(id))
            continue;
        const Activity* target = manager->findActivity(id);
        TargetRecord record{*target, {}, {}};
        // Just a calendar of the target's own is saved. A missing entry tells Undo that the target
        // followed the default.
        if (!manager->usesDefaultCalendar(target))
            calendarsBefore_[id] = manager->calendarOf(target);
        if (static_cast<ColumnKind>(kind_) == ColumnKind::ActivityCode)
            codeValuesBefore_[id] = manager->codeValuesOf(id);

        // Working on a copy leaves the target's own fields in their former state until
        // updateActivity, so retype can still compare old and new type.
        Activity copy(*target);
        fill(*manager, *source, *target, copy);
        if (static_cast<ColumnKind>(kind_) == ColumnKind::ActivityType)
            retype(*manager, *target, copy.getType(), record);
        moveCost(*manager, record.before, copy);
        manager->updateActivity(copy, "-1");
        records_.push_back(std::move(record));
    }
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}

bool FillCellCommand::Undo()
{
    if (!ready_)
        return false;
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    const auto kind = static_cast<ColumnKind>(kind_);
    // Backwards, because a link between two targets may be re-typed once for each of them. The
    // later record then starts from the link the earlier one produced, and has to be undone first.
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        const wxString& id = record->before.getId();
        if (!manager->hasActivity(id))
            continue;
        const Activity* target = manager->findActivity(id);
        if (kind == ColumnKind::ActivityCode) {
            // Clearing first also removes a value that Do gave to an activity that had none for
            // this code.
            manager->clearCodeValues(id);
            const auto values = codeValuesBefore_.find(id);
            if (values != codeValuesBefore_.end())
                manager->assignCodeValues(id, values->second);
        } else if (kind == ColumnKind::Calendar) {
            const auto calendar = calendarsBefore_.find(id);
            if (calendar != calendarsBefore_.end())
                manager->setActivityCalendar(target, calendar->second);
            else
                manager->clearActivityCalendar(target);
        }
        // The target still holds the filled values here, and moveCost needs them as its starting
        // point. After updateActivity the difference would be lost.
        moveCost(*manager, *target, record->before);
        manager->updateActivity(record->before, "-1");
        // Links return after the activity has its former type back, since the types at both ends
        // decide which link types are allowed. The re-typed link goes out before the original
        // comes in.
        for (auto r = record->retyped.rbegin(); r != record->retyped.rend(); ++r) {
            unrelateIndirect(*manager, r->second);
            relateIndirect(*manager, r->first);
        }
        for (const IndirectRelationship& r : record->removed)
            relateIndirect(*manager, r);
    }
    // The records are used up; a redo runs Do again, which collects new ones from the schedule as
    // it is then.
    records_.clear();
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}
