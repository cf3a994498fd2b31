/*
 * Draws the strip of column headers and turns mouse events on it into column drags, the Format
 * window or a context menu. Painting and hit testing share regions_: renderInto refills the list
 * on a paint, and later mouse events look the pointer up in what that paint left. A drag itself is
 * not kept in the window but in the application's ActiveMouseAction slot, so dispatchMouse first
 * feeds or drops a held action and then considers starting one. The pointer goes through toHeader
 * before a lookup, because regions are recorded in unscrolled header coordinates.
 */
#include "view/listheaderwindow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>

#include "app/embeddedgraphics.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "chart/textoperations.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "render/dcsurface.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/tableactions.h"
#include "view/tablewindows.h"

namespace {

// The drawing order of the header row: boxes under their names.
constexpr int kBoxLayer = 10;
constexpr int kTextLayer = 1;

}  // namespace

// A leave event matches both EVT_MOUSE_EVENTS and EVT_LEAVE_WINDOW. onMouse stands first and skips
// it, so the search goes on to onLeaveWindow.
wxBEGIN_EVENT_TABLE(ListHeaderWindow, wxPanel) EVT_PAINT(ListHeaderWindow::onPaint)
    EVT_MOUSE_EVENTS(ListHeaderWindow::onMouse)
        EVT_MOUSE_CAPTURE_LOST(ListHeaderWindow::onCaptureLost)
            EVT_ERASE_BACKGROUND(ListHeaderWindow::onEraseBackground)
                EVT_MENU(tablewindow::FormatColumns, ListHeaderWindow::onFormatColumns)
                    EVT_LEAVE_WINDOW(ListHeaderWindow::onLeaveWindow) wxEND_EVENT_TABLE()

                        ListHeaderWindow::ListHeaderWindow(wxWindow* parent, ProjectView* view,
                                                           wxWindowID id, const wxPoint& position,
                                                           const wxSize& size, long style,
                                                           const wxString& name)
    : wxPanel(parent, id, position, size, style, name),
      visualizer_(view ? view->getVisualizer() : nullptr),
      view_(view),
      tablePanel_(dynamic_cast<wxScrolledWindow*>(parent))
{
    // wxAutoBufferedPaintDC needs this style: onPaint covers the whole client area itself, and the
    // empty erase handler leaves the background alone.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

// Pressed at 200 on a column 80 wide, a pointer at 150 gives 30, one at 100 gives -20 and so 10,
// and one at 700 gives 580 and so 500.
int ListHeaderWindow::stretchedWidth(double pointerX, double pressX, double widthAtPress)
{
    const double width = pointerX - pressX + widthAtPress;
    // Written as a negation so that a NaN width also ends at the minimum. Both limits apply before
    // the cast, which therefore gets a value that fits an int.
    if (!(width >= kMinColumnWidth))
        return kMinColumnWidth;
    return static_cast<int>(std::min<double>(width, kMaxColumnWidth));
}

int ListHeaderWindow::horizontalOffset() const
{
    return tablewindow::tableScroll(tablePanel_, this);
}

wxPoint ListHeaderWindow::toHeader(const wxPoint& client) const
{
    // The window never scrolls vertically itself.
    return wxPoint(client.x + horizontalOffset(), client.y);
}

// Looks in the regions of the last renderInto, so before a first paint nothing is found. A miss
// sets the part to 0, which is neither Body nor RightEdge.
const MouseRegion* ListHeaderWindow::regionAt(const wxPoint& client, int* part)
{
    const wxPoint p = toHeader(client);
    const MouseRegion* region = regions_.find(p.x, p.y);
    if (part)
        *part = region ? region->hitPart() : 0;
    return region;
}

void ListHeaderWindow::renderInto(cairo_t* context, const wxSize& size)
{
    // Emptied even when there is no visualizer or layout to draw, so that no column of an earlier
    // paint can still be hit.
    regions_.reset();
    const LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (visualizer_ && layout) {
        cairo_save(context);
        // The opposite of toHeader. Scrolled by 120, a column at header x 150 is drawn at client x
        // 30, and a click at 30 is looked up at 150.
        cairo_translate(context, -horizontalOffset(), 0);
        renderTableHeader(*visualizer_, context, size, regions_, layout->tableManager());
        // The header row is only queued until here; it has to be flushed before the restore, or it
        // would be drawn without the sideways shift.
        visualizer_->flushRenderQueue(context);
        cairo_restore(context);
    }
    regions_.sort();
}

void ListHeaderWindow::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxSize size = GetClientSize();
    // The client area can be empty while the window is being laid out, so the surface gets at
    // least one pixel each way.
    quelb::window::Surface surface(dc, static_cast<unsigned>(std::max(size.x, 1)),
                                   static_cast<unsigned>(std::max(size.y, 1)));
    renderInto(surface.context(), size);
}

