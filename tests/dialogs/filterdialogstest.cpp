// The filter dialogs: the editor keeping its rows and the filter's
// criteria in step, Cancel restoring the filter, the Filters dialog's
// names, applied entries, OK, Apply and Cancel, and importing filters from
// a saved project file and from one that cannot be read.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/filters.h"
#include "dialogs/importfilterswnd.h"
#include "dialogtesting.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "project/projectdata.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace filterdialogstest {

using dialogtest::DialogShell;
using mgmt::Opened;

namespace {

// Acts as a user picking an item. SetStringSelection changes the selection without sending an
// event, so the choice event is built and processed here, with the id, source, index and text a
// real one carries. Without it the dialog's handler would not run and its filter would stay as it
// was. The assertions leave only this helper: after a failure the calling test goes on with the
// control unchanged.
void choose(wxWindow* control, const wxString& item)
{
    auto* choice = dynamic_cast<wxChoice*>(control);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->SetStringSelection(item)) << item;
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(choice->GetSelection());
    event.SetString(item);
    choice->GetEventHandler()->ProcessEvent(event);
}

// Replaces the whole text of the box rather than adding to it, so a user typing "12" is played as
// two calls, "1" and then "12". As in choose, a control of another kind fails the assertion here
// and the caller goes on.
void type(wxWindow* control, const wxString& text)
{
    auto* box = dynamic_cast<wxTextCtrl*>(control);
    ASSERT_NE(box, nullptr);
    box->SetValue(text);  // sends the text event
}

// The pointers lead to the criteria the filter holds, so a later edit of the same criterion can be
// read through one taken earlier. Choosing another field puts a criterion of another class in its
// place, and the list has to be asked for again. The tests never delete what they get.
std::vector<Criteria*> criteriaOf(const ActivityFilter& filter)
{
    std::vector<Criteria*> out;
    filter.getCriteria(out);
    return out;
}

// Blank event for calling dialog handlers directly. It has no id, source or selection set, and all
// tests share it, so it suits only calls whose outcome rests on the dialog's own state.
wxCommandEvent noEvent;

std::vector<wxString> names(const std::vector<ActivityFilter>& filters)
{
    std::vector<wxString> out;
    for (const ActivityFilter& f : filters)
        out.push_back(f.getName());
    return out;
}

}  // namespace

