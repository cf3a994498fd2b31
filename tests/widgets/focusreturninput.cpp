// Where the keyboard goes when the button that holds it disables or hides
// itself, under real key presses: onto the list the button acts on (or,
// when that cannot take it, the first control that can), never nowhere,
// so that Escape still closes the dialog. Also when the button opened a
// nested dialog first, while the toolkit's record of the focus and wx's
// differ. A panel that held the keys itself (the rows of a list) gets them
// back itself when a window opened over it closes, not its first control.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "picture.h"
#include "realinput.h"
#include "testenv.h"
#include "widgets/focusreturn.h"

namespace focusreturninput {

namespace {

// A dialog shown without a modal loop: a field, a list and a button that
// does `act` when pressed, with a Cancel button that Escape presses.
struct Steps {
    explicit Steps(std::function<void(Steps&)> act_) : act(std::move(act_))
    {
        dialog = new wxDialog(nullptr, wxID_ANY, "Steps", wxPoint(80, 80), wxSize(360, 300));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        field = new wxTextCtrl(dialog, wxID_ANY);
        list = new wxListBox(dialog, wxID_ANY);
        for (const char* row : {"First", "Second", "Third"})
            list->Append(row);
        list->SetSelection(2);
        button = new wxButton(dialog, wxID_ANY, "Next");
        cancel = new wxButton(dialog, wxID_CANCEL, "Cancel");
        for (wxWindow* w : {static_cast<wxWindow*>(field), static_cast<wxWindow*>(list),
                            static_cast<wxWindow*>(button), static_cast<wxWindow*>(cancel)})
            sizer->Add(w, 0, wxEXPAND | wxALL, 6);
        dialog->SetSizer(sizer);
        dialog->Layout();
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { act(*this); });
    }
    ~Steps()
    {
        dialog->Destroy();
        qvtest::waitForQuiet();
    }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    std::function<void(Steps&)> act;
    wxDialog* dialog = nullptr;
    wxTextCtrl* field = nullptr;
    wxListBox* list = nullptr;
    wxButton* button = nullptr;
    wxButton* cancel = nullptr;
};

// The button pressed with Space as a keyboard user presses it; then the
// keys must be on `expected` and Escape must close the dialog.
void pressAndCheck(Steps& s, const std::function<wxWindow*(Steps&)>& expected,
                   const std::string& picture)
{
    ASSERT_TRUE(qvtest::waitForActive(*s.dialog));
    s.button->SetFocus();
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == s.button; }))
        << qvtest::describeFocus();
    qvtest::pressKey(WXK_SPACE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == expected(s); }))
        << qvtest::describeFocus();
    qvtest::saveWindowPicture(*s.dialog, picture);
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !s.dialog->IsShown(); }))
        << "Escape did nothing; " << qvtest::describeFocus();
}

struct SelfDisabling {
    const char* name;
    // What the button does to itself, with the list as where the keys go.
    std::function<void(Steps&)> act;
    // Where the keys must be afterwards.
    std::function<wxWindow*(Steps&)> expected;
};

}  // namespace

// A button that disables or hides itself hands the keys to the list it
// acts on; a list that cannot take them passes them to the first control
// that can, not to the button going away.
TEST(FocusReturn, AButtonThatGoesAwayHandsTheKeysOn)
{
    QV_REQUIRE_REAL_INPUT();
    const SelfDisabling cases[] = {
        {"disabled", [](Steps& s) { enableKeepingFocus(s.button, false, s.list); },
         [](Steps& s) -> wxWindow* { return s.list; }},
        {"hidden", [](Steps& s) { showKeepingFocus(s.button, false, s.list); },
         [](Steps& s) -> wxWindow* { return s.list; }},
        {"disabled, the list too",
         [](Steps& s) {
             s.list->Disable();
             enableKeepingFocus(s.button, false, s.list);
         },
         [](Steps& s) -> wxWindow* { return s.field; }},
        {"moved off first, then disabled",
         [](Steps& s) {
             moveFocusOff(s.button, s.list);
             s.button->Disable();
         },
         [](Steps& s) -> wxWindow* { return s.list; }},
    };
    int n = 0;
    for (const SelfDisabling& c : cases) {
        SCOPED_TRACE(c.name);
        Steps s(c.act);
        pressAndCheck(s, c.expected, "focusreturn-" + std::to_string(++n));
    }
}

