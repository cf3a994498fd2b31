// Stepping the selection with the table's keys, adding activities (Insert,
// Down on the last row, a click below the rows), and handing cells to the
// activity editor, on the sample project.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "menufixture.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "view/activityeditorpane.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/viewpanes.h"
#include "view/visualwindow.h"

namespace steppingtest {

namespace {

using boost::posix_time::ptime;
using menutest::focused;
using menutest::history;
using menutest::Sample;
using menutest::SampleShell;
using menutest::select;
using menutest::selected;
using menutest::send;

// Presses a key in the activity table.
void press(ProjectView& view, int key, bool control = false, bool shift = false)
{
    // The event goes straight to the table's handler, so the table needs no keyboard focus. The
    // key is either a WXK_ constant or a plain character such as 'x'.
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = key;
    event.m_controlDown = control;
    event.m_shiftDown = shift;
    view.getTable()->GetEventHandler()->ProcessEvent(event);
    pvtest::pump();
}

// Each test gets its own shell and sample project, so selections, history and added activities do
// not carry over from one test to the next.
class Stepping : public ::testing::Test {
protected:
    Stepping() : sample(shell) {}
    // A fatal failure here makes googletest skip the test body, which lets the tests use the view
    // and the schedule without null checks.
    void SetUp() override { ASSERT_TRUE(sample.ok()); }
    void TearDown() override
    {
        // TearDown runs even when SetUp has failed, so the view may be null here.
        if (sample.view)
            sample.view->activeLayout()->setModified(false);
    }

    ProjectView& view() { return *sample.view; }
    ActivityManager& schedule() { return *sample.schedule; }

