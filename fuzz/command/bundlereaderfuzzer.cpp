// Feeds arbitrary clipboard data to the activity bundle reader. Beyond
// crashes it checks that a bundle it accepts writes, reads back and writes
// again to the same text: what paste takes from the clipboard is what Copy
// would put there.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <glog/logging.h>

#include "command/activitybundle.h"
#include "command/bundlexml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_bundlereader");
    return 0;
}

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

    const std::string written = writeBundle(read);
    ActivityBundle again;
    if (!readBundle(written, again, error))
        std::abort();
    if (writeBundle(again) != written)
        std::abort();
    return 0;
}
