/*
 * Puts the real activity editor and code selector into project windows and gives tests short ways
 * to drive them. An `EditorPanes` object must exist before a document is opened, because the
 * windows get their panes from the factory it installs; `panesOf` then collects the view and its
 * panes for an open document. Selections and key presses end by pumping events, so callers can
 * check the result at once.
 */
#include "editorfixture.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "editor/codeselector.h"
#include "editor/editactivity.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewpanes.h"

namespace edtest {

namespace {

class Panes : public ViewPaneFactory {
public:
    wxWindow* createActivityEditor(wxWindow* parent, ProjectView& view) override
    {
        return new EditActivity(parent, view);
    }
    wxWindow* createCodeSelector(wxWindow* parent, ProjectView& view) override
    {
        return new ActivityCodeSelector(&view, parent);
    }
};

// Searches depth first, the window itself before its children, and gives null when the tree holds
// no selector.
ActivityCodeSelector* findSelector(wxWindow* window)
{
    if (auto* selector = dynamic_cast<ActivityCodeSelector*>(window))
        return selector;
    for (wxWindow* child : window->GetChildren())
        if (ActivityCodeSelector* found = findSelector(child))
            return found;
    return nullptr;
}

}  // namespace

EditorPanes::EditorPanes()
{
    setViewPaneFactory(std::make_unique<Panes>());
}

EditorPanes::~EditorPanes()
{
    // Removes the process-wide factory, so windows opened later no longer get these panes.
    setViewPaneFactory(nullptr);
}

wxCommandProcessor& Opened::commands() const
{
    return *document->GetCommandProcessor();
}

void Opened::select(std::initializer_list<wxString> ids) const
{
    auto selection = view->getSelection();
    selection->clear();
    for (const wxString& id : ids)
        selection->select(view->activityManager()->findActivity(id));
    // The selection is changed first and the views told once, after the last activity.
    view->updateViews(0x1800);
    pvtest::pump();
}

Opened panesOf(ProjectDocument* document)
{
    Opened o;
    o.document = document;
    o.view = pvtest::ViewShell::viewOf(document);
    // Without a view the panes stay null; callers must check before using them.
    if (!o.view)
        return o;
    o.editor = dynamic_cast<EditActivity*>(o.view->getEditor());
    o.codes = findSelector(o.view->getFrameWindow());
    return o;
}

bool pressKey(wxWindow& window, int keyCode, bool control)
{
    // Sends a key-down without a character event, so it triggers key handlers but types no text.
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.m_controlDown = control;
    event.SetEventObject(&window);
    event.SetId(window.GetId());
    const bool handled = window.GetEventHandler()->ProcessEvent(event);
    pvtest::pump();
    return handled;
}

void screenshot(wxWindow& window, const std::string& name)
{
    qvtest::saveScreenshot(window, name);
}

const char* samplePath()
{
    return QV_SAMPLES_DIR "/riverside-clinic.qvx";
}

}  // namespace edtest
