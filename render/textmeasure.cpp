#include "render/textmeasure.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <wx/font.h>

#include "base/text.h"
#include "render/fontface.h"

namespace quelb {

namespace {

using ExtentsByText = std::unordered_map<std::string, cairo_text_extents_t>;

// What a text's measure depends on besides its face and size: the context
// it is measured on. A context that hints its fonts (an image surface: the
// screen, the preview's picture) fits each glyph to its device's pixels, so
// the same text is wider or narrower there than on paper, where it is not
// hinted, and wider or narrower on a picture drawn at another scale. A
// right-aligned date measured on the preview and drawn on paper would lose
// its last digit to the box's edge.
struct MeasuringKind {
    bool hinted = false;
    // The context's linear transformation to its device, for a hinted one;
    // unhinted measures do not depend on it.
    double xx = 0, yx = 0, xy = 0, yy = 0;

    bool operator<(const MeasuringKind& other) const
    {
        return std::tie(hinted, xx, yx, xy, yy) <
               std::tie(other.hinted, other.xx, other.yx, other.xy, other.yy);
    }
};

MeasuringKind measuringKindOf(cairo_t* context)
{
    MeasuringKind kind;
    // The options the context's fonts get: its surface's, overridden by
    // those set on the context itself. Kept for the run (the GUI thread
    // measures), so that a lookup allocates nothing.
    static cairo_font_options_t* const options = cairo_font_options_create();
    static cairo_font_options_t* const own = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(context), options);
    cairo_get_font_options(context, own);
    cairo_font_options_merge(options, own);
    kind.hinted = cairo_font_options_get_hint_metrics(options) != CAIRO_HINT_METRICS_OFF ||
                  cairo_font_options_get_hint_style(options) != CAIRO_HINT_STYLE_NONE;
    if (kind.hinted) {
        cairo_matrix_t m;
        cairo_get_matrix(context, &m);
        double sx = 1, sy = 1;
        cairo_surface_get_device_scale(cairo_get_target(context), &sx, &sy);
        kind.xx = m.xx * sx;
        kind.yx = m.yx * sy;
        kind.xy = m.xy * sx;
        kind.yy = m.yy * sy;
    }
    return kind;
}

using CacheKey = std::tuple<cairo_font_face_t*, double, MeasuringKind>;

// Never trimmed: every text is measured once per face, size and kind of
// context.
std::map<CacheKey, ExtentsByText>& extentsCache()
{
    static std::map<CacheKey, ExtentsByText> cache;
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
    ExtentsByText& byText = extentsCache()[CacheKey(face, size, measuringKindOf(context))];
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
