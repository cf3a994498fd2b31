// Explicit conversions between wxString and UTF-8 std::string.
#pragma once

#include <string>

#include <wx/string.h>

namespace qrv {

inline std::string toUtf8(const wxString& s)
{
    const wxScopedCharBuffer buffer = s.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

inline wxString fromUtf8(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

}  // namespace qrv
