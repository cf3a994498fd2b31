/*
 * Lays out and paints one timescale row. Painting goes from draw through drawTier to plan, which
 * turns the visible stretch of the stage into dates, walks the unit's boundaries across it and
 * collects lines and labels without drawing them; drawTier then strokes the lines and writes the
 * labels over them. The font taken by takeFont serves both the measuring and the drawing, so the
 * widths plan decides by match the text shown. The colours of lines and border are derived from
 * the background's lightness.
 */
#include "view/tieractor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include <cairo.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "base/colourspace.h"
#include "base/englishdate.h"
#include "calendar/timerange.h"
#include "chart/schedulevisualizer.h"
#include "layout/fontdescription.h"
#include "render/decorator.h"
#include "render/fontface.h"
#include "render/stage.h"
#include "render/surface.h"
#include "render/textmeasure.h"
#include "view/projectview.h"

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_duration;
namespace greg = boost::gregorian;

// Whole base units in a device length, kept inside what a span can count.
int32_t wholeUnits(double length)
{
    // Converting a double outside the range of int32_t is undefined, so the length is clamped
    // first and a NaN or infinity counts as 0. Fractions drop towards zero: 12.9 gives 12 and
    // -12.9 gives -12.
    const double limit = std::numeric_limits<int32_t>::max();
    if (!std::isfinite(length))
        return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(length), -limit, limit));
}

quelb::Colour toColour(const wxColour& c)
{
    return quelb::Colour(c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0);
}

}  // namespace

TierActor::TierActor(const boost::shared_ptr<quelb::Stage>& stage,
                     const ScheduleVisualizer* visualizer, const Timescale::Tier* tier)
    : quelb::Actor(boost::weak_ptr<quelb::Stage>(stage)), visualizer_(visualizer), tier_(tier)
{
    // The decorators get their colours here, once, while drawTier reads the background again at
    // each paint.
    const wxColour bg = background();
    addDecorator(quelb::Glassed(toColour(bg)));
    addDecorator(quelb::Bordered(1, 2, 0, 1, withLightness(bg, borderLightness(lightnessOf(bg)))));
    takeFont();
}

TierActor::TierActor(const boost::shared_ptr<quelb::Stage>& stage, const ProjectView* view,
                     const Timescale::Tier* tier)
    : TierActor(stage, view ? view->getVisualizer() : nullptr, tier)
{
}

boost::shared_ptr<quelb::Stage> TierActor::stage() const
{
    // The actor holds its stage weakly, so callers must check the result before using it.
    return getStage().lock();
}

wxColour TierActor::background() const
{
    // A tier read from a file always has a colour; one built in code may not.
    if (tier_ && tier_->backgroundColour.IsOk())
        return tier_->backgroundColour;
    return *wxWHITE;
}

void TierActor::takeFont()
{
    font_ = makeWxFont(tier_ ? tier_->font : FontDescription());
    face_ = quelb::fontFaceForWxFont(font_);
}

double TierActor::fontSize(const quelb::SurfaceBase& surface) const
{
    double scale = textScale_;
    if (const boost::shared_ptr<quelb::Stage> s = stage())
        scale *= s->getScaleY();
    // Written as a negation so that a NaN scale falls back to 1 as well as zero or a negative one.
    if (!(scale > 0))
        scale = 1.0;
    // A point is 1/72 inch: 9 points at 96 dpi are 12 pixels, and a scale of 2 halves that to 6,
    // to be enlarged again when drawn.
    return font_.GetPointSize() * surface.dpiY() / 72.0 / scale;
}

void TierActor::measure(quelb::SurfaceBase& surface)
{
    if (!stage())
        return;
    // The font is taken anew before measuring; plan and drawTier go on using this one until the
    // next measure.
    takeFont();
    const cairo_text_extents_t& mg =
        quelb::cachedTextExtents(std::string("Mg"), face_, fontSize(surface), surface.context());
    setMinHeight(mg.height + 3);
}

bool TierActor::contains(double x, double y)
{
    const double left = getX();
    const double top = getY();
    // As both edges count, a point on the border shared by two adjoining tiers lies in both.
    return left <= x && x <= left + getWidth() && top <= y && y <= top + getHeight();
}

int TierActor::draw(quelb::SurfaceBase& surface)
{
    cairo_save(surface.context());
    drawTier(surface);
    cairo_restore(surface.context());
    return 1;
}

