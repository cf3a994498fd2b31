// What the view asks of the docked activity editor and the activity-code
// selector. Both come from libraries above the view (through the pane
// factory); their windows implement these interfaces, and the view finds
// them with a cast, so a plain panel standing in for a pane simply offers
// nothing.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <wx/string.h>

#include "command/activityselection.h"

class Activity;
class ProjectView;
class wxCommandEvent;
class wxKeyEvent;
class wxWindow;

class ActivityEditorPane {
public:
    virtual ~ActivityEditorPane() = default;

    // Focuses the editor's field of the table column `field` and, when a
    // key started the edit, types it into that field.
    virtual void startEditing(const FocusedField& field, wxKeyEvent* key) = 0;
    // Applies an edit the user has not applied yet. The keys go on to the
    // activities only when they were in the editor.
    virtual void applyChanges() = 0;
    // Whether a field (or the task notes) holds an edit not applied yet,
    // valid or not.
    virtual bool hasPendingChanges() const = 0;
    // Why what the fields hold cannot be applied, for the user; empty when
    // it can.
    virtual wxString refusal() const { return wxString(); }
    // Gives the keys to the first field whose typing is refused.
    virtual void focusRefusedField() {}
    // The task notes pane's text was edited: it counts as one of the
    // editor's fields.
    virtual void notesEdited() = 0;
    // Shows the view's focused activity again.
    virtual void refresh() = 0;
    // Marks characters [from, to) of the description field (a find match).
    virtual void selectDescriptionRange(long from, long to) = 0;
    // The schedule's code names and their values changed.
    virtual void setActivityCodes(const std::vector<wxString>& codes) = 0;
    // The Insert menu's Related Activity and Unrelated Activity.
    virtual void onRelated(wxCommandEvent& event) = 0;
    virtual void onUnrelated(wxCommandEvent& event) = 0;
};

class CodeSelectorPane {
public:
    virtual ~CodeSelectorPane() = default;

    virtual void clearRows() = 0;
    // Code name to its values, in the schedule's order of codes.
    virtual void setCodes(const std::vector<wxString>& codes,
                          const std::map<wxString, std::vector<wxString>>& values) = 0;
    virtual void updateFromSelection() = 0;
    // Assigns what was typed into a box and not applied yet, before a
    // command's reload of the panes would drop it.
    virtual void applyPending() {}
    // What was typed into the boxes and not applied yet, by code name;
    // empty when nothing was.
    virtual std::map<wxString, wxString> typedValues() const { return {}; }
    // Puts typing back into its boxes after a reload dropped it.
    virtual void retype(const std::map<wxString, wxString>& /*typed*/) {}
};

// The task notes pane as the activity editor sees it: the notes text is
// one of the editor's fields, loaded with the activity, read when the
// editor checks and applies its change, and switched off with the editor's
// other fields when the selection does not hold exactly one activity.
class TaskNotesPane {
public:
    virtual ~TaskNotesPane() = default;

    // Shows `notes` as the stored text (not an edit).
    virtual void setNotes(const wxString& notes) = 0;
    virtual wxString getNotes() const = 0;
    virtual void enableNotes(bool on) = 0;
};

// A pane whose grid is typed into in place, a cell at a time (the
// Predecessors and Successors panes): the text of a cell whose editor is
// open belongs to the row it was typed into, as the editor's fields belong
// to their activity, and is applied to that row or refused, never dropped.
class CellTypingPane {
public:
    virtual ~CellTypingPane() = default;

    // Its dock name.
    virtual const char* paneName() const = 0;
    // Whether a cell holds text typed and not applied yet.
    virtual bool holdsCellTyping() const = 0;
    // Why that text cannot be applied, for the user; empty when it can.
    virtual wxString cellRefusal() const = 0;
    // Applies it to the row it was typed into. False when it is refused (the
    // reason told by the refusing command, or by cellRefusal): the text
    // stays, for its cell.
    virtual bool applyCellTyping() = 0;
    // Gives the keys to the cell, its text in it.
    virtual void focusTypedCell() = 0;
    // The cell shows what is stored again.
    virtual void dropCellTyping() = 0;
};

