// The storepoint dialogs from the Schedule menu: creating a clone or a
// blank storepoint, the manager's delete, rename, make active, the
// track-newest box and the import of storepoints from a saved project file
// and from a file that cannot be read.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/ffile.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "dialogtesting.h"
#include "dialogs/createstorepoint.h"
#include "dialogs/deletestorepointdlg.h"
#include "dialogs/importstorepointsdlg.h"
#include "dialogs/managestorepointsdlg.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/checkedlistctrl.h"

namespace storepointdialogstest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using mgmt::Opened;

namespace {

// Opens the storepoint dialogs by their menu commands, works them with scripted steps and then
// checks the project's storepoints, the layout and the modified flags. Each test builds a
// ModalScript before calling openMenu, with one step for each dialog in the order they open.
// openMenu comes back when the dialogs have closed, so results are read after it. The steps
// capture the test's locals by reference, so those locals and the script must live until then.
void openMenu(Opened& o, int id)
{
    dialogtest::sendMenu(*o.view->getFrameWindow(), id);
    dialogtest::pump();
}

}  // namespace

TEST(CreateStorepointDialog, ProposesTheNextNameAndClonesTheChosenStorepoint)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    const StorepointPtr shown = o.project->shownStorepoint();
    // With numbers 3 and 4 in use the dialog proposes 5. Counting the two storepoints and adding
    // one would give 3, a name already taken.
    shown->setName("Storepoint 3");
    // Tracking is switched off before the second storepoint is added, so that the layout stays on
    // the first one; the assertion below makes sure of it.
    o.project->activeLayout()->setTrackNewest(false);
    mgmt::addStorepoint(*o.project, "Storepoint 4", ptime(date(2024, 3, 1), hours(9)));
    // Adding the storepoint may have marked the layout, so the flag is cleared here; if it is set
    // at the end, the dialog did it.
    o.project->activeLayout()->setModified(false);
    ASSERT_EQ(o.project->shownStorepoint(), shown);

    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& create = dynamic_cast<CreateStorepoint&>(dialog);
        EXPECT_EQ(create.nameField()->GetValue(), "Storepoint 5");
        EXPECT_EQ(create.selectedStorepoint(), shown);
        EXPECT_TRUE(create.createButton()->IsEnabled());
        // An empty name, or cloning without a row, cannot be created.
        create.nameField()->SetValue("");
        // Setting the text sends a text event, so the button follows by itself. After the row
        // selections further down the test calls updateCreateButton() instead.
        EXPECT_FALSE(create.createButton()->IsEnabled());
        create.nameField()->SetValue("Update 1");
        // Row -1 stands for no row, which leaves a clone without a source although the name is now
        // valid.
        mgmt::selectRow(*create.list(), -1);
        create.updateCreateButton();
        EXPECT_FALSE(create.createButton()->IsEnabled());
        // A blank storepoint needs no source, so the missing row no longer counts and the list is
        // switched off.
        dialogtest::click(create.blankButton());
        EXPECT_TRUE(create.createButton()->IsEnabled());
        EXPECT_FALSE(create.list()->IsEnabled());
        // Going back to cloning makes the row matter again. The button must be judged afresh on
        // each switch and not keep its last state.
        dialogtest::click(create.cloneButton());
        EXPECT_FALSE(create.createButton()->IsEnabled());
        mgmt::selectRow(*create.list(), mgmt::rowOf(*create.list(), "Storepoint 3"));
        create.updateCreateButton();
        // A failed assertion inside a step returns from the step only; the test body goes on after
        // openMenu.
        ASSERT_TRUE(create.createButton()->IsEnabled());
        qvtest::saveScreenshot(create, "createstorepoint.png");
        qvtest::pressButton(create, wxID_OK);
    }});
    openMenu(o, viewcmd::CreateStorepoint);

    EXPECT_EQ(script.shown(), 1u);
    // The three are the original, "Storepoint 4" and the clone.
    ASSERT_EQ(o.project->storepointSet().size(), 3u);
    // The layout moves to the new storepoint even though tracking the newest is off.
    const StorepointPtr made = o.project->shownStorepoint();
    ASSERT_NE(made, shown);
    EXPECT_EQ(made->getName(), "Update 1");
    // A clone names its source as its parent but has an identifier of its own; a blank storepoint
    // has a nil parent instead.
    EXPECT_EQ(made->parentIdentifier, shown->identifier);
    EXPECT_NE(made->identifier, shown->identifier);
    EXPECT_EQ(made->activityManager()->activityCount(), shown->activityManager()->activityCount());
    EXPECT_TRUE(o.project->activeLayout()->isModified());
    // A clone is a change of the project as a blank storepoint is: marked,
    // with Save offered.
    EXPECT_TRUE(o.document->IsModified());
}

