/*
 * Measures text with cairo and draws it either as one line or broken into several. A change of
 * text or font runs the derived class's relayout, which measures in the new font and raises the
 * minimum size. SimpleText then draws its string as it is. WrappedText keeps its measured words
 * between draws and breaks them against the current width at each draw, so a resize needs no new
 * measuring.
 */
#include "render/text.h"

#include <algorithm>
#include <locale>

#include "render/surface.h"

namespace quelb {

// --- Text -------------------------------------------------------------------

Text::Text(const ActorProperties& properties, const std::string& text, const std::string& family,
           double size, const Colour& colour)
    : Actor(properties), text_(text), family_(family), size_(size), colour_(colour)
{
}

void Text::setText(const std::string& text)
{
    text_ = text;
    relayout();
}

void Text::setFamily(const std::string& family)
{
    family_ = family;
    relayout();
}

void Text::setSize(double size)
{
    size_ = size;
    relayout();
}

void Text::setWeight(int32_t weight)
{
    weight_ = weight;
    relayout();
}

bool Text::contains(double x, double y)
{
    return getX() <= x && x <= getX() + getWidth() && getY() <= y && y <= getY() + getHeight();
}

void Text::selectFont(cairo_t* cr) const
{
    cairo_select_font_face(cr, family_.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           weight_ == 1 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size_);
}

cairo_text_extents_t Text::measure(const std::string& text) const
{
    // One pixel is enough, since the extents do not depend on the surface's size and nothing is
    // drawn.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    selectFont(cr);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return extents;
}

void Text::measureNaturalSize()
{
    const cairo_text_extents_t e = measure(text_);
    setNaturalWidth(e.x_bearing + e.width + 1);
    setNaturalHeight(e.height);
}

// --- SimpleText -------------------------------------------------------------

SimpleText::SimpleText(const ActorProperties& properties, const std::string& text,
                       const std::string& family, double size, const Colour& colour, bool halo_)
    : Text(properties, std::string(), family, size, colour), halo(halo_)
{
    // Not owned yet, so the growth to fit the text is not announced.
    suppressNotifications();
    // The base was given an empty string and cannot measure, as relayout is pure there; the text
    // is set and measured once the derived part exists.
    text_ = text;
    relayout();
    resumeNotifications();
}

void SimpleText::relayout()
{
    // The text is drawn from the box's left edge, so the box must reach to
    // the ink's right edge: leading spaces (the status overlay's right-
    // aligned figures) count as well as the ink itself.
    const cairo_text_extents_t e = measure(text_);
    setMinWidth(e.x_bearing + e.width);
    setMinHeight(e.height);
}

int SimpleText::draw(SurfaceBase& surface)
{
    cairo_t* cr = surface.context();
    cairo_save(cr);
    selectFont(cr);
    const double x = getX();
    const double baseline = getY() + getHeight();
    if (halo) {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, text_.c_str());
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        // The stroke is centred on the outline and the text is painted over it afterwards, so at
        // size 12 a stroke of 2 units shows about 1 unit of white around each glyph.
        cairo_set_line_width(cr, getSize() / 6);
        cairo_stroke(cr);
    }
    getColour().setSource(surface);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text_.c_str());
    cairo_restore(cr);
    return 1;
}

// --- WrappedText ------------------------------------------------------------

WrappedText::WrappedText(const ActorProperties& properties, const std::string& text,
                         const std::string& family, double size, const Colour& colour)
    : Text(properties, text, family, size, colour)
{
    suppressNotifications();
    relayout();
    resumeNotifications();
}

std::vector<std::string> WrappedText::tokenize(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string run;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') {
            tokens.push_back(run);
            tokens.emplace_back(1, c);
            run.clear();
        } else {
            run += c;
        }
    }
    // The last run is added even when empty, so n delimiters give 2n + 1 tokens: "a\n\nb" becomes
    // "a", newline, an empty run, newline, "b".
    tokens.push_back(run);
    return tokens;
}

