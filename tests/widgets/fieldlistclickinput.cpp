// A click on any control a field list's row is drawn with, found at run
// time: the row is chosen and the keys leave the window that held them for
// the row, on the clicked control where it takes the keys and on the rows
// where it takes none (a label), as at a click on the row's blank part.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "realinput.h"
#include "rowparts.h"
#include "widgets/fieldlistctrl.h"

namespace fieldlistclickinput {

TEST(FieldListClicks, EveryControlOfARowGivesTheRowTheKeys)
{
    QV_REQUIRE_REAL_INPUT();
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Rows", wxPoint(80, 80), wxSize(560, 300),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* before = new wxTextCtrl(dialog, wxID_ANY, "before");
    auto* list = new FieldListCtrl(dialog, wxID_ANY, wxDefaultPosition, wxSize(520, 150));
    list->setColumns({{"Name", "Name", false, 0, 1, -1},
                      {"Amount", "Amount", false, 0, 1, -1},
                      {"Kind", "Kind", false, 0, 1, -1},
                      {"On", "On", false, 0, 1, -1},
                      {"Lock", "Lock", false, 0, 1, -1}});
    wxWindow* body = list->body();
    for (int i = 0; i < 2; ++i) {
        FieldListCtrl::Row& row = list->addRow();
        row.setControl("Name", new wxStaticText(body, wxID_ANY, wxString::Format("Crew %d", i)));
        row.setControl("Amount", new wxTextCtrl(body, wxID_ANY, "20"));
        auto* kind = new wxChoice(body, wxID_ANY);
        kind->Append("Start");
        kind->Append("End");
        kind->SetSelection(0);
        row.setControl("Kind", kind);
        row.setControl("On", new wxCheckBox(body, wxID_ANY, "On"));
        row.setControl(
            "Lock", new wxBitmapButton(body, wxID_ANY, wxArtProvider::GetBitmap(wxART_TICK_MARK)));
    }
    sizer->Add(before, 0, wxEXPAND | wxALL, 6);
    sizer->Add(list, 1, wxEXPAND | wxALL, 6);
    dialog->SetSizer(sizer);
    dialog->Layout();
    ASSERT_TRUE(qvtest::waitForActive(*dialog));

    for (const unsigned index : {1u, 0u}) {
        const std::vector<wxWindow*> parts = qvtest::partsOfRow(*list, index);
        ASSERT_EQ(parts.size(), 5u);
        for (wxWindow* part : parts) {
            SCOPED_TRACE("row " + std::to_string(index) + ", " +
                         wxString(part->GetClassInfo()->GetClassName()).ToStdString());
            list->selectRow(list->getRowId(1 - index));
            qvtest::clickAt(*before, wxPoint(before->GetSize().x / 2, before->GetSize().y / 2));
            ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == before; }))
                << qvtest::describeFocus();
            qvtest::clickAt(*part, wxPoint(part->GetSize().x / 2, part->GetSize().y / 2));
            qvtest::closeChoiceOpened(part);
            EXPECT_EQ(list->getRowIndex(list->getSelectedRowId()), index);
            // A label takes no keys: the rows take them.
            const bool label = dynamic_cast<wxStaticText*>(part) != nullptr;
            EXPECT_TRUE(qvtest::waitUntil([&] {
                wxWindow* keys = qvtest::realFocus();
                return label ? keys == body : qvtest::inside(keys, part);
            })) << qvtest::describeFocus();
        }
    }
    dialog->Destroy();
    qvtest::waitForQuiet();
}

}  // namespace fieldlistclickinput
