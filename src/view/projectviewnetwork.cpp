// The view's side of the network diagram: the selected loose text and loose
// image, the loose-text pane, and the canvas's network-line commands
// (collapse the selected lines, place the activities without a line, group
// by activity codes), each one ChangeNetworkLineCommand.
#include <algorithm>
#include <map>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include "chart/networkscale.h"
#include "command/activityselection.h"
#include "command/changenetworklinecommand.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "organize/networkitems.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/viewcommands.h"
#include "view/visualwindow.h"

// Keeps the ids of the selected loose text and image, and turns the network-line menu commands
// into line assignments. The menu handlers only supply arguments; the methods they call work out a
// line number per activity and pass the whole map to viewcommands::changeNetworkLines in one call.
// Grouping depends on the selection as well: with fewer than two activities selected it takes the
// layout's default lines and ignores the clicked point.
std::shared_ptr<LayoutData> ProjectView::shownLayout() const
{
    ProjectData* data = project();
    return data ? data->getActiveLayout() : nullptr;
}

void ProjectView::setSelectedLooseText(int id)
{
    selectedLooseText_ = id;
}

// Hands back the id held before the change, with -1 standing for no image.
int ProjectView::setSelectedLooseImage(int id)
{
    const int former = selectedLooseImage_;
    selectedLooseImage_ = id;
    updateSelectionMenus();
    return former;
}

int ProjectView::clearSelectedLooseImage()
{
    return setSelectedLooseImage(-1);
}

void ProjectView::showLooseTextPane(bool show)
{
    // Shown, the editor holds the current text; hidden, it lets go of the
    // keyboard.
    showLooseTextEditor(show);
}

// --- Network lines --------------------------------------------------------------------

void ProjectView::placeUnplacedNetworkActivities(bool eachOnItsOwnLine)
{
    ProjectData* data = project();
    if (!data)
        return;
    std::vector<OrganizedNetworkActivity*> unplaced;
    data->networkOrganization().getUnplacedItems(unplaced);
    std::map<wxString, int32_t> lines;
    int32_t next = maxNetworkLine() + 1;
    for (const OrganizedNetworkActivity* node : unplaced) {
        // A node without an activity is skipped before the counter moves, so it leaves no gap in
        // the lines.
        const Activity* a = node->activity();
        if (!a)
            continue;
        lines[a->getId()] = next;
        if (eachOnItsOwnLine)
            ++next;
    }
    viewcommands::changeNetworkLines(*this, lines);
}

void ProjectView::groupNetworkByActivityCodes(int chartY)
{
    LayoutData* layout = activeLayout();
    if (!layout || !selection_)
        return;
    NetworkLineMap assigned;
    if (selection_->count() < 2) {
        assigned = layout->defaultNetworkLines();
    } else {
        // The line nearest the right-clicked point.
        const int h = networkLineHeightAt(layout->networkLineHeight(), getZoom());
        const int y = std::max(chartY, 0);
        // Rounds to the nearest line. With a height of 40, y = 95 gives 2 + int(0.375 + 0.5) = 2,
        // while y = 100 gives 2 + int(0.5 + 0.5) = 3.
        const int32_t first = y / h + static_cast<int32_t>(static_cast<double>(y % h) / h + 0.5);
        const std::vector<const Activity*> selected(selection_->begin(), selection_->end());
        layout->assignNetworkLines(assigned, selected, first);
    }
    // The range constructor copies the assignments into the map type the command takes.
    viewcommands::changeNetworkLines(*this, {assigned.begin(), assigned.end()});
}

void ProjectView::onCollapseSelectedLines(wxCommandEvent&)
{
    collapseNetworkLines();
}

void ProjectView::onPlaceUnplacedTogether(wxCommandEvent&)
{
    placeUnplacedNetworkActivities(false);
}

void ProjectView::onPlaceUnplacedApart(wxCommandEvent&)
{
    placeUnplacedNetworkActivities(true);
}

void ProjectView::onGroupByActivityCodes(wxCommandEvent&)
{
    // Without a visual window there is no clicked point, and 0 stands for the top line.
    groupNetworkByActivityCodes(visualWindow_ ? visualWindow_->contextPoint().y : 0);
}
