/*
 * Lays out and draws a speech bubble with a title, wrapped body text and a row of buttons. The
 * constructor does the layout: text and labels give the size, the size and target give the
 * position, and the position gives the buttons and hit regions. Drawing later reads those stored
 * results, so a change to the note's text after construction does not show. Layout works without a
 * drawing context by falling back to the measuring context, and the same faces and sizes serve
 * measuring and drawing, which keeps the two in step.
 */
#include "chart/balloonnoteoperation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glog/logging.h>
#include <wx/intl.h>

#include "base/text.h"
#include "chart/balloonregions.h"
#include "chart/chartballoonnote.h"
#include "render/fontface.h"
#include "render/textmeasure.h"

namespace {
// All four are ASCII bytes, which never occur inside a multi-byte UTF-8 sequence, so splitting by
// bytes cannot cut a character.
constexpr char kNoteSeparators[] = " \t\r\n";
// Buttons are pressed before the bubble under them.
constexpr double kBubbleZ = 100;
constexpr double kButtonZ = 99;
constexpr int kButtonRadius = 5;
// How much lighter than the bubble a button is, per channel.
constexpr int kButtonLightening = 30;

struct ButtonKind {
    int32_t bit;
    const char* label;
};

// The order here is the order of the buttons from left to right, whatever the bits' values.
const ButtonKind kButtons[] = {
    {ChartBalloonNote::YesButton, "Yes"},         {ChartBalloonNote::NoButton, "No"},
    {ChartBalloonNote::OkButton, "OK"},           {ChartBalloonNote::CancelButton, "Cancel"},
    {ChartBalloonNote::RecheckButton, "Recheck"}, {ChartBalloonNote::ExplainButton, "Explain"},
    {ChartBalloonNote::SkipButton, "Skip"},       {ChartBalloonNote::StopButton, "Stop"},
};

cairo_t* measuring(cairo_t* context)
{
    return context ? context : quelb::measuringContext();
}

// Runs of separators yield no empty words: "a", two spaces and "b" give two words, and a text of
// separators alone gives none.
std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = text.find_first_not_of(kNoteSeparators);
    while (at != std::string::npos) {
        const std::size_t end = text.find_first_of(kNoteSeparators, at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : text.find_first_not_of(kNoteSeparators, end);
    }
    return words;
}

void setBlack(cairo_t* context)
{
    cairo_set_source_rgb(context, 0, 0, 0);
}

// The font's own line step: its ascent and descent with the space it
// wants between lines. Lines stepped by the ink of their letters instead
// would touch wherever a line has no descenders.
cairo_font_extents_t lineExtents(cairo_t* context, cairo_font_face_t* face, double size)
{
    cairo_save(context);
    cairo_set_font_face(context, face);
    cairo_set_font_size(context, size);
    cairo_font_extents_t extents;
    cairo_font_extents(context, &extents);
    cairo_restore(context);
    return extents;
}

}  // namespace

WrappedText wrapText(const wxString& text, double maxWidth, cairo_t* context,
                     cairo_font_face_t* face, double size)
{
    cairo_t* on = measuring(context);
    WrappedText result;
    result.width = maxWidth;
    const std::vector<std::string> words = wordsOf(qrv::toUtf8(text));
    std::string line;
    // False when the latest word started a new line that is not stored yet. If the last word
    // overflows, the loop stores the line before it and the check after the loop stores the word
    // itself: with "aa bb" and room for one word, "aa " is stored in the loop and "bb " after it.
    bool lastFitted = true;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::string test = line + " " + word;
        const cairo_text_extents_t& ext = quelb::cachedTextExtents(test, face, size, on);
        if (ext.width > maxWidth) {
            result.lines.push_back(line);
            line = word + " ";
            lastFitted = false;
        } else if (i + 1 < words.size()) {
            line += word + " ";
            lastFitted = true;
        } else {
            line += word;
            result.lines.push_back(line);
            lastFitted = true;
        }
    }
    if (!lastFitted)
        result.lines.push_back(line);
    if (!result.lines.empty())
        result.height = double(result.lines.size()) * lineExtents(on, face, size).height;
    return result;
}

void drawWrappedText(const std::vector<std::string>& lines, double x, double y, cairo_t* context,
                     cairo_font_face_t* face, double size)
{
    const cairo_font_extents_t font = lineExtents(context, face, size);
    cairo_save(context);
    cairo_set_font_face(context, face);
    cairo_set_font_size(context, size);
    // cairo places text by its baseline, so the first one lies an ascent below y: with y 80 and an
    // ascent of 11 it is at 91.
    double baseline = y + font.ascent;
    for (const std::string& line : lines) {
        cairo_move_to(context, x, baseline);
        cairo_show_text(context, line.c_str());
        baseline += font.height;
    }
    cairo_restore(context);
}

