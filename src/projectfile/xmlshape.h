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

#include <string>

struct XmlShapeLimits {
    int maxDepth = 256;        // elements open inside each other
    int maxAttributes = 1024;  // attributes of one element
};

struct XmlShape {
    int depth = 0;             // deepest element nesting seen (the root is 1)
    int attributes = 0;        // most attributes of one element seen
    bool withinLimits = true;  // false: a limit was passed and the walk stopped there
};

XmlShape measureXmlShape(const std::string& text, const XmlShapeLimits& limits);
