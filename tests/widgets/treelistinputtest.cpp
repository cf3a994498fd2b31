// Selecting, navigating by keys and type-ahead, clicking and dragging rows
// of the tree-list, all through synthetic events on its rows' window.
#include <chrono>

#include <gtest/gtest.h>

#include "watchdog.h"
#include "widgetstest.h"

namespace treelistinputtest {

using wtest::TreeFrame;
using wtest::TreeRecorder;

namespace {

std::vector<wxString> selectedTexts(TreeListCtrl* tree)
{
    wxArrayTreeItemIds ids;
    tree->GetSelections(ids);
    std::vector<wxString> texts;
    for (const wxTreeItemId& id : ids)
        texts.push_back(tree->GetItemText(id));
    return texts;
}

// A (A1, A2), B, C under a hidden root, A expanded.
struct Rows : TreeFrame {
    explicit Rows(long style = wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT) : TreeFrame(style)
    {
        a = add(root, "A");
        a1 = add(a, "A1");
        a2 = add(a, "A2");
        b = add(root, "B");
        c = add(root, "C");
        tree->Expand(a);
        layout();
    }
    wxTreeItemId current() const { return rows()->GetCurrentItem(); }
    wxString currentText() const { return tree->GetItemText(current()); }
    wxTreeItemId a, a1, a2, b, c;
};

}  // namespace

TEST(TreeListInput, ClickSelectsARowAndEmptySpaceUnselects)
{
    Rows f;
    TreeRecorder events(f.tree);
    wtest::click(f.rows(), f.labelPoint(f.b));
    EXPECT_EQ(f.current(), f.b);
    EXPECT_EQ(f.tree->GetSelection(), f.b);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"B"}));
    ASSERT_EQ(events.types(),
              (std::vector<wxEventType>{wxEVT_TREE_SEL_CHANGING, wxEVT_TREE_SEL_CHANGED}));
    EXPECT_EQ(events.events[0].item, f.b);
    EXPECT_EQ(events.events[0].number, 0);  // the column clicked

    // A click on a selected row that is not current selects it at the release.
    f.tree->SelectItem(f.c, wxTreeItemId(), false);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"B", "C"}));
    wtest::mouse(f.rows(), wxEVT_LEFT_DOWN, f.labelPoint(f.c));
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"B", "C"}));
    wtest::mouse(f.rows(), wxEVT_LEFT_UP, f.labelPoint(f.c));
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"C"}));
    EXPECT_EQ(f.current(), f.c);

    events.clear();
    wtest::click(f.rows(), wxPoint(10, f.rows()->GetClientSize().y - 5));
    EXPECT_TRUE(selectedTexts(f.tree).empty());
    EXPECT_FALSE(f.current().IsOk());
    EXPECT_EQ(events.types(),
              (std::vector<wxEventType>{wxEVT_TREE_SEL_CHANGING, wxEVT_TREE_SEL_CHANGED}));
}

TEST(TreeListInput, AVetoedSelectionChangesNothing)
{
    Rows f;
    wtest::click(f.rows(), f.labelPoint(f.b));
    f.tree->Bind(wxEVT_TREE_SEL_CHANGING, [](wxTreeEvent& e) { e.Veto(); });
    wtest::click(f.rows(), f.labelPoint(f.c));
    EXPECT_EQ(f.current(), f.b);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"B"}));
    wtest::charKey(f.rows(), WXK_DOWN);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"B"}));
}

TEST(TreeListInput, ThePressOnAnExpandButtonTogglesWithoutSelecting)
{
    Rows f;
    wtest::click(f.rows(), f.labelPoint(f.b));
    f.layout();
    wxRect rect;
    f.tree->GetBoundingRect(f.a, rect);  // x is where the button is centred
    wtest::mouse(f.rows(), wxEVT_LEFT_DOWN, wxPoint(rect.x, rect.y + rect.height / 2));
    EXPECT_FALSE(f.tree->IsExpanded(f.a));
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"B"}));
    EXPECT_EQ(f.current(), f.b);
}

