#include "view/listcontrolview.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>

#include <wx/cmdproc.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/tooltip.h>

#include "chart/renderstatistics.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "chart/visualizerview.h"
#include "command/projectviewupdatehints.h"
#include "command/rollupcommand.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "render/dcsurface.h"
#include "view/activityeditorpane.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/tableactions.h"
#include "view/tablejumps.h"
#include "view/tablewindows.h"
#include "view/typedcharacter.h"

namespace {

enum Key : int {
    Tab = 9,
    Return = 13,
    Left = 314,
    Up = 315,
    Right = 316,
    Down = 317,
    KeypadTab = 369,
    KeypadEnter = 370,
    KeypadLeft = 376,
    KeypadUp = 377,
    KeypadRight = 378,
    KeypadDown = 379,
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ListControlView, wxPanel);

wxBEGIN_EVENT_TABLE(ListControlView, wxPanel) EVT_PAINT(ListControlView::onPaint)
    EVT_ERASE_BACKGROUND(ListControlView::onEraseBackground)
        EVT_MOUSE_EVENTS(ListControlView::onMouse) EVT_MOUSEWHEEL(ListControlView::onMouseWheel)
            EVT_SIZE(ListControlView::onSize) EVT_MOUSE_CAPTURE_LOST(ListControlView::onCaptureLost)
                EVT_CHAR(ListControlView::onChar)
                    EVT_MENU(tablewindow::FormatColumns, ListControlView::onFormatColumns)
                        wxEND_EVENT_TABLE()