TEST(CreateStorepointDialog, BlankStorepointStartsOnTheNextWorkDayOfItsCalendar)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    const StorepointPtr shown = o.project->shownStorepoint();
    // A date without a time means midnight. On the "5 Day" calendar the 9th and 10th are a
    // weekend, so the start has to move on to Monday the 11th.
    shown->setProjectStart(ptime(date(2024, 3, 9)));  // a Saturday

    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& create = dynamic_cast<CreateStorepoint&>(dialog);
        EXPECT_EQ(create.calendarChoice()->GetStringSelection(), "7 Day");
        // The calendar can be chosen for a blank storepoint only, so the choice stays off until
        // the blank button is clicked.
        EXPECT_FALSE(create.calendarChoice()->IsEnabled());
        dialogtest::click(create.blankButton());
        EXPECT_TRUE(create.calendarChoice()->IsEnabled());
        // Selecting from code sends no event, so the dialog has to read the calendar when OK is
        // pressed.
        create.calendarChoice()->SetStringSelection("5 Day");
        create.nameField()->SetValue("Fresh");
        qvtest::pressButton(create, wxID_OK);
    }});
    openMenu(o, viewcmd::CreateStorepoint);

    const StorepointPtr made = o.project->shownStorepoint();
    ASSERT_EQ(made->getName(), "Fresh");
    EXPECT_TRUE(made->parentIdentifier.is_nil());
    EXPECT_EQ(made->projectStart().date(), date(2024, 3, 11));  // Monday
    // Both data dates follow the start after it has moved to Monday, not the Saturday it was taken
    // from.
    EXPECT_EQ(made->dataDate, made->projectStart());
    EXPECT_EQ(made->proposedDataDate, made->projectStart());
    EXPECT_EQ(made->activityManager()->getDefaultCalendar()->getName(), "5 Day");
    // Blank does not mean without activities: one with the id "10" is there.
    EXPECT_NE(made->activityManager()->findActivity("10"), nullptr);
    EXPECT_TRUE(o.document->IsModified());
}

TEST(CreateStorepointDialog, CancelChangesNothing)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    o.project->activeLayout()->setModified(false);
    qvtest::ModalScript script({[](wxDialog& dialog) {
        auto& create = dynamic_cast<CreateStorepoint&>(dialog);
        // A name is typed first, so that Cancel has an edit to drop.
        create.nameField()->SetValue("Other");
        qvtest::pressButton(create, wxID_CANCEL);
    }});
    openMenu(o, viewcmd::CreateStorepoint);
    EXPECT_EQ(o.project->storepointSet().size(), 1u);
    EXPECT_FALSE(o.document->IsModified());
    EXPECT_FALSE(o.project->activeLayout()->isModified());
}

