#include "dialogs/managestorepointsdlg.h"

#include <map>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <boost/uuid/nil_generator.hpp>

#include "chart/schedulevisualizer.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/createstorepoint.h"
#include "dialogs/deletestorepointdlg.h"
#include "dialogs/importstorepointsdlg.h"
#include "layout/layoutdata.h"
#include "view/projectview.h"

namespace {

enum {
    ID_MS_LIST = 10001,
    ID_MS_CREATE = 10002,
    ID_MS_DELETE = 10003,
    ID_MS_RENAME = 10004,
    ID_MS_IMPORT = 10005,
    ID_MS_MAKE_ACTIVE = 10007,
    ID_MS_TRACK_NEWEST = 10010,
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ManageStorepointsDlg, ItemManagerDlg);

wxBEGIN_EVENT_TABLE(ManageStorepointsDlg, ItemManagerDlg)
    EVT_LIST_COL_CLICK(ID_MS_LIST, ManageStorepointsDlg::onColumnClick)
        EVT_CHECKBOX(ID_MS_TRACK_NEWEST, ManageStorepointsDlg::onTrackNewest) wxEND_EVENT_TABLE()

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
    top->Add(createListRow({ID_MS_LIST, ID_MS_CREATE, ID_MS_DELETE, ID_MS_RENAME, ID_MS_MAKE_ACTIVE,
                            ID_MS_IMPORT},
                           wxSize(300, 200), true),
             1, wxEXPAND);
    trackNewest_ = new wxCheckBox(
        this, ID_MS_TRACK_NEWEST,
        _("Always make the newest storepoint the active storepoint for this layout"));
    top->Add(trackNewest_, 0, wxALL, 5);
    addCloseButton(top);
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

bool ManageStorepointsDlg::makeActiveOffered() const
{
    const LayoutData* layout = view_->project()->activeLayout();
    return !(layout && layout->trackNewest());
}

void ManageStorepointsDlg::updateViews()
{
    view_->updateViews(UpdateMask::RowsChanged);
}

// The manager changes the project at once and records no command: the
// document is marked changed, so that the title shows it and Save is
// offered, not only the question at closing that the layout's own flag
// brings.
void ManageStorepointsDlg::markChanged()
{
    if (wxDocument* document = view_->GetDocument())
        document->Modify(true);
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
    focusAfterNested(create_);
}

void ManageStorepointsDlg::onDelete(wxCommandEvent&)
{
    const StorepointPtr storepoint = selectedStorepoint();
    if (!storepoint)
        return;
    DeleteStorepointDlg dialog(storepoint, this, 10006, _("Delete Storepoint"));
    if (dialog.ShowModal() == wxID_OK) {
        view_->project()->removeStorepoint(storepoint);
        markChanged();
        updateViews();
        refreshList();
    }
    focusAfterNested(delete_);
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
    markChanged();
    updateViews();
    // The list refills after the edit has ended; the control is still
    // inside its own edit handling here.
    event.Veto();
    const auto address = reinterpret_cast<wxUIntPtr>(storepoint.get());
    CallAfter([this, address] {
        refreshList();
        ringRowOf(address);
    });
}

void ManageStorepointsDlg::onMakeActive(wxCommandEvent&)
{
    const StorepointPtr storepoint = selectedStorepoint();
    LayoutData* layout = view_->project()->activeLayout();
    if (!storepoint || !layout)
        return;
    const bool another = storepoint != layout->getStorepoint();
    layout->replaceStorepoint(layout->getStorepoint(), storepoint);
    layout->setModified(true);
    if (another)
        markChanged();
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
    const StorepointPtr shown = layout->getStorepoint();
    const bool before = layout->trackNewest();
    layout->setTrackNewest(trackNewest_->GetValue());
    layout->setModified(true);
    if (layout->trackNewest() != before || layout->getStorepoint() != shown)
        markChanged();
    updateViews();
    refreshList();
    updateButtons();
}

void ManageStorepointsDlg::onImport(wxCommandEvent&)
{
    std::vector<StorepointPtr> chosen;
    const std::unique_ptr<ProjectData> other = chooseImported(
        10008, _("Import Storepoints"), &ImportStorepointsDlg::checkedStorepoints, chosen);
    if (!other)
        return;
    adoptImportedStorepoints(*view_->project(), chosen);
    markChanged();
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
