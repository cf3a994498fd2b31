// The dialogs' grid of controls: row ids, placeholders in the first row,
// where the selection goes when rows leave, moves at the ends, the errors
// of failed lookups, a click on a row's control selecting the row with one
// event each time, the body scrolling by whole rows to the selected row,
// windows that are no controls leaving the grid when rows move, the width
// of title-wide columns and the header following the pointer.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/fieldlistctrl.h"
#include "widgetstest.h"

namespace fieldlistctrltest {

namespace {

struct GridFrame {
    GridFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "field list", wxPoint(40, 40), wxSize(420, 260));
        list = new FieldListCtrl(frame, 4321, wxDefaultPosition, wxSize(400, 200));
        list->setColumns({{"Name", "Name", true, 0, 1, -1}, {"On", "On", false, 1, 1, -2}});
        frame->Bind(
            wxEVT_COMMAND_FIELDLIST_SELECTED,
            [this](wxCommandEvent& e) { events.push_back(e.GetInt()); }, 4321);
        frame->Show();
        wtest::pump();
    }
    ~GridFrame()
    {
        frame->Destroy();
        wtest::pump();
    }
    FieldListCtrl::Row& row(const char* name)
    {
        FieldListCtrl::Row& r = list->addRow();
        r.setControl("Name", new wxStaticText(list, wxID_ANY, name));
        return r;
    }
    // `count` rows "row 0", "row 1", ..., laid out; their labels.
    std::vector<wxWindow*> rows(int count)
    {
        std::vector<wxWindow*> labels;
        for (int i = 0; i < count; ++i)
            labels.push_back(row(wxString::Format("row %d", i).c_str()).getControl("Name"));
        frame->Layout();
        wtest::pump();
        return labels;
    }

    wxFrame* frame = nullptr;
    FieldListCtrl* list = nullptr;
    std::vector<int> events;
};

}  // namespace

TEST(FieldListCtrl, RowIdsCountOnAndClearKeepsTheCounter)
{
    GridFrame g;
    EXPECT_EQ(g.list->addRow().getId(), "0");
    EXPECT_EQ(g.list->addRow().getId(), "1");
    EXPECT_EQ(g.list->addRow().getId(), "2");
    g.list->removeRow("1");
    EXPECT_EQ(g.list->addRow().getId(), "3");
    EXPECT_EQ(&g.list->addRow("3"), &g.list->getRow("3"));
    EXPECT_EQ(g.list->getRowCount(), 3u);
    g.list->clear();
    EXPECT_EQ(g.list->getRowCount(), 0u);
    EXPECT_EQ(g.list->addRow().getId(), "3");
}

