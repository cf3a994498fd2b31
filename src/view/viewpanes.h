// The docked panes of a project window and the window below the chart come
// from libraries above the view (the activity editor, the code selector,
// the relationship panels, the resource windows). The view asks a factory
// for them; those libraries install their own factory at start-up, and the
// default one gives plain panels, so the window tree and the panes exist
// without them.
#pragma once

#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

class ProjectView;
class wxWindow;

class ViewPaneFactory {
public:
    virtual ~ViewPaneFactory() = default;

    // The activity-code selector (pane "acs").
    virtual wxWindow* createCodeSelector(wxWindow* parent, ProjectView& view);
    // The activity editor, placed in the editor scroller (pane "ae").
    virtual wxWindow* createActivityEditor(wxWindow* parent, ProjectView& view);
    // The text editor of network loose texts (pane "loosetext").
    virtual wxWindow* createLooseTextEditor(wxWindow* parent, ProjectView& view);
    // The predecessor or successor panel (panes "pred" and "succ").
    virtual wxWindow* createRelationshipPanel(wxWindow* parent, ProjectView& view, bool successors);
    // "Allocate Resources" (pane "resources").
    virtual wxWindow* createResourceAssignment(wxWindow* parent, ProjectView& view);
    // "Task Notes" (pane "tasknotes").
    virtual wxWindow* createTaskNotes(wxWindow* parent, ProjectView& view);
    // The resource utilisation window below the chart.
    virtual wxWindow* createResourceUtilization(wxWindow* parent, ProjectView& view);

protected:
    // A plain panel of the given name and size.
    static wxWindow* plainPanel(wxWindow* parent, const wxString& name,
                                const wxSize& size = wxDefaultSize);
};

// What the view asks of its loose text editor pane, whatever library made
// it: to load the view's current loose text (committing the edits of the
// text it showed before), to take the keyboard focus, and to make the
// typing it has not kept yet one step of the history before the history
// is walked.
class LooseTextPane {
public:
    virtual ~LooseTextPane() = default;
    virtual void loadCurrentText() = 0;
    virtual void focusText() = 0;
    // False when the history did not keep the step.
    virtual bool commitTyping() = 0;
    // Whether the text shown holds typing not kept as a step yet; dropping
    // it puts the text back as it was loaded.
    virtual bool holdsTyping() const = 0;
    virtual void dropTyping() = 0;
};

// A docked pane that shows something of the view's focused activity (its
// relationships, its notes) and fills itself again whenever the view
// refreshes its side panels.
class RefreshedPane {
public:
    virtual ~RefreshedPane() = default;
    virtual void refreshPane() = 0;
};

// The factory the views use; never null.
ViewPaneFactory& viewPaneFactory();
// Installs another factory (null restores the default).
void setViewPaneFactory(std::unique_ptr<ViewPaneFactory> factory);
