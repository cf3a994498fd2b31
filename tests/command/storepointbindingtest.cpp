// Commands stay with the storepoint they were made in: undone and redone
// after the view moved to another storepoint holding the same identifiers,
// they change the first one and leave the one shown alone. And Cancel
// Update on a project opened in the middle of an update, where the history
// holds no Begin Update to undo, gives back the storepoints and layouts the
// file held before Begin Update, as far as the file keeps them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "base/clock.h"
#include "bundlesource.h"
#include "command/activitycreatecommands.h"
#include "command/activitydeletecommand.h"
#include "command/activitymanipcommand.h"
#include "command/pasteactivitycommand.h"
#include "command/relationshipcommands.h"
#include "command/updatecommands.h"
#include "commandfixture.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "tempdir.h"
#include "updateshape.h"

namespace storepointbindingtest {

namespace {

using qvtest::CommandTest;
using R = Relationship;

class BoundCommands : public CommandTest {
protected:
    BoundCommands()
    {
        for (const char* id : {"A", "B", "C", "D", "E"})
            add(id);
        link("D", "E");
        link("A", "E");
        first = view.shown;
        second = view.addStorepoint("Storepoint 2");
    }

    // Every kind of command, submitted in the first storepoint.
    void submitOneOfEach()
    {
        ASSERT_TRUE(processor.Submit(
            new ActivityCreateCommand(values("N", 3), view.document.get(), &view)));
        ASSERT_TRUE(processor.Submit(new CreateRelatedActivityCommand(
            values("M", 2), {IndirectRelationship(R::FinishToStart, "M", "C", {0, schedule::Day})},
            &view)));
        Activity changed = *manager().findActivity("B");
        changed.setDescription("Changed in storepoint 1");
        auto* change = new ActivityManipCommand(*manager().findActivity("B"), &view);
        change->setChangedActivity(changed);
        ASSERT_TRUE(processor.Submit(change));
        ASSERT_TRUE(
            processor.Submit(new RelationshipCreateCommand({relationship("A", "B")}, &view, true)));
        ASSERT_TRUE(processor.Submit(new RelationshipManipCommand(
            relationship("A", "E"), relationship("A", "E", R::StartToStart, 1), &view)));
        ASSERT_TRUE(processor.Submit(new BulkRelationshipManipCommand(
            &view, {{relationship("D", "E"), relationship("D", "E", R::FinishToFinish)}}, {})));
        ASSERT_TRUE(
            processor.Submit(new RelationshipDeleteCommand({relationship("A", "B")}, &view)));
        ASSERT_TRUE(
            processor.Submit(new ActivityDeleteCommand({manager().findActivity("C")}, &view)));
        qvtest::BundleSource source;
        source.add("P1");
        PasteOptions keep;
        keep.behaviour = PasteOptions::Merge;
        ASSERT_TRUE(processor.Submit(new PasteActivityCommand(source.copy({"P1"}), keep, &view)));
    }

