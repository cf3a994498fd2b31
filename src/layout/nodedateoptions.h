// The date label at one end of a network diagram node, per activity.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <wx/colour.h>
#include <wx/string.h>

#include "layout/fontdescription.h"
#include "model/stringhash.h"

class TiXmlElement;

struct NodeDateOptions {
    enum Alignment : int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    bool shown = false;
    int32_t alignment = Top;
    // None: the diagram's own font.
    std::optional<FontDescription> font;
    wxColour foreground{0, 0, 0, 255};

    // What an activity without options of its own has; views compare with
    // it to tell whether an activity has a node date.
    static const NodeDateOptions& defaults();

    wxColour foregroundColour() const { return foreground; }

    // "Top", "Right", "Bottom", "Left"; "Top" for any other value.
    static const char* alignmentName(int32_t alignment);
    // Exact case; any other text is Top.
    static int32_t alignmentFromName(std::string_view name);

    bool operator==(const NodeDateOptions& other) const
    {
        return shown == other.shown && alignment == other.alignment && font == other.font &&
               foreground == other.foreground;
    }
    bool operator!=(const NodeDateOptions& other) const { return !(*this == other); }
};

// The start or the finish node dates of a layout, by activity identifier.
class NodeDates {
public:
    using Map = std::unordered_map<wxString, NodeDateOptions, WxStringHash>;

    static constexpr const char* kStartElement = "network_start_node_dates";
    static constexpr const char* kFinishElement = "network_finish_node_dates";

    // The element the dates are kept in: kStartElement or kFinishElement.
    explicit NodeDates(const char* elementName) : elementName_(elementName) {}

    // A copy of the activity's options, or of the defaults.
    NodeDateOptions options(const wxString& id) const;
    // Stores a copy, also of options that are not shown (those stay in
    // memory but are not saved). A layout marks itself modified.
    void set(const wxString& id, const NodeDateOptions& options);
    // True when an entry was erased; a layout marks itself modified either
    // way.
    bool remove(const wxString& id);
    bool has(const wxString& id) const { return map_.count(id) > 0; }

    const Map& map() const { return map_; }
    void clear() { map_.clear(); }
    const char* elementName() const { return elementName_; }

    // Appends the element, also when empty, with a "node_date" per shown
    // entry in identifier order: "id", "alignment", the font, and
    // "foreground_color". True.
    bool save(TiXmlElement& layout) const;
    // Reads the first such child, if any, storing each "node_date" as shown
    // options (a missing font is the default font description). Returns the
    // number of entries stored, after which a layout marks itself modified.
    std::size_t load(const TiXmlElement& layout);

private:
    const char* elementName_;
    Map map_;
};
