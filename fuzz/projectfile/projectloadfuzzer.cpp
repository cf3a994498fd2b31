// Feeds arbitrary bytes to the whole-project load, as if they were a file on
// disk: the container, then every section into a fresh project. Beyond
// crashes it checks that whatever was loaded can be saved, and that a
// successfully loaded file, once saved, reads back and saves to the same
// text from then on. The first save may differ from the second: a
// constraint without a date is written with the day of the save and reads
// back dated.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include <glog/logging.h>
#include <tinyxml.h>

#include "base/clock.h"
#include "project/projectdata.h"
#include "projectfile/projectfilereader.h"
#include "projectfile/projectfilewriter.h"
#include "projectfile/projectserializer.h"

namespace {

ProjectFileLimits fuzzLimits()
{
    ProjectFileLimits limits;
    limits.maxFileBytes = 1 << 20;
    limits.maxXmlBytes = 16 << 20;
    limits.shape.maxDepth = 64;
    return limits;
}

// The project's XML text; a writer that throws on what was loaded is a
// fault (the user could not save what they opened).
std::string savedText(const ProjectSerializer& serializer)
{
    try {
        const auto document =
            buildProjectDocument([&](TiXmlElement& root) { serializer.writeProject(root); });
        return printProjectDocument(*document);
    } catch (const std::exception& e) {
        LOG(FATAL) << "a loaded project does not save: " << e.what();
    }
    std::abort();
}

// The text `text` reads back into a fresh project and saves to; aborts
// when it does not read.
std::string reloaded(const std::string& text, const ProjectFileLimits& limits)
{
    const ProjectFileContents file = readProjectFileBytes(text, limits);
    if (!file.ok())
        std::abort();
    ProjectData project;
    ProjectSerializer serializer(project, limits);
    if (!serializer.readProject(*file.root, file.version))
        std::abort();
    return savedText(serializer);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_projectload");
    // Every run saves on the same day.
    static const qrv::FixedClock clock(
        boost::posix_time::ptime(boost::gregorian::date(2024, 6, 11), boost::posix_time::hours(9)));
    qrv::setClock(&clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ProjectFileLimits limits = fuzzLimits();
    const ProjectFileContents file =
        readProjectFileBytes(std::string(reinterpret_cast<const char*>(data), size), limits);
    if (!file.ok())
        return 0;

    ProjectData project;
    ProjectSerializer serializer(project, limits);
    const bool loaded = serializer.readProject(*file.root, file.version);
    const std::string first = savedText(serializer);
    if (!loaded)
        return 0;

    const std::string second = reloaded(first, limits);
    if (reloaded(second, limits) != second)
        std::abort();
    return 0;
}
