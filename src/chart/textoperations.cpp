/*
 * Draws text with cairo in four ways: from an anchor, turned, cut to a box, and flowed over
 * regions. The text, face, size and colour are fixed at construction, and each draw puts them on
 * the context through startText before showing glyphs. The boxed and flowed kinds compute their
 * lines in layout(), which draw() then only shows, so a caller of layout() sees the drawn
 * positions. The bounds given by box() are worked out without measuring, so they need no context.
 */
#include "chart/textoperations.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "render/fontface.h"
#include "render/textmeasure.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr char kWordSeparators[] = " \t\r\n";
constexpr char kEllipsis[] = "...";

// Cuts toward zero, so whole(v + 0.5) rounds a positive v to the nearest unit (10.5 gives 11),
// while a v of -2.7 gives -2.
double whole(double v)
{
    return std::trunc(v);
}

// Byte offsets at which the characters of a UTF-8 text start, and its end.
std::vector<size_t> characterStarts(const std::string& text)
{
    std::vector<size_t> starts;
    // Bytes of the form 10xxxxxx continue a character and are skipped, so a cut at a returned
    // offset never splits one. A one-byte character followed by a two-byte one gives 0, 1, 3.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    // With the end included, starts[k] is the byte length of the first k characters, and the
    // character count is one less than the size of the result.
    starts.push_back(text.size());
    return starts;
}

}  // namespace

RO_Text::RO_Text(cairo_t* creator, double x, double y, const wxString& text, std::int32_t layer,
                 const wxColour& colour, const wxFont& font)
    : RenderOperation(creator, layer),
      x_(x),
      y_(y),
      text_(qrv::toUtf8(text)),
      colour_(RenderColour::of(colour)),
      face_(quelb::fontFaceForWxFont(font)),
      size_(quelb::fontDrawSize(font))
{
}

void RO_Text::startText(cairo_t* context) const
{
    cairo_set_font_face(context, face_);
    cairo_set_font_size(context, size_);
    colour_.setSource(context);
}

const cairo_text_extents_t& RO_Text::extents(const std::string& text, cairo_t* context) const
{
    return quelb::cachedTextExtents(text, face_, size_, context);
}

std::optional<RenderBox> RO_Text::box() const
{
    // No glyph is wider than twice its size, in any direction a turned
    // text takes.
    const double reach = 2.0 * size_ * (static_cast<double>(text_.size()) + 1.0);
    // The byte count is never below the character count, and the extra 1 keeps the reach above
    // zero for empty text. Four bytes at size 10 reach 2 * 10 * 5 = 100 units each way.
    return RenderBox{x_ - reach, y_ - reach, x_ + reach, y_ + reach};
}

void RO_Text::draw(cairo_t* context) const
{
    if (text_.empty())
        return;
    startText(context);
    const cairo_text_extents_t& ext = extents(text_, context);
    // y_bearing runs from the baseline to the top of the ink and is negative for ink above it.
    // With y 20 and a bearing of -8 the baseline goes to 28, which leaves the ink's top at 20.
    cairo_move_to(context, whole(x_ + 0.5), whole(y_ + 0.5) - ext.y_bearing);
    cairo_show_text(context, text_.c_str());
}

RO_RotatedText::RO_RotatedText(cairo_t* creator, double x, double y, double degrees,
                               const wxString& text, std::int32_t layer, const wxColour& colour,
                               const wxFont& font)
    : RO_Text(creator, x, y, text, layer, colour, font), degrees_(degrees)
{
}

void RO_RotatedText::draw(cairo_t* context) const
{
    if (text().empty())
        return;
    startText(context);
    // Measured like every other drawn text, so layout code asking later
    // finds it cached.
    extents(text(), context);
    // The move comes before the turn: cairo keeps the current point where it is when the matrix
    // changes, so the text turns about the anchor. Turning first would swing the anchor about the
    // origin.
    cairo_move_to(context, whole(x() + 0.5), whole(y() + 0.5));
    cairo_rotate(context, degrees_ * kPi / 180.0);
    cairo_show_text(context, text().c_str());
}

