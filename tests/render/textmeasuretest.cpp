#include <string>

#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <wx/font.h>

#include "render/fontface.h"
#include "render/surface.h"
#include "render/textmeasure.h"

namespace textmeasuretest {

namespace {

wxFont font(double points, const char* face = "Liberation Sans",
            wxFontWeight weight = wxFONTWEIGHT_NORMAL)
{
    return wxFont(wxFontInfo(points).FaceName(face).Weight(weight));
}

// Independent measurement: cairo's own font selection at a given size.
cairo_text_extents_t directExtents(const char* text, const char* family, double size,
                                   cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL)
{
    quelb::image::Surface s(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_select_font_face(s.context(), family, CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_set_font_size(s.context(), size);
    cairo_text_extents_t e;
    cairo_text_extents(s.context(), text, &e);
    return e;
}

}  // namespace

TEST(TextMeasure, FontSizeRule)
{
    EXPECT_DOUBLE_EQ(quelb::fontMeasureSize(font(9)), 12.0);
    EXPECT_DOUBLE_EQ(quelb::fontDrawSize(font(9)), 12.0);
    EXPECT_DOUBLE_EQ(quelb::fontMeasureSize(font(10)), 40.0 / 3.0);
    EXPECT_DOUBLE_EQ(quelb::fontDrawSize(font(10)), 13.0);
    EXPECT_DOUBLE_EQ(quelb::fontDrawSize(font(8)), 11.0);  // 10.67 rounds up
}

TEST(TextMeasure, MeasuresInkInWholeUnitsAtFourThirdsOfThePointSize)
{
    const char* text = "Mobilise site crew";
    for (double points : {9.0, 10.0, 24.0}) {
        const cairo_text_extents_t expected =
            directExtents(text, "Liberation Sans", points * 4.0 / 3.0);
        const wxSize size = quelb::measureText(text, font(points));
        EXPECT_EQ(size.x, static_cast<int>(expected.width)) << points;
        EXPECT_EQ(size.y, static_cast<int>(expected.height)) << points;
        EXPECT_GT(size.x, 0);
    }
    // Bold is wider than regular.
    EXPECT_GT(quelb::measureText(text, font(10, "Liberation Sans", wxFONTWEIGHT_BOLD)).x,
              quelb::measureText(text, font(10)).x);
    EXPECT_EQ(quelb::measureText("", font(10)), wxSize(0, 0));
}

TEST(TextMeasure, WindowsFaceNamesFallBackToInstalledFonts)
{
    // Arial and Tahoma are not installed; fontconfig substitutes them.
    for (const char* face : {"Arial", "Tahoma"})
        EXPECT_GT(quelb::measureText("Activity", font(10, face)).x, 20) << face;
}

TEST(TextMeasure, ExtentsAreCachedAcrossContextsAndLeaveTheContextAlone)
{
    cairo_font_face_t* face = quelb::fontFaceForWxFont(font(11));
    quelb::image::Surface first(CAIRO_FORMAT_ARGB32, 10, 10);
    quelb::image::Surface alike(CAIRO_FORMAT_RGB24, 20, 20);
    cairo_translate(alike.context(), 5, 7);
    cairo_set_font_size(first.context(), 77);

    const cairo_text_extents_t& a =
        quelb::cachedTextExtents(std::string("cache probe"), face, 14.5, first.context());
    const cairo_text_extents_t& b =
        quelb::cachedTextExtents(wxString("cache probe"), face, 14.5, alike.context());
    EXPECT_EQ(&a, &b);  // measured once for both: their pixels are alike
    EXPECT_GT(a.width, 0);

    cairo_matrix_t m;
    cairo_get_font_matrix(first.context(), &m);
    EXPECT_EQ(m.xx, 77.0);
    EXPECT_NE(cairo_get_font_face(first.context()), face);
}

namespace {

cairo_status_t discardBytes(void*, const unsigned char*, unsigned int)
{
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// A text measured on the screen first and then on paper, or on a preview's
// picture at its zoom, is measured again there: each context fits glyphs to
// its own pixels, or not at all, and a text placed by the screen's measure
// runs out of its box on paper. Each measure is cairo's own on the context
// asked with.
TEST(TextMeasure, EachKindOfContextGetsItsOwnMeasure)
{
    cairo_font_face_t* face = quelb::fontFaceForWxFont(font(8, "Arial"));
    const std::string text = "Finish Date:  09/17/25 kinds";
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(discardBytes, nullptr, 600, 400);
    cairo_t* paper = cairo_create(pdf);
    cairo_scale(paper, 0.75, 0.75);
    cairo_t* paperAgain = cairo_create(pdf);
    cairo_scale(paperAgain, 6.25, 6.25);
    quelb::image::Surface screen(CAIRO_FORMAT_ARGB32, 10, 10);
    quelb::image::Surface preview(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_scale(preview.context(), 0.31, 0.31);

    struct Kind {
        const char* name;
        cairo_t* context;
    } kinds[] = {
        {"screen", screen.context()},
        {"preview at 31 %", preview.context()},
        {"paper", paper},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        cairo_save(kind.context);
        cairo_set_font_face(kind.context, face);
        cairo_set_font_size(kind.context, 11);
        cairo_text_extents_t direct;
        cairo_text_extents(kind.context, text.c_str(), &direct);
        cairo_restore(kind.context);
        const cairo_text_extents_t& cached = quelb::cachedTextExtents(text, face, 11, kind.context);
        EXPECT_DOUBLE_EQ(cached.width, direct.width);
        EXPECT_DOUBLE_EQ(cached.x_advance, direct.x_advance);
    }
    // Paper is not fitted to pixels: it measures alike at every scale.
    EXPECT_EQ(&quelb::cachedTextExtents(text, face, 11, paper),
              &quelb::cachedTextExtents(text, face, 11, paperAgain));
    cairo_destroy(paperAgain);
    cairo_destroy(paper);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
}

TEST(FontFace, OneFacePerDescription)
{
    const wxFont a = font(10, "DejaVu Serif");
    const wxFont sameDescription = font(14, "DejaVu Serif");
    const wxFont bold = font(10, "DejaVu Serif", wxFONTWEIGHT_BOLD);
    wxFont italic = a;
    italic.SetStyle(wxFONTSTYLE_ITALIC);

    cairo_font_face_t* face = quelb::fontFaceForWxFont(a);
    const size_t made = quelb::fontFaceCacheSize();
    EXPECT_EQ(quelb::fontFaceForWxFont(a), face);
    EXPECT_EQ(quelb::fontFaceForWxFont(sameDescription), face);  // size is the caller's
    EXPECT_EQ(quelb::fontFaceCacheSize(), made);

    EXPECT_NE(quelb::fontFaceForWxFont(bold), face);
    EXPECT_NE(quelb::fontFaceForWxFont(italic), face);
    EXPECT_EQ(cairo_toy_font_face_get_weight(quelb::fontFaceForWxFont(bold)),
              CAIRO_FONT_WEIGHT_BOLD);
    EXPECT_EQ(cairo_toy_font_face_get_slant(quelb::fontFaceForWxFont(italic)),
              CAIRO_FONT_SLANT_ITALIC);
    EXPECT_STREQ(cairo_toy_font_face_get_family(face), "DejaVu Serif");

    // A font object given another description gets the face of the new one.
    wxFont changing = a;
    changing.SetWeight(wxFONTWEIGHT_BOLD);
    EXPECT_EQ(quelb::fontFaceForWxFont(changing), quelb::fontFaceForWxFont(bold));
}

}  // namespace textmeasuretest
