// Link Selection and Unlink Selection: chaining the selected activities in
// the order the view shows them, and removing the relationships among them.
// Hammocks take no part in either.
#include <vector>

#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "command/activityselection.h"
#include "command/relationshipcommands.h"
#include "model/activity.h"
#include "model/relationshipqueries.h"
#include "organize/organization.h"
#include "view/projectview.h"

namespace {

// Given to unlinkSelection in place of a relationship type. It is tested before the type of the
// relationship, so every relationship found passes.
constexpr int kAnyType = -1;

bool isHammock(const Activity* a)
{
    return a && a->getType() == Activity::Hammock;
}

}  // namespace

// Walks the rows in the order the organization holds them, not the order of selection, and ties
// each selected row to the selected one before it. With A, B, a hammock and C selected, the links
// are A to B and B to C, each with the given type and a lag of zero days. Fewer than two eligible
// rows leave the list empty.
void ProjectView::linkSelection(int type)
{
    Organization* organization = getOrganization();
    wxCommandProcessor* commands = GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr;
    if (!organization || !selection_ || !commands)
        return;
    std::vector<Relationship> links;
    Activity* previous = nullptr;
    for (const Activity* row : organization->getActivities()) {
        if (isHammock(row) || !selection_->isSelected(row))
            continue;
        // The organization hands out const activities, while a Relationship is formed here from
        // mutable ones.
        auto* current = const_cast<Activity*>(row);
        if (previous) {
            Relationship link(previous, current);
            link.setType(static_cast<Relationship::Type>(type));
            link.setLag({0, schedule::Day});
            links.push_back(link);
        }
        // Moves on only for rows that take part, so a skipped row does not break the chain.
        previous = current;
    }
    // What the model refuses (a duplicate, a loop) is passed over quietly.
    commands->Submit(new RelationshipCreateCommand(links, this, false), true);
}

// Asks the model for the relationships among the selected activities, then keeps those of the
// wanted type with no hammock at either end. They are gathered first and handed over as one
// command, so the whole removal is a single step in the command history.
void ProjectView::unlinkSelection(int type)
{
    wxCommandProcessor* commands = GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr;
    if (!selection_ || !commands)
        return;
    const std::vector<const Activity*> selected(selection_->begin(), selection_->end());
    std::vector<Relationship> within, doomed;
    relationshipsWithin(selected, within);
    for (const Relationship& r : within) {
        if (isHammock(r.getPredecessor()) || isHammock(r.getSuccessor()))
            continue;
        if (type == kAnyType || r.getType() == type)
            doomed.push_back(r);
    }
    commands->Submit(new RelationshipDeleteCommand(doomed, this), true);
}

void ProjectView::onLinkFinishToStart(wxCommandEvent&)
{
    linkSelection(Relationship::FinishToStart);
}

void ProjectView::onLinkStartToFinish(wxCommandEvent&)
{
    linkSelection(Relationship::StartToFinish);
}

void ProjectView::onLinkFinishToFinish(wxCommandEvent&)
{
    linkSelection(Relationship::FinishToFinish);
}

void ProjectView::onLinkStartToStart(wxCommandEvent&)
{
    linkSelection(Relationship::StartToStart);
}

void ProjectView::onUnlinkAll(wxCommandEvent&)
{
    unlinkSelection(kAnyType);
}

void ProjectView::onUnlinkFinishToStart(wxCommandEvent&)
{
    unlinkSelection(Relationship::FinishToStart);
}

void ProjectView::onUnlinkStartToFinish(wxCommandEvent&)
{
    unlinkSelection(Relationship::StartToFinish);
}

void ProjectView::onUnlinkFinishToFinish(wxCommandEvent&)
{
    unlinkSelection(Relationship::FinishToFinish);
}

void ProjectView::onUnlinkStartToStart(wxCommandEvent&)
{
    unlinkSelection(Relationship::StartToStart);
}