// One row is taken through a number, a text and a calendar field, and after each step both its
// controls and the filter's criterion are checked. The editor works on the filter passed to it, so
// the changes are visible there before OK is pressed.
TEST(FilterEditor, RowsFollowFieldsOperatorsAndValues)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    ActivityFilter filter("Late", true);
    EditFilterWnd editor(o.view, &filter, nullptr);
    FieldListCtrl& grid = *editor.grid();
    EXPECT_EQ(grid.getRowCount(), 0u);

    editor.onAddNew(noEvent);
    // The first row still has no field chosen, so this second request adds nothing and gives the
    // one message checked next. The row count stays at 1.
    editor.onAddNew(noEvent);
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "Please Finish creating the last Criteria");
    ASSERT_EQ(grid.getRowCount(), 1u);
    // The row is kept for the whole test but its controls are not: a new field or operator can
    // replace or remove them, so each step asks the row for its control again.
    FieldListCtrl::Row& row = grid.getRow(grid.getRowId(0));

    choose(row.getControl("Field"), "Total Float");
    // Choosing a field is what finishes a new row: only now does the filter get a criterion, with
    // the first operator and 0 as its starting values.
    EXPECT_FALSE(editor.isCreating());
    ASSERT_EQ(criteriaOf(filter).size(), 1u);
    auto* number = dynamic_cast<NumberCriteria*>(criteriaOf(filter)[0]);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getEquality(), "Is Equal To");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(row.getControl("Value 1"))->GetValue(), "0");

    choose(row.getControl("Equality"), "Within Range");
    // The second box exists only while the operator takes two values. It has to be there before
    // anything is typed into it below.
    ASSERT_NE(dynamic_cast<wxTextCtrl*>(row.getControl("Value 2")), nullptr);
    type(row.getControl("Value 1"), "1");
    type(row.getControl("Value 1"), "12");
    type(row.getControl("Value 1"), "12x");  // not a number: kept at 12
    type(row.getControl("Value 2"), "30");
    // Fetched again after the edits, so the check reads the criterion the filter holds now. The
    // boxes went through 1, 12 and 12x, and the last valid number, 12, is the one that stays.
    number = dynamic_cast<NumberCriteria*>(criteriaOf(filter)[0]);
    EXPECT_EQ(number->getValue1(), 12);
    choose(row.getControl("Equality"), "Is Equal To");
    // A cast to null covers both cases, no control in the cell and one that is not a text box.
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(row.getControl("Value 2")), nullptr);
    // Read through the pointer taken before the operator changed: the criterion was altered in
    // place, and the 30 typed earlier survives although its box is gone.
    EXPECT_EQ(number->getValue2(), 30);  // kept
    EXPECT_EQ(number->getEquality(), "Is Equal To");

    // A text field starts with a blank in each value the boxes do not show.
    choose(row.getControl("Field"), "Description");
    // The new field needs another class of criterion, so the number pointer from above is not used
    // from here on.
    auto* text = dynamic_cast<StringCriteria*>(criteriaOf(filter)[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getValue1(), " ");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(row.getControl("Value 1"))->GetValue(), "");
    // Opens the second box first, so that the change to Calendar has one to take away.
    choose(row.getControl("Equality"), "Within Range");
    choose(row.getControl("Field"), "Calendar");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(row.getControl("Value 2")), nullptr);
    // For a calendar the first value is picked from a list, so the cell now holds a choice where
    // the text box was.
    choose(row.getControl("Value 1"), "5 Day");
    auto* calendar = dynamic_cast<CalendarCriteria*>(criteriaOf(filter)[0]);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->getCalendar(), "5 Day");

    // A second, unfinished row is dropped by Remove.
    editor.onAddNew(noEvent);
    EXPECT_TRUE(editor.isCreating());
    // No row is selected by the test; Remove takes the unfinished one and leaves the finished
    // Calendar row, which is why one row remains.
    editor.onRemove(noEvent);
    EXPECT_FALSE(editor.isCreating());
    EXPECT_EQ(grid.getRowCount(), 1u);

    editor.nameField()->SetValue("Late work");
    dialogtest::click(editor.matchesAnyButton());
    qvtest::saveScreenshot(editor, "editfilter.png");
    qvtest::pressButton(editor, wxID_OK);
    // Checked on the filter itself once OK has been pressed. The single criterion is the Calendar
    // one; the unfinished row left nothing behind.
    EXPECT_EQ(filter.getName(), "Late work");
    EXPECT_FALSE(filter.matchesAll());
    EXPECT_EQ(filter.criteriaCount(), 1u);
}

// The filter goes from three criteria to two as the editor opens, to one by Remove, and back to
// three by Cancel.
TEST(FilterEditor, CancelRestoresTheFilterAndAnUnknownCodeIsDroppedWithAMessage)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    ActivityFilter filter("Coded", true);
    filter.addCriteria(ActivityCodeCriteria("Phase", "Is Equal To", "Value 1"));
    filter.addCriteria(ActivityCodeCriteria("Gone", "Is Equal To", "X"));
    filter.addCriteria(StringCriteria("ID", "Contains", "A", ""));
    // Copied before the editor exists, because opening it already drops the criterion on "Gone". A
    // copy taken later would lack that criterion and could not show that Cancel brings it back.
    const ActivityFilter before(filter);
    {
        // The inner block ends the editor's life before the comparison, so the filter is judged in
        // the state the closed dialog leaves behind.
        EditFilterWnd editor(o.view, &filter, nullptr);
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Invalid Activity Code Criteria");
        EXPECT_EQ(editor.grid()->getRowCount(), 2u);
        EXPECT_EQ(filter.criteriaCount(), 2u);
        // Remove acts on the selected row, so one is selected first; here it is the "Phase" row.
        editor.grid()->selectRow(editor.grid()->getRowId(0));
        editor.onRemove(noEvent);
        EXPECT_EQ(filter.criteriaCount(), 1u);
        qvtest::pressButton(editor, wxID_CANCEL);
    }
    EXPECT_EQ(filter, before);
}

