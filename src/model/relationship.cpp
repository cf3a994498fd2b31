/*
 * Names a link, tests whether it drives its successor, and hashes it. The ends are plain pointers
 * to activities the link does not own: describe and isDriving read through them, so both
 * activities must still exist then, while hashing uses only the pointer values. Because the
 * setters accept null, each reader of an end makes its own null test.
 */
#include "model/relationship.h"

#include <stdexcept>

#include <glog/logging.h>

#include "calendar/calendar.h"
#include "model/activity.h"

namespace {

// The result depends on the order of the calls, so A to B and B to A usually hash differently.
// Unsigned arithmetic wraps, so overflow is harmless here.
uint32_t combine(uint32_t seed, uint32_t h)
{
    return seed ^ (h + 0x9e3779b9u + (seed << 6) + (seed >> 2));
}

uint32_t pointerHash(const void* p)
{
    // Aligned pointers share zero low bits; adding an eighth brings higher bits down into them, so
    // 40 gives 45 and 48 gives 54. The cast keeps the low 32 bits.
    const auto v = reinterpret_cast<std::uintptr_t>(p);
    return uint32_t(v + v / 8);
}

}  // namespace

void Relationship::setPredecessor(Activity* predecessor)
{
    if (!predecessor)
        LOG(ERROR) << "null predecessor";
    predecessor_ = predecessor;
}

void Relationship::setSuccessor(Activity* successor)
{
    if (!successor)
        LOG(ERROR) << "null successor";
    successor_ = successor;
}

wxString Relationship::typeName() const { return relationshipTypeName(getType()); }

wxString Relationship::typeAbbreviation() const { return relationshipTypeAbbreviation(getType()); }

wxString Relationship::describe() const
{
    // A missing end leaves its name empty instead of failing: " to A20 (Finish to Start)".
    const wxString pred = predecessor_ ? predecessor_->getId() : wxString();
    const wxString succ = successor_ ? successor_->getId() : wxString();
    return wxString::Format("%s to %s (%s)", pred, succ, typeName());
}

bool Relationship::isDriving(const std::shared_ptr<schedule::Calendar>& calendar) const
{
    if (!calendar || !predecessor_ || !successor_)
        return false;
    boost::posix_time::ptime from, to;
    // The type picks which early date is read at each end; from belongs to the predecessor and to
    // belongs to the successor.
    switch (getType()) {
    case StartToStart:
        from = predecessor_->earlyStart();
        to = successor_->earlyStart();
        break;
    case StartToFinish:
        from = predecessor_->earlyStart();
        to = successor_->earlyFinish();
        break;
    case FinishToStart:
        from = predecessor_->earlyFinish();
        to = successor_->earlyStart();
        break;
    case FinishToFinish:
        from = predecessor_->earlyFinish();
        to = successor_->earlyFinish();
        break;
    default:
        return false;
    }
    // Special dates are not moments to count work from, so they leave before the calendar is
    // asked.
    if (from.is_special() || to.is_special())
        return false;

    // A lag read from a damaged file may reach past the calendar's years;
    // such a link drives nothing rather than failing the caller's drawing.
    try {
        boost::posix_time::ptime expected;
        // The successor's end decides the counting. For a start, the predecessor's date is first
        // taken to the next work start, in the lag's unit, and the lag is added from there; for a
        // finish, finishAfter gets the date as it is.
        if (getType() == StartToStart || getType() == FinishToStart)
            expected = calendar->addWork(calendar->nextWorkStart(from, getLag().unit), getLag());
        else
            expected = calendar->finishAfter(from, getLag());
        // A successor held later by another link or a constraint makes this false; several links
        // can be driving at once when they reach the same date.
        return expected == to;
    } catch (const std::exception&) {
        return false;
    }
}

wxString relationshipTypeName(Relationship::Type type)
{
    switch (type) {
    case Relationship::StartToStart:
        return "Start to Start";
    case Relationship::StartToFinish:
        return "Start to Finish";
    case Relationship::FinishToStart:
        return "Finish to Start";
    case Relationship::FinishToFinish:
        return "Finish to Finish";
    default:
        return "Unknown";
    }
}

wxString relationshipTypeAbbreviation(Relationship::Type type)
{
    switch (type) {
    case Relationship::StartToStart:
        return "SS";
    case Relationship::StartToFinish:
        return "SF";
    case Relationship::FinishToStart:
        return "FS";
    case Relationship::FinishToFinish:
        return "FF";
    default:
        return "Unknown";
    }
}

Relationship::Type relationshipTypeFromEnds(bool predecessorStart, bool successorStart)
{
    // Relies on the enum's values: a finish to a start is 2 + 0 = 2, FinishToStart; two finishes
    // give 2 + 1 = 3.
    return Relationship::Type((predecessorStart ? 0 : 2) + (successorStart ? 0 : 1));
}

// Equal links hash alike, since everything hashed is also compared by operator==. Links differing
// only in lag collide and are told apart by that comparison. Changing an end or the type of a key
// already in a hashed container would make it unfindable.
std::size_t hash_value(const Relationship& r)
{
    uint32_t seed = 0;
    seed = combine(seed, pointerHash(r.getPredecessor()));
    seed = combine(seed, pointerHash(r.getSuccessor()));
    seed = combine(seed, uint32_t(r.getType()));
    return seed;
}
