// Pictures kept in layouts (loose images, footer logos): PNG bytes for the
// project file, decoding with bounds, and files read from paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

// Limits for pictures that come from outside. A picture file or embedded
// picture is read only up to kMaxPictureBytes, and a picture whose declared
// size exceeds kMaxPicturePixels is not decoded: a few compressed bytes can
// declare an image far larger than memory.
constexpr std::size_t kMaxPictureBytes = 32u * 1024 * 1024;
constexpr std::int64_t kMaxPicturePixels = 50'000'000;

// Registers the PNG handler with the toolkit when nobody has yet: pictures
// are written as PNG whatever handlers the program set up.
void ensurePngHandler();

// Replaces `out` with the PNG encoding of the image. False, `out` empty, for
// an invalid image or a failed encoding.
bool encodePng(const wxImage& image, std::vector<unsigned char>& out);

// The width and height that the header of a PNG, GIF, BMP or JPEG picture
// declares; false when the bytes are none of these or the header is cut
// short.
bool declaredPictureSize(const unsigned char* data, std::size_t size, std::int64_t& width,
                         std::int64_t& height);

// A picture of the given type (by default any format the toolkit knows),
// from the first `size` bytes. An invalid image when the bytes are no
// picture, exceed kMaxPictureBytes, or hold more than `maxPixels` (checked
// from the header before decoding where the format declares its size).
// Logs nothing: a picture that cannot be read is kept as an empty one by
// its callers.
wxImage decodePicture(const unsigned char* data, std::size_t size,
                      wxBitmapType type = wxBITMAP_TYPE_ANY,
                      std::int64_t maxPixels = kMaxPicturePixels);

// The picture embedded in a project file element: the base64 text decoded,
// and of that at most `contentLength` bytes (none when it is negative)
// decoded as above.
wxImage decodeEmbeddedPicture(const char* base64Text, long long contentLength,
                              wxBitmapType type = wxBITMAP_TYPE_ANY,
                              std::int64_t maxPixels = kMaxPicturePixels);

// A picture read from a file named by a project file: only a regular file
// (following links) of at most kMaxPictureBytes is opened, then decoded as
// above. An invalid image otherwise; the reason is logged as a warning.
wxImage loadPictureFile(const wxString& path);

// Whether `path` names a regular file (following links).
bool isRegularFile(const wxString& path);
