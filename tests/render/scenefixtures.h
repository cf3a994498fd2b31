// Small scenes for the render tests: an off-screen stage that records what
// it is asked to refresh, and an actor that fills its box and records when
// it was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>
#include <boost/make_shared.hpp>

#include "render/actor.h"
#include "render/colour.h"
#include "render/stage.h"
#include "render/surface.h"

namespace scene {

struct Area {
    double x, y, w, h;
    bool operator==(const Area& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

inline std::ostream& operator<<(std::ostream& os, const Area& a)
{
    return os << "(" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << ")";
}

class RecordingStage : public quelb::MemoryStage {
public:
    explicit RecordingStage(const quelb::Colour& background = quelb::Colour(1, 1, 1))
        : MemoryStage(background)
    {
    }
    void invalidate(double x, double y, double w, double h) override
    {
        invalidated.push_back({x, y, w, h});
    }
    void startTweenTimer() override { ++timerStarts; }
    void stopTweenTimer() override { ++timerStops; }

    std::vector<Area> invalidated;
    int timerStarts = 0;
    int timerStops = 0;
};

// Fills its box with a colour and appends its name to a shared log when
// drawn.
class Block : public quelb::Actor {
public:
    Block(const quelb::ActorProperties& p, const quelb::Colour& colour,
          std::vector<std::string>* log = nullptr, std::string name = std::string())
        : Actor(p), colour_(colour), log_(log), name_(std::move(name))
    {
    }

    int draw(quelb::SurfaceBase& s) override
    {
        if (log_)
            log_->push_back(name_);
        colour_.setSource(s);
        cairo_rectangle(s.context(), getX(), getY(), getWidth(), getHeight());
        cairo_fill(s.context());
        return 1;
    }
    bool contains(double x, double y) override
    {
        return getX() <= x && x <= getX() + getWidth() && getY() <= y && y <= getY() + getHeight();
    }

private:
    quelb::Colour colour_;
    std::vector<std::string>* log_;
    std::string name_;
};

inline quelb::ActorProperties props(const boost::shared_ptr<quelb::Stage>& stage, double x,
                                    double y, double w, double h, int z = 0)
{
    quelb::ActorProperties p(stage);
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.z = quelb::zpos_t(z);
    return p;
}

// Reads an RGB pixel of an image surface as 0xRRGGBB.
inline uint32_t rgbAt(const quelb::SurfaceBase& s, int x, int y)
{
    cairo_surface_flush(s.surface());
    const unsigned char* data = cairo_image_surface_get_data(s.surface());
    const int stride = cairo_image_surface_get_stride(s.surface());
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffff;
}

inline int channel(uint32_t rgb, int shift)
{
    return static_cast<int>((rgb >> shift) & 0xff);
}

}  // namespace scene
