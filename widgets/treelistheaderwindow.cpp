/*
 * Keeps a tree list's columns and draws their titles, level with the rows' sideways scrolling,
 * while turning mouse input into list events and column resizing. Changes to the columns' number
 * or widths keep a running total width and have the rows' window update its scroll bars and
 * layout. Column positions, the resize line and the mouse x are held in unscrolled coordinates and
 * become window coordinates only for repainting. The mouse handler carries a resize from press to
 * release in shared members: the column, its left edge and the line's position.
 */
#include "widgets/treelistheaderwindow.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace {

// What the getters answer for a column out of range.
const TreeListColumnInfo& defaultColumn()
{
    // One shared object that lives until the program ends, so the getters can return a reference
    // to it.
    static const TreeListColumnInfo info;
    return info;
}

// The narrowest a column becomes by dragging its border.
constexpr int kMinDragWidth = 7;

}  // namespace

TreeListHeaderWindow::TreeListHeaderWindow(TreeListCtrl* parent, TreeListMainWindow* owner)
    : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL,
               "wxtreelistctrlcolumntitles"),
      owner_(owner),
      control_(parent),
      resizeCursor_(wxCURSOR_SIZEWE)
{
    SetCanFocus(false);
    // With this style, the empty erase handler and the buffered paint below, the background is
    // filled only once per paint, which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Bind(wxEVT_PAINT, &TreeListHeaderWindow::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_SET_FOCUS, &TreeListHeaderWindow::OnSetFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    for (const auto& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(type, &TreeListHeaderWindow::OnMouse, this);
}

TreeListHeaderWindow::~TreeListHeaderWindow() = default;

// ---------------------------------------------------------------------------
// Columns

void TreeListHeaderWindow::AfterColumnsChanged()
{
    // The owner may be null here; the column list and total width are still updated, and only the
    // rows' window goes unnotified.
    if (owner_) {
        owner_->UpdateScrollbars();
        owner_->MarkDirty();
    }
}

void TreeListHeaderWindow::AddColumn(const TreeListColumnInfo& info)
{
    columns_.push_back(info);
    totalWidth_ += info.GetWidth();
    AfterColumnsChanged();
}

void TreeListHeaderWindow::InsertColumn(int before, const TreeListColumnInfo& info)
{
    // An index equal to the column count is ignored as well, so appending goes through AddColumn.
    if (before < 0 || before >= GetColumnCount())
        return;
    columns_.insert(columns_.begin() + before, info);
    totalWidth_ += info.GetWidth();
    AfterColumnsChanged();
}

void TreeListHeaderWindow::RemoveColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    // Subtract before erasing: afterwards the same index names the next column, or none.
    totalWidth_ -= columns_[column].GetWidth();
    columns_.erase(columns_.begin() + column);
    AfterColumnsChanged();
}

void TreeListHeaderWindow::SetColumn(int column, const TreeListColumnInfo& info)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    // Read before the assignment overwrites it, because the total moves by the difference: going
    // from 80 to 120 adds 40.
    const int oldWidth = columns_[column].GetWidth();
    columns_[column] = info;
    if (info.GetWidth() != oldWidth) {
        totalWidth_ += info.GetWidth() - oldWidth;
        if (owner_)
            owner_->UpdateScrollbars();
    }
    if (owner_)
        owner_->MarkDirty();
}

// The reference points into the column list, so don't keep it across adding or removing columns.
// The getters for text, alignment, image and flags come through here and so share its default for
// a bad index.
const TreeListColumnInfo& TreeListHeaderWindow::GetColumn(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return defaultColumn();
    return columns_[column];
}

void TreeListHeaderWindow::SetColumnText(int column, const wxString& text)
{
    if (column >= 0 && column < GetColumnCount())
        columns_[column].SetText(text);
}

wxString TreeListHeaderWindow::GetColumnText(int column) const
{
    return GetColumn(column).GetText();
}

void TreeListHeaderWindow::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    totalWidth_ += width - columns_[column].GetWidth();
    columns_[column].SetWidth(width);
    AfterColumnsChanged();
}

// Unlike the other getters, a bad index gives -1 here, not the default column's value.
int TreeListHeaderWindow::GetColumnWidth(int column) const
{
    return column < 0 || column >= GetColumnCount() ? -1 : columns_[column].GetWidth();
}

int TreeListHeaderWindow::GetColumnAlignment(int column) const
{
    return GetColumn(column).GetAlignment();
}

bool TreeListHeaderWindow::IsColumnShown(int column) const
{
    return GetColumn(column).IsShown();
}

