// The chart canvas's mouse handling: every mouse event goes through
// onMouse, which hands it to the mouse action in progress or starts a new
// one, changes the selection on clicks, shows the cursor and tooltip of
// what lies under the pointer, opens the context menus and writes the date
// under the pointer to the status bar. Also the canvas's keys.
#include <algorithm>

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "app/embeddedgraphics.h"
#include "chart/activityregions.h"
#include "chart/balloonregions.h"
#include "chart/chartballoonnote.h"
#include "chart/networkregions.h"
#include "chart/schedulevisualizer.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "view/activitydrag.h"
#include "view/activityeditorpane.h"
#include "view/chartactions.h"
#include "view/directvisualtextctrl.h"
#include "view/mouseaction.h"
#include "view/networkactions.h"
#include "view/projectview.h"
#include "view/typedcharacter.h"
#include "view/visualwindow.h"

namespace {

// Shared by every canvas: the mouse handler refuses to run inside itself
// (a dialog opened by an action dispatches events of its own).
int mouseDepth = 0;
// The kind of balloon-note region the last left press was on.
int pressedNoteKind = 0;
// The document's current command at the last left press on a network node:
// a release selects the node only when nothing was done in between. Every
// left release forgets it, so a release that ends something else (a box
// selection) over a node does not select that node.
bool nodePressed = false;
const wxCommand* commandAtNodePress = nullptr;
// The date the status bar shows, so that it is written only on a change.
boost::posix_time::ptime shownDate;

constexpr int kEscape = 27;

}  // namespace

// --- Dispatch -------------------------------------------------------------------------

void ProjectViewVisualWindow::onMouse(wxMouseEvent& event)
{
    if (event.Leaving()) {
        event.Skip();
        return;
    }
    if (mouseDepth > 0) {
        LOG(ERROR) << "Re-entry attempt in ProjectViewVisualWindow::onMouse() blocked.";
        return;
    }
    ++mouseDepth;
    if (view_)
        view_->beginBatchUpdate();
    dispatchMouse(event);
    if (view_)
        view_->endBatchUpdate();
    --mouseDepth;
    event.Skip();
}

