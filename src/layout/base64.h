// Pictures inside the project file are PNG bytes in base64, with a line
// break after every 76 characters so that the XML stays readable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Appends the standard base64 of the bytes (alphabet A-Z a-z 0-9 + /, "="
// padding) to `out`, with CR LF after every 76 characters: 57 bytes give
// one full line ending in CR LF; the padding comes after the last group.
void base64Encode(const unsigned char* data, std::size_t size, std::string& out);
inline void base64Encode(const std::vector<unsigned char>& bytes, std::string& out)
{
    base64Encode(bytes.data(), bytes.size(), out);
}

// Appends the decoded bytes to `out`. Characters outside the alphabet (line
// breaks, blanks) are skipped; the first "=" ends the decoding. A last group
// of one character gives nothing, of two one byte, of three two bytes.
void base64Decode(std::string_view text, std::vector<unsigned char>& out);
