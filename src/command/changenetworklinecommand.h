// Moving activities between the lines of the network diagram. Lines belong
// to the view's active layout, not to the schedule, so this command works
// on the layout's line map through the view: one new line for a list of
// activities, or a new line for each of them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/string.h>

class Activity;
class CommandView;

class ChangeNetworkLineCommand : public wxCommand {
public:
    // Every listed activity to `line`. Not ready for a line below -1; a
    // line of -1 is kept but changes nothing, the layout ignoring negative
    // lines. An empty list is ready and does nothing.
    ChangeNetworkLineCommand(const std::vector<const Activity*>& activities, int32_t line,
                             CommandView* view);
    // Each identifier to its own line. Not ready when the list is empty or
    // nothing would move.
    ChangeNetworkLineCommand(const std::vector<std::pair<wxString, int32_t>>& lines,
                             CommandView* view);

    bool Do() override;
    bool Undo() override;

    bool isReady() const { return ready_; }

private:
    // The activity's line now; one without a line is where the diagram
    // puts it, one past the highest line in use.
    int32_t currentLine(const wxString& id) const;

    std::vector<wxString> ids_;
    bool ready_ = true;
    int32_t line_ = -2;
    std::vector<int32_t> newLines_;
    std::vector<int32_t> oldLines_;
    CommandView* view_;
};
