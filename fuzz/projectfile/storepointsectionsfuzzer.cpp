// Feeds arbitrary XML to every reader of a storepoint's sections (calendars,
// activity codes, activities, resources, relationships, cost accounts,
// explanations), in storepoint order, for an old and a current file
// version. A section that throws counts as failed and the others still run,
// as in a load. Beyond crashes it checks that whatever was read writes and
// reads back by the current version without an error, and that a second
// save gives the same text.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

#include <glog/logging.h>
#include <tinyxml.h>

#include "model/activitymanager.h"
#include "projectfile/activitycodesection.h"
#include "projectfile/activitysection.h"
#include "projectfile/calendarsection.h"
#include "projectfile/costaccountsection.h"
#include "projectfile/explanationsection.h"
#include "projectfile/projectfilereader.h"
#include "projectfile/relationshipsection.h"
#include "projectfile/resourcesection.h"

namespace {

bool attempt(const std::function<bool()>& section)
{
    try {
        return section();
    } catch (const std::exception&) {
        return false;
    }
}

// True when every section read.
bool readStorepoint(const TiXmlElement& storepoint, const QuorviaVersion& version,
                    ActivityManager& m)
{
    bool all = attempt([&] { return readCalendars(storepoint, version, m); });
    if (!m.calendars().empty())
        m.setDefaultCalendar(m.calendars().front());
    all = attempt([&] { return readActivityCodes(storepoint, version, m); }) && all;
    all = attempt([&] {
              return readActivities(storepoint, version, m, schedule::Day,
                                    [&m](const wxString& id, const CodeValueMap& values) {
                                        m.setCodeValues(id, values);
                                    });
          }) &&
          all;
    all = attempt([&] { return readStorepointResources(storepoint, version, m); }) && all;
    all = attempt([&] { return readRelationships(storepoint, version, m); }) && all;
    all = attempt([&] { return readCostAccounts(storepoint, version, m); }) && all;
    all = attempt([&] { return readExplanations(storepoint, version, m); }) && all;
    return all;
}

std::string written(const ActivityManager& m)
{
    TiXmlElement storepoint("storepoint");
    writeCalendars(storepoint, m);
    writeActivityCodes(storepoint, m);
    writeActivities(storepoint, m, [&m](const Activity& a) { return m.codeValuesOf(&a); });
    writeStorepointResources(storepoint, m);
    writeRelationships(storepoint, m);
    writeCostAccounts(storepoint, m);
    writeExplanations(storepoint, m);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    storepoint.Accept(&printer);
    return printer.CStr();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_storepointsections");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the file version.
    static const char* const versions[] = {"0.25", "0.49", "0.52", "0.53", "0.54"};
    const QuorviaVersion version(versions[data[0] % 5]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    TiXmlDocument document;
    XmlShapeLimits limits;
    limits.maxDepth = 32;
    wxString error;
    if (!parseProjectXml(text, document, limits, 1, error) || !document.RootElement())
        return 0;

    ActivityManager read(schedule::Day);
    readStorepoint(*document.RootElement(), version, read);

    const std::string saved = written(read);
    TiXmlDocument savedDocument;
    savedDocument.Parse(saved.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (savedDocument.Error() || !savedDocument.RootElement())
        std::abort();
    ActivityManager again(schedule::Day);
    if (!readStorepoint(*savedDocument.RootElement(), QuorviaVersion("0.54"), again))
        std::abort();
    if (written(again) != saved)
        std::abort();
    return 0;
}
