// "Now" and "today" come from an injectable clock so that results that
// depend on the date (creation times, the checker's run date, the today
// line) can be tested.
#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace qrv {

class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time.
    virtual boost::posix_time::ptime now() const = 0;
};

// The computer's local clock.
class SystemClock : public Clock {
public:
    boost::posix_time::ptime now() const override;
};

// A clock that says what it is told (tests).
class FixedClock : public Clock {
public:
    explicit FixedClock(boost::posix_time::ptime t) : time_(t) {}
    boost::posix_time::ptime now() const override { return time_; }
    void set(boost::posix_time::ptime t) { time_ = t; }

private:
    boost::posix_time::ptime time_;
};

// The clock in use (the system clock until another is installed).
const Clock& currentClock();
// Installs `c` (not owned), returns the previous one; null restores the
// system clock.
const Clock* setClock(const Clock* c);

// Local time now, with microseconds.
boost::posix_time::ptime now();
// Local time now, whole seconds.
boost::posix_time::ptime nowSeconds();
// Today's local date.
boost::gregorian::date today();

// Installs a clock for the lifetime of the guard.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& c) : previous_(setClock(&c)) {}
    ~ScopedClock() { setClock(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* previous_;
};

}  // namespace qrv