void ProjectViewVisualWindow::dispatchMouse(wxMouseEvent& event)
{
    if (!view_)
        return;
    // Before a press selects a bar or node, starts a box selection, opens a
    // context menu or takes a copy of an activity to drag, what the user
    // typed into the activity editor and the code strip is applied to the
    // activities it was typed for; the panes' reload for the new selection,
    // or the drag's end, would otherwise drop it. Typing the editor refuses
    // holds the press back, as it holds back a command: the user is told
    // why and the keys go to the field. The field open on a node keeps its
    // own rules for a press.
    const wxPoint point = toLogical(event.GetX(), event.GetY());
    const MouseRegion* pressed = regions_.find(point.x, point.y);
    if (event.LeftDown() || event.RightDown() || event.LeftDClick()) {
        const Activity* pressedOn = nullptr;
        if (pressed && pressed->kind() == MouseRegion::BarchartActivity)
            pressedOn = static_cast<const MR_BarchartActivity*>(pressed)->activity();
        else if (pressed && pressed->kind() == MouseRegion::NetworkActivity)
            pressedOn = static_cast<const MR_NetworkActivity*>(pressed)->activity();
        const bool plain = event.LeftDown() && !event.ControlDown() && !event.ShiftDown() &&
                           view_->currentTool() == 0;
        // What the press is on, to know whether it still is once the typing
        // is applied.
        const int kind = pressed ? int(pressed->kind()) : -1;
        const int part = pressed ? pressed->hitPart() : 0;
        const wxString pressedId = pressedOn ? pressedOn->getId() : wxString();
        const auto stillUnder = [&] {
            const MouseRegion* now = regions_.find(point.x, point.y);
            const Activity* on = nullptr;
            if (now && now->kind() == MouseRegion::BarchartActivity)
                on = static_cast<const MR_BarchartActivity*>(now)->activity();
            else if (now && now->kind() == MouseRegion::NetworkActivity)
                on = static_cast<const MR_NetworkActivity*>(now)->activity();
            return on && int(now->kind()) == kind && now->hitPart() == part &&
                   on->getId() == pressedId;
        };
        const PressGate gate = gatePress(*view_, pressedOn, plain, false, stillUnder);
        if (gate == PressGate::Refused)
            return;
        if (gate == PressGate::Chosen) {
            takeKeyboardFor(*this);
            return;
        }
    }
    // Found again: the typing applied may have drawn the rows anew.
    const MouseRegion* found = regions_.find(point.x, point.y);
    const std::unique_ptr<MouseRegion> region = found ? found->clone() : nullptr;

    // The action in progress on this canvas gets the event first.
    if (const auto action = ActiveMouseAction::heldBy(view_, ActiveMouseAction::BarChart,
                                                      ActiveMouseAction::Network)) {
        if (action->onMouse(event, region.get())) {
            ActiveMouseAction::reset();
            if (HasCapture())
                ReleaseMouse();
        }
    }
    // Every drag ends at the latest at the first event after all buttons
    // are up, whichever window the release went to.
    if (const auto action = ActiveMouseAction::get()) {
        if (!event.ButtonIsDown(wxMOUSE_BTN_ANY) && !action->staysActive()) {
            view_->releaseMouseCaptures();
            ActiveMouseAction::reset();
        }
    }

    if (!ActiveMouseAction::get()) {
        // Drawing tools start the network's own actions; in Edit mode a
        // press on a region starts what that region offers, one on empty
        // space a box selection.
        const int tool = view_->currentTool();
        if (view_->getViewType() == 1 && startNetworkTool(event, region.get())) {
            // Started.
        } else if (region) {
            if (tool == 0 && !pressNetworkActivity(event, region.get()) &&
                !startBarDrag(event, region.get()))
                startDataDateDrag(event, region.get());
        } else {
            startBoxSelect(event);
        }
        if (event.MiddleDown())
            startMiddleClick(event);
    }

    updateCursor(region.get());
    if (view_->getViewType() == 1) {
        networkClick(event, point);
        showNetworkMenu(event, region.get());
    } else {
        barchartClick(event, point);
        showBarchartMenu(event, region.get());
    }
    showCursorDate(point);
}

bool ProjectViewVisualWindow::startAction(std::shared_ptr<MouseAction> action, bool capture)
{
    const int state =
        view_->getViewType() == 1 ? ActiveMouseAction::Network : ActiveMouseAction::BarChart;
    if (!ActiveMouseAction::set(std::move(action), state))
        return false;
    takeKeyboardFor(*this);
    if (capture && !HasCapture())
        CaptureMouse();
    return true;
}

bool ProjectViewVisualWindow::startBarDrag(const wxMouseEvent& event, const MouseRegion* region)
{
    if (!event.LeftDown() || region->kind() != MouseRegion::BarchartActivity)
        return false;
    const auto& bar = static_cast<const MR_BarchartActivity&>(*region);
    if (!bar.activity())
        return false;
    if (bar.hitPart() == MR_BarchartActivity::StartHandle)
        return startAction(
            std::make_shared<MA_ActivityDragLeft>(view_, bar.activity(), event, *region));
    if (bar.hitPart() == MR_BarchartActivity::FinishHandle)
        return startAction(
            std::make_shared<MA_ActivityDragRight>(view_, bar.activity(), event, *region));
    return false;
}

