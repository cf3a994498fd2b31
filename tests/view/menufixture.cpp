/*
 * Drives an open project view for tests and reads back what changed. Commands go into the event
 * handler of the view's frame, while selections are written straight into the view's selection
 * object. Results are read from the organization, the selection and the document's command
 * processor. Sample::ok() must hold before its view is handed to the functions, which take it by
 * reference.
 */
#include "menufixture.h"

#include <wx/cmdproc.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace menutest {

namespace {

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";

}  // namespace

SampleShell::SampleShell() : ViewShell(Options{boost::gregorian::date(2025, 5, 19), true})
{
}

ProjectDocument* SampleShell::openSample()
{
    return open(wxString::FromUTF8(kSample));
}

Sample::Sample(SampleShell& shell)
{
    document = shell.openSample();
    view = pvtest::ViewShell::viewOf(document);
    // Without a view the schedule stays null, so that ok() is false.
    schedule = view ? view->activityManager() : nullptr;
}

bool send(ProjectView& view, int id)
{
    // The menu bar shown is the active project window's.
    CustomMDIChildFrame* frame = view.getFrameWindow();
    if (frame->GetMDIParent()->GetActiveChild() != frame) {
        frame->Activate();
        view.Activate(true);
        // Pending activation events run before the command is sent.
        pvtest::pump();
    }
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    const bool taken = frame->GetEventHandler()->ProcessEvent(event);
    // Work the handler queued runs here, so that callers can check the outcome at once.
    pvtest::pump();
    return taken;
}

std::vector<wxString> rows(const ProjectView& view)
{
    std::vector<wxString> ids;
    if (const Organization* organization = view.getOrganization())
        for (const Activity* a : organization->getActivities())
            ids.push_back(a->getId());
    return ids;
}

void select(ProjectView& view, const std::vector<wxString>& ids)
{
    auto selection = view.getSelection();
    selection->clear();
    for (const wxString& id : ids)
        selection->select(view.activityManager()->findActivity(id));
    view.updateViews(0x1800);
}

void select(ProjectView& view, std::initializer_list<wxString> ids)
{
    // The explicit vector picks the other overload; passing ids on as it is would call this one
    // again without end.
    select(view, std::vector<wxString>(ids));
}

std::vector<wxString> selected(const ProjectView& view)
{
    std::vector<wxString> ids;
    for (const Activity* a : *view.getSelection())
        ids.push_back(a->getId());
    return ids;
}

wxString focused(const ProjectView& view)
{
    const Activity* focus = view.getSelection()->focusedActivity();
    return focus ? focus->getId() : wxString();
}

wxCommandProcessor& commands(const ProjectView& view)
{
    return *view.GetDocument()->GetCommandProcessor();
}

std::vector<wxString> history(const ProjectView& view)
{
    std::vector<wxString> names;
    const wxList& list = commands(view).GetCommands();
    // Undone commands stay in the list until a new one is submitted, so their names are included.
    for (auto node = list.GetFirst(); node; node = node->GetNext())
        names.push_back(static_cast<const wxCommand*>(node->GetData())->GetName());
    return names;
}

}  // namespace menutest
