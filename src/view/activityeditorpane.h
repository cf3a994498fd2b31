// What the view asks of the docked activity editor and the activity-code
// selector. Both come from libraries above the view (through the pane
// factory); their windows implement these interfaces, and the view finds
// them with a cast, so a plain panel standing in for a pane simply offers
// nothing.
#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

#include "command/activityselection.h"

class wxCommandEvent;
class wxKeyEvent;
class wxWindow;

class ActivityEditorPane {
public:
    virtual ~ActivityEditorPane() = default;

    // Focuses the editor's field of the table column `field` and, when a
    // key started the edit, types it into that field.
    virtual void startEditing(const FocusedField& field, wxKeyEvent* key) = 0;
    // Applies an edit the user has not applied yet.
    virtual void applyChanges() = 0;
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
};

// The window (or the first of its children) that implements the interface;
// null when none does.
ActivityEditorPane* activityEditorPane(wxWindow* window);
CodeSelectorPane* codeSelectorPane(wxWindow* window);
