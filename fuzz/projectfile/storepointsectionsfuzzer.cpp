// Feeds arbitrary XML to every reader of a storepoint's sections (calendars,
// activity codes, activities, resources, relationships, cost accounts,
// explanations), in storepoint order, for an old and a current file
// version. A section that throws counts as failed and the others still run,
// as in a load. Beyond crashes it checks that whatever was read writes and
// reads back by the current version without an error, and that from the
// second save on the text stays the same (the first may differ: a
// constraint without a date is written with the day of the save and reads
// back dated).
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

#include <glog/logging.h>
#include <tinyxml.h>

#include "base/clock.h"
#include "model/activitymanager.h"
#include "projectfile/activitycodesection.h"
#include "projectfile/activitysection.h"
#include "projectfile/calendarsection.h"
#include "projectfile/costaccountsection.h"
#include "projectfile/explanationsection.h"
#include "projectfile/projectfilereader.h"
#include "sectioninput.h"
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
    return printedXml(storepoint);
}

// What the saved text `saved` reads back into and writes; aborts when it
// does not read back whole.
std::string reread(const std::string& saved)
{
    TiXmlDocument document;
    document.Parse(saved.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error() || !document.RootElement())
        std::abort();
    ActivityManager again(schedule::Day);
    if (!readStorepoint(*document.RootElement(), QuorviaVersion("0.54"), again))
        std::abort();
    return written(again);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_storepointsections");
    // Every run saves on the same day.
    static const qrv::FixedClock clock(
        boost::posix_time::ptime(boost::gregorian::date(2024, 6, 11), boost::posix_time::hours(9)));
    qrv::setClock(&clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const versions[] = {"0.25", "0.49", "0.52", "0.53", "0.54"};
    QuorviaVersion version;
    TiXmlDocument document;
    if (!parseVersionedInput(data, size, versions, version, document))
        return 0;

    ActivityManager read(schedule::Day);
    readStorepoint(*document.RootElement(), version, read);

    const std::string second = reread(written(read));
    if (reread(second) != second)
        std::abort();
    return 0;
}
