#include "render/textmeasure.h"

#include <map>
#include <unordered_map>
#include <utility>

#include <wx/font.h>

#include "base/text.h"
#include "render/fontface.h"

namespace quelb {

namespace {

using ExtentsByText = std::unordered_map<std::string, cairo_text_extents_t>;

// Never trimmed: every text is measured once per face and size.
std::map<std::pair<cairo_font_face_t*, double>, ExtentsByText>& extentsCache()
{
    static std::map<std::pair<cairo_font_face_t*, double>, ExtentsByText> cache;
    return cache;
}

double pointSize(const wxFont& font)
{
    return font.IsOk() ? font.GetFractionalPointSize() : 0.0;
}

}  // namespace

double fontMeasureSize(const wxFont& font)
{
    return pointSize(font) * 4.0 / 3.0;
}

double fontDrawSize(const wxFont& font)
{
    return static_cast<double>(static_cast<long>(pointSize(font) * 4.0 / 3.0 + 0.5));
}

const cairo_text_extents_t& cachedTextExtents(const std::string& text, cairo_font_face_t* face,
                                              double size, cairo_t* context)
{
    ExtentsByText& byText = extentsCache()[{face, size}];
    auto found = byText.find(text);
    if (found != byText.end())
        return found->second;

    cairo_text_extents_t extents{};
    cairo_save(context);
    cairo_set_font_face(context, face);
    cairo_set_font_size(context, size);
    cairo_text_extents(context, text.c_str(), &extents);
    cairo_restore(context);
    return byText.emplace(text, extents).first->second;
}

const cairo_text_extents_t& cachedTextExtents(const wxString& text, cairo_font_face_t* face,
                                              double size, cairo_t* context)
{
    return cachedTextExtents(qrv::toUtf8(text), face, size, context);
}

wxSize measureText(const wxString& text, const wxFont& font, cairo_t* context)
{
    const cairo_text_extents_t& e =
        cachedTextExtents(text, fontFaceForWxFont(font), fontMeasureSize(font),
                          context ? context : measuringContext());
    return wxSize(static_cast<int>(e.width), static_cast<int>(e.height));
}

wxSize measureText(const wxString& text, const wxFont& font)
{
    return measureText(text, font, measuringContext());
}

cairo_t* measuringContext()
{
    struct Holder {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* context = cairo_create(surface);
        ~Holder()
        {
            cairo_destroy(context);
            cairo_surface_destroy(surface);
        }
    };
    static Holder holder;
    return holder.context;
}

}  // namespace quelb
