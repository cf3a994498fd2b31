/*
 * Returns the time from a replacement function when one is installed and from the steady clock
 * otherwise; a single static pointer holds that choice for all callers.
 */
#include "render/clock.h"

#include <chrono>

namespace quelb {

namespace {

MillisecondClock replacement = nullptr;

}  // namespace

double millisecondClock()
{
    if (replacement)
        return replacement();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

MillisecondClock setMillisecondClock(MillisecondClock clock)
{
    const MillisecondClock previous = replacement;
    replacement = clock;
    return previous;
}

}  // namespace quelb
