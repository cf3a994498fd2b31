// Keeping a picture of a window as a test artifact.
#pragma once

#include <cstddef>
#include <string>

class wxBitmap;

namespace qvtest {

// Saves the bitmap as a PNG file and returns how many colours it holds
// (counted up to 64): a blank picture has one or two.
std::size_t savePicture(const wxBitmap& bitmap, const std::string& file);

}  // namespace qvtest