bool ProjectViewVisualWindow::pressNetworkActivity(const wxMouseEvent& event,
                                                   const MouseRegion* region)
{
    if (!region || region->kind() != MouseRegion::NetworkActivity)
        return false;
    const auto& node = static_cast<const MR_NetworkActivity&>(*region);
    if (!node.activity())
        return false;
    if (node.hitPart() == MR_NetworkActivity::Description ||
        node.hitPart() == MR_NetworkActivity::SecondText)
        return editNodeText(event, node);
    if (!event.LeftDown())
        return false;
    const int tool = view_->currentTool();
    switch (node.hitPart()) {
        case MR_NetworkActivity::Body: {
            // A press on a node not yet selected selects it alone; then the
            // selected nodes are dragged between lines. Ctrl only toggles.
            if (event.ControlDown() || (tool != 0 && tool != 1))
                return false;
            const auto selection = view_->getSelection();
            if (!selection)
                return false;
            if (!selection->isSelected(node.activity())) {
                view_->commitTextEdit();
                view_->clearSelection();
                selection->clear();
                selection->select(node.activity());
                view_->updateViews(UpdateMask::SidePanels);
            }
            const std::vector<const Activity*> dragged(selection->begin(), selection->end());
            return startAction(std::make_shared<MA_NetworkDragBar>(view_, dragged, event));
        }
        case MR_NetworkActivity::StartHandle:
        case MR_NetworkActivity::FinishHandle:
            // While the drawing tool is on, the connectors start a new
            // activity; in Edit mode they drag the node's dates or link.
            if (tool == 1)
                return startAction(std::make_shared<MA_DrawNetworkActivity>(view_, event, region));
            if (tool != 0)
                return false;
            if (node.hitPart() == MR_NetworkActivity::StartHandle)
                return startAction(
                    std::make_shared<MA_ActivityDragLeft>(view_, node.activity(), event, *region));
            return startAction(
                std::make_shared<MA_ActivityDragRight>(view_, node.activity(), event, *region));
        default:
            return false;
    }
}

bool ProjectViewVisualWindow::editNodeText(const wxMouseEvent& event,
                                           const MR_NetworkActivity& node)
{
    // Only at full size, where the field's font matches the drawn text.
    if (!event.LeftDClick() || view_->getZoom() != 1.0)
        return false;
    return openNodeTextEditor(node, node.hitPart() == MR_NetworkActivity::Description, true);
}

bool ProjectViewVisualWindow::openNodeTextEditor(const MR_NetworkActivity& node, bool description,
                                                 bool prefill)
{
    // The field covers the description box whichever text it edits.
    const auto* box = dynamic_cast<const MR_Rectangle*>(node.part(MR_NetworkActivity::Description));
    if (!box || !node.activity())
        return false;
    const int x = static_cast<int>(box->x());
    const int y = static_cast<int>(box->y());
    const wxSize size(static_cast<int>(box->width()), static_cast<int>(box->height()));
    view_->beginTextEdit(toDevice(x, y), size, node.activity(), description, prefill);
    return view_->textEditor() != nullptr;
}

bool ProjectViewVisualWindow::startNetworkTool(const wxMouseEvent& event, const MouseRegion* region)
{
    const bool press = event.LeftDown() || event.RightDown();
    switch (view_->currentTool()) {
        case 0:
            if (event.LeftDown() && region && region->kind() == MouseRegion::NetworkCodeHeading)
                return startAction(
                    std::make_shared<MA_NetworkActivityCodeHeading>(view_, event, *region));
            return false;
        case 1: {
            if (pressNetworkActivity(event, region))
                return true;
            // A node's body and connectors belong to the node.
            const bool onNode = region && region->kind() == MouseRegion::NetworkActivity &&
                                region->hitPart() >= MR_NetworkActivity::Body &&
                                region->hitPart() <= MR_NetworkActivity::FinishHandle;
            if (!press || onNode)
                return onNode;
            return startAction(std::make_shared<MA_DrawNetworkActivity>(view_, event, nullptr));
        }
        case 2:
            // A double click on a text asks to type into it.
            if (event.LeftDClick() && region && region->kind() == MouseRegion::NetworkLooseText) {
                view_->editLooseText(
                    static_cast<const MR_NetworkLooseText&>(*region).looseTextId());
                return true;
            }
            if (!press)
                return false;
            return startAction(std::make_shared<MA_DrawNetworkText>(view_, event, region));
        case 3:
            if (!event.LeftDown())
                return false;
            return startAction(std::make_shared<MA_DrawNetworkImage>(view_, event, region));
        default:
            return false;
    }
}

