// Shared by the conversion library's tests: a fixed time zone and an
// independent clock for expected time stamps.
#pragma once

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "convert/formaterror.h"
#include "convert/values.h"

namespace converttest {

// Runs a test in one time zone and gives the process its old zone back.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Time stamps read in UTC equal the calendar's own count of seconds.
class UtcTest : public ::testing::Test {
protected:
    ZoneGuard zone_{"UTC"};
};

inline mpp::datetime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    const boost::gregorian::date epoch(1970, 1, 1);
    const long days = (boost::gregorian::date(year, month, day) - epoch).days();
    return static_cast<mpp::datetime>(days) * 86400 + hour * 3600 + minute * 60 + second;
}

// The format error a call throws; fails the test when it throws none.
inline std::optional<mpp::format_error> format_error_of(const std::function<void()>& call)
{
    try {
        call();
    } catch (const mpp::format_error& e) {
        return e;
    }
    ADD_FAILURE() << "no format error";
    return std::nullopt;
}

}  // namespace converttest
