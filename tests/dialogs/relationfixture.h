// A project window with a few activities for the relationship panes and
// dialogs: finding the panes, selecting activities as a click would, and
// reading the undo history.
#pragma once

#include <vector>

#include <wx/string.h>

#include "model/activity.h"
#include "schedulefixture.h"

class PredSuccPanel;
class TaskNotes;

namespace relationtest {

class RelationFixture {
public:
    RelationFixture();

    Activity* add(const wxString& id, Activity::Type type = Activity::Task,
                  const wxString& description = "");
    // Selects exactly these activities (the first focused) and lets the
    // side panels follow.
    void select(const std::vector<const Activity*>& activities);
    PredSuccPanel* panel(bool predecessors) const;
    TaskNotes* notes() const;
    // Names of the undoable commands, oldest first.
    std::vector<wxString> history() const;
    // Links of `a` to `b`, by type name ("Finish to Start", ...).
    std::vector<wxString> typesBetween(const Activity* a, const Activity* b) const;

    dialogtest::DialogShell shell;
    dialogtest::Opened o;
};

}  // namespace relationtest
