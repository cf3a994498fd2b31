// What the Filters window keeps on its OK or Apply, as one undoable step:
// the project's library of filters and the filters the active layout
// applies (with what it does with their result). The layout is the one
// active when the step is first done; Undo and Redo work on it ever after.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <wx/cmdproc.h>

#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"

class CommandView;
class LayoutData;

class FiltersCommand : public wxCommand {
public:
    FiltersCommand(CommandView* view, const std::vector<ActivityFilter>& filters,
                   const AppliedFilters& applied);

    bool Do() override;
    bool Undo() override;

private:
    bool apply(const std::vector<ActivityFilter>& filters, const AppliedFilters& applied);

    CommandView* view_;
    std::weak_ptr<LayoutData> layout_;
    std::vector<ActivityFilter> filtersAfter_;
    AppliedFilters appliedAfter_;
    std::vector<ActivityFilter> filtersBefore_;
    std::optional<AppliedFilters> appliedBefore_;
};
