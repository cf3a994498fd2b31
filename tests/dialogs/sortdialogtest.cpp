// The Sort dialog from the project window's Schedule menu: what it shows,
// OK as one undoable change that reorders the rows at once, Cancel and an
// unchanged choice leaving everything as it was.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>

#include "app/commandids.h"
#include "app/projectdocument.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/sortdialog.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"
#include "layout/sortkeys.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace sortdialogtest {

using formattest::FormatFixture;

namespace {

// Sorts three activities with known total floats through the Sort dialog and reads the resulting
// order back from the bar organization. The helper sort() queues a step for the dialog, sends the
// menu command and answers how many dialogs were shown; the step has to close the dialog itself.
// The tests then look at the layout's sort, the command count and rows(), or at the whole format()
// when undo steps are in question. The label test needs no project and constructs SortDialog
// directly.
class SortDialogTest : public FormatFixture {
protected:
    SortDialogTest()
    {
        ActivityManager& schedule = *layout().storepoint()->activityManager();
        // Floats of 3, 9 and 0 follow the ids in neither direction: ascending they give S30, S10,
        // S20 and descending S20, S10, S30. A sort by float can thus not be mistaken for one by
        // id.
        const struct {
            const char* id;
            int totalFloat;
        } activities[] = {{"S10", 3}, {"S20", 9}, {"S30", 0}};
        for (const auto& a : activities) {
            Activity activity(a.id, schedule::Day);
            activity.setTotalFloat({a.totalFloat, schedule::Day});
            schedule.addActivity(activity);
        }
    }

    // The ids of the bar chart's rows of the S activities, top to bottom.
    std::vector<wxString> rows() const
    {
        std::vector<wxString> out;
        for (const OrganizedItem* row : document->getProject()->barOrganization().getRows()) {
            if (row->kind() != OrganizedItemKind::BarActivity)
                continue;
            // The cast is valid only because the kind was tested just above. The prefix then
            // leaves out activities that the fixture's project holds besides these three.
            const Activity* a = static_cast<const OrganizedActivity*>(row)->activity();
            if (a && a->getId().StartsWith("S"))
                out.push_back(a->getId());
        }
        return out;
    }

    size_t sort(const std::function<void(SortDialog&)>& step)
    {
        // The script must exist before the menu event is sent, because the modal dialog runs
        // inside that call and returns only once the step has closed it. A dialog of another type
        // makes the reference cast throw.
        qvtest::ModalScript script(
            {[step](wxDialog& dialog) { step(dynamic_cast<SortDialog&>(dialog)); }});
        dialogtest::sendMenu(*view->getFrameWindow(), cmd::Sort);
        dialogtest::pump();
        return script.shown();
    }
};

}  // namespace

