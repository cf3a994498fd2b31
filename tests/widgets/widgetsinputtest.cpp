// The general controls under a user's keyboard and mouse: real key presses,
// clicks and wheel turns through the window manager. The tree-list's rows
// take the focus (not the control around them or its header), the field
// list's header is no focus stop, the wheel over a row's control scrolls the
// list, Tab brings a control out of sight into view, and the selection band
// lies behind the selected row also after the list has scrolled.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "picture.h"
#include "realinput.h"
#include "testenv.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace widgetsinputtest {

namespace {

// A dialog shown without a modal loop: a text field, then `middle`, then a
// button, top to bottom.
struct Window {
    Window()
    {
        dialog = new wxDialog(nullptr, wxID_ANY, "Keys", wxPoint(80, 80), wxSize(460, 420),
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        sizer = new wxBoxSizer(wxVERTICAL);
        dialog->SetSizer(sizer);
    }
    ~Window()
    {
        dialog->Destroy();
        qvtest::waitForQuiet();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void add(wxWindow* window, int proportion = 0)
    {
        sizer->Add(window, proportion, wxEXPAND | wxALL, 6);
    }
    bool show()
    {
        dialog->Layout();
        return qvtest::waitForActive(*dialog);
    }

    wxDialog* dialog = nullptr;
    wxBoxSizer* sizer = nullptr;
};

struct TreeRows {
    explicit TreeRows(wxWindow* parent)
    {
        tree = new TreeListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 150),
                                wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT);
        tree->AddColumn("Account", 150);
        tree->AddColumn("Budget", 80);
        const wxTreeItemId root = tree->AddRoot("Root");
        for (const char* name : {"Site", "Structure", "Finishes"})
            rows.push_back(tree->AppendItem(root, name));
    }
    wxString selected() const
    {
        const wxTreeItemId item = tree->GetSelection();
        return item.IsOk() ? tree->GetItemText(item) : wxString();
    }
    TreeListCtrl* tree = nullptr;
    std::vector<wxTreeItemId> rows;
};

// The pixel at `at` (screen coordinates within the grabbed window) of the
// picture kept as `name`.
wxColour pixelOf(const std::string& name, const wxPoint& at)
{
    wxImage image;
    if (!image.LoadFile(wxString::FromUTF8(qvtest::artifactDir() + "/" + name + ".png"),
                        wxBITMAP_TYPE_PNG) ||
        !wxRect(0, 0, image.GetWidth(), image.GetHeight()).Contains(at))
        return *wxBLACK;
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y),
                    image.GetBlue(at.x, at.y));
}

}  // namespace

// Tab from the field before the tree lands on its rows, the arrow keys then
// move through the rows (not the focus to the next button), and Tab leaves
// for the button; the header is never a stop on the way back.
TEST(TreeListKeys, TabReachesTheRowsAndTheArrowsMoveThroughThem)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    auto* field = new wxTextCtrl(w.dialog, wxID_ANY);
    TreeRows t(w.dialog);
    auto* button = new wxButton(w.dialog, wxID_ANY, "Add Child");
    w.add(field);
    w.add(t.tree, 1);
    w.add(button);
    ASSERT_TRUE(w.show());
    wxWindow* rows = t.tree->GetMainWindow();

    qvtest::clickAt(*field, wxPoint(5, field->GetClientSize().y / 2));
    ASSERT_EQ(qvtest::realFocus(), field) << qvtest::describeFocus();
    qvtest::pressKey(WXK_TAB);
    EXPECT_EQ(qvtest::realFocus(), rows) << qvtest::describeFocus();
    EXPECT_EQ(wxWindow::FindFocus(), rows);
    // The first key only makes the first row current; each Down then moves.
    for (const char* expected : {"Site", "Structure", "Finishes"}) {
        qvtest::pressKey(WXK_DOWN);
        EXPECT_EQ(t.selected(), expected);
        EXPECT_EQ(qvtest::realFocus(), rows) << qvtest::describeFocus();
    }
    qvtest::pressKey(WXK_UP);
    EXPECT_EQ(t.selected(), "Structure");
    qvtest::saveWindowPicture(*w.dialog, "treelist-keys");

    qvtest::pressKey(WXK_TAB);
    EXPECT_EQ(qvtest::realFocus(), button) << qvtest::describeFocus();
    qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(qvtest::realFocus(), rows) << qvtest::describeFocus();
    qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(qvtest::realFocus(), field) << qvtest::describeFocus();
}

