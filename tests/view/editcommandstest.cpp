// The Edit menu's commands on the sample project, each sent through its menu
// id: delete with its question, select all and invert, fill cell,
// renumber, link and unlink, collapse network lines, and Delete in a text
// field, which takes the text while Copy and Paste take the activities.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "layout/columnkind.h"
#include "layout/layoutdata.h"
#include "menufixture.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/textfocus.h"
#include "view/viewcommandids.h"

namespace editcommandstest {

namespace {

using menutest::history;
using menutest::Sample;
using menutest::SampleShell;
using menutest::select;
using menutest::selected;
using menutest::send;
using R = Relationship;

// Drives the Edit commands on the sample project, with a fresh shell and sample for each test. A
// test sets up the selection, and where needed a filter, a focused field or network lines, then
// sends the menu id and reads the outcome from the model, the layout, the selection and the
// command history. Answers for a command that asks a question are queued in the shell's notifier
// before the command is sent. Most changes are then undone, to show that one Undo restores what
// one command did.
class EditCommands : public ::testing::Test {
protected:
    EditCommands() : sample(shell) {}

    void SetUp() override
    {
        ASSERT_TRUE(sample.ok());
        // Tests count messages from zero, so whatever opening the sample reported is dropped.
        shell.notifier.clear();
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp fails its assertion, so the view or layout may be null
        // here. The tests change the layout directly, and clearing the flag lets it close as
        // unmodified.
        if (sample.view && sample.view->activeLayout())
            sample.view->activeLayout()->setModified(false);
    }

    ProjectView& view() { return *sample.view; }
    ActivityManager& schedule() { return *sample.schedule; }
    // Looks the activity up afresh on each call, so no pointer is carried over a deletion and its
    // Undo.
    Activity* activity(const wxString& id) { return schedule().findActivity(id); }
    // The type is part of the question: the same two activities can be joined finish-to-start and
    // start-to-start at once.
    bool linked(const wxString& p, const wxString& s, R::Type type)
    {
        return hasRelationship(activity(p), activity(s), type);
    }
    // Shows only activities whose ID contains idPart. The filter goes straight into the layout and
    // not through a command, so the history stays empty, which the select all and renumber tests
    // rely on.
    void applyFilter(const wxString& idPart)
    {
        ActivityFilter filter("Part", true);
        ASSERT_TRUE(
            filter.addCriteria(StringCriteria("ID", CriteriaOperator::Contains, idPart, "")));
        view().activeLayout()->appliedFilters().addFilter(
            AppliedFilter(filter, true, AppliedFilter::Include));
        view().updateViews(0x184c);
    }

    // Declared before sample, which is built from it and so has to be destroyed first.
    SampleShell shell;
    Sample sample;
};

TEST_F(EditCommands, DeleteAsksMovesTheSelectionOnAndIsUndone)
{
    const size_t before = schedule().activityCount();
    const std::vector<Relationship> links = relationshipsOfActivity(activity("A1060"));
    ASSERT_FALSE(links.empty());
    select(view(), {"A1060", "A1080"});

    // No, the default answer, changes nothing.
    shell.notifier.scriptAnswers({wxNO});
    // True although nothing is deleted: the view took the command, and the answer only decided
    // what it did.
    ASSERT_TRUE(send(view(), viewcmd::Delete));
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "Are you sure you want to delete all selected activities?");
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Delete");
    EXPECT_TRUE(shell.notifier.messages()[0].style & wxNO_DEFAULT);
    EXPECT_EQ(schedule().activityCount(), before);

    // Yes: the selection moves to the row after the first one selected,
    // then both go.
    shell.notifier.scriptAnswers({wxYES});
    ASSERT_TRUE(send(view(), viewcmd::Delete));
    EXPECT_EQ(schedule().activityCount(), before - 2);
    EXPECT_FALSE(schedule().hasActivity("A1060"));
    // A1060 was selected first, and A1070, the row after it, is not among those deleted, so it can
    // keep the selection.
    EXPECT_EQ(selected(view()), std::vector<wxString>{"A1070"});
    EXPECT_EQ(history(view()).back(), "Delete Activities");

    ASSERT_TRUE(send(view(), wxID_UNDO));
    EXPECT_EQ(schedule().activityCount(), before);
    // Undo has to bring back the relationships along with the activities.
    EXPECT_EQ(relationshipsOfActivity(activity("A1060")).size(), links.size());

