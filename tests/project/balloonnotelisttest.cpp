#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/activity.h"
#include "project/balloonnotelist.h"

namespace {

// Counts its destruction so the test can see the list delete it.
class CountedNote : public BN_CPM {
public:
    CountedNote(const Activity* activity, int& deleted) : BN_CPM(activity), deleted_(deleted) {}
    ~CountedNote() override { ++deleted_; }

private:
    int& deleted_;
};

}  // namespace

TEST(BalloonNoteList, CollectsByKindInOrderAndOwnsTheNotes)
{
    Activity a("A10", schedule::Day), b("B10", schedule::Day);
    int deleted = 0;
    {
        BalloonNoteList list;
        EXPECT_TRUE(list.empty());
        list.add(std::make_unique<CountedNote>(&a, deleted));
        list.add(std::make_unique<BN_Loop>(Relationship(&a, &b)));
        list.add(std::make_unique<CountedNote>(&b, deleted));
        list.add(nullptr);
        EXPECT_EQ(list.size(), 3u);

        std::vector<BalloonNote*> out;
        list.collect(out, BalloonNote::CpmKind);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(static_cast<BN_CPM*>(out[0])->activity(), &a);
        EXPECT_EQ(static_cast<BN_CPM*>(out[1])->activity(), &b);

        // Appended after what the vector holds.
        list.collect(out, BalloonNote::LoopKind);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(static_cast<BN_Loop*>(out[2])->relationship().getPredecessor(), &a);

        out.clear();
        list.collect(out, BalloonNote::AnyKind);
        EXPECT_EQ(out.size(), 3u);

        list.clear(BalloonNote::LoopKind);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(BalloonNoteList, AnchorsPlaceANotePerAxis)
{
    Activity a("A10", schedule::Day);
    BN_CPM note(&a);
    EXPECT_FALSE(note.isPlaced());
    note.setAnchor(7, 2);  // no such axis
    EXPECT_FALSE(note.isPlaced());
    note.setAnchor(-3, 1);
    EXPECT_TRUE(note.isPlaced());
    EXPECT_EQ(note.anchor(1), -3);
    EXPECT_EQ(note.anchor(0), 0);
    note.setAnchor(120, 0);
    EXPECT_EQ(note.anchor(0), 120);
    EXPECT_EQ(note.anchor(1), -3);
}