TEST_F(SortDialogTest, OkSortsTheRowsAtOnceAsOneUndoableChange)
{
    // The constructor adds its activities straight to the manager, so the rows are brought up to
    // date by hand here. After the sort and the undo no such call is made: the command has to
    // refresh them.
    view->updateViews(UpdateMask::RowsChanged);
    EXPECT_EQ(rows(), (std::vector<wxString>{"S10", "S20", "S30"}));

    const size_t shown = sort([](SortDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Sort Schedule");
        EXPECT_EQ(dialog.sortByBox()->GetCount(), 17u);
        EXPECT_EQ(dialog.sortByBox()->GetString(5), "Duration At Completion");
        EXPECT_EQ(dialog.sortByBox()->GetStringSelection(), "Activity Id");
        EXPECT_TRUE(dialog.ascendingButton()->GetValue());
        EXPECT_GT(qvtest::saveScreenshot(dialog, "sort-dialog.png"), 4u);
        // Setting a selection from code sends no event, so selectedKey() and ascending() have to
        // read the controls when asked.
        dialog.sortByBox()->SetStringSelection("Total Float");
        dialog.descendingButton()->SetValue(true);
        EXPECT_EQ(dialog.selectedKey(), LayoutData::SortByTotalFloat);
        EXPECT_FALSE(dialog.ascending());
        qvtest::pressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(layout().sortKey(), LayoutData::SortByTotalFloat);
    EXPECT_FALSE(layout().sortAscending());
    EXPECT_TRUE(layout().isModified());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(commandCount(), 1u);
    EXPECT_EQ(lastCommandName(), "Sort");
    // Descending by float: 9, 3, 0.
    EXPECT_EQ(rows(), (std::vector<wxString>{"S20", "S10", "S30"}));

    undo();
    EXPECT_EQ(layout().sortKey(), LayoutData::SortById);
    EXPECT_TRUE(layout().sortAscending());
    EXPECT_EQ(rows(), (std::vector<wxString>{"S10", "S20", "S30"}));
}

TEST_F(SortDialogTest, AColumnWidenedLaterIsAStepOfItsOwn)
{
    const LayoutFormat before = format();
    sort([](SortDialog& d) {
        d.sortByBox()->SetStringSelection("Total Float");
        d.descendingButton()->SetValue(true);
        qvtest::pressButton(d, wxID_OK);
    });
    // 14 is the key that the Total Float choice stores.
    ASSERT_EQ(layout().sortKey(), 14);
    widenFirstColumn(40);
    const LayoutFormat widened = format();
    // Had the width not really changed, the undo comparisons below would hold without proving
    // anything.
    ASSERT_NE(widened.table, before.table);

    // The widening is a step of its own: undone, the sort stays; the
    // sort undone then leaves the widths as they were before it.
    undo();
    LayoutFormat expected = widened;
    // The expected state mixes the two steps: the sort from the widened format, the table from
    // before either step.
    expected.table = before.table;
    EXPECT_EQ(format(), expected);
    undo();
    EXPECT_EQ(format(), before);
    redo();
    redo();
    EXPECT_EQ(format(), widened);
}

TEST_F(SortDialogTest, OpensOnTheLayoutsSortAndCancelChangesNothing)
{
    // The sort is set directly and the flag cleared, so that a flag found set later can only come
    // from the dialog.
    layout().setSort(LayoutData::SortByAtCompletionDuration, false);
    layout().setModified(false);
    sort([](SortDialog& dialog) {
        EXPECT_EQ(dialog.sortByBox()->GetStringSelection(), "Duration At Completion");
        EXPECT_TRUE(dialog.descendingButton()->GetValue());
        dialog.sortByBox()->SetStringSelection("Description");
        qvtest::pressButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(layout().sortKey(), LayoutData::SortByAtCompletionDuration);
    EXPECT_FALSE(layout().isModified());
    EXPECT_FALSE(document->IsModified());

    // The same choice again: nothing to change, nothing to undo.
    sort([](SortDialog& dialog) { qvtest::pressButton(dialog, wxID_OK); });
    // The count covers both dialogs, the cancelled one and the one confirmed without a change.
    EXPECT_EQ(commandCount(), 0u);
    EXPECT_FALSE(document->IsModified());
}

TEST(SortDialogLabels, AnUnknownKeyOpensOnActivityId)
{
    // Each key must come back as it went in, which ties the order of the labels to the key
    // numbers.
    for (int32_t key = 0; key < kSortKeyCount; ++key) {
        SortDialog dialog(key, true, nullptr);
        EXPECT_EQ(dialog.selectedKey(), key);
    }
    // 40 lies beyond the 17 entries of the box. The key falls back to 0, but the direction passed
    // with it is kept.
    SortDialog unknown(40, false, nullptr);
    EXPECT_EQ(unknown.sortByBox()->GetStringSelection(), "Activity Id");
    EXPECT_EQ(unknown.selectedKey(), 0);
    EXPECT_TRUE(unknown.descendingButton()->GetValue());
}

}  // namespace sortdialogtest
