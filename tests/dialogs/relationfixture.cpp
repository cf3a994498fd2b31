/*
 * Opens a project window, empties its schedule and hands tests short calls for filling it with
 * activities, selecting them and reading back what the dialogs did. The constructor must finish
 * before a helper runs, because the helpers work on the opened project it stores. Panes are looked
 * up anew among the live top-level windows on each call, while links and command names come
 * straight from the model and the command processor.
 */
#include "relationfixture.h"

#include <wx/cmdproc.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/tasknotes.h"
#include "model/activitymanager.h"
#include "view/projectview.h"

namespace relationtest {

namespace {

// Searches depth first and goes on below a match, so a pane nested in another is found too.
template <class Pane>
void collect(wxWindow* window, std::vector<Pane*>& out)
{
    if (auto* pane = dynamic_cast<Pane*>(window))
        out.push_back(pane);
    for (wxWindow* child : window->GetChildren())
        collect(child, out);
}

template <class Pane>
std::vector<Pane*> panes()
{
    std::vector<Pane*> out;
    for (wxWindow* top : wxTopLevelWindows)
        collect(top, out);
    return out;
}

}  // namespace

RelationFixture::RelationFixture()
{
    o = dialogtest::openSchedule(shell);
    // The tests make all the activities they use.
    std::vector<const Activity*> existing;
    o.manager->listActivities(existing);
    // Ids are copied out first, so the deleting loop never reads an activity that is already gone.
    std::vector<wxString> ids;
    for (const Activity* a : existing)
        ids.push_back(a->getId());
    for (const wxString& id : ids)
        o.manager->deleteActivity(id);
    o.view->getSelection()->prune();
    o.view->updateViews(UpdateMask::RowsChanged);
    // Cleared last, so that a later IsModified answers for the test's own changes.
    o.document->Modify(false);
}

Activity* RelationFixture::add(const wxString& id, Activity::Type type, const wxString& description)
{
    Activity* a = dialogtest::addTask(o, id, 5, description);
    if (type != Activity::Task) {
        // The type is changed on a copy and handed to the manager, and the result is then looked
        // up again by id.
        Activity changed = *a;
        changed.setType(type);
        o.manager->updateActivity(changed);
    }
    return o.manager->findActivity(id);
}

void RelationFixture::select(const std::vector<const Activity*>& activities)
{
    auto selection = o.view->getSelection();
    selection->clear();
    for (const Activity* a : activities)
        selection->select(a);
    o.view->updateViews(UpdateMask::SidePanels);
    dialogtest::pump();
}

// Null when no window holds a pane of the wanted side.
PredSuccPanel* RelationFixture::panel(bool predecessors) const
{
    for (PredSuccPanel* p : panes<PredSuccPanel>())
        if (p->isPredecessorPanel() == predecessors)
            return p;
    return nullptr;
}

TaskNotes* RelationFixture::notes() const
{
    const auto found = panes<TaskNotes>();
    return found.empty() ? nullptr : found.front();
}

std::vector<wxString> RelationFixture::history() const
{
    std::vector<wxString> names;
    // An undone command stays in this list until another is stored, so Undo alone does not shorten
    // the result.
    const wxList& list = o.document->GetCommandProcessor()->GetCommands();
    for (auto node = list.GetFirst(); node; node = node->GetNext())
        names.push_back(static_cast<const wxCommand*>(node->GetData())->GetName());
    return names;
}

std::vector<wxString> RelationFixture::typesBetween(const Activity* a, const Activity* b) const
{
    std::vector<wxString> names;
    // One name per link: a pair joined twice gives two entries.
    for (const Relationship& r : a->successors())
        if (r.getSuccessor() == b)
            names.push_back(relationshipTypeNames().at(r.getType()));
    return names;
}

}  // namespace relationtest
