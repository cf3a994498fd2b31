// The Columns page with its Add Column and Column Settings dialogs: the
// columns offered, adding after the selected column, editing a label and a
// width, moving and removing, header options, widening and moving columns
// on the preview, and OK as one undoable change.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/colorbutton.h"
#include "app/projectdocument.h"
#include "chart/tableregions.h"
#include "dialogs/addcolumn.h"
#include "dialogs/columnsettings.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/optionswindow.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"

namespace columnspagetest {

using formattest::FormatFixture;

namespace {

// Finds the page by its id and casts it to its own type, so the window must have been opened with
// the Columns page in it. The reference is used only inside the callback that is handed the
// window.
FormatColumns& pageOf(OptionsWindow& window)
{
    return *dynamic_cast<FormatColumns*>(window.page(OptionsWindow::Columns));
}

// Reads one text column of the list from top to bottom. In the page's list, column 0 holds the
// official name, such as "Original Duration", and column 1 the label the user may edit, so the
// tests pick the one they mean.
std::vector<wxString> listed(const wxListCtrl& list, int column)
{
    std::vector<wxString> out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out.push_back(list.GetItemText(i, column));
    return out;
}

std::vector<wxString> entries(const wxListBox& list)
{
    std::vector<wxString> out;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetString(i));
    return out;
}

// Names the columns through the page's own displayName, not through their labels, so a relabelled
// column keeps its name here. After the label "Task\nName" is set below, this still gives
// "Description".
std::vector<wxString> names(const TableManager& table)
{
    std::vector<wxString> out;
    for (const ViewableColumn& column : table.columns())
        out.push_back(FormatColumns::displayName(column.column));
    return out;
}

// The same two flags are passed as state and as mask, so selected and focused are both switched on
// and the row's other states are left as they are.
void selectRow(wxListCtrl& list, long row)
{
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // Pending events are handled before returning, since the callers go on at once to press
    // buttons that act on the selected row.
    dialogtest::pump();
}

// A left-button event on the preview at header x (the preview is not
// scrolled in these tests).
void mouse(wxWindow& preview, wxEventType type, int x, bool down)
{
    wxMouseEvent event(type);
    // The event is made by hand and not by the toolkit, so its source has to be filled in here.
    event.SetEventObject(&preview);
    event.m_x = x;
    event.m_y = 10;
    // The button state is a field of its own and does not follow from the event type. A motion
    // event counts as a drag only with this set, which is how the tests tell dragging from plain
    // moving.
    event.m_leftDown = down;
    // ProcessEvent runs the handlers before it returns, so a test can check the page on the next
    // line without pumping events.
    preview.GetEventHandler()->ProcessEvent(event);
}

// Adds two activity codes to the project, Zone before Area. As that is not alphabetical order, a
// list that merely kept the order of adding would differ from the sorted one expected below.
class ColumnsPage : public FormatFixture {
protected:
    // The base class constructor has finished by now, which is what makes layout() usable here.
    ColumnsPage()
    {
        ActivityManager& schedule = *layout().storepoint()->activityManager();
        schedule.addActivityCode("Zone");
        schedule.addActivityCode("Area");
    }
};

}  // namespace