// Numbers of a number criterion come back as they were typed, whole
// numbers without decimals at any size.
TEST(FilterEditor, NumbersBeyondTheIntRangeShowWhole)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    // The pairs sit on both sides of the 32-bit limits: 2147483648 is one above the largest int
    // and -2147483649 one below the smallest. 1e20 is beyond 64-bit integers too, yet a double
    // holds it exactly, so all its digits can be compared. Numbers with a fraction show two
    // decimals, as 7.5 does with "7.50".
    const struct {
        double value1;
        double value2;
        const char* text1;
        const char* text2;
    } cases[] = {
        {7, 7.5, "7", "7.50"},
        {3000000000.0, -5000000000.0, "3000000000", "-5000000000"},
        {2147483648.0, -2147483649.0, "2147483648", "-2147483649"},
        {1e20, 0.25, "100000000000000000000", "0.25"},
    };
    // One filter carries a criterion for each case, added in order, so row i of the editor belongs
    // to case i.
    ActivityFilter big("Big", true);
    for (const auto& c : cases)
        big.addCriteria(NumberCriteria("Total Float", "Within Range", c.value1, c.value2));
    std::vector<ActivityFilter> filters = o.project->filters();
    // Added at the end, which is where the check after the dialogs looks for it with back().
    filters.push_back(big);
    o.project->setFilters(filters);

    // The steps are taken in the order the dialogs appear: the first handles Filters, the second
    // the editor that its Edit Filter button opens.
    qvtest::ModalScript script({
        [&](wxDialog& dialog) {
            auto& f = dynamic_cast<Filters&>(dialog);
            // The search is case sensitive. SetSelection sends no event, so the button that
            // follows has to go by the list's selection itself.
            f.availableList()->SetSelection(f.availableList()->FindString("Big", true));
            qvtest::pressButton(f, 10004);  // Edit Filter
            qvtest::pressButton(f, wxID_OK);
        },
        [&](wxDialog& dialog) {
            auto& editor = dynamic_cast<EditFilterWnd&>(dialog);
            FieldListCtrl& grid = *editor.grid();
            EXPECT_EQ(grid.getRowCount(), std::size(cases));
            // Bounded by both counts: if the number of rows is wrong, the expectation above
            // reports it and the loop still does not read past the cases.
            for (unsigned i = 0; i < grid.getRowCount() && i < std::size(cases); ++i) {
                FieldListCtrl::Row& row = grid.getRow(grid.getRowId(i));
                EXPECT_EQ(dynamic_cast<wxTextCtrl*>(row.getControl("Value 1"))->GetValue(),
                          cases[i].text1);
                EXPECT_EQ(dynamic_cast<wxTextCtrl*>(row.getControl("Value 2"))->GetValue(),
                          cases[i].text2);
            }
            // A large number typed is kept whole.
            FieldListCtrl::Row& first = grid.getRow(grid.getRowId(0));
            // 4294967296 is 2 to the power 32, so keeping only its low 32 bits would turn it into
            // 0. It replaces the 7 of the first case and is looked for in the project at the end.
            type(first.getControl("Value 1"), "4294967296");
            qvtest::saveScreenshot(editor, "editfilter-large-numbers.png");
            qvtest::pressButton(editor, wxID_OK);
        },
    });
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Filters);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 2u);
    // Refers to the project's own list, so what is read here went through OK in the editor and
    // then OK in Filters.
    const std::vector<ActivityFilter>& now = o.project->filters();
    ASSERT_EQ(now.back().getName(), "Big");
    const std::vector<Criteria*> kept = criteriaOf(now.back());
    ASSERT_EQ(kept.size(), std::size(cases));
    EXPECT_EQ(dynamic_cast<NumberCriteria*>(kept[0])->getValue1(), 4294967296.0);
}