TEST(FieldListCtrl, FirstRowHasAControlInEveryColumn)
{
    GridFrame g;
    FieldListCtrl::Row& first = g.list->addRow();
    auto* placeholder = dynamic_cast<wxStaticText*>(first.getControl("On"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetLabel(), wxString(' ', 7));  // "On" + 5 blanks
    auto* box = new wxCheckBox(g.list, wxID_ANY, "");
    EXPECT_TRUE(first.setControl("On", box));  // replaced the placeholder
    EXPECT_EQ(first.getControl("On"), box);
    // No placeholder is left behind outside the row.
    EXPECT_EQ(g.list->body()->GetChildren().size(), first.getControls().size());
    EXPECT_EQ(g.list->locateControl(box), std::make_pair(wxString("0"), wxString("On")));
    EXPECT_TRUE(first.removeControl("On"));
    EXPECT_NE(first.getControl("On"), nullptr);  // a placeholder again
    FieldListCtrl::Row& second = g.list->addRow();
    EXPECT_EQ(second.getControl("On"), nullptr);
    EXPECT_FALSE(second.removeControl("On"));
}

TEST(FieldListCtrl, SelectionMovesToANeighbourWithoutEvents)
{
    GridFrame g;
    for (const char* name : {"a", "b", "c"})
        g.row(name);
    EXPECT_FALSE(g.list->removeSelectedRow());
    ASSERT_TRUE(g.list->selectRow("1"));
    EXPECT_TRUE(g.list->removeSelectedRow());
    EXPECT_EQ(g.list->getSelectedRowId(), "2");  // the next one
    EXPECT_TRUE(g.list->removeSelectedRow());
    EXPECT_EQ(g.list->getSelectedRowId(), "0");  // the last went: the one before
    EXPECT_TRUE(g.list->removeSelectedRow());
    EXPECT_FALSE(g.list->hasSelection());
    EXPECT_TRUE(g.events.empty());
    EXPECT_FALSE(g.list->selectRow("7"));
}

TEST(FieldListCtrl, MovesStopAtTheEndsAndControlsTravelWithTheirRows)
{
    GridFrame g;
    g.row("a");
    FieldListCtrl::Row& b = g.row("b");
    wxWindow* label = b.getControl("Name");
    EXPECT_FALSE(g.list->moveRowUp("0"));
    EXPECT_FALSE(g.list->moveRowDown("1"));
    EXPECT_TRUE(g.list->moveRowUp("1"));
    EXPECT_EQ(g.list->getRowId(0), "1");
    EXPECT_EQ(g.list->locateControl(label).first, "1");
    EXPECT_EQ(g.list->getRowIndex("1"), 0u);
    // The row now first is padded; the one now second keeps its own cells.
    EXPECT_NE(g.list->getRow("1").getControl("On"), nullptr);
}

TEST(FieldListCtrl, FailedLookupsThrowTheirTexts)
{
    GridFrame g;
    g.row("a");
    const auto text = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(text([&] { g.list->getRowId(1); }), "index requested higher than highest index");
    EXPECT_EQ(text([&] { g.list->getRow("9"); }), "no row with the specified id exists");
    EXPECT_EQ(text([&] { g.list->getRowIndex("9"); }), "no row with the specified id exists");
    EXPECT_EQ(text([&] { g.list->getSelectedRowId(); }), "no selected row");
    EXPECT_EQ(text([&] { g.list->getColumnIndex("x"); }), "no column with the specified id exists");
    EXPECT_EQ(text([&] { g.list->locateControl(g.frame); }), "could not locate control");
}

TEST(FieldListCtrl, EachClickOnARowsControlSelectsItWithOneEvent)
{
    GridFrame g;
    g.row("a");
    FieldListCtrl::Row& b = g.row("b");
    auto* text = new wxTextCtrl(g.list, wxID_ANY, "x");
    b.setControl("On", text);
    g.frame->Layout();
    wtest::pump();
    wtest::mouse(text, wxEVT_LEFT_DOWN, wxPoint(2, 2), wtest::None, true);
    EXPECT_EQ(g.list->getSelectedRowId(), b.getId());
    EXPECT_EQ(g.events, std::vector<int>{1});
    // Clicking it again while selected tells the dialog again.
    wtest::mouse(text, wxEVT_LEFT_DOWN, wxPoint(2, 2), wtest::None, true);
    EXPECT_EQ(g.events, (std::vector<int>{1, 1}));
    EXPECT_EQ(g.list->getSelectedRowId(), b.getId());
    wtest::screenshot(g.list, "fieldlistctrl");
}

TEST(FieldListCtrl, TheBodyScrollsByWholeRows)
{
    GridFrame g;
    std::vector<wxWindow*> labels = g.rows(30);
    wxScrolledWindow* body = g.list->body();
    // Every row stands as high as the tallest; the step is that and the gap.
    const int pitch = labels[1]->GetPosition().y - labels[0]->GetPosition().y;
    ASSERT_GT(pitch, 0);
    int unitX = 0, unitY = 0;
    body->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitY, pitch);

    // A line down, and three more: the rows then at the top sit where the
    // first row sat.
    const int firstTop = labels[0]->GetPosition().y;
    for (const int line : {1, 4}) {
        body->Scroll(-1, line);
        wtest::pump();
        EXPECT_EQ(body->GetViewStart().y, line);
        EXPECT_EQ(labels[line]->GetPosition().y, firstTop) << line;
    }

    // Selecting a row out of sight, below or above, makes it the first row
    // shown; a row in sight stays where it is.
    body->Scroll(-1, 0);
    ASSERT_TRUE(g.list->selectRow("15"));
    wtest::pump();
    EXPECT_EQ(body->GetViewStart().y, 15);
    EXPECT_EQ(labels[15]->GetPosition().y, firstTop);
    wtest::screenshot(g.list, "fieldlistctrl-scrolled");
    ASSERT_TRUE(g.list->selectRow("16"));
    EXPECT_EQ(body->GetViewStart().y, 15);
    ASSERT_TRUE(g.list->selectRow("3"));
    EXPECT_EQ(body->GetViewStart().y, 3);
    // Near the end the body scrolls as far as it goes, the row whole in
    // sight.
    ASSERT_TRUE(g.list->selectRow("28"));
    wtest::pump();
    const wxRect row = labels[28]->GetRect();
    EXPECT_GT(body->GetViewStart().y, 15);
    EXPECT_GE(row.y, 0);
    EXPECT_LE(row.GetBottom(), body->GetClientSize().y);
}

