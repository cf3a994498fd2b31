/*
 * The free time functions read one replaceable pointer, which starts at the system clock and does
 * not own its target, so an installed clock must stay alive until another replaces it.
 */
#include "base/clock.h"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace qrv {

namespace {

SystemClock systemClock;
const Clock* current = &systemClock;

}  // namespace

boost::posix_time::ptime SystemClock::now() const
{
    return boost::posix_time::microsec_clock::local_time();
}

const Clock& currentClock() { return *current; }

const Clock* setClock(const Clock* c)
{
    const Clock* previous = current;
    current = c ? c : &systemClock;
    // The system clock is handed back as null, which setClock takes as the order to restore it.
    return previous == &systemClock ? nullptr : previous;
}

boost::posix_time::ptime now() { return current->now(); }

boost::posix_time::ptime nowSeconds()
{
    const boost::posix_time::ptime t = now();
    if (t.is_special())
        return t;
    const boost::posix_time::time_duration tod = t.time_of_day();
    return boost::posix_time::ptime(
        t.date(), boost::posix_time::time_duration(tod.hours(), tod.minutes(), tod.seconds()));
}

boost::gregorian::date today() { return now().date(); }

}  // namespace qrv
