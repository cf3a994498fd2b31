// Find and Replace through the project window's find dialog on the sample
// project, and the Debug menu's Save Formatted XML, the tools and the
// Schedule menu's own commands.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activitymanipcommand.h"
#include "command/activityselection.h"
#include "layout/layoutdata.h"
#include "menufixture.h"
#include "model/activitymanager.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/findreplace.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/viewprompts.h"

namespace findreplacetest {

namespace {

using menutest::history;
using menutest::Sample;
using menutest::SampleShell;
using menutest::select;
using menutest::selected;
using menutest::send;

// Opens the sample project and its find dialog for each test, then drives the search by sending
// find events to the project's frame or by clicking the dialog's own buttons. The outcome is read
// back from the view's selection, the activity descriptions, the command history and the
// notifier's messages. The frame holds the dialog and the fixture only borrows the pointer, so
// after a close event the tests ask findDialog() again instead of using it.
class FindReplace : public ::testing::Test {
protected:
    FindReplace() : sample(shell) {}
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests use `dialog`
        // without checking it for null.
        ASSERT_TRUE(sample.ok());
        ASSERT_TRUE(send(*sample.view, viewcmd::FindReplace));
        dialog = sample.view->getFrameWindow()->findDialog();
        ASSERT_NE(dialog, nullptr);
    }

    // What the dialog sends when its buttons are pressed.
    void press(wxEventType type, const wxString& find, const wxString& replace = wxString(),
               int flags = 0)
    {
        // The event carries its own strings and flags and goes straight to the frame's handler, so
        // the dialog's text fields play no part here. It bears the dialog's id and object, as an
        // event sent by the dialog would.
        wxFindDialogEvent event(type, dialog->GetId());
        event.SetEventObject(dialog);
        event.SetFindString(find);
        event.SetReplaceString(replace);
        event.SetFlags(flags);
        sample.view->getFrameWindow()->GetEventHandler()->ProcessEvent(event);
        pvtest::pump();
    }
    // Changes a copy of the activity and hands it to the schedule directly, not through the
    // command processor. The history therefore stays empty, and the tests can count just the
    // commands that replacing adds. The id must exist, since the result of the lookup is
    // dereferenced.
    void describe(const wxString& id, const wxString& description)
    {
        Activity a = *sample.schedule->findActivity(id);
        a.setDescription(description);
        ASSERT_TRUE(sample.schedule->updateActivity(a));
    }
    wxString description(const wxString& id)
    {
        return sample.schedule->findActivity(id)->getDescription();
    }

    // `sample` is built from `shell`, so `shell` has to be declared first; it is then also
    // destroyed last.
    SampleShell shell;
    Sample sample;
    wxFindReplaceDialog* dialog = nullptr;
};

TEST_F(FindReplace, TheDialogOpensOnceInReplaceModeWithoutDirection)
{
    EXPECT_EQ(dialog->GetTitle(), "Find/Replace");
    EXPECT_TRUE(dialog->GetWindowStyle() & wxFR_REPLACEDIALOG);
    EXPECT_TRUE(dialog->GetWindowStyle() & wxFR_NOUPDOWN);
    // Sending the command while the dialog is open must give the same dialog, not a second one.
    ASSERT_TRUE(send(*sample.view, viewcmd::FindReplace));
    EXPECT_EQ(sample.view->getFrameWindow()->findDialog(), dialog);
    press(wxEVT_FIND_CLOSE, "");
    EXPECT_EQ(sample.view->getFrameWindow()->findDialog(), nullptr);
    EXPECT_FALSE(sample.view->getFrameWindow()->dialogOpen());
}

TEST_F(FindReplace, FindNextWalksTheRowsEvenOverEqualDescriptions)
{
    describe("A1050", "Survey");
    describe("A1060", "Survey");
    describe("A1070", "Survey");
    // With no flags the search ignores case: "survey" finds "Survey". As the three descriptions
    // are equal, only the position of the row can tell the search where to go on.
    press(wxEVT_FIND, "survey");
    EXPECT_EQ(selected(*sample.view), std::vector<wxString>{"A1050"});
    press(wxEVT_FIND_NEXT, "survey");
    EXPECT_EQ(selected(*sample.view), std::vector<wxString>{"A1060"});
    press(wxEVT_FIND_NEXT, "survey");
    EXPECT_EQ(selected(*sample.view), std::vector<wxString>{"A1070"});
    EXPECT_TRUE(shell.notifier.messages().empty());
    // The fourth search finds no row after A1070, so it reports the end with a single message.
    press(wxEVT_FIND_NEXT, "survey");
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "Finished Searching");
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Finished Searching");
    EXPECT_TRUE(dialog->IsEnabled());
    // After the end the search starts again at the top; matching the case
    // finds nothing here.
    press(wxEVT_FIND_NEXT, "survey", "", wxFR_MATCHCASE);
    // The notifier was not cleared, so the count is the earlier message plus one for this search.
    EXPECT_EQ(shell.notifier.messages().size(), 2u);
}