    // The order of these two members matters: the sample is constructed from the shell, so the
    // shell must be built first and destroyed last.
    SampleShell shell;
    Sample sample;
};

TEST_F(Stepping, UpAndDownMoveTheSelectionAlongTheRows)
{
    // The identifiers are copied once, in display order, and serve as the expected values for the
    // whole test, even after a row is added at the end.
    const std::vector<wxString> shown = menutest::rows(view());
    ASSERT_EQ(shown.size(), 45u);
    const auto& columns = view().activeLayout()->tableManager().columns();
    ASSERT_GE(columns.size(), 2u);
    // The focus is put on the second column so that the check against columns[0] below shows that
    // a step from an empty selection moves the field. Starting on the first column would prove
    // nothing.
    view().getSelection()->setFocusedField(static_cast<int>(columns[1].column.kind),
                                           columns[1].column.extra);

    // From nothing: the first row, in the first column.
    press(view(), WXK_DOWN);
    EXPECT_EQ(selected(view()), std::vector<wxString>{shown[0]});
    EXPECT_EQ(view().getSelection()->getFocusedField().kind,
              static_cast<int>(columns[0].column.kind));
    // Two steps down from shown[0] reach shown[2], and the step up that follows returns to
    // shown[1].
    press(view(), WXK_DOWN);
    press(view(), WXK_DOWN);
    EXPECT_EQ(selected(view()), std::vector<wxString>{shown[2]});
    press(view(), WXK_UP);
    EXPECT_EQ(selected(view()), std::vector<wxString>{shown[1]});
    press(view(), WXK_UP);
    press(view(), WXK_UP);  // the first row: nothing changes
    EXPECT_EQ(selected(view()), std::vector<wxString>{shown[0]});

    // Ctrl adds the next row and focuses it; onto a selected row it takes
    // that row out and leaves the focus.
    press(view(), WXK_DOWN, true);
    EXPECT_EQ(selected(view()), (std::vector<wxString>{shown[0], shown[1]}));
    EXPECT_EQ(focused(view()), shown[1]);
    select(view(), {shown[0], shown[2], shown[1]});
    // The focus is set to shown[1] while shown[2] is already selected, so Ctrl+Down meets a
    // selected row and has to take it out.
    view().getSelection()->focus(view().activityManager()->findActivity(shown[1]));
    press(view(), WXK_DOWN, true);
    EXPECT_EQ(selected(view()), (std::vector<wxString>{shown[0], shown[1]}));
    EXPECT_EQ(focused(view()), shown[1]);

    // From nothing, Up takes the last row.
    select(view(), {});
    press(view(), WXK_UP);
    EXPECT_EQ(selected(view()), std::vector<wxString>{shown.back()});
    // Stepping and selecting run no commands, so the history is still empty after every key so
    // far. The entry checked next can therefore come only from the final Down.
    EXPECT_TRUE(history(view()).empty());

    // Down on the last row adds an activity after it.
    press(view(), WXK_DOWN);
    EXPECT_EQ(history(view()), std::vector<wxString>{"New Activity"});
    EXPECT_EQ(selected(view()), std::vector<wxString>{"A1450"});
    EXPECT_EQ(schedule().activityCount(), 46u);
}

TEST_F(Stepping, InUpdateModeStepsPassOverWhatLiesOutsideThePeriod)
{
    ProjectData& project = *view().project();
    Storepoint& storepoint = *view().activeLayout()->storepoint();
    const ptime from = storepoint.dataDate;
    // A special value such as not_a_date_time stays special when hours are added, which would
    // leave the period without a usable end.
    ASSERT_FALSE(from.is_special());
    const ptime to = from + boost::posix_time::hours(24 * 14);
    storepoint.proposedDataDate = to;
    project.setUpdating(true);
    // Worked by hand from the dates: an activity touches the period when it
    // starts before its end and ends after its start.
    std::vector<wxString> touching;
    for (const wxString& id : menutest::rows(view())) {
        const Activity* a = schedule().findActivity(id);
        // Both comparisons include equality, so an activity that ends exactly at the start of the
        // period, or starts exactly at its end, still counts as touching it.
        if (a->currentStart() <= to && a->currentLast() >= from)
            touching.push_back(id);
    }
    // Two entries are needed for the two steps down. Fewer than 45 means that some rows lie
    // outside the period; otherwise the test would pass even if no row were ever skipped.
    ASSERT_GE(touching.size(), 2u);
    ASSERT_LT(touching.size(), 45u);

    press(view(), WXK_DOWN);
    EXPECT_EQ(selected(view()), std::vector<wxString>{touching[0]});
    press(view(), WXK_DOWN);
    EXPECT_EQ(selected(view()), std::vector<wxString>{touching[1]});
    press(view(), WXK_UP);
    EXPECT_EQ(selected(view()), std::vector<wxString>{touching[0]});
    // Past the last one in the period nothing changes, and nothing is added.
    select(view(), {touching.back()});
    press(view(), WXK_DOWN);
    EXPECT_EQ(selected(view()), std::vector<wxString>{touching.back()});
    // This is the contrast with ordinary stepping, where Down on the last row adds an activity.
    EXPECT_TRUE(history(view()).empty());
    project.setUpdating(false);
}

TEST_F(Stepping, InsertAddsAfterTheFocusWithItsStartAndCodes)
{
    select(view(), {"A1010"});
    const Activity* focus = schedule().findActivity("A1010");
    ASSERT_TRUE(send(view(), viewcmd::NewActivity));
    // Between A1010 and A1020 at an increment of 10: halfway.
    ASSERT_TRUE(schedule().hasActivity("A1015"));
    const Activity* added = schedule().findActivity("A1015");
    EXPECT_EQ(added->currentStart(), focus->currentStart());
    EXPECT_EQ(added->duration(), schedule::BaseSpan(1, schedule::Day));
    EXPECT_EQ(schedule().codeValuesOf("A1015"), schedule().codeValuesOf("A1010"));
    // In the table the new activity takes over the start and codes of the focused one but is not
    // linked to it. In the network view a relationship is added as well.
    EXPECT_TRUE(added->predecessors().empty());
    EXPECT_EQ(selected(view()), std::vector<wxString>{"A1015"});
    EXPECT_EQ(focused(view()), "A1015");
    // Copying the codes adds no entry of its own, so a single Undo takes back the activity and its
    // codes together.
    EXPECT_EQ(history(view()), std::vector<wxString>{"New Activity"});
    EXPECT_TRUE(sample.document->IsModified());

    // Undo and Redo: the codes come back with the activity.
    ASSERT_TRUE(send(view(), wxID_UNDO));
    EXPECT_FALSE(schedule().hasActivity("A1015"));
    ASSERT_TRUE(send(view(), wxID_REDO));
    EXPECT_EQ(schedule().codeValueOf("A1015", "Phase"), "Preconstruction");
}

TEST_F(Stepping, WithoutFocusTheNewIdentifierFollowsTheLastRowAndSkipsTakenOnes)
{
    ASSERT_TRUE(send(view(), viewcmd::NewActivity));
    EXPECT_TRUE(schedule().hasActivity("A1450"));
    // The undo frees A1450 again, so the second half of the test can expect the same identifier.
    ASSERT_TRUE(send(view(), wxID_UNDO));

    // The only row shown is A1420: A1430 is formed, but it is taken (and so
    // is A1440), so the next free one is used.
    ActivityFilter filter("One", true);
    ASSERT_TRUE(filter.addCriteria(StringCriteria("ID", CriteriaOperator::Contains, "A142", "")));
    view().activeLayout()->appliedFilters().addFilter(
        AppliedFilter(filter, true, AppliedFilter::Include));
    view().updateViews(0x184c);
    ASSERT_EQ(menutest::rows(view()), std::vector<wxString>{"A1420"});
    select(view(), {});
    const size_t before = schedule().activityCount();
    ASSERT_TRUE(send(view(), viewcmd::NewActivity));
    // The filter hides rows but removes no activities, so the count is compared with the one taken
    // just before the insert and not with the single row shown.
    EXPECT_EQ(schedule().activityCount(), before + 1);
    EXPECT_TRUE(schedule().hasActivity("A1450"));
    EXPECT_EQ(history(view()).back(), "New Activity");
}

TEST_F(Stepping, InTheNetworkTheNewActivityFollowsTheFocusOnItsLine)
{
    ASSERT_TRUE(send(view(), viewcmd::ShowNetwork));
    LayoutData& layout = *view().activeLayout();
    layout.setNetworkLine("A1200", 6);
    select(view(), {"A1200"});
    ASSERT_TRUE(send(view(), viewcmd::NewActivity));
    // The identifier is read from the focus, which the insert moves to the new activity. The check
    // against A1200 fails if the focus stayed where it was.
    const wxString id = focused(view());
    ASSERT_FALSE(id.empty());
    ASSERT_NE(id, "A1200");
    // Activity and relationship are two separate history entries, so two Undos are needed below:
    // the first removes the relationship, the second the activity.
    EXPECT_EQ(history(view()), (std::vector<wxString>{"New Activity", "New Relationship(s)"}));
    EXPECT_TRUE(hasRelationship(schedule().findActivity("A1200"), schedule().findActivity(id),
                                Relationship::FinishToStart));
    EXPECT_EQ(layout.networkLines().at(id), 6);

    ASSERT_TRUE(send(view(), wxID_UNDO));
    ASSERT_TRUE(send(view(), wxID_UNDO));
    EXPECT_FALSE(schedule().hasActivity(id));
    EXPECT_EQ(layout.networkLines().count(id), 0u);
    ASSERT_TRUE(send(view(), wxID_REDO));
    EXPECT_EQ(layout.networkLines().at(id), 6);
}

TEST_F(Stepping, AClickBelowTheRowsAddsAnActivity)
{
    ListControlView* table = view().getTable();
    ProjectViewVisualWindow* canvas = view().getVisualWindow();
    // Scrolled to the end, the spare rows below the last one are empty.
    canvas->updateScrollbars(true);
    // Starting three rows before the end leaves only those rows at the top of the table and empty
    // space beneath them. The table is then redrawn for its new first row before any click
    // arrives.
    canvas->setFirstRow(static_cast<int>(canvas->GetRowCount()) - 3);
    table->renderToBuffer();
    const wxPoint below(5, table->GetClientSize().GetHeight() - 3);
    auto click = [&](bool shift) {
        // A click is a press and a release at the same point, with the left button marked as down
        // only for the press.
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(below);
            event.m_shiftDown = shift;
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            table->GetEventHandler()->ProcessEvent(event);
        }
        pvtest::pump();
    };
    // The Shift click comes first, while the history is empty, so it is shown to add nothing. The
    // count of 46 at the end then comes from the plain click alone.
    click(true);
    EXPECT_TRUE(history(view()).empty());
    click(false);
    EXPECT_EQ(history(view()), std::vector<wxString>{"New Activity"});
    EXPECT_EQ(schedule().activityCount(), 46u);
}

// An activity editor that notes what the view asks of it.
class FakeEditor : public wxPanel, public ActivityEditorPane {
public:
    explicit FakeEditor(wxWindow* parent) : wxPanel(parent) {}
    void startEditing(const FocusedField& field, wxKeyEvent* key) override
    {
        // A null key is recorded as 0, which tells an edit started by Return from one started by
        // typing, where the character's code is kept.
        edits.emplace_back(field.kind, key ? key->GetKeyCode() : 0);
    }
    void applyChanges() override
    {
        ++applied;
        // Applying clears the flag, so hasPendingChanges answers false afterwards.
        pending = false;
    }
    bool hasPendingChanges() const override { return pending; }
    void notesEdited() override {}
    void refresh() override {}
    void selectDescriptionRange(long, long) override {}
    void setActivityCodes(const std::vector<wxString>&) override {}
    void onRelated(wxCommandEvent&) override { ++related; }
    void onUnrelated(wxCommandEvent&) override {}