bool TreeListHeaderWindow::IsColumnEditable(int column) const
{
    return GetColumn(column).IsEditable();
}

int TreeListHeaderWindow::GetColumnImage(int column) const
{
    return GetColumn(column).GetImage();
}

// Takes an unscrolled x. Hidden columns take no space, and a boundary belongs to the column on its
// right: with widths 100 and 50, x = 100 gives column 1 and x = 150 gives -1.
int TreeListHeaderWindow::XToColumn(int x) const
{
    int start = 0;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (!columns_[i].IsShown())
            continue;
        const int width = columns_[i].GetWidth();
        if (x >= start && x < start + width)
            return i;
        start += width;
    }
    return -1;
}

// Sums the shown columns to the left: with widths 100, 40 (hidden) and 60, column 2 starts at 100.
// An index past the end gives the full shown width.
int TreeListHeaderWindow::ColumnStart(int column) const
{
    int x = 0;
    for (int i = 0; i < column && i < GetColumnCount(); ++i)
        if (columns_[i].IsShown())
            x += columns_[i].GetWidth();
    return x;
}

void TreeListHeaderWindow::RefreshColumn(int column)
{
    // Hot tracking passes -1 when no column is hot, so a bad index must do nothing.
    if (column < 0 || column >= GetColumnCount())
        return;
    int x = ColumnStart(column);
    int y = 0;
    owner_->CalcScrolledPosition(x, 0, &x, &y);
    RefreshRect(wxRect(x, 0, GetColumnWidth(column), GetClientSize().y));
}

// ---------------------------------------------------------------------------
// Painting

void TreeListHeaderWindow::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    DrawTitles(dc);
}

void TreeListHeaderWindow::DrawTitles(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // Titles follow the rows' horizontal scrolling.
    int xUnit = 0, startX = 0;
    owner_->GetScrollPixelsPerUnit(&xUnit, nullptr);
    owner_->GetViewStart(&startX, nullptr);
    // From here on drawing uses unscrolled coordinates. With 10-pixel units scrolled by 3, the
    // origin is -30, so a column starting at 50 appears at 20; in a 200-pixel window `right` is
    // 230.
    dc.SetDeviceOrigin(-startX * xUnit, 0);
    const wxSize client = GetClientSize();
    int right = 0;
    owner_->CalcUnscrolledPosition(client.x, 0, &right, nullptr);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    wxRendererNative& renderer = wxRendererNative::Get();
    wxImageList* images = owner_->GetImageList();
    int x = 0;
    for (int i = 0; i < GetColumnCount() && x < right; ++i) {
        const TreeListColumnInfo& column = columns_[i];
        if (!column.IsShown())
            continue;
        wxHeaderButtonParams params;
        params.m_labelText = column.GetText();
        params.m_labelFont = GetFont();
        params.m_labelColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
        params.m_labelAlignment = column.GetAlignment();
        if (images && column.GetImage() >= 0 && column.GetImage() < images->GetImageCount())
            params.m_labelBitmap = images->GetBitmap(column.GetImage());
        renderer.DrawHeaderButton(this, dc, wxRect(x, 0, column.GetWidth(), client.y),
                                  i == hotColumn_ ? wxCONTROL_CURRENT : 0, wxHDR_SORT_ICON_NONE,
                                  &params);
        x += column.GetWidth();
    }
    // Fill the space after the last shown column with an empty button, so the bar reaches the
    // window's edge.
    if (x < right)
        renderer.DrawHeaderButton(this, dc, wxRect(x, 0, right - x, client.y), 0);

    // While a column is resized, its new border.
    if (dragging_) {
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawLine(lineX_, 0, lineX_, client.y);
    }
    dc.SetDeviceOrigin(0, 0);
}

// ---------------------------------------------------------------------------
// Mouse

void TreeListHeaderWindow::OnSetFocus(wxFocusEvent&)
{
    if (owner_)
        owner_->SetFocus();
}

// Sends the event in the control's name, and the handlers run before this returns. A point 10
// pixels down a 24-pixel title bar is reported with y = -14.
void TreeListHeaderWindow::SendListEvent(wxEventType type, const wxPoint& pos, int column)
{
    wxListEvent event(type, control_->GetId());
    event.SetEventObject(control_);
    // Relative to the top of the rows' window.
    event.SetPoint(wxPoint(pos.x, pos.y - GetClientSize().y));
    event.SetColumn(column);
    control_->GetEventHandler()->ProcessEvent(event);
}

