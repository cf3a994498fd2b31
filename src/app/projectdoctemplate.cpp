/*
 * Creates the views of project documents through a replaceable factory, with BasicProjectView as
 * both the fallback and the view class given to the base template.
 */
#include "app/projectdoctemplate.h"

#include "app/basicprojectview.h"

ProjectDocTemplate::ProjectDocTemplate(wxDocManager* manager, const wxString& description,
                                       const wxString& filter, const wxString& dir,
                                       const wxString& ext, const wxString& docTypeName,
                                       const wxString& viewTypeName, wxClassInfo* docClassInfo,
                                       long flags)
    : wxDocTemplate(manager, description, filter, dir, ext, docTypeName, viewTypeName, docClassInfo,
                    CLASSINFO(BasicProjectView), flags)
{
}

wxView* ProjectDocTemplate::DoCreateView()
{
    // A null from the factory is returned as it is; the plain view is not tried.
    if (viewFactory_)
        return viewFactory_();
    return new BasicProjectView;
}
