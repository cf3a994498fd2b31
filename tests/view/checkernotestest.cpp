// The project view's balloon notes in the project's list (run under xvfb):
// a note equal to one listed is refused, and a checker note names its
// activity, so deleting the activity and undoing it leaves the note
// pointing at the activity the schedule holds now, never at freed memory.
#include <functional>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include "app/projectdocument.h"
#include "menufixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "view/projectview.h"
#include "view/viewballoonnotes.h"
#include "view/viewcommandids.h"

namespace checkernotestest {

namespace {

using pvtest::ViewShell;

constexpr int32_t kExplain = 0x2000;

TEST(CheckerNotes, ANoteEqualToAListedOneIsRefused)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(5);
    ProjectView& view = *ViewShell::viewOf(document);
    BalloonNoteList& notes = document->getProject()->balloonNotes();
    const auto storepoint = view.shownStorepoint();
    const Relationship a2a3 = ViewShell::scheduleOf(document).findActivity("A2")->successors().front();

    const struct {
        std::function<std::unique_ptr<BalloonNote>()> make;
        bool added;
    } cases[] = {
        {[&] { return std::make_unique<ViewCpmNote>(storepoint, "A3", 2, kExplain); }, true},
        {[&] { return std::make_unique<ViewCpmNote>(storepoint, "A3", 2, kExplain); }, false},
        {[&] { return std::make_unique<ViewCpmNote>(storepoint, "A3", 3, kExplain); }, true},
        {[&] { return std::make_unique<ViewCpmNote>(storepoint, "A4", 2, kExplain); }, true},
        // The same finding offering other buttons reports something else.
        {[&] { return std::make_unique<ViewCpmNote>(storepoint, "A3", 2, 0); }, true},
        {[&] { return std::make_unique<ViewLoopNote>(storepoint, a2a3, false); }, true},
        {[&] { return std::make_unique<ViewLoopNote>(storepoint, a2a3, true); }, false},
    };
    std::size_t expected = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::unique_ptr<BalloonNote> note = cases[i].make();
        EXPECT_EQ(notes.addUnique(note), cases[i].added) << i;
        EXPECT_EQ(note != nullptr, !cases[i].added) << i;
        expected += cases[i].added ? 1 : 0;
        EXPECT_EQ(notes.size(), expected) << i;
    }
}

TEST(CheckerNotes, ANoteFollowsItsActivityThroughDeletionAndUndo)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(5);
    ProjectView& view = *ViewShell::viewOf(document);
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    BalloonNoteList& notes = document->getProject()->balloonNotes();
    std::unique_ptr<BalloonNote> made =
        std::make_unique<ViewCpmNote>(view.shownStorepoint(), "A3", 4, 0);
    auto* note = static_cast<ViewCpmNote*>(made.get());
    ASSERT_TRUE(notes.addUnique(made));
    EXPECT_EQ(note->currentActivity(), schedule.findActivity("A3"));

    // The user deletes A3 (and answers Yes), then undoes it.
    menutest::select(view, {"A3"});
    shell.notifier.scriptAnswers({wxYES});
    ASSERT_TRUE(menutest::send(view, viewcmd::Delete));
    ASSERT_FALSE(schedule.findActivity("A3"));
    EXPECT_EQ(note->currentActivity(), nullptr);
    EXPECT_FALSE(note->isBalloonPlaced());
    ASSERT_TRUE(menutest::send(view, wxID_UNDO));
    ASSERT_TRUE(schedule.findActivity("A3"));
    EXPECT_EQ(note->currentActivity(), schedule.findActivity("A3"));
    EXPECT_EQ(note->activityId(), "A3");
    // Still the same note as one made now for the restored activity.
    std::unique_ptr<BalloonNote> again =
        std::make_unique<ViewCpmNote>(view.shownStorepoint(), "A3", 4, 0);
    EXPECT_FALSE(notes.addUnique(again));
    view.updateViews(0x180c);
    pvtest::pump();
}

}  // namespace

}  // namespace checkernotestest
