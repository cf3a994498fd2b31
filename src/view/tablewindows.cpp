#include "view/tablewindows.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/scrolwin.h>

namespace tablewindow {

int tableScroll(const wxScrolledWindow* panel, const wxWindow* window)
{
    if (!panel)
        return 0;
    int offset = panel->CalcUnscrolledPosition(wxPoint(0, 0)).x;
    if (window && window->GetParent() == panel)
        offset += window->GetPosition().x;
    return offset;
}

TablePanel::TablePanel(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxNO_BORDER,
                       "panel")
{
    SetBackgroundColour(*wxWHITE);
    SetScrollRate(kTableScrollStep, 0);
}

void TablePanel::setTableWidth(int width)
{
    tableWidth_ = std::max(width, 0);
    FitInside();
}

wxSize TablePanel::GetBestVirtualSize() const
{
    const wxSize client = GetClientSize();
    return wxSize(std::max(client.x, tableWidth_), client.y);
}

void setTableWidth(wxScrolledWindow& panel, int width)
{
    if (auto* table = dynamic_cast<TablePanel*>(&panel))
        table->setTableWidth(width);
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
            disableUnserved(*sub, served);
            bool any = false;
            for (const wxMenuItem* inner : sub->GetMenuItems())
                any = any || (!inner->IsSeparator() && inner->IsEnabled());
            if (!any)
                item->Enable(false);
            continue;
        }
        if (!served(item->GetId()))
            item->Enable(false);
    }
}

}  // namespace tablewindow
