// A guard run before an XML text reaches a recursive parser: deep nesting in
// a corrupt or hostile file would otherwise exhaust the stack.
#pragma once

#include <string_view>

// True when the markup of `xml` can be followed to its end and its elements
// nest at most `maxDepth` deep. An unterminated tag, comment or section
// fails too, so the caller rejects the text rather than parse it.
bool xmlNestingWithin(std::string_view xml, int maxDepth);
