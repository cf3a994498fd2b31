// What the shell asks of a project's view: the main frame's toolbar and
// View menu follow it, and Escape drops its mouse action. The project view
// proper lives in a library above this one and derives from this class.
#pragma once

#include <optional>

#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/string.h>

#include "layout/layoutsettings.h"

class ProjectViewBase : public wxView {
public:
    // Whether the docked pane of that name ("ae", "acs", "pred", "succ",
    // "resources", "tasknotes") is shown.
    virtual bool isPaneShown(const wxString& pane) const = 0;
    virtual bool isResourceGraphShown() const = 0;
    // The view is stepping through the schedule checker's findings.
    virtual bool isCheckingMode() const = 0;
    // 0 while the Edit tool is on, else the drawing tool (1 activity,
    // 2 text, 3 image).
    virtual int currentTool() const = 0;
    // The view's View menu; null while it has none.
    virtual wxMenu* viewMenu() const = 0;

    // What the active layout shows: 0 bar chart, 1 network diagram, and its
    // relationship display switches.
    virtual int layoutViewType() const = 0;
    virtual bool layoutShowsRelationships() const = 0;
    virtual bool layoutShowsNonDrivingRelationships() const = 0;

    // When a mouse action of this view is in progress: releases every
    // mouse capture its windows hold, drops the action and answers true.
    virtual bool dropMouseAction() = 0;

    // The scroll and zoom state of this view, written with the layouts when
    // the project is saved; none while the view cannot tell.
    virtual std::optional<ViewSettings> viewSettings() const { return std::nullopt; }

    // What the user typed into the view's fields and has not applied yet:
    // the document counts it as a change (Save is offered, closing asks),
    // keeps it before it saves, and drops it when the user closes without
    // saving.
    virtual bool holdsTyping() const { return false; }
    // Applies it; false, after telling the user why, when a field refuses
    // it (it then stays as typed).
    virtual bool keepTyping() { return true; }
    // Applies what the panes of activities (the activity editor with its
    // task notes, the code strip, the resource assignments) hold typed,
    // before a command made elsewhere changes the project; false, after
    // telling the user why, when a pane refuses it.
    virtual bool keepPaneTyping() { return true; }
    virtual void dropTyping() {}

    // Gives the keys back to the control of this project that last held
    // them (or the project's home) once the events on their way are
    // handled: a window over the project closed or failed.
    virtual void restoreKeysSoon() {}

private:
    wxDECLARE_ABSTRACT_CLASS(ProjectViewBase);
};
