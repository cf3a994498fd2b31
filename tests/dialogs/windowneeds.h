// How wide a window's contents need it to be: each control at its least
// size, side by side in a row, one above the other in a column, a grid's
// columns each as wide as its widest cell, with their borders and gaps.
// The share of a row a sizer gives an item beyond that (its proportion)
// asks for nothing: a row whose items share it 2 to 1 is laid out by the
// toolkit at least as wide as the larger share of each item's least width
// asks, which for a wide item beside a narrow one is far wider than both.
// A window's caption needs its title bar too: the window manager writes it
// in bold between the window's icon and its three buttons.
#pragma once

#include <algorithm>
#include <map>
#include <string>

#include <wx/bookctrl.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace windowneeds {

int sizerNeeds(wxSizer& sizer);

// The width `window` needs for its contents, its frame included.
inline int windowNeeds(wxWindow& window)
{
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(&window)) {
        int widest = 0;
        for (std::size_t page = 0; page < book->GetPageCount(); ++page)
            widest = std::max(widest, windowNeeds(*book->GetPage(page)));
        return book->CalcSizeFromPage(wxSize(widest, 1)).x;
    }
    // A control laid out by a sizer of its own (a list, its titles above
    // its rows) needs what its sizer needs, and at least the least width it
    // was given (a list as wide as its columns).
    if (wxSizer* sizer = window.GetSizer()) {
        const int frame = std::max(0, window.GetSize().x - window.GetClientSize().x);
        const int given = window.IsTopLevel() ? 0 : window.GetMinSize().x;
        return std::max(sizerNeeds(*sizer) + frame, given);
    }
    return window.GetEffectiveMinSize().x;
}

inline int itemNeeds(wxSizerItem& item)
{
    if (!item.IsShown())
        return 0;
    int width = 0;
    if (item.IsWindow())
        width = windowNeeds(*item.GetWindow());
    else if (item.IsSizer())
        width = sizerNeeds(*item.GetSizer());
    else if (item.IsSpacer())
        width = item.GetMinSize().x;
    const int flags = item.GetFlag();
    if (flags & wxLEFT)
        width += item.GetBorder();
    if (flags & wxRIGHT)
        width += item.GetBorder();
    return width;
}

inline int sizerNeeds(wxSizer& sizer)
{
    wxSizerItemList& items = sizer.GetChildren();
    if (auto* bag = dynamic_cast<wxGridBagSizer*>(&sizer)) {
        // Each column as wide as its widest cell of one column; a cell over
        // several columns asks them, with their gaps, for its width.
        std::map<int, int> columns;
        int spanned = 0;
        for (wxSizerItem* item : items) {
            auto* cell = static_cast<wxGBSizerItem*>(item);
            if (cell->GetSpan().GetColspan() == 1)
                columns[cell->GetPos().GetCol()] =
                    std::max(columns[cell->GetPos().GetCol()], itemNeeds(*item));
            else
                spanned = std::max(spanned, itemNeeds(*item));
        }
        int width = 0;
        for (const auto& [column, widest] : columns)
            width += widest;
        if (!columns.empty())
            width += bag->GetHGap() * int(columns.size() - 1);
        return std::max(width, spanned);
    }
    if (auto* grid = dynamic_cast<wxGridSizer*>(&sizer)) {
        const int cols = std::max(1, grid->GetEffectiveColsCount());
        const bool flexible = dynamic_cast<wxFlexGridSizer*>(&sizer) != nullptr;
        std::map<int, int> columns;
        int index = 0;
        int widest = 0;
        for (wxSizerItem* item : items) {
            const int width = itemNeeds(*item);
            columns[index % cols] = std::max(columns[index % cols], width);
            widest = std::max(widest, width);
            ++index;
        }
        int width = 0;
        for (int c = 0; c < cols; ++c)
            width += flexible ? columns[c] : widest;
        return width + grid->GetHGap() * (cols - 1);
    }
    if (auto* box = dynamic_cast<wxBoxSizer*>(&sizer)) {
        int width = 0;
        for (wxSizerItem* item : items)
            width = box->GetOrientation() == wxHORIZONTAL ? width + itemNeeds(*item)
                                                          : std::max(width, itemNeeds(*item));
        if (auto* boxed = dynamic_cast<wxStaticBoxSizer*>(&sizer)) {
            int top = 0, other = 0;
            boxed->GetStaticBox()->GetBordersForSizer(&top, &other);
            width = std::max(width + 2 * other, boxed->GetStaticBox()->GetBestSize().x);
        }
        return width;
    }
    return sizer.CalcMin().x;
}

// The width the title bar needs to show `window`'s whole caption.
inline int captionNeeds(wxTopLevelWindow& window)
{
    wxFont bold = window.GetFont();
    bold.MakeBold();
    int width = 0;
    int height = 0;
    window.GetTextExtent(window.GetTitle(), &width, &height, nullptr, nullptr, &bold);
    return width + 4 * 22;
}

// Empty when `window` is no wider than its contents and its caption need
// (with a little room to spare); otherwise what it is and what they need.
inline std::string widerThanNeeded(wxTopLevelWindow& window)
{
    wxSizer* sizer = window.GetSizer();
    if (!sizer)
        return {};
    const int contents = sizerNeeds(*sizer);
    const int needs = std::max(contents, captionNeeds(window) - (window.GetSize().x -
                                                                 window.GetClientSize().x));
    const int slack = std::max(48, needs / 5);
    const int width = window.GetClientSize().x;
    if (width <= needs + slack)
        return {};
    return "it is " + std::to_string(width) + " pixels wide inside; its contents need " +
           std::to_string(contents) + ", its caption " + std::to_string(captionNeeds(window));
}

}  // namespace windowneeds
