#include "app/importtags.h"

#include <wx/docview.h>

#include "app/projectdocument.h"

namespace importtag {

wxString tagOf(Kind kind)
{
    switch (kind) {
        case Mpx:
            return kMpx;
        case MsXml:
            return kMsXml;
        case P3:
            return kP3;
        case Suretrak:
            return kSuretrak;
        case Csv:
            return kCsv;
        case Xer:
            return kXer;
        default:
            return wxString();
    }
}

}  // namespace importtag

namespace {

wxDocTemplate* projectTemplate(wxDocManager& manager)
{
    for (wxObject* object : manager.GetTemplates()) {
        auto* candidate = static_cast<wxDocTemplate*>(object);
        wxClassInfo* info = candidate->GetDocClassInfo();
        if (info && info->IsKindOf(CLASSINFO(ProjectDocument)))
            return candidate;
    }
    return nullptr;
}

}  // namespace

ProjectDocument* createImportedDocument(wxDocManager& manager, const ImportRequest& request)
{
    const wxString name = importtag::tagOf(request.kind);
    wxDocTemplate* projects = projectTemplate(manager);
    if (name.empty() || !projects)
        return nullptr;

    // The steps of the document manager's creation of a new document, with
    // the request handed over before the document is asked to create
    // itself.
    auto* document = new ProjectDocument;
    document->setImportRequest(request);
    if (!projects->InitDocument(document, name, wxDOC_NEW | wxDOC_SILENT))
        return nullptr;  // discarded by the template
    document->SetDocumentName(projects->GetDocumentName());
    if (!document->OnNewDocument()) {
        document->DeleteAllViews();
        return nullptr;
    }
    document->Activate();
    return document;
}
