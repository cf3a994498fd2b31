// Undo and Redo with typing in the activity editor not yet applied keep
// the typing as a step of its own instead of dropping it.
#include <wx/textctrl.h>

#include "editfocus.h"
#include "realinput.h"
#include "view/projectview.h"

namespace undofocustest {

using namespace focustest;

namespace {

struct HistoryKey {
    const char* name;
    int key;
    // Undo first, so that Redo has a step to redo.
    bool undoFirst;
};

}  // namespace

// Ctrl+Z and Ctrl+Y with typing in the editor not yet applied: the typing
// is applied first, so Undo takes back the typing (Redo gives it again)
// and leaves the earlier change; Redo keeps the typing, and the step it
// would have redone goes, as after any new change.
TEST_F(EditFocus, UndoAndRedoKeepTheEditorsTyping)
{
    const HistoryKey keys[] = {
        {"Ctrl+Z", 'Z', false},
        {"Ctrl+Y", 'Y', true},
    };
    for (const HistoryKey& key : keys) {
        SCOPED_TRACE(key.name);
        while (history().CanUndo())
            history().Undo();
        history().ClearCommands();
        const Activity* first = rows(*view).at(1);
        const Activity* second = rows(*view).at(3);
        const wxString firstBefore = first->getDescription();
        const wxString secondBefore = second->getDescription();

        // An earlier change, applied with Return.
        clickDescription(1);
        qvtest::typeText("Roof");
        qvtest::pressKey(WXK_RETURN);
        ASSERT_EQ(first->getDescription(), "Roof");
        if (key.undoFirst) {
            qvtest::pressKey('Z', wxMOD_CONTROL);
            ASSERT_EQ(first->getDescription(), firstBefore);
        }

        // Typing in the editor, not applied.
        clickDescription(3);
        qvtest::typeText("Wall");
        auto* field = dynamic_cast<wxTextCtrl*>(qvtest::realFocus());
        ASSERT_NE(field, nullptr) << qvtest::describeFocus();
        ASSERT_EQ(field->GetValue(), "Wall");
        ASSERT_EQ(second->getDescription(), secondBefore);

        qvtest::pressKey(key.key, wxMOD_CONTROL);
        if (key.undoFirst) {
            // Redo: the typing is kept; the undone change stays undone.
            EXPECT_EQ(second->getDescription(), "Wall");
            EXPECT_EQ(first->getDescription(), firstBefore);
            EXPECT_FALSE(history().CanRedo());
        } else {
            // Undo: the typing goes back, the earlier change stays, and
            // Redo brings the typing again.
            EXPECT_EQ(second->getDescription(), secondBefore);
            EXPECT_EQ(first->getDescription(), "Roof");
            ASSERT_TRUE(history().CanRedo());
            qvtest::pressKey('Y', wxMOD_CONTROL);
            EXPECT_EQ(second->getDescription(), "Wall");
        }
        EXPECT_KEYS_IN(*view);
    }
}

}  // namespace undofocustest
