// An R-tree of bounding rectangles: the stage's index of its actors.
// Insertion chooses the subtree that grows least and splits full nodes with
// the quadratic split; removal condenses the tree by re-inserting the
// entries of nodes left underfull. A rectangle's size is the volume of its
// bounding sphere, not its area.
#pragma once

#include <cmath>
#include <vector>

namespace quelb {

// Volumes are computed in ElemTypeReal, so it should be a floating type when ElemType is an
// integer. DataType needs a default value, copying and ==. A node holds up to MaxNodes branches;
// one below the root that falls under MinNodes on removal is dissolved.
template <class DataType, class ElemType, int NumDims, class ElemTypeReal = ElemType,
          int MaxNodes = 8, int MinNodes = MaxNodes / 2>
class RTree {
    static_assert(NumDims >= 1 && NumDims <= 4, "unit sphere volumes are tabled for 1 to 4");
    // At most half, so that the MaxNodes + 1 entries of a split can give both halves their
    // minimum.
    static_assert(MinNodes >= 1 && MinNodes <= MaxNodes / 2, "minimum fill out of range");

public:
    // Each min must not exceed its max; nothing checks this, and overlap() and the growth figures
    // rely on it.
    struct Rect {
        ElemType min[NumDims];
        ElemType max[NumDims];
    };

    struct Node;

    // In an internal node `child` is used, in a leaf `data`.
    struct Branch {
        // In an internal node, the smallest rectangle around everything in `child`; searches and
        // removals use it to skip the subtree.
        Rect rect;
        Node* child = nullptr;
        DataType data{};
    };

    struct Node {
        // Branches 0 to count - 1 are in use, without gaps.
        int count = 0;
        int level = -1;  // 0 for a leaf, the height above the leaves otherwise
        Branch branches[MaxNodes];

        bool isLeaf() const { return level == 0; }
    };

    RTree() : root_(new Node)
    {
        // An empty tree is a single leaf with no entries; the root is exempt from the minimum
        // fill.
        root_->count = 0;
        root_->level = 0;
    }

    virtual ~RTree() { freeTree(root_); }

    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    // Adds one entry; the same data inserted twice makes two entries.
    void Insert(const ElemType min[NumDims], const ElemType max[NumDims], const DataType& data)
    {
        Branch branch;
        branch.rect = makeRect(min, max);
        branch.data = data;
        insertRect(branch, 0);
    }

    // Removes the first entry with this data found under branches that
    // overlap the given rectangle. Absent data leaves the tree unchanged.
    void Remove(const ElemType min[NumDims], const ElemType max[NumDims], const DataType& data)
    {
        // Only steers the descent; the entry itself is matched by data. A rectangle that misses
        // the stored one can therefore leave the entry unfound.
        const Rect rect = makeRect(min, max);
        std::vector<Node*> eliminated;
        if (!removeRect(rect, data, root_, eliminated))
            return;
        // The most recently eliminated node first.
        for (auto it = eliminated.rbegin(); it != eliminated.rend(); ++it) {
            // Its branches go back in at the level they came from, so that all leaves stay at one
            // depth. Nodes are eliminated from the leaves upwards, so this order puts whole
            // subtrees back before single entries.
            Node* node = *it;
            for (int i = 0; i < node->count; ++i)
                insertRect(node->branches[i], node->level);
            // Only the node itself goes: its children now hang from other nodes, so freeTree must
            // not be used here.
            delete node;
        }
        // An internal root with one child adds a level but no choice, so the child takes its
        // place.
        if (root_->count == 1 && root_->level > 0) {
            Node* child = root_->branches[0].child;
            delete root_;
            root_ = child;
        }
    }

    // Passes the data of every entry whose rectangle overlaps the given one
    // to `sink` (bool(const DataType&)), in tree order, until it answers
    // false. Returns the number of entries passed.
    template <class Sink>
    int Search(const ElemType min[NumDims], const ElemType max[NumDims], Sink&& sink) const
    {
        const Rect rect = makeRect(min, max);
        int found = 0;
        search(root_, rect, found, sink);
        return found;
    }