TEST_F(FindReplace, TheDialogsOwnButtonsReachTheProject)
{
    describe("A1050", "Survey");
    std::vector<wxTextCtrl*> fields;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(field);
    // The fields are told apart only by their order among the dialog's children, so their number
    // is checked before they are indexed.
    ASSERT_EQ(fields.size(), 2u);  // find, replace
    fields[0]->SetValue("Survey");
    fields[1]->SetValue("Stake out");
    // A click on a button of the dialog, as the user makes it.
    auto click = [this](int id) {
        // An ASSERT inside the lambda leaves only the lambda; the test itself goes on.
        wxWindow* button = dialog->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        // A button event is a command event, so it travels from the button up to the dialog, whose
        // own handler turns it into a find event for the frame.
        button->GetEventHandler()->ProcessEvent(event);
        pvtest::pump();
    };
    click(wxID_FIND);
    EXPECT_EQ(selected(*sample.view), std::vector<wxString>{"A1050"});
    click(wxID_REPLACE);
    EXPECT_EQ(description("A1050"), "Stake out");
    EXPECT_EQ(history(*sample.view), std::vector<wxString>{"Activity Change"});
    click(wxID_CANCEL);
    EXPECT_EQ(sample.view->getFrameWindow()->findDialog(), nullptr);
    EXPECT_FALSE(sample.view->getFrameWindow()->dialogOpen());
}

// `at` is the zero-based start of the match: in "Slab on grade" the word "grade" starts at 8. With
// whole words, "ground" inside "Underground" fails because a letter stands before it, while the
// tab in "Form\tpour" counts as a word boundary and gives 5.
TEST(FindMatch, WholeWordsAndCase)
{
    const struct {
        const char* text;
        const char* find;
        int flags;
        int at;  // -1: no match
    } cases[] = {
        {"Slab on grade", "grade", 0, 8},
        {"Slab on grade", "GRADE", 0, 8},
        {"Slab on grade", "GRADE", wxFR_MATCHCASE, -1},
        {"Mobilize site office", "site", wxFR_WHOLEWORD, 9},
        {"Underground utilities", "ground", 0, 5},
        {"Underground utilities", "ground", wxFR_WHOLEWORD, -1},
        {"Form\tpour", "Pour", wxFR_WHOLEWORD, 5},
        {"Form\tpour", "Pour", wxFR_WHOLEWORD | wxFR_MATCHCASE, -1},
    };
    for (const auto& c : cases) {
        const auto found = ProjectFindReplace::match(c.text, c.find, c.flags);
        EXPECT_EQ(found ? static_cast<int>(found->first) : -1, c.at) << c.text << " " << c.find;
    }
}

TEST_F(FindReplace, ReplaceChangesOneDescriptionAndMovesOn)
{
    press(wxEVT_FIND, "rough-in");
    // at() throws when nothing is selected, so a search without a match fails the test here.
    const wxString first = selected(*sample.view).at(0);
    const wxString before = description(first);
    press(wxEVT_FIND_REPLACE, "rough-in", "install");
    // The expected text is what stood before the match plus the new word, which holds only when
    // the match ends the description: "Duct rough-in" would become "Duct install". Lower() serves
    // just to find the position, so the kept part retains its case.
    EXPECT_EQ(description(first), before.substr(0, before.Lower().find("rough-in")) + "install");
    EXPECT_EQ(history(*sample.view), std::vector<wxString>{"Activity Change"});
    // The next match is selected.
    ASSERT_EQ(selected(*sample.view).size(), 1u);
    EXPECT_NE(selected(*sample.view)[0], first);
    EXPECT_NE(description(selected(*sample.view)[0]).Lower().find("rough-in"), wxString::npos);
}

// Replace All must visit each match once. Searching the replaced text again would go on for ever
// or give "Survey again again".
TEST_F(FindReplace, ReplaceAllEndsWhenTheReplacementStillMatches)
{
    // "Survey" becomes "Survey again": it still matches.
    describe("A1050", "Survey");
    describe("A1440", "Survey");
    press(wxEVT_FIND_REPLACE_ALL, "Survey", "Survey again", wxFR_MATCHCASE);
    EXPECT_EQ(description("A1050"), "Survey again");
    EXPECT_EQ(description("A1440"), "Survey again");
    // Each changed activity adds its own command to the history, so two replacements give two
    // entries.
    EXPECT_EQ(history(*sample.view).size(), 2u);
    EXPECT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(sample.document->IsModified());

    // Nothing to replace: one "Finished Searching", nothing changed.
    shell.notifier.clear();
    press(wxEVT_FIND_REPLACE_ALL, "no such words", "x");
    EXPECT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(history(*sample.view).size(), 2u);
}

