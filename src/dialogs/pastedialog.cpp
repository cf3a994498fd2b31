/*
 * Builds the paste form, keeps its mode buttons and their fields in step, and turns the final
 * state into a PasteOptions. Create() makes the controls and starts in Auto Number. From then on a
 * click (onMode) or a call to chooseMode() ends in applyMode(), which enables just the fields the
 * mode uses. The modes_ array is shared by all of these and is indexed by the Behaviour value, so
 * the enum's order and the array must agree. The control pointers are null until Create() has run,
 * so options() and chooseMode() must come after it.
 */
#include "dialogs/pastedialog.h"

#include <tuple>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(PasteDialog, wxDialog);

wxBEGIN_EVENT_TABLE(PasteDialog, wxDialog)
    EVT_RADIOBUTTON(PasteDialog::ID_AUTO_NUMBER, PasteDialog::onMode)
    EVT_RADIOBUTTON(PasteDialog::ID_PREFIX_SUFFIX, PasteDialog::onMode)
    EVT_RADIOBUTTON(PasteDialog::ID_AUTO_INCREMENT, PasteDialog::onMode)
    EVT_RADIOBUTTON(PasteDialog::ID_ADD_TO_ID, PasteDialog::onMode)
    EVT_RADIOBUTTON(PasteDialog::ID_MERGE, PasteDialog::onMode)
    EVT_CHECKBOX(PasteDialog::ID_COPY_ASSIGNMENTS, PasteDialog::onCopyAssignments)
wxEND_EVENT_TABLE()

PasteDialog::PasteDialog() = default;

