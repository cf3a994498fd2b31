/*
 * Runs the mouse drags of the table, each as an action object fed with mouse events. The two
 * header drags copy the table's columns when constructed, change the live layout at each event,
 * and on release hand the copy to viewcommands::changeTable as the state before the step. If the
 * action is destroyed without a release, its destructor has the same step made later through
 * recordDropped(). The flag committed_ keeps the two ways from both recording one drag.
 */
#include "view/tableactions.h"

#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include "chart/tableregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "view/listheaderwindow.h"
#include "view/projectview.h"
#include "view/viewcommands.h"

namespace {

const char* const kStretchName = "Column Width";
const char* const kMoveName = "Move Column";

// The pointer's unscrolled x in the header row.
double headerX(const ProjectView* view, const wxMouseEvent& event)
{
    const ListHeaderWindow* header = view ? view->getHeader() : nullptr;
    return header ? header->toHeader(event.GetPosition()).x : event.GetX();
}

// A header drag dropped before its release (Escape, the mouse lost): the
// columns stay as the drag left them, and that is a step of the history
// too, made once the event that dropped the drag is over.
void recordDropped(ProjectView* view, const std::optional<TableManager>& before,
                   const char* name)
{
    LayoutData* layout = view && view->GetDocument() ? view->activeLayout() : nullptr;
    // A drag that left the columns equal to those at the press makes no step.
    if (!layout || !before || layout->tableManager() == *before || !wxTheApp)
        return;
    // The call runs later from the event loop, when the view may be gone and the action surely is.
    // Hence the weak reference and the copy of the columns; the name may stay a bare pointer
    // because it points to a string literal.
    wxWeakRef<ProjectView> weak(view);
    const TableManager columns = *before;
    wxTheApp->CallAfter([weak, columns, name] {
        if (weak)
            viewcommands::changeTable(*weak, columns, name);
    });
}

}  // namespace

// --- Drag selection -----------------------------------------------------------------

MA_CLCDragSelect::MA_CLCDragSelect(ProjectView* view, const Activity* anchor)
    : MouseAction(view, DragSelect), anchor_(anchor)
{
}

bool MA_CLCDragSelect::onMouse(wxMouseEvent& event, const MouseRegion* region)
{
    // Off the cells the selection stays as it is, but the scrolling and refresh below still run.
    if (view() && region && region->kind() == MouseRegion::TableCell) {
        const auto& cell = static_cast<const MR_CLCCell&>(*region);
        if (const std::shared_ptr<ActivitySelection> selection = view()->getSelection()) {
            // The selection is built anew from the anchor at each event, so rows the pointer has
            // drawn back from do not stay selected. The focused activity remains the anchor, while
            // the focused field follows the cell under the pointer.
            selection->clear();
            selection->focus(anchor_);
            selection->setFocusedField(static_cast<int>(cell.column().kind), cell.column().extra);
            view()->selectRows(anchor_, cell.activity());
        }
    }
    int mask = 0;
    if (throttle())
        mask |= autoScrollVertical(event, UpdateMask::Table);
    refresh(mask | UpdateMask::ChildWindowC | UpdateMask::ChartCanvas | UpdateMask::SidePanels);
    return event.LeftUp() || event.RightUp();
}

// --- Column width -------------------------------------------------------------------

MA_CLCHeaderStretch::MA_CLCHeaderStretch(ProjectView* view, const wxMouseEvent& press,
                                         const MR_CLCHeader& header)
    : MouseAction(view, HeaderStretch), column_(header.column()), startX_(headerX(view, press))
{
    const LayoutData* layout = view ? view->activeLayout() : nullptr;
    if (layout) {
        before_ = layout->tableManager();
        if (const auto shown = layout->tableManager().findColumn(column_))
            startWidth_ = shown->width;
    }
}

MA_CLCHeaderStretch::~MA_CLCHeaderStretch()
{
    if (!committed_)
        recordDropped(view(), before_, kStretchName);
}

wxCursor MA_CLCHeaderStretch::getCursor() const
{
    return wxCursor(wxCURSOR_SIZEWE);
}

bool MA_CLCHeaderStretch::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    LayoutData* layout = view() ? view()->activeLayout() : nullptr;
    if (layout) {
        // Measured from the press and the width at that time, not from the last event, so rounding
        // does not add up over a long drag.
        const int width =
            ListHeaderWindow::stretchedWidth(headerX(view(), event), startX_, startWidth_);
        const auto shown = layout->tableManager().findColumn(column_);
        // The layout is marked modified only when the width really changes, not on each movement
        // of the mouse.
        if (shown && static_cast<int>(shown->width) != width) {
            layout->tableManager().setColumnWidth(column_, width);
            layout->setModified(true);
        }
        refresh(UpdateMask::ChildWindowC | UpdateMask::Table);
    }
    // There is a copy to hand over only if the constructor found a layout.
    if (event.LeftUp() && before_) {
        committed_ = true;
        viewcommands::changeTable(*view(), *before_, kStretchName);
    }
    return event.LeftUp();
}

// --- Column order -------------------------------------------------------------------

MA_CLCHeaderMove::MA_CLCHeaderMove(ProjectView* view, const wxMouseEvent&,
                                   const MR_CLCHeader& header)
    : MouseAction(view, HeaderMove), column_(header.column())
{
    if (const LayoutData* layout = view ? view->activeLayout() : nullptr)
        before_ = layout->tableManager();
}

MA_CLCHeaderMove::~MA_CLCHeaderMove()
{
    if (!committed_)
        recordDropped(view(), before_, kMoveName);
}

wxCursor MA_CLCHeaderMove::getCursor() const
{
    return wxCursor(wxCURSOR_HAND);
}

bool MA_CLCHeaderMove::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    LayoutData* layout = view() ? view()->activeLayout() : nullptr;
    if (!layout)
        return event.LeftUp();
    const double x = headerX(view(), event);
    TableManager& table = layout->tableManager();
    // A copy, since moveColumn() below reorders the table while the edges and widths here must
    // keep describing the order before the move.
    const std::vector<ViewableColumn> columns = table.columns();
    // Each column's left edge counts one unit of border per column before.
    std::vector<double> lefts;
    double left = 0;
    std::size_t dragged = columns.size();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        lefts.push_back(left);
        left += columns[i].width + 1;
        if (columns[i].column == column_)
            dragged = i;
    }
    // If the column is no longer in the table, dragged still equals the size and nothing is moved.
    if (dragged < columns.size()) {
        bool moved = false;
        if (dragged > 0) {
            const std::size_t p = dragged - 1;
            // With widths 100 and 60 the left edges are 0 and 101: the second column moves left
            // once x is below 50, and the first moves right once x is above 131. Each event moves
            // the column one place at most; the next event starts from the new order.
            if (x < lefts[p] + columns[p].width / 2)
                moved = table.moveColumn(columns[dragged], columns[p].column) || moved;
        }
        if (dragged + 1 < columns.size()) {
            const std::size_t n = dragged + 1;
            // A step to the right is made by moving the right neighbour to the dragged column's
            // place, the same call as for the left with the roles exchanged.
            if (x > lefts[n] + columns[n].width / 2)
                moved = table.moveColumn(columns[n], columns[dragged].column) || moved;
        }
        if (moved) {
            layout->setModified(true);
            refresh(UpdateMask::ChildWindowC);
        }
    }
    if (event.LeftUp() && before_) {
        // Set so that the destructor does not record the drag a second time.
        committed_ = true;
        viewcommands::changeTable(*view(), *before_, kMoveName);
    }
    return event.LeftUp();
}
