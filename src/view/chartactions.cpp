/*
 * Turns mouse events on the chart canvas into a moved date, a selection or a scroll position. Each
 * action records its starting state in its constructor; onMouse then compares the pointer with
 * that state, asks for redraws through refresh and returns true when the button release ends the
 * action. The date drag writes into the model while it runs, and recordMove turns the net move
 * into one history step, reached from commit on release or from the destructor when the drag is
 * dropped.
 */
#include "view/chartactions.h"

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include "chart/activityregions.h"
#include "chart/networkregions.h"
#include "chart/schedulevisualizer.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "view/projectview.h"
#include "view/viewcommands.h"
#include "view/visualwindow.h"

using boost::posix_time::ptime;

namespace {

// The proposed data date the drag moved from `original` to where it stands
// made one step of the history, from the date the schedule held before.
void recordMove(ProjectView& view, Storepoint& storepoint, const ptime& original)
{
    const ptime moved = storepoint.proposedDataDate;
    // A drag that ends where it began makes no history step and only redraws the canvas.
    if (moved == original) {
        view.updateViews(UpdateMask::ChartCanvas);
        return;
    }
    // The drag has already written the new date into the model, so it is taken back before the
    // command runs; the step then really goes from original to moved, and a refused command leaves
    // original standing.
    storepoint.proposedDataDate = original;
    // Held back by the history's gate, the date is where it was.
    if (!viewcommands::moveProposedDataDate(view, original, moved))
        view.updateViews(UpdateMask::ChartCanvas | UpdateMask::ViewWindows);
}

}  // namespace

// --- Data date ----------------------------------------------------------------------

MA_DataDateDrag::MA_DataDateDrag(ProjectView* view, const wxMouseEvent&, const MouseRegion&)
    : MouseAction(view, DataDateDrag)
{
    if (ProjectViewVisualWindow* canvas = view ? view->getVisualWindow() : nullptr)
        canvas->SetFocus();
    if (ProjectData* project = view ? view->project() : nullptr)
        if (const std::shared_ptr<Storepoint> shown = project->shownStorepoint()) {
            // Held weakly: if the storepoint goes away during the drag, lock() gives null and the
            // later steps change no date.
            storepoint_ = shown;
            original_ = shown->proposedDataDate;
        }
    refresh(UpdateMask::ChartCanvas);
}

MA_DataDateDrag::~MA_DataDateDrag()
{
    if (released_)
        return;
    // Dropped before the release (Escape, the mouse lost): the date stays
    // where the drag left it, and that is a step of the history too, made
    // once the event that dropped the drag is over.
    const std::shared_ptr<Storepoint> storepoint = storepoint_.lock();
    if (!storepoint || storepoint->proposedDataDate == original_ || !wxTheApp)
        return;
    // The call runs after this object is gone, so it captures copies and weak references instead
    // of this. The view and the storepoint are both checked again then, since either may have
    // vanished in between.
    wxWeakRef<ProjectView> weak(view());
    const std::weak_ptr<Storepoint> held = storepoint_;
    const ptime original = original_;
    wxTheApp->CallAfter([weak, held, original] {
        const std::shared_ptr<Storepoint> dropped = held.lock();
        if (weak && dropped)
            recordMove(*weak, *dropped, original);
    });
}

wxCursor MA_DataDateDrag::getCursor() const
{
    return wxCursor(wxCURSOR_SIZEWE);
}

void MA_DataDateDrag::commit()
{
    // Set before the move is recorded, so that the destructor does not record the same move a
    // second time.
    released_ = true;
    const std::shared_ptr<Storepoint> storepoint = storepoint_.lock();
    if (storepoint && view())
        recordMove(*view(), *storepoint, original_);
    else
        refresh(UpdateMask::ChartCanvas);
}

bool MA_DataDateDrag::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    // The release reads no position of its own: the date committed is the one the last movement
    // wrote.
    if (event.LeftUp()) {
        commit();
        return true;
    }
    ProjectViewVisualWindow* canvas = view() ? view()->getVisualWindow() : nullptr;
    if (!canvas)
        return false;
    const std::shared_ptr<Storepoint> storepoint = storepoint_.lock();
    if (event.LeftIsDown() && storepoint) {
        const wxPoint q = canvas->toLogical(event.GetX(), event.GetY());
        const ptime t = view()->getVisualizer()->deviceToTime(q.x);
        // A special time (not a date, or infinite) leaves the date at its last valid place.
        // Otherwise one base unit is added, which takes the date from the unit under the pointer
        // to that unit's end.
        if (!t.is_special()) {
            // The strip stands on the proposed data date, the date the
            // update moves to and schedules from: that is what it drags.
            // Shown as it goes; the release makes it a step of the history.
            storepoint->proposedDataDate = t + schedule::BaseSpan{1, view()->project()->baseUnit()};
        }
    }
    int mask = 0;
    // Only the automatic scrolling waits for throttle(); the redraw below is asked for on every
    // event, so the strip keeps up with the pointer.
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
    // A copy is needed because onMouse clears and rebuilds the live selection on each event; the
    // modifier rules work against the state at the press.
    if (const auto selection = view ? view->getSelection() : nullptr)
        initial_.assign(selection->begin(), selection->end());
}

bool MA_BoxSelect::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    ProjectViewVisualWindow* canvas = view() ? view()->getVisualWindow() : nullptr;
    if (!canvas)
        return event.LeftUp() || event.RightUp();
    const wxPoint q = canvas->toLogical(event.GetX(), event.GetY());
    // The corner stops at 0, so a pointer dragged past the chart's left or top edge does not
    // stretch the band into negative coordinates.
    cornerX_ = std::max(0, q.x);
    cornerY_ = std::max(0, q.y);
    // The band is normalised for dragging in any direction: pressed at x 100 with the pointer at
    // 40, x_ is 40 and width_ is 60.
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
        // Rebuilt from the state at the press, so an activity the band no longer covers falls back
        // to what it was. With A and B selected at the press and B and C inside, Ctrl gives A and
        // C, Shift gives A, B and C, and no modifier gives B and C.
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
        // The focus stays untouched when Ctrl extends an existing selection. Otherwise y_ differs
        // from anchorY_ only when the pointer is above the press, and then the last activity found
        // takes the focus instead of the first.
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
    // Positions left of or above the canvas do not pan, but a release there still ends the action.
    if (!canvas || x < 0 || y < 0)
        return event.MiddleUp();
    const wxSize client = canvas->GetClientSize();
    int column = canvas->firstColumn();
    int row = canvas->firstRow();
    const int columnWidth = ProjectViewVisualWindow::kColumnWidth;
    // The height of the first visible row serves as the step for the whole movement; the minimum
    // of 1 keeps the division below from dividing by zero.
    const int rowHeight = std::max(1, canvas->rowTop(row + 1) - canvas->rowTop(row));

    int mask = 0;
    if (x < client.GetWidth() && x != lastX_) {
        // Dragging left gives a positive count and moves to later columns, so the chart follows
        // the pointer. The division drops fractions: less than a whole column gives 0.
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
    // The reference point moves only after a scroll, so small movements add up: with rows 20
    // pixels high, 12 pixels upwards do nothing, and 12 more make 24 and scroll one row.
    if (mask != 0) {
        canvas->scrollToUnits(row, column);
        lastX_ = x;
        lastY_ = y;
        refresh(mask | UpdateMask::ChartCanvas | UpdateMask::Table);
    }
    return event.MiddleUp();
}
