// Small text helpers for file names and fixed-width record fields.
#pragma once

#include <string>

#include <wx/string.h>

// `path` with `extension` added ("html" or ".html") when its last component
// has none; a last component with a dot anywhere, leading or trailing
// included, keeps its own ("report.txt", ".profile", "notes."). The
// components "." and ".." and an empty last component count as having none.
// An empty extension leaves the path as it is.
wxString withDefaultExtension(const wxString& path, const wxString& extension);

// The text of a fixed-width field: at most `length` characters, ending at a
// NUL when one comes first (`length` 0 or less: up to the NUL), with
// trailing and then leading spaces removed (only " "; tabs stay). A null
// pointer gives the empty text. With a positive length nothing past the
// field is read, so a field that fills its width without a NUL is safe.
std::string trimmedFieldText(const char* chars, int length);
