// Frame statistics in the bottom-right corner of a stage: how long the
// current render has taken so far, the average over all renders, the
// number of renders, the damaged regions and the actors drawn.
#pragma once

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "render/box.h"

namespace quelb {

class SimpleText;

class StatusActor : public VBox {
public:
    explicit StatusActor(const boost::shared_ptr<Stage>& stage);

    // Called by the stage when a render starts.
    void frameStart();
    // Updates the figures, then lets the decorators paint the box.
    int draw(SurfaceBase& surface) override;
    void update();
    void ensureLines();

    int32_t frameCount() const { return frameCount_; }
    // The five lines, top to bottom; empty until the first draw.
    boost::shared_ptr<SimpleText> actorsLine() const { return actors_; }
    boost::shared_ptr<SimpleText> regionsLine() const { return regions_; }
    boost::shared_ptr<SimpleText> framesLine() const { return frames_; }
    boost::shared_ptr<SimpleText> averageLine() const { return average_; }
    boost::shared_ptr<SimpleText> instantLine() const { return instant_; }

private:
    boost::shared_ptr<SimpleText> makeLine(double bottomMargin);

    boost::shared_ptr<SimpleText> instant_;
    boost::shared_ptr<SimpleText> average_;
    boost::shared_ptr<SimpleText> frames_;
    boost::shared_ptr<SimpleText> regions_;
    boost::shared_ptr<SimpleText> actors_;
    uint32_t frameStart_ = 0;
    double totalRenderTime_ = 0.0;
    int32_t frameCount_ = 0;
};

}  // namespace quelb
