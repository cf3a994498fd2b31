// The dialogs the resource windows open live in the dialogs library, above
// this one; it fills these hooks when it installs its dialogs. An empty hook
// makes its button do nothing (and the button is disabled).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "layout/layoutsettings.h"
#include "model/resourceassignment.h"

class ProjectView;
class Resource;
class wxWindow;

// What the add-assignment dialog answers: everything of the assignment but
// its activity.
struct ChosenAssignment {
    std::shared_ptr<Resource> resource;
    ResourceAssignment::FixedType fixedType = ResourceAssignment::Total;
    double allocation = 0.0;
    ResourceAssignment::AccrueAt accrueAt = ResourceAssignment::Prorated;
};

struct ResourceDialogHooks {
    // The graph configuration; the new settings on OK.
    std::function<std::optional<ResourceGraphSettings>(wxWindow* parent,
                                                       const ResourceGraphSettings& current)>
        configureGraph;
    // The add-assignment dialog; the choice on OK.
    std::function<std::optional<ChosenAssignment>(wxWindow* parent, ProjectView& view)>
        addAssignment;
    // The resource library dialog (it submits its own command).
    std::function<void(wxWindow* parent, ProjectView& view)> showLibrary;
};

ResourceDialogHooks& resourceDialogHooks();