// Moving the selected row, or giving it a control, while the body shows
// other rows brings it back as the first row shown.
TEST(FieldListCtrl, MovesAndNewControlsOfTheSelectedRowScrollToIt)
{
    GridFrame g;
    g.rows(30);
    wxScrolledWindow* body = g.list->body();
    ASSERT_TRUE(g.list->selectRow("20"));
    body->Scroll(-1, 0);
    wtest::pump();
    ASSERT_EQ(body->GetViewStart().y, 0);
    EXPECT_TRUE(g.list->moveRowUp("20"));
    EXPECT_EQ(g.list->getRowIndex("20"), 19u);
    EXPECT_EQ(body->GetViewStart().y, 19);
    // A move that leaves it in sight scrolls nothing.
    EXPECT_TRUE(g.list->moveRowDown("20"));
    EXPECT_EQ(body->GetViewStart().y, 19);

    body->Scroll(-1, 0);
    wtest::pump();
    g.list->getRow("20").setControl("On", new wxCheckBox(g.list, wxID_ANY, ""));
    EXPECT_EQ(body->GetViewStart().y, 20);
    // A control given to another row leaves the view alone.
    body->Scroll(-1, 0);
    g.list->getRow("12").setControl("On", new wxCheckBox(g.list, wxID_ANY, ""));
    EXPECT_EQ(body->GetViewStart().y, 0);
}

// Rows hold controls: a window that is not one (a panel, say) keeps its
// cell only until its row moves.
TEST(FieldListCtrl, WindowsThatAreNoControlsLeaveTheGridWhenRowsMove)
{
    GridFrame g;
    g.rows(4);
    wxSizer* grid = g.list->body()->GetSizer();
    auto* panel = new wxPanel(g.list, wxID_ANY);
    auto* box = new wxCheckBox(g.list, wxID_ANY, "");
    g.list->getRow("2").setControl("On", panel);
    g.list->getRow("3").setControl("On", box);
    ASSERT_NE(grid->GetItem(panel, true), nullptr);

    // A move of another row leaves it in place.
    EXPECT_TRUE(g.list->moveRowUp("1"));
    EXPECT_NE(grid->GetItem(panel, true), nullptr);
    // Its own row moves: out of the grid, though the row still holds it.
    EXPECT_TRUE(g.list->moveRowDown("2"));
    EXPECT_EQ(grid->GetItem(panel, true), nullptr);
    EXPECT_EQ(g.list->getRow("2").getControl("On"), panel);
    EXPECT_EQ(g.list->locateControl(panel), std::make_pair(wxString("2"), wxString("On")));
    // The check box moved too, and stays in the grid at its new row.
    wxGBSizerItem* boxItem = static_cast<wxGridBagSizer*>(grid)->FindItem(box);
    ASSERT_NE(boxItem, nullptr);
    EXPECT_EQ(boxItem->GetPos(), wxGBPosition(2, 1));

    // Rows below a removed row move up: the same.
    auto* second = new wxPanel(g.list, wxID_ANY);
    g.list->getRow("3").setControl("Name", second);
    ASSERT_NE(grid->GetItem(second, true), nullptr);
    EXPECT_TRUE(g.list->removeRow("0"));
    EXPECT_EQ(grid->GetItem(second, true), nullptr);
    EXPECT_NE(grid->GetItem(box, true), nullptr);
}

