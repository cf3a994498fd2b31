// What the table's windows share: where the table panel's sideways scroll
// puts the table under a window, and the context menus.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "view/tablewindows.h"

namespace tablewindowstest {

namespace {

TEST(TableWindows, TheTableUnderAWindowFollowsThePanelsScroll)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "table");
    auto* panel =
        new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL);
    panel->SetScrollRate(20, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* child = new wxWindow(panel, wxID_ANY);
    sizer->Add(child, 1, wxEXPAND);
    panel->SetSizer(sizer);
    frame->SetClientSize(300, 100);
    frame->Show();
    panel->SetSize(0, 0, 300, 100);
    panel->SetVirtualSize(1000, 100);
    panel->Layout();

    EXPECT_EQ(tablewindow::tableScroll(nullptr, child), 0);
    EXPECT_EQ(tablewindow::tableScroll(panel, child), 0);
    panel->Scroll(5, 0);
    ASSERT_EQ(panel->GetViewStart().x, 5);
    // Whether or not the toolkit moved the child along with the scroll, a
    // point at panel x 30 lies at table x 130.
    const int panelX = 30;
    const int clientX = panelX - child->GetPosition().x;
    EXPECT_EQ(clientX + tablewindow::tableScroll(panel, child), 130);
    frame->Destroy();
}

TEST(TableWindows, MenusFollowTheSelection)
{
    const struct {
        std::size_t selected;
        bool edit, link;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        const auto menu = tablewindow::tableMenu(c.selected);
        for (int id :
             {tablewindow::Cut, tablewindow::Copy, tablewindow::Delete, tablewindow::FillCell})
            EXPECT_EQ(menu->IsEnabled(id), c.edit) << c.selected << " " << id;
        EXPECT_TRUE(menu->IsEnabled(tablewindow::Paste));
        // Left to the view, which disables what it does not serve.
        EXPECT_TRUE(menu->IsEnabled(tablewindow::FormatColumns));
        EXPECT_EQ(menu->IsEnabled(tablewindow::LinkSelection), c.link) << c.selected;
        EXPECT_EQ(menu->IsEnabled(tablewindow::UnlinkSelection), c.link) << c.selected;
    }
    const auto menu = tablewindow::tableMenu(2);
    EXPECT_EQ(menu->GetLabel(tablewindow::LinkFinishToStart), "Link F to S\tCtrl+L");
    EXPECT_EQ(menu->GetHelpString(tablewindow::UnlinkAll),
              "Remove all predecessors and successors of the selected activities.");
    EXPECT_EQ(tablewindow::headerMenu()->GetLabel(tablewindow::FormatColumns), "Format Columns...");
}

}  // namespace

}  // namespace tablewindowstest