TEST(TreeListInput, KeysMoveTheCursorAndSelection)
{
    Rows f;
    // The first key only picks the first row.
    wtest::charKey(f.rows(), WXK_DOWN);
    EXPECT_EQ(f.currentText(), "A");
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A"}));

    const struct {
        int key;
        const char* expected;
    } steps[] = {
        {WXK_DOWN, "A1"},  {WXK_DOWN, "A2"}, {WXK_DOWN, "B"},  {WXK_DOWN, "C"},
        {WXK_DOWN, "C"},   {WXK_UP, "B"},    {WXK_UP, "A2"},   {WXK_BACK, "A"},
        {WXK_RIGHT, "A1"}, {WXK_LEFT, "A"},  {WXK_LEFT, "A"},   // collapses A
        {WXK_DOWN, "B"},   {WXK_UP, "A"},    {WXK_RIGHT, "A"},  // expands A
        {WXK_END, "C"},    {WXK_HOME, "A"},  {WXK_BACK, "A"},   // no previous sibling
        {WXK_UP, "A"},
    };
    for (const auto& s : steps) {
        wtest::charKey(f.rows(), s.key);
        EXPECT_EQ(f.currentText(), s.expected) << "key " << s.key;
        EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{s.expected})) << s.key;
    }
    EXPECT_TRUE(f.tree->IsExpanded(f.a));
    wtest::charKey(f.rows(), '-');
    EXPECT_FALSE(f.tree->IsExpanded(f.a));
    wtest::charKey(f.rows(), '+');
    EXPECT_TRUE(f.tree->IsExpanded(f.a));
    wtest::charKey(f.rows(), '*');
    EXPECT_FALSE(f.tree->IsExpanded(f.a));
    wtest::charKey(f.rows(), '*');
    EXPECT_TRUE(f.tree->IsExpanded(f.a));

    // Backspace on a top row under a hidden root goes to the previous sibling.
    wtest::charKey(f.rows(), WXK_END);
    wtest::charKey(f.rows(), WXK_BACK);
    EXPECT_EQ(f.currentText(), "B");
}

TEST(TreeListInput, ShiftExtendsAndControlOnlyMovesTheCursor)
{
    Rows f(wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_MULTIPLE);
    wtest::click(f.rows(), f.labelPoint(f.a1));
    wtest::charKey(f.rows(), WXK_DOWN, wtest::Shift);
    wtest::charKey(f.rows(), WXK_DOWN, wtest::Shift);
    EXPECT_EQ(f.currentText(), "B");
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A1", "A2", "B"}));
    // The anchor stays: going back up shrinks the range.
    wtest::charKey(f.rows(), WXK_UP, wtest::Shift);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A1", "A2"}));

    wtest::charKey(f.rows(), WXK_DOWN, wtest::Control);
    wtest::charKey(f.rows(), WXK_DOWN, wtest::Control);
    EXPECT_EQ(f.currentText(), "C");
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A1", "A2"}));
    wtest::charKey(f.rows(), WXK_SPACE);  // adds the cursor's row
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A1", "A2", "C"}));

    // Shift-click selects from the anchor; Control-click adds one row.
    wtest::click(f.rows(), f.labelPoint(f.a));
    wtest::click(f.rows(), f.labelPoint(f.b), wtest::Shift);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A", "A1", "A2", "B"}));
    wtest::click(f.rows(), f.labelPoint(f.c), wtest::Control);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A", "A1", "A2", "B", "C"}));

    f.tree->UnselectAll();
    EXPECT_TRUE(selectedTexts(f.tree).empty());
    f.tree->SelectAll();
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A", "A1", "A2", "B", "C"}));
}

TEST(TreeListInput, SpaceInSingleSelectionTogglesOnlyTheCursorsRow)
{
    Rows f;
    wtest::click(f.rows(), f.labelPoint(f.b));
    wtest::charKey(f.rows(), WXK_DOWN, wtest::Control);
    wtest::charKey(f.rows(), WXK_SPACE);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"B", "C"}));
    EXPECT_EQ(f.tree->GetSelection(), f.b);
}

