// The strip of column titles at the top of a TreeListCtrl. It owns the
// column descriptions, follows the rows' horizontal scrolling, and lets the
// user click a title, resize a column by dragging its right border or fit it
// by double-clicking the border. Internal to the widgets library; callers use
// the control's column operations.
#pragma once

#include <vector>

#include <wx/cursor.h>
#include <wx/window.h>

#include "widgets/treelistcolumninfo.h"

class TreeListMainWindow;
class TreeListCtrl;

class TreeListHeaderWindow : public wxWindow {
public:
    TreeListHeaderWindow(TreeListCtrl* parent, TreeListMainWindow* owner);
    ~TreeListHeaderWindow() override;

    // Clicks and drags only: the keyboard focus stays with the rows.
    bool AcceptsFocus() const override { return false; }

    void AddColumn(const TreeListColumnInfo& info);
    void InsertColumn(int before, const TreeListColumnInfo& info);
    void RemoveColumn(int column);
    void SetColumn(int column, const TreeListColumnInfo& info);
    const TreeListColumnInfo& GetColumn(int column) const;
    void SetColumnText(int column, const wxString& text);
    wxString GetColumnText(int column) const;
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    int GetColumnAlignment(int column) const;
    bool IsColumnShown(int column) const;
    bool IsColumnEditable(int column) const;
    int GetColumnImage(int column) const;
    int GetColumnCount() const { return int(columns_.size()); }
    // The sum of the widths of all columns, hidden ones included.
    int GetWidth() const { return totalWidth_; }

    // The shown column whose span holds `x` (unscrolled), -1 beyond the last.
    int XToColumn(int x) const;
    // Left edge of the column's title, unscrolled.
    int ColumnStart(int column) const;
    void RefreshColumn(int column);

    // The column being resized and where its new right border would be, or
    // -1 while no resize runs. The rows' window draws the line too.
    int ResizeLineX() const { return dragging_ ? lineX_ : -1; }
    int HotColumn() const { return hotColumn_; }

    // Draws the titles; the paint handler and screenshots share it.
    void DrawTitles(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void SendListEvent(wxEventType type, const wxPoint& pos, int column);
    void MoveResizeLine(int x);
    void RefreshResizeLine();
    void AfterColumnsChanged();

    TreeListMainWindow* owner_;
    TreeListCtrl* control_;
    const wxCursor* currentCursor_ = nullptr;
    wxCursor resizeCursor_;
    bool dragging_ = false;
    int resizedColumn_ = 0;
    int lineX_ = 0;
    int leftEdge_ = 0;
    std::vector<TreeListColumnInfo> columns_;
    int totalWidth_ = 0;
    int hotColumn_ = -1;
};
