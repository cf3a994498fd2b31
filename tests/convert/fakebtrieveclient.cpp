// A client library of our own for the loader's tests: it answers every call
// with success and counts them.
#include <cstdint>

namespace {
int calls = 0;
}

extern "C" {

__attribute__((visibility("default"))) std::int16_t BTRCALLID(std::uint16_t, void*, void*,
                                                              std::uint32_t*, void*, std::uint8_t,
                                                              std::int8_t, void*)
{
    ++calls;
    return 0;
}

__attribute__((visibility("default"))) int fakeClientCalls()
{
    return calls;
}
}