// The resize line shows in the titles and across the rows; both windows
// draw it while a resize runs, and each move repaints where it was and is.
void TreeListHeaderWindow::RefreshResizeLine()
{
    int x = 0;
    owner_->CalcScrolledPosition(lineX_, 0, &x, nullptr);
    // Five pixels around the line, enough to cover its two-pixel pen; only the strip's x and width
    // are used.
    const wxRect strip(x - 2, 0, 5, 0);
    RefreshRect(wxRect(strip.x, 0, strip.width, GetClientSize().y));
    owner_->RefreshRect(wxRect(strip.x, 0, strip.width, owner_->GetClientSize().y));
}

void TreeListHeaderWindow::MoveResizeLine(int x)
{
    // Called on both sides of the assignment because it works from lineX_: first the old place,
    // then the new one.
    RefreshResizeLine();
    lineX_ = x;
    RefreshResizeLine();
}

void TreeListHeaderWindow::OnMouse(wxMouseEvent& event)
{
    int x = 0;
    owner_->CalcUnscrolledPosition(event.GetX(), 0, &x, nullptr);
    const wxPoint pos(x, event.GetY());

    // Hot tracking.
    if (event.Moving()) {
        // Moving() is true only with no button held, so the hot column stays as it is during a
        // drag.
        const int column = XToColumn(x);
        if (column != hotColumn_) {
            RefreshColumn(hotColumn_);
            RefreshColumn(column);
            hotColumn_ = column;
        }
    } else if (event.Leaving()) {
        RefreshColumn(hotColumn_);
        hotColumn_ = -1;
    }

    // A running resize takes every mouse event and returns early, which keeps leftEdge_ and
    // resizedColumn_ as they were at the press.
    if (dragging_) {
        SendListEvent(wxEVT_LIST_COL_DRAGGING, pos, resizedColumn_);
        if (!event.ButtonUp()) {
            // With a left edge of 100 the line stops at 107, so a drag to the left can't bring the
            // width below the minimum.
            MoveResizeLine(std::max(x, leftEdge_ + kMinDragWidth));
            return;
        }
        RefreshResizeLine();
        dragging_ = false;
        if (HasCapture())
            ReleaseMouse();
        // The width comes from the line's last position, not from the release point: a line at 180
        // with a left edge of 100 gives 80.
        control_->SetColumnWidth(resizedColumn_, lineX_ - leftEdge_);
        Refresh();
        owner_->Refresh();
        SendListEvent(wxEVT_LIST_COL_END_DRAG, pos, resizedColumn_);
        return;
    }

    // The column under x, or the column whose right border x is on.
    bool onBorder = false;
    // Finds the column and its left edge afresh for each event outside a drag. With widths 100 and
    // 50, x from 98 to 102 is on column 0's border, while 103 lies in column 1 with leftEdge_ at
    // 100. The border test comes first, so the first pixels of column 1 still resize column 0.
    int sum = 0;
    leftEdge_ = 0;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (!columns_[i].IsShown())
            continue;
        sum += columns_[i].GetWidth();
        resizedColumn_ = i;
        if (std::abs(x - sum) < 3) {
            onBorder = true;
            break;
        }
        if (x < sum)
            break;
        leftEdge_ = sum;
    }

    if (event.LeftDown() && onBorder) {
        // A press on a border starts a resize and sends no click event. The capture keeps moves
        // and the release coming when the pointer leaves the window.
        dragging_ = true;
        if (!HasCapture())
            CaptureMouse();
        lineX_ = x;
        RefreshResizeLine();
        SendListEvent(wxEVT_LIST_COL_BEGIN_DRAG, pos, resizedColumn_);
    } else if (event.LeftDown()) {
        SendListEvent(wxEVT_LIST_COL_CLICK, pos, resizedColumn_);
    } else if (event.RightUp()) {
        SendListEvent(wxEVT_LIST_COL_RIGHT_CLICK, pos, resizedColumn_);
    } else if (event.LeftDClick() && onBorder) {
        // A double click on a border fits the column to the width the rows' window works out.
        control_->SetColumnWidth(resizedColumn_, owner_->BestColumnWidth(resizedColumn_));
        Refresh();
    } else if (event.Moving()) {
        const wxCursor* wanted = onBorder ? &resizeCursor_ : wxSTANDARD_CURSOR;
        // Set the cursor only when it changes, not on every move.
        if (wanted != currentCursor_) {
            currentCursor_ = wanted;
            SetCursor(*wanted);
        }
    }
}
