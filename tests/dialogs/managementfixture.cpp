/*
 * Sets up the state the management dialog tests start from and stands in for the user's work on
 * lists and the file chooser. A test opens a project, adds storepoints or saves a second project
 * to import, then drives the dialogs. The list helpers build on one another: rowOf finds a row,
 * selectRow selects it, and endLabelEdit acts on whichever row is then selected.
 */
#include "managementfixture.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "base/text.h"
#include "dialogs/otherprojectfile.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "view/projectview.h"

namespace mgmt {

Opened openProject(dialogtest::DialogShell& shell)
{
    Opened o;
    o.document = shell.newProject(
        NewProjectChoice{"Depot", "Bus depot", boost::gregorian::date(2024, 3, 4), "5 Day"});
    o.view = dialogtest::DialogShell::viewOf(o.document);
    o.project = o.document->getProject();
    // Clears the flag last, so a later IsModified reflects what the test did and not the setup.
    o.document->Modify(false);
    return o;
}

StorepointPtr addStorepoint(ProjectData& project, const wxString& name,
                            const boost::posix_time::ptime& created)
{
    const StorepointPtr storepoint = project.createStorepoint(name, true);
    storepoint->creationTime() = created;
    storepoint->dataDate = created;
    return storepoint;
}

bool saveProject(const wxString& path, const std::function<void(ProjectData&)>& fill)
{
    ProjectData project;
    fill(project);
    ProjectSerializer writer(project);
    return writer.save(boost::filesystem::path(qrv::toUtf8(path)));
}

ChooseFile::ChooseFile(const wxString& path)
{
    // The lambda keeps its own copy of the path, so the caller's string may go away before the
    // guard does.
    setOtherProjectFileChooser([path](wxWindow*) { return path; });
}

ChooseFile::~ChooseFile()
{
    // Clears the chooser instead of putting back an earlier one, so guards must not be nested.
    setOtherProjectFileChooser({});
}

void selectRow(wxListCtrl& list, long row)
{
    // Rows other than the wanted one are deselected, so passing -1 clears the selection. The state
    // mask leaves focus untouched.
    for (long i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, i == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    dialogtest::pump();
}

long rowOf(const wxListCtrl& list, const wxString& text)
{
    for (long i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i) == text)
            return i;
    return -1;
}

bool endLabelEdit(wxListCtrl& list, const wxString& label, bool cancelled)
{
    // As the list does: the edit begins on the row, then ends there.
    const long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, list.GetId());
    begin.SetEventObject(&list);
    begin.m_itemIndex = row;
    list.GetEventHandler()->ProcessEvent(begin);
    wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, list.GetId());
    event.SetEventObject(&list);
    event.m_item.SetText(label);
    event.m_itemIndex = row;
    event.SetEditCanceled(cancelled);
    list.GetEventHandler()->ProcessEvent(event);
    dialogtest::pump();
    // ProcessEvent runs the handlers before it returns, so a veto is already recorded in the event
    // here.
    return !event.IsAllowed();
}

}  // namespace mgmt
