// Sets a stream to throw only when it goes bad while a reader runs, and
// gives it back the exception mask it had.
#pragma once

#include <istream>

namespace mpp {

class stream_exception_guard {
public:
    explicit stream_exception_guard(std::istream& in) : in_(in), saved_(in.exceptions())
    {
        in_.exceptions(std::ios_base::badbit);
    }
    ~stream_exception_guard()
    {
        try {
            restore();
        } catch (...) {
            // The caller's own mask fires on the stream's state; the read
            // has already failed or finished, so there is nothing to add.
        }
    }
    stream_exception_guard(const stream_exception_guard&) = delete;
    stream_exception_guard& operator=(const stream_exception_guard&) = delete;

    // May throw the stream's failure when the caller's mask asks for it.
    void restore()
    {
        if (active_) {
            active_ = false;
            in_.exceptions(saved_);
        }
    }

private:
    std::istream& in_;
    std::ios_base::iostate saved_;
    bool active_ = true;
};

}  // namespace mpp