TEST(ManageStorepoints, DeleteRenameMakeActiveAndTrackNewest)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    const StorepointPtr first = o.project->shownStorepoint();
    // Dated 1 March, this storepoint stays the newest although "Older", of 1 February, is added
    // after it. The list order and the tracking check both rest on these two dates.
    first->creationTime() = ptime(date(2024, 3, 1), hours(8));
    LayoutData& layout = *o.project->activeLayout();
    layout.setTrackNewest(false);
    const StorepointPtr older = mgmt::addStorepoint(*o.project, "Older", ptime(date(2024, 2, 1)));
    ASSERT_EQ(o.project->shownStorepoint(), first);

    // The second step runs inside the first: pressing Delete opens the confirmation, and the
    // manager's step goes on only when that has closed.
    qvtest::ModalScript script({
        [&](wxDialog& dialog) {
            auto& manager = dynamic_cast<ManageStorepointsDlg&>(dialog);
            wxListView& list = *manager.list();
            ASSERT_EQ(list.GetItemCount(), 2);
            // Creation order, oldest first; the shown storepoint is green.
            EXPECT_EQ(list.GetItemText(0), "Older");
            // Row 1 is the storepoint of 1 March, which the layout shows.
            EXPECT_EQ(list.GetItemBackgroundColour(1), wxColour(240, 255, 240));
            // Checked while the test has not yet selected a row.
            EXPECT_FALSE(manager.deleteButton()->IsEnabled());
            EXPECT_FALSE(manager.trackNewestBox()->GetValue());

            // Renaming: empty is refused, blanks are accepted as typed.
            mgmt::selectRow(list, 0);
            // The test refreshes the buttons itself after choosing a row, so the checks do not
            // depend on selection events arriving.
            manager.updateButtons();
            EXPECT_TRUE(manager.makeActiveButton()->IsEnabled());
            mgmt::endLabelEdit(list, "");
            EXPECT_EQ(older->getName(), "Older");
            mgmt::selectRow(list, 0);
            mgmt::endLabelEdit(list, "  ");
            EXPECT_EQ(older->getName(), "  ");
            EXPECT_TRUE(o.document->IsModified());
            // The flag is cleared after each checked action, so that the next check sees only what
            // the next action did.
            o.document->Modify(false);

            // Make Active on the other row: the layout shows it.
            mgmt::selectRow(list, mgmt::rowOf(list, "  "));
            // The layout's flag is cleared as well, because Make Active must mark both the layout
            // and the document.
            layout.setModified(false);
            qvtest::pressButton(manager, 10007);
            EXPECT_EQ(o.project->shownStorepoint(), older);
            EXPECT_TRUE(layout.isModified());
            // The layout, and the file with it, shows another storepoint.
            EXPECT_TRUE(o.document->IsModified());
            o.document->Modify(false);

            // Track newest: the newest becomes the shown one at once and Make
            // Active is no longer offered.
            dialogtest::click(manager.trackNewestBox());
            // 1 March is later than 1 February, so the layout goes back to the first storepoint as
            // soon as the box is ticked.
            EXPECT_EQ(o.project->shownStorepoint(), first);
            EXPECT_TRUE(o.document->IsModified());
            // Row 0 is again a storepoint that is not shown, the case in which Make Active was
            // offered earlier. Only the tracking differs now.
            mgmt::selectRow(list, 0);
            manager.updateButtons();
            EXPECT_FALSE(manager.makeActiveButton()->IsEnabled());

            // Delete the shown storepoint after confirming.
            mgmt::selectRow(list, mgmt::rowOf(list, first->getName()));
            manager.updateButtons();
            ASSERT_TRUE(manager.deleteButton()->IsEnabled());
            qvtest::pressButton(manager, 10003);
            // The press returns after the confirmation has been answered, so the row is already
            // gone here.
            EXPECT_EQ(list.GetItemCount(), 1);
            // No updateButtons() call comes before these checks; the dialog has to bring its
            // buttons up to date after a deletion.
            EXPECT_FALSE(manager.deleteButton()->IsEnabled());
            EXPECT_FALSE(manager.renameButton()->IsEnabled());
            dialogtest::pump();  // the list lays its rows out when idle
            qvtest::saveScreenshot(manager, "managestorepoints.png");
            qvtest::pressButton(manager, wxID_OK);
        },
        [&](wxDialog& dialog) {
            auto& confirm = dynamic_cast<DeleteStorepointDlg&>(dialog);
            // The confirmation must name the storepoint about to go, as its row in the list is the
            // only other sign of which one is meant.
            EXPECT_EQ(confirm.nameLabel()->GetLabel(), first->getName());
            qvtest::saveScreenshot(confirm, "deletestorepoint.png");
            qvtest::pressButton(confirm, wxID_OK);
        },
    });
    openMenu(o, viewcmd::ManageStorepoints);
    EXPECT_EQ(script.shown(), 2u);
    EXPECT_EQ(o.project->storepointSet().size(), 1u);
    // The deleted storepoint was the shown one, so the layout must pass to the one that is left.
    EXPECT_EQ(o.project->shownStorepoint(), older);
    // The layout's comparisons must not go on naming a deleted storepoint: the single entry left
    // refers to the survivor.
    ASSERT_EQ(layout.comparisonCount(), 1u);
    EXPECT_EQ(layout.comparisons()[0].storepoint, older);
    EXPECT_TRUE(o.document->IsModified());
}

