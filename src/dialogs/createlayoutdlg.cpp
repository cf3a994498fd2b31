/*
 * Offers the project's layouts to copy, or a blank start, and keeps the Create button and the name
 * warning in step with what the user types and picks. Changes to the name or the radio buttons
 * pass through the small update methods, which read the controls afresh instead of keeping state
 * of their own. onCreate checks the input once more and hands the actual work to submitShapeChange
 * as a function run on the project.
 */
#include "dialogs/createlayoutdlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/shapecommit.h"
#include "layout/layoutdata.h"
#include "view/projectview.h"
#include "widgets/windowfit.h"

namespace {

enum {
    ID_CL_NAME = 10008,
    ID_CL_CLONE = 10009,
    ID_CL_LIST = 10010,
    ID_CL_BLANK = 10011,
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CreateLayoutDlg, CloneOrBlankDlg);

CreateLayoutDlg::CreateLayoutDlg() = default;

CreateLayoutDlg::CreateLayoutDlg(ProjectView* view, const LayoutDataPtr& offered,
                                 wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : view_(view), offered_(offered)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    // ChangeValue sends no text event, so onNameChanged does not run; the update calls below set
    // the first state instead.
    name_->ChangeValue("New Layout");
    list_->InsertColumn(0, _("Name"));
    fillList();
    // The offered layout is identified by its address, and the rows must already be in the list
    // for one to be selected.
    selectOffered(reinterpret_cast<wxUIntPtr>(offered_.get()));
    updateListState();
    updateCreateButton();
    updateNameWarning();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CreateLayoutDlg::createControls()
{
    const Ids ids{ID_CL_NAME, ID_CL_CLONE, ID_CL_LIST, ID_CL_BLANK};
    auto* top = new wxBoxSizer(wxVERTICAL);
    nameRow_ = createNameRow(ids);
    warning_ = new wxStaticText(this, wxID_STATIC, _("Name already in use"));
    warning_->SetForegroundColour(wxColour(200, 32, 32));
    nameRow_->Add(warning_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    nameRow_->Hide(warning_);
    top->Add(nameRow_, 0, wxEXPAND);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    addChoices(top, ids, _("Clone existing layout"), _("Create blank layout"), wxSize(225, 100));
    addCreateButtons(top);
    SetSizer(top);
}

void CreateLayoutDlg::fillList()
{
    fillLayoutList(*list_, *view_->project());
    updateCreateButton();
}

bool CreateLayoutDlg::nameInUse() const
{
    // The comparison is exact and case-sensitive: "Base" and "base" count as two names.
    const wxString name = name_->GetValue();
    for (const LayoutDataPtr& layout : view_->project()->layouts())
        if (layout->getName() == name)
            return true;
    return false;
}

void CreateLayoutDlg::updateListState()
{
    list_->Enable(clone_->GetValue());
}

void CreateLayoutDlg::updateCreateButton()
{
    create_->Enable(!name_->GetValue().empty() && !nameInUse() && choiceComplete());
}

void CreateLayoutDlg::updateNameWarning()
{
    const bool show = nameInUse();
    // Most keystrokes do not change whether the name is taken; leaving here spares the dialog a
    // new layout for them.
    if (nameRow_->IsShown(warning_) == show)
        return;
    // The warning takes room beside the field, not from it: the field keeps
    // the width it has and the dialog widens when it must.
    const int width = std::max(name_->GetSize().x, name_->GetBestSize().x);
    // While the warning shows, the field's current width is its minimum: a field 180 wide with a
    // best width of 110 is held at 180. wxDefaultSize lifts that again.
    name_->SetMinSize(show ? wxSize(width, -1) : wxDefaultSize);
    nameRow_->Show(warning_, show);
    // When growToFit returns false the sizer still has to run, as an item was just shown or
    // hidden.
    if (!growToFit(*this))
        Layout();
}

void CreateLayoutDlg::onNameChanged(wxCommandEvent&)
{
    updateCreateButton();
    updateNameWarning();
}

void CreateLayoutDlg::onRadio(wxCommandEvent&)
{
    updateListState();
    updateCreateButton();
}

void CreateLayoutDlg::onCreate(wxCommandEvent& event)
{
    ProjectData& project = *view_->project();
    const wxString name = name_->GetValue();
    if (name.empty() || nameInUse())
        return;
    LayoutDataPtr source;
    if (clone_->GetValue()) {
        // GetFirstSelected gives -1 when no row is selected; source then stays null and the
        // handler leaves.
        const long row = list_->GetFirstSelected();
        if (row >= 0)
            source = layoutAt(project, list_->GetItemData(row));
        if (!source)
            return;  // the dialog stays open
    } else if (!blank_->GetValue()) {
        return;
    }
    // The layout is made inside the step, from the project as the
    // history's gate leaves it.
    const bool made = submitShapeChange(
        *view_, _("Create Layout"),
        [source, name](ProjectData& into) {
            // The name is tested again on the project the step receives, which may differ from the
            // one checked above.
            if (into.findLayout(name))
                return;
            into.addLayout(source ? source->duplicate(name)
                                  : std::make_shared<LayoutData>(name, &into));
        },
        ShapeRefresh::Layouts);
    // Passing the event on lets the dialog close. If the step was not made, the dialog stays open
    // with the user's input.
    if (made)
        event.Skip();
}
