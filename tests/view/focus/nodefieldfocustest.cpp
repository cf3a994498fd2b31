// The field opened on a network node, closed by Return or Escape, gives
// the keys back to the chart, so the next letter over the node opens it
// again.
#include "editfocus.h"
#include "realinput.h"
#include "view/directvisualtextctrl.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace nodefieldfocustest {

using namespace focustest;

namespace {

struct FieldEnd {
    const char* name;
    int key;
    // Whether the node's description is the typing afterwards (else the
    // one it had).
    bool kept;
};

}  // namespace

TEST_F(EditFocus, TheNodeFieldGivesTheKeysBackToTheChart)
{
    menu(*view, viewcmd::ShowNetwork);
    ASSERT_EQ(view->getViewType(), 1);
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    const Activity* node = rows(*view).at(1);
    const wxString id = node->getId();
    const FieldEnd ends[] = {
        {"Return", WXK_RETURN, true},
        {"Escape", WXK_ESCAPE, false},
    };
    for (const FieldEnd& end : ends) {
        SCOPED_TRACE(end.name);
        qvtest::clickAt(canvas, nodeOf(*view, id));
        ASSERT_KEYS_IN(*view, &canvas);
        const wxString before = node->getDescription();
        const wxString typed = wxString("Wall ") + end.name;
        qvtest::typeText(typed.ToStdString());
        ASSERT_NE(view->textEditor(), nullptr);
        ASSERT_EQ(view->textEditor()->GetValue(), typed);
        qvtest::pressKey(end.key);
        EXPECT_EQ(view->textEditor(), nullptr);
        EXPECT_EQ(node->getDescription(), end.kept ? typed : before);
        EXPECT_KEYS_IN(*view, &canvas);
        // The next letter opens the field again, starting with it.
        qvtest::typeText("K");
        ASSERT_NE(view->textEditor(), nullptr) << qvtest::describeFocus();
        EXPECT_EQ(view->textEditor()->GetValue(), "K");
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_KEYS_IN(*view, &canvas);
    }
}

}  // namespace nodefieldfocustest
