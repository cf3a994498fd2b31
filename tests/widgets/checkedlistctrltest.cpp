// The list with a check box per row: new rows, toggling by a press on the
// box (and not on the label, nor on a disabled row), the posted events, the
// row colours, and the flags staying with their rows.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "widgets/checkedlistctrl.h"
#include "widgetstest.h"

namespace checkedlistctrltest {

namespace {

// Each test builds its own: a shown frame with a three-row list that fills it, and a record of the
// toggle events delivered so far. The frame owns the list, so only the frame is destroyed.
struct ListFrame {
    ListFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "checked list", wxPoint(560, 40), wxSize(360, 240));
        // CHECKEDLIST_CHECK_ANYWHERE is left out here, so a press on the label only selects; one
        // test adds the style later.
        list = new CheckedListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_SINGLE_SEL);
        list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 160);
        list->InsertColumn(1, "Data Date", wxLIST_FORMAT_LEFT, 120);
        for (const char* name : {"Baseline", "Update 1 - May", "Update 2 - June"}) {
            const long row = list->InsertItem(list->GetItemCount(), name);
            list->SetItem(row, 1, "2026-05-01");
        }
        frame->Show();
        frame->SetClientSize(360, 240);
        list->SetSize(frame->GetClientSize());
        // Both event types share one handler, which stores the type so a test can tell a check
        // from an uncheck.
        list->Bind(EVT_CHECKEDLIST_ITEM_CHECKED, &ListFrame::onToggled, this);
        list->Bind(EVT_CHECKEDLIST_ITEM_UNCHECKED, &ListFrame::onToggled, this);
        wtest::pump();
    }
    ~ListFrame()
    {
        // Destroying a top-level window is deferred. Pumping here lets pending work run while
        // toggles, which the bound handler writes to, still exists.
        frame->Destroy();
        wtest::pump();
    }

    void onToggled(wxListEvent& event)
    {
        // The state is read from the list at delivery, not taken from the event, so the record
        // shows whether the flag had already changed when the handler ran.
        toggles.push_back({event.GetEventType(), event.GetIndex(),
                           list->GetItemState(event.GetIndex(), CHECKEDLIST_STATE_CHECKED) != 0});
    }

    // The window inside the list that gets the mouse.
    wxWindow* rowsWindow() const
    {
        // The pointers are compared as plain addresses, which needs no conversion from the type of
        // m_mainWin to wxWindow.
        for (wxWindow* child : list->GetChildren())
            if (static_cast<void*>(child) == static_cast<void*>(list->m_mainWin))
                return child;
        return nullptr;
    }
    // A point on the row's check box (the list's own hit test finds it; its
    // icon rectangle in report view is the whole row) and on its label.
    wxPoint boxPoint(long row) const
    {
        wxRect rect;
        list->GetItemRect(row, rect);
        // The rectangle is in the list's coordinates, while the mouse events go to the rows
        // window, so that window's offset comes off. With a row at y 25, 20 high, and the window
        // at y 24, the result is 25 + 10 - 24 = 11.
        const int y = rect.y + rect.height / 2 - rowsWindow()->GetPosition().y;
        // Walks right from the left edge until the hit test names both this row and its icon, then
        // steps 4 pixels further in to stay clear of the box's edge: a first hit at x 2 gives 6.
        for (int x = 0; x < rect.width; ++x) {
            int flags = 0;
            if (list->HitTest(wxPoint(x, y), flags) == row && (flags & wxLIST_HITTEST_ONITEMICON))
                return wxPoint(x + 4, y);
        }
        return wxPoint(-1, -1);
    }
    wxPoint labelPoint(long row) const
    {
        wxRect rect;
        list->GetItemRect(row, rect, wxLIST_RECT_LABEL);
        // 20 pixels into the text and halfway down, moved to the rows window's coordinates as in
        // boxPoint.
        return rect.GetPosition() + wxPoint(20, rect.height / 2) - rowsWindow()->GetPosition();
    }
    wxColour background(long row) const { return list->GetItemBackgroundColour(row); }
    int image(long row) const
    {
        wxListItem item;
        item.SetId(row);
        // The mask selects what GetItem fills in; without the image bit the image would not be
        // asked for.
        item.SetMask(wxLIST_MASK_IMAGE);
        list->GetItem(item);
        return item.GetImage();
    }

    struct Toggle {
        wxEventType type;
        long index;
        bool checkedWhenDelivered;
    };
    std::vector<Toggle> toggles;
    wxFrame* frame;
    CheckedListCtrl* list;
};

// The background expected of a disabled row, and of a row whose state is set while the whole
// control is disabled.
const wxColour kGrey(212, 208, 200);

}  // namespace