RO_ClippedText::RO_ClippedText(cairo_t* creator, double x, double y, double clipWidth,
                               double clipHeight, const wxString& text, std::int32_t layer,
                               std::int32_t alignment, const wxColour& colour, const wxFont& font,
                               int)
    : RO_Text(creator, x, y, text, layer, colour, font),
      clipWidth_(clipWidth),
      clipHeight_(clipHeight),
      alignment_(alignment)
{
}

std::vector<TextPlacement> RO_ClippedText::layout(cairo_t* context) const
{
    std::vector<TextPlacement> lines;
    const std::string& all = text();
    for (size_t pos = 0; pos < all.size();) {
        // Without a further newline find() returns npos, which min() turns into the text's end;
        // pos then passes the end and the loop stops.
        const size_t end = std::min(all.find('\n', pos), all.size());
        if (end > pos)
            lines.push_back({0.0, 0.0, all.substr(pos, end - pos)});
        pos = end + 1;
    }
    if (lines.empty())
        return lines;

    std::vector<double> widths;
    widths.reserve(lines.size());
    double tallest = 0.0;
    // Bearings above the baseline are negative, so the smallest is the highest ink. All lines
    // share it and the tallest height, which keeps their spacing even.
    double highestBearing = 0.0;
    for (const TextPlacement& line : lines) {
        const cairo_text_extents_t& ext = extents(line.text, context);
        widths.push_back(whole(ext.width));
        tallest = std::max(tallest, whole(ext.height));
        highestBearing = std::min(highestBearing, whole(ext.y_bearing));
    }

    const double lineHeight = tallest + 2;
    const double n = static_cast<double>(lines.size());
    double firstBottom;
    if (alignment_ & wxALIGN_CENTER_VERTICAL)
        firstBottom = whole(y() + clipHeight_ * 0.5 - n * lineHeight * 0.5 + 0.5) + lineHeight;
    else if (alignment_ & wxALIGN_BOTTOM)
        firstBottom = whole(y() + clipHeight_ - n * lineHeight + lineHeight);
    else
        firstBottom = whole(y() + lineHeight);
    // Half the room left beside the highest ink goes below the baseline. For two lines with
    // tallest 10 and bearing -8, lineHeight is 12 and the offset is whole(1.5) = 1. Centred in a
    // box at y 100 and 50 high, firstBottom is 113 + 12 = 125, and the baselines fall at 123 and
    // 135.
    const double baselineOffset = whole((highestBearing + lineHeight) * 0.5 - 0.5);

    for (size_t i = 0; i < lines.size(); ++i) {
        double x;
        if (alignment_ & wxALIGN_CENTER_HORIZONTAL) {
            const double centre = whole(this->x() + clipWidth_ * 0.5 + 0.5);
            x = whole(centre - widths[i] * 0.5 + 0.5);
        } else if (alignment_ & wxALIGN_RIGHT) {
            x = whole(this->x() + clipWidth_ - widths[i]) - 2;
        } else {
            x = whole(this->x());
        }
        lines[i].x = x;
        lines[i].y = whole(firstBottom + static_cast<double>(i) * lineHeight - 1) - baselineOffset;
    }
    return lines;
}

std::optional<RenderBox> RO_ClippedText::box() const
{
    // draw() clips to this box, so no allowance for glyph size is needed.
    return RenderBox::around(x(), y(), x() + clipWidth_, y() + clipHeight_);
}

void RO_ClippedText::draw(cairo_t* context) const
{
    startText(context);
    double x0 = x(), y0 = y(), x1 = x() + clipWidth_, y1 = y() + clipHeight_;
    const RenderBox reach = clipReach(context);
    // Tested before layout(), so a box that is rejected costs no measuring.
    if (!cutSpan(x0, x1, reach.left, reach.right) || !cutSpan(y0, y1, reach.top, reach.bottom))
        return;
    cairo_rectangle(context, x0, y0, x1 - x0, y1 - y0);
    // cairo_clip narrows the clip already set and also clears the path, so the rectangle is not
    // left over for the text that follows.
    cairo_clip(context);
    for (const TextPlacement& line : layout(context)) {
        cairo_move_to(context, line.x, line.y);
        cairo_show_text(context, line.text.c_str());
    }
}

