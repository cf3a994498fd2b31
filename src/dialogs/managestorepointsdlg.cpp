#include "dialogs/managestorepointsdlg.h"

#include <map>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <boost/uuid/nil_generator.hpp>

#include "chart/schedulevisualizer.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/createstorepoint.h"
#include "dialogs/deletestorepointdlg.h"
#include "dialogs/importstorepointsdlg.h"
#include "dialogs/otherprojectfile.h"
#include "layout/layoutdata.h"
#include "view/projectview.h"

namespace {

enum {
    ID_LIST = 10001,
    ID_CREATE = 10002,
    ID_DELETE = 10003,
    ID_RENAME = 10004,
    ID_IMPORT = 10005,
    ID_MAKE_ACTIVE = 10007,
    ID_TRACK_NEWEST = 10010,
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ManageStorepointsDlg, wxDialog);

wxBEGIN_EVENT_TABLE(ManageStorepointsDlg, wxDialog)
    EVT_LIST_ITEM_SELECTED(ID_LIST, ManageStorepointsDlg::onSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ID_LIST, ManageStorepointsDlg::onSelectionChanged)
    EVT_LIST_END_LABEL_EDIT(ID_LIST, ManageStorepointsDlg::onEndLabelEdit)
    EVT_LIST_COL_CLICK(ID_LIST, ManageStorepointsDlg::onColumnClick)
    EVT_BUTTON(ID_CREATE, ManageStorepointsDlg::onCreate)
    EVT_BUTTON(ID_DELETE, ManageStorepointsDlg::onDelete)
    EVT_BUTTON(ID_RENAME, ManageStorepointsDlg::onRename)
    EVT_BUTTON(ID_MAKE_ACTIVE, ManageStorepointsDlg::onMakeActive)
    EVT_BUTTON(ID_IMPORT, ManageStorepointsDlg::onImport)
    EVT_CHECKBOX(ID_TRACK_NEWEST, ManageStorepointsDlg::onTrackNewest)
wxEND_EVENT_TABLE()

ManageStorepointsDlg::ManageStorepointsDlg() = default;

ManageStorepointsDlg::ManageStorepointsDlg(ProjectView* view, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
    : view_(view)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    insertStorepointColumns(*list_);
    const ProjectData& project = *view_->project();
    kept_.assign(project.storepointSet().begin(), project.storepointSet().end());
    refreshList();
    if (LayoutData* layout = project.activeLayout())
        trackNewest_->SetValue(layout->trackNewest());
    updateButtons();
}

void ManageStorepointsDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    list_ = new wxListView(this, ID_LIST, wxDefaultPosition, wxSize(300, 200),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS);
    row->Add(list_, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    create_ = new wxButton(this, ID_CREATE, _("Create"));
    delete_ = new wxButton(this, ID_DELETE, _("Delete"));
    rename_ = new wxButton(this, ID_RENAME, _("Rename"));
    makeActive_ = new wxButton(this, ID_MAKE_ACTIVE, _("Make Active"));
    import_ = new wxButton(this, ID_IMPORT, _("Import"));
    for (wxButton* button : {create_, delete_, rename_, makeActive_, import_})
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 5);
    buttons->AddStretchSpacer();
    row->Add(buttons, 0, wxEXPAND | wxALL, 5);
    top->Add(row, 1, wxEXPAND);
    trackNewest_ = new wxCheckBox(
        this, ID_TRACK_NEWEST,
        _("Always make the newest storepoint the active storepoint for this layout"));
    top->Add(trackNewest_, 0, wxALL, 5);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(new wxButton(this, wxID_OK, _("&Close")));
    standard->Realize();
    top->Add(standard, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

StorepointPtr ManageStorepointsDlg::selectedStorepoint() const
{
    const long row = list_->GetFirstSelected();
    if (row < 0)
        return nullptr;
    return storepointAt(*view_->project(), list_->GetItemData(row));
}

void ManageStorepointsDlg::refreshList()
{
    fillStorepointList(*list_, *view_->project(), order_);
    updateButtons();
}

void ManageStorepointsDlg::updateButtons()
{
    const int rows = list_->GetItemCount();
    const bool selected = list_->GetFirstSelected() >= 0;
    const LayoutData* layout = view_->project()->activeLayout();
    const bool tracking = layout && layout->trackNewest();
    delete_->Enable(rows >= 2 && selected);
    rename_->Enable(rows >= 1 && selected);
    makeActive_->Enable(rows >= 1 && selected && !tracking);
}

void ManageStorepointsDlg::updateViews()
{
    view_->updateViews(UpdateMask::RowsChanged);
}

void ManageStorepointsDlg::onSelectionChanged(wxListEvent&)
{
    updateButtons();
}

void ManageStorepointsDlg::onCreate(wxCommandEvent&)
{
    StorepointPtr offered = selectedStorepoint();
    if (!offered)
        offered = view_->project()->shownStorepoint();
    {
        CreateStorepoint dialog(view_, offered, this, wxID_ANY, _("Create Storepoint"));
        dialog.ShowModal();
    }
    refreshList();
}

void ManageStorepointsDlg::onDelete(wxCommandEvent&)
{
    const StorepointPtr storepoint = selectedStorepoint();
    if (!storepoint)
        return;
    DeleteStorepointDlg dialog(storepoint, this, 10006, _("Delete Storepoint"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    view_->project()->removeStorepoint(storepoint);
    if (wxDocument* document = view_->GetDocument())
        document->Modify(true);
    updateViews();
    refreshList();
}

void ManageStorepointsDlg::onRename(wxCommandEvent&)
{
    const long row = list_->GetFirstSelected();
    if (row >= 0)
        list_->EditLabel(row);
}

void ManageStorepointsDlg::onEndLabelEdit(wxListEvent& event)
{
    const wxString label = event.GetLabel();
    if (event.IsEditCancelled() || label.empty()) {
        event.Veto();
        return;
    }
    const StorepointPtr storepoint = selectedStorepoint();
    if (!storepoint) {
        event.Veto();
        return;
    }
    storepoint->setName(label);
    if (wxDocument* document = view_->GetDocument())
        document->Modify(true);
    updateViews();
    // The list refills after the edit has ended; the control is still
    // inside its own edit handling here.
    event.Veto();
    CallAfter([this] { refreshList(); });
}

void ManageStorepointsDlg::onMakeActive(wxCommandEvent&)
{
    const StorepointPtr storepoint = selectedStorepoint();
    LayoutData* layout = view_->project()->activeLayout();
    if (!storepoint || !layout)
        return;
    layout->replaceStorepoint(layout->getStorepoint(), storepoint);
    layout->setModified(true);
    if (ScheduleVisualizer* visualizer = view_->getVisualizer()) {
        visualizer->resetOrigin();
        visualizer->clearCaches();
    }
    updateViews();
    refreshList();
}

void ManageStorepointsDlg::onTrackNewest(wxCommandEvent&)
{
    LayoutData* layout = view_->project()->activeLayout();
    if (!layout)
        return;
    layout->setTrackNewest(trackNewest_->GetValue());
    layout->setModified(true);
    updateViews();
    refreshList();
    updateButtons();
}

void ManageStorepointsDlg::onImport(wxCommandEvent&)
{
    const wxString path = chooseOtherProjectFile(this);
    if (path.empty())
        return;
    // An unreadable file is reported and offers nothing.
    const std::unique_ptr<ProjectData> other = readOtherProject(path, this, true);
    if (!other)
        return;
    std::vector<StorepointPtr> chosen;
    {
        ImportStorepointsDlg dialog(other.get(), path, this, 10008, _("Import Storepoints"));
        if (dialog.ShowModal() != wxID_OK)
            return;
        chosen = dialog.checkedStorepoints();
    }
    adoptImportedStorepoints(*view_->project(), chosen);
    if (wxDocument* document = view_->GetDocument())
        document->Modify(true);
    updateViews();
    refreshList();
}

void ManageStorepointsDlg::onColumnClick(wxListEvent& event)
{
    order_ = storepointOrderOfColumn(event.GetColumn(), order_);
    refreshList();
}

void adoptImportedStorepoints(ProjectData& project, const std::vector<StorepointPtr>& chosen)
{
    // Both maps are complete before any storepoint changes.
    std::map<const Storepoint*, boost::uuids::uuid> fresh;
    std::map<boost::uuids::uuid, const Storepoint*> byOldId;
    for (const StorepointPtr& storepoint : chosen) {
        fresh[storepoint.get()] = newStorepointIdentifier();
        byOldId[storepoint->identifier] = storepoint.get();
    }
    for (const StorepointPtr& storepoint : chosen) {
        storepoint->setProject(&project);
        const auto parent = byOldId.find(storepoint->parentIdentifier);
        const bool parentComes = parent != byOldId.end() && parent->second != storepoint.get() &&
                                 !storepoint->parentIdentifier.is_nil();
        storepoint->parentIdentifier =
            parentComes ? fresh[parent->second] : boost::uuids::nil_uuid();
        storepoint->identifier = fresh[storepoint.get()];
        project.addStorepoint(storepoint);
    }
}

void showManageStorepoints(ProjectView& view, wxWindow* parent)
{
    if (!view.project())
        return;
    ManageStorepointsDlg dialog(&view, parent, wxID_ANY, _("Manage Storepoints"));
    dialog.ShowModal();
}