TierPlan TierActor::plan(quelb::SurfaceBase& surface) const
{
    TierPlan plan;
    if (!visualizer_ || !tier_ || !stage())
        return plan;
    const schedule::BaseUnit unit = tier_->unit;
    const ptime s = visualizer_->chartStart();
    if (!schedule::isValidBaseUnit(unit) || s.is_special())
        return plan;

    const double X = getX();
    const double W = getWidth();
    const double H = getHeight();
    auto x = [this](const ptime& t) { return visualizer_->timeToDevice(t); };
    auto step = [](const ptime& t, int32_t n, schedule::BaseUnit u) {
        return t + schedule::BaseSpan(n, u);
    };

    // Far scroll positions or scales can step beyond the calendar's years;
    // such a tier shows only its background.
    try {
        // Cells are stepped from the boundary at or before the chart's start, so that they begin
        // on whole units even when the chart starts in the middle of one.
        const ptime F = firstBoundary(s, unit);
        double d = std::fabs(x(step(F, 1, unit)) - x(F));
        // In a tier 20 high, boundaries 4 or less apart are too dense and the plan stays empty.
        // Days get a second chance: they are kept while whole weeks are more than 4 apart.
        if (d <= 0.2 * H) {
            if (unit != schedule::Day)
                return plan;
            if (std::fabs(x(step(F, 1, schedule::Week)) - x(F)) <= 0.2 * H)
                return plan;
        }

        cairo_t* cr = surface.context();
        const double size = std::trunc(fontSize(surface));
        // One fixed sample with two-digit fields and a four-digit year stands for every label of
        // the unit, so whether labels fit does not change with the dates scrolled into view.
        const std::string widest =
            tierLabel(unit, ptime(greg::date(8888, 12, 30), time_duration(23, 58, 58)));
        const double sw = quelb::cachedTextExtents(widest, face_, size, cr).width;
        d = std::fabs(x(step(F, 1, unit)) - x(F));
        // A label needs its width plus 4: with a sample 14 wide, cells must be more than 18 apart.
        const bool tooWide = sw + 4 >= d;
        plan.unit = unit;
        plan.fontSize = size;
        plan.tooWide = tooWide;

        const double u = visualizer_->getDeviceUnitsPerBaseUnit(-1);
        if (!(u > 0))
            return plan;
        const schedule::BaseUnit p = visualizer_->baseUnit();
        // The visible edges are turned back into dates in the chart's base unit, which may differ
        // from the tier's. At 20 device units per base unit, an edge at 250 is 12.5 units, cut to
        // 12.
        const ptime tL = step(s, wholeUnits(X / u), p);
        const ptime tR = step(s, wholeUnits((X + W) / u), p);
        const int64_t i0 = schedule::unitsBetween(s, tL, unit);
        // The counts run from the chart's start but are applied to F, which can lie almost a unit
        // earlier; the extra cell makes up for that at the right edge.
        const int64_t i1 = int64_t(schedule::unitsBetween(s, tR, unit)) + 1;

        for (int64_t i = i0; i <= i1; ++i) {
            // Each boundary is stepped from F rather than from the one before, and the index is 64
            // bits wide so that adding 1 cannot overflow.
            const ptime t = step(F, static_cast<int32_t>(i), unit);
            // When day labels do not fit, Monday's cell is stretched over its whole week, which
            // may have room for the label. The other days keep their own width and so get faint
            // lines at most.
            const bool monday =
                unit == schedule::Day && tooWide && t.date().day_of_week() == greg::Monday;
            const ptime end =
                monday ? step(t, 7, schedule::Day) : step(F, static_cast<int32_t>(i + 1), unit);
            const double x0 = x(t);
            const double x1 = x(end);
            const double a = std::max(X, x0);
            const double b = std::min(x1, X + W);
            // A cell that lies wholly outside the visible part has a
            // negative width here; it draws nothing rather than a line at
            // the far edge.
            const double w = b - a;
            if (!(w > 4))
                continue;
            // A cell cut off by the left edge has its line at that edge, since `a` is already
            // clipped.
            plan.lines.push_back({quelb::snapPoint(surface, a, getY()).x, !tooWide || monday});
            if (!(sw + 4 < w))
                continue;
            TierLabel label;
            label.text = tierLabel(unit, t);
            const cairo_text_extents_t& e = quelb::cachedTextExtents(label.text, face_, size, cr);
            label.yBearing = e.y_bearing;
            // Subtracting the x bearing places the ink rather than the pen. With a = 100, w = 40,
            // a text width of 10 and a bearing of 1, x is 112.5 and the ink runs from 113.5 to
            // 123.5, 1.5 left of the exact centre. Monday's label instead starts 2 after its line.
            label.x = monday ? quelb::snapPoint(surface, a + 2 - e.x_bearing, getY()).x
                             : a + w / 2 - e.width / 2 - e.x_bearing - 1.5;
            plan.labels.push_back(label);
        }
    } catch (const std::exception&) {
        // A fresh plan drops the lines and labels gathered before the failure.
        return TierPlan{};
    }
    return plan;
}

