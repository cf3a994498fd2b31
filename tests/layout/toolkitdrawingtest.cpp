/*
 * Checks the two-way conversion between the layout's own font, pen and brush descriptions and the
 * wxWidgets objects used for drawing. A description is made into a toolkit object and described
 * again, and what comes back must equal what went in, except where a pen or brush cannot carry a
 * style and Solid takes its place. Null pens and brushes give no description at all.
 */
#include <gtest/gtest.h>

#include "layout/fontdescription.h"
#include "layout/pendescription.h"

namespace toolkitdrawingtest {

TEST(ToolkitDrawing, FontsMadeAndDescribed)
{
    FontDescription d;
    d.face = "DejaVu Sans";
    d.points = 11;
    d.family = FontFamily::Swiss;
    d.style = FontStyle::Italic;
    d.weight = FontWeight::Bold;
    d.underline = true;
    const wxFont font = makeWxFont(d);
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 11);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(font.GetUnderlined());
    const FontDescription back = describeFont(font);
    EXPECT_EQ(back.points, 11);
    EXPECT_EQ(back.weight, FontWeight::Bold);
    EXPECT_EQ(back.style, FontStyle::Italic);
    EXPECT_TRUE(back.underline);

    // A size the toolkit cannot take draws at the default size.
    d.points = 0;
    EXPECT_EQ(makeWxFont(d).GetPointSize(), kDefaultFontPoints);

    // The toolkit knows more weights than the three expected here, so neighbours share one: light
    // (300) is still Light, medium (500) counts as Normal and semibold (600) is already Bold.
    const struct {
        wxFontWeight weight;
        FontWeight expected;
    } kWeights[] = {
        {wxFONTWEIGHT_THIN, FontWeight::Light},    {wxFONTWEIGHT_LIGHT, FontWeight::Light},
        {wxFONTWEIGHT_NORMAL, FontWeight::Normal}, {wxFONTWEIGHT_MEDIUM, FontWeight::Normal},
        {wxFONTWEIGHT_SEMIBOLD, FontWeight::Bold}, {wxFONTWEIGHT_HEAVY, FontWeight::Bold}};
    for (const auto& c : kWeights) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(describeFont(wxFont(wxFontInfo(9).Weight(c.weight))).weight, c.expected);
    }
}

TEST(ToolkitDrawing, PensAndBrushesMadeAndDescribed)
{
    // The styles are walked by number, so one declared after VerticalHatch would not be reached.
    for (int s = 0; s <= static_cast<int>(DrawStyle::VerticalHatch); ++s) {
        const DrawStyle style = static_cast<DrawStyle>(s);
        SCOPED_TRACE(penStyleText(style));
        const PenDescription pen{wxColour(10, 20, 30), 3, style};
        const wxPen wx = makeWxPen(pen);
        ASSERT_TRUE(wx.IsOk());
        EXPECT_EQ(wx.GetWidth(), 3);
        // Pens of these two styles are still valid but come back as Solid.
        const bool drawable = style != DrawStyle::UserDash && style != DrawStyle::Stipple;
        EXPECT_EQ(describePen(wx),
                  (PenDescription{pen.colour, 3, drawable ? style : DrawStyle::Solid}));

        const BrushDescription brush{wxColour(1, 2, 3), style};
        // An empty brush text marks a style that brushes do not have.
        const bool brushStyle = *brushStyleText(style) != '\0';
        EXPECT_EQ(describeBrush(makeWxBrush(brush)),
                  (BrushDescription{brush.colour, brushStyle ? style : DrawStyle::Solid}));
    }
    EXPECT_FALSE(describePen(wxNullPen).has_value());
    EXPECT_FALSE(describeBrush(wxNullBrush).has_value());
}

}  // namespace toolkitdrawingtest
