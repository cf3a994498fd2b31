/*
 * Feeds arbitrary bytes to the MPX reader in a fixed time zone, accepting std::runtime_error as a
 * refusal.
 */
#include "convert/mpxreader.h"
#include "fuzzsetup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    convertfuzz::fix_time_zone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    convertfuzz::run(data, size, [](std::istream& in, mpp::project& p) { mpp::read_mpx(in, p); });
    return 0;
}
