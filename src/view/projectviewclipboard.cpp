// Cut, Copy and Paste of activities through the system clipboard, as one
// bundle that carries the selected rows with their relationships, codes,
// resources, calendars and network lines into this or another project.
//
// The toolbar and the Edit menu work on the selected activities even while
// a text field has the keyboard focus (a click on a tool leaves the focus
// where it was). Ctrl+X, Ctrl+C and Ctrl+V typed in a text field are the
// field's own: the field handles them before the menu's accelerators, so
// they never reach these commands.
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/log.h>
#include <wx/window.h>

#include <glog/logging.h>

#include "app/quorviaapp.h"
#include "base/text.h"
#include "command/activitybundle.h"
#include "command/activitydeletecommand.h"
#include "command/activityselection.h"
#include "command/pasteactivitycommand.h"
#include "command/pasteoptions.h"
#include "command/simpleactivitydataobject.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "view/projectview.h"

bool ProjectView::copySelection(bool cut)
{
    ActivityManager* schedule = activityManager();
    Organization* organization = getOrganization();
    if (!schedule || !organization || !selection_)
        return false;

    wxClipboardLocker locker;
    if (!locker) {
        wxLogError("Can't open the clipboard");
        return false;
    }
    wxTheClipboard->Clear();
    // Both show their progress while they walk the rows; a copy names only
    // its second stage, so the caption of an earlier command does not stay.
    setProgressText(cut ? wxString("Cutting (activities)") : wxString());
    showProgress();

    // The rows the view shows, in their order: a selected activity that a
    // filter hides is not copied.
    const std::vector<const Activity*> rows = organization->getActivities();
    setProgressRange(static_cast<int>(rows.size() * 3));
    setProgress(0);
    const NetworkLineMap& lines = networkLines();
    int32_t nextLine = maxNetworkLine();
    std::vector<const Activity*> sources;
    NetworkLineMap copiedLines;
    int counter = 0;
    for (const Activity* row : rows) {
        if (selection_->isSelected(row)) {
            sources.push_back(row);
            // An activity without a line takes the next one past the last,
            // as the diagram would place it; the layout is not changed.
            const auto line = lines.find(row->getId());
            copiedLines[row->getId()] = line != lines.end() ? line->second : ++nextLine;
        }
        setProgress(++counter);
    }
    setProgressText(cut ? "Cutting (relationships)" : "Copying (relationships)");
    setProgress(counter);

    ActivityBundle bundle = bundleActivities(*schedule, sources, copiedLines);
    wxTheClipboard->AddData(new SimpleActivityDataObject(std::move(bundle)));

    if (cut) {
        if (wxDocument* document = GetDocument())
            if (wxCommandProcessor* commands = document->GetCommandProcessor())
                commands->Submit(new ActivityDeleteCommand(sources, this), true);
    }
    hideProgress();
    return true;
}

void ProjectView::onCopy(wxCommandEvent&)
{
    copySelection(false);
}

void ProjectView::onCut(wxCommandEvent&)
{
    copySelection(true);
}

void ProjectView::onPaste(wxCommandEvent&)
{
    wxClipboardLocker locker;
    if (!locker) {
        wxLogError("Can't open the clipboard");
        return;
    }
    SimpleActivityDataObject data;
    const bool read =
        wxTheClipboard->IsSupported(activityDataFormat()) && wxTheClipboard->GetData(data);
    if (!read) {
        if (!data.readError().empty())
            LOG(WARNING) << "Clipboard data not pasted: " << qrv::toUtf8(data.readError());
        wxLogStatus("No activities on the clipboard.");
        return;
    }
    if (data.bundle().activities.empty())
        return;
    wxDocument* document = GetDocument();
    wxCommandProcessor* commands = document ? document->GetCommandProcessor() : nullptr;
    if (!commands)
        return;
    // The user chooses how the activities are named and what comes with
    // them; without the dialog, the defaults (new identifiers after the
    // source's, everything else pasted along).
    PasteOptions options;
    const QuorviaApp* app = quorviaAppIfAny();
    if (app && app->hooks().askPasteOptions &&
        !app->hooks().askPasteOptions(wxTheApp->GetTopWindow(), options))
        return;
    commands->Submit(new PasteActivityCommand(data.bundle(), options, this), true);
}