void ListHeaderWindow::onMouse(wxMouseEvent& event)
{
    if (event.Leaving()) {
        event.Skip();
        return;
    }
    // Updates that the actions request while handling this event fall inside one batch, which
    // closes after dispatchMouse returns.
    if (view_)
        view_->beginBatchUpdate();
    dispatchMouse(event);
    if (view_)
        view_->endBatchUpdate();
    event.Skip();
}

void ListHeaderWindow::dispatchMouse(wxMouseEvent& event)
{
    int part = 0;
    const MouseRegion* region = regionAt(event.GetPosition(), &part);

    // The local copy keeps the action alive through its own onMouse and past the reset; its
    // destructor can run no earlier than the end of this block, after the mouse is released.
    if (const auto action = ActiveMouseAction::heldBy(view_, ActiveMouseAction::Header,
                                                      ActiveMouseAction::Header)) {
        if (action->onMouse(event, region)) {
            ActiveMouseAction::reset();
            if (HasCapture())
                ReleaseMouse();
        }
    }
    // Catches a release this window did not see. It asks for no owner, so an action started in
    // another window is dropped too.
    if (ActiveMouseAction::get() && !event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        if (view_)
            view_->releaseMouseCaptures();
        ActiveMouseAction::reset();
    }

    const auto* header = region && region->kind() == MouseRegion::ColumnHeader
                             ? static_cast<const MR_CLCHeader*>(region)
                             : nullptr;
    // A press on the edge resizes the column, one on the body moves it; a
    // double click on the edge is such a press too.
    if (view_ && header && event.LeftDown() && !ActiveMouseAction::get()) {
        std::shared_ptr<MouseAction> action;
        if (part == RightEdge)
            action = std::make_shared<MA_CLCHeaderStretch>(view_, event, *header);
        else if (part == Body)
            action = std::make_shared<MA_CLCHeaderMove>(view_, event, *header);
        // The mouse is captured only once the slot has accepted the action. A refused one is
        // destroyed at the end of this block.
        if (action && ActiveMouseAction::set(action, ActiveMouseAction::Header)) {
            takeKeyboardFor(*this);
            if (!HasCapture())
                CaptureMouse();
        }
    }

    wxStockCursor cursor = wxCURSOR_ARROW;
    if (const auto action = ActiveMouseAction::heldBy(view_, ActiveMouseAction::Header,
                                                      ActiveMouseAction::Header)) {
        // A held action decides the cursor before the region does, so the cursor stays the same
        // when a drag leaves the column.
        cursor = action->type() == MouseAction::HeaderStretch ? wxCURSOR_SIZEWE : wxCURSOR_HAND;
    } else if (header) {
        if (part == RightEdge)
            cursor = wxCURSOR_SIZEWE;
        else if (part == Body)
            cursor = wxCURSOR_HAND;
    }
    SetCursor(wxCursor(cursor));
    cursor_ = cursor;

    // A double click on a column's body formats the columns; on its edge it
    // was a press that resizes.
    if (view_ && header && part == Body && event.LeftDClick()) {
        if (ActiveMouseAction::get()) {
            view_->releaseMouseCaptures();
            ActiveMouseAction::reset();
        }
        view_->showFormatWindow(tablewindow::FormatColumns, nullptr);
        view_->updateViews(UpdateMask::ChildWindowC);
    }

    if (event.RightUp()) {
        // The window owns the menu, so it outlives the popup and stays available through lastMenu
        // until the next right click replaces it. Without a view the test answers false for any
        // command.
        lastMenu_ = tablewindow::headerMenu();
        tablewindow::disableUnserved(*lastMenu_,
                                     [this](int id) { return view_ && view_->servesCommand(id); });
        if (showMenus_)
            PopupMenu(lastMenu_.get(), event.GetPosition());
    }
}

void ListHeaderWindow::onCaptureLost(wxMouseCaptureLostEvent&)
{
    // The toolkit requires a window that captures the mouse to handle this event. The drag ends
    // uncommitted, unless the slot is locked, in which case reset leaves the action held.
    if (view_)
        view_->releaseMouseCaptures();
    ActiveMouseAction::reset();
}

void ListHeaderWindow::onFormatColumns(wxCommandEvent&)
{
    if (view_)
        view_->showFormatWindow(tablewindow::FormatColumns, nullptr);
    Refresh();
}

void ListHeaderWindow::onLeaveWindow(wxMouseEvent& event)
{
    EmbeddedGraphics::showStandardCursor();
    event.Skip();
}

void renderTableHeader(ScheduleVisualizer& visualizer, cairo_t* context, const wxSize& size,
                       MouseRegionList& regions, const TableManager& table)
{
    visualizer.renderListHeader(context, size, regions, table);
}
