#include "view/activityeditorpane.h"

#include <algorithm>
#include <memory>

#include <wx/aui/framemanager.h>
#include <wx/cmdproc.h>
#include <wx/intl.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "app/projectdocument.h"
#include "command/projectviewupdatehints.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "view/dockmanager.h"
#include "view/projectview.h"
#include "view/resourcepanes.h"

namespace {

template <typename Pane>
Pane* findPane(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* pane = dynamic_cast<Pane*>(window))
        return pane;
    // The editor sits in a scrolled container of its own.
    for (wxWindow* child : window->GetChildren())
        if (auto* pane = dynamic_cast<Pane*>(child))
            return pane;
    return nullptr;
}

}  // namespace

ActivityEditorPane* activityEditorPane(wxWindow* window)
{
    return findPane<ActivityEditorPane>(window);
}

CodeSelectorPane* codeSelectorPane(wxWindow* window)
{
    return findPane<CodeSelectorPane>(window);
}

TaskNotesPane* taskNotesPane(wxWindow* window)
{
    return findPane<TaskNotesPane>(window);
}

CellTypingPane* cellTypingPane(wxWindow* window)
{
    return findPane<CellTypingPane>(window);
}

void applyEditorChanges(ProjectView& view)
{
    // The apply submits a command whose update may change the selection
    // again and so come back here. And a selection change made by a command
    // of the history while it is done or undone must not submit another
    // one into the middle of it; that command's own update reloads the
    // editor.
    static bool applying = false;
    if (applying)
        return;
    auto* document = wxDynamicCast(view.GetDocument(), ProjectDocument);
    if (document && document->commandRunning())
        return;
    ActivityEditorPane* editor = activityEditorPane(view.getEditor());
    // Typing the editor refuses stays where it is, the keys with it.
    if (!editor || !editor->hasPendingChanges() || !editor->refusal().empty())
        return;
    struct Applying {
        Applying() { applying = true; }
        ~Applying() { applying = false; }
    } scope;
    editor->applyChanges();
}

namespace {

bool gApplyingTyping = false;

}  // namespace

bool applyingTyping()
{
    return gApplyingTyping;
}

bool applyTyping(ProjectView& view)
{
    auto* document = wxDynamicCast(view.GetDocument(), ProjectDocument);
    if (gApplyingTyping || (document && document->commandRunning()))
        return true;
    struct Applying {
        Applying() { gApplyingTyping = true; }
        ~Applying() { gApplyingTyping = false; }
    } scope;
    // The steps below are the typing's own: the history lets them pass.
    const ProjectDocument::ApplyingTyping own(view.GetDocument());
    // Assignments that cannot be read hold everything back before any step
    // is made: the editor's step reloads the panes, theirs among them.
    ResourceAssignmentPane* assignments = assignmentsOf(view);
    if (assignments && assignments->holdsEdits() && !assignments->refusal().empty())
        return false;
    // So does a cell whose text can never make its row's change.
    const std::vector<CellTypingPane*> cells = cellPanesOf(view);
    for (CellTypingPane* pane : cells)
        if (pane->holdsCellTyping() && !pane->cellRefusal().empty())
            return false;
    // The editor's step reloads the panes, the strip among them: what was
    // typed into the strip is read first and put back before it is
    // assigned.
    CodeSelectorPane* codes = codeStripOf(view);
    const std::map<wxString, wxString> typedCodes =
        codes ? codes->typedValues() : std::map<wxString, wxString>();
    const std::shared_ptr<ActivitySelection> selection = view.getSelection();
    std::vector<const Activity*> typedFor;
    if (selection)
        typedFor.assign(selection->begin(), selection->end());
    applyEditorChanges(view);
    ActivityEditorPane* editor = activityEditorPane(view.getEditor());
    if (editor && editor->hasPendingChanges())
        return false;
    if (codes && !typedCodes.empty()) {
        // The strip's typing was for these activities; were they no longer
        // the selection, it would go to others.
        const std::shared_ptr<ActivitySelection> now = view.getSelection();
        if (now && std::equal(typedFor.begin(), typedFor.end(), now->begin(), now->end())) {
            codes->retype(typedCodes);
            codes->applyPending();
        }
    }
    // The assignments carry the activity they were made for.
    if (assignments && assignments->holdsEdits() && !assignments->storeEdits())
        return false;
    // The cells keep their text through the steps' reloads, for the rows
    // they were typed into.
    for (CellTypingPane* pane : cells)
        if (pane->holdsCellTyping() && !pane->applyCellTyping())
            return false;
    return true;
}

bool holdsPaneTyping(ProjectView& view)
{
    if (ActivityEditorPane* editor = activityEditorPane(view.getEditor());
        editor && editor->hasPendingChanges())
        return true;
    if (CodeSelectorPane* codes = codeStripOf(view); codes && !codes->typedValues().empty())
        return true;
    if (ResourceAssignmentPane* assignments = assignmentsOf(view);
        assignments && assignments->holdsEdits())
        return true;
    for (CellTypingPane* pane : cellPanesOf(view))
        if (pane->holdsCellTyping())
            return true;
    return false;
}

namespace {

// The first pane whose cell holds typing, the first that refuses it when
// `refused`.
CellTypingPane* typedCell(ProjectView& view, bool refused)
{
    for (CellTypingPane* pane : cellPanesOf(view))
        if (pane->holdsCellTyping() && (!refused || !pane->cellRefusal().empty()))
            return pane;
    return nullptr;
}

TypingRefusal cellRefusal(CellTypingPane& pane)
{
    TypingRefusal refusal;
    refusal.pane = pane.paneName();
    refusal.reason = pane.cellRefusal();
    refusal.remedy =
        _("Mend the cell, or press Escape in it to drop the typing; nothing else was done.");
    refusal.caption = wxString(refusal.pane) == "pred" ? _("Predecessors") : _("Successors");
    return refusal;
}

}  // namespace

