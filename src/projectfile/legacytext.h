// Text of older project files: they declare "utf8" but may hold 8-bit
// Windows text.
#pragma once

#include <string>

// Length of the well-formed UTF-8 sequence at text[at], or 0 when the bytes
// there are no such sequence (overlong forms, surrogates and code points
// above U+10FFFF are not well formed).
size_t utf8SequenceLength(const std::string& text, size_t at);

// True when the whole text is well-formed UTF-8.
bool isValidUtf8(const std::string& text);

// The text as well-formed UTF-8: well-formed sequences stay as they are,
// every other byte is read as a Windows-1252 character.
std::string utf8WithCp1252Fallback(std::string text);