TEST(CheckedListCtrl, NewRowsAreUncheckedAndEnabled)
{
    ListFrame f;
    ASSERT_EQ(f.list->GetItemCount(), 3);
    for (long row = 0; row < 3; ++row) {
        EXPECT_FALSE(f.list->IsChecked(row));
        EXPECT_TRUE(f.list->IsItemEnabled(row));
        EXPECT_EQ(f.image(row), CheckedListCtrl::Unchecked);
        EXPECT_EQ(f.background(row), *wxWHITE);
        EXPECT_EQ(f.list->GetItemState(row, CHECKEDLIST_STATE_CHECKED), 0);
        EXPECT_EQ(f.list->GetItemState(row, CHECKEDLIST_STATE_ENABLED), CHECKEDLIST_STATE_ENABLED);
    }
    // A row that does not exist gives -1, which differs from the 0 of an unchecked row.
    EXPECT_EQ(f.list->GetItemState(7, CHECKEDLIST_STATE_CHECKED), -1);
    EXPECT_EQ(f.list->GetItemText(1, 1), "2026-05-01");
}

TEST(CheckedListCtrl, APressOnTheBoxTogglesAndPostsOneEvent)
{
    ListFrame f;
    ASSERT_NE(f.rowsWindow(), nullptr);
    // On the label: selected, not checked.
    wtest::mouse(f.rowsWindow(), wxEVT_LEFT_DOWN, f.labelPoint(1));
    wtest::mouse(f.rowsWindow(), wxEVT_LEFT_UP, f.labelPoint(1));
    EXPECT_FALSE(f.list->IsChecked(1));
    EXPECT_EQ(f.list->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    // Toggle events are posted, so the record proves nothing until the queue has run.
    wtest::pump();
    EXPECT_TRUE(f.toggles.empty());

    // On the box: checked at once, the event comes on a later pass.
    wtest::mouse(f.rowsWindow(), wxEVT_LEFT_DOWN, f.boxPoint(1));
    EXPECT_TRUE(f.list->IsChecked(1));
    EXPECT_EQ(f.image(1), CheckedListCtrl::Checked);
    EXPECT_TRUE(f.toggles.empty());
    wtest::pump();
    // Fatal on failure, because the next lines index into the record.
    ASSERT_EQ(f.toggles.size(), 1u);
    EXPECT_EQ(f.toggles[0].type, EVT_CHECKEDLIST_ITEM_CHECKED);
    EXPECT_EQ(f.toggles[0].index, 1);
    EXPECT_TRUE(f.toggles[0].checkedWhenDelivered);
    EXPECT_EQ(f.list->GetCheckedItemCount(), 1);

    // No release was sent since the last press: the button going down is enough to toggle.
    wtest::mouse(f.rowsWindow(), wxEVT_LEFT_DOWN, f.boxPoint(1));
    wtest::pump();
    ASSERT_EQ(f.toggles.size(), 2u);
    EXPECT_EQ(f.toggles[1].type, EVT_CHECKEDLIST_ITEM_UNCHECKED);
    EXPECT_FALSE(f.toggles[1].checkedWhenDelivered);

    // A disabled row does not toggle.
    f.list->EnableItem(2, false);
    EXPECT_EQ(f.image(2), CheckedListCtrl::UncheckedDisabled);
    EXPECT_EQ(f.background(2), kGrey);
    wtest::mouse(f.rowsWindow(), wxEVT_LEFT_DOWN, f.boxPoint(2));
    wtest::pump();
    EXPECT_FALSE(f.list->IsChecked(2));
    EXPECT_EQ(f.toggles.size(), 2u);

    // Neither does a key.
    wtest::charKey(f.rowsWindow(), WXK_SPACE);
    wtest::pump();
    EXPECT_EQ(f.toggles.size(), 2u);
}

TEST(CheckedListCtrl, AnywhereStyleTogglesOnTheLabelToo)
{
    ListFrame f;
    // Added to the present flags so that report mode and single selection stay; the new style must
    // take effect on a list that already has rows.
    f.list->SetWindowStyleFlag(f.list->GetWindowStyleFlag() | CHECKEDLIST_CHECK_ANYWHERE);
    wtest::mouse(f.rowsWindow(), wxEVT_LEFT_DOWN, f.labelPoint(0));
    EXPECT_TRUE(f.list->IsChecked(0));
}

TEST(CheckedListCtrl, CheckingInCodePostsNothingAndSetsTheLook)
{
    ListFrame f;
    f.list->Check(0);
    wtest::pump();
    EXPECT_TRUE(f.toggles.empty());
    EXPECT_EQ(f.image(0), CheckedListCtrl::Checked);
    EXPECT_EQ(f.list->GetItemState(0, CHECKEDLIST_STATE_CHECKED | CHECKEDLIST_STATE_ENABLED),
              CHECKEDLIST_STATE_CHECKED | CHECKEDLIST_STATE_ENABLED);

    // A light background set without state lasts until the state is set.
    wxListItem tint;
    tint.SetId(1);
    tint.SetBackgroundColour(wxColour(240, 255, 240));
    f.list->SetItem(tint);
    EXPECT_EQ(f.background(1), wxColour(240, 255, 240));
    EXPECT_EQ(f.image(1), CheckedListCtrl::Unchecked);  // the image stays the check's
    // Setting the state computes the background afresh from the row's flags, so the tint is lost
    // even though the row is enabled.
    f.list->Check(1);
    EXPECT_EQ(f.background(1), *wxWHITE);

    // The image argument cannot replace the check.
    f.list->SetItem(1, 0, "renamed", 3);
    EXPECT_EQ(f.image(1), CheckedListCtrl::Checked);
    EXPECT_EQ(f.list->GetItemText(1), "renamed");

    f.list->CheckAll();
    EXPECT_EQ(f.list->GetCheckedItemCount(), 3);
    // Disabling keeps the check flags, so row 0 changes to the checked picture of a disabled row.
    f.list->EnableAll(false);
    EXPECT_EQ(f.image(0), CheckedListCtrl::CheckedDisabled);
    EXPECT_FALSE(f.list->IsItemEnabled(1));
    // Being disabled stops the mouse, not the code: these rows are all disabled and still get
    // unchecked.
    f.list->CheckAll(false);
    EXPECT_EQ(f.list->GetCheckedItemCount(), 0);
}

TEST(CheckedListCtrl, FlagsStayWithTheirRows)
{
    ListFrame f;
    f.list->Check(2);
    // The checked row moves from 2 to 3 here, and back to 2 when row 1 is deleted below.
    f.list->InsertItem(0, "Inserted first");
    EXPECT_TRUE(f.list->IsChecked(3));
    EXPECT_FALSE(f.list->IsChecked(0));
    f.list->DeleteItem(1);
    EXPECT_TRUE(f.list->IsChecked(2));
    EXPECT_EQ(f.list->GetItemText(2), "Update 2 - June");

    // A record may insert a checked, disabled row.
    wxListItem record;
    record.SetId(1);
    record.SetText("Imported");
    record.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_STATE);
    record.SetState(CHECKEDLIST_STATE_CHECKED);
    // The mask names both flags but the state holds only the checked one, so the enabled flag is
    // explicitly cleared rather than left at its default.
    record.SetStateMask(CHECKEDLIST_STATE_CHECKED | CHECKEDLIST_STATE_ENABLED);
    EXPECT_EQ(f.list->InsertItem(record), 1);
    EXPECT_TRUE(f.list->IsChecked(1));
    EXPECT_FALSE(f.list->IsItemEnabled(1));
    EXPECT_EQ(f.image(1), CheckedListCtrl::CheckedDisabled);
    // Update 2, at 2 before the insertion, has moved down with its flag.
    EXPECT_TRUE(f.list->IsChecked(3));

    // Row 1 was checked and disabled just before this, so a flag left behind would show up on the
    // new row 1.
    f.list->DeleteAllItems();
    for (const char* name : {"a", "b"})
        f.list->InsertItem(f.list->GetItemCount(), name);
    EXPECT_EQ(f.list->GetCheckedItemCount(), 0);
    EXPECT_FALSE(f.list->IsChecked(1));
}

TEST(CheckedListCtrl, TheControlsEnablingColoursOnlyRowsSetLater)
{
    ListFrame f;
    f.list->Enable(false);
    EXPECT_EQ(f.background(0), *wxWHITE);  // existing rows keep their colour
    // Setting a row's state is what recolours it, and that takes the control's own enabling into
    // account; the row's enabled flag stays as it was.
    f.list->Check(0);
    EXPECT_EQ(f.background(0), kGrey);  // set while the control is disabled
    EXPECT_TRUE(f.list->IsItemEnabled(0));
    f.list->Enable(true);
}

TEST(CheckedListCtrl, Screenshot)
{
    ListFrame f;
    // Gives the picture one row of each look: checked, selected and disabled.
    f.list->Check(0);
    f.list->EnableItem(2, false);
    f.list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_GT(wtest::screenshot(f.list, "checkedlistctrl"), 4u);
}

}  // namespace checkedlistctrltest
