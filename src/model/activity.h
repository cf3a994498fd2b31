// One task, milestone, flag or hammock of a schedule: a plain record
// without virtual functions. An ActivityManager owns every activity of a
// schedule; everything else works on copies and hands them back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <wx/string.h>

#include "calendar/baseunit.h"
#include "calendar/timecount.h"
#include "calendar/timerange.h"
#include "model/compacttext.h"
#include "model/constraint.h"
#include "model/relationship.h"

using schedule::TimeRange;
using schedule::unitsBetween;

class Activity {
public:
    enum Type : int32_t {
        Task = 0,
        StartMilestone = 1,
        FinishMilestone = 2,
        StartFlag = 3,
        FinishFlag = 4,
        Hammock = 5,
    };

    static bool isMilestone(Type type) { return type == StartMilestone || type == FinishMilestone; }
    static bool isFlag(Type type) { return type == StartFlag || type == FinishFlag; }
    static bool isMilestoneOrFlag(Type type) { return isMilestone(type) || isFlag(type); }
    static bool hasDuration(Type type) { return !isMilestoneOrFlag(type); }

    struct Cost {
        double total = 0.0;
        double billed = 0.0;
    };

    // Every span starts at one unit (not zero); dates start unset.
    Activity(const wxString& id, schedule::BaseUnit baseUnit);
    // A copy never carries relationships: the manager re-creates them where
    // it copies whole schedules.
    Activity(const Activity& other);
    // Copies every field except the relationship lists, which stay as they
    // were in the target.
    Activity& operator=(const Activity& other);

    // Identifier.
    const wxString& getId() const { return id_; }
    wxString getIdPrefix() const;
    uint32_t getIdNumber() const { return idNumber_; }
    // The text part's characters, for orders that compare it without
    // building a text.
    std::size_t idPrefixLength() const
    {
        return detachedPrefix_.empty() ? prefixLength_ : detachedPrefix_.length();
    }
    wchar_t idPrefixAt(std::size_t i) const
    {
        return detachedPrefix_.empty() ? id_.wx_str()[i] : detachedPrefix_.at(i);
    }
    // Assigns the identifier and splits it; without a digit in it the text
    // part and number keep their previous values.
    void setId(const wxString& id);

    // Plain fields.
    schedule::BaseUnit getBaseUnit() const { return baseUnit_; }
    void setBaseUnit(schedule::BaseUnit unit) { baseUnit_ = unit; }
    wxString getDescription() const { return description_.str(); }
    void setDescription(const wxString& description) { description_.assign(description); }
    // The description as held, for orders and filters that read it without
    // building a text.
    const CompactText& descriptionText() const { return description_; }
    wxString getNotes() const { return notes_.str(); }
    void setNotes(const wxString& notes) { notes_.assign(notes); }
    Type getType() const { return Type(type_); }
    const Constraint& getConstraint() const { return constraint_; }
    void setConstraint(const Constraint& constraint) { constraint_ = constraint; }
    int32_t getCostAccount() const { return costAccount_; }
    void setCostAccount(int32_t account) { costAccount_ = account; }
    double totalCost() const { return cost_.total; }
    bool isBilledExplicit() const { return billedExplicit_; }
    const boost::posix_time::ptime& getCreationTime() const { return creationTime_; }
    void setCreationTime(const boost::posix_time::ptime& t) { creationTime_ = t; }
    bool isOnLongestPath() const { return longestPath_; }
    void setOnLongestPath(bool flag) { longestPath_ = flag; }

    // Run flags of the CPM passes; meaningless outside a run.
    bool isForwardHit() const { return forwardHit_; }
    void setForwardHit(bool flag) { forwardHit_ = flag; }
    bool isBackwardVisited() const { return backwardVisited_; }
    void setBackwardVisited(bool flag) { backwardVisited_ = flag; }

    // Kind predicates.
    bool isStartMilestone() const { return type_ == StartMilestone; }
    bool isFinishMilestone() const { return type_ == FinishMilestone; }
    bool isStartFlag() const { return type_ == StartFlag; }
    bool isFinishFlag() const { return type_ == FinishFlag; }
    bool isMilestoneOrFlag() const { return isMilestoneOrFlag(getType()); }
    bool hasDuration() const { return hasDuration(getType()); }

