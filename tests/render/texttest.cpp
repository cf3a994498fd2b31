/*
 * Checks how text is split, measured, wrapped, aligned and drawn. Expected sizes are not
 * constants: a helper has Cairo measure the same string in the same family and size, so the
 * comparisons hold for whichever font gets selected. The wrapping tests ask for line breaks at a
 * given width without drawing, while the halo and alignment tests render into an image and search
 * its pixels for ink.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/rectangle.h"
#include "render/text.h"
#include "scenefixtures.h"

namespace texttest {

using quelb::Colour;
using quelb::SimpleText;
using quelb::WrappedText;

namespace {

const char* const kFamily = "DejaVu Sans";

// Measures on a throwaway one-pixel image. In the result, x_bearing + width is the right edge of
// the ink counted from the pen's start, while x_advance is how far the pen moves, spaces included.
// The tests use the first for minimum sizes and the second for line widths.
cairo_text_extents_t extents(const std::string& text, double size,
                             cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL)
{
    quelb::image::Surface s(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_select_font_face(s.context(), kFamily, CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_set_font_size(s.context(), size);
    cairo_text_extents_t e;
    cairo_text_extents(s.context(), text.c_str(), &e);
    return e;
}

boost::shared_ptr<WrappedText> wrapped(const std::string& text, double width = 0)
{
    quelb::ActorProperties p;
    p.width = width;
    return boost::make_shared<WrappedText>(p, text, kFamily, 12, Colour(0, 0, 0));
}

// Keeps only the text of each line, so whole breakings can be compared at once. Line widths are
// checked separately.
std::vector<std::string> lineTexts(const WrappedText& t, double width)
{
    std::vector<std::string> out;
    for (const WrappedText::Line& l : t.breakLines(width))
        out.push_back(l.text);
    return out;
}

}  // namespace

TEST(Text, TokensKeepDelimitersAndEmptyRuns)
{
    using Tokens = std::vector<std::string>;
    struct Case {
        std::string text;
        Tokens tokens;
    };
    // Each delimiter is a token of its own with a run on either side, possibly empty, so n
    // delimiters give 2n + 1 tokens: the two spaces in "a  b" give five, and the empty string
    // gives one empty run.
    for (const Case& c : {Case{"a b", {"a", " ", "b"}}, Case{"a  b", {"a", " ", "", " ", "b"}},
                          Case{"a ", {"a", " ", ""}}, Case{"", {""}},
                          Case{"x\ty\nz", {"x", "\t", "y", "\n", "z"}}, Case{"\n", {"", "\n", ""}}})
        EXPECT_EQ(WrappedText::tokenize(c.text), c.tokens) << c.text;
}

TEST(Text, SimpleTextGrowsToItsInkWithoutAnnouncingIt)
{
    quelb::ActorProperties p;
    // The width starts too small and the height too large, so one object shows both growing to the
    // ink and keeping a larger size.
    p.width = 3;
    p.height = 200;
    const auto t =
        boost::make_shared<SimpleText>(p, "Timescale", kFamily, 20, Colour(0, 0, 0), false);
    const cairo_text_extents_t e = extents("Timescale", 20);
    EXPECT_EQ(t->getWidth(), e.x_bearing + e.width);
    EXPECT_EQ(t->getHeight(), 200.0);  // never shrinks
    EXPECT_EQ(t->getMinHeight(), e.height);

    const auto blank = boost::make_shared<SimpleText>(p, "", kFamily, 20, Colour(0, 0, 0), false);
    EXPECT_EQ(blank->getMinWidth(), 0.0);
    EXPECT_EQ(blank->getWidth(), 3.0);

    int grew = 0;
    // Connected after construction, so it counts only what the setWeight calls below announce.
    t->connectWidthChanged([&](const quelb::ActorPtr&, double) { ++grew; });
    // A weight of 1 selects bold, whose wider ink pushes the box out and raises the signal once.
    t->setWeight(1);
    const cairo_text_extents_t bold = extents("Timescale", 20, CAIRO_FONT_WEIGHT_BOLD);
    EXPECT_EQ(t->getMinWidth(), bold.x_bearing + bold.width);
    EXPECT_EQ(grew, 1);
    t->setWeight(2);  // normal again: the minimum drops, the width stays
    EXPECT_EQ(t->getMinWidth(), e.x_bearing + e.width);
    EXPECT_EQ(grew, 1);

    // Leading spaces widen the box: the text is drawn from its left edge.
    const auto padded =
        boost::make_shared<SimpleText>(p, "   7", kFamily, 20, Colour(0, 0, 0), false);
    // The bearing of "   7" spans the three spaces before the digit, so bearing plus ink width
    // counts them. The ink's width alone would leave them out.
    EXPECT_GT(padded->getWidth(), extents("   ", 20).x_advance);

    t->measureNaturalSize();
    // The natural width is one unit more than the minimum width. The height gets no such extra.
    EXPECT_EQ(t->getNaturalWidth(), e.x_bearing + e.width + 1);
    EXPECT_EQ(t->getNaturalHeight(), e.height);
}

TEST(Text, HaloStrokesAWhiteOutline)
{
    for (bool halo : {false, true}) {
        // Black text on a black image leaves no light pixel, so whatever light is found comes from
        // the halo.
        quelb::image::Surface s(CAIRO_FORMAT_RGB24, 60, 30);  // black
        quelb::ActorProperties p;
        p.x = 5;
        p.y = 5;
        const auto t = boost::make_shared<SimpleText>(p, "Hg", kFamily, 12, Colour(0, 0, 0), halo);
        t->render(s);
        int light = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                light += scene::channel(scene::rgbAt(s, x, y), 8) > 150;
        if (halo)
            EXPECT_GT(light, 20);
        else
            EXPECT_EQ(light, 0);
    }
}

TEST(Text, WrappedTextBreaksLines)
{
    EXPECT_EQ(lineTexts(*wrapped("a\n\nb"), 1000), (std::vector<std::string>{"a", "", "b"}));
    // With no width every run stands alone, empty runs between delimiters
    // included.
    EXPECT_EQ(lineTexts(*wrapped("ab cd  ef"), 0),
              (std::vector<std::string>{"ab", "cd", "", "ef"}));
    // Leading spaces stay, appended to the empty first run.
    EXPECT_EQ(lineTexts(*wrapped("  ab"), 1000), (std::vector<std::string>{"  ab"}));
    // A tab begins a line; at the end of one it is trimmed.
    EXPECT_EQ(lineTexts(*wrapped("ab\n\tcd\t"), 1000), (std::vector<std::string>{"ab", "\tcd"}));

    // A box just wide enough for one word per line: the spaces before a
    // word that does not fit are trimmed, with their width.
    const auto t = wrapped("alpha beta gamma");
    const double alpha = extents("alpha", 12).x_advance;
    const double widest = t->getMinWidth();
    // One unit more than the widest word's ink leaves room for a single word but not for two, so
    // three words give three lines.
    const std::vector<WrappedText::Line> lines = t->breakLines(widest + 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "alpha");
    // The line's width must equal the word's own advance. With the trimmed space still counted it
    // would be larger.
    EXPECT_NEAR(lines[0].width, alpha, 1e-9);
    EXPECT_EQ(lines[2].text, "gamma");
    // A word wider than the box stands alone and overflows it.
    EXPECT_EQ(lineTexts(*t, 1), (std::vector<std::string>{"alpha", "beta", "gamma"}));
}

TEST(Text, WrappedTextMinimumIsTheWidestWord)
{
    // The hyphen is no delimiter, so "wide-word" is measured as one unbroken run.
    const auto t = wrapped("a wide-word b");
    const cairo_text_extents_t e = extents("wide-word", 12);
    EXPECT_DOUBLE_EQ(t->getMinWidth(), e.x_bearing + e.width);
    EXPECT_EQ(t->getMinHeight(), 0.0);
}

TEST(Text, WrappedTextAlignsItsLines)
{
    // Draws "ab" in a box and finds the ink's columns.
    auto inkColumns = [](WrappedText::HorizontalAlignment h) {
        quelb::image::Surface s(CAIRO_FORMAT_RGB24, 200, 40);
        cairo_set_source_rgb(s.context(), 1, 1, 1);
        cairo_paint(s.context());
        const auto t = wrapped("ab", 200);
        t->setHeight(40);
        t->setHorizontalAlignment(h);
        t->render(s);
        // Columns are scanned from left to right, so the first inked one sets first a single time
        // and last is overwritten until the final one. Both stay -1 if nothing was drawn.
        int first = -1, last = -1;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 40; ++y)
                if (scene::rgbAt(s, x, y) != 0xffffffu) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return std::make_pair(first, last);
    };
    // The limits leave a few pixels for side bearings and soft glyph edges. The box spans columns
    // 0 to 199, so its middle is near 100.
    EXPECT_LE(inkColumns(WrappedText::Left).first, 2);
    EXPECT_GE(inkColumns(WrappedText::Right).second, 196);
    const auto centre = inkColumns(WrappedText::Center);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 100, 3);
}

TEST(Text, ClosedBoxesHitOnTheirEdges)
{
    quelb::ActorProperties p;
    p.x = 10;
    p.y = 20;
    p.width = 30;
    p.height = 40;
    // An empty text has no ink to grow to, so its box keeps the given 30 by 40 and can be compared
    // with the rectangle's.
    const auto t = boost::make_shared<SimpleText>(p, "", kFamily, 12, Colour(0, 0, 0), false);
    const auto r = boost::make_shared<quelb::Rectangle>(p);
    // The casts give both list elements one type, which the initializer list needs.
    for (quelb::Actor* a :
         {static_cast<quelb::Actor*>(t.get()), static_cast<quelb::Actor*>(r.get())}) {
        // The far corner, 10 + 30 and 20 + 40, still belongs to the box. Half a unit beyond an
        // edge does not.
        EXPECT_TRUE(a->contains(40, 60));
        EXPECT_TRUE(a->contains(10, 20));
        EXPECT_FALSE(a->contains(40.5, 30));
        EXPECT_FALSE(a->contains(20, 19.5));
    }
}

}  // namespace texttest