// A dialog whose first control is the tree opens with the focus on its rows:
// Down at once moves to the next row.
TEST(TreeListKeys, ADialogThatStartsWithTheTreeOpensOnItsRows)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    TreeRows t(w.dialog);
    w.add(t.tree, 1);
    w.add(new wxButton(w.dialog, wxID_ANY, "Edit"));
    ASSERT_TRUE(w.show());
    EXPECT_EQ(qvtest::realFocus(), t.tree->GetMainWindow()) << qvtest::describeFocus();
    qvtest::pressKey(WXK_DOWN);
    EXPECT_EQ(t.selected(), "Site");
    qvtest::pressKey(WXK_DOWN);
    EXPECT_EQ(t.selected(), "Structure");
    EXPECT_EQ(qvtest::realFocus(), t.tree->GetMainWindow()) << qvtest::describeFocus();
}

namespace {

// A field list of `count` rows, each a label and a control made by `make`,
// between a text field above and a button below.
struct FieldRows {
    FieldRows(Window& w, int count, const std::function<wxWindow*(wxWindow*, int)>& make)
    {
        before = new wxTextCtrl(w.dialog, wxID_ANY);
        list = new FieldListCtrl(w.dialog, 4321, wxDefaultPosition, wxSize(300, 150));
        list->setColumns({{"Type", "Type", false, 0, 1, -1}, {"Field", "Field", true, 3, 1, -1}});
        after = new wxButton(w.dialog, wxID_ANY, "Import");
        for (int i = 0; i < count; ++i) {
            FieldListCtrl::Row& row = list->addRow();
            row.setControl(
                "Type", new wxStaticText(list->body(), wxID_ANY, wxString::Format("Type %d", i)));
            wxWindow* control = make(list->body(), i);
            row.setControl("Field", control);
            controls.push_back(control);
        }
        w.add(before);
        w.add(list, 1);
        w.add(after);
    }
    // Whether the control lies whole inside the body's visible area.
    bool inSight(wxWindow* control) const
    {
        const wxRect shown(list->body()->GetClientSize());
        return shown.Contains(control->GetRect());
    }
    wxTextCtrl* before = nullptr;
    FieldListCtrl* list = nullptr;
    wxButton* after = nullptr;
    std::vector<wxWindow*> controls;
};

wxWindow* textField(wxWindow* parent, int i)
{
    return new wxTextCtrl(parent, wxID_ANY, wxString::Format("%d", i));
}

wxWindow* fieldChoice(wxWindow* parent, int)
{
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (const char* item : {"< Not Assigned >", "Code", "Name", "Days"})
        choice->Append(item);
    choice->SetSelection(2);
    return choice;
}

}  // namespace

// Tab and Shift+Tab go between the field above, the rows' controls and the
// button below; the header over the rows is never a stop.
TEST(FieldListKeys, TheHeaderIsNoFocusStop)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    FieldRows f(w, 2, textField);
    ASSERT_TRUE(w.show());
    qvtest::clickAt(*f.before, wxPoint(5, f.before->GetClientSize().y / 2));
    ASSERT_EQ(qvtest::realFocus(), f.before) << qvtest::describeFocus();
    const std::vector<wxWindow*> order{f.controls[0], f.controls[1], f.after};
    for (wxWindow* expected : order) {
        qvtest::pressKey(WXK_TAB);
        EXPECT_EQ(qvtest::realFocus(), expected) << qvtest::describeFocus();
    }
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), *it) << qvtest::describeFocus();
    }
    qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(qvtest::realFocus(), f.before) << qvtest::describeFocus();
}

// The wheel over a row's choice scrolls the list and leaves the choice as it
// was; turned back, the list returns to its top.
TEST(FieldListKeys, TheWheelOverARowsChoiceScrollsTheList)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    FieldRows f(w, 14, fieldChoice);
    ASSERT_TRUE(w.show());
    wxScrolledWindow* body = f.list->body();
    ASSERT_EQ(body->GetViewStart().y, 0);
    auto* first = dynamic_cast<wxChoice*>(f.controls[0]);
    const wxPoint middle(first->GetClientSize().x / 2, first->GetClientSize().y / 2);
    // Where the first row's choice stands before the list scrolls.
    const wxPoint where = body->ScreenToClient(first->ClientToScreen(middle));
    qvtest::wheelAt(*first, middle, -1);
    qvtest::waitForQuiet();
    EXPECT_GT(body->GetViewStart().y, 0);
    for (wxWindow* control : f.controls)
        EXPECT_EQ(dynamic_cast<wxChoice*>(control)->GetSelection(), 2);
    // Back up, with the pointer over whichever row's choice now lies there.
    ASSERT_NE(dynamic_cast<wxChoice*>(wxFindWindowAtPoint(body->ClientToScreen(where))), nullptr);
    qvtest::wheelAt(*body, where, 5);
    qvtest::waitForQuiet();
    EXPECT_EQ(body->GetViewStart().y, 0);
    for (wxWindow* control : f.controls)
        EXPECT_EQ(dynamic_cast<wxChoice*>(control)->GetSelection(), 2);
}