bool ProjectViewVisualWindow::startDataDateDrag(const wxMouseEvent& event,
                                                const MouseRegion* region)
{
    if (!event.LeftDown() || region->kind() != MouseRegion::DataDate || !view_->isUpdating())
        return false;
    return startAction(std::make_shared<MA_DataDateDrag>(view_, event, *region));
}

bool ProjectViewVisualWindow::startBoxSelect(const wxMouseEvent& event)
{
    if (!event.LeftDown())
        return false;
    if (view_->getViewType() == 1 && view_->currentTool() != 0)
        return false;
    const wxPoint press = toLogical(event.GetX(), event.GetY());
    return startAction(std::make_shared<MA_BoxSelect>(view_, wxRealPoint(press.x, press.y),
                                                      event.ControlDown(), event.ShiftDown()));
}

bool ProjectViewVisualWindow::startMiddleClick(const wxMouseEvent& event)
{
    const int state =
        view_->getViewType() == 1 ? ActiveMouseAction::Network : ActiveMouseAction::BarChart;
    if (!ActiveMouseAction::set(std::make_shared<MA_MiddleClick>(view_, event), state))
        return false;
    if (!HasCapture())
        CaptureMouse();
    return true;
}

// --- Clicks ---------------------------------------------------------------------------

void ProjectViewVisualWindow::barchartClick(const wxMouseEvent& event, const wxPoint& point)
{
    const std::vector<MouseRegion*> hits = regions_.findAll(point.x, point.y);
    if (hits.empty()) {
        hideTooltips();
        return;
    }
    const std::shared_ptr<ActivitySelection> selection = view_->getSelection();
    if (hits.front()->kind() == MouseRegion::BarchartActivity && selection && event.LeftDown()) {
        const Activity* activity = static_cast<MR_BarchartActivity*>(hits.front())->activity();
        if (event.ControlDown()) {
            if (selection->toggle(activity))
                selection->focus(activity);
            view_->updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
        } else if (event.ShiftDown()) {
            const Activity* anchor = selection->focusedActivity();
            const FocusedField field = selection->getFocusedField();
            if (selection->count() > 0 && anchor) {
                selection->clear();
                selection->focus(anchor);
                selection->setFocusedField(field.kind, field.name);
                view_->selectRows(anchor, activity);
                view_->updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
            }
        } else {
            selection->clear();
            selection->select(activity);
            view_->updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
        }
    }
    showTooltips(hits);
    balloonNoteMouse(event, hits.front());
}

