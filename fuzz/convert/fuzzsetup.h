// What both reader targets share: a fixed time zone, and a run that
// accepts only the readers' own errors.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <string>

#include "convert/project.h"

namespace convertfuzz {

inline void fix_time_zone()
{
    // Local time conversions are part of every date read; one zone with
    // daylight saving keeps them honest and the runs repeatable.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
}

// Reads the bytes with `read`; a std::runtime_error (a format error among
// them) is the expected answer to bad input, anything else escapes and
// counts as a crash.
template <class Read>
void run(const std::uint8_t* data, std::size_t size, Read read)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    mpp::project p;
    try {
        read(in, p);
    } catch (const std::runtime_error&) {
    }
}

}  // namespace convertfuzz