// Tab onto a row's control below the visible rows scrolls it into sight, and
// Shift+Tab back up does the same above.
TEST(FieldListKeys, TabBringsAControlOutOfSightIntoView)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    FieldRows f(w, 14, fieldChoice);
    ASSERT_TRUE(w.show());
    qvtest::clickAt(*f.before, wxPoint(5, f.before->GetClientSize().y / 2));
    ASSERT_EQ(qvtest::realFocus(), f.before) << qvtest::describeFocus();
    ASSERT_FALSE(f.inSight(f.controls.back()));
    for (wxWindow* control : f.controls) {
        qvtest::pressKey(WXK_TAB);
        ASSERT_EQ(qvtest::realFocus(), control) << qvtest::describeFocus();
        EXPECT_TRUE(f.inSight(control))
            << "row " << f.list->getRowIndex(f.list->locateControl(control).first);
    }
    qvtest::saveWindowPicture(*w.dialog, "fieldlist-tab-last-row");
    for (auto it = f.controls.rbegin() + 1; it != f.controls.rend(); ++it) {
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        ASSERT_EQ(qvtest::realFocus(), *it) << qvtest::describeFocus();
        EXPECT_TRUE(f.inSight(*it));
    }
}

// The band of the selected row stands behind that row, also when the list
// was scrolled before the rows were laid out again.
TEST(FieldListKeys, TheSelectionBandFollowsTheRowAfterScrolling)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    FieldRows f(w, 14, [](wxWindow* parent, int i) -> wxWindow* {
        return new wxStaticText(parent, wxID_ANY, wxString::Format("Field %d", i));
    });
    ASSERT_TRUE(w.show());
    wxScrolledWindow* body = f.list->body();
    // Scrolled by the wheel, then the rows laid out again (a row added).
    qvtest::wheelAt(*body, wxPoint(body->GetClientSize().x - 4, 10), -1);
    qvtest::waitForQuiet();
    const int start = body->GetViewStart().y;
    ASSERT_GT(start, 0);
    f.list->addRow().setControl("Type", new wxStaticText(body, wxID_ANY, "Type 14"));
    qvtest::waitForQuiet();
    ASSERT_EQ(body->GetViewStart().y, start);

    // A click on the second row shown selects it.
    const int row = start + 1;
    wxWindow* label = f.controls[std::size_t(row)];
    const wxRect rect = label->GetRect();
    qvtest::clickAt(*body, wxPoint(rect.x + 4, rect.y + rect.height / 2));
    ASSERT_TRUE(f.list->hasSelection());
    ASSERT_EQ(f.list->getRowIndex(f.list->getSelectedRowId()), unsigned(row));
    qvtest::saveWindowPicture(*body, "fieldlist-band-after-scroll");

    // In the gap between the row's two labels the body shows the band;
    // between the labels of the rows above and below, the list's
    // background.
    const wxString band =
        wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT).GetAsString(wxC2S_HTML_SYNTAX);
    const wxString plain =
        wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX).GetAsString(wxC2S_HTML_SYNTAX);
    const int x = f.controls[0]->GetRect().x - 3;
    const auto at = [&](int index) {
        const wxRect r = f.controls[std::size_t(index)]->GetRect();
        return pixelOf("fieldlist-band-after-scroll", wxPoint(x, r.y + r.height / 2))
            .GetAsString(wxC2S_HTML_SYNTAX);
    };
    EXPECT_EQ(at(row), band);
    EXPECT_EQ(at(row - 1), plain);
    EXPECT_EQ(at(row + 1), plain);
}