TEST(SaveFormattedXml, WritesACopyAndLeavesTheDocumentAlone)
{
    SampleShell shell;
    shell.app().setSetting("developer.tools.enable", true);
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    ProjectDocument& document = *sample.document;
    const wxString path = document.GetFilename();
    // Marked as changed beforehand, so that a save which wrongly cleared the mark would show in
    // the check at the end.
    document.Modify(true);
    qvtest::TempDir folder;
    // The name has no extension, so the command has to add one.
    const wxString chosen = folder.at("readable");
    wxString asked;
    // Answers in place of the file dialog while `prompt` is in scope, and records the message and
    // wildcard it was asked with.
    viewprompts::ScopedSavePathPrompt prompt(
        [&](wxWindow*, const wxString& message, const wxString& wildcard) {
            asked = message + "|" + wildcard;
            return std::optional<wxString>(chosen);
        });
    ASSERT_TRUE(send(*sample.view, viewcmd::SaveFormattedXml));
    EXPECT_EQ(asked, "Choose XML File...|Quorvia Project XML  (*.qvx, *.xml)|*.qvx;*.xml");
    // ".xml" was added; the text is indented XML.
    wxFFile written(chosen + ".xml", "rb");
    ASSERT_TRUE(written.IsOpened());
    wxString text;
    ASSERT_TRUE(written.ReadAll(&text));
    EXPECT_TRUE(text.StartsWith("<?xml"));
    // A line break followed by four spaces and a tag shows that nested elements are indented.
    EXPECT_NE(text.find("\n    <"), wxString::npos);
    // The document keeps its own file and its unsaved state.
    EXPECT_EQ(document.GetFilename(), path);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(history(*sample.view).empty());
}

// A dot at either end of the name is enough to keep ".xml" from being added, unlike "readable" in
// the test above.
TEST(SaveFormattedXml, ANameWithALeadingOrTrailingDotKeepsIt)
{
    SampleShell shell;
    shell.app().setSetting("developer.tools.enable", true);
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    qvtest::TempDir folder;
    for (const char* name : {".plan", "plan."}) {
        const wxString chosen = folder.at(name);
        // Made anew in each pass, because the answer refers to that pass's `chosen`.
        viewprompts::ScopedSavePathPrompt prompt([&](wxWindow*, const wxString&, const wxString&) {
            return std::optional<wxString>(chosen);
        });
        ASSERT_TRUE(send(*sample.view, viewcmd::SaveFormattedXml));
        EXPECT_TRUE(wxFileName::FileExists(chosen)) << name;
        EXPECT_FALSE(wxFileName::FileExists(chosen + ".xml")) << name;
    }
}

TEST(ToolsAndSchedule, ToolsInsertItemsZoomAndScheduleNow)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    ProjectView& view = *sample.view;
    select(view, {"A1010"});
    // Insert > Text keeps the selection and presses the toolbar's tool.
    ASSERT_TRUE(send(view, viewcmd::ShowNetwork));
    // Selected again after the switch to the network, so the count below does not depend on what
    // the switch leaves selected.
    select(view, {"A1010"});
    ASSERT_TRUE(send(view, viewcmd::InsertText));
    EXPECT_EQ(view.currentTool(), 2);
    EXPECT_EQ(selected(view).size(), 1u);
    wxToolBar* tools = shell.app().mainFrame()->GetToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->GetToolState(viewcmd::ToolDrawText));
    ASSERT_TRUE(send(view, viewcmd::InsertImage));
    EXPECT_EQ(view.currentTool(), 3);
    // The toolbar's tools clear the selection.
    ASSERT_TRUE(send(view, viewcmd::ToolEdit));
    EXPECT_EQ(view.currentTool(), 0);
    EXPECT_TRUE(selected(view).empty());

    const double zoom = view.getZoom();
    ASSERT_TRUE(send(view, viewcmd::ZoomOut));
    // One step out divides the zoom by 1.5, so 1.5 would become 1.0.
    EXPECT_DOUBLE_EQ(view.getZoom(), zoom / 1.5);

    // Schedule Now reschedules and marks the document changed.
    sample.document->Modify(false);
    std::vector<int> steps;
    // The observer writes to the local `steps`, so it is taken off again before the test ends.
    view.setUpdateObserver([&steps](int bit) { steps.push_back(bit); });
    ASSERT_TRUE(send(view, viewcmd::ScheduleNow));
    view.setUpdateObserver(nullptr);
    ASSERT_FALSE(steps.empty());
    // Only the first reported step is fixed; the ones after it may vary without failing the test.
    EXPECT_EQ(steps.front(), 0x2);
    EXPECT_TRUE(sample.document->IsModified());
    // Auto Scheduling flips its check, twice back to off.
    ASSERT_TRUE(send(view, viewcmd::AutoScheduling));
    EXPECT_TRUE(view.autoScheduling());
    // The menu's check must follow the view's state, so both are read after the command.
    EXPECT_TRUE(view.menuBar()->IsChecked(viewcmd::AutoScheduling));
    ASSERT_TRUE(send(view, viewcmd::AutoScheduling));
    EXPECT_FALSE(view.autoScheduling());
    view.activeLayout()->setModified(false);
}

}  // namespace

}  // namespace findreplacetest