    // The root, for callers that inspect the tree's shape.
    const Node* root() const { return root_; }

    // Whether two rectangles overlap; shared edges and corners count.
    static bool overlap(const Rect& a, const Rect& b)
    {
        for (int d = 0; d < NumDims; ++d)
            if (a.min[d] > b.max[d] || b.min[d] > a.max[d])
                return false;
        return true;
    }

private:
    // Working state of one split. The buffer holds a full node's branches plus the one that did
    // not fit; `group` says for each whether it stays in the node (0) or goes to the sibling (1).
    struct Partition {
        int total = 0;
        int minFill = 0;
        bool taken[MaxNodes + 1] = {};
        int group[MaxNodes + 1] = {};
        int count[2] = {0, 0};
        Rect cover[2];
        ElemTypeReal volume[2] = {0, 0};
        Branch buffer[MaxNodes + 1];
        Rect coverSplit;
        ElemTypeReal coverSplitVolume = 0;
    };

    static Rect makeRect(const ElemType min[NumDims], const ElemType max[NumDims])
    {
        Rect r;
        for (int d = 0; d < NumDims; ++d) {
            r.min[d] = min[d];
            r.max[d] = max[d];
        }
        return r;
    }

    // Unit sphere volumes, as single-precision values.
    static ElemTypeReal unitSphereVolume()
    {
        static const float volumes[] = {0.0f, 2.0f, 3.141593f, 4.188790f, 4.934802f};
        return static_cast<ElemTypeReal>(volumes[NumDims]);
    }

    static Rect combine(const Rect& a, const Rect& b)
    {
        Rect r;
        for (int d = 0; d < NumDims; ++d) {
            r.min[d] = a.min[d] < b.min[d] ? a.min[d] : b.min[d];
            r.max[d] = a.max[d] > b.max[d] ? a.max[d] : b.max[d];
        }
        return r;
    }

    // Half the diagonal is the radius: a 6 by 8 rectangle has halves 3 and 4, radius 5 and volume
    // 25 * 3.141593, about 78.5. A flat 10 by 0 one gets the same figure, where an area would be 0
    // and could not tell it from a point.
    static ElemTypeReal volume(const Rect& r)
    {
        ElemTypeReal sum = 0;
        for (int d = 0; d < NumDims; ++d) {
            const ElemTypeReal half =
                (static_cast<ElemTypeReal>(r.max[d]) - static_cast<ElemTypeReal>(r.min[d])) * 0.5;
            sum += half * half;
        }
        const ElemTypeReal radius = std::sqrt(sum);
        ElemTypeReal power = radius;
        for (int d = 1; d < NumDims; ++d)
            power *= radius;
        return power * unitSphereVolume();
    }

    static Rect cover(const Node* node)
    {
        // Needs at least one branch.
        Rect r = node->branches[0].rect;
        for (int i = 1; i < node->count; ++i)
            r = combine(r, node->branches[i].rect);
        return r;
    }

    static void freeTree(Node* node)
    {
        if (node->level > 0)
            for (int i = 0; i < node->count; ++i)
                freeTree(node->branches[i].child);
        delete node;
    }

    // Inserts at the target level below the root, growing a new root when
    // the old one splits.
    void insertRect(const Branch& branch, int level)
    {
        Node* sibling = nullptr;
        if (insertRec(branch, root_, sibling, level)) {
            Node* newRoot = new Node;
            newRoot->count = 0;
            // The tree grows taller only here, at the top, which keeps every leaf at the same
            // depth.
            newRoot->level = root_->level + 1;
            Branch first;
            first.rect = cover(root_);
            first.child = root_;
            Branch second;
            second.rect = cover(sibling);
            second.child = sibling;
            Node* unused = nullptr;
            // An empty node has room for both, so neither call splits and `unused` stays null.
            addBranch(first, newRoot, unused);
            addBranch(second, newRoot, unused);
            root_ = newRoot;
        }
    }