TEST(ManageStorepoints, ImportsParentAndChildWithFreshIdentities)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    qvtest::TempDir folder;
    const wxString path = folder.at("Tower.qvx");
    boost::uuids::uuid baseId, childId;
    ASSERT_TRUE(mgmt::saveProject(path, [&](ProjectData& other) {
        other.setTitle("Tower");
        const StorepointPtr base = mgmt::addStorepoint(other, "Base", ptime(date(2023, 1, 2)));
        // The child is made from the base, so the saved file holds a parent link that the import
        // has to carry over.
        const StorepointPtr child = other.createChildStorepoint("Update", base);
        child->creationTime() = ptime(date(2023, 2, 1));
        // The identifiers are copied out while the other project is at hand; the checks at the end
        // need them.
        baseId = base->identifier;
        childId = child->identifier;
    }));
    // Answers the file choice that Import asks for, so it must be in place before the menu opens
    // and last until openMenu returns.
    mgmt::ChooseFile answer(path);

    // Import opens its dialog from within the first step, so the second step runs in the middle of
    // it. The OK on the manager follows once the import dialog has closed.
    qvtest::ModalScript script({
        [&](wxDialog& dialog) {
            qvtest::pressButton(dialog, 10005);  // Import
            qvtest::pressButton(dialog, wxID_OK);
        },
        [&](wxDialog& dialog) {
            auto& import = dynamic_cast<ImportStorepointsDlg&>(dialog);
            EXPECT_EQ(import.titleLabel()->GetLabel(), "Tower");
            EXPECT_EQ(import.fileLabel()->GetLabel(), "Tower.qvx");
            CheckedListCtrl& list = *import.list();
            ASSERT_EQ(list.GetItemCount(), 2);
            // Nothing is ticked yet, so there is nothing to import.
            EXPECT_FALSE(import.importButton()->IsEnabled());
            list.Check(0);
            list.Check(1);
            import.updateImportButton();
            EXPECT_TRUE(import.importButton()->IsEnabled());
            // Ticks survive a re-sort.
            import.fillList();
            EXPECT_EQ(import.checkedStorepoints().size(), 2u);
            qvtest::saveScreenshot(import, "importstorepoints.png");
            qvtest::pressButton(import, wxID_OK);
        },
    });
    openMenu(o, viewcmd::ManageStorepoints);
    // A question or warning beyond the two scripted dialogs would be counted here.
    EXPECT_EQ(script.unexpected(), 0u);
    ASSERT_EQ(o.project->storepointSet().size(), 3u);
    StorepointPtr base, child;
    // The storepoints are looked up by name, so the test does not rely on their order in the set.
    for (const StorepointPtr& s : o.project->storepointSet()) {
        if (s->getName() == "Base")
            base = s;
        if (s->getName() == "Update")
            child = s;
    }
    // Both must be found before the checks below follow the pointers.
    ASSERT_TRUE(base && child);
    EXPECT_NE(base->identifier, baseId);
    EXPECT_NE(child->identifier, childId);
    EXPECT_TRUE(base->parentIdentifier.is_nil());
    // As both identifiers are new, the parent link has to be rewritten with them. Left at the
    // saved value it would match no storepoint in this project.
    EXPECT_EQ(child->parentIdentifier, base->identifier);
    // An imported storepoint must belong to the project that took it in, not to the one it was
    // read into. The cast brings both sides to the same pointer type.
    EXPECT_EQ(child->project(), static_cast<ProjectContext*>(o.project));
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_TRUE(shell.notifier.messages().empty());
}