                            ListControlView::ListControlView() = default;

ListControlView::ListControlView(wxWindow* parent, ProjectView* view, wxWindowID id,
                                 const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : wxPanel(parent, id, position, size, style, name),
      visualizer_(view ? view->getVisualizer() : nullptr),
      view_(view),
      tablePanel_(dynamic_cast<wxScrolledWindow*>(parent))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

ListControlView::~ListControlView() = default;

wxPoint ListControlView::toTable(const wxPoint& client) const
{
    const ProjectViewVisualWindow* canvas = view_ ? view_->getVisualWindow() : nullptr;
    return wxPoint(client.x + tablewindow::tableScroll(tablePanel_, this),
                   client.y + (canvas ? canvas->verticalOffset() : 0));
}

VisibleRect ListControlView::prepareBuffer()
{
    regions_.reset();
    const wxSize client = GetClientSize();
    buffer_.ensure(client);
    const wxPoint offset = toTable(wxPoint(0, 0));
    VisibleRect visible;
    visible.width = client.x;
    visible.height = client.y;
    visible.xOffset = offset.x;
    visible.yOffset = offset.y;
    return visible;
}

int ListControlView::renderToBuffer()
{
    // One record with the chart's: the overlay counts every paint of both.
    RenderStatistics& statistics = RenderStatistics::shared();
    statistics.startFrame();
    const VisibleRect visible = prepareBuffer();
    cairo_t* cr = cairo_create(buffer_.surface());
    cairo_save(cr);
    cairo_translate(cr, -visible.xOffset, -visible.yOffset);
    cairo_rectangle(cr, visible.xOffset, visible.yOffset, visible.width, visible.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int drawn = 0;
    if (visualizer_) {
        renderTableCells(*visualizer_, cr, visible, regions_);
        drawn = visualizer_->flushRenderQueue(cr);
    }
    cairo_restore(cr);
    statistics.finishFrame(drawn);
    if (view_ && view_->showFps())
        statistics.renderOverlay(cr, wxRealPoint(visible.width - 5, visible.height - 5));
    cairo_destroy(cr);
    cairo_surface_flush(buffer_.surface());
    regions_.sort();
    return drawn;
}

void ListControlView::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    renderToBuffer();
    buffer_.paintOnto(dc, GetClientSize());
}

void ListControlView::onMouse(wxMouseEvent& event)
{
    if (event.Leaving()) {
        event.Skip();
        return;
    }
    if (view_)
        view_->beginBatchUpdate();
    dispatchMouse(event);
    if (view_)
        view_->endBatchUpdate();
    event.Skip();
}

void ListControlView::dispatchMouse(wxMouseEvent& event)
{
    // A press selects (or adds) rows or opens the context menu: what the
    // user typed into the activity editor and the code strip is applied
    // first to the activities it was typed for, or the panes' reload would
    // drop it. Typing the editor refuses holds the press back, with the
    // editor's reason and the keys in its field.
    const wxPoint p = toTable(event.GetPosition());
    const MouseRegion* pressed = regions_.find(p.x, p.y);
    if ((event.LeftDown() || event.RightDown() || event.LeftDClick()) && view_) {
        const Activity* pressedOn = pressed && pressed->kind() == MouseRegion::TableCell
                                        ? static_cast<const MR_CLCCell*>(pressed)->activity()
                                        : nullptr;
        // Read before the gate: the typing applied may draw the rows anew.
        std::optional<std::pair<int, wxString>> pressedField;
        if (pressedOn) {
            const auto& cell = static_cast<const MR_CLCCell&>(*pressed);
            pressedField.emplace(static_cast<int>(cell.column().kind), cell.column().extra);
        }
        const bool plain = event.LeftDown() && !event.ControlDown() && !event.ShiftDown();
        const PressGate gate = gatePress(*view_, pressedOn, plain, true);
        if (gate == PressGate::Refused)
            return;
        if (gate == PressGate::Chosen) {
            // The cell pressed on is the current one, as a press that
            // applied nothing makes it.
            if (const std::shared_ptr<ActivitySelection> selection = view_->getSelection();
                selection && pressedField)
                selection->setFocusedField(pressedField->first, pressedField->second);
            Refresh();
            takeKeyboardFor(*this);
            return;
        }
    }
    // Found again: the typing applied may have drawn the rows anew.
    const MouseRegion* found = regions_.find(p.x, p.y);
    if (event.LeftDown() || event.RightDown())
        takeKeyboardFor(*this);
    const std::unique_ptr<MouseRegion> region = found ? found->clone() : nullptr;
    const std::shared_ptr<ActivitySelection> selection = view_ ? view_->getSelection() : nullptr;

    if (const auto action =
            ActiveMouseAction::heldBy(view_, ActiveMouseAction::Table, ActiveMouseAction::Table)) {
        if (action->onMouse(event, region.get())) {
            ActiveMouseAction::reset();
            if (HasCapture())
                ReleaseMouse();
        }
    }
    if (ActiveMouseAction::get() && !event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        if (view_)
            view_->releaseMouseCaptures();
        ActiveMouseAction::reset();
    }

    if (view_ && region && !ActiveMouseAction::get()) {
        if (region->kind() == MouseRegion::TableCell && event.LeftDown() && !event.ControlDown()) {
            // Shift extends the run from the focused activity.
            const auto& cell = static_cast<const MR_CLCCell&>(*region);
            const Activity* anchor = event.ShiftDown() && selection && selection->count() > 0 &&
                                             selection->focusedActivity()
                                         ? selection->focusedActivity()
                                         : cell.activity();
            if (ActiveMouseAction::set(std::make_shared<MA_CLCDragSelect>(view_, anchor),
                                       ActiveMouseAction::Table) &&
                !HasCapture())
                CaptureMouse();
        } else if (region->kind() == MouseRegion::ActivityCodeGroup && event.LeftDClick()) {
            toggleGroup(static_cast<const MR_CLCActivityCode&>(*region).path());
        }
    }

    if (const auto action =
            ActiveMouseAction::heldBy(view_, ActiveMouseAction::Table, ActiveMouseAction::Table))
        SetCursor(action->getCursor());
    else
        SetCursor(*wxSTANDARD_CURSOR);

    if (region) {
        if (region->kind() == MouseRegion::TableCell && event.LeftUp() && event.ControlDown() &&
            selection) {
            const auto& cell = static_cast<const MR_CLCCell&>(*region);
            if (selection->toggle(cell.activity())) {
                selection->focus(cell.activity());
                selection->setFocusedField(static_cast<int>(cell.column().kind),
                                           cell.column().extra);
            }
            view_->updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
        }
        wxToolTip::Enable(true);
        const wxString tip = region->getTooltip();
        if (tip != tooltip_) {
            tooltip_ = tip;
            if (tip.empty())
                UnsetToolTip();
            else
                SetToolTip(tip);
        }
    } else {
        // Below the last row or beside the cells: a plain click there adds
        // an activity after the focused one (or the last row).
        if (event.LeftDown()) {
            emptyAreaPress_ = true;
        } else if (event.LeftUp() && !event.ControlDown() && !event.ShiftDown() &&
                   emptyAreaPress_) {
            emptyAreaPress_ = false;
            if (view_)
                view_->newActivity();
        }
        if (!tooltip_.empty() || GetToolTip()) {
            tooltip_.clear();
            UnsetToolTip();
        }
    }

    if (event.RightUp()) {
        std::unique_ptr<wxMenu> menu = tablewindow::tableMenu(selection ? selection->count() : 0);
        tablewindow::disableUnserved(*menu,
                                     [this](int id) { return view_ && view_->servesCommand(id); });
        lastMenu_ = std::move(menu);
        if (showMenus_)
            PopupMenu(lastMenu_.get(), event.GetPosition());
    }
}

void ListControlView::toggleGroup(const std::vector<std::pair<wxString, wxString>>& path)
{
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    wxDocument* document = view_ ? view_->GetDocument() : nullptr;
    wxCommandProcessor* history = document ? document->GetCommandProcessor() : nullptr;
    if (!layout || !history)
        return;
    // A step of the layout's history: what rows the layout shows is saved
    // with it.
    history->Submit(new RollUpCommand(view_, path, !layout->isRolledUp(path)));
}

void ListControlView::onMouseWheel(wxMouseEvent& event)
{
    // The table has no scroll bars of its own: the wheel scrolls the canvas
    // by its rows (the table and the line numbers follow the canvas), and
    // sideways (a horizontal wheel, or Shift) the table panel.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const bool sideways = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || event.ShiftDown();
    int& pending = sideways ? sidewaysRotation_ : wheelRotation_;
    pending += event.GetWheelRotation();
    const int notches = pending / delta;
    pending -= notches * delta;
    if (notches == 0)
        return;
    if (sideways) {
        // A horizontal wheel turned right, or the wheel turned towards the
        // user with Shift, shows the columns to the right.
        const int steps = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? notches : -notches;
        if (tablePanel_)
            tablewindow::scrollSideways(*tablePanel_, steps *
                                                          std::max(event.GetColumnsPerAction(), 1) *
                                                          tablewindow::kTableScrollStep);
        return;
    }
    ProjectViewVisualWindow* canvas = view_ ? view_->getVisualWindow() : nullptr;
    if (canvas)
        canvas->scrollRowsBy(-notches * std::max(event.GetLinesPerAction(), 1));
}

void ListControlView::onSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

void ListControlView::onCaptureLost(wxMouseCaptureLostEvent&)
{
    if (view_)
        view_->releaseMouseCaptures();
    ActiveMouseAction::reset();
}

std::optional<FocusedField> ListControlView::steppedField(
    const std::vector<ViewableColumn>& columns, const FocusedField& field, int step)
{
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const ViewableColumn& c) {
        return static_cast<int>(c.column.kind) == field.kind && c.column.extra == field.name;
    });
    if (it == columns.end())
        return std::nullopt;
    const auto n = static_cast<std::ptrdiff_t>(columns.size());
    const std::ptrdiff_t index = ((it - columns.begin()) + step % n + n) % n;
    const Column& next = columns[static_cast<std::size_t>(index)].column;
    return FocusedField{static_cast<int>(next.kind), next.extra};
}

