/*
 * Gives the table panel a scroll range as wide as its columns, moves it sideways in pixels, and
 * builds the context menus of the table and its header. The panel reports the table's width as its
 * best virtual size, which FitInside turns into the scroll range. Scroll bar arrows reach a
 * handler pushed in front of the panel's own and go on to scrollSideways. The free functions take
 * a plain wxScrolledWindow and pass over one that is no TablePanel where the work needs one.
 */
#include "view/tablewindows.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/scrolwin.h>

namespace tablewindow {

int tableScroll(const wxScrolledWindow* panel, const wxWindow* window)
{
    if (!panel)
        return 0;
    // With the panel scrolled by 100, a child moved along to x -100 gives 100 - 100 = 0, while a
    // child still at x 0 gives 100.
    int offset = panel->CalcUnscrolledPosition(wxPoint(0, 0)).x;
    if (window && window->GetParent() == panel)
        offset += window->GetPosition().x;
    return offset;
}

TablePanel::TablePanel(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxNO_BORDER,
                       "panel"),
      arrows_(*this)
{
    SetBackgroundColour(*wxWHITE);
    SetScrollRate(kTableScrollStep, 0);
    // The pushed handler is a member, not a heap object, so the panel must take it off again
    // itself before the member dies.
    PushEventHandler(&arrows_);
}

TablePanel::~TablePanel()
{
    // This must happen in the destructor's body: arrows_ is destroyed before the wxWindow base,
    // which must not find it still in its handler chain.
    RemoveEventHandler(&arrows_);
}

void TablePanel::setTableWidth(int width)
{
    tableWidth_ = std::max(width, 0);
    FitInside();
}

void TablePanel::scrollByPixels()
{
    int unit = 0;
    int unused = 0;
    GetScrollPixelsPerUnit(&unit, &unused);
    if (unit == 1)
        return;
    // A new unit would leave the position's count of units as it was, and
    // so move the table.
    const int pixels = scrolledPixels(*this);
    SetScrollRate(1, 0);
    // Three units of 20 are 60 pixels; left at position 3 with units of 1 the table would jump to
    // pixel 3, so it is sent to 60. The -1 leaves the vertical position alone.
    Scroll(pixels, -1);
}

TablePanel::ArrowSteps::ArrowSteps(TablePanel& panel) : panel_(panel)
{
    Bind(wxEVT_SCROLLWIN_LINEUP, &ArrowSteps::onLine, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &ArrowSteps::onLine, this);
}

void TablePanel::ArrowSteps::onLine(wxScrollWinEvent& event)
{
    if (event.GetOrientation() != wxHORIZONTAL) {
        event.Skip();
        return;
    }
    // The event is not skipped, so the scroller does not add its own step of one unit.
    scrollSideways(panel_, event.GetEventType() == wxEVT_SCROLLWIN_LINEUP ? -kTableScrollStep
                                                                          : kTableScrollStep);
}

wxSize TablePanel::GetBestVirtualSize() const
{
    // The height is the client's own, so the panel has nothing to scroll vertically.
    const wxSize client = GetClientSize();
    return wxSize(std::max(client.x, tableWidth_), client.y);
}

void setTableWidth(wxScrolledWindow& panel, int width)
{
    if (auto* table = dynamic_cast<TablePanel*>(&panel))
        table->setTableWidth(width);
}

void remeasure(wxScrolledWindow& panel, int tableWidth)
{
    if (auto* table = dynamic_cast<TablePanel*>(&panel)) {
        // The unit changes first, so that the refit already counts the range in single pixels.
        table->scrollByPixels();
        table->setTableWidth(tableWidth);
    }
}

int scrolledPixels(const wxScrolledWindow& panel)
{
    return panel.CalcUnscrolledPosition(wxPoint(0, 0)).x;
}

void scrollSideways(wxScrolledWindow& panel, int pixels)
{
    if (pixels == 0)
        return;
    int unit = 0;
    int unused = 0;
    panel.GetScrollPixelsPerUnit(&unit, &unused);
    // A direction that does not scroll has a unit of 0, which would divide by zero below.
    unit = std::max(unit, 1);
    // With units of 20 and the panel at 40, a move of 5 aims at 45 and rounds up to unit 3 (60); a
    // move of -5 aims at 35 and rounds down to unit 1 (20).
    const int target = std::max(scrolledPixels(panel) + pixels, 0);
    // Rounded the way it goes, so that a step always moves.
    panel.Scroll(pixels > 0 ? (target + unit - 1) / unit : target / unit, -1);
    // The panel's scroll events repaint the headers with the rows; Scroll
    // sends none.
    for (wxWindow* child : panel.GetChildren())
        child->Refresh(false);
}

std::unique_ptr<wxMenu> headerMenu()
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(FormatColumns, "Format Columns...");
    return menu;
}

