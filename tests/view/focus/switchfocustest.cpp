// Two projects in two tabs. A click on a project's tab gives the keys back
// to the control that held them in that project (the table by default),
// with a field's caret where it was, and the status bar shows that
// project's storepoint and rows.
#include <wx/cmdproc.h>
#include <wx/mdi.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "editor/editactivity.h"
#include "focusfixture.h"
#include "model/activity.h"
#include "mousefixture.h"
#include "projecttabs.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

namespace switchfocustest {

using namespace focustest;

namespace {

class SwitchFocus : public FocusTest {
protected:
    void SetUp() override
    {
        FocusTest::SetUp();
        if (HasFatalFailure())
            return;
        start();
        if (HasFatalFailure())
            return;
        a = &openSample();
        b = &newProject(4);
        ASSERT_NE(a, b);
        ASSERT_EQ(activeView(), b);
    }

    void clickRow(ProjectView& view, int row)
    {
        ListControlView& table = *view.getTable();
        qvtest::clickAt(table, pvtest::descriptionCellOf(table, rows(view).at(row)->getId()));
    }

    wxTextCtrl* editorField(ProjectView& view, EditorText field)
    {
        auto* editor = dynamic_cast<EditActivity*>(view.getEditor());
        return editor ? editor->textControl(field) : nullptr;
    }

    ProjectView* a = nullptr;
    ProjectView* b = nullptr;
};

}  // namespace

TEST_F(SwitchFocus, ATabClickGivesTheKeysBackWhereTheyWereInThatProject)
{
    // In A the keys are on the table, a row chosen; in B they are in the
    // editor's description, after some typing.
    clickTabOf(*a->getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == a; }));
    clickRow(*a, 1);
    ListControlView& tableA = *a->getTable();
    ASSERT_KEYS_IN(*a, &tableA);
    const Activity* chosen = rows(*a).at(1);
    const wxString chosenId = chosen->getId();

    clickTabOf(*b->getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == b; }));
    clickRow(*b, 0);
    wxTextCtrl* description = editorField(*b, EditorText::Description);
    ASSERT_NE(description, nullptr);
    clickMiddle(*description);
    ASSERT_KEYS_IN(*b, description);
    qvtest::typeText("Pour");
    ASSERT_EQ(description->GetValue(), "Pour");

    // Back to A: its table holds the keys, so Down steps the rows and
    // nothing is typed into A's editor.
    clickTabOf(*a->getFrameWindow());
    EXPECT_KEYS_IN(*a, &tableA);
    qvtest::pressKey(WXK_DOWN);
    EXPECT_EQ(focusedActivity(*a), rows(*a).at(2)) << qvtest::describeFocus();
    EXPECT_EQ(chosen->getId(), chosenId);
    EXPECT_EQ(a->GetDocument()->GetCommandProcessor()->GetCommands().GetCount(), 0u);

    // Back to B: the description field again, its caret at the end of the
    // typing (not all of it selected, which the next key would replace).
    clickTabOf(*b->getFrameWindow());
    EXPECT_KEYS_IN(*b, description);
    qvtest::typeText("ed");
    EXPECT_EQ(description->GetValue(), "Poured");
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_KEYS_IN(*b, b->getTable());
}

TEST_F(SwitchFocus, TheStatusBarShowsTheActiveProject)
{
    wxStatusBar& bar = *main->GetStatusBar();
    struct Shown {
        ProjectView* view;
        const char* storepoint;
        const char* rows;
    };
    // The sample shows its newest storepoint, of 45 activities; the new
    // project its first, with the four made for the test.
    const Shown cases[] = {
        {a, "Update 1 - May", "45 of 45 activities visible"},
        {b, "Storepoint 1", "4 of 4 activities visible"},
        {a, "Update 1 - May", "45 of 45 activities visible"},
    };
    for (const Shown& shown : cases) {
        SCOPED_TRACE(shown.storepoint);
        clickTabOf(*shown.view->getFrameWindow());
        ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == shown.view; }));
        EXPECT_EQ(bar.GetStatusText(1), shown.storepoint);
        EXPECT_EQ(bar.GetStatusText(2), shown.rows);
        EXPECT_KEYS_IN(*shown.view);
    }
}

}  // namespace switchfocustest