// Every row's controls stand under their own column titles, whatever the
// kinds of field, and every title shows whole: with ranges of every kind,
// and with no range at all (the second value's column then holds nothing).
TEST(FilterEditor, CellControlsStayUnderTheirColumnTitles)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    const boost::posix_time::ptime day(boost::gregorian::date(2025, 6, 2));
    ActivityFilter mixed("Mixed", true);
    mixed.addCriteria(DateTimeCriteria("Early Start", "Within Range", day, day));
    mixed.addCriteria(NumberCriteria("Total Float", "Not Within Range", 2, 30));
    mixed.addCriteria(StringCriteria("Description", "Does Not Contain", "pour", " "));
    mixed.addCriteria(CalendarCriteria("Calendar", "Is Not Equal To", "5 Day"));
    ActivityFilter single("Critical", true);
    single.addCriteria(NumberCriteria("Total Float", "Less Than Or Equal To", 0, 0));
    // The filters are passed by address and have to outlive the editor made for them in each
    // round. The first covers four kinds of field with ranges among them, the second a single
    // value only.
    const struct {
        ActivityFilter* filter;
        const char* picture;
    } cases[] = {{&mixed, "editfilter-kinds.png"}, {&single, "editfilter-one-value.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Opened as the Filters dialog opens it.
        EditFilterWnd editor(o.view, c.filter, nullptr, 10000, "Create/Modify Filter",
                             wxDefaultPosition, wxSize(400, 300));
        // Shown without a modal loop, so the test goes on while the window is open. The pump lets
        // pending layout happen before anything is measured.
        editor.Show();
        dialogtest::pump();
        FieldListCtrl& grid = *editor.grid();
        const std::vector<FieldListCtrl::ColumnDefinition> columns = grid.getColumns();
        wxWindow& header = *grid.header();
        // Left edge of the current column in the header's coordinates, built up from the widths:
        // with columns of 100 and 80 pixels the second runs from 100 to 180.
        int left = 0;
        for (unsigned column = 0; column < columns.size(); ++column) {
            SCOPED_TRACE(columns[column].title);
            const int right = left + grid.columnWidth(column);
            // Titles are drawn 5 pixels into their columns.
            const int title = header.GetTextExtent(columns[column].title).x;
            // The title has to end inside its own column and also inside the visible header, since
            // a column may be wide enough and still reach past the window's edge.
            EXPECT_LE(left + 5 + title, std::min(right, header.GetClientSize().x))
                << "the title shows whole";
            for (unsigned r = 0; r < grid.getRowCount(); ++r) {
                wxWindow* control = grid.getRow(grid.getRowId(r)).getControl(columns[column].id);
                // Not every row fills every column; a criterion with one value has nothing under
                // the second.
                if (!control)
                    continue;
                // The controls and the header lie in different windows, so the position goes by
                // way of the screen to be comparable with the column edges.
                const int x = header.ScreenToClient(control->GetScreenPosition()).x;
                EXPECT_GE(x, left) << "row " << r;
                EXPECT_LE(x + control->GetSize().x, right) << "row " << r;
            }
            left = right;
        }
        grid.body()->Scroll(0, 0);
        dialogtest::pump();
        qvtest::saveScreenshot(editor, c.picture);
    }
}