void ProjectViewVisualWindow::networkClick(const wxMouseEvent& event, const wxPoint& point)
{
    // A press anywhere on the chart keeps what the in-place field holds.
    if (event.LeftDown())
        view_->commitTextEdit();
    // What the last press remembered lasts until this release.
    const bool releasedAfterNodePress = event.LeftUp() && nodePressed;
    if (event.LeftUp() || event.LeftDown())
        nodePressed = false;
    const std::vector<MouseRegion*> hits = regions_.findAll(point.x, point.y);
    if (hits.empty()) {
        if (view_->currentTool() == 0) {
            hideTooltips();
            return;
        }
        // While drawing, the tooltip tells the day under the pointer.
        const boost::posix_time::ptime t =
            visualizer_ ? visualizer_->deviceToTime(point.x) : boost::posix_time::ptime();
        if (!t.is_special()) {
            const wxString day = toWxDateTime(t).Format("%a, %d %b %Y");
            if (day != tooltip_) {
                tooltip_ = day;
                wxToolTip::Enable(true);
                SetToolTip(day);
            }
        }
        return;
    }
    const std::shared_ptr<ActivitySelection> selection = view_->getSelection();
    if (hits.front()->kind() == MouseRegion::NetworkActivity && selection) {
        const auto& node = static_cast<const MR_NetworkActivity&>(*hits.front());
        const Activity* activity = node.activity();
        wxCommandProcessor* processor =
            view_->GetDocument() ? view_->GetDocument()->GetCommandProcessor() : nullptr;
        const wxCommand* current = processor ? processor->GetCurrentCommand() : nullptr;
        auto selectAlone = [&] {
            selection->clear();
            selection->select(activity);
            view_->updateViews(UpdateMask::SidePanels | UpdateMask::ChartCanvas);
        };
        if (event.LeftDown()) {
            nodePressed = true;
            commandAtNodePress = current;
            if (event.ControlDown()) {
                if (selection->toggle(activity))
                    selection->focus(activity);
                view_->updateViews(UpdateMask::SidePanels | UpdateMask::ChartCanvas);
            }
            if (node.hitPart() == MR_NetworkActivity::StartHandle ||
                node.hitPart() == MR_NetworkActivity::FinishHandle)
                selectAlone();
        } else if (releasedAfterNodePress && !event.ControlDown() &&
                   current == commandAtNodePress) {
            // A plain click selects on the release; a drag that did
            // something keeps the selection it dragged.
            selectAlone();
        }
    }
    showTooltips(hits);
    if (!event.ShiftDown())
        balloonNoteMouse(event, hits.front());
}

void ProjectViewVisualWindow::balloonNoteMouse(const wxMouseEvent& event, const MouseRegion* region)
{
    if (region->kind() == MouseRegion::BalloonNote) {
        if (event.LeftDown()) {
            pressedNoteKind = MouseRegion::BalloonNote;
            SetCursor(wxCursor(wxCURSOR_HAND));
        } else if (event.LeftUp() && pressedNoteKind == MouseRegion::BalloonNote) {
            SetCursor(wxCursor(wxCURSOR_ARROW));
        }
    } else if (region->kind() == MouseRegion::BalloonNoteButton && event.LeftDown()) {
        pressedNoteKind = MouseRegion::BalloonNoteButton;
    } else if (region->kind() == MouseRegion::BalloonNoteButton && event.LeftUp() &&
               pressedNoteKind == MouseRegion::BalloonNoteButton && view_) {
        // Answered after this event: the answer may take the note and its
        // regions away, and may show dialogs.
        const auto* pressed = static_cast<const MR_BalloonNoteButton*>(region);
        BalloonNote* note = dynamic_cast<BalloonNote*>(pressed->note());
        const int button = pressed->button();
        ProjectView* view = view_;
        CallAfter([view, note, button] { view->handleBalloonNoteButton(note, button); });
    }
    if (event.LeftUp())
        pressedNoteKind = 0;
}

void ProjectViewVisualWindow::showTooltips(const std::vector<MouseRegion*>& hits)
{
    // One line per thing under the pointer: a node drawn twice where it
    // stands (the copy a press draws for dragging it) is named once.
    std::vector<wxString> tips;
    for (const MouseRegion* hit : hits) {
        const wxString tip = hit->getTooltip();
        if (!tip.empty() && std::find(tips.begin(), tips.end(), tip) == tips.end())
            tips.push_back(tip);
    }
    wxString text;
    for (const wxString& tip : tips)
        text += (text.empty() ? "" : "\n") + tip;
    wxToolTip::Enable(true);
    if (text != tooltip_) {
        tooltip_ = text;
        if (text.empty())
            UnsetToolTip();
        else
            SetToolTip(text);
    }
}

void ProjectViewVisualWindow::hideTooltips()
{
    if (tooltip_.empty() && !GetToolTip())
        return;
    tooltip_.clear();
    UnsetToolTip();
}

// --- Cursor and status bar --------------------------------------------------------------