TEST(TreeListInput, EnterAndDoubleClickActivate)
{
    Rows f;
    TreeRecorder events(f.tree);
    wtest::click(f.rows(), f.labelPoint(f.a));
    wtest::charKey(f.rows(), WXK_RETURN);  // unhandled: toggles the row
    EXPECT_FALSE(f.tree->IsExpanded(f.a));
    EXPECT_EQ(events.count(wxEVT_TREE_ITEM_ACTIVATED), 1u);

    // A handled activation leaves the row as it is.
    f.tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [](wxTreeEvent&) {});
    wtest::mouse(f.rows(), wxEVT_LEFT_DCLICK, f.labelPoint(f.a));
    EXPECT_FALSE(f.tree->IsExpanded(f.a));
    EXPECT_EQ(events.count(wxEVT_TREE_ITEM_ACTIVATED), 1u);  // the binding above took it
    EXPECT_TRUE(f.tree->IsSelected(f.a));

    // A handled key-down event eats the key.
    f.tree->Bind(wxEVT_TREE_KEY_DOWN, [](wxTreeEvent& e) {
        if (e.GetKeyCode() != WXK_DOWN)
            e.Skip();
    });
    wtest::charKey(f.rows(), WXK_DOWN);
    EXPECT_EQ(f.current(), f.a);
}

TEST(TreeListInput, RightAndMiddleButtonsReportTheRow)
{
    Rows f;
    TreeRecorder events(f.tree);
    wtest::mouse(f.rows(), wxEVT_RIGHT_DOWN, f.cellPoint(f.c, 1));
    wtest::mouse(f.rows(), wxEVT_RIGHT_UP, f.cellPoint(f.c, 1));
    wtest::mouse(f.rows(), wxEVT_MIDDLE_DOWN, f.labelPoint(f.b));
    std::vector<wxEventType> clicks;
    for (const auto& e : events.events)
        if (e.type != wxEVT_TREE_SEL_CHANGING && e.type != wxEVT_TREE_SEL_CHANGED)
            clicks.push_back(e.type);
    EXPECT_EQ(clicks, (std::vector<wxEventType>{wxEVT_TREE_ITEM_RIGHT_CLICK, wxEVT_TREE_ITEM_MENU,
                                                wxEVT_TREE_ITEM_MIDDLE_CLICK}));
    EXPECT_TRUE(f.tree->IsSelected(f.c));  // the right press selected it
    for (const auto& e : events.events)
        if (e.type == wxEVT_TREE_ITEM_MENU)
            EXPECT_EQ(e.item, f.c);
}

TEST(TreeListInput, TypingFindsRowsByTheirStart)
{
    TreeFrame f;
    for (const char* text : {"Alpha", "apple", "Banana", "Abacus", "Cherry"})
        f.add(f.root, text);
    auto current = [&] { return f.tree->GetItemText(f.rows()->GetCurrentItem()); };
    wtest::charKey(f.rows(), WXK_HOME);  // picks Alpha
    ASSERT_EQ(current(), "Alpha");

    // Typed quickly: no event loop runs, so the half-second timer keeps the prefix.
    wtest::charKey(f.rows(), 'a');
    EXPECT_EQ(current(), "apple");  // the next row starting with a, in any case
    wtest::charKey(f.rows(), 'b');
    EXPECT_EQ(current(), "Abacus");  // the next row starting with "ab"
    wtest::charKey(f.rows(), 'a');
    EXPECT_EQ(current(), "Abacus");  // "aba" still fits the row it is on
    wtest::charKey(f.rows(), 'x');
    EXPECT_EQ(current(), "Abacus");  // "abax" fits nothing; "aba" still fits here
    EXPECT_EQ(f.tree->GetSelection(), f.rows()->GetCurrentItem());
}

TEST(TreeListInput, ALongerPrefixThatFitsNothingFallsBackToAShorterOne)
{
    TreeFrame f;
    for (const char* text : {"Alpha", "Banana", "Apple"})
        f.add(f.root, text);
    auto current = [&] { return f.tree->GetItemText(f.rows()->GetCurrentItem()); };
    wtest::charKey(f.rows(), WXK_HOME);
    wtest::charKey(f.rows(), 'b');
    EXPECT_EQ(current(), "Banana");
    wtest::charKey(f.rows(), 'q');  // "bq" fits nothing, "b" only Banana itself: stays
    EXPECT_EQ(current(), "Banana");
    wtest::charKey(f.rows(), 'z');
    EXPECT_EQ(current(), "Banana");
}