TEST(FiltersDialog, NamesEntriesAndOkWriteTheProjectAndLayout)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    LayoutData& layout = *o.project->activeLayout();
    const std::size_t defaults = o.project->filters().size();
    ASSERT_GE(defaults, 2u);

    // Answers the editor that each New opens by accepting it unchanged. It stands twice in the
    // script because New is pressed twice, and the untouched names are the ones checked.
    const auto newFilterOk = [](wxDialog& dialog) { qvtest::pressButton(dialog, wxID_OK); };
    qvtest::ModalScript script({
        [&](wxDialog& dialog) {
            auto& filters = dynamic_cast<Filters&>(dialog);
            FieldListCtrl& grid = *filters.grid();
            EXPECT_EQ(grid.getRowCount(), 0u);
            EXPECT_FALSE(filters.button(10008)->IsEnabled());
            EXPECT_TRUE(filters.modeButton(1)->GetValue());

            // Two new filters keep "Untitled" apart.
            qvtest::pressButton(filters, 10011);
            qvtest::pressButton(filters, 10011);
            // The dialog works on lists of its own; the project gets the two new filters only by
            // OK. They follow the existing ones, hence the indexes defaults and defaults + 1.
            ASSERT_EQ(filters.workingFilters().size(), defaults + 2);
            EXPECT_EQ(filters.workingFilters()[defaults].getName(), "Untitled");
            EXPECT_EQ(filters.workingFilters()[defaults + 1].getName(), "Untitled 1");

            // The filter just made is the chosen one; Add without a
            // selection asks for one.
            EXPECT_NE(filters.availableList()->GetSelection(), wxNOT_FOUND);
            // Clears the selection that making the new filter left, which is the state the message
            // is about.
            filters.availableList()->SetSelection(wxNOT_FOUND);
            filters.onAdd(noEvent);
            ASSERT_FALSE(shell.notifier.messages().empty());
            EXPECT_EQ(shell.notifier.messages().back().message,
                      "Please select a filter to add from the Available Filters list");

            // The first entry has no choices; the second shows the defaults.
            filters.availableList()->SetSelection(0);
            filters.onAdd(noEvent);
            filters.availableList()->SetSelection(1);
            filters.onAdd(noEvent);
            ASSERT_EQ(grid.getRowCount(), 2u);
            EXPECT_EQ(dynamic_cast<wxChoice*>(grid.getRow(grid.getRowId(0)).getControl("Action")),
                      nullptr);
            FieldListCtrl::Row& second = grid.getRow(grid.getRowId(1));
            EXPECT_EQ(
                dynamic_cast<wxChoice*>(second.getControl("Filter From"))->GetStringSelection(),
                "All Activities");
            // Gives the second entry settings that differ from the defaults, so that the move
            // below can show whether they stay with their entry or with the position.
            choose(second.getControl("Action"), "Exclusive");
            choose(second.getControl("Filter From"), "Last Filter");

            // Moving the second up gives the old first its own choices.
            grid.selectRow(grid.getRowId(1));
            filters.onMoveUp(noEvent);
            // Position 1 now holds the entry that was first and had no choices. It shows the
            // default "Inclusive", not the "Exclusive" set there before, which went up with its
            // own entry.
            FieldListCtrl::Row& movedDown = grid.getRow(grid.getRowId(1));
            EXPECT_EQ(dynamic_cast<wxChoice*>(movedDown.getControl("Action"))->GetStringSelection(),
                      "Inclusive");
            // Deleting the first entry makes the other first, plain again.
            grid.selectRow(grid.getRowId(0));
            // Removes the entry with "Exclusive" and "Last Filter", now at the top. The one left
            // becomes first and must apply to all activities and include, as checked below.
            filters.onDeleteActive(noEvent);
            ASSERT_EQ(filters.workingApplied().count(), 1u);
            std::vector<AppliedFilter> entries;
            filters.workingApplied().getFilters(entries);
            EXPECT_TRUE(entries[0].sampleAll);
            EXPECT_EQ(entries[0].combineMode, AppliedFilter::Include);

            // This button stands for the Hide mode found in the layout after OK; button 1 was the
            // one set at the start.
            dialogtest::click(filters.modeButton(2));
            qvtest::saveScreenshot(filters, "filters.png");
            qvtest::pressButton(filters, wxID_OK);
        },
        newFilterOk,
        newFilterOk,
    });
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Filters);
    dialogtest::pump();
    // The three steps account for Filters and the two editors; no other dialog may have come up.
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_EQ(o.project->filters().size(), defaults + 2);
    EXPECT_EQ(layout.appliedFilters().count(), 1u);
    EXPECT_EQ(layout.appliedFilters().getDisplayMode(), AppliedFilters::Hide);
    EXPECT_TRUE(o.document->IsModified());
}