int ListControlView::navigationKey(int keyCode, bool shift)
{
    if (keyCode == Tab || keyCode == KeypadTab)
        return shift ? Left : Right;
    return keyCode;
}

void ListControlView::onChar(wxKeyEvent& event)
{
    if (!view_ || view_->getViewType() != VisualizerView::BarChart) {
        event.Skip();
        return;
    }
    // Ctrl with a letter arrives as a control character (Ctrl+I as a Tab,
    // Ctrl+M as a Return): it is the letter's key of the menus, such as
    // Invert Selection's, not a step to the next cell.
    const wxUint32 typed = event.GetRawKeyCode();
    if (event.ControlDown() && event.GetKeyCode() < WXK_SPACE && typed < 128 &&
        std::isalpha(int(typed))) {
        event.Skip();
        return;
    }
    const std::shared_ptr<ActivitySelection> selection = view_->getSelection();
    const LayoutData* layout = view_->activeLayout();
    const int key = navigationKey(event.GetKeyCode(), event.ShiftDown());
    // Page Up and Down, Home and End move the current row by a page, to the
    // first and to the last row.
    tablejumps::Jump jump;
    if (!event.AltDown() && tablejumps::jumpOfKey(key, jump)) {
        // Ctrl+Page Up and Ctrl+Page Down are the window's keys for the
        // previous and the next project: they go on to it.
        if (event.ControlDown() &&
            (jump == tablejumps::Jump::PageUp || jump == tablejumps::Jump::PageDown)) {
            event.Skip();
            return;
        }
        if (!view_->keepTyping())
            return;
        tablejumps::jump(*view_, jump, event.ShiftDown() || event.ControlDown());
        return;
    }
    switch (key) {
        case Return:
        case KeypadEnter:
            // The focused cell is edited in the activity editor's field for
            // its column.
            if (selection && selection->count() == 1)
                view_->editFocusedCell(selection->getFocusedField(), nullptr);
            return;
        case Left:
        case KeypadLeft:
        case Right:
        case KeypadRight: {
            if (!selection || !layout)
                return;
            const int step = (key == Left || key == KeypadLeft) ? -1 : 1;
            const std::optional<FocusedField> next =
                steppedField(layout->tableManager().columns(), selection->getFocusedField(), step);
            if (!next)
                return;
            // Another cell reloads the editor for its field: what the panes
            // hold typed goes to the activity first, or waits with its
            // reason and the cell stays.
            if (!view_->keepTyping())
                return;
            selection->setFocusedField(next->kind, next->name);
            view_->updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
            return;
        }
        case Up:
        case KeypadUp:
            if (!view_->keepTyping())
                return;
            view_->selectPreviousActivity(event.ShiftDown(), event.ControlDown());
            return;
        case Down:
        case KeypadDown:
            if (!view_->keepTyping())
                return;
            view_->selectNextActivity(event.ShiftDown(), event.ControlDown(), true, true);
            return;
        default:
            // A printable character starts editing the focused cell with it,
            // of whichever alphabet the keyboard writes; everything else
            // goes on.
            if (event.ControlDown() || event.AltDown() || !typedCharacter(event)) {
                event.Skip();
                return;
            }
            if (selection && selection->count() == 1)
                view_->editFocusedCell(selection->getFocusedField(), &event);
            return;
    }
}

// The Format window on its Columns page.
void ListControlView::onFormatColumns(wxCommandEvent&)
{
    if (view_)
        view_->showFormatWindow(tablewindow::FormatColumns, nullptr);
    Refresh();
}

int renderTableCells(ScheduleVisualizer& visualizer, cairo_t* context, const VisibleRect& visible,
                     MouseRegionList& regions)
{
    // On screen: rows culled by their tops, every column, selection shown.
    return visualizer.renderListCells(context, wxPoint(visible.xOffset, visible.yOffset),
                                      wxSize(visible.width, visible.height), true, -1, true,
                                      regions);
}
