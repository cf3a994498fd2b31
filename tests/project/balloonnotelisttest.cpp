/*
 * Checks how a balloon note list takes ownership of notes, hands them out by kind and refuses
 * duplicates, and how a single note stores its anchors. Notes go in as unique_ptr, through add or
 * addUnique, and come back from collect as plain pointers that the list still owns. Those pointers
 * therefore last only until the note is cleared or the list is destroyed.
 */
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/activity.h"
#include "project/balloonnotelist.h"

namespace balloonnotelisttest {

namespace {

// Counts its destruction so the test can see the list delete it.
class CountedNote : public BN_CPM {
public:
    CountedNote(const wxString& activityId, int& deleted)
        : BN_CPM(activityId, 0), deleted_(deleted)
    {
    }
    ~CountedNote() override { ++deleted_; }

private:
    // A reference to the test's counter, so the counter must outlive every note, including those
    // the list deletes as it goes out of scope.
    int& deleted_;
};

}  // namespace

TEST(BalloonNoteList, CollectsByKindInOrderAndOwnsTheNotes)
{
    // Declared outside the inner block because the loop note's relationship points at both
    // activities and the list must go first.
    Activity a("A10", schedule::Day), b("B10", schedule::Day);
    int deleted = 0;
    {
        BalloonNoteList list;
        EXPECT_TRUE(list.empty());
        list.add(std::make_unique<CountedNote>("A10", deleted));
        list.add(std::make_unique<BN_Loop>(Relationship(&a, &b)));
        list.add(std::make_unique<CountedNote>("B10", deleted));
        // A null note is dropped without being stored: the size stays at 3.
        list.add(nullptr);
        EXPECT_EQ(list.size(), 3u);

        std::vector<BalloonNote*> out;
        list.collect(out, BalloonNote::CpmKind);
        ASSERT_EQ(out.size(), 2u);
        // The cast relies on the kind filter: collecting CpmKind yields only BN_CPM notes, here
        // the first and third added.
        EXPECT_EQ(static_cast<BN_CPM*>(out[0])->activityId(), "A10");
        EXPECT_EQ(static_cast<BN_CPM*>(out[1])->activityId(), "B10");

        // Appended after what the vector holds.
        list.collect(out, BalloonNote::LoopKind);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(static_cast<BN_Loop*>(out[2])->relationship().getPredecessor(), &a);

        out.clear();
        list.collect(out, BalloonNote::AnyKind);
        EXPECT_EQ(out.size(), 3u);

        // Removes the loop note alone. From here out[2] must not be read, as its note is gone.
        list.clear(BalloonNote::LoopKind);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(deleted, 0);
    }
    // Leaving the block destroyed the list and with it both counted notes; the loop note never
    // touches the counter.
    EXPECT_EQ(deleted, 2);
}

TEST(BalloonNoteList, AnchorsPlaceANotePerAxis)
{
    BN_CPM note("A10", 0);
    EXPECT_FALSE(note.isPlaced());
    note.setAnchor(7, 2);  // no such axis
    EXPECT_FALSE(note.isPlaced());
    // Negative positions are valid, so isPlaced, not the sign or value of an anchor, tells whether
    // a note has a place. The axis not yet set reads 0.
    note.setAnchor(-3, 1);
    EXPECT_TRUE(note.isPlaced());
    EXPECT_EQ(note.anchor(1), -3);
    EXPECT_EQ(note.anchor(0), 0);
    note.setAnchor(120, 0);
    EXPECT_EQ(note.anchor(0), 120);
    EXPECT_EQ(note.anchor(1), -3);
}

TEST(BalloonNoteList, AddUniqueRefusesANoteThatReportsTheSameThing)
{
    Activity a("A10", schedule::Day), b("B10", schedule::Day);
    Relationship ab(&a, &b);
    ab.setType(Relationship::FinishToStart);
    Relationship ss = ab;
    ss.setType(Relationship::StartToStart);

    BalloonNoteList list;
    // The rows share one list and depend on their order: each refusal needs its equal added
    // earlier. Five of the seven are taken, so expected ends at 5.
    const struct {
        std::function<std::unique_ptr<BalloonNote>()> make;
        bool added;
    } cases[] = {
        {[] { return std::make_unique<BN_CPM>("A10", 2); }, true},
        {[] { return std::make_unique<BN_CPM>("A10", 2); }, false},  // same finding, activity
        {[] { return std::make_unique<BN_CPM>("A10", 3); }, true},   // another finding
        {[] { return std::make_unique<BN_CPM>("B10", 2); }, true},   // another activity
        {[&] { return std::make_unique<BN_Loop>(ab); }, true},
        {[&] { return std::make_unique<BN_Loop>(ab); }, false},      // an equal relationship
        {[&] { return std::make_unique<BN_Loop>(ss); }, true},       // another type
    };
    std::size_t expected = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::unique_ptr<BalloonNote> note = cases[i].make();
        // Keeps the address before the call, since addUnique empties the caller's pointer when it
        // takes the note.
        const BalloonNote* made = note.get();
        EXPECT_EQ(list.addUnique(note), cases[i].added) << i;
        expected += cases[i].added ? 1 : 0;
        EXPECT_EQ(list.size(), expected) << i;
        // A refused note stays with the caller; a taken one is the list's.
        EXPECT_EQ(note.get(), cases[i].added ? nullptr : made) << i;
    }
    std::unique_ptr<BalloonNote> none;
    EXPECT_FALSE(list.addUnique(none));
    EXPECT_EQ(list.size(), expected);
}

TEST(BalloonNoteList, ACheckerNoteOutlivesItsActivity)
{
    // The note keeps the identifier, so it still reads and compares after
    // the activity it was made for is gone.
    auto activity = std::make_unique<Activity>("A10", schedule::Day);
    BalloonNoteList list;
    std::unique_ptr<BalloonNote> note = std::make_unique<BN_CPM>(activity->getId(), 4);
    ASSERT_TRUE(list.addUnique(note));
    activity.reset();
    std::vector<BalloonNote*> out;
    list.collect(out, BalloonNote::CpmKind);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(static_cast<BN_CPM*>(out[0])->activityId(), "A10");
    EXPECT_EQ(static_cast<BN_CPM*>(out[0])->finding(), 4);
    // Built from a literal after the activity is destroyed, so the refusal rests on identifier and
    // finding alone.
    std::unique_ptr<BalloonNote> again = std::make_unique<BN_CPM>("A10", 4);
    EXPECT_FALSE(list.addUnique(again));
}

}  // namespace balloonnotelisttest