// With two active filters the second row's choices show whole: each gets
// the width it asks for and lies inside the grid's visible area.
TEST(FiltersDialog, ActiveRowsShowTheirChoicesWhole)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    ASSERT_GE(o.project->filters().size(), 2u);
    // Collects the controls that are cut off, with their rectangles, so that both columns are
    // reported after the dialog has closed.
    std::vector<wxString> cut;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& filters = dynamic_cast<Filters&>(dialog);
        // Two entries are needed because the first row has no choices; only the second is
        // measured.
        for (int item : {0, 1}) {
            filters.availableList()->SetSelection(item);
            qvtest::pressButton(filters, 10012);  // "&Add To Active Filters"
        }
        dialogtest::pump();
        FieldListCtrl& grid = *filters.grid();
        ASSERT_EQ(grid.getRowCount(), 2u);
        const wxRect visible = grid.body()->GetScreenRect();
        for (const char* column : {"Filter From", "Action"}) {
            wxWindow* choice = grid.getRow(grid.getRowId(1)).getControl(column);
            ASSERT_NE(choice, nullptr) << column;
            const wxRect rect = choice->GetScreenRect();
            // Contains asks for the whole rectangle, so a choice that is wide enough but partly
            // outside the grid counts as cut too.
            if (rect.width < choice->GetBestSize().x || !visible.Contains(rect))
                cut.push_back(wxString::Format("%s at %d,%d %dx%d in %d,%d %dx%d", column, rect.x,
                                               rect.y, rect.width, rect.height, visible.x,
                                               visible.y, visible.width, visible.height));
        }
        qvtest::saveScreenshot(filters, "filters_two_active.png");
        qvtest::pressButton(filters, wxID_CANCEL);
    }});
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Filters);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cut.empty()) << cut.front();
}

TEST(FiltersDialog, CancelKeepsOnlyWhatWasApplied)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    // A copy, since a reference would follow the project's list and the comparison would always
    // hold.
    const std::vector<ActivityFilter> before = o.project->filters();
    {
        // First round: a filter is deleted and the dialog cancelled, so the project and its
        // modified flag must stay untouched. The block ends this script before the next one is set
        // up.
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            auto& filters = dynamic_cast<Filters&>(dialog);
            filters.availableList()->SetSelection(0);
            filters.onDeleteAvailable(noEvent);
            qvtest::pressButton(filters, wxID_CANCEL);
        }});
        dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Filters);
        dialogtest::pump();
    }
    EXPECT_EQ(o.project->filters(), before);
    EXPECT_FALSE(o.document->IsModified());

    // Second round: the same deletion, but Apply comes before Cancel. What was applied has to
    // survive the Cancel, leaving one filter fewer and the document modified.
    qvtest::ModalScript applied({[&](wxDialog& dialog) {
        auto& filters = dynamic_cast<Filters&>(dialog);
        filters.availableList()->SetSelection(0);
        filters.onDeleteAvailable(noEvent);
        qvtest::pressButton(filters, wxID_APPLY);
        qvtest::pressButton(filters, wxID_CANCEL);
    }});
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Filters);
    dialogtest::pump();
    EXPECT_EQ(o.project->filters().size(), before.size() - 1);
    EXPECT_TRUE(o.document->IsModified());
}

TEST(FiltersDialog, ImportsChosenFiltersUnderFreeNames)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    qvtest::TempDir folder;
    const wxString path = folder.at("filters.qvx");
    // The two filters named "Critical" differ in matching all or any criteria, which later tells
    // them apart under their new names.
    ASSERT_TRUE(mgmt::saveProject(path, [](ProjectData& other) {
        other.setFilters({ActivityFilter("Critical", true), ActivityFilter("Mine", false),
                          ActivityFilter("Critical", false)});
    }));
    const wxString broken = folder.at("broken.qvx");
    {
        // The block closes the file, so its text is on disk before the import dialog opens it.
        wxFFile file(broken, "w");
        file.Write("not a project");
    }
    const std::size_t before = o.project->filters().size();
    qvtest::ModalScript script({
        [](wxDialog& dialog) {
            qvtest::pressButton(dialog, 10005);
            qvtest::pressButton(dialog, wxID_OK);
        },
        [&](wxDialog& dialog) {
            auto& import = dynamic_cast<ImportFiltersWnd&>(dialog);
            import.openFile(broken);
            EXPECT_EQ(import.list()->GetCount(), 0u);  // not the default filters
            // The unreadable file gives a single message, and the dialog stays usable: the good
            // file is opened in the same window next.
            EXPECT_EQ(shell.notifier.messages().size(), 1u);
            import.openFile(path);
            ASSERT_EQ(import.list()->GetCount(), 3u);
            EXPECT_EQ(import.fileField()->GetValue(), "filters.qvx");
            import.list()->SetSelection(2);
            import.list()->SetSelection(0);
            // Items 0 and 2 are selected by now, the later one first. "Mine" between them is not,
            // so two filters come in.
            qvtest::saveScreenshot(import, "importfilters.png");
            qvtest::pressButton(import, wxID_OK);
        },
    });
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Filters);
    dialogtest::pump();
    const std::vector<ActivityFilter>& now = o.project->filters();
    ASSERT_EQ(now.size(), before + 2);
    // The project already has "Critical": the two come as 1 and 2, in order.
    EXPECT_EQ(now[before].getName(), "Critical 1");
    // Item 0 matches all and item 2 does not, so this shows that names are given in the order of
    // the list, not in the order of selecting.
    EXPECT_TRUE(now[before].matchesAll());
    EXPECT_EQ(now[before + 1].getName(), "Critical 2");
    EXPECT_FALSE(now[before + 1].matchesAll());
}

