// The storepoint manager: every storepoint of the open project, listed and
// sorted by name, data date or creation time, and created, deleted,
// renamed in place, made active or imported from another project file;
// and whether the active layout always follows the newest storepoint.
// Every action takes effect at once, as one step of the project's history;
// there is no Cancel.
#pragma once

#include <vector>

#include "command/projectshapecommand.h"
#include "dialogs/itemmanagerdlg.h"
#include "dialogs/storepointlist.h"

class ProjectView;
class wxCheckBox;

class ManageStorepointsDlg : public ItemManagerDlg {
public:
    ManageStorepointsDlg();
    ManageStorepointsDlg(ProjectView* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxString& caption = _("Manage Storepoints"),
                         const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    StorepointPtr selectedStorepoint() const;

    wxCheckBox* trackNewestBox() const { return trackNewest_; }

    // The handlers, reachable for tests that drive them as the events would.
    void onCreate(wxCommandEvent& event) override;
    void onDelete(wxCommandEvent& event) override;
    void onEndLabelEdit(wxListEvent& event) override;
    void onMakeActive(wxCommandEvent& event) override;
    void onTrackNewest(wxCommandEvent& event);
    void onImport(wxCommandEvent& event) override;
    void onColumnClick(wxListEvent& event);

private:
    void createControls();
    void fillList() override;
    // A layout that follows the newest storepoint shows no other.
    bool makeActiveOffered() const override;
    // Each action is one step of the project's history; false when it was
    // not done.
    bool submit(const wxString& name, ProjectShapeCommand::Change change);

    ProjectView* view_ = nullptr;
    StorepointOrder order_ = StorepointOrder::Creation;
    // Keeps storepoints deleted while the dialog is open alive until it
    // closes.
    std::vector<StorepointPtr> kept_;
    wxCheckBox* trackNewest_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ManageStorepointsDlg);
    wxDECLARE_EVENT_TABLE();
};

// Schedule > Manage Storepoints...
void showManageStorepoints(ProjectView& view, wxWindow* parent);

// Adds `chosen` (storepoints of a scratch project read from another file)
// to `project`: each gets a fresh identity, and a parent identity that
// points at the fresh identity of its parent when that parent comes along,
// else none. Names, dates and schedules stay as read.
void adoptImportedStorepoints(ProjectData& project, const std::vector<StorepointPtr>& chosen);
