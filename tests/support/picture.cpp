#include "picture.h"

#include <set>

#include <wx/bitmap.h>
#include <wx/image.h>

namespace qvtest {

std::size_t savePicture(const wxBitmap& bitmap, const std::string& file)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxImage image = bitmap.ConvertToImage();
    image.SaveFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
    std::set<unsigned long> colours;
    const unsigned char* rgb = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight() && colours.size() < 64; ++i)
        colours.insert(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    return colours.size();
}

}  // namespace qvtest