// More active filters than the list shows: the one the user moves comes
// into sight, wherever the list was scrolled, and is the first row shown
// as far as the list can scroll.
TEST(FiltersDialog, AMovedFilterComesIntoSight)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    ASSERT_GE(o.project->filters().size(), 1u);
    // The list is scrolled to the end far from the target, so a move that did not scroll would
    // leave the row hidden: row 10 goes to 9 with the top in view, row 1 to 2 with the end in
    // view.
    const struct {
        const char* name;
        unsigned from;
        bool scrollToTop;
        int button;
        unsigned to;
    } cases[] = {
        {"up, the list at its top", 10, true, 10009, 9},
        {"down, the list at its end", 1, false, 10010, 2},
    };
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& filters = dynamic_cast<Filters&>(dialog);
        FieldListCtrl& grid = *filters.grid();
        // The same filter is added twelve times. All entries being alike, the first case's move
        // does not disturb the second.
        for (int i = 0; i < 12; ++i) {
            filters.availableList()->SetSelection(0);
            qvtest::pressButton(filters, 10012);  // "&Add To Active Filters"
        }
        dialogtest::pump();
        ASSERT_EQ(grid.getRowCount(), 12u);
        wxScrolledWindow* body = grid.body();
        // Scrolling shifts the child controls, so a row above the visible part has a negative y.
        // GetBottom is the last pixel inside: a control at 180 with height 20 ends at 199 and
        // still fits a height of 200.
        const auto inSight = [&](unsigned index) {
            const wxRect rect = grid.getRow(grid.getRowId(index)).getControl("Filter")->GetRect();
            return rect.y >= 0 && rect.GetBottom() < body->GetClientSize().y;
        };
        // A list tall enough for all rows could not show whether a move scrolls, so the test needs
        // this to hold.
        ASSERT_FALSE(inSight(0) && inSight(11)) << "the list shows every row";
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // A click on the filter's name selects its row.
            wxWindow* name = grid.getRow(grid.getRowId(c.from)).getControl("Filter");
            // -1 leaves the horizontal position alone. The vertical unit is taken as one row, here
            // and where the view start is compared with a row index.
            body->Scroll(-1, int(c.from));
            wxMouseEvent press(wxEVT_LEFT_DOWN);
            press.SetEventObject(name);
            name->GetEventHandler()->ProcessEvent(press);
            ASSERT_EQ(grid.getRowIndex(grid.getSelectedRowId()), c.from);
            // The user scrolls away from it, then moves it.
            body->Scroll(-1, c.scrollToTop ? 0 : int(grid.getRowCount()));
            dialogtest::pump();
            // The target must be hidden before the move, or the check after it would pass without
            // any scrolling.
            ASSERT_FALSE(inSight(c.to));
            qvtest::pressButton(filters, c.button);
            dialogtest::pump();
            ASSERT_EQ(grid.getRowIndex(grid.getSelectedRowId()), c.to);
            EXPECT_TRUE(inSight(c.to));
            // Nothing above it is shown while the list could scroll further.
            const int last = int(grid.getRowCount()) - 1;
            // With five rows fitting, the view can start at row 7 at most. Row 2 can then be the
            // first shown, but row 9 cannot, and in that case the last row has to be in sight as
            // proof that the list is at its end.
            EXPECT_TRUE(body->GetViewStart().y == int(c.to) || inSight(unsigned(last)));
        }
        qvtest::saveScreenshot(filters, "filters_moved_into_sight.png");
        qvtest::pressButton(filters, wxID_CANCEL);
    }});
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Filters);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace filterdialogstest
