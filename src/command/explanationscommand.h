// The undoable change of a schedule's explanations of the ZAV Ivizozi's
// findings: one explanation made for a finding, or the set reviewed and
// edited. Explanations are kept by activity identifier between calls, so
// the command survives an activity being deleted and put back.
#pragma once

#include <utility>
#include <vector>

#include <wx/cmdproc.h>

#include "command/storepointbinding.h"
#include "model/cpmchecker.h"

class ActivityManager;
class CommandView;

// Activity identifier and explanation, sorted by identifier, then by kind.
using ExplanationEntries = std::vector<std::pair<wxString, Explanation>>;

// Every explanation of the schedule, in that order.
ExplanationEntries explanationEntries(const ActivityManager& schedule);

// Replaces the schedule's explanations by `after`; Undo puts `before` back.
// Marks the document modified; the views need no update.
class ExplanationsCommand : public wxCommand {
public:
    ExplanationsCommand(CommandView* view, const wxString& name, const ExplanationEntries& before,
                        const ExplanationEntries& after);

    bool Do() override;
    bool Undo() override;

private:
    bool apply(const ExplanationEntries& entries);

    CommandView* view_;
    StorepointBinding storepoint_;
    ExplanationEntries before_;
    ExplanationEntries after_;
};