// The first callback drives the options window, and the callbacks in braces answer the dialogs it
// opens, in the order they open. What the first Add Column dialog offers is kept in a variable
// outside and compared once the window has closed.
TEST_F(ColumnsPage, AddOffersWhatTheTableLacksAndInsertsAfterTheSelection)
{
    std::vector<wxString> offered;
    const size_t shown = runFormat(
        OptionsWindow::Columns,
        [&](OptionsWindow& window) {
            FormatColumns& page = pageOf(window);
            EXPECT_EQ(listed(*page.columnList(), 0),
                      (std::vector<wxString>{"ID", "Description", "Original Duration",
                                             "Current Start", "Current Finish"}));
            EXPECT_EQ(listed(*page.columnList(), 1)[2], "Original Duration");
            EXPECT_EQ(page.columnList()->GetSelectedItemCount(), 0);
            EXPECT_EQ(page.previewRegions().size(), 5u);
            EXPECT_GT(
                FormatFixture::screenshot(window, OptionsWindow::Columns, "format-columns.png"),
                4u);
            // Nothing selected: the new column goes last.
            qvtest::pressButton(page, FormatColumns::ID_ADD);
            // The list shows the official name with the code in brackets, while the new column's
            // label is just the code's name, "Zone".
            EXPECT_EQ(listed(*page.columnList(), 0).back(), "Activity Code (Zone)");
            EXPECT_EQ(page.working().columns().back().name, "Zone");
            EXPECT_EQ(page.working().columns().back().width, 100);
            // With ID selected, the next one comes right after it.
            selectRow(*page.columnList(), 0);
            EXPECT_EQ(page.currentColumn(), Column(ColumnKind::Id));
            qvtest::pressButton(page, FormatColumns::ID_ADD);
            EXPECT_EQ(listed(*page.columnList(), 0)[1], "Total Float");
            // The column just added becomes the current one and its row is selected, so a further
            // add would go after it and not after ID.
            EXPECT_EQ(page.currentColumn(), Column(ColumnKind::TotalFloat));
            EXPECT_TRUE(page.columnList()->GetItemState(1, wxLIST_STATE_SELECTED));
            qvtest::pressButton(window, wxID_OK);
        },
        {[&](wxDialog& dialog) {
             // The cast to a reference throws if another dialog has opened, so a dialog out of
             // turn fails the test here.
             auto& add = dynamic_cast<AddColumn&>(dialog);
             EXPECT_EQ(add.GetTitle(), "Add Column");
             offered = entries(*add.columnList());
             EXPECT_GT(qvtest::saveScreenshot(add, "add-column-dialog.png"), 4u);
             add.columnList()->SetStringSelection("Activity Code (Zone)");
             qvtest::pressButton(add, wxID_OK);
         },
         [](wxDialog& dialog) {
             auto& add = dynamic_cast<AddColumn&>(dialog);
             add.columnList()->SetStringSelection("Total Float");
             qvtest::pressButton(add, wxID_OK);
         }});
    // Three dialogs in all: the options window and Add Column twice.
    EXPECT_EQ(shown, 3u);
    // Kind order without Cost To Complete and without the columns shown;
    // the codes by name after Successors, then Blank.
    std::vector<wxString> expected = {"Constraint",
                                      "Storepoint",
                                      "Duration At Completion",
                                      "Actual Duration",
                                      "Actual Start",
                                      "Actual Finish",
                                      "Early Start",
                                      "Early Finish",
                                      "Late Start",
                                      "Late Finish",
                                      "Activity Type",
                                      "Budgeted Cost",
                                      "Cost To Date",
                                      "Calendar",
                                      "Cost Account",
                                      "Free Float",
                                      "Total Float",
                                      "Remaining Duration",
                                      "Percent Complete",
                                      "Original Percent Complete",
                                      "Predecessors",
                                      "Successors"};
    std::vector<wxString> codes;
    // The code names are read back from the manager, not written out, so codes the project already
    // had are expected too. The two added by the fixture give the lower bound of two.
    layout().storepoint()->activityManager()->listActivityCodeNames(codes);
    std::sort(codes.begin(), codes.end());
    ASSERT_GE(codes.size(), 2u);
    for (const wxString& code : codes)
        expected.push_back("Activity Code (" + code + ")");
    expected.push_back("Blank");
    // The list was taken before anything was added, so Total Float and Zone are both still in it.
    EXPECT_EQ(offered, expected);
    // Traced from the five columns at the start: Zone goes to the end, making six, then Total
    // Float goes in at index 1 after ID, making seven.
    EXPECT_EQ(names(layout().tableManager()),
              (std::vector<wxString>{"ID", "Total Float", "Description", "Original Duration",
                                     "Current Start", "Current Finish", "Activity Code (Zone)"}));
    // Both adds changed only the page's working table. OK writes them as a single command, so one
    // undo goes from seven columns back to five.
    EXPECT_EQ(commandCount(), 1u);
    undo();
    EXPECT_EQ(layout().tableManager().columns().size(), 5u);
}

// Pressing OK in Add Column with nothing chosen gives a message and leaves the dialog open, so the
// script has to close it with Cancel before the options window can go on.
TEST_F(ColumnsPage, AddRefusesAnEmptyChoiceAndCancelAddsNothing)
{
    runFormat(OptionsWindow::Columns,
              [](OptionsWindow& window) {
                  FormatColumns& page = pageOf(window);
                  qvtest::pressButton(page, FormatColumns::ID_ADD);
                  EXPECT_EQ(page.working().columns().size(), 5u);
                  qvtest::pressButton(window, wxID_CANCEL);
              },
              {[this](wxDialog& dialog) {
                  auto& add = dynamic_cast<AddColumn&>(dialog);
                  EXPECT_EQ(add.columnList()->GetSelection(), wxNOT_FOUND);
                  qvtest::pressButton(add, wxID_OK);
                  // Still modal means that OK was refused and did not end the dialog.
                  EXPECT_TRUE(add.IsModal());
                  ASSERT_EQ(shell.notifier.messages().size(), 1u);
                  EXPECT_EQ(shell.notifier.messages()[0].message,
                            "Please select a column to add first.");
                  EXPECT_EQ(shell.notifier.messages()[0].caption, "Add Column");
                  qvtest::pressButton(add, wxID_CANCEL);
              }});
    EXPECT_EQ(commandCount(), 0u);
    EXPECT_FALSE(document->IsModified());
}

