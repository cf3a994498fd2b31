/*
 * Remembers which groups are rolled up in a tree whose levels follow a path of code name and value
 * pairs. Rolling up adds the nodes a path lacks, and unrolling prunes those no longer needed.
 * Writing and reading turn the tree into nested "rolledup" elements and back, using explicit
 * stacks so that deep nesting does not use up the call stack. Nodes hold their children by value
 * in vectors, so a pointer to a child lasts only while its parent's vector is unchanged.
 */
#include "layout/rolledupstate.h"

#include <glog/logging.h>
#include <tinyxml.h>

#include "layout/numbertext.h"
#include "layout/xmltext.h"

namespace {

// A template so that const and non-const walks share it. Both the name and the value must match
// exactly, and the first match is returned.
template <typename Node>
Node* childOf(Node& node, const std::pair<wxString, wxString>& pair)
{
    for (auto& child : node.children)
        if (child.codeName == pair.first && child.value == pair.second)
            return &child;
    return nullptr;
}

// The false argument makes the comparison ignore case, so "True" counts as well.
bool rolledUpText(const std::string& text)
{
    return wxString::FromUTF8(text).IsSameAs("true", false);
}

}  // namespace

// Answers for the exact group only: a rolled-up parent does not make its subgroups count. A path
// that leaves the tree is not rolled up, and neither is the empty path, which would mean this node
// itself.
bool RolledUpState::isRolledUp(const CodePath& path) const
{
    const RolledUpState* node = this;
    for (const auto& pair : path) {
        node = childOf(*node, pair);
        if (!node)
            return false;
    }
    return !path.empty() && node->rolledUp;
}

bool RolledUpState::rollUp(const CodePath& path)
{
    if (path.empty())
        return false;
    RolledUpState* node = this;
    for (const auto& pair : path) {
        RolledUpState* child = childOf(*node, pair);
        // Levels missing on the way are created, but only the last node of the path gets its flag
        // set below. The child's address is taken after the push, which may move its siblings.
        if (!child) {
            RolledUpState fresh;
            fresh.codeName = pair.first;
            fresh.value = pair.second;
            node->children.push_back(std::move(fresh));
            child = &node->children.back();
        }
        node = child;
    }
    node->rolledUp = true;
    return true;
}

// Nothing changes, and the result is false, when the path is empty, leads to no node or ends at a
// node that is not rolled up. Otherwise true means that this node has no children left.
bool RolledUpState::unroll(const CodePath& path)
{
    if (path.empty())
        return false;
    // The nodes from this one down to the group, and each one's place among
    // its parent's children.
    std::vector<RolledUpState*> chain{this};
    std::vector<std::size_t> places;
    for (const auto& pair : path) {
        RolledUpState* node = chain.back();
        std::size_t place = 0;
        while (place < node->children.size() && !(node->children[place].codeName == pair.first &&
                                                  node->children[place].value == pair.second))
            ++place;
        if (place == node->children.size())
            return false;
        chain.push_back(&node->children[place]);
        places.push_back(place);
    }

    bool result = chain.back()->rolledUp;
    // Works upwards from the group and goes on only while the parent has been left without
    // children. Take a group B that is the only child of A, with no children of its own: B is
    // erased, then A, and the result is true if A was the last child here. If B has a sibling, the
    // loop stops after B. Erasing from the deepest level up keeps the remaining pointers in the
    // chain valid.
    for (std::size_t level = path.size(); level > 0 && result; --level) {
        RolledUpState* parent = chain[level - 1];
        RolledUpState* child = chain[level];
        child->rolledUp = false;
        if (child->children.empty())
            parent->children.erase(parent->children.begin() +
                                   static_cast<std::ptrdiff_t>(places[level - 1]));
        result = parent->children.empty();
    }
    return result;
}

void RolledUpState::write(TiXmlElement& parent) const
{
    // An explicit stack: each entry is a node and the element to hold it.
    struct Pending {
        const RolledUpState* node;
        TiXmlElement* parent;
    };
    std::vector<Pending> stack{{this, &parent}};
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        // LinkEndChild hands the new element over to its parent, which deletes it, so there is no
        // delete here. The pointer stays usable for linking the children.
        auto* e = new TiXmlElement("rolledup");
        setAttribute(*e, "code", fileText(next.node->codeName));
        setAttribute(*e, "value", fileText(next.node->value));
        setAttribute(*e, "rolledup", boolText(next.node->rolledUp));
        next.parent->LinkEndChild(e);
        // Pushed last to first, so that the children are appended in order.
        for (auto child = next.node->children.rbegin(); child != next.node->children.rend();
             ++child)
            stack.push_back({&*child, e});
    }
}

// Reads the children of the element, not its own attributes, and appends them to those the node
// already has.
void RolledUpState::readChildren(const TiXmlElement& element)
{
    struct Pending {
        const TiXmlElement* element;
        RolledUpState* node;
        std::size_t depth;
    };
    bool tooDeep = false;
    // The nodes are built depth first; a node's children vector only grows
    // while its own subtree is read, after which no pointer into it is kept.
    std::vector<Pending> stack{{&element, this, 0}};
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        // A node at the limit is kept but its children are not read. They are only noted, so that
        // one warning covers the whole tree.
        if (next.depth >= kMaxDepth) {
            tooDeep = tooDeep || next.element->FirstChildElement("rolledup") != nullptr;
            continue;
        }
        // The new children start at this index, which pairs each element with its node in the
        // second pass even when the vector was not empty.
        const std::size_t first = next.node->children.size();
        for (const TiXmlElement* e = next.element->FirstChildElement("rolledup"); e;
             e = e->NextSiblingElement("rolledup")) {
            RolledUpState child;
            child.codeName = textFromFile(attributeText(*e, "code").value_or(""));
            child.value = textFromFile(attributeText(*e, "value").value_or(""));
            child.rolledUp = rolledUpText(attributeText(*e, "rolledup").value_or(""));
            next.node->children.push_back(std::move(child));
        }
        // Read the new children's own children once the vector holding them
        // is complete, so the pointers stay valid.
        std::size_t i = first;
        for (const TiXmlElement* e = next.element->FirstChildElement("rolledup"); e;
             e = e->NextSiblingElement("rolledup"), ++i)
            stack.push_back({e, &next.node->children[i], next.depth + 1});
    }
    if (tooDeep)
        LOG(WARNING) << "Rolled-up groups nested deeper than " << kMaxDepth
                     << " levels were not read";
}

bool RolledUpStates::save(TiXmlElement& layout) const
{
    TiXmlElement element("rolledup_states");
    root_.write(element);
    // InsertEndChild stores a copy, so the local element may go out of scope.
    layout.InsertEndChild(element);
    return true;
}

bool RolledUpStates::load(const TiXmlElement& layout)
{
    const TiXmlElement* states = layout.FirstChildElement("rolledup_states");
    // A layout without saved states is no failure, and the present tree is left as it is.
    if (!states)
        return true;
    // The outer "rolledup" element stands for the root itself, so only what is nested in it is
    // read.
    if (const TiXmlElement* root = states->FirstChildElement("rolledup"))
        root_.readChildren(*root);
    return true;
}
