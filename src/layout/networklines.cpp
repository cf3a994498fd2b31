/*
 * Keeps the identifier-to-line map of a network diagram and moves it to and from the layout's XML.
 * Lines are handed out on demand: line() asks maxLine(), which scans the map just when highest_ is
 * empty, and stores the next number. Code that changes map_ must therefore also update or reset
 * highest_, or a later line() would start from a stale maximum. Loading goes through
 * readNetworkLines and then drops identifiers the manager does not know; saving hands the map to
 * writeNetworkLines.
 */
#include "layout/networklines.h"

#include <algorithm>
#include <limits>

#include <tinyxml.h>

#include "layout/numbertext.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"

bool writeNetworkLines(TiXmlElement& parent, const NetworkLineMap& lines)
{
    // In identifier order, so that saving twice writes the same file.
    std::vector<const NetworkLineMap::value_type*> written;
    for (const auto& entry : lines)
        if (entry.second > 0)
            written.push_back(&entry);
    std::sort(written.begin(), written.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });

    TiXmlElement element("network_lines");
    for (const auto* entry : written) {
        TiXmlElement e("network_activity");
        setAttribute(e, "id", fileText(entry->first));
        setAttribute(e, "line", wholeText(entry->second));
        element.InsertEndChild(e);
    }
    // InsertEndChild adds a copy, so the elements can be built on the stack, but each must be
    // complete before it is inserted.
    parent.InsertEndChild(element);
    return true;
}

bool readNetworkLines(const TiXmlElement& element, NetworkLineMap& lines)
{
    // Cleared before the search, so an element without a list leaves an empty map, not the old
    // lines.
    lines.clear();
    const TiXmlElement* list = element.FirstChildElement("network_lines");
    if (!list)
        return true;
    for (const TiXmlElement* e = list->FirstChildElement("network_activity"); e;
         e = e->NextSiblingElement("network_activity")) {
        const wxString id = textFromFile(attributeText(*e, "id").value_or(""));
        lines[id] = parseWholeLenient(attributeText(*e, "line").value_or(""));
    }
    return true;
}

int32_t NetworkLines::line(const wxString& id)
{
    const auto it = map_.find(id);
    if (it != map_.end())
        return it->second;
    // Widened to 64 bits because the highest line may be the 32-bit maximum, where + 1 would
    // overflow; clamped, the new activity then shares that line.
    const int32_t line = clampLine(int64_t{maxLine()} + 1);
    map_.emplace(id, line);
    // maxLine() above has just filled highest_, so the dereference is valid.
    highest_ = std::max(*highest_, line);
    return line;
}

int32_t NetworkLines::maxLine() const
{
    if (!highest_) {
        int32_t highest = 0;
        for (const auto& entry : map_)
            highest = std::max(highest, entry.second);
        highest_ = highest;
    }
    return *highest_;
}

bool NetworkLines::set(const wxString& id, int32_t line)
{
    if (line < 0)
        return false;
    int32_t& stored = map_[id];
    // Lowering the highest line leaves the new highest unknown.
    if (highest_ && stored == *highest_ && line < stored)
        highest_.reset();
    else if (highest_)
        highest_ = std::max(*highest_, line);
    stored = line;
    return true;
}

bool NetworkLines::merge(const NetworkLineMap& lines)
{
    bool stored = false;
    // set stands first in the condition; the other way round, || would skip the remaining entries
    // after the first success.
    for (const auto& entry : lines)
        stored = set(entry.first, entry.second) || stored;
    return stored;
}

bool NetworkLines::remove(const wxString& id)
{
    const auto it = map_.find(id);
    if (it == map_.end())
        return false;
    if (highest_ && it->second == *highest_)
        highest_.reset();
    map_.erase(it);
    return true;
}

bool NetworkLines::remove(const std::vector<wxString>& ids)
{
    for (const wxString& id : ids)
        map_.erase(id);
    highest_.reset();
    return true;
}

NetworkLineMap NetworkLines::linesOf(const std::vector<wxString>& ids)
{
    NetworkLineMap lines;
    for (const wxString& id : ids)
        lines[id] = line(id);
    return lines;
}

void NetworkLines::shift(int32_t at, int32_t count, bool below)
{
    highest_.reset();
    if (below) {
        for (auto& entry : map_)
            if (entry.second > at)
                entry.second = clampLine(int64_t{entry.second} + count);
        return;
    }
    int64_t lowest = 0;
    for (auto& entry : map_) {
        if (entry.second < at)
            entry.second = clampLine(int64_t{entry.second} - count);
        lowest = std::min<int64_t>(lowest, entry.second);
    }
    if (lowest < 0)
        for (auto& entry : map_)
            entry.second = clampLine(int64_t{entry.second} + 1 - lowest);
}

bool NetworkLines::save(TiXmlElement& layout) const
{
    return writeNetworkLines(layout, map_);
}

bool NetworkLines::load(const TiXmlElement& layout, const ActivityManager& manager)
{
    highest_.reset();
    const bool result = readNetworkLines(layout, map_);
    // Gathered first and erased afterwards, since erasing inside the range-for would invalidate
    // its iterator.
    std::vector<wxString> unknown;
    for (const auto& entry : map_)
        // findActivity logs each identifier it does not know.
        if (!manager.findActivity(entry.first))
            unknown.push_back(entry.first);
    remove(unknown);
    return result;
}
