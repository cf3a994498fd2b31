// Tools > Filters under the user's mouse, on the sample opened from its
// file: the active filters' grid keeps its header across its whole width,
// with "Filter" growing, once a filter is added; deleting the available
// filter at the end of the list leaves no row looking chosen.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>

#include "dialogfixture.h"
#include "app/projectdocument.h"
#include "dialogs/filters.h"
#include "filter/appliedfilters.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace filtersinputtest {

using dialogtest::DialogShell;

namespace {

enum { ID_DELETE_AVAILABLE = 10003, ID_EDIT = 10004, ID_CLEAR = 10008, ID_ADD = 10012 };

wxPoint middle(const wxWindow& window)
{
    return wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2);
}

// A point on the row `row` of the list, as the toolkit lays the rows out.
wxPoint rowPoint(wxListBox& list, int row)
{
    for (int y = 1; y < list.GetClientSize().y; ++y)
        if (list.HitTest(wxPoint(20, y)) == row)
            return wxPoint(20, y + 6);
    ADD_FAILURE() << "row " << row << " is not shown";
    return wxPoint(20, 10);
}

// How many rows the toolkit shows as chosen.
int rowsShownChosen(wxListBox& list)
{
    wxArrayInt chosen;
    return list.GetSelections(chosen);
}

class FiltersInput : public ::testing::Test {
protected:
    FiltersInput() : shell(dialogtest::kToday, dialogtest::realFiles)
    {
        document = shell.openSample();
        view = DialogShell::viewOf(document);
    }

    // Tools > Filters, worked by `step` once the dialog is active; `step`
    // leaves it to be cancelled.
    void runFilters(const std::function<void(Filters&)>& step)
    {
        ASSERT_NE(view, nullptr) << "the sample did not open";
        qvtest::ModalScript script({qvtest::live([&](wxDialog& dialog) {
            step(dynamic_cast<Filters&>(dialog));
        })});
        dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::Filters);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }

    DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};

// The header's columns reach the end of the grid's rows: "Filter" takes
// what the other two leave. (Each column counts the gap after it, the last
// one's too, so they may reach a little beyond.)
bool headerAcrossTheGrid(FieldListCtrl& grid)
{
    int across = 0;
    for (unsigned i = 0; i < grid.getColumns().size(); ++i)
        across += grid.columnWidth(i);
    return across >= grid.body()->GetClientSize().x - 2;
}

std::string columnWidths(FieldListCtrl& grid)
{
    std::string text = "columns";
    for (unsigned i = 0; i < grid.getColumns().size(); ++i)
        text += " " + std::to_string(grid.columnWidth(i));
    return text + " in a list " + std::to_string(grid.body()->GetClientSize().x) + " wide";
}

}  // namespace