std::unique_ptr<wxMenu> tableMenu(std::size_t selected)
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(Cut, "C&ut\tCtrl+X");
    menu->Append(Copy, "&Copy\tCtrl+C");
    menu->Append(Paste, "&Paste\tCtrl+V");
    menu->Append(Delete, "&Delete\tDelete");
    menu->AppendSeparator();
    menu->Append(FillCell, "Fill Cell\tCtrl+E");
    // Paste and Format Columns stay enabled, as they need no selected activity.
    if (selected == 0) {
        for (int id : {Cut, Copy, Delete, FillCell})
            menu->Enable(id, false);
    }
    menu->AppendSeparator();
    appendLinkMenus(*menu, selected);
    menu->AppendSeparator();
    menu->Append(FormatColumns, "&Format Columns...");
    return menu;
}

void appendLinkMenus(wxMenu& menu, std::size_t selected)
{
    auto* link = new wxMenu;
    link->Append(LinkFinishToStart, "Link F to S\tCtrl+L",
                 "Create Finish-to-Start relationships between all selected activities.");
    link->Append(LinkStartToFinish, "Link S to F",
                 "Create Start-to-Finish relationships between all selected activities.");
    link->Append(LinkFinishToFinish, "Link F to F",
                 "Create Finish-to-Finish relationships between all selected activities.");
    link->Append(LinkStartToStart, "Link S to S",
                 "Create Start-to-Start relationships between all selected activities.");
    // The menu owns the submenu once it is appended, hence the plain new.
    menu.Append(LinkSelection, "&Link Selection", link);

    auto* unlink = new wxMenu;
    unlink->Append(UnlinkAll, "Unlink All\tCtrl+Shift+L",
                   "Remove all predecessors and successors of the selected activities.");
    unlink->Append(UnlinkFinishToStart, "Unlink F to S",
                   "Remove any Finish-to-Start relationships that exist between selected "
                   "activities.");
    unlink->Append(UnlinkStartToFinish, "Unlink S to F",
                   "Remove any Start-to-Finish relationships that exist between selected "
                   "activities.");
    unlink->Append(UnlinkFinishToFinish, "Unlink F to F",
                   "Remove any Finish-to-Finish relationships that exist between selected "
                   "activities.");
    unlink->Append(UnlinkStartToStart, "Unlink S to S",
                   "Remove any Start-to-Start relationships that exist between selected "
                   "activities.");
    menu.Append(UnlinkSelection, "&Unlink Selection", unlink);
    // Only the two parent items are disabled; the items inside keep their enabled state.
    if (selected < 2) {
        menu.Enable(LinkSelection, false);
        menu.Enable(UnlinkSelection, false);
    }
}

void disableUnserved(wxMenu& menu, const std::function<bool(int)>& served)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (wxMenu* sub = item->GetSubMenu()) {
            // The submenu is settled first, so that the count below sees the final state of its
            // items, at whatever depth. The parent's own id is never put to `served`; a submenu
            // that is empty or holds only separators ends disabled too.
            disableUnserved(*sub, served);
            bool any = false;
            for (const wxMenuItem* inner : sub->GetMenuItems())
                any = any || (!inner->IsSeparator() && inner->IsEnabled());
            if (!any)
                item->Enable(false);
            continue;
        }
        // Items are only ever disabled here, so what the menu's builder disabled for want of a
        // selection stays so.
        if (!served(item->GetId()))
            item->Enable(false);
    }
}

}  // namespace tablewindow
