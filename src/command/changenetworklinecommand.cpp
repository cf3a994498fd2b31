/*
 * Writes network line numbers for a set of activities into the active layout through the view.
 * Both constructors read the present lines into oldLines_, which runs parallel to ids_. Do and
 * Undo build a map from these lists and merge it, so they work by identifier and need no activity
 * object.
 */
#include "command/changenetworklinecommand.h"

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/activity.h"

namespace {

const char* const kName = "Change multiple activity line numbers";

}  // namespace

ChangeNetworkLineCommand::ChangeNetworkLineCommand(const std::vector<const Activity*>& activities,
                                                   int32_t line, CommandView* view)
    : wxCommand(true, kName), line_(line), view_(view)
{
    if (line < -1) {
        ready_ = false;
        return;
    }
    if (!view_ || !view_->commandDocument())
        return;
    for (const Activity* a : activities) {
        if (!a)
            continue;
        ids_.push_back(a->getId());
        oldLines_.push_back(currentLine(a->getId()));
    }
}

ChangeNetworkLineCommand::ChangeNetworkLineCommand(
    const std::vector<std::pair<wxString, int32_t>>& lines, CommandView* view)
    : wxCommand(true, kName), view_(view)
{
    bool moves = false;
    if (view_ && view_->commandDocument()) {
        for (const auto& [id, line] : lines) {
            ids_.push_back(id);
            newLines_.push_back(line);
            oldLines_.push_back(currentLine(id));
            // One differing line is enough. With A on 3 and B on 4, asking for A on 3 and B on 5
            // makes the command ready, and A is written again with its own line.
            moves = moves || oldLines_.back() != line;
        }
    }
    ready_ = moves;
}

int32_t ChangeNetworkLineCommand::currentLine(const wxString& id) const
{
    // An activity without a line is given one now, and Undo puts it back
    // there: each such activity on a line of its own, after the others.
    return view_->networkLine(id);
}

bool ChangeNetworkLineCommand::Do()
{
    if (!ready_ || !view_ || !view_->commandDocument())
        return false;
    NetworkLineMap lines;
    // An empty newLines_ means the command was made with one shared line.
    for (std::size_t i = 0; i < ids_.size(); ++i)
        lines[ids_[i]] = newLines_.empty() ? line_ : newLines_[i];
    view_->mergeNetworkLines(lines);
    announceChange(view_, UpdateMask::RowsChanged);
    return true;
}

bool ChangeNetworkLineCommand::Undo()
{
    if (!ready_ || !view_ || !view_->commandDocument())
        return false;
    NetworkLineMap lines;
    // An identifier listed twice has the same old line in both places, as both were read before Do
    // changed anything.
    for (std::size_t i = 0; i < ids_.size(); ++i)
        lines[ids_[i]] = oldLines_[i];
    view_->mergeNetworkLines(lines);
    announceChange(view_, UpdateMask::RowsChanged);
    return true;
}
