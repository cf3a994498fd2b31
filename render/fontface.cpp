/*
 * Turns a wxFont into a cairo font face by reducing it to a key of family, slant and weight and
 * looking that up in a map, creating the face on the first miss. The map drops no entry while the
 * program runs, which is what lets callers use the returned pointer without a reference of their
 * own. Nothing here locks, so calls must come from one thread.
 */
#include "render/fontface.h"

#include <map>
#include <string>
#include <tuple>

#include <wx/font.h>

#include "base/text.h"

namespace quelb {

namespace {

struct FaceKey {
    std::string family;
    cairo_font_slant_t slant;
    cairo_font_weight_t weight;

    bool operator<(const FaceKey& o) const
    {
        // Compares all three fields; one left out would make different faces share an entry.
        return std::tie(family, slant, weight) < std::tie(o.family, o.slant, o.weight);
    }
};

// Stands in for a face name when the font names only a family; fontconfig
// maps these generic names to installed fonts.
const char* genericFamily(wxFontFamily family)
{
    switch (family) {
        case wxFONTFAMILY_ROMAN:
            return "serif";
        case wxFONTFAMILY_TELETYPE:
            return "monospace";
        case wxFONTFAMILY_SCRIPT:
            return "cursive";
        case wxFONTFAMILY_DECORATIVE:
            return "fantasy";
        default:
            return "sans-serif";
    }
}

FaceKey keyFor(const wxFont& font)
{
    FaceKey key{"sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL};
    // An invalid font is not queried and gets upright, normal sans-serif.
    if (!font.IsOk())
        return key;
    const wxString face = font.GetFaceName();
    key.family = face.empty() ? genericFamily(font.GetFamily()) : qrv::toUtf8(face);
    switch (font.GetStyle()) {
        case wxFONTSTYLE_ITALIC:
            key.slant = CAIRO_FONT_SLANT_ITALIC;
            break;
        case wxFONTSTYLE_SLANT:
            key.slant = CAIRO_FONT_SLANT_OBLIQUE;
            break;
        default:
            break;
    }
    // Cairo's simple font selection knows normal and bold only; semi-bold
    // and heavier read as bold.
    if (font.GetNumericWeight() >= wxFONTWEIGHT_SEMIBOLD)
        key.weight = CAIRO_FONT_WEIGHT_BOLD;
    return key;
}

std::map<FaceKey, FontFace>& cache()
{
    static std::map<FaceKey, FontFace> faces;
    return faces;
}

}  // namespace

cairo_font_face_t* fontFaceForWxFont(const wxFont& font)
{
    FaceKey key = keyFor(font);
    auto& faces = cache();
    auto found = faces.find(key);
    if (found == faces.end()) {
        cairo_font_face_t* face =
            cairo_toy_font_face_create(key.family.c_str(), key.slant, key.weight);
        // FontFace takes over the reference that the create call returned, and gives it up with
        // the map at exit.
        found = faces.emplace(std::move(key), FontFace(face)).first;
    }
    return found->second.get();
}

size_t fontFaceCacheSize()
{
    return cache().size();
}

}  // namespace quelb
