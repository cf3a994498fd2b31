// A host-name lookup that does not answer until the test lets it (at most a
// minute), as the system's resolver may hang without a network. Installed
// for the object's life; its destructor lets a lookup still waiting end and
// waits for that, so no lookup thread outlives the test.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/tcpclient.h"

namespace qvtest {

class SilentResolver {
public:
    SilentResolver()
    {
        previous_ = qrv::setHostResolver(
            [this](const std::string&, uint16_t) -> std::vector<qrv::ResolvedAddress> {
                std::unique_lock<std::mutex> lock(mutex_);
                ++asked_;
                changed_.notify_all();
                changed_.wait_for(lock, std::chrono::minutes(1), [this] { return released_; });
                ++answered_;
                changed_.notify_all();
                throw qrv::NetworkError("resolve: no answer");
            });
    }
    ~SilentResolver()
    {
        qrv::setHostResolver(previous_);
        std::unique_lock<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return answered_ == asked_; });
    }
    SilentResolver(const SilentResolver&) = delete;
    SilentResolver& operator=(const SilentResolver&) = delete;

    // True once `lookups` lookups have been asked for (gives up after 30
    // seconds).
    bool waitUntilAsked(int lookups = 1)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30),
                                 [this, lookups] { return asked_ >= lookups; });
    }

private:
    qrv::HostResolver previous_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int asked_ = 0;
    int answered_ = 0;
    bool released_ = false;
};

}  // namespace qvtest
