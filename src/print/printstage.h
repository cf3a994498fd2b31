// The timescale on paper: an off-screen stage holding the same tier actors
// as the view's timescale strip, drawn into a band of the page through the
// page's own cairo context.
#pragma once

#include <memory>

#include <cairo.h>
#include <wx/gdicmn.h>
#include <boost/shared_ptr.hpp>

class ProjectView;
class Timescale;
class TierActor;

namespace quelb {
class VBox;
}

class MemoryStage;

class PrintStage {
public:
    // The tiers of the view's active layout's timescale.
    explicit PrintStage(ProjectView* view);
    ~PrintStage();

    // Draws the tiers into `band` (logical units of the page) with the
    // chart x `originX` at the band's left edge.
    void render(cairo_t* context, const wxRect& band, double originX);

private:
    boost::shared_ptr<MemoryStage> stage_;
    boost::shared_ptr<quelb::VBox> box_;
    std::shared_ptr<Timescale> timescale_;
    boost::shared_ptr<TierActor> tiers_[3];
};