// Two dialogs are scripted: Column Settings for the Edit button, then the colour dialog for the
// background. The presses made without a selection must open nothing, or they would use up these
// callbacks too early.
TEST_F(ColumnsPage, EditMoveRemoveAndHeaderOptions)
{
    // A copy, not a reference, as the layout's own table changes on OK and is compared with this
    // one after the undo.
    const TableManager before = layout().tableManager();
    runFormat(OptionsWindow::Columns,
              [](OptionsWindow& window) {
                  FormatColumns& page = pageOf(window);
                  // Without a selection these do nothing.
                  for (int id : {FormatColumns::ID_EDIT, FormatColumns::ID_REMOVE,
                                 FormatColumns::ID_MOVE_UP, FormatColumns::ID_MOVE_DOWN})
                      qvtest::pressButton(page, id);
                  EXPECT_EQ(page.working().columns().size(), 5u);

                  selectRow(*page.columnList(), 1);
                  qvtest::pressButton(page, FormatColumns::ID_EDIT);
                  EXPECT_EQ(page.working().columns()[1].name, "Task\nName");
                  // The 1 entered in the dialog is raised to 2, and one unit of width is 5 pixels,
                  // which gives 10.
                  EXPECT_EQ(page.working().columns()[1].width, 10);
                  // The label keeps its line break in the table, but the list shows it as a space
                  // to fit on one row.
                  EXPECT_EQ(listed(*page.columnList(), 1)[1], "Task Name");

                  qvtest::pressButton(page, FormatColumns::ID_MOVE_UP);
                  // The first press takes Description from row 1 to row 0. This second one finds
                  // it at the top and changes nothing.
                  qvtest::pressButton(page, FormatColumns::ID_MOVE_UP);
                  EXPECT_EQ(listed(*page.columnList(), 0)[0], "Description");
                  selectRow(*page.columnList(), 4);
                  // Row 4 is the last of five, so there is nowhere further down to go.
                  qvtest::pressButton(page, FormatColumns::ID_MOVE_DOWN);
                  EXPECT_EQ(listed(*page.columnList(), 0)[4], "Current Finish");
                  // Current Finish is still the current column after the move that did nothing, so
                  // it is the one removed.
                  qvtest::pressButton(page, FormatColumns::ID_REMOVE);
                  EXPECT_EQ(page.currentColumn(), Column());
                  // No current column after a remove: moving does nothing.
                  qvtest::pressButton(page, FormatColumns::ID_MOVE_UP);
                  EXPECT_EQ(listed(*page.columnList(), 0),
                            (std::vector<wxString>{"Description", "ID", "Original Duration",
                                                   "Current Start"}));

                  formattest::choose(*page.horizontalChoice(), "Right");
                  formattest::choose(*page.verticalChoice(), "Bottom");
                  FontDescription font;
                  font.face = "DejaVu Serif";
                  font.points = 10;
                  page.fontPicker()->choose(font);
                  qvtest::pressButton(page, FormatColumns::ID_BACKGROUND);
                  qvtest::pressButton(window, wxID_OK);
              },
              {[](wxDialog& dialog) {
                   auto& settings = dynamic_cast<ColumnSettings&>(dialog);
                   EXPECT_EQ(settings.GetTitle(), "Column Settings");
                   EXPECT_EQ(settings.officialNameText()->GetLabel(), "Description");
                   EXPECT_EQ(settings.labelControl()->GetValue(), "Description");
                   EXPECT_EQ(settings.widthControl()->GetValue(), 40);  // 200 / 5
                   EXPECT_GT(qvtest::saveScreenshot(settings, "column-settings-dialog.png"), 4u);
                   settings.labelControl()->SetValue("Task\nName");
                   settings.widthControl()->SetValue(1);  // held at 2: 10 pixels
                   qvtest::pressButton(settings, wxID_OK);
               },
               [](wxDialog& dialog) {
                   formattest::chooseInNativeColourDialog(dialog, wxColour(20, 30, 40));
               }});
    const TableManager& after = layout().tableManager();
    EXPECT_EQ(names(after),
              (std::vector<wxString>{"Description", "ID", "Original Duration", "Current Start"}));
    // The list of names above goes by official names, so the edited label is checked separately
    // here.
    EXPECT_EQ(after.columns()[0].name, "Task\nName");
    EXPECT_EQ(after.horizontalAlignment(), TableManager::HRight);
    EXPECT_EQ(after.verticalAlignment(), TableManager::VBottom);
    EXPECT_EQ(after.font().face, "DejaVu Serif");
    EXPECT_EQ(after.backgroundColour(), wxColour(20, 30, 40));
    // Only the background was chosen, and the font colour must not change along with it.
    EXPECT_EQ(after.fontColour(), before.fontColour());
    EXPECT_EQ(commandCount(), 1u);
    undo();
    EXPECT_EQ(layout().tableManager(), before);
}