TEST(ManageStorepoints, AFileThatCannotBeReadIsReportedAndAddsNothing)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    qvtest::TempDir folder;
    const wxString path = folder.at("broken.qvx");
    {
        // The inner block closes the file before the dialog reads it, so the text is on disk by
        // then. After the header line it breaks off in the middle of a tag, which no XML parser
        // accepts as complete.
        wxFFile file(path, "w");
        file.Write("QVX!!!!|VERSION=9.9.9|COMPRESSION=none|!!!!XVQ\n<project><storep");
    }
    mgmt::ChooseFile answer(path);
    // One step is enough: the failed import returns to this step, which then closes the manager.
    // An import dialog would raise the count checked below to 2.
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        qvtest::pressButton(dialog, 10005);
        qvtest::pressButton(dialog, wxID_OK);
    }});
    openMenu(o, viewcmd::ManageStorepoints);
    // No import dialog was offered.
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(o.project->storepointSet().size(), 1u);
    // One failure gives exactly one message, and it has to name the file.
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(shell.notifier.messages()[0].message.Contains("broken.qvx"));
    EXPECT_FALSE(o.document->IsModified());
}

TEST(ManageStorepoints, ColumnClicksSortAscendingAndTiesKeepCreationOrder)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    o.project->activeLayout()->setTrackNewest(false);
    o.project->shownStorepoint()->setName("b");
    // The dates run against the order of adding: "b" on the 5th, the two "Same" on the 4th and
    // 3rd, "a" on the 2nd. Creation order is thus a, Same, Same, b, and differs from the order by
    // name.
    o.project->shownStorepoint()->creationTime() = ptime(date(2024, 1, 5));
    const StorepointPtr newer = mgmt::addStorepoint(*o.project, "Same", ptime(date(2024, 1, 4)));
    const StorepointPtr older = mgmt::addStorepoint(*o.project, "Same", ptime(date(2024, 1, 3)));
    mgmt::addStorepoint(*o.project, "a", ptime(date(2024, 1, 2)));
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& manager = dynamic_cast<ManageStorepointsDlg&>(dialog);
        wxListView& list = *manager.list();
        // The list is read anew on each call, so the same helper serves before and after the
        // clicks.
        const auto rows = [&] {
            std::vector<wxString> out;
            for (long i = 0; i < list.GetItemCount(); ++i)
                out.push_back(list.GetItemText(i));
            return out;
        };
        EXPECT_EQ(rows(), (std::vector<wxString>{"a", "Same", "Same", "b"}));
        // The column is clicked twice because a second click must not turn the order round; the
        // result is still ascending.
        for (int click = 0; click < 2; ++click) {
            wxListEvent event(wxEVT_LIST_COL_CLICK, list.GetId());
            // The event is made by hand and passed straight to the handler, so the column has to
            // be filled in; 0 is the one with the names.
            event.m_col = 0;
            manager.onColumnClick(event);
        }
        // Upper case first, bytes compared; the older "Same" first.
        EXPECT_EQ(rows(), (std::vector<wxString>{"Same", "Same", "a", "b"}));
        // The two names are equal, so the rows are told apart by their item data: the storepoint
        // of 3 January must precede that of the 4th.
        EXPECT_EQ(storepointAt(*o.project, list.GetItemData(0)), older);
        EXPECT_EQ(storepointAt(*o.project, list.GetItemData(1)), newer);
        qvtest::pressButton(manager, wxID_OK);
    }});
    openMenu(o, viewcmd::ManageStorepoints);
    EXPECT_EQ(script.shown(), 1u);
}

}  // namespace storepointdialogstest
