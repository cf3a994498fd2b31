/*
 * Hands out the factory that builds the view's panes: the one last installed, or a plain fallback
 * whose panes are empty wxPanels differing in name and size.
 */
#include "view/viewpanes.h"

#include <wx/panel.h>

namespace {

std::unique_ptr<ViewPaneFactory>& installed()
{
    // Built at the first call, so installing from another file's static initialiser does not
    // depend on initialisation order.
    static std::unique_ptr<ViewPaneFactory> factory;
    return factory;
}

}  // namespace

wxWindow* ViewPaneFactory::plainPanel(wxWindow* parent, const wxString& name, const wxSize& size)
{
    // The parent owns the panel and destroys it with its other children.
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, name);
}

wxWindow* ViewPaneFactory::createCodeSelector(wxWindow* parent, ProjectView&)
{
    return plainPanel(parent, "panel");
}

wxWindow* ViewPaneFactory::createActivityEditor(wxWindow* parent, ProjectView&)
{
    wxWindow* editor = plainPanel(parent, "panel");
    // An empty panel has no children to size it by; the minimum keeps sizers from collapsing it.
    editor->SetMinSize(wxSize(200, 60));
    return editor;
}

wxWindow* ViewPaneFactory::createLooseTextEditor(wxWindow* parent, ProjectView&)
{
    return plainPanel(parent, "panel");
}

wxWindow* ViewPaneFactory::createRelationshipPanel(wxWindow* parent, ProjectView&, bool)
{
    return plainPanel(parent, "panel", wxSize(400, 300));
}

wxWindow* ViewPaneFactory::createResourceAssignment(wxWindow* parent, ProjectView&)
{
    return plainPanel(parent, "Allocate Resources", wxSize(400, 300));
}

wxWindow* ViewPaneFactory::createTaskNotes(wxWindow* parent, ProjectView&)
{
    return plainPanel(parent, "Task Notes", wxSize(400, 300));
}

wxWindow* ViewPaneFactory::createResourceUtilization(wxWindow* parent, ProjectView&)
{
    return plainPanel(parent, "resourceutilizationwindow");
}

ViewPaneFactory& viewPaneFactory()
{
    static ViewPaneFactory plain;
    return installed() ? *installed() : plain;
}

void setViewPaneFactory(std::unique_ptr<ViewPaneFactory> factory)
{
    // Destroys the factory installed before, so references to it from viewPaneFactory() dangle;
    // null brings the plain one back.
    installed() = std::move(factory);
}
