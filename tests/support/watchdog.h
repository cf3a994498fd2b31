// A bound on a step that must end: when the guarded scope has not ended
// after some seconds, the test program stops with a message that names the
// step and the stack it hung on, so that a hang shows as a failed test and
// not as a stuck run.
#pragma once

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "timelimit.h"

namespace qvtest {

class Watchdog {
public:
    // The message is written beforehand: once the time has run out, the
    // stuck thread may hold the allocator's lock.
    Watchdog(const std::string& what, std::chrono::seconds limit)
        : told_("\nWATCHDOG: " + what + " did not end within " + std::to_string(limit.count()) +
                " seconds\n")
    {
        thread_ = std::thread([this, limit, stuck = pthread_self()] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!ended_.wait_for(lock, limit, [this] { return done_; }))
                stopStuckProgram(told_.data(), told_.size(), stuck);
        });
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    const std::string told_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace qvtest
