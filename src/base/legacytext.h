// Texts of older files: they are meant to be UTF-8 but may hold 8-bit
// Windows (CP1252) text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <wx/string.h>

namespace qrv {

// Length of the well-formed UTF-8 sequence at text[at], or 0 when the bytes
// there are no such sequence (overlong forms, surrogates and code points
// above U+10FFFF are not well formed).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// True when the whole text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

// The text as well-formed UTF-8: well-formed sequences stay as they are,
// every other byte is read as a Windows-1252 character. The five bytes the
// code page leaves undefined keep their C1 control code points. Each byte is
// read on its own, so a stray byte never changes how the rest of the text
// is read, and the result always reads back unchanged.
std::string utf8WithCp1252Fallback(std::string text);

// The same, as a wxString: for texts read from files.
wxString textFromFile(std::string_view text);

}  // namespace qrv