    std::vector<std::pair<int, int>> edits;
    bool pending = false;
    int applied = 0;
    int related = 0;
};

class EditorFactory : public ViewPaneFactory {
public:
    wxWindow* createActivityEditor(wxWindow* parent, ProjectView&) override
    {
        // The parent window owns the panel and deletes it with its other children. The pointer
        // kept here owns nothing and is valid only while that parent lives.
        editor = new FakeEditor(parent);
        return editor;
    }
    FakeEditor* editor = nullptr;
};

TEST(TableKeys, ReturnAndTypingStartEditingInTheEditor)
{
    auto factory = std::make_unique<EditorFactory>();
    // The raw pointer is taken before the move empties the unique_ptr, because the test still has
    // to reach the editor that the factory creates.
    EditorFactory* installed = factory.get();
    setViewPaneFactory(std::move(factory));
    {
        SampleShell shell;
        Sample sample(shell);
        ASSERT_TRUE(sample.ok());
        ProjectView& view = *sample.view;
        FakeEditor* editor = installed->editor;
        // The factory is installed before the sample is built, so that the view gets its editor
        // from it. A null pointer here would mean that the view never asked for one.
        ASSERT_NE(editor, nullptr);
        const auto& columns = view.activeLayout()->tableManager().columns();
        const int kind = static_cast<int>(columns[1].column.kind);

        select(view, {"A1010", "A1020"});
        view.getSelection()->setFocusedField(kind, columns[1].column.extra);
        press(view, WXK_RETURN);
        press(view, 'x');
        // With two activities selected, neither Return nor a typed character starts an edit.
        EXPECT_TRUE(editor->edits.empty());

        select(view, {"A1010"});
        view.getSelection()->setFocusedField(kind, columns[1].column.extra);
        press(view, WXK_RETURN);
        press(view, 'x');
        press(view, 'x', true);  // with Ctrl: not typing
        press(view, WXK_F5);
        // Four keys lead to two edits: Return gives {kind, 0} and the plain x gives {kind, 'x'},
        // while Ctrl+x and F5 leave no entry.
        EXPECT_EQ(editor->edits, (std::vector<std::pair<int, int>>{{kind, 0}, {kind, 'x'}}));

        // With an editor, Related Activity follows the selection and goes to
        // it; hiding the editor applies the edit it holds first.
        wxMenuBar* bar = view.menuBar();
        EXPECT_TRUE(bar->IsEnabled(viewcmd::RelatedActivity));
        ASSERT_TRUE(send(view, viewcmd::RelatedActivity));
        EXPECT_EQ(editor->related, 1);
        select(view, {"A1010", "A1020"});
        EXPECT_FALSE(bar->IsEnabled(viewcmd::RelatedActivity));
        // The pending flag stands for an unfinished edit, so hiding the pane has something to
        // apply, and the counter shows that this happens exactly once.
        editor->pending = true;
        ASSERT_TRUE(send(view, viewcmd::ActivityEditor));
        EXPECT_EQ(editor->applied, 1);
        EXPECT_FALSE(view.isPaneShown("ae"));
        view.activeLayout()->setModified(false);
    }
    // The inner block has ended by now, so the sample and the shell are destroyed before the
    // factory is replaced, and later tests do not inherit the fake editor.
    setViewPaneFactory(nullptr);
}

}  // namespace

}  // namespace steppingtest
