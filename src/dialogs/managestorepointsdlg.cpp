/*
 * Shows the storepoints of the open project in a list and turns each action into a function that
 * changes the project. The handlers take their storepoint from a list row, wrap the change in a
 * lambda and pass it to submit, which hands it to submitShapeChange. They then refill the list
 * from the project instead of editing rows themselves, so the rows show what the project holds
 * whether or not the change was made. Renaming differs: its refill waits until the list control
 * has left its own edit handling.
 */
#include "dialogs/managestorepointsdlg.h"

#include <map>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <boost/uuid/nil_generator.hpp>

#include "dialogs/createstorepoint.h"
#include "dialogs/deletestorepointdlg.h"
#include "dialogs/importstorepointsdlg.h"
#include "dialogs/shapecommit.h"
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

// The table chains to that of ItemManagerDlg, so an event without an entry here is looked up
// there.
wxBEGIN_EVENT_TABLE(ManageStorepointsDlg, ItemManagerDlg)
    EVT_LIST_COL_CLICK(ID_MS_LIST, ManageStorepointsDlg::onColumnClick)
        EVT_CHECKBOX(ID_MS_TRACK_NEWEST, ManageStorepointsDlg::onTrackNewest) wxEND_EVENT_TABLE()

            ManageStorepointsDlg::ManageStorepointsDlg() = default;

