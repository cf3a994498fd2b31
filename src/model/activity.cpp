/*
 * Implements the parts of an activity where one change affects several fields: identifier and
 * prefix, progress and actual dates, percent and billed cost, type and duration. Percent setters
 * turn the percentage into a remaining count and pass it to setRemainingDuration, which may finish
 * the activity and then updates the billed amount. Started and finished are not stored but read
 * from the actual dates according to the type, so the order in which dates and type are written
 * matters.
 */
#include "model/activity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <glog/logging.h>

#include "base/clock.h"
#include "base/text.h"
#include "calendar/timecount.h"
#include "model/activityid.h"

Activity::Activity(const wxString& id, schedule::BaseUnit baseUnit)
    : duration_{1, baseUnit},
      atCompletionDuration_{1, baseUnit},
      remainingDuration_{1, baseUnit},
      freeFloat_{1, baseUnit},
      totalFloat_{1, baseUnit},
      baseUnit_(baseUnit),
      id_(id),
      creationTime_(qrv::nowSeconds())
{
    // The hot parts stay where the comments in the header put them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Activity, constraint_) + sizeof(Constraint) <= 128,
                  "what a run reads and writes fits two cache lines");
    // prefetchLinks computes its address from kLinksOffset, so a field added or moved before the
    // lists must not shift them.
    static_assert(offsetof(Activity, predecessors_) == kLinksOffset &&
                      offsetof(Activity, linkKind_) < kLinksOffset + 64,
                  "relating reads one cache line");
#pragma GCC diagnostic pop
    wxString prefix;
    if (splitActivityId(id_, prefix, idNumber_))
        setIdPrefix(prefix);
}

// The lists start empty and the places unset, and the assignment leaves both alone.
Activity::Activity(const Activity& other)
{
    *this = other;
}

// Fields are copied by hand: a new one must be added here or copies lose it. The relationship
// lists and places_ are left out on purpose.
Activity& Activity::operator=(const Activity& other)
{
    if (this == &other)
        return *this;
    id_ = other.id_;
    prefixLength_ = other.prefixLength_;
    detachedPrefix_ = other.detachedPrefix_;
    idNumber_ = other.idNumber_;
    baseUnit_ = other.baseUnit_;
    description_ = other.description_;
    current_ = other.current_;
    actual_ = other.actual_;
    early_ = other.early_;
    late_ = other.late_;
    duration_ = other.duration_;
    atCompletionDuration_ = other.atCompletionDuration_;
    remainingDuration_ = other.remainingDuration_;
    freeFloat_ = other.freeFloat_;
    totalFloat_ = other.totalFloat_;
    type_ = other.type_;
    linkKind_ = other.linkKind_;
    constraint_ = other.constraint_;
    cost_ = other.cost_;
    costAccount_ = other.costAccount_;
    billedExplicit_ = other.billedExplicit_;
    notes_ = other.notes_;
    creationTime_ = other.creationTime_;
    longestPath_ = other.longestPath_;
    forwardHit_ = other.forwardHit_;
    backwardVisited_ = other.backwardVisited_;
    return *this;
}

void Activity::setId(const wxString& id)
{
    // Read before id_ changes, because the prefix may be held just as a length into the old
    // identifier. It survives if the new one has no digit.
    wxString prefix = getIdPrefix();
    id_ = id;
    splitActivityId(id_, prefix, idNumber_);
    setIdPrefix(prefix);
}

wxString Activity::getIdPrefix() const
{
    return detachedPrefix_.empty() ? id_.Left(prefixLength_) : detachedPrefix_.str();
}

void Activity::setIdPrefix(const wxString& prefix)
{
    // With the prefix "A" kept, the identifier "XYZ" does not start with it, so the text is stored
    // separately.
    if (id_.StartsWith(prefix)) {
        prefixLength_ = uint32_t(prefix.length());
        detachedPrefix_ = CompactText();
    } else {
        prefixLength_ = 0;
        detachedPrefix_.assign(prefix);
    }
}

schedule::BaseSpan Activity::workedDuration() const
{
    if (isMilestoneOrFlag())
        return zeroSpan();
    const schedule::BaseSpan atc = atCompletionDuration();
    // Subtracts counts without converting units. The result can be negative: 1 at completion and 5
    // remaining give -4.
    return {atc.count - remainingDuration().count, atc.unit};
}

bool Activity::setActualFinishAndStart(const boost::posix_time::ptime& t)
{
    setActualFinish(t);
    // Tested after the finish is set: for a milestone or flag that call has also moved the start,
    // which must not be overwritten.
    if (!isStarted())
        setActualStart(currentStart());
    return true;
}

