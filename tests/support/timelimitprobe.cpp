// A test that never ends, run under a short time limit: the program must
// end on its own, naming the test and the stack it was stuck on, instead of
// holding up the whole run.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

TEST(TimeLimit, AHangingTestEndsItsProgramWithItsName)
{
    if (!std::getenv("QV_TIME_LIMIT_PROBE"))
        GTEST_SKIP() << "hangs until the time limit: run with QV_TIME_LIMIT_PROBE=1 and a "
                        "short QV_TEST_TIME_LIMIT";
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
