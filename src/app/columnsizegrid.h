// A grid whose columns always fill its width. Each column is of a fixed
// width, auto-sized to its content, or stretched by a weight; whenever the
// grid is resized, the width left after the row labels and the fixed
// columns is shared among the stretched and auto-sized ones. An auto-sized
// column never gets less than its content: a grid too narrow for them all
// scrolls. A cell being edited keeps its editor, and the text typed in it,
// through a resize.
#pragma once

#include <map>
#include <vector>

#include <wx/grid.h>

class AdvancedColumnSizeGrid : public wxGrid {
public:
    // Room the layout leaves beside the columns.
    static constexpr int kSlack = 7;

    AdvancedColumnSizeGrid();
    AdvancedColumnSizeGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
                           const wxString& name = wxGridNameStr);

    // One size per column: > 0 a fixed width in pixels, 0 auto-sized, < 0
    // stretched with the weight of its absolute value.
    void setColumnSizes(const std::vector<int>& sizes);
    const std::vector<int>& columnSizes() const { return sizes_; }

    // Applies the sizes to the columns. Columns without a size are
    // auto-sized; auto-sized columns are measured again at every layout and
    // share the width by their content.
    void layoutColumns();

private:
    void onSize(wxSizeEvent& event);

    std::vector<int> sizes_;
    std::map<int, bool> autoSized_;

    wxDECLARE_DYNAMIC_CLASS(AdvancedColumnSizeGrid);
    wxDECLARE_EVENT_TABLE();
};
