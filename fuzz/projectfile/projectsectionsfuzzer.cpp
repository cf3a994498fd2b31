// Feeds arbitrary XML to the readers of the project's filter library and
// the checker's thresholds and last result, for an old and a current file
// version, and checks that what they read writes and reads back to the
// same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <glog/logging.h>
#include <tinyxml.h>

#include "base/clock.h"
#include "filter/defaultfilters.h"
#include "projectfile/cpmsection.h"
#include "projectfile/filtersection.h"
#include "projectfile/projectfilereader.h"
#include "sectioninput.h"

namespace {

struct ProjectSections {
    std::vector<ActivityFilter> filters = createDefaultFilters();
    CPMParameters parameters;
    CPMResults results;
    bool hasResults = false;
};

// Every reader returns true, whatever it reads.
void readSections(const TiXmlElement& root, const QuorviaVersion& version, ProjectSections& s)
{
    if (!readFilters(root, version, s.filters) || !readCpmParameters(s.parameters, root, version) ||
        !readCpmResults(root, version, s.results, s.hasResults))
        std::abort();
}

std::string written(const ProjectSections& s)
{
    TiXmlElement root("project");
    writeFilters(root, s.filters);
    writeCpmParameters(s.parameters, root);
    writeCpmResults(root, s.results);
    return printedXml(root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_projectsections");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A fixed today, so that repaired run times do not depend on the day.
    static const qrv::FixedClock clock(
        boost::posix_time::ptime(boost::gregorian::date(2024, 3, 5)));
    static const qrv::ScopedClock installed(clock);
    static const char* const versions[] = {"0.25", "0.52", "0.53", "0.54"};
    QuorviaVersion version;
    TiXmlDocument document;
    if (!parseVersionedInput(data, size, versions, version, document))
        return 0;

    ProjectSections read;
    readSections(*document.RootElement(), version, read);
    const std::string saved = written(read);

    TiXmlDocument savedDocument;
    savedDocument.Parse(saved.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (savedDocument.Error() || !savedDocument.RootElement())
        std::abort();
    ProjectSections again;
    readSections(*savedDocument.RootElement(), QuorviaVersion("0.54"), again);
    if (written(again) != saved)
        std::abort();
    return 0;
}