void WrappedText::relayout()
{
    words_.clear();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    selectFont(cr);
    double widest = 0.0;
    for (std::string& token : tokenize(text_)) {
        cairo_text_extents_t e{};
        cairo_text_extents(cr, token.c_str(), &e);
        words_.push_back({std::move(token), e.x_bearing + e.width, e.x_advance});
        widest = std::max(widest, words_.back().inkWidth);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    setMinWidth(widest);
    // The height depends on the number of lines, which is not known until there is a width to
    // break against.
    setMinHeight(0);
}

std::vector<WrappedText::Line> WrappedText::breakLines(double width) const
{
    std::vector<Line> lines;
    const std::locale& locale = std::locale();
    size_t i = 0;
    while (i < words_.size()) {
        const Word& first = words_[i++];
        // A space or newline that would open a line is dropped, but an empty run is not. So
        // "a\n\nb" gives three lines, the middle one blank: the empty run between the newlines
        // opens it.
        if (first.text == " " || first.text == "\n")
            continue;
        // The first word is never tested against the width: a word wider
        // than the box stands alone and overflows it.
        Line line{first.text, first.advance};
        double lastAdvance = 0.0;
        // The next word is tested by its ink but added by its advance, so blank space after its
        // last glyph does not force a break. With width 100 and 60 used, ink of 39 fits and ink of
        // 40 does not, as the test is strict. A newline ends the line and is left for the outer
        // loop to skip.
        while (i < words_.size() && width > line.width + words_[i].inkWidth &&
               words_[i].text != "\n") {
            line.text += words_[i].text;
            line.width += words_[i].advance;
            lastAdvance = words_[i].advance;
            ++i;
        }
        size_t end = line.text.size();
        while (end > 0 && std::isspace(line.text[end - 1], locale))
            --end;
        const size_t removed = line.text.size() - end;
        if (removed > 0) {
            line.text.erase(end);
            line.width -= static_cast<double>(removed) * lastAdvance;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

int WrappedText::draw(SurfaceBase& surface)
{
    cairo_t* cr = surface.context();
    const double x = getX();
    const double y = getY();
    const double w = getWidth();
    const double h = getHeight();
    getColour().setSource(surface);
    selectFont(cr);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);

    const std::vector<Line> lines = breakLines(w);
    if (lines.empty())
        return 1;
    const double n = static_cast<double>(lines.size());
    double step = fe.height;
    double baseline;
    switch (verticalAlignment_) {
        case Middle:
            // Centres a block of n line heights. With y = 0, h = 100, two lines of height 20 and
            // ascent 15, the baselines are 45 and 65.
            baseline = y + h / 2 - n * fe.height / 2 + fe.ascent;
            break;
        case Bottom:
            // Puts the last line's descent on the bottom edge: with y = 0, h = 100, two lines of
            // height 20 and descent 5, the baselines are 75 and 95.
            baseline = y + h - (n - 1) * fe.height - fe.descent;
            break;
        case Spread:
            // Shares the box's height among the lines in place of the font's line height. With y =
            // 0, h = 100, descent 5, ascent 15 and two lines, the step is 47.5 and the baselines
            // are 31.25 and 78.75.
            step = (h - fe.descent) / n;
            baseline = y + fe.ascent / 2 + step / 2;
            break;
        default:
            baseline = y + fe.ascent;
            break;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        double lineX = x;
        // In a box 100 wide a line of 40 starts 30 in when centred and 60 in when right-aligned.
        // With either, a line wider than the box starts left of it.
        if (horizontalAlignment_ == Center)
            lineX = x + w / 2 - lines[k].width / 2;
        else if (horizontalAlignment_ == Right)
            lineX = x + w - lines[k].width;
        cairo_move_to(cr, lineX, baseline + static_cast<double>(k) * step);
        cairo_show_text(cr, lines[k].text.c_str());
    }
    return 1;
}

}  // namespace quelb
