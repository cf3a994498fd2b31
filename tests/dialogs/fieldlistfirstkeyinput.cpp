// A field list of rows that hold nothing to focus, under the user's keys:
// with the keys on its row stop and no row chosen (as a window gives them
// to it, or after its chosen row was let go), the first Up or Down chooses
// the row the list rings, the first; the next key goes on from there.
#include <string>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "picture.h"
#include "realinput.h"
#include "widgets/fieldlistctrl.h"

namespace fieldlistfirstkeyinput {

TEST(FieldListFirstKey, TheFirstUpOrDownChoosesTheRingedRow)
{
    QV_REQUIRE_REAL_INPUT();
    const struct {
        const char* what;
        int key;
        // The rows chosen after the first and the second press.
        int first;
        int second;
    } cases[] = {
        {"Down", WXK_DOWN, 0, 1},
        {"Up", WXK_UP, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Rows", wxPoint(80, 80), wxSize(320, 220),
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        dialog->SetSizer(sizer);
        auto* list = new FieldListCtrl(dialog, wxID_ANY, wxDefaultPosition, wxSize(280, 160));
        FieldListCtrl::ColumnDefinition name;
        name.id = "Name";
        name.title = "Name";
        name.growable = true;
        list->setColumns({name});
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            list->addRow().setControl("Name", new wxStaticText(list->body(), wxID_ANY, text));
        sizer->Add(list, 1, wxEXPAND | wxALL, 6);
        dialog->Layout();
        ASSERT_TRUE(qvtest::waitForActive(*dialog));
        ASSERT_TRUE(list->rowKeys()->IsShown());
        list->rowKeys()->SetFocus();
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == list->rowKeys(); }))
            << qvtest::describeFocus();
        list->deselect();
        ASSERT_EQ(list->chosenRow(), -1);

        qvtest::pressKey(c.key);
        EXPECT_TRUE(qvtest::waitUntil([&] { return list->chosenRow() >= 0; }));
        EXPECT_EQ(list->chosenRow(), c.first) << "after the first " << c.what;
        qvtest::saveWindowPicture(*dialog, std::string("fieldlist-first-") + c.what);
        qvtest::pressKey(c.key);
        EXPECT_TRUE(qvtest::waitUntil([&] { return list->chosenRow() == c.second; }));
        EXPECT_EQ(list->chosenRow(), c.second) << "after the second " << c.what;
        EXPECT_EQ(qvtest::realFocus(), list->rowKeys()) << qvtest::describeFocus();
        dialog->Destroy();
        qvtest::waitForQuiet();
    }
}

}  // namespace fieldlistfirstkeyinput