// The base anchor is a placeholder: drawing and bounds both take their positions from the regions.
RO_RegionsText::RO_RegionsText(cairo_t* creator, const wxString& text,
                               const std::vector<wxRect>& regions, std::int32_t layer,
                               const wxColour& colour, const wxFont& font)
    : RO_Text(creator, 0.0, 0.0, text, layer, colour, font), regions_(regions)
{
}

std::vector<TextPlacement> RO_RegionsText::layout(cairo_t* context) const
{
    std::vector<TextPlacement> placed;
    const std::string& all = text();
    // What is left to place is all[rest..]: a word that does not fit is put
    // back whole, so the rest always starts at a word or a separator.
    size_t rest = 0;
    for (size_t r = 0; r < regions_.size(); ++r) {
        const wxRect& region = regions_[r];
        const bool lastRegion = r + 1 == regions_.size();
        std::string line;
        size_t pos = rest;
        while (true) {
            const size_t start = all.find_first_not_of(kWordSeparators, pos);
            if (start == std::string::npos)
                break;
            const size_t end = std::min(all.find_first_of(kWordSeparators, start), all.size());
            const std::string word = all.substr(start, end - start);
            // The trial has a space before the word even when the line
            // already ends in one: the flow keeps a little slack.
            if (region.width >= extents(line + " " + word, context).width) {
                // The word is followed by one space whatever separated it in the text, so newlines
                // and runs of blanks collapse. rest moves only once a word is placed.
                line += word;
                line += ' ';
                rest = pos = end;
                continue;
            }
            if (!lastRegion) {
                // If even the first word is too wide, the region still gets an empty line, so
                // entry i of the result belongs to region i.
                rest = start;
                break;
            }
            // The longest prefix of at least one character that fits with
            // the ellipsis. Prefix widths grow with their length, so a
            // binary search finds it with few measurements even for a very
            // long word.
            const std::vector<size_t> starts = characterStarts(word);
            const size_t length = starts.size() - 1;
            auto fits = [&](size_t k) {
                const std::string trial = line + " " + word.substr(0, starts[k]) + kEllipsis;
                // A cut word must leave the region strictly wider than the trial, while a whole
                // word may fill it exactly.
                return region.width > extents(trial, context).width;
            };
            size_t lo = 0;  // greatest k known to fit (0: none)
            // The whole word is not tried with the ellipsis, so at least one character is dropped.
            // A one-character word gives 0 and adds nothing.
            size_t hi = length > 0 ? length - 1 : 0;
            while (lo < hi) {
                // Rounded up so the search ends: with lo 3 and hi 4, rounding down would try 3
                // again and again.
                const size_t mid = lo + (hi - lo + 1) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            if (lo > 0) {
                line += word.substr(0, starts[lo]);
                line += kEllipsis;
            }
            break;
        }
        const cairo_text_extents_t& ext = extents(line, context);
        // Each line is lowered by its own bearing, so the top of its ink, not its baseline, meets
        // the region's top.
        placed.push_back({static_cast<double>(region.x), region.y - ext.y_bearing, line});
        // Only separators are left, so later regions get no line. Empty text still yields one
        // empty line, in the first region.
        if (all.find_first_not_of(kWordSeparators, rest) == std::string::npos)
            break;
    }
    return placed;
}

std::optional<RenderBox> RO_RegionsText::box() const
{
    if (regions_.empty())
        return std::nullopt;
    wxRect all = regions_.front();
    for (const wxRect& region : regions_)
        all.Union(region);
    // No line runs further from its region than the whole text is long.
    const double reach = 2.0 * fontSize() * (static_cast<double>(text().size()) + 1.0);
    return RenderBox{all.x - reach, all.y - reach, all.GetRight() + reach, all.GetBottom() + reach};
}

void RO_RegionsText::draw(cairo_t* context) const
{
    startText(context);
    for (const TextPlacement& line : layout(context)) {
        cairo_move_to(context, line.x, line.y);
        cairo_show_text(context, line.text.c_str());
    }
}
