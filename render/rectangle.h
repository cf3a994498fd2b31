// A filled rectangle with a 2-unit black outline kept inside its box.
#pragma once

#include "render/actor.h"
#include "render/colour.h"

namespace quelb {

class Fillable {};
class Strokable {};

class Rectangle : public Actor, public Fillable, public Strokable {
public:
    explicit Rectangle(const ActorProperties& properties) : Actor(properties) {}

    int draw(SurfaceBase& surface) override;
    bool contains(double x, double y) override;

    const Colour& fillColour() const { return fillColour_; }

private:
    Colour fillColour_{1.0, 1.0, 1.0, 1.0};
};

}  // namespace quelb