namespace {

// Counts the list's selection events and remembers the last row told.
struct Selections {
    explicit Selections(FieldRows& f)
    {
        f.list->GetParent()->Bind(wxEVT_COMMAND_FIELDLIST_SELECTED, [this](wxCommandEvent& e) {
            ++count;
            row = e.GetInt();
            e.Skip();
        });
    }
    int count = 0;
    int row = -1;
};

unsigned selectedRow(const FieldRows& f)
{
    return f.list->hasSelection() ? f.list->getRowIndex(f.list->getSelectedRowId()) : 99u;
}

}  // namespace

// A click between a row's controls selects that row and gives the keyboard
// to the body itself: Up and Down then choose rows, and no row's choice
// changes its value unseen.
TEST(FieldListKeys, AClickBetweenControlsGivesTheBodyTheKeyboard)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    FieldRows f(w, 3, fieldChoice);
    Selections told(f);
    ASSERT_TRUE(w.show());
    wxScrolledWindow* body = f.list->body();
    // Left of the second row's choice, right of its label.
    const wxRect choice = f.controls[1]->GetRect();
    qvtest::clickAt(*body, wxPoint(choice.x - 3, choice.y + choice.height / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return told.count == 1; }));
    EXPECT_EQ(told.row, 1);
    EXPECT_EQ(selectedRow(f), 1u);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == body; }))
        << qvtest::describeFocus();
    qvtest::saveWindowPicture(*w.dialog, "fieldlist-body-has-keys");

    qvtest::pressKey(WXK_DOWN);
    EXPECT_EQ(selectedRow(f), 2u);
    qvtest::pressKey(WXK_UP);
    qvtest::pressKey(WXK_UP);
    EXPECT_EQ(selectedRow(f), 0u);
    // The click, Down and the two Ups.
    EXPECT_EQ(told.count, 4);
    for (wxWindow* control : f.controls)
        EXPECT_EQ(dynamic_cast<wxChoice*>(control)->GetSelection(), 2);
    EXPECT_EQ(qvtest::realFocus(), body) << qvtest::describeFocus();
    // Tab leaves the body for the next stop.
    qvtest::pressKey(WXK_TAB);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() != body; }));
}

// Tab onto a row's control selects that row, told once as a click is.
TEST(FieldListKeys, TabOntoARowsControlSelectsTheRow)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    FieldRows f(w, 3, textField);
    Selections told(f);
    ASSERT_TRUE(w.show());
    qvtest::clickAt(*f.before, wxPoint(5, f.before->GetClientSize().y / 2));
    ASSERT_EQ(qvtest::realFocus(), f.before) << qvtest::describeFocus();
    for (unsigned i = 0; i < f.controls.size(); ++i) {
        SCOPED_TRACE(i);
        qvtest::pressKey(WXK_TAB);
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == f.controls[i]; }))
            << qvtest::describeFocus();
        EXPECT_TRUE(qvtest::waitUntil([&] { return selectedRow(f) == i; })) << selectedRow(f);
        EXPECT_EQ(told.count, int(i) + 1);
        EXPECT_EQ(told.row, int(i));
    }
}

// Rows that hold nothing to focus (static texts only) are reached with Tab:
// the list's row stop takes the keyboard and chooses the first row, Up and
// Down choose the others, and Tab goes on to the next stop.
TEST(FieldListKeys, RowsOfTextsAreReachedByTab)
{
    QV_REQUIRE_REAL_INPUT();
    Window w;
    FieldRows f(w, 3, [](wxWindow* parent, int i) -> wxWindow* {
        return new wxStaticText(parent, wxID_ANY, wxString::Format("Field %d", i));
    });
    Selections told(f);
    ASSERT_TRUE(w.show());
    qvtest::clickAt(*f.before, wxPoint(5, f.before->GetClientSize().y / 2));
    ASSERT_EQ(qvtest::realFocus(), f.before) << qvtest::describeFocus();

    qvtest::pressKey(WXK_TAB);
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == f.list->rowKeys(); }))
        << qvtest::describeFocus();
    EXPECT_EQ(selectedRow(f), 0u);
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_DOWN);
    EXPECT_EQ(selectedRow(f), 2u);
    qvtest::pressKey(WXK_DOWN);
    EXPECT_EQ(selectedRow(f), 2u);
    qvtest::pressKey(WXK_UP);
    EXPECT_EQ(selectedRow(f), 1u);
    EXPECT_EQ(told.count, 4);
    qvtest::saveWindowPicture(*w.dialog, "fieldlist-row-stop");
    qvtest::pressKey(WXK_TAB);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == f.after; }))
        << qvtest::describeFocus();
    qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == f.list->rowKeys(); }))
        << qvtest::describeFocus();
}

}  // namespace widgetsinputtest