PasteDialog::PasteDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool PasteDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    // Command events of the controls stop at this dialog instead of travelling on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    // The sizer's minimum replaces the size passed in, and the next call also makes it the
    // smallest size the window can take.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void PasteDialog::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, _("Behavior"));
    top->Add(group, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = group->GetStaticBox();

    // The five buttons exclude each other although other controls stand
    // between them; each choice also clears the others itself.
    auto addMode = [&](PasteOptions::Behaviour mode, int id, const wxString& label,
                       const wxString& tip) {
        // Only the first button carries wxRB_GROUP: it opens the group, and those created after it
        // join the same group.
        auto* button = new wxRadioButton(box, id, label, wxDefaultPosition, wxDefaultSize,
                                         mode == PasteOptions::AutoNumber ? wxRB_GROUP : 0);
        if (!tip.empty())
            button->SetToolTip(tip);
        group->Add(button, 0, wxALL, 3);
        // Stored by enum value, not by order of creation, so each Behaviour must lie in 0 to 4 to
        // fit the array.
        modes_[mode] = button;
    };

    addMode(PasteOptions::AutoNumber, ID_AUTO_NUMBER, _("Auto Number"),
            "Copies all activities with a new ID based on the current ID.");

    addMode(PasteOptions::PrefixSuffix, ID_PREFIX_SUFFIX, _("Prefix/Suffix"), wxString());
    auto* prefixRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(prefixRow, 0, wxEXPAND | wxLEFT, 20);
    const wxString prefixItems[] = {_("Prefix:"), _("Suffix:")};
    prefixChoice_ = new wxChoice(box, ID_PREFIX_CHOICE, wxDefaultPosition, wxDefaultSize, 2,
                                 prefixItems);
    // The order of the items matters: options() takes index 1 as the suffix.
    prefixChoice_->SetSelection(0);
    prefixRow->Add(prefixChoice_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    prefixText_ = new wxTextCtrl(box, ID_PREFIX_TEXT, wxString());
    prefixRow->Add(prefixText_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    addMode(PasteOptions::AutoIncrement, ID_AUTO_INCREMENT, _("Auto-increment"),
            "Renames all activities with ID, and incremented by the value.");
    auto* incrementRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(incrementRow, 0, wxEXPAND | wxLEFT, 20);
    incrementIdLabel_ = new wxStaticText(box, wxID_STATIC, _("ID:"));
    incrementRow->Add(incrementIdLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    incrementId_ = new wxTextCtrl(box, ID_INCREMENT_ID, wxString());
    incrementRow->Add(incrementId_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    incrementLabel_ = new wxStaticText(box, wxID_STATIC, _("Increment:"));
    incrementRow->Add(incrementLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // The range of 1 to 10000 keeps the value positive, which the cast to uint32_t in options()
    // relies on.
    increment_ = new wxSpinCtrl(box, ID_INCREMENT, "10", wxDefaultPosition, wxSize(60, -1),
                                wxSP_ARROW_KEYS, 1, 10000, 10);
    incrementRow->Add(increment_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    addMode(PasteOptions::AddToId, ID_ADD_TO_ID, _("Add To ID"), "Adds value to all activity IDs.");
    addValue_ = new wxSpinCtrl(box, ID_ADD_VALUE, "10", wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 1, 10000, 10);
    group->Add(addValue_, 0, wxLEFT, 20);

    addMode(PasteOptions::Merge, ID_MERGE, _("Merge Activities"),
            "Overwrites any activities with the same activity ID.");

    // The last number is the extra indent, which sets a merge box under the copy box it belongs
    // to: 0 gives a border of 5 on the left, right and top, 20 gives a border of 25 on the left
    // alone.
    const std::tuple<int, wxString, int> boxes[] = {
        {ID_APPLY_CODES, _("Apply Activity Codes"), 0},
        {ID_COPY_RELATIONSHIPS, _("Copy Relationships"), 0},
        {ID_COPY_CALENDARS, _("Copy Calendars"), 0},
        {ID_MERGE_CALENDARS, _("Merge pasted Calendars if identical Calendar exists"), 20},
        {ID_COPY_ASSIGNMENTS, _("Copy Resource Assignments"), 0},
        {ID_MERGE_RESOURCES, _("Merge pasted Resources if identical Resource exists"), 20},
    };
    for (const auto& [id, label, indent] : boxes) {
        auto* check = new wxCheckBox(this, id, label);
        check->SetValue(true);
        top->Add(check, 0, indent ? wxLEFT : wxLEFT | wxRIGHT | wxTOP, 5 + indent);
    }

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    // Realize() arranges the buttons in the platform's order, so it must follow the last
    // AddButton().
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    ok->SetDefault();
    ok->SetFocus();

    // Setting a radio button from code sends no event, so onMode() does not run and applyMode()
    // has to be called here to disable the other modes' fields.
    modes_[PasteOptions::AutoNumber]->SetValue(true);
    applyMode(PasteOptions::AutoNumber);
}

// Gives null when no child has the id or when it is another kind of control, so callers test the
// result.
wxCheckBox* PasteDialog::checkBox(int id) const
{
    return dynamic_cast<wxCheckBox*>(FindWindow(id));
}

// Clears the other buttons and enables the chosen mode's fields. It does not tick the chosen
// button itself; callers do that. Text and numbers in disabled fields stay, and come back into use
// when their mode is chosen again.
void PasteDialog::applyMode(PasteOptions::Behaviour mode)
{
    for (int i = 0; i < 5; ++i)
        if (i != mode)
            modes_[i]->SetValue(false);
    const bool prefix = mode == PasteOptions::PrefixSuffix;
    const bool increment = mode == PasteOptions::AutoIncrement;
    prefixChoice_->Enable(prefix);
    prefixText_->Enable(prefix);
    incrementIdLabel_->Enable(increment);
    incrementId_->Enable(increment);
    incrementLabel_->Enable(increment);
    increment_->Enable(increment);
    addValue_->Enable(mode == PasteOptions::AddToId);
}

void PasteDialog::chooseMode(PasteOptions::Behaviour mode)
{
    modes_[mode]->SetValue(true);
    applyMode(mode);
}

// Finds the mode from the id of the button clicked, since one handler serves all five; the index
// in modes_ is the Behaviour value.
void PasteDialog::onMode(wxCommandEvent& event)
{
    for (int i = 0; i < 5; ++i)
        if (modes_[i]->GetId() == event.GetId()) {
            modes_[i]->SetValue(true);
            applyMode(PasteOptions::Behaviour(i));
        }
}

// Disabling the merge box leaves its tick alone, so options() can report mergeResources as true
// while copyResourceAssignments is false.
void PasteDialog::onCopyAssignments(wxCommandEvent& event)
{
    if (wxCheckBox* merge = checkBox(ID_MERGE_RESOURCES))
        merge->Enable(event.IsChecked());
}

PasteOptions PasteDialog::options() const
{
    PasteOptions options;
    // With no button ticked, the behaviour keeps the default that PasteOptions gives it.
    for (int i = 0; i < 5; ++i)
        if (modes_[i]->GetValue())
            options.behaviour = PasteOptions::Behaviour(i);
    // Only the chosen mode's fields are read. With Add To ID and 25 in its box, number becomes 25,
    // while text and prefix keep their defaults even if something was typed for another mode.
    switch (options.behaviour) {
        case PasteOptions::PrefixSuffix:
            // Anything but index 1 counts as a prefix, including no selection at all.
            options.prefix = prefixChoice_->GetSelection() != 1;
            options.text = prefixText_->GetValue();
            break;
        case PasteOptions::AutoIncrement:
            options.text = incrementId_->GetValue();
            options.number = uint32_t(increment_->GetValue());
            break;
        case PasteOptions::AddToId:
            options.number = uint32_t(addValue_->GetValue());
            break;
        default:
            break;
    }
    // A box that cannot be found counts as not ticked.
    auto ticked = [this](int id) {
        const wxCheckBox* box = checkBox(id);
        return box && box->GetValue();
    };
    options.applyActivityCodes = ticked(ID_APPLY_CODES);
    options.copyRelationships = ticked(ID_COPY_RELATIONSHIPS);
    options.copyCalendars = ticked(ID_COPY_CALENDARS);
    options.mergeCalendars = ticked(ID_MERGE_CALENDARS);
    options.copyResourceAssignments = ticked(ID_COPY_ASSIGNMENTS);
    options.mergeResources = ticked(ID_MERGE_RESOURCES);
    return options;
}

// The caller's options are written only after OK; on any other answer they stay as they were.
// Reading them after ShowModal() works because the dialog is only hidden by then and its controls
// live until the function returns.
bool askPasteOptions(wxWindow* parent, PasteOptions& options)
{
    PasteDialog dialog(parent, 10000, _("Paste"), wxDefaultPosition, wxSize(400, 300),
                       wxDEFAULT_DIALOG_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    options = dialog.options();
    return true;
}
