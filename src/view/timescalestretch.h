// Stretching the chart's time scale by dragging on the timescale: the
// pointer's x over the x of the press is the factor the scale at the press
// is multiplied by. The timescale window starts it on any button press and
// drops it on the release; it follows the stage's pointer motion rather
// than receiving the window's events.
#pragma once

#include <boost/signals2/connection.hpp>

#include "view/mouseaction.h"

class TimescaleWindow;

class TimescaleMouseStretch : public MouseAction {
public:
    // `pressX` in the timescale stage's coordinates (the chart's device x).
    // Captures the window's mouse.
    TimescaleMouseStretch(TimescaleWindow* window, double pressX);
    ~TimescaleMouseStretch() override;

    // The stage reports the pointer at stage x.
    void stretch(double x);

    double initialScale() const { return initialScale_; }

private:
    TimescaleWindow* window_;
    double pressX_;
    double initialScale_ = 0;
    boost::signals2::scoped_connection moved_;
};
