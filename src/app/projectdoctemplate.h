// The one document template: project files ("*.qvx") open as
// ProjectDocument. Its views come from a factory, since the project view is
// built in a library above this one; without a factory a plain view stands
// in.
#pragma once

#include <functional>

#include <wx/docview.h>

class ProjectViewBase;

class ProjectDocTemplate : public wxDocTemplate {
public:
    using ViewFactory = std::function<ProjectViewBase*()>;

    ProjectDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                       const wxString& dir, const wxString& ext, const wxString& docTypeName,
                       const wxString& viewTypeName, wxClassInfo* docClassInfo, long flags);

    void setViewFactory(ViewFactory factory) { viewFactory_ = std::move(factory); }

protected:
    wxView* DoCreateView() override;

private:
    ViewFactory viewFactory_;
};
