// The notices a project keeps for its view to show beside the chart: loop
// notes (a relationship that seems to close a loop) and checker notes (an
// activity with a finding). The organizations place them by giving each an
// anchor; the view draws them and offers their buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/relationship.h"

class Activity;

class BalloonNote {
public:
    // The kinds that BalloonNoteList::collect selects by; AnyKind selects all.
    enum Kind : int { AnyKind = 0, LoopKind = 1, CpmKind = 2 };

    virtual ~BalloonNote();
    virtual Kind kind() const = 0;

    // Marks the note as placed and stores `value` as its anchor on `axis`:
    // 0 the vertical position the bar chart gives, 1 the signed network
    // line the network gives. Another axis is ignored.
    void setAnchor(int32_t value, int axis);
    bool isPlaced() const { return placed_; }
    int32_t anchor(int axis) const;

protected:
    BalloonNote() = default;

private:
    bool placed_ = false;
    int32_t anchors_[2] = {0, 0};
};

// A relationship that seems to cause a loop; the network matches its
// predecessor against its nodes' activities.
class BN_Loop : public BalloonNote {
public:
    explicit BN_Loop(const Relationship& relationship) : relationship_(relationship) {}
    Kind kind() const override { return LoopKind; }
    const Relationship& relationship() const { return relationship_; }

private:
    Relationship relationship_;
};

// An activity that the checker found fault with.
class BN_CPM : public BalloonNote {
public:
    explicit BN_CPM(const Activity* activity) : activity_(activity) {}
    Kind kind() const override { return CpmKind; }
    const Activity* activity() const { return activity_; }

private:
    const Activity* activity_;
};

// Owns the pending notes in the order they were added.
class BalloonNoteList {
public:
    BalloonNoteList() = default;
    BalloonNoteList(const BalloonNoteList&) = delete;
    BalloonNoteList& operator=(const BalloonNoteList&) = delete;

    // Takes the note over; a null note is ignored.
    void add(std::unique_ptr<BalloonNote> note);
    // Appends the notes of `kind` (AnyKind: all) to `out` in list order;
    // the list keeps owning them.
    void collect(std::vector<BalloonNote*>& out, int kind) const;
    // Deletes every note of `kind` (AnyKind: all).
    void clear(int kind = BalloonNote::AnyKind);
    std::size_t size() const { return notes_.size(); }
    bool empty() const { return notes_.empty(); }

private:
    std::vector<std::unique_ptr<BalloonNote>> notes_;
};