    // Spans. Milestones and flags report zero spans whatever is stored.
    schedule::BaseSpan duration() const { return isMilestoneOrFlag() ? zeroSpan() : duration_; }
    schedule::BaseSpan atCompletionDuration() const
    {
        return isMilestoneOrFlag() ? zeroSpan() : atCompletionDuration_;
    }
    // Zero when finished; the stored remaining when started; the original
    // duration when not started.
    schedule::BaseSpan remainingDuration() const
    {
        if (isMilestoneOrFlag() || isFinished())
            return zeroSpan();
        return isStarted() ? remainingDuration_ : duration_;
    }
    // At completion minus remaining, in the unit of at completion.
    schedule::BaseSpan workedDuration() const;
    const schedule::BaseSpan& freeFloat() const { return freeFloat_; }
    const schedule::BaseSpan& totalFloat() const { return totalFloat_; }
    void setDuration(const schedule::BaseSpan& span) { duration_ = span; }
    void setAtCompletionDuration(const schedule::BaseSpan& span) { atCompletionDuration_ = span; }
    void setFreeFloat(const schedule::BaseSpan& span) { freeFloat_ = span; }
    void setTotalFloat(const schedule::BaseSpan& span) { totalFloat_ = span; }

    // Dates. A finish is the exclusive end (the stored last microsecond plus
    // one); a "last" is the stored last microsecond itself.
    boost::posix_time::ptime currentStart() const { return current_.start; }
    boost::posix_time::ptime currentFinish() const { return exclusiveEnd(current_); }
    boost::posix_time::ptime currentLast() const { return current_.last; }
    boost::posix_time::ptime actualStart() const { return actual_.start; }
    boost::posix_time::ptime actualFinish() const { return exclusiveEnd(actual_); }
    boost::posix_time::ptime actualLast() const { return actual_.last; }
    boost::posix_time::ptime earlyStart() const { return early_.start; }
    boost::posix_time::ptime earlyFinish() const { return exclusiveEnd(early_); }
    boost::posix_time::ptime earlyLast() const { return early_.last; }
    boost::posix_time::ptime lateStart() const { return late_.start; }
    boost::posix_time::ptime lateFinish() const { return exclusiveEnd(late_); }
    boost::posix_time::ptime lateLast() const { return late_.last; }

    // Milestones and flags move start and finish together; other kinds set
    // one end and keep the other. Nothing is validated.
    void setCurrentStart(const boost::posix_time::ptime& t) { setStart(current_, t); }
    void setCurrentFinish(const boost::posix_time::ptime& t) { setFinish(current_, t); }
    void setActualStart(const boost::posix_time::ptime& t) { setStart(actual_, t); }
    void setActualFinish(const boost::posix_time::ptime& t) { setFinish(actual_, t); }
    void setEarlyStart(const boost::posix_time::ptime& t) { setStart(early_, t); }
    void setEarlyFinish(const boost::posix_time::ptime& t) { setFinish(early_, t); }
    void setLateStart(const boost::posix_time::ptime& t) { setStart(late_, t); }
    void setLateFinish(const boost::posix_time::ptime& t) { setFinish(late_, t); }
    // Both ends at once, as setting the start and then the finish does.
    void setCurrentPeriod(const boost::posix_time::ptime& start,
                          const boost::posix_time::ptime& finish)
    {
        setPeriod(current_, start, finish);
    }
    void setEarlyPeriod(const boost::posix_time::ptime& start,
                        const boost::posix_time::ptime& finish)
    {
        setPeriod(early_, start, finish);
    }
    void setLatePeriod(const boost::posix_time::ptime& start, const boost::posix_time::ptime& finish)
    {
        setPeriod(late_, start, finish);
    }

    // Progress. A finish is set exactly when its stored last microsecond
    // is.
    bool isStarted() const
    {
        const bool byFinish = type_ == FinishMilestone || type_ == FinishFlag;
        return !(byFinish ? actual_.last : actual_.start).is_special();
    }
    bool isFinished() const
    {
        const bool byStart = type_ == StartMilestone || type_ == StartFlag;
        return !(byStart ? actual_.start : actual_.last).is_special();
    }
    bool isNotStarted() const { return !isStarted() && !isFinished(); }

    // Sets the actual finish to t, and the actual start to the current
    // start when the activity was not started.
    bool setActualFinishAndStart(const boost::posix_time::ptime& t);
    bool clearActualStart();
    bool clearActualFinish();
    // False for a negative count (nothing changes).
    bool setRemainingDuration(const schedule::BaseSpan& remaining);
    // False for a percent outside 0..100 or not a number (nothing changes).
    bool setPercentComplete(double percent);
    bool setPercentOfOriginalDuration(double percent);
    double percentComplete() const;
    double percentOfOriginalDuration() const;

    // Costs.
    bool setTotalCost(double total);
    bool setBilled(double amount, bool isExplicit);
    // The total cost when not explicit and finished; else the stored amount.
    double billed() const;

    // Changing from a milestone or flag to a kind with duration derives the
    // duration and progress dates; other changes only store the type.
    void setType(Type type);

