// Feeds arbitrary bytes to the whole-project load, as if they were a file on
// disk: the container, then every section into a fresh project. Beyond
// crashes it checks that whatever was loaded can be saved, and that a
// successfully loaded file, saved, loaded again and saved again, gives the
// same text.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include <glog/logging.h>
#include <tinyxml.h>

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_projectload");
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

    const ProjectFileContents again = readProjectFileBytes(first, limits);
    if (!again.ok())
        std::abort();
    ProjectData second;
    ProjectSerializer secondSerializer(second, limits);
    if (!secondSerializer.readProject(*again.root, again.version))
        std::abort();
    if (savedText(secondSerializer) != first)
        std::abort();
    return 0;
}
