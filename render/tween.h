// Work spread over time: after a delay a tween begins, and its stage then
// steps it at every tick with the time elapsed since it began, until its
// duration has passed.
#pragma once

namespace quelb {

class Tween {
public:
    virtual ~Tween() = default;

    // Milliseconds. The tween ends at the first tick at which more than
    // `duration` has elapsed since it began.
    double getDuration() const { return duration_; }
    // Milliseconds of waiting, counted from the first tick that sees it.
    double getDelay() const { return delay_; }

    // Called once, when the delay has passed.
    virtual void begin() = 0;
    // Called at every tick from the starting tick on (that one with 0).
    virtual void step(double elapsed) = 0;

protected:
    Tween(double duration, double delay) : duration_(duration), delay_(delay) {}

private:
    double duration_;
    double delay_;
};

}  // namespace quelb