TypingRefusal typingRefusal(ProjectView& view)
{
    TypingRefusal refusal;
    ActivityEditorPane* editor = activityEditorPane(view.getEditor());
    const bool editorWaits = editor && editor->hasPendingChanges();
    if (editorWaits && !editor->refusal().empty()) {
        refusal.pane = "ae";
        refusal.reason = editor->refusal();
    } else if (ResourceAssignmentPane* assignments = assignmentsOf(view);
               assignments && assignments->holdsEdits() && !assignments->refusal().empty()) {
        refusal.pane = "resources";
        refusal.reason = assignments->refusal();
        refusal.remedy =
            _("Mend the amount, or press Cancel under the assignments to drop the changes; "
              "nothing else was done.");
        refusal.caption = _("Resource Assignments");
        return refusal;
    } else if (CellTypingPane* cell = typedCell(view, true)) {
        return cellRefusal(*cell);
    } else if (editorWaits) {
        refusal.pane = "ae";
    } else if (CellTypingPane* cell = typedCell(view, false)) {
        // Refused by the command it made, which told why.
        return cellRefusal(*cell);
    } else {
        return refusal;
    }
    refusal.remedy =
        _("Mend the field, or press Escape to drop the typing; nothing else was done.");
    refusal.caption = _("Activity Editor");
    return refusal;
}

void focusRefusedTyping(ProjectView& view)
{
    const TypingRefusal refusal = typingRefusal(view);
    if (!refusal.pane)
        return;
    const wxString pane(refusal.pane);
    if (pane == "ae") {
        if (ActivityEditorPane* editor = activityEditorPane(view.getEditor()))
            editor->focusRefusedField();
    } else if (pane == "resources") {
        if (ResourceAssignmentPane* assignments = assignmentsOf(view))
            assignments->focusRefusedField();
    } else {
        for (CellTypingPane* cell : cellPanesOf(view))
            if (pane == cell->paneName())
                cell->focusTypedCell();
    }
}

void dropPaneTyping(ProjectView& view)
{
    if (ActivityEditorPane* editor = activityEditorPane(view.getEditor()))
        editor->refresh();
    if (CodeSelectorPane* codes = codeStripOf(view))
        codes->updateFromSelection();
    if (ResourceAssignmentPane* assignments = assignmentsOf(view))
        assignments->dropEdits();
    for (CellTypingPane* pane : cellPanesOf(view))
        pane->dropCellTyping();
}

PressGate gatePress(ProjectView& view, const Activity* pressedOn, bool plainPress,
                    bool keepNodeField, const std::function<bool()>& stillUnder)
{
    wxCommandProcessor* history =
        view.GetDocument() ? view.GetDocument()->GetCommandProcessor() : nullptr;
    const wxCommand* last = history ? history->GetCurrentCommand() : nullptr;
    // By identifier: the apply may stand another object in for it.
    const wxString id = pressedOn ? pressedOn->getId() : wxString();
    if (!view.keepTyping(keepNodeField)) {
        // The toolkit gives the pressed window the keys once the press is
        // handled: they go back to the refused field after it.
        // Held weakly: the view may close before.
        if (wxWindow* window = view.getEditor()) {
            wxWeakRef<wxWindow> editor(window);
            ProjectView* owner = &view;
            window->CallAfter([editor, owner] {
                if (editor)
                    focusRefusedTyping(*owner);
            });
        }
        return PressGate::Refused;
    }
    if (!plainPress || id.empty() || !history || history->GetCurrentCommand() == last)
        return PressGate::Go;
    // The press was made on a part that is still there: it goes on as the
    // user made it, or the drag it starts would end unseen, with nothing
    // done and nothing said.
    if (stillUnder && stillUnder())
        return PressGate::Go;
    ActivityManager* manager = view.activityManager();
    const Activity* chosen = manager ? manager->findActivity(id) : nullptr;
    const std::shared_ptr<ActivitySelection> selection = view.getSelection();
    if (!chosen || !selection)
        return PressGate::Go;
    view.clearSelection();
    selection->clear();
    selection->select(chosen);
    // Not scrolled: the pointer is on what it chose.
    view.updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
    return PressGate::Chosen;
}

CodeSelectorPane* codeStripOf(ProjectView& view)
{
    DockManager* dock = view.getDockManager();
    if (!dock)
        return nullptr;
    wxAuiPaneInfo& pane = dock->GetPane("acs");
    return pane.IsOk() ? codeSelectorPane(pane.window) : nullptr;
}

ResourceAssignmentPane* assignmentsOf(ProjectView& view)
{
    DockManager* dock = view.getDockManager();
    if (!dock)
        return nullptr;
    wxAuiPaneInfo& pane = dock->GetPane("resources");
    return pane.IsOk() ? resourceAssignmentPane(pane.window) : nullptr;
}

TaskNotesPane* taskNotesOf(ProjectView& view)
{
    DockManager* dock = view.getDockManager();
    if (!dock)
        return nullptr;
    wxAuiPaneInfo& pane = dock->GetPane("tasknotes");
    return pane.IsOk() ? taskNotesPane(pane.window) : nullptr;
}

std::vector<CellTypingPane*> cellPanesOf(ProjectView& view)
{
    std::vector<CellTypingPane*> found;
    DockManager* dock = view.getDockManager();
    if (!dock)
        return found;
    wxAuiPaneInfoArray& panes = dock->GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i)
        if (CellTypingPane* pane = cellTypingPane(panes.Item(i).window))
            found.push_back(pane);
    return found;
}