    // Nothing selected: the key is not the view's.
    select(view(), {});
    EXPECT_FALSE(send(view(), viewcmd::Delete));
}

TEST_F(EditCommands, DeletingFromTheLastRowLeavesNothingSelected)
{
    const std::vector<wxString> shown = menutest::rows(view());
    // The last row is named first on purpose. The selection moves on from the first one selected,
    // and no row follows this one; counting from the top row instead would leave the second row
    // selected.
    select(view(), {shown.back(), shown.front()});
    shell.notifier.scriptAnswers({wxYES});
    ASSERT_TRUE(send(view(), viewcmd::Delete));
    EXPECT_FALSE(schedule().hasActivity(shown.back()));
    EXPECT_FALSE(schedule().hasActivity(shown.front()));
    EXPECT_TRUE(selected(view()).empty());
}

TEST_F(EditCommands, SelectAllTakesWhatTheFiltersShowAndInvertFlipsIt)
{
    applyFilter("A11");  // A1100 to A1190
    const std::vector<wxString> shown = menutest::rows(view());
    ASSERT_EQ(shown.size(), 10u);
    ASSERT_TRUE(send(view(), viewcmd::SelectAll));
    std::vector<wxString> all = selected(view());
    // Both lists are sorted because only membership matters here, not the order of selection.
    std::sort(all.begin(), all.end());
    std::vector<wxString> expected = shown;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    EXPECT_FALSE(menutest::focused(view()).empty());
    // Selecting is not an undoable command.
    EXPECT_TRUE(history(view()).empty());

    ASSERT_TRUE(send(view(), viewcmd::InvertSelection));
    EXPECT_TRUE(selected(view()).empty());
    select(view(), {shown[1], shown[4]});
    ASSERT_TRUE(send(view(), viewcmd::InvertSelection));
    // Ten rows shown less the two selected gives 8; the activities hidden by the filter are not
    // taken in.
    EXPECT_EQ(selected(view()).size(), 8u);
    EXPECT_FALSE(view().getSelection()->isSelected(activity(shown[1])));
}

TEST_F(EditCommands, FillCellCopiesTheFocusedCellDownTheSelection)
{
    select(view(), {"A1010", "A1030", "A1200"});
    // Sets only the column; the row copied from is A1010, the first one selected.
    view().getSelection()->setFocusedField(static_cast<int>(ColumnKind::Description), "");
    ASSERT_TRUE(send(view(), viewcmd::FillCell));
    EXPECT_EQ(activity("A1030")->getDescription(), activity("A1010")->getDescription());
    EXPECT_EQ(activity("A1200")->getDescription(), activity("A1010")->getDescription());
    EXPECT_EQ(history(view()).back(), "Fill Cell (Description)");
    EXPECT_TRUE(sample.document->IsModified());
    ASSERT_TRUE(send(view(), wxID_UNDO));
    // Compared with the sample's own text, since comparing with A1010 could not show that the old
    // value came back.
    EXPECT_EQ(activity("A1200")->getDescription(), "Windows and storefront");
}

TEST_F(EditCommands, RenumberAsksThenNumbersEveryActivityInDisplayOrder)
{
    applyFilter("A11");
    const std::vector<wxString> shown = menutest::rows(view());
    // Held by pointer because the IDs are about to change; the same objects are asked for their ID
    // before and after Undo.
    const Activity* firstShown = activity(shown.front());
    const Activity* lastShown = activity(shown.back());

    shell.notifier.scriptAnswers({wxCANCEL});
    ASSERT_TRUE(send(view(), viewcmd::Renumber));
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    // The sample has two storepoints: the question warns about comparisons.
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "Renumber the activities using the order they are currently displayed? Changing "
              "activity IDs can break the links between activities across storepoints which may "
              "make comparisons difficult to track.");
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Renumber Activities?");
    EXPECT_TRUE(history(view()).empty());

