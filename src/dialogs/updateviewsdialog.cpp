/*
 * Edits the scheduling options of the active layout and records a change as one undoable step.
 * showSchedulingOptions opens the dialog with the layout's present options, reads the buttons
 * after OK and, if something differs, submits a SchedulingOptionsCommand. The dialog itself never
 * touches the layout, so Cancel has nothing to restore. The command keeps the full set of options
 * from before and after, and Do and Undo each put one whole set in place.
 */
#include "dialogs/updateviewsdialog.h"

#include <algorithm>
#include <memory>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace {

enum {
    ID_UV_MASTER = 11201,
    ID_UV_CURRENT = 11202,
    ID_UV_RETAINED = 11203,
    ID_UV_OVERRIDE = 11204,
    ID_UV_WORK_REMAINING = 11205,
    ID_UV_PANEL = 10006,
};

// The scheduling options a layout keeps: status on master (else on
// current), retained logic (else progress override), work remaining.
struct SchedulingChoice {
    bool master = true;
    bool retained = true;
    bool remaining = false;

    // The braces fill the members by position. All three are bool, so a swapped order would still
    // compile and quietly mix up the options.
    static SchedulingChoice of(const LayoutData& layout)
    {
        return {layout.statusOnMaster(), layout.retainedLogic(), layout.workRemaining()};
    }
    // Decides whether OK changed anything. An option added to the struct must be compared here
    // too, or an edit of that option alone would be dropped.
    bool operator==(const SchedulingChoice& o) const
    {
        return master == o.master && retained == o.retained && remaining == o.remaining;
    }
};

// Puts a layout's scheduling options in place; Undo puts the former ones
// back. Refuses once the layout is gone.
class SchedulingOptionsCommand : public wxCommand {
public:
    // Reads the former options from the layout at once, so the command must be created before
    // anything is changed, and with a layout that is not null.
    SchedulingOptionsCommand(CommandView* view, const std::shared_ptr<LayoutData>& layout,
                             const SchedulingChoice& after)
        : wxCommand(true, "Scheduling Options"),
          view_(view),
          layout_(layout),
          before_(SchedulingChoice::of(*layout)),
          after_(after)
    {
    }
    bool Do() override { return apply(after_); }
    bool Undo() override { return apply(before_); }

private:
    // Shared by Do and Undo. The locked pointer keeps the layout alive during the setters, and the
    // views are told once, after all three options are set, so they never redraw from a
    // half-changed set. Returning false tells the command processor that the step failed.
    bool apply(const SchedulingChoice& choice)
    {
        const std::shared_ptr<LayoutData> layout = layout_.lock();
        if (!layout)
            return false;
        layout->setStatusOnMaster(choice.master);
        layout->setRetainedLogic(choice.retained);
        layout->setWorkRemaining(choice.remaining);
        announceChange(view_, UpdateMask::RowsChanged);
        return true;
    }

