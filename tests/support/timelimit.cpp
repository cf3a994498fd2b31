#include "timelimit.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <glog/logging.h>
#include <gtest/gtest.h>

namespace qvtest {

namespace {

// What the watching thread reads: shared with it, so that it outlives the
// listener the test framework deletes as the program ends.
struct Deadline {
    std::mutex mutex;
    // The message, written when the deadline is set: once it has passed, the
    // stuck thread may hold the allocator's lock.
    std::string told;
    std::chrono::steady_clock::time_point until;
};

class TimeLimit : public ::testing::EmptyTestEventListener {
public:
    explicit TimeLimit(std::chrono::seconds limit)
        : limit_(limit), deadline_(std::make_shared<Deadline>())
    {
        arm("the test program's start");
        std::thread([deadline = deadline_, stuck = pthread_self()] {
            for (;;) {
                std::chrono::steady_clock::time_point until;
                {
                    const std::lock_guard<std::mutex> lock(deadline->mutex);
                    until = deadline->until;
                }
                std::this_thread::sleep_until(until);
                char told[1024];
                std::size_t size = 0;
                {
                    const std::lock_guard<std::mutex> lock(deadline->mutex);
                    if (std::chrono::steady_clock::now() < deadline->until)
                        continue;
                    size = std::min(deadline->told.size(), sizeof told);
                    std::memcpy(told, deadline->told.data(), size);
                }
                stopStuckProgram(told, size, stuck);
            }
        }).detach();
    }

    void OnTestSuiteStart(const ::testing::TestSuite& suite) override
    {
        arm(std::string("the set-up of ") + suite.name());
    }
    void OnTestStart(const ::testing::TestInfo& test) override { arm(nameOf(test)); }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        arm("what follows " + nameOf(test));
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override
    {
        arm(std::string("the tear-down of ") + suite.name());
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        arm("the test program's ending");
    }

private:
    static std::string nameOf(const ::testing::TestInfo& test)
    {
        return std::string(test.test_suite_name()) + "." + test.name();
    }

    void arm(const std::string& what)
    {
        std::string told = "\nTIME LIMIT: " + what + " ran longer than " +
                           std::to_string(limit_.count()) + " seconds\n";
        const std::lock_guard<std::mutex> lock(deadline_->mutex);
        deadline_->told.swap(told);
        deadline_->until = std::chrono::steady_clock::now() + limit_;
    }

    const std::chrono::seconds limit_;
    const std::shared_ptr<Deadline> deadline_;
};

}  // namespace

void stopStuckProgram(const char* told, std::size_t size, pthread_t stuck)
{
    // Written past the standard streams, whose lock the stuck thread may hold.
    if (::write(STDERR_FILENO, told, size) < 0) {
        // Nowhere to tell it: the stack below is all there is.
    }
    // Where it was stuck: the failure handler prints the stack of the thread
    // the signal reaches, and ends the program.
    google::InstallFailureSignalHandler();
    pthread_kill(stuck, SIGABRT);
    // A thread stuck where the handler cannot print (inside the allocator,
    // say) still ends the program.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    std::_Exit(3);
}

void limitEachTest()
{
    std::chrono::seconds limit = kTestTimeLimit;
    if (const char* given = std::getenv("QV_TEST_TIME_LIMIT")) {
        const long seconds = std::strtol(given, nullptr, 10);
        if (seconds > 0)
            limit = std::chrono::seconds(seconds);
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new TimeLimit(limit));
}

}  // namespace qvtest
