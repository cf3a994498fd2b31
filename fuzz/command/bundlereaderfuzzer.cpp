// Feeds arbitrary clipboard data to the activity bundle reader. Beyond
// crashes it checks that a bundle it accepts writes and reads back, and
// that from the second writing on the text stays the same: what paste takes
// from the clipboard is what Copy would put there. (The first writing may
// differ: a constraint without a date is written with the day of the copy
// and reads back dated.)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <glog/logging.h>

#include "base/clock.h"
#include "command/activitybundle.h"
#include "command/bundlexml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_bundlereader");
    // Every run copies on the same day.
    static const qrv::FixedClock clock(
        boost::posix_time::ptime(boost::gregorian::date(2024, 6, 11), boost::posix_time::hours(9)));
    qrv::setClock(&clock);
    return 0;
}

namespace {

// What the written text `text` reads back into and writes; aborts when it
// does not read back.
std::string rewritten(const std::string& text)
{
    ActivityBundle again;
    wxString error;
    if (!readBundle(text, again, error))
        std::abort();
    return writeBundle(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // As the data object does: the text ends at the first zero byte.
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* zero = size ? std::memchr(bytes, 0, size) : nullptr;
    const std::string text(bytes, zero ? static_cast<const char*>(zero) - bytes : size);

    BundleLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxActivities = 2000;
    limits.maxRelationships = 8000;
    limits.shape.maxDepth = 32;
    ActivityBundle read;
    wxString error;
    if (!readBundle(text, read, error, limits))
        return 0;

    const std::string second = rewritten(writeBundle(read));
    if (rewritten(second) != second)
        std::abort();
    return 0;
}