CanvasCursor ProjectViewVisualWindow::hoverCursor(const MouseRegion* region,
                                                  const HoverState& state)
{
    const bool drawing = state.tool != 0;
    const bool networkDrawing = state.viewType == 1 && drawing;
    const int kind = region ? region->kind() : 0;
    const int part = region ? region->hitPart() : 0;
    switch (kind) {
        case MouseRegion::DataDate:
            return state.updating ? CanvasCursor::SizeWE : CanvasCursor::Unchanged;
        case MouseRegion::BarchartActivity:
            if (part == MR_BarchartActivity::StartHandle ||
                part == MR_BarchartActivity::FinishHandle)
                return CanvasCursor::SizeWE;
            return part == MR_BarchartActivity::Bar ? CanvasCursor::Arrow : CanvasCursor::Unchanged;
        case MouseRegion::NetworkActivity:
            if (networkDrawing) {
                if (state.tool != 1)
                    return CanvasCursor::Unchanged;
                if (part == MR_NetworkActivity::Body)
                    return CanvasCursor::SizeNS;
                if (part == MR_NetworkActivity::StartHandle ||
                    part == MR_NetworkActivity::FinishHandle)
                    return CanvasCursor::NetworkActivityFS;
                return CanvasCursor::Unchanged;
            }
            if (part == MR_NetworkActivity::Body)
                return CanvasCursor::SizeNS;
            if (part == MR_NetworkActivity::StartHandle || part == MR_NetworkActivity::FinishHandle)
                return CanvasCursor::SizeWE;
            if (part == MR_NetworkActivity::Description || part == MR_NetworkActivity::SecondText)
                return CanvasCursor::NetworkText;
            return CanvasCursor::Unchanged;
        case MouseRegion::NetworkLooseText:
            if (drawing && state.tool == 2)
                return state.selectedLooseText ==
                               static_cast<const MR_NetworkLooseText*>(region)->looseTextId()
                           ? CanvasCursor::Sizing
                           : CanvasCursor::NetworkTextHover;
            return CanvasCursor::Unchanged;
        case MouseRegion::NetworkLooseImage:
            if (drawing && state.tool == 3)
                return state.selectedLooseImage ==
                               static_cast<const MR_NetworkLooseImage*>(region)->looseImageId()
                           ? CanvasCursor::Hand
                           : CanvasCursor::NetworkImage;
            return CanvasCursor::Unchanged;
        case MouseRegion::NetworkLooseImageSizer:
            if (drawing && state.tool == 3) {
                const int corner = static_cast<const MR_NetworkLooseImageSizer*>(region)->corner();
                if (corner == 0 || corner == 3)
                    return CanvasCursor::SizeNWSE;
                if (corner == 1 || corner == 2)
                    return CanvasCursor::SizeNESW;
                return CanvasCursor::NetworkImage;
            }
            return CanvasCursor::Unchanged;
        default:
            break;
    }
    if (networkDrawing) {
        if (state.tool == 1)
            return CanvasCursor::NetworkActivity;
        if (state.tool == 2)
            return CanvasCursor::NetworkText;
        if (state.tool == 3)
            return CanvasCursor::NetworkImage;
    }
    return CanvasCursor::Arrow;
}

wxCursor ProjectViewVisualWindow::cursorOf(CanvasCursor cursor)
{
    switch (cursor) {
        case CanvasCursor::SizeWE:
            return wxCursor(wxCURSOR_SIZEWE);
        case CanvasCursor::SizeNS:
            return wxCursor(wxCURSOR_SIZENS);
        case CanvasCursor::Sizing:
            return wxCursor(wxCURSOR_SIZING);
        case CanvasCursor::Hand:
            return wxCursor(wxCURSOR_HAND);
        case CanvasCursor::SizeNWSE:
            return wxCursor(wxCURSOR_SIZENWSE);
        case CanvasCursor::SizeNESW:
            return wxCursor(wxCURSOR_SIZENESW);
        case CanvasCursor::NetworkActivity:
            return EmbeddedGraphics::cur_network_activity;
        case CanvasCursor::NetworkActivityFS:
            return EmbeddedGraphics::cur_network_activity_fs;
        case CanvasCursor::NetworkText:
            return EmbeddedGraphics::cur_network_text;
        case CanvasCursor::NetworkTextHover:
            return EmbeddedGraphics::cur_network_text_hover;
        case CanvasCursor::NetworkImage:
            return EmbeddedGraphics::cur_network_image;
        case CanvasCursor::Arrow:
        case CanvasCursor::Unchanged:
            break;
    }
    return wxCursor(wxCURSOR_ARROW);
}

