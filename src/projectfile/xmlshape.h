// How deeply a text's XML elements nest, found without parsing it.
//
// The XML parser (TinyXML) descends recursively, once per open element, and
// frees and prints its trees the same way: a file of a million nested tags
// would overflow the stack. This walk follows the parser's own reading
// rules step by step, with an explicit stack, so that the depth it reports
// is the depth the parser will reach. It expects well-formed UTF-8 (see
// base/legacytext.h), as the parser does, and stops where the text ends or
// has a NUL byte, where the parser stops.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct XmlShapeLimits {
    int maxDepth = 256;        // elements open inside each other
    int maxAttributes = 1024;  // attributes of one element
};

struct XmlShape {
    int depth = 0;             // deepest element nesting seen (the root is 1)
    int attributes = 0;        // most attributes of one element seen
    bool withinLimits = true;  // false: a limit was passed and the walk stopped there
};

// An element whose content is a list of child elements with nothing but
// white space between them (a storepoint's activities, its relationships):
// where the content lies in the text and where each child's '<' is.
struct XmlElementList {
    std::string name;
    size_t ordinal = 0;       // elements started before it, in document order
    size_t descendants = 0;   // elements inside it, at any depth
    size_t contentBegin = 0;  // just after its start tag
    size_t contentEnd = 0;    // at the "</" of its end tag
    std::vector<size_t> childStarts;
};

// Which lists the walk notes: those with at least this many children and
// bytes of content that hold no list themselves, in the order they end.
struct XmlListSearch {
    size_t minChildren = 64;
    size_t minBytes = size_t(1) << 16;
    std::vector<XmlElementList> lists;
};

// With `search`, the walk also notes the lists it asks for. They are only
// meaningful when the text then parses without error.
XmlShape measureXmlShape(const std::string& text, const XmlShapeLimits& limits,
                         XmlListSearch* search = nullptr);