// The button opens a nested dialog, which the user closes with Escape; the
// button then disables itself at once. The toolkit has kept the focus on
// it for the outer dialog all along, while wx has not heard of it yet: the
// keys must still end on the list.
TEST(FocusReturn, AButtonDisabledAfterANestedDialogHandsTheKeysOn)
{
    QV_REQUIRE_REAL_INPUT();
    bool nestedShown = false;
    Steps s([&nestedShown](Steps& steps) {
        wxDialog nested(steps.dialog, wxID_ANY, "Nested", wxDefaultPosition, wxSize(200, 120));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxButton(&nested, wxID_CANCEL, "Close"), 0, wxALL, 6);
        nested.SetSizer(sizer);
        nested.CallAfter([&nested, &nestedShown] {
            nestedShown = qvtest::waitForActive(nested);
            // The key is sent and left to the dialog's own loop, which ends
            // on it and returns at once, as it does for the user: before
            // the window manager has made the outer dialog active again.
            qvtest::sendKey(WXK_ESCAPE);
        });
        nested.ShowModal();
        moveFocusOff(steps.button, steps.list);
        steps.button->Disable();
    });
    pressAndCheck(s, [](Steps& steps) -> wxWindow* { return steps.list; },
                  "focusreturn-after-nested");
    EXPECT_TRUE(nestedShown);
}


// The rows of a list hold the keys themselves (a lock and an amount on
// them); a window opened over them, with the keys in its list, closed with
// Escape; the keys given back to where they were: the rows take them, not
// the lock, where Space would change it.
TEST(FocusReturn, APanelThatHeldTheKeysGetsThemBackItself)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Rows", wxPoint(60, 60), wxSize(400, 300));
    auto* rows = new wxPanel(frame, wxID_ANY);
    auto* lock = new wxRadioButton(rows, wxID_ANY, "Lock", wxPoint(10, 10));
    new wxTextCtrl(rows, wxID_ANY, "20", wxPoint(10, 50));
    frame->Show();
    ASSERT_TRUE(qvtest::waitForActive(*frame));
    rows->SetCanFocus(true);
    rows->SetFocusIgnoringChildren();
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == rows; }))
        << qvtest::describeFocus();
    const wxWeakRef<wxWindow> before(wxWindow::FindFocus());
    ASSERT_EQ(before.get(), rows);
    {
        wxDialog over(frame, wxID_ANY, "Over", wxPoint(120, 120), wxSize(240, 200));
        auto* list = new wxListBox(&over, wxID_ANY, wxPoint(6, 6), wxSize(200, 100));
        list->Append("Report");
        new wxButton(&over, wxID_CANCEL, "Cancel", wxPoint(6, 120));
        over.CallAfter([&over, list] {
            EXPECT_TRUE(qvtest::waitForActive(over));
            list->SetFocus();
            EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == list; }));
            // Sent without waiting: the window closes and the keys are given
            // back at once, before the window manager activates the frame.
            qvtest::sendKey(WXK_ESCAPE);
        });
        EXPECT_EQ(over.ShowModal(), wxID_CANCEL);
        returnFocus(before.get(), frame);
    }
    EXPECT_TRUE(qvtest::waitForActive(*frame));
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == rows; }))
        << qvtest::describeFocus();
    EXPECT_NE(qvtest::realFocus(), lock);
    frame->Destroy();
    qvtest::waitForQuiet();
}

}  // namespace focusreturninput