    // No answer is queued this time, and the notifier's own reply lets the renumbering go ahead.
    ASSERT_TRUE(send(view(), viewcmd::Renumber));
    EXPECT_EQ(history(view()).back(), "Renumber Activities");
    EXPECT_EQ(firstShown->getId(), "10");
    // Numbers go up in tens, so the ten rows shown get 10 to 100. The 35 hidden activities take
    // 110 to 450.
    EXPECT_EQ(lastShown->getId(), "100");
    // The activities the filter hides follow, so no identifier is left twice.
    std::vector<const Activity*> all;
    schedule().listActivities(all);
    std::set<wxString> ids;
    for (const Activity* a : all)
        ids.insert(a->getId());
    // The set drops duplicates, so 45 entries mean 45 different IDs.
    EXPECT_EQ(ids.size(), 45u);
    EXPECT_TRUE(schedule().hasActivity("450"));

    ASSERT_TRUE(send(view(), wxID_UNDO));
    EXPECT_EQ(firstShown->getId(), shown.front());
    EXPECT_TRUE(schedule().hasActivity("A1440"));
}

TEST_F(EditCommands, LinkChainsTheSelectionInDisplayOrderPassingHammocks)
{
    // Neither link may exist beforehand, or the checks below would pass without the command doing
    // anything.
    ASSERT_FALSE(linked("A1010", "A1030", R::FinishToStart));
    ASSERT_FALSE(linked("A1030", "A1050", R::FinishToStart));
    // Selected out of display order, with unselected rows between.
    select(view(), {"A1050", "A1010", "A1030"});
    ASSERT_TRUE(send(view(), viewcmd::LinkFinishToStart));
    EXPECT_TRUE(linked("A1010", "A1030", R::FinishToStart));
    EXPECT_TRUE(linked("A1030", "A1050", R::FinishToStart));
    EXPECT_EQ(history(view()).back(), "New Relationship(s)");
    ASSERT_TRUE(send(view(), wxID_UNDO));
    EXPECT_FALSE(linked("A1010", "A1030", R::FinishToStart));

    // A hammock in the selection is passed over.
    Activity hammock = *activity("A1030");
    hammock.setType(Activity::Hammock);
    // Changed straight in the model, so it adds no command to the history.
    ASSERT_TRUE(schedule().updateActivity(hammock));
    select(view(), {"A1010", "A1030", "A1050"});
    ASSERT_TRUE(send(view(), viewcmd::LinkStartToStart));
    // The chain closes over the gap: A1010 is joined to A1050, the next activity that is not a
    // hammock.
    EXPECT_TRUE(linked("A1010", "A1050", R::StartToStart));
    EXPECT_FALSE(linked("A1010", "A1030", R::StartToStart));
    // The model's refusals are not shown.
    EXPECT_TRUE(shell.notifier.messages().empty());
}

TEST_F(EditCommands, UnlinkRemovesOnlyRelationshipsInsideTheSelection)
{
    // The sample joins A1300 to A1310 start-to-start; a finish-to-start
    // link joins them too.
    ASSERT_TRUE(linked("A1300", "A1310", R::StartToStart));
    R extra(activity("A1300"), activity("A1310"));
    extra.setType(R::FinishToStart);
    ASSERT_EQ(ActivityManager::RelateAdded, schedule().relate(extra, true));
    // Less the two links between the pair, this is the number of A1300's links that leave the
    // selection; UnlinkAll must not touch them.
    const size_t outside = relationshipsOfActivity(activity("A1300")).size() - 2;
    ASSERT_GT(outside, 0u);

    select(view(), {"A1310", "A1300"});
    ASSERT_TRUE(send(view(), viewcmd::UnlinkStartToStart));
    EXPECT_FALSE(linked("A1300", "A1310", R::StartToStart));
    EXPECT_TRUE(linked("A1300", "A1310", R::FinishToStart));
    EXPECT_EQ(history(view()).back(), "Delete Relationship(s)");

    ASSERT_TRUE(send(view(), viewcmd::UnlinkAll));
    EXPECT_FALSE(linked("A1300", "A1310", R::FinishToStart));
    EXPECT_EQ(relationshipsOfActivity(activity("A1300")).size(), outside);
    // Two unlink commands need two Undos, the second of which restores the start-to-start link.
    // The extra link was added directly to the model and has no step of its own.
    ASSERT_TRUE(send(view(), wxID_UNDO));
    ASSERT_TRUE(send(view(), wxID_UNDO));
    EXPECT_TRUE(linked("A1300", "A1310", R::StartToStart));
}

