/*
 * Keeps a list that owns its balloon notes and gathers or removes them by kind, while the notes
 * themselves decide whether two of them are the same.
 */
#include "project/balloonnotelist.h"

#include <algorithm>

BalloonNote::~BalloonNote() = default;

// The default compares kinds alone, so addUnique accepts one such note per kind unless a class
// overrides this.
bool BalloonNote::isSameAs(const BalloonNote& other) const
{
    return kind() == other.kind();
}

bool BN_Loop::isSameAs(const BalloonNote& other) const
{
    const auto* loop = dynamic_cast<const BN_Loop*>(&other);
    return loop && loop->relationship_ == relationship_;
}

bool BN_CPM::isSameAs(const BalloonNote& other) const
{
    const auto* checker = dynamic_cast<const BN_CPM*>(&other);
    return checker && checker->finding_ == finding_ && checker->activityId_ == activityId_;
}

void BalloonNote::setAnchor(int32_t value, int axis)
{
    // Any other axis is ignored and does not mark the note as placed.
    if (axis != 0 && axis != 1)
        return;
    placed_ = true;
    anchors_[axis] = value;
}

int32_t BalloonNote::anchor(int axis) const
{
    return axis == 0 || axis == 1 ? anchors_[axis] : 0;
}

void BalloonNoteList::add(std::unique_ptr<BalloonNote> note)
{
    if (note)
        notes_.push_back(std::move(note));
}

// Takes the note only on success; a duplicate stays with the caller, whose pointer is left as it
// was.
bool BalloonNoteList::addUnique(std::unique_ptr<BalloonNote>& note)
{
    if (!note)
        return false;
    for (const auto& listed : notes_)
        if (listed->isSameAs(*note))
            return false;
    notes_.push_back(std::move(note));
    return true;
}

static bool ofKind(const BalloonNote& note, int kind)
{
    return kind == BalloonNote::AnyKind || note.kind() == kind;
}

// Appends to `out` without clearing it. The list still owns the notes, so the pointers last only
// until clear removes them.
void BalloonNoteList::collect(std::vector<BalloonNote*>& out, int kind) const
{
    for (const auto& note : notes_)
        if (ofKind(*note, kind))
            out.push_back(note.get());
}

void BalloonNoteList::clear(int kind)
{
    notes_.erase(std::remove_if(notes_.begin(), notes_.end(),
                                [kind](const auto& note) { return ofKind(*note, kind); }),
                 notes_.end());
}
