// zlib compression of a project file's body, with a bounded decompressor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <wx/string.h>

// One zlib stream (RFC 1950 framing, default level) holding `data`.
// Throws std::runtime_error when zlib fails (out of memory).
std::string deflateZlib(std::string_view data);

// Decompresses one zlib or gzip stream (the framing is detected) into
// `out`. Never produces more than `maxOutput` bytes: a larger result fails
// instead of exhausting memory. Bytes after the end of the stream are
// ignored. On failure `error` holds a sentence for the user and `out` is
// cleared.
bool inflateBounded(std::string_view compressed, size_t maxOutput, std::string& out,
                    wxString& error);
