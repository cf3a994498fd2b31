// Which activity-code groups of a layout are rolled up (collapsed): a tree
// of (code name, value) nodes below an empty root. A group is named by its
// path, the (code name, value) pairs from the outermost grouping level
// inward, and is rolled up when the node its path reaches has its flag set;
// the nodes on the way only carry the path.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <wx/string.h>

class TiXmlElement;

using CodePath = std::vector<std::pair<wxString, wxString>>;

struct RolledUpState {
    wxString codeName;
    wxString value;
    bool rolledUp = false;
    std::vector<RolledUpState> children;

    // Deeper nesting in a file is not read: grouping levels are activity
    // codes, and no schedule has this many.
    static constexpr std::size_t kMaxDepth = 64;

    // Names and values compare exactly. An empty path names no group: it is
    // never rolled up, and rolling it up or down changes nothing.

    // Walks the path from this node, taken as the root.
    bool isRolledUp(const CodePath& path) const;
    // Sets the group's flag, creating the missing nodes on the way with
    // their flags clear. True unless the path is empty.
    bool rollUp(const CodePath& path);
    // When the group is rolled up: clears its flag and removes its node when
    // it has no children, then clears and removes each node above it that
    // is left without children. A group that is not rolled up is left as it
    // is. The result is true when this node is left without children after
    // a group was unrolled; false otherwise.
    bool unroll(const CodePath& path);

    // Appends a "rolledup" element ("code", "value", "rolledup") holding the
    // children's elements, in order.
    void write(TiXmlElement& parent) const;
    // Appends to the children a node for each "rolledup" child of the
    // element, in document order, with their own children. Nesting beyond
    // kMaxDepth below this node is skipped and logged.
    void readChildren(const TiXmlElement& element);
};

// The layout's tree with its XML element.
class RolledUpStates {
public:
    const RolledUpState& root() const { return root_; }

    bool isRolledUp(const CodePath& path) const { return root_.isRolledUp(path); }
    // A layout marks itself modified after each of the following three.
    bool rollUp(const CodePath& path) { return root_.rollUp(path); }
    bool unroll(const CodePath& path) { return root_.unroll(path); }
    // A fresh root: no group rolled up.
    void clear() { root_ = RolledUpState(); }

    // Appends "rolledup_states" holding the root's "rolledup" element, with
    // empty code and value. True.
    bool save(TiXmlElement& layout) const;
    // Reads the children of the first "rolledup" element of the first
    // "rolledup_states" child, if any, into the root, after the children it
    // has; the root's own attributes are not read. True.
    bool load(const TiXmlElement& layout);

private:
    RolledUpState root_;
};
