// Feeds arbitrary XML to the readers of a storepoint's calendars,
// activities and relationships, for an old and a current file version.
// Beyond crashes it checks that whatever was read can be written and read
// back by the current version without an error.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include <glog/logging.h>
#include <tinyxml.h>

#include "model/activitymanager.h"
#include "projectfile/activitysection.h"
#include "projectfile/calendarsection.h"
#include "projectfile/projectfilereader.h"
#include "sectioninput.h"
#include "projectfile/relationshipsection.h"

namespace {

// The three sections in storepoint order; false when one throws.
bool readSchedule(const TiXmlElement& storepoint, const QuorviaVersion& version,
                  ActivityManager& manager)
{
    try {
        readCalendars(storepoint, version, manager);
        if (!manager.calendars().empty())
            manager.setDefaultCalendar(manager.calendars().front());
        readActivities(storepoint, version, manager, schedule::Day);
        readRelationships(storepoint, version, manager);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_projectfilesections");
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
    if (!readSchedule(*document.RootElement(), version, read))
        return 0;

    TiXmlElement saved("storepoint");
    writeCalendars(saved, read);
    writeActivities(saved, read);
    writeRelationships(saved, read);
    ActivityManager again(schedule::Day);
    if (!readSchedule(saved, QuorviaVersion("0.54"), again))
        std::abort();
    return 0;
}
