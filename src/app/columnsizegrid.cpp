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

    int fixedTotal = 0;
    int weightTotal = 0;
    for (int i = 0; i < columns; ++i) {
        if (autoSized_[i]) {
            AutoSizeColumn(i, true);
            const int width = GetColSize(i);
            // The content's width is the column's weight.
            sizes_[i] = -width;
            weightTotal += width;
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
    if (IsCellEditControlShown()) {
        // The typed value is kept before the columns move.
        SaveEditControlValue();
        HideCellEditControl();
        DisableCellEditControl();
    }
    layoutColumns();
    event.Skip();
}
