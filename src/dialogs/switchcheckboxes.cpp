/*
 * Maps options to check boxes both ways, moves switch values in and out, and keeps the
 * relationships box dependent on the tasks box, remembering its state while it is forced off.
 */
#include "dialogs/switchcheckboxes.h"

void SwitchCheckBoxes::bind(ImExOption option, wxCheckBox* box)
{
    boxes_[option] = box;
    options_[box] = option;
    if (option == ImExOption::Tasks) {
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            tasksChanged();
            event.Skip();
        });
    }
}

void SwitchCheckBoxes::load(const ImExSwitches& switches)
{
    for (const auto& [option, box] : boxes_)
        box->SetValue(isSwitchOn(switches, option));
    // Remembered here because tasksChanged does not read a box still disabled from an earlier
    // load.
    if (wxCheckBox* relationships = box(ImExOption::TaskRelationships))
        relationshipsWanted_ = relationships->GetValue();
    // SetValue sends no check box event, so the dependency is applied by hand.
    tasksChanged();
}

void SwitchCheckBoxes::store(ImExSwitches& switches) const
{
    // With both boxes bound and tasks off, relationships is stored as off, not as the remembered
    // state.
    for (const auto& [option, box] : boxes_)
        switches[option] = box->GetValue();
}

wxCheckBox* SwitchCheckBoxes::box(ImExOption option) const
{
    const auto it = boxes_.find(option);
    return it == boxes_.end() ? nullptr : it->second;
}

std::optional<ImExOption> SwitchCheckBoxes::option(const wxCheckBox* box) const
{
    const auto it = options_.find(box);
    if (it == options_.end())
        return std::nullopt;
    return it->second;
}

void SwitchCheckBoxes::tasksChanged()
{
    wxCheckBox* tasks = box(ImExOption::Tasks);
    wxCheckBox* relationships = box(ImExOption::TaskRelationships);
    if (!tasks || !relationships)
        return;
    if (tasks->GetValue()) {
        relationships->Enable(true);
        relationships->SetValue(relationshipsWanted_);
    } else {
        // A disabled box has already been forced off; reading it on a second call would replace a
        // remembered true with false.
        if (relationships->IsEnabled())
            relationshipsWanted_ = relationships->GetValue();
        relationships->SetValue(false);
        relationships->Enable(false);
    }
}
