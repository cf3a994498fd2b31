#include "dialogs/layoutmanager.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "base/notifier.h"
#include "dialogs/createlayoutdlg.h"
#include "dialogs/importlayoutsdlg.h"
#include "dialogs/shapecommit.h"
#include "view/projectview.h"
#include "widgets/labeledits.h"

namespace {

enum {
    ID_LM_LIST = 10001,
    ID_LM_MAKE_ACTIVE = 10002,
    ID_LM_IMPORT = 10003,
    ID_LM_CREATE = 10004,
    ID_LM_DELETE = 10005,
    ID_LM_RENAME = 10006,
};

}  // namespace

LayoutManager::LayoutManager(ProjectView* view, wxWindow* parent, wxWindowID id,
                             const wxString& caption, const wxPoint& pos, const wxSize& size,
                             long style)
    : view_(view)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(createListRow({ID_LM_LIST, ID_LM_CREATE, ID_LM_DELETE, ID_LM_RENAME, ID_LM_MAKE_ACTIVE,
                            ID_LM_IMPORT},
                           wxDefaultSize, false),
             1, wxEXPAND);
    addCloseButton(top);
    SetSizer(top);
    top->SetSizeHints(this);
    CentreOnParent();
    list_->InsertColumn(0, _("Name"));
    refreshList();
}

void LayoutManager::fillList()
{
    fillLayoutList(*list_, *view_->project());
}

LayoutDataPtr LayoutManager::selectedLayout() const
{
    const long row = list_->GetFirstSelected();
    if (row < 0)
        return nullptr;
    return layoutAt(*view_->project(), list_->GetItemData(row));
}

bool LayoutManager::submit(const wxString& name, ProjectShapeCommand::Change change)
{
    return submitShapeChange(*view_, name, std::move(change), ShapeRefresh::Layouts);
}

void LayoutManager::onCreate(wxCommandEvent&)
{
    LayoutDataPtr offered = selectedLayout();
    if (!offered)
        offered = view_->project()->getActiveLayout();
    const std::set<wxUIntPtr> before = rowAddresses();
    CreateLayoutDlg dialog(view_, offered, this, 10007, _("Create Layout"));
    if (dialog.ShowModal() == wxID_OK) {
        refreshList();
        chooseRowMadeSince(before);
    }
    focusAfterNested(create_);
}

void LayoutManager::onDelete(wxCommandEvent&)
{
    const LayoutDataPtr layout = selectedLayout();
    if (!layout)
        return;
    if (qrv::showMessage(_("Are you sure you want to permanently delete this layout?"),
                         _("Delete Layout"), wxOK | wxCANCEL | wxICON_QUESTION) == wxOK) {
        submit(_("Delete Layout"),
               [layout](ProjectData& project) { project.removeLayout(layout); });
        refreshList();
    }
    focusAfterNested(delete_);
}

void LayoutManager::onEndLabelEdit(wxListEvent& event)
{
    const wxString label = event.GetLabel();
    // The layout the name was typed for, whichever row the click that ended
    // the typing chose.
    const LayoutDataPtr layout = layoutAt(*view_->project(), renamedRow());
    if (event.IsEditCancelled() || label.empty() || !layout) {
        event.Veto();
        return;
    }
    const LayoutDataPtr holder = view_->project()->findLayout(label);
    if (holder == layout) {
        event.Veto();
        return;
    }
    if (holder) {
        qrv::showMessage(_("A layout with this name already exists. Please choose a unique name."),
                         _("Rename Layout"), wxOK | wxICON_ERROR);
        event.Veto();
        // The user mends the name as typed, in an editor over the same row
        // once this one has gone; Escape or the window's close drops it.
        reopenLabelEdit(*list_, reinterpret_cast<wxUIntPtr>(layout.get()), label);
        return;
    }
    // The views (the status bar's layout name among them) follow at once:
    // a click on Close ends the edit and the dialog together, and what is
    // put off until after the edit goes with the dialog.
    submit(_("Rename Layout"), [layout, label](ProjectData& project) {
        if (project.layouts().count(layout) > 0 && !project.findLayout(label))
            layout->setName(label);
    });
    event.Veto();  // the list is rebuilt from the project once the edit has ended
    const auto address = reinterpret_cast<wxUIntPtr>(layout.get());
    CallAfter([this, address] { refillAfterRename(address); });
}

void LayoutManager::onMakeActive(wxCommandEvent&)
{
    const LayoutDataPtr layout = selectedLayout();
    if (!layout)
        return;
    submit(_("Make Layout Active"),
           [layout](ProjectData& project) { project.setActiveLayout(layout); });
    refreshList();
}

void LayoutManager::onImport(wxCommandEvent&)
{
    std::set<LayoutDataPtr> chosen;
    const std::unique_ptr<ProjectData> other =
        chooseImported(10012, _("Import Layouts"), &ImportLayoutsDlg::checkedLayouts, chosen);
    if (!other)
        return;
    // Taken over in name order, so that the new names do not depend on
    // addresses.
    std::vector<LayoutDataPtr> ordered(chosen.begin(), chosen.end());
    std::stable_sort(ordered.begin(), ordered.end(), layoutNameLess);
    submit(_("Import Layouts"), [ordered](ProjectData& project) {
        for (const LayoutDataPtr& layout : ordered) {
            layout->setProject(&project);
            layout->clearComparisons();
            layout->setName(importedLayoutName(layout->getName(), project));
            project.addLayout(layout);
        }
    });
    refreshList();
}

void showLayoutManager(ProjectView& view, wxWindow* parent)
{
    if (!view.project())
        return;
    LayoutManager dialog(&view, parent, 10000, _("Manage Layouts"));
    dialog.ShowModal();
}