    CommandView* view_;
    // Weak, so that a step left in the history does not keep a removed layout alive.
    std::weak_ptr<LayoutData> layout_;
    SchedulingChoice before_;
    SchedulingChoice after_;
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(UpdateViewsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(UpdateViewsDialog, wxDialog)
    EVT_RADIOBUTTON(ID_UV_MASTER, UpdateViewsDialog::onStatusOnMaster)
        EVT_RADIOBUTTON(ID_UV_CURRENT, UpdateViewsDialog::onStatusOnCurrent)
            EVT_RADIOBUTTON(ID_UV_RETAINED, UpdateViewsDialog::onRetainedLogic)
                EVT_RADIOBUTTON(ID_UV_OVERRIDE, UpdateViewsDialog::onProgressOverride)
                    wxEND_EVENT_TABLE()

                        UpdateViewsDialog::UpdateViewsDialog() = default;

// Puts the options into the controls. SetValue sends no event, so the handlers do not run and the
// panel's state is set here by hand. Only the button to be selected is set; its group clears the
// other. The caption width must be applied before SetSizeHints, which takes the window size from
// the sizer's minimum.
UpdateViewsDialog::UpdateViewsDialog(bool statusOnMaster, bool retainedLogic, bool workRemaining,
                                     wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    createControls();
    keepCaptionWhole(caption);
    GetSizer()->SetSizeHints(this);
    Centre();
    if (statusOnMaster)
        master_->SetValue(true);
    else
        current_->SetValue(true);
    // Retained logic and progress override can be chosen only under status on current. The
    // disabled pair still holds its value, which is read back on OK.
    panel_->Enable(!statusOnMaster);
    if (retainedLogic)
        retained_->SetValue(true);
    else
        override_->SetValue(true);
    workRemaining_->SetValue(workRemaining);
    openedOnMaster_ = statusOnMaster;
    refusedOnce_ = false;
}

void UpdateViewsDialog::keepCaptionWhole(const wxString& caption)
{
    // Fitted to its controls the dialog is narrower than its caption, which
    // the window manager writes in bold beside the title bar's icon and
    // buttons; it cuts a caption that does not fit.
    wxFont bold = GetFont();
    bold.MakeBold();
    int captionWidth = 0;
    int captionHeight = 0;
    GetTextExtent(caption, &captionWidth, &captionHeight, nullptr, nullptr, &bold);
    // Allows four character heights and 40 pixels for the icon, buttons and margins. A caption 150
    // wide with a character height of 16 gives 150 + 64 + 40 = 254; if the controls need only 210,
    // the dialog becomes 254 wide, and if they need 300 it stays at 300.
    const int titleBar = captionWidth + 4 * GetCharHeight() + 40;
    wxSizer* top = GetSizer();
    top->SetMinSize(wxSize(std::max(top->GetMinSize().x, titleBar), top->GetMinSize().y));
}

// The two pairs have different parents, the static box and the panel, and each starts with
// wxRB_GROUP, so a choice in one pair does not clear the other. The panel also lets one Enable
// call switch the whole logic pair. Command events of the nested buttons travel up through their
// parents to the dialog's event table.
void UpdateViewsDialog::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* method = new wxStaticBoxSizer(wxVERTICAL, this, _("Scheduling Method"));
    wxStaticBox* box = method->GetStaticBox();
    master_ = new wxRadioButton(box, ID_UV_MASTER, _("Status on Master"), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
    current_ = new wxRadioButton(box, ID_UV_CURRENT, _("Status on Current"));
    method->Add(master_, 0, wxALL, 5);
    method->Add(current_, 0, wxALL, 5);
    panel_ = new wxPanel(box, ID_UV_PANEL, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* logic = new wxBoxSizer(wxVERTICAL);
    retained_ = new wxRadioButton(panel_, ID_UV_RETAINED, _("Retained Logic"), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
    override_ = new wxRadioButton(panel_, ID_UV_OVERRIDE, _("Progress Override"));
    logic->Add(retained_, 0, wxALL, 5);
    logic->Add(override_, 0, wxALL, 5);
    panel_->SetSizer(logic);
    method->Add(panel_, 0, wxLEFT, 20);
    top->Add(method, 1, wxEXPAND | wxALL, 5);
    workRemaining_ = new wxCheckBox(this, ID_UV_WORK_REMAINING, _("Work Remaining Mode"));
    top->Add(workRemaining_, 0, wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

// Opened on master, a click on master is simply accepted and the logic pair greyed. Opened on
// current, the first click sets `refusedOnce_` and selects current again; the second finds the
// flag set and goes through. The flag is not cleared while the dialog is open.
void UpdateViewsDialog::onStatusOnMaster(wxCommandEvent&)
{
    if (openedOnMaster_ || refusedOnce_) {
        panel_->Disable();
        master_->SetValue(true);
        return;
    }
    // Opened on status on current: the first switch back to master is
    // refused once.
    refusedOnce_ = true;
    panel_->Enable();
    current_->SetValue(true);
}

void UpdateViewsDialog::onStatusOnCurrent(wxCommandEvent&)
{
    panel_->Enable();
    current_->SetValue(true);
}

void UpdateViewsDialog::onRetainedLogic(wxCommandEvent&)
{
    retained_->SetValue(true);
}

void UpdateViewsDialog::onProgressOverride(wxCommandEvent&)
{
    override_->SetValue(true);
}

// Acts only when the view shows the project's active layout. Without a document or its command
// processor the choices are not applied, because the command is the one way they reach the layout.
void showSchedulingOptions(ProjectView& view, wxWindow* parent)
{
    ProjectData* project = view.project();
    // The shared pointer keeps the layout alive while the modal dialog runs its own event loop.
    const std::shared_ptr<LayoutData> layout = view.shownLayout();
    if (!project || !layout || layout.get() != project->activeLayout())
        return;
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    UpdateViewsDialog dialog(layout->statusOnMaster(), layout->retainedLogic(),
                             layout->workRemaining(), top ? top : parent, 11200,
                             _("Scheduling Options"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Of each pair of choices the second one's button decides, as it did
    // when the pairs were set one after the other.
    const SchedulingChoice chosen{!dialog.statusOnCurrentButton()->GetValue(),
                                  !dialog.progressOverrideButton()->GetValue(),
                                  dialog.workRemainingBox()->GetValue()};
    // An OK without a change leaves no step in the history and does not mark the project as
    // changed.
    if (chosen == SchedulingChoice::of(*layout))
        return;
    // The options are kept with the layout in the project file: a change
    // is one step of the history, which marks the project changed.
    if (wxCommandProcessor* history =
            view.GetDocument() ? view.GetDocument()->GetCommandProcessor() : nullptr)
        history->Submit(new SchedulingOptionsCommand(&view, layout, chosen));
}
