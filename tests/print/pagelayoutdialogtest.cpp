// The Page Layout dialog opened from File > Page Layout: it edits a copy of
// the active layout's page settings, OK puts them in place as one undoable
// change and marks the document modified, Cancel changes nothing (except
// that a layout never given page settings gets the defaults at once).
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/file.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "dialogs/dialoghooks.h"
#include "dialogs/pagelayoutdlg.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "print/printcommands.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace pagelayoutdialogtest {

namespace {

// A view shell with the program's own dialog and print hooks installed, so that menu commands open
// the real dialogs. Its date, 4 March 2024, is the day the tests expect "Today" to show.
class DialogShell : public pvtest::ViewShell {
public:
    DialogShell()
        : ViewShell(Options{boost::gregorian::date(2024, 3, 4), false, [](ShellHooks& hooks) {
                                // The fixture answers New Project itself.
                                const auto askNewProject = hooks.askNewProject;
                                // The fixture's askNewProject is copied before the two installs
                                // and put back after them, so neither can replace it. The tests'
                                // newProject() calls come after this setup.
                                installDialogHooks(hooks);
                                installPrintHooks(hooks);
                                hooks.askNewProject = askNewProject;
                            }})
    {
    }
};

// Finds a control by its id. T must be the window's class or a base of it: the cast gives null for
// a wrong type as well as for a missing window, and the failure prints the id.
template <class T>
T& control(wxWindow& dialog, int id)
{
    T* found = dynamic_cast<T*>(dialog.FindWindow(id));
    EXPECT_NE(found, nullptr) << id;
    return *found;
}

// Picks a list entry as a user would. SetSelection alone sends no event, so the choice event is
// built by hand and processed at once; handlers have run by the time this returns, and callers can
// check the dialog's reaction on the next line.
void choose(wxWindow& dialog, int id, int index)
{
    auto& choice = control<wxChoice>(dialog, id);
    choice.SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(&choice);
    event.SetInt(index);
    choice.GetEventHandler()->ProcessEvent(event);
}

// Sends the menu command straight to the view. The dialog is modal, so a test must set up its
// ModalScript before calling this; the script's work is done when the call returns, and the pump
// then handles events still pending.
void openPageLayout(ProjectView& view)
{
    wxCommandEvent event(wxEVT_MENU, viewcmd::PageLayout);
    view.ProcessEvent(event);
    pvtest::pump();
}

TEST(PageLayoutDialog, CancelStillStoresTheDefaultsOfANewLayout)
{
    DialogShell shell;
    ProjectDocument* document = shell.newProject(3);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    LayoutData& layout = *view.activeLayout();
    // Both flags are cleared here, after the project is made, so that a flag found set at the end
    // could only come from the dialog.
    layout.setModified(false);
    document->Modify(false);
    ASSERT_FALSE(layout.pageLayout().isSetUp());
    ASSERT_TRUE(view.servesCommand(viewcmd::PageLayout));

    qvtest::ModalScript script({[](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Page Layout");
        // The defaults carry the program's logo as the second logo, shown
        // at 170 pixels on its longer side (240 by 64 drawn).
        auto& page = dynamic_cast<PageLayout&>(dialog);
        // The shorter side is scaled by the same factor: 64 * 170 / 240 is 45.3, cut to 45.
        EXPECT_EQ(page.logoPreview(2).GetSize(), wxSize(170, 45));
        EXPECT_TRUE(dialog.FindWindow(PageLayout::ID_PREVIEW2)->IsShown());
        qvtest::saveScreenshot(dialog, "page-layout-dialog-default-logo");
        // An edit that Cancel must drop: the stored value is checked to be 1 below, which tells
        // the defaults apart from what the controls held.
        control<wxSpinCtrl>(dialog, PageLayout::ID_FIT).SetValue(4);
        qvtest::pressButton(dialog, wxID_CANCEL);
    }});
    openPageLayout(view);
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_TRUE(layout.pageLayout().isSetUp());
    // The defaults are what a save would write anyway: nothing to save.
    EXPECT_FALSE(layout.isModified());
    EXPECT_EQ(layout.pageLayout().fitPages, 1);
    EXPECT_EQ(layout.pageLayout().footerPages, PageLayoutSettings::AllPages);
    EXPECT_EQ(layout.pageLayout().description, view.project()->title());
    EXPECT_TRUE(layout.pageLayout().logo2.IsOk());
    EXPECT_FALSE(document->IsModified());
}

TEST(PageLayoutDialog, OkStoresTheControlsAsOneUndoableChange)
{
    DialogShell shell;
    ProjectDocument* document = shell.newProject(3);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    LayoutData& layout = *view.activeLayout();
    PageLayoutSettings stored;
    // The text given to reset becomes the description, which is how Undo is recognised further
    // down.
    stored.reset("Old");
    stored.coverSheet = true;
    layout.setPageLayout(stored);
    // Cleared after the settings are stored, so that the modified check below answers for OK
    // alone.
    document->Modify(false);

    qvtest::ModalScript script({[](wxDialog& dialog) {
        // Setting a spin control or a radio box in code sends no event, so these values can reach
        // the layout only by being read from the controls.
        control<wxSpinCtrl>(dialog, PageLayout::ID_FIT).SetValue(3);
        control<wxSpinCtrl>(dialog, PageLayout::ID_SCALE).SetValue(150);
        control<wxSpinCtrl>(dialog, PageLayout::ID_BUFFER).SetValue(2);
        control<wxRadioBox>(dialog, PageLayout::ID_LOCATION).SetSelection(1);
        control<wxRadioBox>(dialog, PageLayout::ID_PAGES).SetSelection(1);
        control<wxTextCtrl>(dialog, PageLayout::ID_DESCRIPTION).SetValue("Issued for review");
        // "Today" shows the clock's day in the read-only text.
        choose(dialog, PageLayout::ID_START, 2);
        EXPECT_EQ(control<wxTextCtrl>(dialog, PageLayout::ID_START_TEXT).GetValue(),
                  "03/04/2024");
        // "<custom>" swaps the text for the date picker.
        choose(dialog, PageLayout::ID_FINISH, 3);
        // Finish shows either the text or the picker, so both are checked: one shown, the other
        // hidden.
        EXPECT_TRUE(control<wxDatePickerCtrl>(dialog, PageLayout::ID_FINISH_DATE).IsShown());
        EXPECT_FALSE(control<wxTextCtrl>(dialog, PageLayout::ID_FINISH_TEXT).IsShown());
        qvtest::saveScreenshot(dialog, "page-layout-dialog.png");
        qvtest::pressButton(dialog, wxID_OK);
    }});
    openPageLayout(view);
    ASSERT_EQ(script.shown(), 1u);
    const PageLayoutSettings& now = layout.pageLayout();
    EXPECT_EQ(now.fitPages, 3);
    EXPECT_EQ(now.userScale, 150);
    EXPECT_EQ(now.buffer, 2);
    // The radio boxes' positions match the stored values: entry 1 of Location is FooterRight and
    // entry 1 of Pages is LastPage.
    EXPECT_EQ(now.footerLocation, PageLayoutSettings::FooterRight);
    EXPECT_EQ(now.footerPages, PageLayoutSettings::LastPage);
    EXPECT_EQ(now.description, "Issued for review");
    // The list positions 2 and 3 chosen in the script come back as these named choices.
    EXPECT_EQ(now.rangeStartChoice, TodayChoice);
    EXPECT_EQ(now.rangeFinishChoice, CustomChoice);
    EXPECT_TRUE(now.coverSheet) << "the cover-sheet flag passes through";
    EXPECT_TRUE(document->IsModified());

    // A single Undo has to bring back the fit and the description together, which shows that all
    // the edits went in as one command.
    document->GetCommandProcessor()->Undo();
    EXPECT_EQ(layout.pageLayout().fitPages, 1);
    EXPECT_EQ(layout.pageLayout().description, "Old");
    document->GetCommandProcessor()->Redo();
    EXPECT_EQ(layout.pageLayout().fitPages, 3);
}

// The two choices are stored crosswise, the project's finish as the start and its start as the
// finish, since neither list offers the other's entry.
TEST(PageLayoutDialog, StoredChoicesTheListsLackOpenAsCustom)
{
    DialogShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    PageLayoutSettings stored;
    stored.reset("T");
    stored.rangeStartChoice = ProjectFinishChoice;
    stored.rangeFinishChoice = ProjectStartChoice;
    view.activeLayout()->setPageLayout(stored);
    // Built directly and never shown modally, so no script is needed. The settings must be in the
    // layout before this line, because the checks read what the constructor put in the controls.
    PageLayout dialog(&view, view.getFrameWindow());
    EXPECT_EQ(control<wxChoice>(dialog, PageLayout::ID_START).GetStringSelection(), "<custom>");
    EXPECT_EQ(control<wxChoice>(dialog, PageLayout::ID_FINISH).GetStringSelection(), "<custom>");
    EXPECT_TRUE(control<wxDatePickerCtrl>(dialog, PageLayout::ID_START_DATE).IsShown());
}

TEST(PageLayoutDialog, LogosPreviewAtTheirLongerSideAndClear)
{
    DialogShell shell;
    ProjectDocument* document = shell.newProject(3);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    PageLayoutSettings stored;
    stored.reset("T");
    view.activeLayout()->setPageLayout(stored);
    qvtest::TempDir dir;
    const wxString wide = dir.at("wide.png");
    const wxString tall = dir.at("tall.png");
    const wxString junk = dir.at("junk.png");
    ASSERT_TRUE(wxImage(340, 100).SaveFile(wide, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxImage(100, 400).SaveFile(tall, wxBITMAP_TYPE_PNG));
    {
        // The block closes the file at its end, so the text is written out before loadLogo reads
        // it.
        wxFile file(junk, wxFile::write);
        file.Write("not an image");
    }

    PageLayout dialog(&view, view.getFrameWindow());
    ASSERT_TRUE(dialog.loadLogo(1, wide));
    // The factor is 170 / 340, one half, so 340 by 100 becomes 170 by 50.
    EXPECT_EQ(dialog.logoPreview(1).GetSize(), wxSize(170, 50));
    ASSERT_TRUE(dialog.loadLogo(2, tall));
    // Here the height is the longer side: 100 * 170 / 400 is 42.5, and the fraction is dropped to
    // give 42.
    EXPECT_EQ(dialog.logoPreview(2).GetSize(), wxSize(42, 170));
    EXPECT_TRUE(dialog.FindWindow(PageLayout::ID_CLEAR2)->IsShown());

    // Emptied first, so that the single message counted below belongs to the failed load.
    shell.notifier.clear();
    // A failed load doesn't keep the logo that was there: the tall picture's preview goes, and
    // after OK the second logo is empty too.
    EXPECT_FALSE(dialog.loadLogo(2, junk));
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "Could not load image for display");
    EXPECT_FALSE(dialog.FindWindow(PageLayout::ID_PREVIEW2)->IsShown());

    qvtest::pressButton(dialog, PageLayout::ID_CLEAR1);
    EXPECT_FALSE(dialog.FindWindow(PageLayout::ID_PREVIEW1)->IsShown());
    // The dialog isn't running modally, so OK is sent to it as an event. It is handled before the
    // call returns, and the layout can be read right after.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.ProcessWindowEvent(ok);
    const PageLayoutSettings& now = view.activeLayout()->pageLayout();
    // The first logo is empty because of the Clear button, the second because of the failed load;
    // in both, path and picture go together.
    EXPECT_TRUE(now.logo1Path.empty());
    EXPECT_FALSE(now.logo1.IsOk());
    EXPECT_TRUE(now.logo2Path.empty());
    EXPECT_FALSE(now.logo2.IsOk());
}

}  // namespace

}  // namespace pagelayoutdialogtest
