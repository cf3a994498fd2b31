/*
 * Rolls one group of rows up or unrolls it, with Do and Undo sharing a single routine that is
 * given the wanted state. Undo simply asks for the opposite state.
 */
#include "command/rollupcommand.h"

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"

namespace {

// The rows change, nothing is rescheduled.
constexpr int kRowsRolled = UpdateMask::SidePanels | UpdateMask::ChildWindowC |
                            UpdateMask::ChartCanvas | UpdateMask::ReorganizeCurrent |
                            UpdateMask::Table;

}  // namespace

RollUpCommand::RollUpCommand(CommandView* view, const CodePath& path, bool rollUp)
    : wxCommand(true, rollUp ? "Roll Up Group" : "Unroll Group"), view_(view), layout_(view),
      path_(path), rollUp_(rollUp)
{
}

bool RollUpCommand::Do()
{
    return apply(rollUp_);
}

bool RollUpCommand::Undo()
{
    return apply(!rollUp_);
}

bool RollUpCommand::apply(bool rollUp)
{
    LayoutData* layout = layout_.layout();
    // A group already in the wanted state gives false, and wxWidgets' command processor does not
    // keep a command whose Do fails.
    if (!layout || layout->isRolledUp(path_) == rollUp)
        return false;
    if (rollUp)
        layout->collapseGroup(path_);
    else
        layout->expandGroup(path_);
    announceChange(view_, kRowsRolled);
    return true;
}
