// The network line of each activity of a layout's network diagram, by
// activity identifier. Lines in use start at 1; an activity without an
// entry has no line yet.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "model/stringhash.h"

class ActivityManager;
class TiXmlElement;

using NetworkLineMap = std::unordered_map<wxString, int32_t, WxStringHash>;

// A line number worked out in 64 bits, held to the 32 bits a line keeps.
inline int32_t clampLine(int64_t line)
{
    return static_cast<int32_t>(std::clamp<int64_t>(line, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Appends "network_lines", also when empty, with a "network_activity" ("id",
// "line") for every entry above line 0, in identifier order. True.
bool writeNetworkLines(TiXmlElement& parent, const NetworkLineMap& lines);
// Empties the map, then reads the first "network_lines" child of the
// element, if any: a later entry of an identifier replaces an earlier one,
// and a line that is no number (or missing) reads as 0. True.
bool readNetworkLines(const TiXmlElement& element, NetworkLineMap& lines);

class NetworkLines {
public:
    // The activity's line. An identifier without one is given the highest
    // line + 1, which is stored without counting as a change.
    int32_t line(const wxString& id);
    // The highest line, or 0 when no line is above 0.
    int32_t maxLine() const;
    // Stores the line (0 allowed) and returns true, after which a layout
    // marks itself modified; a negative line is ignored and gives false.
    bool set(const wxString& id, int32_t line);
    // set for every entry; true when any was stored.
    bool merge(const NetworkLineMap& lines);
    // True when an entry was erased.
    bool remove(const wxString& id);
    // Erases the entries of the listed identifiers. True.
    bool remove(const std::vector<wxString>& ids);
    // The given map becomes the layout's; no change is counted.
    void replace(const NetworkLineMap& lines)
    {
        map_ = lines;
        highest_.reset();
    }
    // line() of each identifier, so that those without one receive one.
    NetworkLineMap linesOf(const std::vector<wxString>& ids);

    // Below: every line above `at` moves down by `count`, opening count
    // empty lines right under `at`. Otherwise every line under `at` moves up
    // by `count`, opening count empty lines right above it; should a line
    // then be below 0, all lines move so that the lowest is 1. No change is
    // counted. Lines stay within the 32-bit range.
    void shift(int32_t at, int32_t count, bool below);

    const NetworkLineMap& map() const { return map_; }
    bool has(const wxString& id) const { return map_.count(id) > 0; }
    void clear()
    {
        map_.clear();
        highest_.reset();
    }

    // writeNetworkLines of the map.
    bool save(TiXmlElement& layout) const;
    // readNetworkLines into the map, then drops the identifiers the manager
    // does not hold (it logs each). True.
    bool load(const TiXmlElement& layout, const ActivityManager& manager);

private:
    NetworkLineMap map_;
    // maxLine, kept between changes: a diagram asks it for every activity
    // without a line while it draws.
    mutable std::optional<int32_t> highest_;
};