TEST(TreeListInput, ExtendingThePrefixKeepsARowThatStillFits)
{
    // Typing "ap" lands on the row starting with "ap", not on the next "a" row.
    TreeFrame f;
    for (const char* text : {"Alpha", "Apple", "Avocado"})
        f.add(f.root, text);
    wtest::charKey(f.rows(), WXK_HOME);
    wtest::charKey(f.rows(), 'a');
    ASSERT_EQ(f.tree->GetItemText(f.rows()->GetCurrentItem()), "Apple");
    wtest::charKey(f.rows(), 'p');
    EXPECT_EQ(f.tree->GetItemText(f.rows()->GetCurrentItem()), "Apple");
    wtest::charKey(f.rows(), 'x');  // "apx" fits nothing: "ap" still fits Apple
    EXPECT_EQ(f.tree->GetItemText(f.rows()->GetCurrentItem()), "Apple");
}

// The row clicked last stays the cursor when its parent is collapsed over
// it; typing must still end after one pass over the rows.
TEST(TreeListInput, TypingWithTheCursorBelowACollapsedRowEnds)
{
    Rows f;  // A (A1, A2), B, C; A expanded
    wtest::click(f.rows(), f.labelPoint(f.a1));
    ASSERT_EQ(f.current(), f.a1);
    wxRect rect;
    f.tree->GetBoundingRect(f.a, rect);
    wtest::mouse(f.rows(), wxEVT_LEFT_DOWN, wxPoint(rect.x, rect.y + rect.height / 2));
    ASSERT_FALSE(f.tree->IsExpanded(f.a));
    {
        qvtest::Watchdog watchdog("Typing a letter no row starts with", std::chrono::seconds(10));
        wtest::charKey(f.rows(), 'q');
    }
    EXPECT_EQ(f.current(), f.a1);
    EXPECT_EQ(selectedTexts(f.tree), (std::vector<wxString>{"A1"}));
}

// Delete is a key, not a character of the prefix being typed.
TEST(TreeListInput, DeleteIsNoPartOfTheTypedPrefix)
{
    TreeFrame f;
    for (const char* text : {"Alpha", "Banana", "Berry"})
        f.add(f.root, text);
    auto current = [&] { return f.tree->GetItemText(f.rows()->GetCurrentItem()); };
    wtest::charKey(f.rows(), WXK_HOME);
    wtest::charKey(f.rows(), 'b');
    ASSERT_EQ(current(), "Banana");
    wtest::charKey(f.rows(), WXK_DELETE);
    EXPECT_EQ(current(), "Banana");
    wtest::charKey(f.rows(), 'a');  // "ba" still fits Banana
    EXPECT_EQ(current(), "Banana");
}

TEST(TreeListInput, DraggingBeyondThreePixelsStartsADrag)
{
    Rows f;
    TreeRecorder events(f.tree);
    const wxPoint start = f.labelPoint(f.b);
    wtest::mouse(f.rows(), wxEVT_LEFT_DOWN, start);
    wtest::mouse(f.rows(), wxEVT_MOTION, start, wtest::None, true);
    wtest::mouse(f.rows(), wxEVT_MOTION, start + wxPoint(3, 3), wtest::None, true);
    EXPECT_EQ(events.count(wxEVT_TREE_BEGIN_DRAG), 0u);
    wtest::mouse(f.rows(), wxEVT_MOTION, start + wxPoint(0, 4), wtest::None, true);
    ASSERT_EQ(events.count(wxEVT_TREE_BEGIN_DRAG), 1u);
    for (const auto& e : events.events)
        if (e.type == wxEVT_TREE_BEGIN_DRAG)
            EXPECT_EQ(e.item, f.b);
    wtest::mouse(f.rows(), wxEVT_LEFT_UP, f.labelPoint(f.c));
    ASSERT_EQ(events.count(wxEVT_TREE_END_DRAG), 1u);
    EXPECT_EQ(events.events.back().type, wxEVT_TREE_END_DRAG);
    EXPECT_EQ(events.events.back().item, f.c);
    EXPECT_FALSE(f.rows()->HasCapture());
}

}  // namespace treelistinputtest
