#include "print/printstage.h"

#include <boost/make_shared.hpp>

#include "layout/layoutdata.h"
#include "layout/timescale.h"
#include "render/box.h"
#include "render/decorator.h"
#include "render/stage.h"
#include "render/surface.h"
#include "view/projectview.h"
#include "view/tieractor.h"

// A stage with no window: its size is set by the printout; it never asks
// for repaints, holds no mouse and runs no tweens.
class MemoryStage : public quelb::Stage {
public:
    MemoryStage() : quelb::Stage(quelb::Colour(1, 1, 1)) {}

    double width() const override { return width_; }
    double height() const override { return height_; }
    void invalidate(double, double, double, double) override {}
    void captureMouse() override {}
    void releaseMouse() override {}

    void setSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }

private:
    int width_ = 0;
    int height_ = 0;
};

namespace {

// Draws through the page's context, so the page's scale applies; the
// resolution is the screen's, since the band is in screen pixels.
class ContextSurface : public quelb::SurfaceBase {
public:
    ContextSurface(cairo_t* context, unsigned width, unsigned height)
        : SurfaceBase(BorrowContext{}, context, width, height)
    {
    }
    double dpiX() const override { return 96.0; }
    double dpiY() const override { return 96.0; }
};

}  // namespace

PrintStage::PrintStage(ProjectView* view)
{
    stage_ = boost::make_shared<MemoryStage>();
    box_ = boost::make_shared<quelb::VBox>(boost::weak_ptr<quelb::Stage>(stage_));
    box_->addDecorator(quelb::StaticPositioned(stage_, box_.get()));
    LayoutData* layout = view ? view->activeLayout() : nullptr;
    if (layout && layout->timescale()) {
        // A copy, so the tiers never point into a record the layout drops.
        timescale_ = std::make_shared<Timescale>(*layout->timescale());
        quelb::Placement row;
        row.proportion = 1;
        row.horizontal = 3;
        row.vertical = 4;
        row.flags = 4;
        for (int i = 0; i < 3; ++i) {
            if (!timescale_->tier(i).shown)
                continue;
            tiers_[i] = boost::make_shared<TierActor>(stage_, view, &timescale_->tier(i));
            box_->add(tiers_[i], row);
        }
    }
    quelb::Placement whole;
    whole.horizontal = 3;
    whole.vertical = 3;
    stage_->add(box_, whole);
}

PrintStage::~PrintStage()
{
    // The tiers point into the timescale copy: they go first.
    stage_->clear();
    box_->clear();
    for (auto& tier : tiers_)
        tier.reset();
}

void PrintStage::render(cairo_t* context, const wxRect& band, double originX)
{
    if (band.width <= 0 || band.height <= 0)
        return;
    cairo_save(context);
    cairo_translate(context, band.x, band.y);
    cairo_rectangle(context, 0, 0, band.width, band.height);
    cairo_clip(context);
    {
        ContextSurface surface(context, static_cast<unsigned>(band.width),
                               static_cast<unsigned>(band.height));
        for (const auto& tier : tiers_)
            if (tier)
                tier->measure(surface);
        stage_->setSize(band.width, band.height);
        stage_->relayout();
        stage_->setOriginX(originX);
        stage_->relayout();
        stage_->renderAll(surface);
    }
    cairo_restore(context);
}