    // Returns true when `node` split, with the new sibling in `sibling`.
    bool insertRec(const Branch& branch, Node* node, Node*& sibling, int level)
    {
        if (node->level > level) {
            const int chosen = chooseSubtree(branch.rect, node);
            Branch& target = node->branches[chosen];
            Node* childSibling = nullptr;
            if (!insertRec(branch, target.child, childSibling, level)) {
                // Without a split the subtree only gained this one rectangle, so widening is
                // enough.
                target.rect = combine(branch.rect, target.rect);
                return false;
            }
            // The split moved part of the child's entries to its sibling, so the old cover may be
            // too large and is worked out afresh.
            target.rect = cover(target.child);
            Branch added;
            added.rect = cover(childSibling);
            added.child = childSibling;
            return addBranch(added, node, sibling);
        }
        if (node->level == level)
            return addBranch(branch, node, sibling);
        return false;
    }

    static int chooseSubtree(const Rect& rect, const Node* node)
    {
        int best = 0;
        ElemTypeReal bestIncrease = 0;
        ElemTypeReal bestVolume = 0;
        for (int i = 0; i < node->count; ++i) {
            const Rect& current = node->branches[i].rect;
            const ElemTypeReal v = volume(current);
            const ElemTypeReal increase = volume(combine(rect, current)) - v;
            // Equal growth goes to the smaller branch: when a rectangle lies inside two, both grow
            // by 0 and the tighter one wins.
            if (i == 0 || increase < bestIncrease || (increase == bestIncrease && v < bestVolume)) {
                best = i;
                bestIncrease = increase;
                bestVolume = v;
            }
        }
        return best;
    }

    // Returns true when the node was full and split.
    static bool addBranch(const Branch& branch, Node* node, Node*& sibling)
    {
        if (node->count < MaxNodes) {
            node->branches[node->count++] = branch;
            return false;
        }
        splitNode(node, branch, sibling);
        return true;
    }

    static void disconnectBranch(Node* node, int index)
    {
        // The last branch fills the gap, so order is not kept, and a loop over the node must not
        // step past `index` as if it were done.
        node->branches[index] = node->branches[node->count - 1];
        --node->count;
    }

    static void splitNode(Node* node, const Branch& extra, Node*& sibling)
    {
        const int level = node->level;
        Partition p;
        // Copied out first, because the node is refilled in place as group 0.
        for (int i = 0; i < MaxNodes; ++i)
            p.buffer[i] = node->branches[i];
        p.buffer[MaxNodes] = extra;
        p.coverSplit = p.buffer[0].rect;
        for (int i = 1; i <= MaxNodes; ++i)
            p.coverSplit = combine(p.coverSplit, p.buffer[i].rect);
        p.coverSplitVolume = volume(p.coverSplit);
        node->count = 0;
        node->level = -1;

        choosePartition(p);

        sibling = new Node;
        sibling->count = 0;
        sibling->level = level;
        node->level = level;
        for (int i = 0; i < p.total; ++i) {
            Node* into = p.group[i] == 0 ? node : sibling;
            into->branches[into->count++] = p.buffer[i];
        }
    }

    static void assign(Partition& p, int index, int group)
    {
        p.taken[index] = true;
        p.group[index] = group;
        const Rect& r = p.buffer[index].rect;
        // A group's cover holds nothing meaningful until its first entry, so that one is taken as
        // it is.
        p.cover[group] = p.count[group] == 0 ? r : combine(r, p.cover[group]);
        p.volume[group] = volume(p.cover[group]);
        ++p.count[group];
    }