RO_BalloonNote::RO_BalloonNote(cairo_t* creator, ChartBalloonNote* note, double targetX,
                               double targetY, int32_t margin, int32_t gap, int32_t layer,
                               const wxFont& bodyFont, const wxFont& titleFont,
                               MouseRegionList* regions, const RenderPen& pen,
                               const RenderBrush& brush)
    : RenderOperation(creator, layer),
      targetX_(wholeDeviceUnits(targetX)),
      targetY_(wholeDeviceUnits(targetY)),
      margin_(margin),
      gap_(gap),
      note_(note),
      pen_(pen),
      brush_(brush),
      bodyFace_(quelb::fontFaceForWxFont(bodyFont)),
      bodySize_(quelb::fontDrawSize(bodyFont)),
      titleFace_(quelb::fontFaceForWxFont(titleFont)),
      titleSize_(quelb::fontDrawSize(titleFont))
{
    cairo_t* on = measuring(creator);
    // A null note lays out as an empty one.
    int32_t mask = note_ ? note_->styleMask() : 0;
    if ((mask & ChartBalloonNote::PlacementBits) == 0) {
        mask |= ChartBalloonNote::PreferAbove;
        if (note_)
            note_->setStyleMask(mask);
    }
    const double m = margin_;

    text_ = wrapText(note_ ? note_->text() : wxString(), kTextWidth, on, bodyFace_, bodySize_);
    title_ = note_ ? qrv::toUtf8(note_->title()) : std::string();
    titleHeight_ =
        static_cast<int32_t>(quelb::cachedTextExtents(title_, titleFace_, titleSize_, on).height);

    // The labels are measured as they are shown, translated.
    std::vector<std::pair<int32_t, wxString>> labels;
    double buttonsTotal = 0;
    for (const ButtonKind& kind : kButtons) {
        if ((mask & kind.bit) == 0)
            continue;
        const wxString label = wxGetTranslation(kind.label);
        const cairo_text_extents_t& ext =
            quelb::cachedTextExtents(label, titleFace_, titleSize_, on);
        buttonsHeight_ = std::max(buttonsHeight_, ext.height);
        // Each label gets 10 units of padding and, unless it is empty, a gap of 5, matching the
        // step of 15 in addButton: a label 20 wide adds 35.
        buttonsTotal += ext.width + 10 + (ext.width > 0 ? 5 : 0);
        labels.emplace_back(kind.bit, label);
    }
    buttonsWidth_ = buttonsTotal + 2;
    const double extra = buttonsHeight_ > 0 ? buttonsHeight_ + 12 : 0;

    // The wrapped text reports its full 350 units even when short, so with a margin of 10 the
    // width is 380 until the buttons need more; a button total of 400 gives 430. Fractions are cut
    // off.
    width_ = static_cast<int32_t>(std::max(buttonsTotal, text_.width) + 3 * m);
    height_ = static_cast<int32_t>(titleHeight_ + text_.height + extra + 2 * m);

    // The size must be final here, since the placements depend on it, and the buttons and regions
    // below need the resulting x_ and y_.
    placeBalloon(preferredPlacement(mask));

    // For a bubble at 100, 380 wide, with a button row of 72 and a margin of 10, centring starts
    // the row at 254 and the default, right-aligned, at 398.
    double buttonX = (mask & ChartBalloonNote::ButtonsCentred) ? x_ + (width_ - buttonsWidth_) * 0.5
                                                               : x_ + width_ - buttonsWidth_ - m;
    for (const auto& [bit, label] : labels)
        buttonX = addButton(on, label, bit, buttonX, regions);

    if (regions) {
        regions->add(std::make_unique<MR_BalloonNote>(
            note_, MR_RoundedRectangle(x_, y_, width_, height_, margin_, kBubbleZ), kBubbleZ));
    }
}

int32_t RO_BalloonNote::preferredPlacement(int32_t mask)
{
    const bool above = mask & ChartBalloonNote::PreferAbove;
    const bool below = mask & ChartBalloonNote::PreferBelow;
    const bool left = mask & ChartBalloonNote::PreferLeft;
    const bool right = mask & ChartBalloonNote::PreferRight;
    // Corner pairs come before single sides, or above with right would end as AboveCentred. With
    // contradictory bits the earlier test wins: above, below and left together give BelowLeftward.
    if (above && right)
        return AboveRightward;
    if (below && right)
        return BelowRightward;
    if (below && left)
        return BelowLeftward;
    if (above && left)
        return AboveLeftward;
    if (above)
        return AboveCentred;
    if (right)
        return RightOf;
    if (below)
        return BelowCentred;
    if (left)
        return LeftOf;
    return AboveCentred;
}

