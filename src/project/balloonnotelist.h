// The notices a project keeps for its view to show beside the chart: loop
// notes (a relationship that seems to close a loop) and checker notes (an
// activity with a finding). The organizations place them by giving each an
// anchor; the view draws them and offers their buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "model/relationship.h"

class Activity;

class BalloonNote {
public:
    // The kinds that BalloonNoteList::collect selects by; AnyKind selects all.
    enum Kind : int { AnyKind = 0, LoopKind = 1, CpmKind = 2 };

    virtual ~BalloonNote();
    virtual Kind kind() const = 0;
    // Whether the two notes report the same thing; the base compares the
    // kinds, each kind what it reports.
    virtual bool isSameAs(const BalloonNote& other) const;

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
    // Another loop note on an equal relationship.
    bool isSameAs(const BalloonNote& other) const override;
    const Relationship& relationship() const { return relationship_; }

private:
    Relationship relationship_;
};

// An activity that the checker found fault with: a finding (0 open start
// to 6 unexplained constraint) on the activity of an identifier. The note
// names the activity, never points at it, since an undo may free the
// activity while the note is up.
class BN_CPM : public BalloonNote {
public:
    BN_CPM(const wxString& activityId, int finding) : activityId_(activityId), finding_(finding) {}
    Kind kind() const override { return CpmKind; }
    // Another checker note of the same finding on the same activity.
    bool isSameAs(const BalloonNote& other) const override;
    const wxString& activityId() const { return activityId_; }
    int finding() const { return finding_; }

private:
    wxString activityId_;
    int finding_;
};

// Owns the pending notes in the order they were added.
class BalloonNoteList {
public:
    BalloonNoteList() = default;
    BalloonNoteList(const BalloonNoteList&) = delete;
    BalloonNoteList& operator=(const BalloonNoteList&) = delete;

    // Takes the note over; a null note is ignored.
    void add(std::unique_ptr<BalloonNote> note);
    // Takes the note over and answers true, unless a listed note reports
    // the same thing (isSameAs): then the list is unchanged, the note stays
    // with the caller and the answer is false. A null note is refused.
    bool addUnique(std::unique_ptr<BalloonNote>& note);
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
