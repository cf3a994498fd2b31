/*
 * Checks the library that files resources by name and holds their assignments to activities. Most
 * tests fill a library, attach an Events recorder and compare the recorded signals and the
 * remaining contents after a change. They also cover copying between libraries, repointing
 * assignments to other activity objects, and the library inside an activity manager. Activities
 * and resources are matched by address, so tests often use a second object with the same name or
 * identifier to show that it is not taken for the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/range/size.hpp>
#include <boost/signals2/connection.hpp>

#include "base/text.h"
#include "logcapture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"

namespace resourcelibrarytest {

using namespace schedule;

namespace {

using ResourcePtr = std::shared_ptr<Resource>;
using Fixed = ResourceAssignment::FixedType;

// Each call makes a new object that no library has filed. Two calls with one name give resources
// with equal data but different identity, which several tests depend on.
ResourcePtr resource(const char* name)
{
    return std::make_shared<Resource>(name, Resource::Labor, "h", 3.0, Hour, 8.0, 45.0, 10.0);
}

std::string nameOf(const ResourcePtr& r)
{
    return r ? qrv::toUtf8(r->getName()) : "(none)";
}

// Gives "A1/Crane". A resource and its copy give the same text, so tests that care which object is
// meant compare pointers as well.
std::string text(const ResourceAssignment& a)
{
    return qrv::toUtf8(a.activity->getId()) + "/" + nameOf(a.resource);
}

// Keeps the address of the activity, so the activity must outlive the result. Two calls with the
// same arguments give equal assignments, which lets a test remove or compare a stored one by
// building it again.
ResourceAssignment assignment(const Activity& a, const ResourcePtr& r, double allocation = 8.0,
                              Fixed fixed = ResourceAssignment::Total)
{
    return ResourceAssignment(&a, r, fixed, allocation, ResourceAssignment::Prorated);
}

// Every signal of a library as one line: "+R Crane", "-A A1/Crane", ...
struct Events {
    // The slots capture this, so a recorder must stay where it was built. Attach it after the
    // setup if the setup's own signals should not be recorded.
    explicit Events(ResourceLibrary& lib)
    {
        connections.emplace_back(
            lib.resourceAdded.connect([this](const ResourcePtr& r) { add("+R " + nameOf(r)); }));
        connections.emplace_back(
            lib.resourceRemoved.connect([this](const ResourcePtr& r) { add("-R " + nameOf(r)); }));
        connections.emplace_back(lib.assignmentAdded.connect(
            [this](const ResourceAssignment& a) { add("+A " + text(a)); }));
        connections.emplace_back(
            lib.assignmentRemoved.connect([this](ResourceAssignment a) { add("-A " + text(a)); }));
    }
    void add(const std::string& line) { lines.push_back(line); }
    // Hands over the lines and leaves the list empty, so the next check sees only what happened
    // since.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    // Declared after the lines and therefore destroyed first: the slots are disconnected before
    // the list they write to is gone.
    std::vector<boost::signals2::scoped_connection> connections;
};

// Keeps the order of the range, for tests where order matters; allTexts sorts instead.
template <typename Range>
std::vector<std::string> texts(const Range& range)
{
    std::vector<std::string> out;
    for (const ResourceAssignment& a : range)
        out.push_back(text(a));
    return out;
}

// Sorted so that a test of the whole contents does not depend on the order in which the library
// walks them.
std::vector<std::string> allTexts(const ResourceLibrary& lib)
{
    auto out = texts(lib.assignments());
    std::sort(out.begin(), out.end());
    return out;
}

using Lines = std::vector<std::string>;

// Three activities at fixed addresses. Tests declare them before the library, so they are
// destroyed after the assignments that point at them.
struct Activities {
    Activity a1{"A1", Day}, a2{"A2", Day}, a3{"A3", Day};
};

}  // namespace

TEST(ResourceLibrary, NamesAreExactAndUnique)
{
    ResourceLibrary lib;
    Events events(lib);
    const auto crane = resource("Crane");
    EXPECT_TRUE(lib.addResource(crane));
    // A second object with a taken name is refused, and so is adding the same object again;
    // neither sends a signal, as the recorded lines show.
    EXPECT_FALSE(lib.addResource(resource("Crane")));
    EXPECT_FALSE(lib.addResource(crane));
    // Names are compared with case, so "crane" is a resource of its own.
    EXPECT_TRUE(lib.addResource(resource("crane")));
    EXPECT_EQ(events.take(), (Lines{"+R Crane", "+R crane"}));
    EXPECT_EQ(lib.findResource("Crane"), crane);
    EXPECT_EQ(lib.resources().size(), 2u);
    EXPECT_FALSE(lib.findResource("CRANE"));
}

TEST(ResourceLibrary, RenamingRefilesAndATakenNameIsRefused)
{
    ResourceLibrary lib;
    const auto crane = resource("Crane"), hoist = resource("Hoist");
    lib.addResource(crane);
    lib.addResource(hoist);

    // The rename is made on the resource, not on the library, which hears of it through the
    // resource's signal and moves the entry to the new name.
    crane->setName("Tower Crane");
    EXPECT_FALSE(lib.findResource("Crane"));
    EXPECT_EQ(lib.findResource("Tower Crane"), crane);

    // Filing it under the other's name would lose the other one.
    qvtest::LogCapture log;
    crane->setName("Hoist");
    // The resource gets its former name back, so its own name and the name it is filed under still
    // agree.
    EXPECT_EQ(crane->getName(), "Tower Crane");
    EXPECT_EQ(lib.findResource("Tower Crane"), crane);
    EXPECT_EQ(lib.findResource("Hoist"), hoist);
    EXPECT_EQ(lib.resources().size(), 2u);
    // The setter returns nothing, so the log is where the refusal is reported.
    EXPECT_TRUE(log.contains("Hoist", google::GLOG_ERROR));

    // The same refusal through assignment of a whole resource.
    Resource edited = *crane;
    // This copy is not filed in the library, so it may take the name "Hoist" freely. The clash
    // arises only when it is assigned back to the filed resource.
    edited.setName("Hoist");
    edited.maximum = 9;
    *crane = edited;
    EXPECT_EQ(crane->getName(), "Tower Crane");
    EXPECT_EQ(lib.findResource("Hoist"), hoist);
    // Only the name is refused; the other fields of the assigned resource stay.
    EXPECT_EQ(crane->maximum, 9);

    // A resource that left the library is no longer followed.
    ASSERT_TRUE(lib.removeResource(hoist));
    // The name is taken inside the library, but the hoist is outside it now, so nothing objects
    // and the crane's entry is untouched.
    hoist->setName("Tower Crane");
    EXPECT_EQ(hoist->getName(), "Tower Crane");
    EXPECT_EQ(lib.findResource("Tower Crane"), crane);
    EXPECT_EQ(lib.resources().size(), 1u);
}

TEST(ResourceLibrary, RenamesAfterTheLibraryIsGoneReachNothing)
{
    const auto crane = resource("Crane");
    {
        // The library and its copy both end with this block, while the crane lives on through the
        // outer pointer. A slot still connected afterwards would run on a destroyed library.
        ResourceLibrary lib;
        lib.addResource(crane);
        ResourceLibrary copy(lib);
    }
    crane->setName("Hoist");
    EXPECT_EQ(crane->getName(), "Hoist");
}

TEST(ResourceLibrary, OneAssignmentPerActivityAndResource)
{
    Activities x;
    ResourceLibrary lib;
    const auto crane = resource("Crane");
    lib.addResource(crane);
    Events events(lib);

    EXPECT_TRUE(lib.addAssignment(assignment(x.a1, crane, 8)));
    // The pair of activity and resource is the key, so a different allocation does not make a
    // second assignment, nor does it change the stored one.
    EXPECT_FALSE(lib.addAssignment(assignment(x.a1, crane, 5)));
    EXPECT_EQ(events.take(), Lines{"+A A1/Crane"});

    // Removal needs the stored value in every field.
    EXPECT_FALSE(lib.removeAssignment(assignment(x.a1, crane, 5)));
    EXPECT_FALSE(lib.removeAssignment(assignment(x.a1, crane, 8, ResourceAssignment::Base)));
    // Same name and data, but another resource object, so the values differ.
    EXPECT_FALSE(lib.removeAssignment(assignment(x.a1, resource("Crane"), 8)));
    EXPECT_EQ(lib.assignments().size(), 1u);
    EXPECT_TRUE(events.take().empty());

    ResourceAssignment removed;
    // Declared after the variable its slot writes to, so the connection ends first.
    boost::signals2::scoped_connection c =
        lib.assignmentRemoved.connect([&removed](ResourceAssignment a) { removed = a; });
    EXPECT_TRUE(lib.removeAssignment(assignment(x.a1, crane, 8)));
    // The signal hands over the complete value that was stored, not just the pair that identifies
    // it.
    EXPECT_EQ(removed, assignment(x.a1, crane, 8));
    EXPECT_TRUE(lib.assignments().empty());
}

TEST(ResourceLibrary, RangesByActivityAndByResourceKeepInsertionOrder)
{
    Activities x;
    ResourceLibrary lib;
    const auto crane = resource("Crane"), welder = resource("Welder"), fitter = resource("Fitter");
    for (const auto& r : {crane, welder, fitter})
        lib.addResource(r);
    // The activities and resources are mixed and out of alphabetical order on purpose: a range
    // that was sorted, or grouped some other way, would give different lines below.
    lib.addAssignment(assignment(x.a2, welder));
    lib.addAssignment(assignment(x.a1, welder));
    lib.addAssignment(assignment(x.a2, crane));
    lib.addAssignment(assignment(x.a3, welder));
    lib.addAssignment(assignment(x.a2, fitter));

    EXPECT_EQ(texts(lib.assignmentsOfActivity(&x.a2)),
              (Lines{"A2/Welder", "A2/Crane", "A2/Fitter"}));
    EXPECT_EQ(texts(lib.assignmentsOfResource(welder)),
              (Lines{"A2/Welder", "A1/Welder", "A3/Welder"}));
    // A resource of the same name that is not filed has no assignments: the range is looked up by
    // object, not by name.
    EXPECT_TRUE(lib.assignmentsOfResource(resource("Welder")).empty());
    EXPECT_TRUE(lib.assignmentsOfActivity(nullptr).empty());
}

// A listener gets one "-R" line and no "-A" lines, so it must take the removal of a resource to
// mean that its assignments are gone too. Removing the assignments of an activity, by contrast,
// announces each one.
TEST(ResourceLibrary, RemovingAResourceDropsItsAssignmentsSilently)
{
    Activities x;
    ResourceLibrary lib;
    const auto crane = resource("Crane"), welder = resource("Welder");
    lib.addResource(crane);
    lib.addResource(welder);
    lib.addAssignment(assignment(x.a1, crane));
    lib.addAssignment(assignment(x.a2, crane));
    lib.addAssignment(assignment(x.a1, welder));
    Events events(lib);

    // Another object of the same name is not the library's resource.
    EXPECT_FALSE(lib.removeResource(resource("Crane")));
    EXPECT_FALSE(lib.removeResource(nullptr));
    EXPECT_EQ(lib.findResource("Crane"), crane);

    EXPECT_TRUE(lib.removeResource(crane));
    EXPECT_EQ(events.take(), Lines{"-R Crane"});
    EXPECT_EQ(allTexts(lib), Lines{"A1/Welder"});
    // The second attempt finds nothing to remove, so removal can be repeated without harm to the
    // rest.
    EXPECT_FALSE(lib.removeResource(crane));
}

TEST(ResourceLibrary, RemovingTheAssignmentsOfAnActivity)
{
    Activities x;
    ResourceLibrary lib;
    const auto crane = resource("Crane"), welder = resource("Welder"), fitter = resource("Fitter");
    for (const auto& r : {crane, welder, fitter})
        lib.addResource(r);
    lib.addAssignment(assignment(x.a1, crane));
    lib.addAssignment(assignment(x.a1, welder, std::nan("")));
    lib.addAssignment(assignment(x.a1, fitter));
    lib.addAssignment(assignment(x.a2, fitter));
    Events events(lib);

    // An allocation that is not a number equals nothing, yet it goes too:
    // it must not outlive its activity.
    EXPECT_EQ(lib.removeAssignmentsOf(&x.a1), 3u);
    EXPECT_EQ(events.take(), (Lines{"-A A1/Crane", "-A A1/Welder", "-A A1/Fitter"}));
    EXPECT_EQ(allTexts(lib), Lines{"A2/Fitter"});
    EXPECT_EQ(lib.removeAssignmentsOf(&x.a1), 0u);

    // The crane was never assigned to A2, so there is nothing to erase.
    EXPECT_FALSE(lib.eraseAssignment(&x.a2, crane));
    EXPECT_TRUE(lib.eraseAssignment(&x.a2, fitter));
    // Erasing by activity and resource sends no signal, unlike removeAssignment and
    // removeAssignmentsOf.
    EXPECT_TRUE(events.take().empty());
    EXPECT_TRUE(lib.assignments().empty());
}

TEST(ResourceLibrary, AssignCopiesResourcesAndKeepsThoseAlreadyFiled)
{
    Activities x;
    ResourceLibrary source;
    const auto crane = resource("Crane"), welder = resource("Welder");
    source.addResource(crane);
    source.addResource(welder);
    source.addAssignment(
        ResourceAssignment(&x.a1, crane, ResourceAssignment::Base, 2.5, ResourceAssignment::End));
    source.addAssignment(assignment(x.a2, welder, 40));

    ResourceLibrary target;
    // Same name as the source's welder but different data, so the test can tell which of the two
    // is kept.
    const auto ownWelder =
        std::make_shared<Resource>("Welder", Resource::Material, "kg", 1, Day, 1, 1, 1);
    target.addResource(ownWelder);
    Events events(target);
    target.assign(source);
    // Assigning a library to itself must change nothing; the count of three events below would
    // show any repeated work.
    target.assign(target);

    const auto craneCopy = target.findResource("Crane");
    ASSERT_TRUE(craneCopy);
    // The target gets its own object with equal data. Sharing the source's object would let a
    // rename in one library reach the other.
    EXPECT_NE(craneCopy, crane);
    EXPECT_EQ(*craneCopy, *crane);
    EXPECT_EQ(target.findResource("Welder"), ownWelder);
    EXPECT_EQ(target.assignments().size(), 2u);
    const auto onA1 = target.assignmentsOfActivity(&x.a1);
    ASSERT_EQ(boost::size(onA1), 1);
    // The activity pointer is taken over as it is, but the resource is the target's own copy.
    // Fixed type, allocation and accrual are unchanged.
    EXPECT_EQ(onA1.front(), ResourceAssignment(&x.a1, craneCopy, ResourceAssignment::Base, 2.5,
                                               ResourceAssignment::End));
    // The source's assignment is attached to the welder the target already had, found by name.
    EXPECT_EQ(texts(target.assignmentsOfResource(ownWelder)), Lines{"A2/Welder"});
    EXPECT_EQ(events.take().size(), 3u);  // the crane and the two assignments

    // The copy follows its own renames only.
    crane->setName("Old Crane");
    EXPECT_EQ(target.findResource("Crane"), craneCopy);
    craneCopy->setName("New Crane");
    EXPECT_EQ(target.findResource("New Crane"), craneCopy);
    EXPECT_EQ(source.findResource("Old Crane"), crane);

    // Copy construction carries over the present names, so the renamed "Old Crane" appears in
    // both.
    const ResourceLibrary copied(source);
    EXPECT_EQ(allTexts(copied), allTexts(source));
}

// Copying replaces the contents of the receiver. The list names the activities whose assignments
// are taken, and an empty list takes them all. With the last argument true only resources used by
// those assignments come along; with false every resource of the source does.
TEST(ResourceLibrary, CopyFromTakesTheListedActivitiesAssignments)
{
    Activities x;
    ResourceLibrary source;
    const auto crane = resource("Crane"), welder = resource("Welder"), idle = resource("Idle");
    for (const auto& r : {crane, welder, idle})
        source.addResource(r);
    source.addAssignment(assignment(x.a1, crane));
    source.addAssignment(assignment(x.a2, welder));
    source.addAssignment(assignment(x.a3, crane));

    // Sorted, so the comparison does not depend on the order of the resource index.
    const auto names = [](const ResourceLibrary& lib) {
        Lines out;
        for (const auto& entry : lib.resources())
            out.push_back(qrv::toUtf8(entry.first));
        std::sort(out.begin(), out.end());
        return out;
    };

    ResourceLibrary clip;
    // Old contents that must be gone after the first copy, the resource as well as its assignment.
    clip.addResource(resource("Stale"));
    clip.addAssignment(assignment(x.a2, clip.findResource("Stale")));
    Events events(clip);

    clip.copyFrom(source, {&x.a1, &x.a3}, true);
    EXPECT_EQ(names(clip), Lines{"Crane"});
    EXPECT_EQ(allTexts(clip), (Lines{"A1/Crane", "A3/Crane"}));
    EXPECT_NE(clip.findResource("Crane"), crane);
    // Emptying is silent; what is added is announced.
    EXPECT_EQ(events.take(), (Lines{"+R Crane", "+A A1/Crane", "+A A3/Crane"}));

    clip.copyFrom(source, {}, true);
    // All three assignments are taken, but "Idle" has none and stays behind.
    EXPECT_EQ(names(clip), (Lines{"Crane", "Welder"}));
    EXPECT_EQ(allTexts(clip), (Lines{"A1/Crane", "A2/Welder", "A3/Crane"}));

    clip.copyFrom(source, {&x.a2}, false);
    // Only A2's assignment is copied, yet the crane and the idle resource come too, because unused
    // resources are no longer left out.
    EXPECT_EQ(names(clip), (Lines{"Crane", "Idle", "Welder"}));
    EXPECT_EQ(allTexts(clip), Lines{"A2/Welder"});
}

TEST(ResourceLibrary, SyncAndRebindRepointAssignmentsByIdentifier)
{
    Activities x;
    ResourceLibrary lib;
    const auto crane = resource("Crane");
    lib.addResource(crane);
    lib.addAssignment(assignment(x.a1, crane, 3));
    lib.addAssignment(assignment(x.a2, crane, 4));

    // The first of two activities with one identifier counts; A2 has no
    // match and stays.
    const std::vector<Activity> copies = {Activity("A1", Day), Activity("A1", Day),
                                          Activity("A3", Day)};
    Events events(lib);
    lib.syncAssignments(copies);
    // A repointed assignment is announced as a removal and an addition. A2 sends nothing, since no
    // copy has its identifier.
    EXPECT_EQ(events.take(), (Lines{"-A A1/Crane", "+A A1/Crane"}));
    // The assignment now points into the vector, with its allocation of 3 kept. The vector must
    // therefore neither move its elements nor end before the library is done with them.
    EXPECT_EQ(lib.assignmentsOfActivity(&copies[0]).front(), assignment(copies[0], crane, 3));
    EXPECT_TRUE(lib.assignmentsOfActivity(&x.a1).empty());
    EXPECT_EQ(lib.assignmentsOfActivity(&x.a2).front(), assignment(x.a2, crane, 4));

    std::unordered_map<wxString, Activity, WxStringHash> byId;
    byId.emplace("A2", Activity("A2", Day));
    // The same by way of a map keyed by identifier. An unordered_map keeps its elements in place
    // when it grows, so their addresses can be held.
    lib.syncAssignments(byId);
    EXPECT_EQ(boost::size(lib.assignmentsOfActivity(&byId.at("A2"))), 1);
    EXPECT_TRUE(lib.assignmentsOfActivity(&x.a2).empty());
}

TEST(ScheduleResources, AssignmentsGoWithTheirActivity)
{
    ActivityManager m(Day);
    // Assignments are matched by address, so they must be built on the activity that the manager
    // returns, not on the temporary passed in.
    const Activity* a1 = m.addActivity(Activity("A1", Day));
    const Activity* a2 = m.addActivity(Activity("A2", Day));
    ResourceLibrary& lib = m.resourceLibrary();
    const auto crane = resource("Crane"), welder = resource("Welder");
    lib.addResource(crane);
    lib.addResource(welder);
    lib.addAssignment(assignment(*a1, crane));
    lib.addAssignment(assignment(*a1, welder));
    lib.addAssignment(assignment(*a2, crane));

    Events events(lib);
    ASSERT_TRUE(m.deleteActivity("A1"));
    // Deleting the activity drops its assignments and announces each one, so a listener on the
    // library needs no separate word from the manager.
    EXPECT_EQ(events.take(), (Lines{"-A A1/Crane", "-A A1/Welder"}));
    EXPECT_EQ(allTexts(lib), Lines{"A2/Crane"});

    // Clearing the activities is silent and keeps the resources.
    ASSERT_TRUE(m.clearActivityIndexes());
    EXPECT_TRUE(events.take().empty());
    EXPECT_TRUE(lib.assignments().empty());
    EXPECT_EQ(lib.findResource("Crane"), crane);
}

TEST(ScheduleResources, ADeepCopyHasItsOwnResourcesOnItsOwnActivities)
{
    ActivityManager m(Day);
    const Activity* a1 = m.addActivity(Activity("A1", Day));
    const auto crane = resource("Crane");
    m.resourceLibrary().addResource(crane);
    // An allocation of 7.9 and a fixed base both differ from the helper's defaults, so a copy that
    // reset either one would fail below.
    m.resourceLibrary().addAssignment(assignment(*a1, crane, 7.9, ResourceAssignment::Base));

    const ActivityManager copy(m);
    const ResourceLibrary& lib = copy.resourceLibrary();
    const auto craneCopy = lib.findResource("Crane");
    ASSERT_TRUE(craneCopy);
    EXPECT_NE(craneCopy, crane);
    ASSERT_EQ(lib.assignments().size(), 1u);
    // Equality goes by address, so this holds only if the copied assignment points at the copy's
    // own A1 and its own crane.
    EXPECT_EQ(*lib.assignments().begin(),
              assignment(*copy.findActivity("A1"), craneCopy, 7.9, ResourceAssignment::Base));

    // Renaming in one schedule leaves the other alone.
    crane->setName("Hoist");
    EXPECT_EQ(lib.findResource("Crane"), craneCopy);
    EXPECT_FALSE(lib.findResource("Hoist"));
}

}  // namespace resourcelibrarytest
