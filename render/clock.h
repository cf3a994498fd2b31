// The millisecond clock of tweening and of the frame statistics: a
// monotonic clock, unaffected by changes of the wall-clock time.
#pragma once

namespace quelb {

// Milliseconds since an arbitrary fixed point.
double millisecondClock();

// Replaces the clock (tests); null restores the monotonic one. Returns the
// previous replacement, or null.
typedef double (*MillisecondClock)();
MillisecondClock setMillisecondClock(MillisecondClock clock);

}  // namespace quelb
