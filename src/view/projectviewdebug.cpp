// The Debug menu's Save Formatted XML: a readable copy of the project for
// the developer, written beside the document without becoming its file.
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/projectfileaccess.h"
#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "model/filetext.h"
#include "view/projectview.h"
#include "view/viewprompts.h"

void ProjectView::onSaveFormattedXml(wxCommandEvent&)
{
    QuorviaApp* app = quorviaAppIfAny();
    wxWindow* parent = app ? app->mainFrame() : nullptr;
    const std::optional<wxString> path = viewprompts::askSavePath(
        parent, "Choose XML File...", "Quorvia Project XML  (*.qvx, *.xml)|*.qvx;*.xml", "xml");
    if (path)
        saveFormattedXml(*path);
}

bool ProjectView::saveFormattedXml(const wxString& chosen)
{
    auto* document = wxDynamicCast(GetDocument(), ProjectDocument);
    ProjectFileAccess* file = document ? document->fileAccess() : nullptr;
    if (!file || chosen.empty())
        return false;
    const wxString path = withDefaultExtension(chosen, "xml");
    // Written through the file access directly: the document keeps its own
    // path, title and modified state, so later saves still go to its file.
    file->setFormattedOutput(true);
    const bool saved = file->save(*document->getProject(), path);
    file->setFormattedOutput(false);
    if (!saved)
        qrv::showMessage("Sorry, could not save file.", ProjectDocument::caption("File error"),
                         wxOK | wxICON_WARNING);
    return saved;
}
