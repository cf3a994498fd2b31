// Ties the check boxes of an import or export dialog to their switches:
// the boxes are filled from a switch set and written back to it on OK;
// switches without a box travel on untouched. "Task relationships" is
// unchecked and disabled while "Export tasks" (or "Import tasks") is
// unchecked, and gets its state back when tasks are checked again.
#pragma once

#include <map>
#include <optional>

#include <wx/checkbox.h>

#include "imex/imexoption.h"

class SwitchCheckBoxes {
public:
    // The box must live as long as this binder (both belong to one dialog).
    void bind(ImExOption option, wxCheckBox* box);

    // Each bound box shows its switch (a missing switch is off).
    void load(const ImExSwitches& switches);
    // Each bound switch takes its box's state.
    void store(ImExSwitches& switches) const;

    wxCheckBox* box(ImExOption option) const;
    std::optional<ImExOption> option(const wxCheckBox* box) const;

private:
    // Applies the tasks box's state to the relationships box.
    void tasksChanged();

    std::map<ImExOption, wxCheckBox*> boxes_;
    std::map<const wxCheckBox*, ImExOption> options_;
    // The relationships box's state while tasks are unchecked.
    bool relationshipsWanted_ = true;
};