void TierActor::drawTier(quelb::SurfaceBase& surface)
{
    const TierPlan p = plan(surface);
    // Besides saving work, this guards tier_ below: without a tier the plan is empty.
    if (p.lines.empty() && p.labels.empty())
        return;
    cairo_t* cr = surface.context();
    const wxColour bg = background();
    const double L = lightnessOf(bg);
    const double top = getY();
    const double bottom = top + getHeight();
    cairo_save(cr);
    for (const TierLine& line : p.lines) {
        cairo_move_to(cr, line.x, top);
        cairo_line_to(cr, line.x, bottom);
        if (line.engraved) {
            const auto [wide, narrow] = engravedLineLightness(L);
            withLightness(bg, wide).setSource(surface);
            cairo_set_line_width(cr, 3);
            // The path is kept so that the narrow stroke runs down the middle of the wide one.
            cairo_stroke_preserve(cr);
            withLightness(bg, narrow).setSource(surface);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        } else {
            withLightness(bg, faintLineLightness(L)).setSource(surface);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, p.fontSize);
    const wxColour ink = tier_->fontColour.IsOk() ? tier_->fontColour : *wxBLACK;
    toColour(ink).setSource(surface);
    const double middle = top + getHeight() / 2;
    for (const TierLabel& label : p.labels) {
        // The bearing is negative for text above the baseline: with -8 the baseline lies 4 below
        // the middle and the text reaches 4 above it.
        cairo_move_to(cr, label.x, middle - label.yBearing / 2);
        cairo_show_text(cr, label.text.c_str());
    }
    cairo_restore(cr);
}

std::string TierActor::tierLabel(schedule::BaseUnit unit, const ptime& t)
{
    // Special values such as not_a_date_time have no calendar fields to print.
    if (t.is_special())
        return {};
    const time_duration day = t.time_of_day();
    switch (unit) {
        case schedule::Second:
            return std::to_string(day.seconds());
        case schedule::Minute:
            return std::to_string(day.minutes());
        case schedule::Hour:
            return std::to_string(day.hours());
        case schedule::Day:
            return std::to_string(t.date().day().as_number());
        case schedule::Week:
            return std::to_string(t.date().week_number());
        case schedule::Month:
            return qrv::englishMonthAbbreviation(t.date().month().as_number());
        case schedule::Year:
            return std::to_string(static_cast<int>(t.date().year()));
    }
    return {};
}

ptime TierActor::firstBoundary(const ptime& t, schedule::BaseUnit unit)
{
    if (t.is_special())
        return t;
    const greg::date date = t.date();
    const time_duration day = t.time_of_day();
    switch (unit) {
        case schedule::Second:
            return ptime(date, time_duration(day.hours(), day.minutes(), day.seconds()));
        case schedule::Minute:
            return ptime(date, time_duration(day.hours(), day.minutes(), 0));
        case schedule::Hour:
            return ptime(date, time_duration(day.hours(), 0, 0));
        case schedule::Day:
            return ptime(date);
        case schedule::Week:
            // Boost counts Sunday as 0, so Monday goes back (1 + 6) % 7 = 0 days and Sunday 6.
            return ptime(date - greg::days((date.day_of_week().as_number() + 6) % 7));
        case schedule::Month:
            return ptime(greg::date(date.year(), date.month(), 1));
        case schedule::Year:
            return ptime(greg::date(date.year(), 1, 1));
    }
    return t;
}

double TierActor::borderLightness(double L)
{
    // The border must stand out from its background: it is darker on most tiers (0.5 gives 0.4),
    // by more on near-white ones (1.0 gives 0.8), and lighter on dark ones (0.1 gives 0.3).
    if (L > 0.97)
        return L - 0.2;
    if (L < 0.2)
        return L + 0.2;
    return L - 0.1;
}

double TierActor::faintLineLightness(double L)
{
    // Half the border's contrast: 1.0 gives 0.9, 0.5 gives 0.45 and 0.1 gives 0.2.
    if (L > 0.975)
        return L - 0.1;
    if (L < 0.2)
        return L + 0.1;
    return L - 0.05;
}

std::pair<double, double> TierActor::engravedLineLightness(double L)
{
    // The wide stroke comes first in the pair. On near-white there is no room to go lighter, so it
    // turns slightly darker there: 1.0 gives 0.97 and 0.8, while 0.5 gives 0.53 and 0.4.
    if (L > 0.97)
        return {L - 0.03, L - 0.2};
    if (L < 0.2)
        return {L + 0.03, L + 0.2};
    return {L + 0.03, L - 0.1};
}

double TierActor::lightnessOf(const wxColour& c)
{
    return qrv::rgbToHsl(c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0).c;
}

quelb::Colour TierActor::withLightness(const wxColour& c, double lightness)
{
    const qrv::ColourTriple hsl =
        qrv::rgbToHsl(c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0);
    // Clamped so that no caller's offset can leave the range of a lightness.
    const qrv::ColourTriple rgb = qrv::hslToRgb(hsl.a, hsl.b, std::clamp(lightness, 0.0, 1.0));
    return quelb::Colour(rgb.a, rgb.b, rgb.c);
}
