// What the activity table and its column header share: their sideways
// scrolling inside the table panel and their context menus.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include <wx/scrolwin.h>

class wxMenu;
class wxWindow;

namespace tablewindow {

// Menu command ids the table windows send or handle.
enum : int {
    Cut = 37,
    Copy = 38,
    Paste = 39,
    FillCell = 40,
    Delete = 41,
    LinkSelection = 49,
    LinkFinishToStart = 50,
    LinkStartToFinish = 51,
    LinkFinishToFinish = 52,
    LinkStartToStart = 53,
    UnlinkSelection = 54,
    UnlinkFinishToStart = 55,
    UnlinkStartToFinish = 56,
    UnlinkFinishToFinish = 57,
    UnlinkStartToStart = 58,
    UnlinkAll = 59,
    FormatColumns = 85,
};

// The table x under `window`'s client x 0: the panel's sideways scroll in
// pixels, less how far the panel has moved the window itself (a toolkit
// that scrolls a panel moves its children along). 0 without a panel.
int tableScroll(const wxScrolledWindow* panel, const wxWindow* window);

// How far one step of the table's sideways scrolling moves it: a notch of
// the wheel moves it a few of these, a scroll-bar arrow one.
constexpr int kTableScrollStep = 20;

// The panel that holds the column headers above the table and scrolls them
// sideways together over the table's width: its virtual width is the
// table's width, or its own when that is wider. (A scrolled window left to
// its sizer fits its virtual size to its client size at every resize, which
// would take the scroll range away.) It starts with scroll units of 20
// pixels; once measured it scrolls by the pixel, so that its range ends
// exactly at the last column, while its scroll bar's arrows still move it
// by 20 pixels.
class TablePanel : public wxScrolledWindow {
public:
    TablePanel(wxWindow* parent);
    ~TablePanel() override;

    // The columns' total width; the panel refits its scroll range to it.
    void setTableWidth(int width);
    int tableWidth() const { return tableWidth_; }
    // Scroll units of one pixel from now on, the table staying where it is.
    void scrollByPixels();

    wxSize GetBestVirtualSize() const override;

private:
    // Handles the scroll bar's arrows before the scroller does, which
    // would move by one unit.
    class ArrowSteps : public wxEvtHandler {
    public:
        explicit ArrowSteps(TablePanel& panel);

    private:
        void onLine(wxScrollWinEvent& event);
        TablePanel& panel_;
    };

    int tableWidth_ = 0;
    ArrowSteps arrows_;
};

// `panel`'s setTableWidth when it is a TablePanel.
void setTableWidth(wxScrolledWindow& panel, int width);
// What a re-measure does to a TablePanel: scroll units of one pixel, the
// scroll range refitted to the table's width.
void remeasure(wxScrolledWindow& panel, int tableWidth);
// The panel's sideways scroll, in pixels.
int scrolledPixels(const wxScrolledWindow& panel);
// Scrolls the panel sideways by `pixels` (to the right when positive; by
// whole scroll units, at least one), within its range, and repaints what it
// holds.
void scrollSideways(wxScrolledWindow& panel, int pixels);

// "&Link Selection" and "&Unlink Selection" with their submenus, disabled
// with fewer than two activities selected; the table's and the chart's
// menus share them.
void appendLinkMenus(wxMenu& menu, std::size_t selected);

// The header's menu: "Format Columns...".
std::unique_ptr<wxMenu> headerMenu();
// The table's menu: cut, copy, paste, delete, fill, link and unlink with
// their submenus, format columns. The selection-bound items are disabled
// without a selection, link and unlink with fewer than two activities.
std::unique_ptr<wxMenu> tableMenu(std::size_t selected);
// Disables every item, submenus included, for which `served` is false, and
// a submenu item all of whose items end disabled; what a shell without the
// dialogs' library cannot open shows disabled, never as an item doing
// nothing.
void disableUnserved(wxMenu& menu, const std::function<bool(int)>& served);

}  // namespace tablewindow