// The window (or the first of its children) that implements the interface;
// null when none does.
ActivityEditorPane* activityEditorPane(wxWindow* window);
CodeSelectorPane* codeSelectorPane(wxWindow* window);
TaskNotesPane* taskNotesPane(wxWindow* window);
CellTypingPane* cellTypingPane(wxWindow* window);

// The one path by which what the user typed into the activity editor and
// the task notes is applied before the selection or the focused activity
// changes; the editor's reload for the new selection would otherwise drop
// it. The view's selection runs it before every change, whoever makes it
// (a press in the table or on the chart, the keys that step rows, Select
// All, Invert Selection, a find, a Go To, the spell check); the notes
// pane's Save and the gestures that go on to read the model call it
// first. Does nothing while nothing is pending (so a plain click keeps the
// keyboard focus where it goes), while it runs already, and while the
// history does or undoes a command.
void applyEditorChanges(ProjectView& view);
// What the user typed and has not applied yet, applied in the order the
// panes keep it: the activity editor's fields (the task notes among them)
// as one step, then the code strip's boxes as another, then the resource
// assignments, then the cells of the relationship panes, to the activities
// and rows they were typed for. Every change of the selection and every press that
// may make one runs it first (through ProjectView::keepTyping where the
// press can wait): the panes' reload for the new selection would drop the
// typing, or the strip's apply after it would give the values to the
// activities clicked. False when the editor, the assignments or a cell
// refuse their typing: every pane keeps what it holds (a refusal known
// beforehand, as an amount or a cell that can never be stored, holds every
// step back). True, doing nothing, while it
// runs already and while the history does or undoes a command.
bool applyTyping(ProjectView& view);
// A press of the table or the chart, on the activity `pressedOn` (null
// for none), made while typing may wait in the panes: the typing gate
// (ProjectView::keepTyping) runs first. Refused when the editor refuses its
// typing: the press must stop there. Chosen when typing was applied and
// `plainPress` (a left press without Ctrl or Shift) was made on an
// activity whose part the pointer may no longer be over (`stillUnder`,
// asked after the typing is applied, says whether it is; none says it may
// not): the rows may have moved under the pointer with what was applied,
// so the activity the user pressed on is chosen alone and the press is
// done. Go otherwise: a press still on what it was made on goes on as made
// (a drag from a bar's end draws its link).
enum class PressGate { Refused, Go, Chosen };
PressGate gatePress(ProjectView& view, const Activity* pressedOn, bool plainPress,
                    bool keepNodeField, const std::function<bool()>& stillUnder = {});
// Whether a pane of activities holds typing not applied yet: the editor
// (its task notes among its fields, text in a date field that is no date
// among its refused values), the code strip, the resource assignments, an
// open cell of the relationship panes.
bool holdsPaneTyping(ProjectView& view);
// The first pane, in the order applyTyping applies them, whose typing
// cannot be applied: its dock name ("ae", "resources", "pred", "succ"),
// why, what the user can do, and the caption to tell it under. No pane when
// none refuses; no reason when the refusing step told it itself.
struct TypingRefusal {
    const char* pane = nullptr;
    wxString reason;
    wxString remedy;
    wxString caption;
};
TypingRefusal typingRefusal(ProjectView& view);
// Gives the keys to the field of that refusal.
void focusRefusedTyping(ProjectView& view);
// Every pane shows the project again; its typing is dropped.
void dropPaneTyping(ProjectView& view);
// Whether the panes' typing is being applied now (applyTyping runs).
bool applyingTyping();
// The view's task notes pane as the activity editor reads it; null when
// the view has none.
TaskNotesPane* taskNotesOf(ProjectView& view);
// The view's code strip; null when the view has none.
CodeSelectorPane* codeStripOf(ProjectView& view);
// The view's resource assignments pane; null when the view has none.
class ResourceAssignmentPane;
ResourceAssignmentPane* assignmentsOf(ProjectView& view);
// The view's panes whose cells are typed into in place.
std::vector<CellTypingPane*> cellPanesOf(ProjectView& view);
