/*
 * Holds the date labels of network nodes by activity identifier and converts them to and from XML.
 * Lookups fall back to one shared default object, so an activity without an entry needs no special
 * case. Presence in the file is what marks a label as shown: save writes the shown entries, and
 * load sets shown on each one it reads. Alignments travel as names, through alignmentName on the
 * way out and alignmentFromName on the way back.
 */
#include "layout/nodedateoptions.h"

#include <algorithm>
#include <vector>

#include <tinyxml.h>

#include "layout/colourtext.h"
#include "layout/drawingxml.h"
#include "layout/xmltext.h"

const NodeDateOptions& NodeDateOptions::defaults()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const NodeDateOptions options;
    return options;
}

const char* NodeDateOptions::alignmentName(int32_t alignment)
{
    switch (alignment) {
        case Right:
            return "Right";
        case Bottom:
            return "Bottom";
        case Left:
            return "Left";
        // A number outside the enum is saved as the top: 7 becomes "Top" and reads back as 0.
        default:
            return "Top";
    }
}

int32_t NodeDateOptions::alignmentFromName(std::string_view name)
{
    if (name == "Right")
        return Right;
    if (name == "Bottom")
        return Bottom;
    if (name == "Left")
        return Left;
    return Top;
}

NodeDateOptions NodeDates::options(const wxString& id) const
{
    const auto it = map_.find(id);
    return it == map_.end() ? NodeDateOptions::defaults() : it->second;
}

void NodeDates::set(const wxString& id, const NodeDateOptions& options)
{
    map_[id] = options;
}

bool NodeDates::remove(const wxString& id)
{
    return map_.erase(id) > 0;
}

bool NodeDates::save(TiXmlElement& layout) const
{
    // In identifier order, so that saving twice writes the same file.
    std::vector<const Map::value_type*> shown;
    for (const auto& entry : map_)
        if (entry.second.shown)
            shown.push_back(&entry);
    std::sort(shown.begin(), shown.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });

    TiXmlElement element(elementName_);
    for (const auto* entry : shown) {
        const NodeDateOptions& o = entry->second;
        TiXmlElement e("node_date");
        setAttribute(e, "id", fileText(entry->first));
        setAttribute(e, "alignment", NodeDateOptions::alignmentName(o.alignment));
        writeFont(e, o.font.value_or(FontDescription()));
        setAttribute(e, "foreground_color", colourToString(o.foreground));
        element.InsertEndChild(e);
    }
    layout.InsertEndChild(element);
    return true;
}

// The map is not cleared first: entries already held stay unless the file names the same
// identifier.
std::size_t NodeDates::load(const TiXmlElement& layout)
{
    const TiXmlElement* element = layout.FirstChildElement(elementName_);
    if (!element)
        return 0;
    std::size_t stored = 0;
    for (const TiXmlElement* e = element->FirstChildElement("node_date"); e;
         e = e->NextSiblingElement("node_date")) {
        NodeDateOptions o;
        o.shown = true;
        o.alignment =
            NodeDateOptions::alignmentFromName(attributeText(*e, "alignment").value_or(""));
        o.font = readFont(*e);
        o.foreground = colourFromString(attributeText(*e, "foreground_color").value_or(""));
        set(textFromFile(attributeText(*e, "id").value_or("")), o);
        // Counts elements read, not map entries: two with one identifier add 2 but leave a single
        // entry, the later one.
        ++stored;
    }
    return stored;
}