// The first filter added, into a list that never had one or after Clear
// Filters emptied it: the header stays across the grid, and a wider dialog
// gives its width to "Filter".
TEST_F(FiltersInput, TheHeaderStaysAcrossTheGridOnceAFilterIsAdded)
{
    QV_REQUIRE_REAL_INPUT();
    const struct {
        const char* name;
        bool clearedFirst;
    } cases[] = {{"into an empty list", false}, {"after Clear Filters", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clearedFirst) {
            // Two filters applied already: the dialog opens wider.
            LayoutData& layout = *document->getProject()->activeLayout();
            std::vector<ActivityFilter> filters;
            document->getProject()->listFilters(filters);
            ASSERT_GE(filters.size(), 3u);
            AppliedFilters applied = layout.appliedFilters();
            applied.addFilter(AppliedFilter(filters[1], true, AppliedFilter::Include));
            applied.addFilter(AppliedFilter(filters[2], true, AppliedFilter::Include));
            layout.setAppliedFilters(applied);
        }
        runFilters([&](Filters& d) {
            FieldListCtrl& grid = *d.grid();
            wxListBox& available = *d.availableList();
            if (c.clearedFirst) {
                ASSERT_EQ(grid.getRowCount(), 2u);
                wxWindow& clear = *d.FindWindow(ID_CLEAR);
                qvtest::clickAt(clear, middle(clear));
                ASSERT_TRUE(qvtest::waitUntil([&] { return grid.getRowCount() == 0; }))
                    << "Clear Filters left rows";
            }
            ASSERT_EQ(grid.getRowCount(), 0u);
            const int critical = available.FindString("Critical", true);
            ASSERT_NE(critical, wxNOT_FOUND);
            qvtest::doubleClickAt(available, rowPoint(available, critical));
            ASSERT_TRUE(qvtest::waitUntil([&] { return grid.getRowCount() == 1; }))
                << "the double click added no filter";
            EXPECT_TRUE(qvtest::waitUntil([&] { return headerAcrossTheGrid(grid); }, 1500))
                << "the header ends short of the grid: " << columnWidths(grid);
            qvtest::saveWindowPicture(d, c.clearedFirst ? "filters-added-after-clear"
                                                        : "filters-first-added");

            // A wider dialog gives its width to "Filter".
            const int filterBefore = grid.columnWidth(0);
            const int fromBefore = grid.columnWidth(1);
            d.SetSize(d.GetSize() + wxSize(160, 0));
            EXPECT_TRUE(qvtest::waitUntil([&] { return grid.columnWidth(0) >= filterBefore + 150; }))
                << "\"Filter\" did not grow: " << columnWidths(grid);
            EXPECT_EQ(grid.columnWidth(1), fromBefore);
            EXPECT_TRUE(headerAcrossTheGrid(grid)) << columnWidths(grid);
        });
    }
}

// Deleting the available filter at the end of the list leaves no row
// chosen and the buttons that need one off; deleting any other one chooses
// the filter that moved into its place.
TEST_F(FiltersInput, DeletingTheLastAvailableFilterLeavesNoRowChosen)
{
    QV_REQUIRE_REAL_INPUT();
    runFilters([](Filters& d) {
        wxListBox& available = *d.availableList();
        wxWindow& remove = *d.FindWindow(ID_DELETE_AVAILABLE);
        const unsigned count = available.GetCount();
        ASSERT_GE(count, 3u);

        // One in the middle: the next moves up and is chosen.
        qvtest::clickAt(available, rowPoint(available, 1));
        ASSERT_TRUE(qvtest::waitUntil([&] { return remove.IsEnabled(); }));
        const wxString next = available.GetString(2);
        qvtest::clickAt(remove, middle(remove));
        ASSERT_TRUE(qvtest::waitUntil([&] { return available.GetCount() == count - 1; }));
        EXPECT_EQ(available.GetStringSelection(), next);
        EXPECT_TRUE(remove.IsEnabled());

        // The last one: nothing is chosen after it.
        const int last = int(available.GetCount()) - 1;
        qvtest::clickAt(available, rowPoint(available, last));
        ASSERT_TRUE(qvtest::waitUntil([&] { return available.GetSelection() == last; }));
        qvtest::clickAt(remove, middle(remove));
        ASSERT_TRUE(qvtest::waitUntil([&] { return available.GetCount() == unsigned(last); }));
        qvtest::waitForQuiet();
        EXPECT_EQ(available.GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(rowsShownChosen(available), 0) << "a row still looks chosen";
        for (int id : {ID_DELETE_AVAILABLE, ID_EDIT, ID_ADD})
            EXPECT_FALSE(d.FindWindow(id)->IsEnabled()) << id;
        // The keys are on a control the user can see and use.
        wxWindow* focus = qvtest::realFocus();
        ASSERT_NE(focus, nullptr) << qvtest::describeFocus();
        EXPECT_TRUE(focus->IsShownOnScreen() && focus->IsEnabled()) << qvtest::describeFocus();
        qvtest::saveWindowPicture(d, "filters-last-deleted");
    });
}

}  // namespace filtersinputtest