    // Places of the activity in its manager's bookkeeping (its listing, its
    // date indexes, the CPM run's network). They belong to the manager that
    // holds the activity: copies and assignments leave them alone.
    struct Places {
        uint32_t listing = UINT32_MAX;
        uint32_t startIndex = UINT32_MAX;
        uint32_t finishIndex = UINT32_MAX;
        uint32_t network = UINT32_MAX;
    };
    Places& places() const { return places_; }

    // The kind as read beside the relationship lists (the same as getType):
    // relating reads both ends' kinds and lists together.
    Type linkKind() const { return Type(linkKind_); }
    // Asks for the cache line of the relationship lists and linkKind; never
    // reads through the pointer, which may be anything.
    static void prefetchLinks(const Activity* activity)
    {
        // In integers: the pointer may be null or dangling.
        __builtin_prefetch(
            reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(activity) + kLinksOffset));
    }

    // Relationship lists; all edits go through the manager.
    const std::vector<Relationship>& predecessors() const { return predecessors_; }
    const std::vector<Relationship>& successors() const { return successors_; }
    std::vector<Relationship>& predecessors() { return predecessors_; }
    std::vector<Relationship>& successors() { return successors_; }
    void addPredecessor(const Relationship& r)
    {
        predecessors_.push_back(r);
        noteLogicChange();
    }
    void addSuccessor(const Relationship& r)
    {
        successors_.push_back(r);
        noteLogicChange();
    }
    void swapPredecessors(std::vector<Relationship>& other)
    {
        predecessors_.swap(other);
        noteLogicChange();
    }
    void swapSuccessors(std::vector<Relationship>& other)
    {
        successors_.swap(other);
        noteLogicChange();
    }

private:
    // A period stored as its start and its last microsecond.
    struct Period {
        boost::posix_time::ptime start;
        boost::posix_time::ptime last;
    };

    // A special time stays what it is, as with the date library's own
    // arithmetic.
    static boost::posix_time::ptime exclusiveEnd(const Period& p)
    {
        return p.last.is_special() ? p.last
                                   : schedule::timeOfCount(schedule::timeCount(p.last) + 1);
    }
    static boost::posix_time::ptime lastOf(const boost::posix_time::ptime& finish)
    {
        return finish.is_special() ? finish
                                   : schedule::timeOfCount(schedule::timeCount(finish) - 1);
    }
    void setStart(Period& p, const boost::posix_time::ptime& t) const
    {
        p.start = t;
        if (isMilestoneOrFlag())
            p.last = lastOf(t);
    }
    void setFinish(Period& p, const boost::posix_time::ptime& t) const
    {
        if (isMilestoneOrFlag())
            p.start = t;
        p.last = lastOf(t);
    }
    // A milestone's ends move together, so its finish wins.
    void setPeriod(Period& p, const boost::posix_time::ptime& start,
                   const boost::posix_time::ptime& finish) const
    {
        p.start = isMilestoneOrFlag() ? finish : start;
        p.last = lastOf(finish);
    }
    bool setPercent(double percent, const schedule::BaseSpan& basis);
    schedule::BaseSpan zeroSpan() const { return {0, baseUnit_}; }
    // Keeps the text part as the start of the identifier when it is one.
    void setIdPrefix(const wxString& prefix);

    // What a CPM run reads and writes comes first, in the first two cache
    // lines of an activity (the manager keeps activities on line
    // boundaries).
    Period current_;
    Period actual_;
    Period early_;
    Period late_;
    schedule::BaseSpan duration_;
    schedule::BaseSpan atCompletionDuration_;
    schedule::BaseSpan remainingDuration_;
    schedule::BaseSpan freeFloat_;
    schedule::BaseSpan totalFloat_;
    int8_t type_ = Task;
    bool longestPath_ = false;
    bool forwardHit_ = false;
    bool backwardVisited_ = false;
    schedule::BaseUnit baseUnit_;
    Constraint constraint_;
    // The third cache line: what relating reads.
    std::vector<Relationship> predecessors_;
    std::vector<Relationship> successors_;
    int8_t linkKind_ = Task;
    static constexpr std::size_t kLinksOffset = 128;

    wxString id_;
    // The text part is the identifier's first prefixLength_ characters,
    // unless an identifier without digits left it as it was
    // (detachedPrefix_).
    uint32_t prefixLength_ = 0;
    uint32_t idNumber_ = 0;
    int32_t costAccount_ = 0;
    bool billedExplicit_ = false;
    Cost cost_;
    boost::posix_time::ptime creationTime_;
    CompactText description_;
    CompactText notes_;
    CompactText detachedPrefix_;
    mutable Places places_;
};
