// The record a run of the ZAV Ivizozi leaves in the project (when it ran,
// with which thresholds, and what each check found), as one undoable step:
// Undo puts back the record of the run before, or none. A run that finds
// what the record holds already is no step.
#pragma once

#include <optional>

#include <wx/cmdproc.h>

#include "model/cpmchecker.h"

class CommandView;

class CpmResultsCommand : public wxCommand {
public:
    CpmResultsCommand(CommandView* view, const CPMResults& results);

    bool Do() override;
    bool Undo() override;

private:
    CommandView* view_;
    CPMResults after_;
    // The record before the first Do; empty inside when there was none.
    std::optional<std::optional<CPMResults>> before_;
};

bool operator==(const CPMResults& a, const CPMResults& b);