TEST_F(EditCommands, CollapseNetworkLinesPutsTheSelectionOnItsLowestLine)
{
    ASSERT_TRUE(send(view(), viewcmd::ShowNetwork));
    LayoutData& layout = *view().activeLayout();
    layout.setNetworkLine("A1010", 3);
    layout.setNetworkLine("A1200", 7);
    layout.setNetworkLine("A1300", 5);
    select(view(), {"A1200", "A1010", "A1300"});
    ASSERT_TRUE(send(view(), viewcmd::CollapseNetworkLines));
    EXPECT_EQ(layout.networkLines().at("A1200"), 3);
    EXPECT_EQ(layout.networkLines().at("A1300"), 3);
    EXPECT_EQ(history(view()).back(), "Change multiple activity line numbers");
    ASSERT_TRUE(send(view(), wxID_UNDO));
    EXPECT_EQ(layout.networkLines().at("A1200"), 7);

    // Freezing gives every node the line it is drawn on; gathering puts
    // them all on the first line.
    view().gatherNetworkLines();
    EXPECT_EQ(layout.networkLines().at("A1300"), 1);
    // A1440 was never selected: gathering takes in the whole network and not just the selection.
    EXPECT_EQ(layout.networkLines().at("A1440"), 1);
    ASSERT_TRUE(send(view(), wxID_UNDO));
    EXPECT_EQ(layout.networkLines().at("A1300"), 5);
    const size_t kept = history(view()).size();
    // A command that would change nothing is not added to the history.
    view().freezeNetworkLines();  // every node already sits on its line
    EXPECT_EQ(history(view()).size(), kept);
}

TEST_F(EditCommands, DeleteInATextFieldTakesTextTheClipboardCommandsTakeActivities)
{
    // Delete in a field removes the selected text, or the character after
    // the caret, and announces the change once.
    auto* field = new wxTextCtrl(view().getFrameWindow(), wxID_ANY, "Pour slab");
    int updates = 0;
    field->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++updates; });
    // Positions 0 to 5 cover "Pour " with its space, which leaves "slab".
    field->SetSelection(0, 5);
    ASSERT_TRUE(deleteInTextField(field));
    EXPECT_EQ(field->GetValue(), "slab");
    EXPECT_EQ(field->GetInsertionPoint(), 0);
    EXPECT_TRUE(field->IsModified());
    // The caret stands between "l" and "a", so the "a" goes and "slb" is left.
    field->SetInsertionPoint(2);
    ASSERT_TRUE(deleteInTextField(field));
    EXPECT_EQ(field->GetValue(), "slb");
    field->SetInsertionPointEnd();
    // At the end there is nothing to remove, yet the field still takes the key, so it does not go
    // on to the activities.
    ASSERT_TRUE(deleteInTextField(field));
    EXPECT_EQ(field->GetValue(), "slb");
    EXPECT_EQ(updates, 3);
    // A read-only field refuses the key and returns false.
    field->SetEditable(false);
    EXPECT_FALSE(deleteInTextField(field));

    // Delete through the menu with the field focused: the text goes, the
    // activities stay. Copy and Paste from the menu take the activities
    // even then (the field's own keys never reach the menu's commands).
    field->SetEditable(true);
    // ChangeValue sets the text without sending wxEVT_TEXT.
    field->ChangeValue("Pour slab");
    select(view(), {"A1010"});
    field->SetFocus();
    pvtest::pump();
    // Without the focus, Delete would go to the selected activity and not to the field, so the
    // rest cannot be tested.
    if (wxWindow::FindFocus() != field)
        GTEST_SKIP() << "the display gives no keyboard focus";
    field->SetSelection(0, 5);
    ASSERT_TRUE(send(view(), viewcmd::Delete));
    EXPECT_EQ(field->GetValue(), "slab");
    EXPECT_TRUE(schedule().hasActivity("A1010"));
    EXPECT_TRUE(shell.notifier.messages().empty());
    ASSERT_TRUE(send(view(), viewcmd::Copy));
    EXPECT_EQ(field->GetValue(), "slab");
    const std::size_t count = schedule().activityCount();
    ASSERT_TRUE(send(view(), viewcmd::Paste));
    EXPECT_EQ(field->GetValue(), "slab");
    EXPECT_EQ(schedule().activityCount(), count + 1);
    // Only the paste is in the history; deleting text and copying leave no command.
    EXPECT_EQ(history(view()).size(), 1u);
}

}  // namespace

}  // namespace editcommandstest