bool RO_BalloonNote::tryPlacement(int32_t placement)
{
    // The position and tail change only when the placement is accepted, so a failed try leaves
    // nothing behind.
    const int32_t W = width_, H = height_, tx = targetX_, ty = targetY_, g = gap_, m = margin_;
    const bool roomAbove = ty - g - H > 0;
    switch (placement) {
        case AboveCentred:
            if (tx - W / 2 >= 1 && roomAbove) {
                x_ = tx - W / 2, y_ = ty - g - H, tail_ = BalloonTail::BottomCentre;
                return true;
            }
            return false;
        case AboveRightward:
            // The bubble's left edge lies one margin left of the target. As the margin is also the
            // corner radius, outline puts the tail's base 20 to 40 units right of the target, so
            // the pointer slants.
            if (tx - m >= 1 && roomAbove) {
                x_ = tx - m, y_ = ty - g - H, tail_ = BalloonTail::BottomLeft;
                return true;
            }
            return false;
        case AboveLeftward:
            if (m + tx - W >= 1 && roomAbove) {
                x_ = m + tx - W, y_ = ty - g - H, tail_ = BalloonTail::BottomRight;
                return true;
            }
            return false;
        case RightOf:
            if (ty - H / 2 >= 1) {
                x_ = tx + g, y_ = ty - H / 2, tail_ = BalloonTail::Left;
                return true;
            }
            return false;
        case BelowCentred:
            if (tx - W / 2 >= 1) {
                x_ = tx - W / 2, y_ = ty + g, tail_ = BalloonTail::TopCentre;
                return true;
            }
            return false;
        case BelowRightward:
            if (tx - m >= 1) {
                x_ = tx - m, y_ = ty + g, tail_ = BalloonTail::TopLeft;
                return true;
            }
            return false;
        case BelowLeftward:
            if (m + tx - W >= 1) {
                x_ = m + tx - W, y_ = ty + g, tail_ = BalloonTail::TopRight;
                return true;
            }
            return false;
        case LeftOf:
            if (tx - g - W >= 1 && ty - H / 2 > 0) {
                x_ = tx - g - W, y_ = ty - H / 2, tail_ = BalloonTail::Right;
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool RO_BalloonNote::placeBalloon(int32_t preferred)
{
    const int32_t start = std::clamp(preferred, 1, 8);
    for (int32_t attempt = 0; attempt < 9; ++attempt) {
        // Counts from 1 and wraps past 8: a start of 7 tries 7, 8, 1 and so on to 6, and the ninth
        // try is 7 again.
        if (tryPlacement((start - 1 + attempt) % 8 + 1))
            return true;
    }
    // The constructor ignores the failure, so the note still gets its buttons and regions, in the
    // chart's top left corner.
    x_ = 0;
    y_ = 0;
    tail_ = BalloonTail::None;
    LOG(ERROR) << "Couldn't position balloon note.";
    return false;
}

double RO_BalloonNote::addButton(cairo_t* context, const wxString& label, int32_t bit, double x,
                                 MouseRegionList* regions)
{
    const double w = std::trunc(
        quelb::cachedTextExtents(label, titleFace_, titleSize_, measuring(context)).width);
    const int32_t bx = static_cast<int32_t>(x);
    const int32_t by = static_cast<int32_t>(y_ + height_ - 12 - buttonsHeight_);
    buttons_.push_back({bx, by, label, w, bit});
    if (regions) {
        const MR_RoundedRectangle area(bx, y_ + height_ - 10 - buttonsHeight_, w + 10,
                                       buttonsHeight_ + 6, kButtonRadius, kButtonZ);
        regions->add(std::make_unique<MR_BalloonNoteButton>(note_, area, bit, kButtonZ));
    }
    // The button is w + 10 wide, so 15 leaves a gap of 5: from x 254 with a width of 20 the next
    // button starts at 289.
    return std::trunc(x + w + 15);
}

void RO_BalloonNote::outline(cairo_t* c) const
{
    const double x = x_, y = y_, W = width_, H = height_, r = margin_;
    const double tx = targetX_, ty = targetY_;
    const BalloonTail tail = tail_;

    // The path runs clockwise from the top left, and cairo_arc draws the straight line up to its
    // own start. Each tail is inserted in the side being traced, with its points in the direction
    // of travel: rising x along the top, falling x along the bottom. Points in the other order
    // would make the outline cross itself. With BalloonTail::None no branch applies and a plain
    // rounded rectangle remains.
    cairo_move_to(c, x + r, y);
    if (tail == BalloonTail::TopLeft) {
        cairo_line_to(c, x + r + 20, y);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, x + r + 40, y);
    } else if (tail == BalloonTail::TopCentre) {
        cairo_line_to(c, tx - 10, y);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, tx + 10, y);
    } else if (tail == BalloonTail::TopRight) {
        cairo_line_to(c, x + W - r - 40, y);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, x + W - r - 20, y);
    }
    cairo_line_to(c, x + W - r, y);
    cairo_arc(c, x + W - r, y + r, r, 3 * M_PI / 2, 2 * M_PI);
    if (tail == BalloonTail::Right) {
        cairo_line_to(c, x + W, ty - 10);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, x + W, ty + 10);
    }
    cairo_arc(c, x + W - r, y + H - r, r, 0, M_PI / 2);
    if (tail == BalloonTail::BottomRight) {
        cairo_line_to(c, x + W - r - 20, y + H);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, x + W - r - 40, y + H);
    } else if (tail == BalloonTail::BottomCentre) {
        cairo_line_to(c, tx + 10, y + H);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, tx - 10, y + H);
    } else if (tail == BalloonTail::BottomLeft) {
        cairo_line_to(c, x + r + 40, y + H);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, x + r + 20, y + H);
    }
    cairo_arc(c, x + r, y + H - r, r, M_PI / 2, M_PI);
    if (tail == BalloonTail::Left) {
        cairo_line_to(c, x, ty + 10);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, x, ty - 10);
    }
    cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(c);
}

