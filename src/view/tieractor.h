// One row of the timescale: the boundaries of its time unit as vertical
// lines and the unit's label in each cell, at the horizontal positions the
// schedule visualizer gives the chart. The stage's x axis is the chart's
// device x axis, so a tier that spans the visible part of the stage draws
// exactly what lies above the visible part of the chart.
#pragma once

#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include "calendar/baseunit.h"
#include "layout/timescale.h"
#include "render/actor.h"
#include "render/colour.h"

typedef struct _cairo_font_face cairo_font_face_t;

class ProjectView;
class ScheduleVisualizer;

namespace quelb {
class Stage;
class SurfaceBase;
}  // namespace quelb

// A label collected while a tier is laid out: where its text starts and the
// y bearing that centres it vertically.
struct TierLabel {
    std::string text;
    double x = 0.0;
    double yBearing = 0.0;
};

// A boundary line of a tier: engraved (a wide light stroke under a narrow
// dark one) or a single faint line between labelled boundaries.
struct TierLine {
    double x = 0.0;  // pixel-centred
    bool engraved = true;
};

// What one paint of a tier draws; empty when the unit is too dense to show.
struct TierPlan {
    std::vector<TierLine> lines;
    std::vector<TierLabel> labels;
    // The unit the cells were laid out in (a day tier too dense for days but
    // not for weeks still lays out days, with Monday ticks).
    schedule::BaseUnit unit = schedule::Day;
    // The size the labels are drawn at.
    double fontSize = 0.0;
    bool tooWide = false;
};

class TierActor : public quelb::Actor {
public:
    // The tier lives in a Timescale record that must outlive the actor; the
    // visualizer belongs to the view and outlives it too.
    TierActor(const boost::shared_ptr<quelb::Stage>& stage, const ScheduleVisualizer* visualizer,
              const Timescale::Tier* tier);
    // The same at the positions of a project view's chart.
    TierActor(const boost::shared_ptr<quelb::Stage>& stage, const ProjectView* view,
              const Timescale::Tier* tier);

    // Sets the minimum height to the height of "Mg" in the tier's font at
    // the surface's resolution, plus 3. Picks up a changed font.
    void measure(quelb::SurfaceBase& surface);

    // The boundaries and labels of the visible part of the tier.
    TierPlan plan(quelb::SurfaceBase& surface) const;
    // Draws what plan gives (lines, then labels in the tier's font colour).
    void drawTier(quelb::SurfaceBase& surface);

    int draw(quelb::SurfaceBase& surface) override;
    // Inclusive on every side.
    bool contains(double x, double y) override;

    // Divides the font size; the printout sets it to undo its page scale.
    void setTextScale(double scale) { textScale_ = scale; }
    double textScale() const { return textScale_; }

    const Timescale::Tier* tier() const { return tier_; }
    // Empty once the stage is gone.
    boost::shared_ptr<quelb::Stage> stage() const;

    // --- The rules a tier draws by, for the window, the printout and tests.

    // The text of a cell that starts at t: seconds, minutes, hour of day,
    // day of month, ISO 8601 week, English month abbreviation, year.
    static std::string tierLabel(schedule::BaseUnit unit, const boost::posix_time::ptime& t);
    // t rounded down to the start of its unit (weeks start on Monday).
    static boost::posix_time::ptime firstBoundary(const boost::posix_time::ptime& t,
                                                  schedule::BaseUnit unit);
    // The lightness of the tier's border for a background lightness.
    static double borderLightness(double lightness);
    // The faint line between labelled boundaries.
    static double faintLineLightness(double lightness);
    // The wide and the narrow stroke of an engraved line.
    static std::pair<double, double> engravedLineLightness(double lightness);
    // The colour with its lightness replaced, hue and saturation kept.
    static quelb::Colour withLightness(const wxColour& colour, double lightness);
    static double lightnessOf(const wxColour& colour);

private:
    // The font size in pixels for the surface's resolution.
    double fontSize(const quelb::SurfaceBase& surface) const;
    void takeFont();
    wxColour background() const;

    const ScheduleVisualizer* visualizer_;
    const Timescale::Tier* tier_;
    wxFont font_;
    cairo_font_face_t* face_ = nullptr;
    double textScale_ = 1.0;
};