bool Activity::clearActualStart()
{
    setActualStart(boost::posix_time::not_a_date_time);
    if (isFinished())
        setActualFinish(boost::posix_time::not_a_date_time);
    return true;
}

bool Activity::clearActualFinish()
{
    setActualFinish(boost::posix_time::not_a_date_time);
    // Stores a zero span for a milestone or flag; setType turns it back into one unit when the
    // kind gains a duration.
    duration_ = duration();
    return true;
}

bool Activity::setRemainingDuration(const schedule::BaseSpan& remaining)
{
    // Comes before the sign test, so a finished activity accepts any value and stores zero.
    if (isFinished()) {
        remainingDuration_ = zeroSpan();
        return true;
    }
    if (remaining.count < 0)
        return false;

    remainingDuration_ = remaining;
    // Asks the accessor, not the stored field: before the start it reports the original duration,
    // so storing 0 does not by itself finish the activity.
    if (remainingDuration().count == 0 && !isFinished() && hasDuration())
        setActualFinishAndStart(currentFinish());
    // Runs after a possible finish, so that the percentage includes it. With 10 units at
    // completion, 4 remaining and a total of 200, 120 is billed.
    if (!billedExplicit_)
        setBilled(percentComplete() * cost_.total / 100.0, false);
    return true;
}

bool Activity::setPercent(double percent, const schedule::BaseSpan& basis)
{
    if (isFinished()) {
        remainingDuration_ = zeroSpan();
        return true;
    }
    if (!(percent >= 0.0 && percent <= 100.0)) {
        // A refused value (NaN included) answers false rather than true, so
        // that the editor and the paste can tell the user it was not taken
        // instead of reporting success for a change that never happened.
        LOG(ERROR) << qrv::toUtf8(
            wxString::Format("Activity %s: Invalid percent value ( %f ).", id_, percent));
        return false;
    }
    // Rounds the remainder down: 33 percent of 10 units leaves 6.7, stored as 6. On a started
    // activity, 95 percent leaves 0 and so finishes it.
    const double remaining = std::trunc((1.0 - percent / 100.0) * basis.count);
    return setRemainingDuration({int32_t(remaining), baseUnit_});
}

bool Activity::setPercentComplete(double percent)
{
    return setPercent(percent, atCompletionDuration());
}

bool Activity::setPercentOfOriginalDuration(double percent)
{
    return setPercent(percent, duration());
}

double Activity::percentComplete() const
{
    if (isFinished())
        return 100.0;
    const int32_t atc = atCompletionDuration().count;
    if (atc == 0)
        return 0.0;
    // Until the first schedule run the at-completion duration is a
    // placeholder that can be shorter than what remains; a share of work
    // done is never below nothing or above all of it.
    const double percent = double(atc - remainingDuration().count) / double(atc) * 100.0;
    return std::clamp(percent, 0.0, 100.0);
}

double Activity::percentOfOriginalDuration() const
{
    if (isFinished())
        return 100.0;
    const int32_t original = duration().count;
    if (original == 0)
        return 0.0;
    // Not clamped, unlike percentComplete: 12 units remaining of an original 10 give -20.
    return double(original - remainingDuration().count) / double(original) * 100.0;
}

bool Activity::setTotalCost(double total)
{
    if (!billedExplicit_)
        cost_.billed = percentComplete() * total / 100.0;
    cost_.total = total;
    return true;
}

bool Activity::setBilled(double amount, bool isExplicit)
{
    cost_.billed = amount;
    billedExplicit_ = isExplicit;
    return true;
}

double Activity::billed() const
{
    // Setting the actual finish directly does not update the stored amount, so the total is
    // answered here instead.
    if (!billedExplicit_ && isFinished())
        return cost_.total;
    return cost_.billed;
}

void Activity::setType(Type type)
{
    const Type old = getType();
    // Both copies of the kind must change together. From here on, the date setters and progress
    // tests follow the new type.
    type_ = linkKind_ = int8_t(type);
    if (!isMilestoneOrFlag(old) || isMilestoneOrFlag(type))
        return;

    if (duration_.count == 0)
        duration_ = {1, baseUnit_};
    if (old == StartMilestone || old == StartFlag) {
        // The single moment becomes both ends: the start stays and the exclusive finish equals it.
        if (!actual_.start.is_special())
            setActualFinishAndStart(actual_.start);
        else
            clearActualFinish();
    } else {
        // A finish-side milestone holds its progress in the actual finish.
        if (!actualFinish().is_special())
            setActualStart(actualFinish());
        else
            clearActualStart();
    }
}
