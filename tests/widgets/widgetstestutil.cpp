/*
 * Drives widgets from tests by handing synthetic events straight to a window's handlers, so
 * neither the real pointer nor the real keyboard focus has to be in place. Each mouse or key
 * helper builds one event and processes it before returning, while deferred work such as idle
 * layout and window deletion waits for pump(). The frame fixture owns the tree-list under test and
 * turns rows and columns into client points that the mouse helpers can use. A recorder bound to
 * the same tree notes what it sends, and has to be destroyed while that tree still exists.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>

#include "picture.h"
#include "testenv.h"
#include "widgets/treelistheaderwindow.h"
#include "widgetstest.h"

namespace wtest {

void pump()
{
    // Work done in one round can queue more events or ask for another idle pass; the further
    // rounds pick that up. The count is fixed, so a handler that keeps requesting idle time cannot
    // hang a test.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

bool mouse(wxWindow* window, wxEventType type, const wxPoint& pos, int mods, bool leftIsDown)
{
    wxMouseEvent event(type);
    event.SetPosition(pos);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_shiftDown = mods & Shift;
    event.m_controlDown = mods & Control;
    // A press or double click implies a held left button by itself. Motion does not, so a drag
    // passes leftIsDown, and a release reports the button as up by default.
    event.m_leftDown = leftIsDown || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
    event.m_rightDown = type == wxEVT_RIGHT_DOWN;
    event.m_middleDown = type == wxEVT_MIDDLE_DOWN;
    return window->GetEventHandler()->ProcessEvent(event);
}

void click(wxWindow* window, const wxPoint& pos, int mods)
{
    mouse(window, wxEVT_LEFT_DOWN, pos, mods);
    mouse(window, wxEVT_LEFT_UP, pos, mods);
}

namespace {

wxKeyEvent keyEvent(wxEventType type, wxWindow* window, int keyCode, int mods)
{
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    // Codes from 32 up to just below WXK_START carry a character: 'A' gives 65, while WXK_TAB (9)
    // and the arrow keys give WXK_NONE.
    event.m_uniChar = keyCode >= 32 && keyCode < WXK_START ? keyCode : WXK_NONE;
    event.m_shiftDown = mods & Shift;
    event.m_controlDown = mods & Control;
    event.SetEventObject(window);
    event.SetId(window->GetId());
    return event;
}

}  // namespace

bool charKey(wxWindow* window, int keyCode, int mods)
{
    wxKeyEvent event = keyEvent(wxEVT_CHAR, window, keyCode, mods);
    return window->GetEventHandler()->ProcessEvent(event);
}

bool typeKey(wxWindow* window, int keyCode)
{
    wxKeyEvent hook = keyEvent(wxEVT_CHAR_HOOK, window, keyCode, None);
    // A hook handler can process the key and still call DoAllowNextEvent(); the key then goes on
    // as if the hook had not taken it.
    if (window->GetEventHandler()->ProcessEvent(hook) && !hook.IsNextEventAllowed())
        return true;
    wxKeyEvent down = keyEvent(wxEVT_KEY_DOWN, window, keyCode, None);
    // A key-down handler that calls Skip() makes ProcessEvent return false, and only then does the
    // char event follow.
    if (window->GetEventHandler()->ProcessEvent(down))
        return true;
    return charKey(window, keyCode);
}

std::size_t screenshot(wxWindow* window, const std::string& name)
{
    return qvtest::saveWindowPicture(*window, name);
}

// ---------------------------------------------------------------------------

std::size_t screenshot(TreeListCtrl* tree, const std::string& name)
{
    TreeListMainWindow* rows = tree->GetMainWindow();
    TreeListHeaderWindow* header = tree->GetHeaderWindow();
    // Pending row changes are laid out first, since no idle pass runs between here and the
    // drawing.
    rows->LayoutIfDirty();
    const wxSize size = tree->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner scope ends the DC's life before the bitmap is saved, because a bitmap should
        // not be used elsewhere while a memory DC has it selected.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        header->DrawTitles(dc);
        const wxPoint origin = rows->GetPosition();
        const wxSize client = rows->GetClientSize();
        // The titles are drawn from the control's own corner; only afterwards does the origin move
        // to the rows' window. Clipping then keeps rows that are partly scrolled out from painting
        // over the header.
        dc.SetDeviceOrigin(origin.x, origin.y);
        dc.SetClippingRegion(0, 0, client.x, client.y);
        dc.SetBrush(wxBrush(rows->GetBackgroundColour()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, client.x, client.y);
        rows->DrawRows(dc, nullptr);
    }
    return qvtest::savePicture(bitmap, qvtest::artifactDir() + "/" + name + ".png");
}

// ---------------------------------------------------------------------------

namespace {

const std::vector<wxEventTypeTag<wxTreeEvent>>& treeEventTypes()
{
    // Built on first use, after the library has assigned its event type numbers. The recorder's
    // constructor and destructor walk this same list, so each Bind has its matching Unbind.
    static const std::vector<wxEventTypeTag<wxTreeEvent>> types{
        wxEVT_TREE_ITEM_EXPANDING,   wxEVT_TREE_ITEM_EXPANDED,     wxEVT_TREE_ITEM_COLLAPSING,
        wxEVT_TREE_ITEM_COLLAPSED,   wxEVT_TREE_SEL_CHANGING,      wxEVT_TREE_SEL_CHANGED,
        wxEVT_TREE_DELETE_ITEM,      wxEVT_TREE_KEY_DOWN,          wxEVT_TREE_ITEM_ACTIVATED,
        wxEVT_TREE_ITEM_RIGHT_CLICK, wxEVT_TREE_ITEM_MIDDLE_CLICK, wxEVT_TREE_ITEM_MENU,
        wxEVT_TREE_BEGIN_DRAG,       wxEVT_TREE_BEGIN_RDRAG,       wxEVT_TREE_END_DRAG,
        wxEVT_TREE_BEGIN_LABEL_EDIT, wxEVT_TREE_END_LABEL_EDIT};
    return types;
}

const std::vector<wxEventTypeTag<wxListEvent>>& listEventTypes()
{
    static const std::vector<wxEventTypeTag<wxListEvent>> types{
        wxEVT_LIST_COL_CLICK, wxEVT_LIST_COL_RIGHT_CLICK, wxEVT_LIST_COL_BEGIN_DRAG,
        wxEVT_LIST_COL_DRAGGING, wxEVT_LIST_COL_END_DRAG};
    return types;
}

}  // namespace

TreeRecorder::TreeRecorder(TreeListCtrl* tree) : tree_(tree)
{
    for (const auto& type : treeEventTypes())
        tree->Bind(type, &TreeRecorder::onTree, this);
    for (const auto& type : listEventTypes())
        tree->Bind(type, &TreeRecorder::onList, this);
}

TreeRecorder::~TreeRecorder()
{
    for (const auto& type : treeEventTypes())
        tree_->Unbind(type, &TreeRecorder::onTree, this);
    for (const auto& type : listEventTypes())
        tree_->Unbind(type, &TreeRecorder::onList, this);
}

void TreeRecorder::onTree(wxTreeEvent& event)
{
    // A deleted row is still readable while its event runs.
    const wxString label = event.GetEventType() == wxEVT_TREE_DELETE_ITEM
                               ? tree_->GetItemText(event.GetItem())
                               : event.GetLabel();
    events.push_back({event.GetEventType(), event.GetItem(), event.GetOldItem(), event.GetInt(),
                      label, event.IsEditCancelled()});
    // Skipping lets the tree's other handlers run as if nobody were recording.
    event.Skip();
}

void TreeRecorder::onList(wxListEvent& event)
{
    // The column takes the number field, and both item ids stay invalid because header events
    // concern no row.
    events.push_back({event.GetEventType(), wxTreeItemId(), wxTreeItemId(), event.GetColumn(),
                      wxString(), false});
    event.Skip();
}

std::vector<wxEventType> TreeRecorder::types() const
{
    std::vector<wxEventType> result;
    for (const Recorded& e : events)
        result.push_back(e.type);
    return result;
}

size_t TreeRecorder::count(wxEventType type) const
{
    size_t n = 0;
    for (const Recorded& e : events)
        n += e.type == type;
    return n;
}

// ---------------------------------------------------------------------------

TreeFrame::TreeFrame(long style, bool columns)
{
    frame = new wxFrame(nullptr, wxID_ANY, "tree-list", wxPoint(40, 40), wxSize(480, 320));
    tree = new TreeListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    if (columns) {
        tree->AddColumn("Code", 160, wxALIGN_LEFT, -1, true, true);
        tree->AddColumn("Name", 180);
        tree->AddColumn("Size", 80, wxALIGN_RIGHT);
        // Without columns there is no root either, so `root` stays invalid and a test has to add
        // its own before calling add().
        root = tree->AddRoot("root");
    }
    frame->Show();
    // Sizing the client area makes the space for the tree independent of the window manager's
    // borders and title bar.
    frame->SetClientSize(480, 320);
    tree->SetSize(frame->GetClientSize());
    pump();
}

TreeFrame::~TreeFrame()
{
    // Destroy() only schedules a top-level window for deletion; the pump that follows carries it
    // out, and the tree goes with its parent.
    frame->Destroy();
    pump();
    // Gone from the screen too, before the next test's window takes its place.
    wxTheApp->Yield(true);
}

wxTreeItemId TreeFrame::add(const wxTreeItemId& parent, const wxString& code, const wxString& name,
                            const wxString& size)
{
    const wxTreeItemId item = tree->AppendItem(parent, code);
    // Columns 1 and 2 must exist, as they do when the frame was made with its default columns.
    tree->SetItemText(item, 1, name);
    tree->SetItemText(item, 2, size);
    return item;
}

void TreeFrame::layout()
{
    rows()->LayoutIfDirty();
}

wxPoint TreeFrame::labelPoint(const wxTreeItemId& item)
{
    layout();
    wxRect rect;
    tree->GetBoundingRect(item, rect);
    const int y = rect.y + rect.height / 2;
    // Walks right along the row's middle until the hit test first reports the label, which steps
    // past indentation, button and icon whatever their widths. A label starting at x = 37 gives
    // 39, just inside its edge. If no label is found within the visible width, the result is (-1,
    // -1).
    for (int x = 0; x < rows()->GetClientSize().x; ++x) {
        int flags = 0, column = -1;
        if (rows()->HitTest(wxPoint(x, y), flags, column) && (flags & wxTREE_HITTEST_ONITEMLABEL))
            return wxPoint(x + 2, y);
    }
    return wxPoint(-1, -1);
}

wxPoint TreeFrame::cellPoint(const wxTreeItemId& item, int column)
{
    layout();
    wxRect rect;
    tree->GetBoundingRect(item, rect);
    const int start = tree->GetHeaderWindow()->ColumnStart(column);
    // The column's middle is counted from the unscrolled left edge, so the scroll offset has to be
    // applied. For a column starting at 160 and 180 wide the middle is 250, which becomes 210 when
    // the rows are scrolled 40 pixels to the right. The row's y is used as it comes from its
    // bounding rectangle.
    const int x =
        rows()->CalcScrolledPosition(wxPoint(start + tree->GetColumnWidth(column) / 2, 0)).x;
    return wxPoint(x, rect.y + rect.height / 2);
}

}  // namespace wtest
