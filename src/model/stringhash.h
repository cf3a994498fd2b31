// The hash of names and identifiers: every hash map keyed by a wxString
// (the activity index, the resource names) uses it.
#pragma once

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

// Jenkins' one-at-a-time hash over the UTF-8 bytes of `s` up to its first
// NUL, each byte taken as a signed char. The empty text hashes to 0.
uint32_t hash_value(const wxString& s);

// For std::unordered_map<wxString, T, WxStringHash>.
struct WxStringHash {
    std::size_t operator()(const wxString& s) const { return hash_value(s); }
};
