#include "app/columnsizegrid.h"

#include <algorithm>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(AdvancedColumnSizeGrid, wxGrid);

// clang-format off
wxBEGIN_EVENT_TABLE(AdvancedColumnSizeGrid, wxGrid)
    EVT_SIZE(AdvancedColumnSizeGrid::onSize)
wxEND_EVENT_TABLE()
    // clang-format on

    AdvancedColumnSizeGrid::AdvancedColumnSizeGrid() = default;

AdvancedColumnSizeGrid::AdvancedColumnSizeGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style, const wxString& name)
    : wxGrid(parent, id, pos, size, style, name)
{
}

void AdvancedColumnSizeGrid::setColumnSizes(const std::vector<int>& sizes)
{
    sizes_ = sizes;
    for (int i = 0; i < static_cast<int>(sizes_.size()); ++i)
        autoSized_[i] = sizes_[i] == 0;
}

void AdvancedColumnSizeGrid::layoutColumns()
{
    const int columns = GetNumberCols();
    while (static_cast<int>(sizes_.size()) < columns) {
        autoSized_[static_cast<int>(sizes_.size())] = true;
        sizes_.push_back(0);
    }

    // The grid's measuring stores what an open cell's editor holds, ending
    // the typing: while a cell is edited, the columns keep the weights they
    // were last measured at.
    const bool editing = IsCellEditControlShown();
    int fixedTotal = 0;
    int weightTotal = 0;
    for (int i = 0; i < columns; ++i) {
        if (autoSized_[i]) {
            if (!editing || sizes_[i] >= 0) {
                AutoSizeColumn(i, true);
                // The content's width is the column's weight.
                sizes_[i] = -GetColSize(i);
            }
            weightTotal += -sizes_[i];
        } else if (sizes_[i] > 0) {
            SetColSize(i, sizes_[i]);
            fixedTotal += GetColSize(i);
        } else {
            weightTotal += std::abs(sizes_[i]);
        }
    }
    if (weightTotal == 0)
        return;

    const int available = GetClientSize().GetWidth() - GetRowLabelSize() - fixedTotal - kSlack;
    // The fractions of the shares are carried from column to column: a
    // column gets one more pixel whenever they make up a whole one.
    double carry = 0.0;
    for (int i = 0; i < columns; ++i) {
        if (sizes_[i] >= 0)
            continue;
        const double share = static_cast<double>(available) / weightTotal * -sizes_[i];
        const int whole = static_cast<int>(share);
        carry += share - whole;
        int width = whole + static_cast<int>(carry) - 1;
        // An auto-sized column is never made narrower than its content,
        // which the grid measured as its least width: where the grid is too
        // narrow for every column's content, it scrolls rather than cut a
        // text.
        if (autoSized_[i])
            width = std::max(width, GetColMinimalWidth(i));
        // Too narrow for the grid (or no room at all): the column keeps its
        // width, as the grid does for a width below its minimum.
        if (width >= GetColMinimalAcceptableWidth())
            SetColSize(i, width);
        if (carry >= 1.0)
            carry -= 1.0;
    }
}

void AdvancedColumnSizeGrid::onSize(wxSizeEvent& event)
{
    layoutColumns();
    // An open cell's editor stays open with what is typed in it and moves
    // with its cell: storing it here would end an entry half typed (a
    // floated pane's window is laid out anew as the first key opens the
    // cell, and "A1200" became "A" and "1200").
    if (IsCellEditControlShown()) {
        const int row = GetGridCursorRow();
        const int col = GetGridCursorCol();
        wxRect cell = CellToRect(row, col);
        int x = 0;
        int y = 0;
        CalcScrolledPosition(cell.x, cell.y, &x, &y);
        // As the grid places its editors: one pixel over the cell's lines.
        cell.SetPosition(wxPoint(x > 0 ? x - 1 : x, y > 0 ? y - 1 : y));
        wxGridCellEditor* editor = GetCellEditor(row, col);
        editor->SetSize(cell);
        editor->DecRef();
    }
    event.Skip();
}
