/*
 * Gives a document's view its MDI child window on creation, provided the application and its main
 * frame exist, and deactivates the view once closing is accepted.
 */
#include "app/basicprojectview.h"

#include <wx/docmdi.h>

#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"

wxIMPLEMENT_ABSTRACT_CLASS(ProjectViewBase, wxView);
wxIMPLEMENT_DYNAMIC_CLASS(BasicProjectView, ProjectViewBase);

bool BasicProjectView::OnCreate(wxDocument* document, long /*flags*/)
{
    QuorviaApp* app = quorviaAppIfAny();
    if (!app || !app->mainFrame())
        return false;
    wxDocMDIChildFrame* frame = app->createChildFrame(document, this);
    SetFrame(frame);
    frame->Show();
    Activate(true);
    app->mainFrame()->updateToolbar(this);
    return true;
}

bool BasicProjectView::OnClose(bool deleteWindow)
{
    // A refused close returns here, leaving the view active.
    if (!wxView::OnClose(deleteWindow))
        return false;
    // The framework destroys the project window with the view.
    Activate(false);
    return true;
}