    static void choosePartition(Partition& p)
    {
        p.total = MaxNodes + 1;
        p.minFill = MinNodes;

        // Seeds: the pair that would waste the most space together.
        ElemTypeReal seedVolume[MaxNodes + 1];
        for (int i = 0; i < p.total; ++i)
            seedVolume[i] = volume(p.buffer[i].rect);
        // Waste can be negative: two equal rectangles of volume 5 give 5 - 5 - 5 = -5. A start of
        // 0 could pass over every pair, so the start is set below minus the cover of all entries.
        ElemTypeReal worst = -p.coverSplitVolume - 1;
        int seed0 = 0;
        int seed1 = 1;
        for (int i = 0; i < p.total - 1; ++i) {
            for (int j = i + 1; j < p.total; ++j) {
                const ElemTypeReal waste = volume(combine(p.buffer[i].rect, p.buffer[j].rect)) -
                                           seedVolume[i] - seedVolume[j];
                if (waste > worst) {
                    worst = waste;
                    seed0 = i;
                    seed1 = j;
                }
            }
        }
        assign(p, seed0, 0);
        assign(p, seed1, 1);

        // With 9 entries and a minimum of 4, the limit is 5: once a group has 5, the other needs
        // the rest to reach its 4.
        const int limit = p.total - p.minFill;
        while (p.count[0] + p.count[1] < p.total && p.count[0] < limit && p.count[1] < limit) {
            ElemTypeReal biggest = -1;
            int chosen = -1;
            int chosenGroup = 0;
            // Picks the entry for which the choice of group matters most. Growths of 3 and 10 give
            // a diff of 7 in favour of group 0; growths of 6 and 5 give 1 in favour of group 1, so
            // the first is placed sooner.
            for (int i = 0; i < p.total; ++i) {
                if (p.taken[i])
                    continue;
                const Rect& r = p.buffer[i].rect;
                const ElemTypeReal growth0 = volume(combine(r, p.cover[0])) - p.volume[0];
                const ElemTypeReal growth1 = volume(combine(r, p.cover[1])) - p.volume[1];
                ElemTypeReal diff = growth1 - growth0;
                int group = 0;
                if (diff < 0) {
                    group = 1;
                    diff = -diff;
                }
                if (diff > biggest) {
                    biggest = diff;
                    chosen = i;
                    chosenGroup = group;
                } else if (diff == biggest && p.count[group] < p.count[chosenGroup]) {
                    // On a tie, the entry bound for the smaller group goes first, which evens out
                    // the counts.
                    chosen = i;
                    chosenGroup = group;
                }
            }
            assign(p, chosen, chosenGroup);
        }

        if (p.count[0] + p.count[1] < p.total) {
            // The loop stopped early because one group reached the limit; all that is left goes to
            // the other.
            const int group = p.count[0] >= limit ? 1 : 0;
            for (int i = 0; i < p.total; ++i)
                if (!p.taken[i])
                    assign(p, i, group);
        }
    }

    // Returns true when the entry was found and removed.
    static bool removeRect(const Rect& rect, const DataType& data, Node* node,
                           std::vector<Node*>& eliminated)
    {
        if (node->level > 0) {
            for (int i = 0; i < node->count; ++i) {
                if (!overlap(rect, node->branches[i].rect))
                    continue;
                Node* child = node->branches[i].child;
                if (removeRect(rect, data, child, eliminated)) {
                    if (child->count >= MinNodes) {
                        node->branches[i].rect = cover(child);
                    } else {
                        // Still holds its remaining branches; Remove() re-inserts them and frees
                        // the node.
                        eliminated.push_back(child);
                        disconnectBranch(node, i);
                    }
                    return true;
                }
            }
            return false;
        }
        for (int i = 0; i < node->count; ++i) {
            if (node->branches[i].data == data) {
                disconnectBranch(node, i);
                return true;
            }
        }
        return false;
    }

    template <class Sink>
    static bool search(const Node* node, const Rect& rect, int& found, Sink& sink)
    {
        for (int i = 0; i < node->count; ++i) {
            if (!overlap(rect, node->branches[i].rect))
                continue;
            if (node->level > 0) {
                if (!search(node->branches[i].child, rect, found, sink))
                    return false;
            } else {
                // Counted before the call, so the entry at which `sink` stops is included. Its
                // false is passed up through each level and ends the whole search.
                ++found;
                if (!sink(node->branches[i].data))
                    return false;
            }
        }
        return true;
    }

    // Never null, and owns every node below it.
    Node* root_;
};

}  // namespace quelb
