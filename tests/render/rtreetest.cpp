/*
 * Checks a two-dimensional R-tree that stores ints under rectangles, with at most eight and at
 * least four entries per node. The helpers turn a Box into the corner arrays the tree takes. Tests
 * watch it from two sides: search sees what a caller sees, while checkTree walks the nodes from
 * the root and verifies fill, levels and enclosing rectangles. Small trees pin down splitting,
 * removal and shrinking, and a long random run compares the tree with a plain scan.
 */
#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "render/rtree.h"

namespace rtreetest {

namespace {

using Tree = quelb::RTree<int, double, 2, double, 8, 4>;

// Lower corner first, then upper corner. Edges count as part of the box, and equal corners make a
// point.
struct Box {
    double x0, y0, x1, y1;
};

void insert(Tree& t, const Box& b, int data)
{
    const double mn[2] = {b.x0, b.y0};
    const double mx[2] = {b.x1, b.y1};
    t.Insert(mn, mx, data);
}

void remove(Tree& t, const Box& b, int data)
{
    const double mn[2] = {b.x0, b.y0};
    const double mx[2] = {b.x1, b.y1};
    t.Remove(mn, mx, data);
}

// A multiset keeps repeated data visible, so an entry reported twice, or two entries with equal
// data, is not hidden. The callback returns true to keep the search going, and the returned hit
// count must match the number of calls.
std::multiset<int> search(const Tree& t, const Box& b)
{
    const double mn[2] = {b.x0, b.y0};
    const double mx[2] = {b.x1, b.y1};
    std::multiset<int> found;
    const int hits = t.Search(mn, mx, [&](int d) {
        found.insert(d);
        return true;
    });
    EXPECT_EQ(hits, static_cast<int>(found.size()));
    return found;
}

const Box kEverything{-1e9, -1e9, 1e9, 1e9};

// Walks the tree checking its invariants; returns the leaf data below.
void checkNode(const Tree::Node* node, bool isRoot, std::multiset<int>& data)
{
    // A failed ASSERT returns from this call alone; the walk goes on in the caller, and the test
    // is still marked as failed.
    ASSERT_GE(node->level, 0);
    // The root is exempt from the minimum: it may hold a few entries, or none in an empty tree.
    if (!isRoot) {
        EXPECT_GE(node->count, 4);
        EXPECT_LE(node->count, 8);
    }
    for (int i = 0; i < node->count; ++i) {
        const Tree::Branch& b = node->branches[i];
        if (node->level == 0) {
            data.insert(b.data);
            continue;
        }
        // Levels fall by one per step and data sits at level 0, which forces all leaves to the
        // same depth.
        EXPECT_EQ(b.child->level, node->level - 1);
        for (int j = 0; j < b.child->count; ++j) {
            const Tree::Rect& c = b.child->branches[j].rect;
            // A branch's rectangle must enclose those of its child on both axes. Search descends
            // where rectangles overlap, so one that is too small would hide data. One that is
            // larger than needed passes, as it costs time but not correctness.
            for (int d = 0; d < 2; ++d) {
                EXPECT_LE(b.rect.min[d], c.min[d]);
                EXPECT_GE(b.rect.max[d], c.max[d]);
            }
        }
        checkNode(b.child, false, data);
    }
}

// Returns all stored data, so a caller can also compare it with what should be there.
std::multiset<int> checkTree(const Tree& t)
{
    std::multiset<int> data;
    checkNode(t.root(), true, data);
    return data;
}

// A set, because the order of entries within a leaf is not part of what is tested.
std::set<int> leafData(const Tree::Node* leaf)
{
    std::set<int> out;
    for (int i = 0; i < leaf->count; ++i)
        out.insert(leaf->branches[i].data);
    return out;
}

}  // namespace

TEST(RTree, NinthInsertSplitsTheRootLeafByCluster)
{
    // Five small squares near the origin and four far away.
    std::vector<Box> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back({i * 2.0, 0, i * 2.0 + 1, 1});
    for (int i = 0; i < 4; ++i)
        boxes.push_back({100 + i * 2.0, 100, 101 + i * 2.0, 101});

    Tree t;
    // Eight entries just fill the root leaf; the ninth forces a split and a new root at level 1.
    for (int i = 0; i < 8; ++i)
        insert(t, boxes[i], i);
    EXPECT_EQ(t.root()->level, 0);
    EXPECT_EQ(t.root()->count, 8);

    insert(t, boxes[8], 8);
    ASSERT_EQ(t.root()->level, 1);
    ASSERT_EQ(t.root()->count, 2);
    // Sets of sets make the comparison independent of which leaf comes first.
    std::set<std::set<int>> leaves = {leafData(t.root()->branches[0].child),
                                      leafData(t.root()->branches[1].child)};
    EXPECT_EQ(leaves, (std::set<std::set<int>>{{0, 1, 2, 3, 4}, {5, 6, 7, 8}}));
    checkTree(t);
}

TEST(RTree, NinthInsertKeepsFourPerLeafWhenOneEntryStandsAlone)
{
    // Eight entries side by side and one far off: the lone entry's leaf must
    // still be filled up to four from the cluster.
    Tree t;
    for (int i = 0; i < 8; ++i)
        insert(t, {i * 2.0, 0, i * 2.0 + 1, 1}, i);
    insert(t, {1000, 1000, 1001, 1001}, 8);
    ASSERT_EQ(t.root()->level, 1);
    ASSERT_EQ(t.root()->count, 2);
    const std::set<int> a = leafData(t.root()->branches[0].child);
    const std::set<int> b = leafData(t.root()->branches[1].child);
    // Either branch may hold the far entry, so find its leaf by content.
    const std::set<int>& lone = a.count(8) ? a : b;
    EXPECT_GE(a.size(), 4u);
    EXPECT_GE(b.size(), 4u);
    EXPECT_EQ(a.size() + b.size(), 9u);
    EXPECT_EQ(lone.size(), 4u);  // the far entry and the fewest it must take
    EXPECT_EQ(checkTree(t), (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(search(t, {999, 999, 1002, 1002}), (std::multiset<int>{8}));
}

TEST(RTree, SharedEdgesAndPointsOverlap)
{
    Tree t;
    insert(t, {0, 0, 10, 10}, 1);
    insert(t, {10, 0, 20, 10}, 2);
    insert(t, {30, 30, 30, 30}, 3);  // a point
    // The boxes share the edge x = 10 and edges are inclusive, so a point query on it finds both.
    EXPECT_EQ(search(t, {10, 5, 10, 5}), (std::multiset<int>{1, 2}));
    EXPECT_EQ(search(t, {20, 10, 20, 10}), (std::multiset<int>{2}));
    EXPECT_EQ(search(t, {25, 25, 30, 30}), (std::multiset<int>{3}));
    // This range lies strictly between x = 20 and x = 30, so it misses the second box and the
    // point.
    EXPECT_EQ(search(t, {20.001, 0, 29.999, 40}), (std::multiset<int>{}));
}

TEST(RTree, SearchStopsAtTheFirstNo)
{
    Tree t;
    for (int i = 0; i < 20; ++i)
        insert(t, {double(i), 0, i + 1.0, 1}, i);
    const double mn[2] = {0, 0};
    const double mx[2] = {100, 100};
    int seen = 0;
    // The callback says yes twice and no at the third entry; the entry that stopped the search is
    // still counted, giving 3.
    EXPECT_EQ(t.Search(mn, mx, [&](int) { return ++seen < 3; }), 3);
    EXPECT_EQ(seen, 3);
}

TEST(RTree, RemoveNeedsARectangleOverlappingTheStoredOne)
{
    Tree t;
    for (int i = 0; i < 9; ++i)
        insert(t, {i * 10.0, 0, i * 10.0 + 5, 5}, i);
    // With nine entries the tree has two levels, so a removal has to find its way down by
    // rectangle. A rectangle that overlaps nothing cannot reach entry 4, even though its data
    // matches.
    ASSERT_EQ(t.root()->level, 1);
    remove(t, {500, 500, 510, 510}, 4);  // entry 4 lies elsewhere
    EXPECT_EQ(search(t, kEverything).size(), 9u);
    remove(t, {40, 0, 45, 5}, 4);
    EXPECT_EQ(search(t, kEverything).count(4), 0u);
    remove(t, {40, 0, 45, 5}, 4);  // already gone
    EXPECT_EQ(checkTree(t).size(), 8u);
}

TEST(RTree, UnderfullLeafIsReinsertedAndTheRootShrinks)
{
    std::vector<Box> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back({i * 2.0, 0, i * 2.0 + 1, 1});
    for (int i = 0; i < 4; ++i)
        boxes.push_back({100 + i * 2.0, 100, 101 + i * 2.0, 101});
    Tree t;
    for (int i = 0; i < 9; ++i)
        insert(t, boxes[i], i);
    ASSERT_EQ(t.root()->level, 1);

    // Three is below the minimum of four, so the leaf is dissolved and entries 5, 7 and 8 go back
    // in through the near leaf: 5 + 3 = 8, exactly full. The root is then left with one child,
    // which takes its place at level 0.
    remove(t, boxes[6], 6);  // the far leaf drops to 3 entries
    EXPECT_EQ(t.root()->level, 0);
    EXPECT_EQ(t.root()->count, 8);
    EXPECT_EQ(checkTree(t), (std::multiset<int>{0, 1, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(search(t, {100, 100, 110, 110}), (std::multiset<int>{5, 7, 8}));
}

TEST(RTree, DuplicateDataMakesSeparateEntries)
{
    Tree t;
    insert(t, {0, 0, 1, 1}, 7);
    insert(t, {5, 5, 6, 6}, 7);
    EXPECT_EQ(search(t, {0, 0, 6, 6}), (std::multiset<int>{7, 7}));
    // The rectangle covers both entries, yet one call removes a single entry; the second call
    // takes the other.
    remove(t, {0, 0, 6, 6}, 7);
    EXPECT_EQ(search(t, {0, 0, 6, 6}).size(), 1u);
    remove(t, {0, 0, 6, 6}, 7);
    EXPECT_TRUE(search(t, {0, 0, 6, 6}).empty());
}

TEST(RTree, AgreesWithABruteForceScanThroughInsertsAndRemoves)
{
    // The fixed seed makes a failure repeatable from run to run.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> pos(0, 1000);
    std::uniform_real_distribution<double> size(0, 40);
    std::vector<Box> boxes;
    std::vector<bool> present;
    Tree t;
    for (int i = 0; i < 600; ++i) {
        const double x = pos(random), y = pos(random);
        boxes.push_back({x, y, x + size(random), y + size(random)});
        present.push_back(true);
        insert(t, boxes.back(), i);
    }
    // Removing every second entry out of 600 leaves 300 and forces many underfull nodes to be
    // dissolved.
    for (int i = 0; i < 600; i += 2) {
        remove(t, boxes[i], i);
        present[i] = false;
    }
    for (int i = 0; i < 50; ++i) {
        const double x = pos(random), y = pos(random);
        boxes.push_back({x, y, x + size(random), y + size(random)});
        present.push_back(true);
        // The data stays equal to the index in boxes and present; the scans below depend on that.
        insert(t, boxes.back(), 600 + i);
    }

    std::multiset<int> expectedAll;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (present[i])
            expectedAll.insert(static_cast<int>(i));
    EXPECT_EQ(checkTree(t), expectedAll);
    // 350 entries remain, and a root at level 1 can reach at most 8 * 8 = 64.
    EXPECT_GE(t.root()->level, 2);

    for (int q = 0; q < 200; ++q) {
        const double x = pos(random), y = pos(random);
        const Box query{x, y, x + size(random) * 3, y + size(random) * 3};
        std::multiset<int> expected;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            // The reference test uses <= on both axes, matching the tree's inclusive edges.
            if (present[i] && b.x0 <= query.x1 && query.x0 <= b.x1 && b.y0 <= query.y1 &&
                query.y0 <= b.y1)
                expected.insert(static_cast<int>(i));
        }
        ASSERT_EQ(search(t, query), expected) << "query " << q;
    }

    for (size_t i = 0; i < boxes.size(); ++i)
        if (present[i])
            remove(t, boxes[i], static_cast<int>(i));
    // Once emptied, the tree must have shrunk back to a single leaf with no entries.
    EXPECT_EQ(t.root()->level, 0);
    EXPECT_EQ(t.root()->count, 0);
}

}  // namespace rtreetest
