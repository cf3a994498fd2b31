// Cut, Copy and Paste from the main toolbar while the activity editor's
// description field has the keyboard focus: the tools act on the selected
// activities, and the clipboard keys typed in the field act on its text.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/simpleactivitydataobject.h"
#include "editor/editactivity.h"
#include "model/activitymanager.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace clipboardtoolstest {

using dialogtest::DialogShell;
using dialogtest::Opened;

using dialogtest::findChild;

namespace {

// The result is empty when the clipboard cannot be opened as well as when it holds no activities.
// The locker is tested with a double negation because it offers only operator!, and it closes the
// clipboard on return.
std::vector<wxString> clipboardActivities()
{
    std::vector<wxString> ids;
    wxClipboardLocker locker;
    SimpleActivityDataObject data;
    if (!!locker && wxTheClipboard->IsSupported(activityDataFormat()) &&
        wxTheClipboard->GetData(data))
        for (const Activity& a : data.bundle().activities)
            ids.push_back(a.getId());
    return ids;
}

wxString clipboardText()
{
    wxClipboardLocker locker;
    wxTextDataObject text;
    if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(text))
        return {};
    return text.GetText();
}

void putTextOnClipboard(const wxString& text)
{
    wxClipboardLocker locker;
    ASSERT_FALSE(!locker);
    // The clipboard takes ownership of the data object, so it is created with new and not deleted
    // here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

// Undone commands are listed too, as the processor keeps them until a new one is submitted.
std::vector<wxString> history(Opened& o)
{
    std::vector<wxString> names;
    for (const wxObject* c : o.document->GetCommandProcessor()->GetCommands())
        names.push_back(static_cast<const wxCommand*>(c)->GetName());
    return names;
}

// A click on the tool: the toolbar sends its command to the frame.
void clickTool(DialogShell& shell, int id)
{
    // Calls the toolbar's handler directly, so no mouse is moved and the keyboard focus stays
    // where the test put it.
    shell.app().mainFrame()->toolbar()->OnLeftClick(id, false);
    dialogtest::pump();
}

// Ctrl and `key` typed on the keyboard, into the window with the focus.
void typeControl(char key)
{
    // The simulator feeds real key events to the system, which delivers them to the focused window
    // once they are pumped.
    wxUIActionSimulator keyboard;
    keyboard.Char(key, wxMOD_CONTROL);
    dialogtest::pump();
}

}  // namespace

TEST(ClipboardTools, ToolsTakeTheActivitiesKeysInTheFieldTakeItsText)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A10", 3, "Pour slab");
    dialogtest::addTask(o, "A20", 2, "Frame walls");
    dialogtest::addTask(o, "A30", 1, "Roof");
    dialogtest::reschedule(o);
    // Includes whatever the opened schedule already held, so later counts are compared with this
    // one and not with 3.
    const std::size_t all = o.manager->activityCount();
    auto selection = o.view->getSelection();
    selection->clear();
    // Selected in reverse, A20 before A10, so that the order found on the clipboard cannot simply
    // be the order of selection.
    selection->select(o.manager->findActivity("A20"));
    selection->select(o.manager->findActivity("A10"));
    o.view->updateViews(0x1804);
    dialogtest::pump();

    auto* editor = findChild<EditActivity>(o.view->getFrameWindow());
    ASSERT_NE(editor, nullptr);
    wxTextCtrl* field = editor->textControl(EditorText::Description);
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    dialogtest::pump();
    // Without focus the typed keys would go elsewhere, so the test is skipped instead of failing
    // on such a display.
    if (wxWindow::FindFocus() != field)
        GTEST_SKIP() << "the display gives no keyboard focus";
    const wxString shown = field->GetValue();
    // Four characters are marked so that a tool acting on the field would have text to take, and
    // the unchanged value would give it away.
    field->SetSelection(0, 4);
    putTextOnClipboard("typed elsewhere");

    // The tools: the selected activities, in row order; the field keeps its
    // text and its focus.
    wxToolBar* tools = shell.app().mainFrame()->toolbar();
    // Runs the update handlers now instead of at the next idle time, so the enabled states read
    // below are current.
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    for (int id : {cmd::Cut, cmd::Copy, cmd::Paste})
        EXPECT_TRUE(tools->GetToolEnabled(id)) << id;
    clickTool(shell, cmd::Copy);
    EXPECT_EQ(clipboardActivities(), (std::vector<wxString>{"A10", "A20"}));
    EXPECT_EQ(field->GetValue(), shown);
    EXPECT_TRUE(history(o).empty());

    clickTool(shell, cmd::Cut);
    EXPECT_EQ(clipboardActivities(), (std::vector<wxString>{"A10", "A20"}));
    EXPECT_FALSE(o.manager->hasActivity("A10"));
    EXPECT_FALSE(o.manager->hasActivity("A20"));
    EXPECT_EQ(history(o), std::vector<wxString>{"Delete Activities"});
    EXPECT_TRUE(o.document->IsModified());

    // Paste opens a dialog, so its answer must be in place before the click.
    qvtest::ModalScript paste({[](wxDialog& d) { dialogtest::pressAndClose(d, wxID_OK); }});
    clickTool(shell, cmd::Paste);
    EXPECT_EQ(paste.shown(), 1u);
    EXPECT_EQ(o.manager->activityCount(), all);
    EXPECT_EQ(history(o), (std::vector<wxString>{"Delete Activities", "Paste Activities"}));
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    // Undo takes back only the paste. The two cut activities stay deleted.
    EXPECT_EQ(o.manager->activityCount(), all - 2);

    // The keys typed in the field: its text, not the activities.
    selection->clear();
    selection->select(o.manager->findActivity("A30"));
    o.view->updateViews(0x1804);
    dialogtest::pump();
    // Focus is set again because updating the views for the new selection may have moved it.
    field->SetFocus();
    dialogtest::pump();
    ASSERT_EQ(field->GetValue(), "Roof");
    field->SetSelection(0, 2);
    const std::size_t commands = history(o).size();
    typeControl('C');
    EXPECT_EQ(clipboardText(), "Ro");
    EXPECT_TRUE(clipboardActivities().empty());
    typeControl('X');
    // Cutting "Ro" from "Roof" leaves "of", and pasting it at the end gives "ofRo".
    EXPECT_EQ(field->GetValue(), "of");
    EXPECT_EQ(clipboardText(), "Ro");
    field->SetInsertionPointEnd();
    typeControl('V');
    EXPECT_EQ(field->GetValue(), "ofRo");
    // Editing the text submits no command by itself, so the history has not grown.
    EXPECT_EQ(history(o).size(), commands);
    EXPECT_EQ(o.manager->activityCount(), all - 2);
    EXPECT_TRUE(o.manager->hasActivity("A30"));
    dialogtest::screenshot(*shell.app().mainFrame(), "clipboard_tools.png");
}

}  // namespace clipboardtoolstest
