#include "view/chartactions.h"

#include <algorithm>
#include <cmath>

#include <wx/event.h>

#include "chart/activityregions.h"
#include "chart/networkregions.h"
#include "chart/schedulevisualizer.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

using boost::posix_time::ptime;

// --- Data date ----------------------------------------------------------------------

MA_DataDateDrag::MA_DataDateDrag(ProjectView* view, const wxMouseEvent&, const MouseRegion&)
    : MouseAction(view, DataDateDrag)
{
    if (ProjectViewVisualWindow* canvas = view ? view->getVisualWindow() : nullptr)
        canvas->SetFocus();
    refresh(UpdateMask::ChartCanvas);
}

wxCursor MA_DataDateDrag::getCursor() const
{
    return wxCursor(wxCURSOR_SIZEWE);
}

bool MA_DataDateDrag::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    if (event.LeftUp()) {
        refresh(UpdateMask::LogicChanged);
        released_ = true;
        return true;
    }
    ProjectViewVisualWindow* canvas = view() ? view()->getVisualWindow() : nullptr;
    if (!canvas)
        return false;
    if (event.LeftIsDown()) {
        const wxPoint q = canvas->toLogical(event.GetX(), event.GetY());
        const ptime t = view()->getVisualizer()->deviceToTime(q.x);
        LayoutData* layout = view()->activeLayout();
        Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
        if (!t.is_special() && storepoint) {
            // The strip stands on the proposed data date, the date the
            // update moves to and schedules from: that is what it drags.
            const ptime moved = t + schedule::BaseSpan{1, view()->project()->baseUnit()};
            if (moved != storepoint->proposedDataDate) {
                storepoint->proposedDataDate = moved;
                // The date is saved with the project but made by no command:
                // without this a drag followed by closing would lose it.
                if (wxDocument* document = view()->GetDocument())
                    document->Modify(true);
            }
        }
    }
    int mask = 0;
    if (throttle())
        mask |= autoScrollHorizontal(event, UpdateMask::ChildWindowB | UpdateMask::Table);
    refresh(mask | UpdateMask::ChartCanvas | UpdateMask::ChildWindowC);
    return false;
}

// --- Box selection ------------------------------------------------------------------

MA_BoxSelect::MA_BoxSelect(ProjectView* view, const wxRealPoint& press, bool control, bool shift)
    : MouseAction(view, BoxSelect),
      anchorX_(press.x),
      anchorY_(press.y),
      cornerX_(press.x),
      cornerY_(press.y),
      x_(press.x),
      y_(press.y),
      control_(control),
      shift_(shift)
{
    if (const auto selection = view ? view->getSelection() : nullptr)
        initial_.assign(selection->begin(), selection->end());
}

bool MA_BoxSelect::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    ProjectViewVisualWindow* canvas = view() ? view()->getVisualWindow() : nullptr;
    if (!canvas)
        return event.LeftUp() || event.RightUp();
    const wxPoint q = canvas->toLogical(event.GetX(), event.GetY());
    cornerX_ = std::max(0, q.x);
    cornerY_ = std::max(0, q.y);
    x_ = std::min(anchorX_, cornerX_);
    y_ = std::min(anchorY_, cornerY_);
    width_ = std::fabs(cornerX_ - anchorX_);
    height_ = std::fabs(cornerY_ - anchorY_);

    std::vector<const Activity*> inside;
    for (MouseRegion* region : canvas->regions().findAllInside({x_, y_, width_, height_})) {
        if (region->kind() == MouseRegion::BarchartActivity)
            inside.push_back(static_cast<MR_BarchartActivity*>(region)->activity());
        else if (region->kind() == MouseRegion::NetworkActivity)
            inside.push_back(static_cast<MR_NetworkActivity*>(region)->activity());
    }

    if (const std::shared_ptr<ActivitySelection> selection = view()->getSelection()) {
        selection->clear();
        if (control_ || shift_)
            for (const Activity* activity : initial_)
                selection->select(activity);
        for (const Activity* activity : inside) {
            const bool wasSelected =
                std::find(initial_.begin(), initial_.end(), activity) != initial_.end();
            if (control_ && wasSelected)
                selection->deselect(activity);
            else
                selection->select(activity);
        }
        if (!inside.empty() && !(control_ && !initial_.empty()))
            selection->focus(y_ != anchorY_ ? inside.back() : inside.front());
    }

    int mask = 0;
    if (throttle()) {
        mask |= autoScrollHorizontal(event, UpdateMask::ChildWindowB | UpdateMask::Table);
        mask |= autoScrollVertical(event, UpdateMask::ChildWindowA | UpdateMask::Table);
    }
    const bool done = event.LeftUp() || event.RightUp();
    if (done)
        finished_ = true;
    refresh(mask | UpdateMask::ChildWindowC | UpdateMask::ChartCanvas | UpdateMask::SidePanels);
    return done;
}

// --- Panning ------------------------------------------------------------------------

MA_MiddleClick::MA_MiddleClick(ProjectView* view, const wxMouseEvent& press)
    : MouseAction(view, MiddleClick), lastX_(press.GetX()), lastY_(press.GetY())
{
}

bool MA_MiddleClick::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    ProjectViewVisualWindow* canvas = view() ? view()->getVisualWindow() : nullptr;
    const int x = event.GetX();
    const int y = event.GetY();
    if (!canvas || x < 0 || y < 0)
        return event.MiddleUp();
    const wxSize client = canvas->GetClientSize();
    int column = canvas->firstColumn();
    int row = canvas->firstRow();
    const int columnWidth = ProjectViewVisualWindow::kColumnWidth;
    const int rowHeight = std::max(1, canvas->rowTop(row + 1) - canvas->rowTop(row));

    int mask = 0;
    if (x < client.GetWidth() && x != lastX_) {
        const int n = (lastX_ - x) / columnWidth;
        if (n != 0) {
            column = std::max(0, column + n);
            mask |= UpdateMask::ChildWindowB;
        }
    }
    if (y < client.GetHeight() && y != lastY_) {
        const int n = (lastY_ - y) / rowHeight;
        if (n != 0) {
            row = std::max(0, row + n);
            mask |=
                view()->getViewType() == 1 ? UpdateMask::ChildWindowC : UpdateMask::ChildWindowA;
        }
    }
    if (mask != 0) {
        canvas->scrollToUnits(row, column);
        lastX_ = x;
        lastY_ = y;
        refresh(mask | UpdateMask::ChartCanvas | UpdateMask::Table);
    }
    return event.MiddleUp();
}