// Builds the dialog directly from a width in units of 5 pixels, without showing it, and reads the
// width it settles on.
TEST_F(ColumnsPage, ColumnSettingsHoldWidthsWithinTheirRange)
{
    // Whole division drops the rest: 7 pixels give 1, raised to 2; 52 give 10; 2600 give 520,
    // lowered to 500.
    const struct {
        int pixels;
        int shown;
    } cases[] = {{7, 2}, {52, 10}, {2600, 500}};
    for (const auto& c : cases) {
        ColumnSettings settings("ID", "ID", c.pixels / 5, nullptr);
        EXPECT_EQ(settings.width(), c.shown) << c.pixels;
        EXPECT_GE(settings.GetSize().x, 300);
    }
    // A column the page does not offer shows no official name.
    ColumnSettings unnamed(wxString(), "Cost", 10, nullptr);
    EXPECT_EQ(unnamed.officialNameText()->GetLabel(), "");
    EXPECT_TRUE(unnamed.officialNameText()->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
}

// Drags are sent to the preview as single mouse events. Each change goes straight into the page's
// working table, so it can be checked in the middle of a drag, and Cancel at the end must leave
// the layout as it was.
TEST_F(ColumnsPage, DraggingOnThePreviewWidensAndMovesColumns)
{
    runFormat(OptionsWindow::Columns, [](OptionsWindow& window) {
        FormatColumns& page = pageOf(window);
        wxWindow& preview = *page.preview();
        preview.Update();
        page.renderPreview();
        // ID is 50 wide from x 0 (no code levels): its grip is astride 50.
        mouse(preview, wxEVT_LEFT_DOWN, 50, true);
        // The width follows the distance from the press: 50 wide, moved from 50 to 20, gives 20.
        mouse(preview, wxEVT_MOTION, 20, true);
        EXPECT_EQ(page.working().columns()[0].width, 20);
        // The same sum gives 50 - 250 = -200 here, so the lower limit takes over.
        mouse(preview, wxEVT_MOTION, -200, true);
        EXPECT_EQ(page.working().columns()[0].width, FormatColumns::kMinDragWidth);
        // Still the same drag: going beyond one limit does not end it, and the width can go on to
        // the other limit.
        mouse(preview, wxEVT_MOTION, 5000, true);
        EXPECT_EQ(page.working().columns()[0].width, FormatColumns::kMaxDragWidth);
        mouse(preview, wxEVT_LEFT_UP, 5000, false);
        // The button is up, so this motion must not carry the drag on.
        mouse(preview, wxEVT_MOTION, 5000, false);
        EXPECT_EQ(page.working().columns()[0].width, FormatColumns::kMaxDragWidth);

        // Description (from 2501, 200 wide) dragged past the middle of ID.
        page.renderPreview();
        // The preview was drawn again first, because widening ID moved Description, and the press
        // has to meet the columns where they are now. 2600 is well inside Description, away from
        // the grip at its left edge.
        mouse(preview, wxEVT_LEFT_DOWN, 2600, true);
        mouse(preview, wxEVT_MOTION, 1000, true);
        // The order changes during the drag, before the button is released, and the page's list
        // follows it.
        EXPECT_EQ(names(page.working()).front(), "Description");
        EXPECT_EQ(listed(*page.columnList(), 0).front(), "Description");
        mouse(preview, wxEVT_LEFT_UP, 1000, false);
        qvtest::pressButton(window, wxID_CANCEL);
    });
    // The widening and the move were both made in the working table only, so the layout still has
    // ID first and 50 wide.
    EXPECT_EQ(names(layout().tableManager()).front(), "ID");
    EXPECT_EQ(layout().tableManager().columns()[0].width, 50);
}

}  // namespace columnspagetest