void RO_BalloonNote::drawButton(cairo_t* context, const Button& button) const
{
    // Each button is shifted by half a unit on its own, so that the shift
    // does not pile up along the row.
    cairo_save(context);
    // On an unscaled surface, half a unit centres a one-unit line on a pixel instead of blurring
    // it across two.
    cairo_translate(context, 0.5, 0.5);
    cairo_rectangle(context, button.x, button.y, button.labelWidth + 10, buttonsHeight_ + 6);
    if (brush_.fills) {
        const RenderColour& c = brush_.colour;
        auto lighter = [](std::uint8_t v) {
            // The sum is an int, so it cannot wrap: 240 becomes 270, which min caps at full
            // intensity.
            return std::min(1.0, (v + kButtonLightening) / 255.0);
        };
        cairo_set_source_rgba(context, lighter(c.red), lighter(c.green), lighter(c.blue),
                              c.alpha / 255.0);
        cairo_fill_preserve(context);
    }
    if (pen_.strokes) {
        applyPenToCairo(pen_, context);
        cairo_stroke(context);
    }
    // cairo_fill_preserve keeps the path, and without a stroking pen nothing has consumed it; the
    // rectangle would otherwise stay in the path.
    cairo_new_path(context);
    const std::string label = qrv::toUtf8(button.label);
    setBlack(context);
    cairo_set_font_face(context, titleFace_);
    cairo_set_font_size(context, titleSize_);
    const cairo_text_extents_t& ext =
        quelb::cachedTextExtents(label, titleFace_, titleSize_, context);
    // y_bearing is negative for letters above the baseline, so subtracting it puts their top at
    // the wanted height: button.y 100 and a bearing of -8 give a baseline of 111.
    cairo_move_to(context, std::trunc(button.x + 6.5), std::trunc(button.y + 3.5) - ext.y_bearing);
    cairo_show_text(context, label.c_str());
    cairo_restore(context);
}

void RO_BalloonNote::draw(cairo_t* context) const
{
    const double m = margin_;

    cairo_save(context);
    cairo_translate(context, 0.5, 0.5);
    outline(context);
    if (brush_.fills) {
        brush_.colour.setSource(context);
        cairo_fill_preserve(context);
    }
    if (pen_.strokes) {
        applyPenToCairo(pen_, context);
        cairo_stroke(context);
    }
    // cairo_restore does not bring back the path, so an unstroked outline has to be dropped
    // explicitly.
    cairo_new_path(context);
    cairo_restore(context);

    setBlack(context);
    cairo_set_font_face(context, titleFace_);
    cairo_set_font_size(context, titleSize_);
    const cairo_text_extents_t& title =
        quelb::cachedTextExtents(title_, titleFace_, titleSize_, context);
    cairo_move_to(context, x_ + m, y_ + m + title.height);
    cairo_show_text(context, title_.c_str());
    cairo_new_path(context);

    if (pen_.strokes) {
        cairo_save(context);
        cairo_translate(context, 0.5, 0.5);
        // The rule sits halfway in the 6 units between title and body: with y_ 50, a margin of 10
        // and a title height of 12 it is at 75 and the body starts at 78.
        const double ruleY = y_ + titleHeight_ + m + 3;
        cairo_move_to(context, x_, ruleY);
        cairo_line_to(context, x_ + width_, ruleY);
        applyPenToCairo(pen_, context);
        cairo_stroke(context);
        cairo_restore(context);
    }

    // drawWrappedText sets no colour itself, so the source must be black by now.
    setBlack(context);
    drawWrappedText(text_.lines, x_ + m, y_ + m + titleHeight_ + 6, context, bodyFace_, bodySize_);

    for (const Button& button : buttons_)
        drawButton(context, button);
}