void ProjectViewVisualWindow::updateCursor(const MouseRegion* region)
{
    if (const auto action = ActiveMouseAction::get()) {
        lastHover_ = CanvasCursor::Unchanged;
        SetCursor(action->getCursor());
        return;
    }
    HoverState state;
    state.viewType = view_->getViewType();
    state.tool = view_->currentTool();
    state.updating = view_->isUpdating();
    state.selectedLooseText = view_->selectedLooseText();
    state.selectedLooseImage = view_->selectedLooseImage();
    lastHover_ = hoverCursor(region, state);
    if (lastHover_ != CanvasCursor::Unchanged)
        SetCursor(cursorOf(lastHover_));
}

void ProjectViewVisualWindow::showCursorDate(const wxPoint& point)
{
    if (!visualizer_)
        return;
    const boost::posix_time::ptime t = visualizer_->deviceToTime(point.x);
    if (t.is_special() || (t == shownDate && view_->isCursorDateShown()))
        return;
    view_->showCursorDate(t);
    shownDate = t;
}

void ProjectViewVisualWindow::onLeaveWindow(wxMouseEvent& event)
{
    if (view_)
        view_->showCursorDate({});
    EmbeddedGraphics::showStandardCursor();
    event.Skip();
}

void ProjectViewVisualWindow::onIdle(wxIdleEvent& event)
{
    event.Skip();
    // The pointer may leave without a leave event (a window over it, a
    // capture elsewhere): the date goes once it is found outside.
    if (!view_ || !view_->isCursorDateShown())
        return;
    if (!GetScreenRect().Contains(wxGetMousePosition()))
        view_->showCursorDate({});
}

// --- Keys -------------------------------------------------------------------------------

void ProjectViewVisualWindow::onKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == kEscape) {
        if (view_ && ActiveMouseAction::heldBy(view_, ActiveMouseAction::BarChart,
                                               ActiveMouseAction::Network)) {
            view_->releaseMouseCaptures();
            ActiveMouseAction::reset();
            view_->updateViews(UpdateMask::ViewWindows);
        } else {
            event.Skip();
        }
        return;
    }
    // Every other key goes on (the arrows and the page keys included: the
    // chart moves by its scroll bars and the wheel).
    event.Skip();
}

void ProjectViewVisualWindow::onChar(wxKeyEvent& event)
{
    // A printable character, of whichever alphabet the keyboard writes,
    // typed over the one selected node starts a new description with it.
    const wxChar typed = typedCharacter(event);
    const std::shared_ptr<ActivitySelection> selection = view_ ? view_->getSelection() : nullptr;
    if (!selection || view_->getViewType() != 1 || !typed || event.ControlDown() ||
        event.AltDown() || event.MetaDown() || selection->count() != 1) {
        event.Skip();
        return;
    }
    const Activity* focused =
        selection->focusedActivity() ? selection->focusedActivity() : *selection->begin();
    for (const auto& region : regions_.regions()) {
        if (region->kind() != MouseRegion::NetworkActivity)
            continue;
        const auto& node = static_cast<const MR_NetworkActivity&>(*region);
        if (node.activity() != focused)
            continue;
        if (openNodeTextEditor(node, true, false))
            view_->textEditor()->WriteText(wxString(typed));
        return;
    }
}