// A column of width -2 is at least as wide as its title's text in the
// header's font; a control that is wider keeps its own width.
TEST(FieldListCtrl, TitleWidthColumnsAreExactlyAsWideAsTheTitle)
{
    GridFrame g;
    const wxString title = "Accrued Remaining Amount";
    g.list->setColumns({{"Name", "Name", true, 0, 1, -1}, {"On", title, false, 1, 1, -2}});
    FieldListCtrl::Row& row = g.list->addRow();
    auto* narrow = new wxCheckBox(g.list, wxID_ANY, "");
    wxClientDC dc(g.list);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int titleWidth = dc.GetTextExtent(title).x;
    ASSERT_LT(narrow->GetBestSize().x, titleWidth);
    row.setControl("On", narrow);
    EXPECT_EQ(narrow->GetMinSize().x, titleWidth);

    auto* wide = new wxStaticText(g.list, wxID_ANY, title + " and more");
    g.list->addRow().setControl("On", wide);
    EXPECT_EQ(wide->GetMinSize().x, -1);
}

TEST(FieldListCtrl, TheHeaderFollowsThePointer)
{
    GridFrame g;
    g.row("a");
    g.frame->Layout();
    wtest::pump();
    wxWindow* header = g.list->header();
    const int first = g.list->columnWidth(0);
    ASSERT_GT(first, 0);
    EXPECT_EQ(g.list->hotColumn(), -1);
    EXPECT_EQ(g.list->pressedColumn(), -1);

    const wxPoint overSecond(first + 3, 5);
    wtest::mouse(header, wxEVT_MOTION, wxPoint(2, 5));
    EXPECT_EQ(g.list->hotColumn(), 0);
    EXPECT_EQ(g.list->pressedColumn(), -1);
    wtest::mouse(header, wxEVT_MOTION, overSecond);
    EXPECT_EQ(g.list->hotColumn(), 1);
    // Pressed while the left button is down over it.
    wtest::mouse(header, wxEVT_LEFT_DOWN, overSecond, wtest::None, true);
    EXPECT_EQ(g.list->hotColumn(), 1);
    EXPECT_EQ(g.list->pressedColumn(), 1);
    wtest::screenshot(g.list, "fieldlistctrl-header-pressed");
    wtest::mouse(header, wxEVT_LEFT_UP, overSecond);
    EXPECT_EQ(g.list->pressedColumn(), -1);
    EXPECT_EQ(g.list->hotColumn(), 1);
    // Beyond the last column, and out of the window: nothing.
    const int total = first + g.list->columnWidth(1);
    wtest::mouse(header, wxEVT_MOTION, wxPoint(total + 2, 5));
    EXPECT_EQ(g.list->hotColumn(), -1);
    wtest::mouse(header, wxEVT_MOTION, overSecond);
    wtest::mouse(header, wxEVT_LEAVE_WINDOW, overSecond);
    EXPECT_EQ(g.list->hotColumn(), -1);
    EXPECT_EQ(g.list->pressedColumn(), -1);
    // Selection is not the header's business.
    EXPECT_TRUE(g.events.empty());
}

}  // namespace fieldlistctrltest