// Needs a view with an open project, because the project is dereferenced without a test;
// showManageStorepoints checks that first. The controls must exist before the columns are inserted
// and the list is filled.
ManageStorepointsDlg::ManageStorepointsDlg(ProjectView* view, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
    : view_(view)
{
    // Command events that the dialog does not handle stop here instead of travelling on to the
    // parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    insertStorepointColumns(*list_);
    const ProjectData& project = *view_->project();
    // The copy is made once, on opening. A storepoint held here keeps its address, so a new one
    // cannot turn up at the address of a deleted one while onCreate compares rows by address.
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

// GetFirstSelected answers -1 when no row is selected, which becomes a null pointer; the handlers
// that need a storepoint test for it. Otherwise the row's item data leads back to the storepoint,
// so the sort order does not matter.
StorepointPtr ManageStorepointsDlg::selectedStorepoint() const
{
    const long row = list_->GetFirstSelected();
    if (row < 0)
        return nullptr;
    return storepointAt(*view_->project(), list_->GetItemData(row));
}

void ManageStorepointsDlg::fillList()
{
    fillStorepointList(*list_, *view_->project(), order_);
}

bool ManageStorepointsDlg::makeActiveOffered() const
{
    const LayoutData* layout = view_->project()->activeLayout();
    return !(layout && layout->trackNewest());
}

// The handlers here do not read the result: they refresh from the project afterwards, and a change
// that was not made simply shows the old state.
bool ManageStorepointsDlg::submit(const wxString& name, ProjectShapeCommand::Change change)
{
    return submitShapeChange(*view_, name, std::move(change), ShapeRefresh::Storepoints);
}

void ManageStorepointsDlg::onCreate(wxCommandEvent&)
{
    StorepointPtr offered = selectedStorepoint();
    if (!offered)
        offered = view_->project()->shownStorepoint();
    // The addresses are taken before the nested dialog opens, so that the new row can be found by
    // comparison afterwards. The answer of ShowModal is therefore not needed.
    const std::set<wxUIntPtr> before = rowAddresses();
    {
        CreateStorepoint dialog(view_, offered, this, wxID_ANY, _("Create Storepoint"));
        dialog.ShowModal();
    }
    refreshList();
    chooseRowMadeSince(before);
    focusAfterNested(create_);
}

void ManageStorepointsDlg::onDelete(wxCommandEvent&)
{
    const StorepointPtr storepoint = selectedStorepoint();
    if (!storepoint)
        return;
    DeleteStorepointDlg dialog(storepoint, this, 10006, _("Delete Storepoint"));
    if (dialog.ShowModal() == wxID_OK) {
        // The lambda holds its own StorepointPtr, so the change does not depend on the locals of
        // this handler.
        submit(_("Delete Storepoint"),
               [storepoint](ProjectData& project) { project.removeStorepoint(storepoint); });
        refreshList();
    }
    focusAfterNested(delete_);
}

// Each path vetoes the event, so the control never writes the typed text into the row itself. A
// cancelled edit, an empty name or a missing storepoint ends there; otherwise the new name reaches
// the row through the later refill.
void ManageStorepointsDlg::onEndLabelEdit(wxListEvent& event)
{
    const wxString label = event.GetLabel();
    // The storepoint the name was typed for, whichever row the click that
    // ended the typing chose.
    const StorepointPtr storepoint = storepointAt(*view_->project(), renamedRow());
    if (event.IsEditCancelled() || label.empty() || !storepoint) {
        event.Veto();
        return;
    }
    // The list refills after the edit has ended; the control is still
    // inside its own edit handling here.
    event.Veto();
    // Typing the same name again adds no step to the history, yet the refill below still runs.
    if (label != storepoint->getName())
        submit(_("Rename Storepoint"),
               [storepoint, label](ProjectData& project) {
                   // Tested when the change runs, so a storepoint that is no longer in the project
                   // is not renamed.
                   if (project.hasStorepoint(storepoint))
                       storepoint->setName(label);
               });
    const auto address = reinterpret_cast<wxUIntPtr>(storepoint.get());
    CallAfter([this, address] { refillAfterRename(address); });
}

void ManageStorepointsDlg::onMakeActive(wxCommandEvent&)
{
    const StorepointPtr storepoint = selectedStorepoint();
    if (!storepoint)
        return;
    submit(_("Make Storepoint Active"), [storepoint](ProjectData& project) {
        // The layout is looked up when the change runs instead of being captured, so no layout
        // pointer is kept in the step.
        if (LayoutData* layout = project.activeLayout()) {
            layout->replaceStorepoint(layout->getStorepoint(), storepoint);
            layout->setModified(true);
        }
    });
    refreshList();
}

void ManageStorepointsDlg::onTrackNewest(wxCommandEvent&)
{
    const bool on = trackNewest_->GetValue();
    submit(on ? _("Follow Newest Storepoint") : _("Stop Following Newest Storepoint"),
           [on](ProjectData& project) {
               if (LayoutData* layout = project.activeLayout())
                   layout->setTrackNewest(on);
           });
    // Refused by the history's gate, the box shows what the layout holds.
    if (const LayoutData* layout = view_->project()->activeLayout())
        trackNewest_->SetValue(layout->trackNewest());
    refreshList();
    updateButtons();
}

void ManageStorepointsDlg::onImport(wxCommandEvent&)
{
    std::vector<StorepointPtr> chosen;
    // A null result means there is nothing to import. The scratch project lives until this handler
    // returns, so it outlasts the submit call that moves its storepoints over.
    const std::unique_ptr<ProjectData> other = chooseImported(
        10008, _("Import Storepoints"), &ImportStorepointsDlg::checkedStorepoints, chosen);
    if (!other)
        return;
    // The storepoints read are the step's: the scratch project they were
    // read into goes, they stay.
    submit(_("Import Storepoints"), [chosen](ProjectData& project) {
        adoptImportedStorepoints(project, chosen);
    });
    refreshList();
}

void ManageStorepointsDlg::onColumnClick(wxListEvent& event)
{
    order_ = storepointOrderOfColumn(event.GetColumn(), order_);
    refreshList();
}

// Say A has identifier 1, B has 2 with parent 1, and C has 3 with parent 9, and the fresh
// identifiers are 11, 12 and 13. B then gets parent 11, while C gets the nil parent because 9 was
// not chosen. The order of `chosen` does not matter: B may come before A.
void adoptImportedStorepoints(ProjectData& project, const std::vector<StorepointPtr>& chosen)
{
    // Both maps are complete before any storepoint changes.
    std::map<const Storepoint*, boost::uuids::uuid> fresh;
    // Should two storepoints share an old identifier, the later one is taken as the parent. Both
    // still get their own fresh identity, since the other map goes by address.
    std::map<boost::uuids::uuid, const Storepoint*> byOldId;
    for (const StorepointPtr& storepoint : chosen) {
        fresh[storepoint.get()] = newStorepointIdentifier();
        byOldId[storepoint->identifier] = storepoint.get();
    }
    for (const StorepointPtr& storepoint : chosen) {
        storepoint->setProject(&project);
        const auto parent = byOldId.find(storepoint->parentIdentifier);
        // A storepoint that names itself as parent, or names the nil identifier, counts as having
        // none.
        const bool parentComes = parent != byOldId.end() && parent->second != storepoint.get() &&
                                 !storepoint->parentIdentifier.is_nil();
        storepoint->parentIdentifier =
            parentComes ? fresh[parent->second] : boost::uuids::nil_uuid();
        storepoint->identifier = fresh[storepoint.get()];
        // Added last, so the project receives the storepoint with its new identity and parent
        // already in place.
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
