// The logic link between two activities: a plain value record held twice,
// in the predecessor's successor list and the successor's predecessor list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "calendar/baseunit.h"

class Activity;

namespace schedule {
class Calendar;
}

class Relationship {
public:
    // Bit 1 names the predecessor's end (set: its finish), bit 0 the
    // successor's end.
    enum Type : int32_t {
        Unset = -1,
        StartToStart = 0,
        StartToFinish = 1,
        FinishToStart = 2,
        FinishToFinish = 3,
    };

    Relationship() = default;
    Relationship(Activity* predecessor, Activity* successor)
        : predecessor_(predecessor), successor_(successor)
    {
    }

    Type getType() const { return Type(type_); }
    void setType(Type type) { type_ = int8_t(type); }

    Activity* getPredecessor() const { return predecessor_; }
    Activity* getSuccessor() const { return successor_; }
    // A null end is logged and stored all the same.
    void setPredecessor(Activity* predecessor);
    void setSuccessor(Activity* successor);

    schedule::BaseSpan getLag() const { return {lagCount_, schedule::BaseUnit(lagUnit_)}; }
    void setLag(const schedule::BaseSpan& lag)
    {
        lagCount_ = lag.count;
        lagUnit_ = int8_t(lag.unit);
    }

    // "Finish to Start", ...; "Unknown" for an unset type.
    wxString typeName() const;
    // "FS", ...; "Unknown" for an unset type.
    wxString typeAbbreviation() const;
    // "A10 to A20 (Finish to Start)".
    wxString describe() const;

    // True when this link is what holds the successor's early date: the
    // date reached from the predecessor's early date plus the lag, counted
    // in work of `calendar`, equals the successor's early date exactly.
    // False for an unset type, unset or infinite dates, no calendar, or a
    // lag that leaves the calendar's range.
    bool isDriving(const std::shared_ptr<schedule::Calendar>& calendar) const;

    bool operator==(const Relationship& other) const
    {
        return predecessor_ == other.predecessor_ && successor_ == other.successor_ &&
               type_ == other.type_ && lagCount_ == other.lagCount_ &&
               lagUnit_ == other.lagUnit_;
    }
    bool operator!=(const Relationship& other) const { return !(*this == other); }

private:
    // Two copies of every relationship are kept, so it is packed: the type
    // and the lag's unit fit a byte each.
    Activity* predecessor_ = nullptr;
    Activity* successor_ = nullptr;
    int32_t lagCount_ = 0;
    int8_t lagUnit_ = schedule::Day;
    int8_t type_ = Unset;
};

// Counts changes to the logic of every schedule: relationship lists,
// activities entering or leaving a schedule, an activity's kind, and which
// calendar an activity works on. A CPM run keeps the network it laid out
// while the count stays.
uint64_t logicGeneration();
void noteLogicChange();

wxString relationshipTypeName(Relationship::Type type);
wxString relationshipTypeAbbreviation(Relationship::Type type);
// Flags say whether each linked end is a start: (true, true) is SS.
Relationship::Type relationshipTypeFromEnds(bool predecessorStart, bool successorStart);

// Combines the two end pointers and the type; the lag takes no part.
std::size_t hash_value(const Relationship& r);

namespace std {
template <>
struct hash<Relationship> {
    std::size_t operator()(const Relationship& r) const { return hash_value(r); }
};
}  // namespace std