    static constexpr int kCommands = 9;
    std::shared_ptr<Storepoint> first;
    std::shared_ptr<Storepoint> second;
};

TEST_F(BoundCommands, UndoAndRedoActOnTheStorepointTheCommandsWereMadeIn)
{
    const ActivityManager firstBefore(manager());
    submitOneOfEach();
    const ActivityManager firstAfter(manager());

    // The second storepoint holds every identifier the commands touched.
    second->activityManager()->copyContents(manager());
    const ActivityManager secondBefore(*second->activityManager());
    view.show(second);
    view.selection->select(second->activityManager()->findActivity("A"));

    for (int i = 0; i < kCommands; ++i)
        ASSERT_TRUE(processor.Undo()) << "undo " << i;
    EXPECT_TRUE(qvtest::sameSchedule(firstBefore, *first->activityManager()));
    EXPECT_TRUE(qvtest::sameSchedule(secondBefore, *second->activityManager()));
    // The selection of the storepoint shown is not the commands' business.
    ASSERT_EQ(1u, view.selection->count());
    EXPECT_EQ("A", view.selection->focusedActivity()->getId());

    for (int i = 0; i < kCommands; ++i)
        ASSERT_TRUE(processor.Redo()) << "redo " << i;
    EXPECT_TRUE(qvtest::sameSchedule(firstAfter, *first->activityManager()));
    EXPECT_TRUE(qvtest::sameSchedule(secondBefore, *second->activityManager()));
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(BoundCommands, ACommandWhoseStorepointLeftTheProjectRefusesWithAMessage)
{
    ASSERT_TRUE(
        processor.Submit(new RelationshipCreateCommand({relationship("A", "B")}, &view, true)));
    second->activityManager()->copyContents(manager());
    const ActivityManager secondBefore(*second->activityManager());
    view.show(second);
    view.storepoints.erase(view.storepoints.begin());
    const auto masksBefore = masks().size();

    EXPECT_FALSE(processor.Undo());
    EXPECT_TRUE(qvtest::sameSchedule(secondBefore, *second->activityManager()));
    EXPECT_EQ(masksBefore, masks().size());
    ASSERT_EQ(1u, notifier.messages().size());
    EXPECT_EQ(
        "This change was made in the storepoint \"Storepoint 1\", which is no longer part of "
        "the project. Nothing was changed.",
        notifier.messages()[0].message);
    EXPECT_EQ("Storepoint not found", notifier.messages()[0].caption);

    // Back in the project (an abandoned update puts an exact copy in its
    // place): the command finds it by its identity.
    const auto copy = first->clone();
    view.storepoints.push_back(copy);
    EXPECT_TRUE(processor.Undo());
    const ActivityManager& restored = *copy->activityManager();
    EXPECT_FALSE(
        findRelationship(restored.findActivity("A"), restored.findActivity("B"), R::FinishToStart)
            .getPredecessor());
    EXPECT_TRUE(qvtest::sameSchedule(secondBefore, *second->activityManager()));
}

}  // namespace

}  // namespace storepointbindingtest

namespace cancelupdatetest {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

// The fixture's view over a whole project, as the project window is.
class WholeProjectView : public qvtest::FakeView {
public:
    explicit WholeProjectView(ProjectData& project) : project_(project) {}
    ProjectData* commandProject() const override { return &project_; }

private:
    ProjectData& project_;
};

void save(ProjectData& project, const wxString& path)
{
    ProjectSerializer serializer(project);
    ASSERT_TRUE(serializer.save(path.ToStdString())) << serializer.lastError();
}

void load(ProjectData& project, const wxString& path)
{
    ProjectSerializer serializer(project);
    ASSERT_TRUE(serializer.load(path.ToStdString())) << serializer.lastError();
}

StorepointPtr named(const ProjectData& project, const wxString& name)
{
    for (const StorepointPtr& s : project.storepoints())
        if (s->getName() == name)
            return s;
    return nullptr;
}

// A Baseline and a later "May" made from it. The active layout shows the
// Baseline (not the newest) and nothing beside it; a second layout,
// "Review", shows May beside the Baseline.
void buildProject(ProjectData& project)
{
    const StorepointPtr baseline = project.createStorepoint("Baseline", true);
    baseline->creationTime() = time_from_string("2024-03-01 09:00:00");
    baseline->dataDate = baseline->proposedDataDate = time_from_string("2024-03-04 00:00:00");
    ActivityManager& schedule = *baseline->activityManager();
    ASSERT_TRUE(schedule.addActivity(Activity("A10", schedule::Day)));
    ASSERT_TRUE(schedule.addActivity(Activity("A20", schedule::Day)));
    const StorepointPtr may = project.createChildStorepoint("May", baseline);
    may->creationTime() = time_from_string("2024-05-01 09:00:00");
    project.createDefaultLayout();
    ASSERT_NE(project.activeLayout(), nullptr);
    LayoutData& shown = *project.activeLayout();
    shown.setTrackNewest(false);
    ASSERT_TRUE(shown.setStorepoint(baseline, true));
    auto review = std::make_shared<LayoutData>("Review", &project);
    ASSERT_TRUE(project.addLayout(review));
    review->setTrackNewest(false);
    ASSERT_TRUE(review->setStorepoint(may, true));
    ASSERT_TRUE(review->addComparison(baseline, true));
}

}  // namespace

// Begun with and without a storepoint of its own, progress recorded, saved,
// opened again and cancelled: saved once more, the project is what the file
// saved before Begin Update held. (Begin Update clears the comparisons of
// the active layout and the file keeps no record of them, so that layout
// compares only what it shows.)
TEST(CancelUpdateAfterReopening, GivesBackTheFileSavedBeforeTheUpdate)
{
    for (const bool createStorepoint : {false, true}) {
        SCOPED_TRACE(createStorepoint ? "with a new storepoint" : "on the shown storepoint");
        qrv::FixedClock clock(time_from_string("2024-06-03 09:00:00"));
        qrv::ScopedClock scoped(clock);
        qvtest::TempDir folder;
        {
            ProjectData project;
            buildProject(project);
            ASSERT_FALSE(HasFatalFailure());
            save(project, folder.at("before.qvx"));
        }
        std::vector<std::string> expected;
        {
            ProjectData before;
            load(before, folder.at("before.qvx"));
            expected = qvtest::updateShapeOf(before);
            ASSERT_EQ(expected.back(), "not updating");

            WholeProjectView view(before);
            wxCommandProcessor history;
            ASSERT_TRUE(history.Submit(
                new BeginUpdateCommand(&view, &history, time_from_string("2024-03-11 00:00:00"),
                                       createStorepoint, "June update")));
            const StorepointPtr updated = before.shownStorepoint();
            // The layout shows the storepoint the update works on, which is
            // not the newest when no storepoint is made for it.
            EXPECT_EQ(updated->getName(), createStorepoint ? "June update" : "Baseline");
            Activity* a10 = updated->activityManager()->findActivity("A10");
            ASSERT_NE(a10, nullptr);
            a10->setActualStart(time_from_string("2024-03-04 00:00:00"));
            save(before, folder.at("during.qvx"));
        }

        ProjectData during;
        load(during, folder.at("during.qvx"));
        ASSERT_TRUE(during.isUpdating());
        ASSERT_NE(qvtest::updateShapeOf(during), expected);
        WholeProjectView view(during);
        wxCommandProcessor history;
        ASSERT_TRUE(history.Submit(new CancelUpdateCommand(&view)));
        EXPECT_FALSE(during.isUpdating());
        save(during, folder.at("after.qvx"));
        ProjectData after;
        load(after, folder.at("after.qvx"));
        EXPECT_EQ(qvtest::updateShapeOf(after), expected);

        // Undone, the update stands as it was read.
        ProjectData again;
        load(again, folder.at("during.qvx"));
        ASSERT_TRUE(history.Undo());
        EXPECT_TRUE(during.isUpdating());
        EXPECT_EQ(qvtest::updateShapeOf(during), qvtest::updateShapeOf(again));
        ASSERT_NE(named(during, "Baseline"), nullptr);
    }
}

}  // namespace cancelupdatetest
