// Feeds arbitrary text, as a "filters" or "appliedfilters" element, to the
// filter readers, writes what they read and reads it again: beyond crashes
// it checks that what was written reads back equal. Every filter read is
// also run over a small schedule, so odd operands reach the criteria.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <glog/logging.h>
#include <tinyxml.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/legacytext.h"
#include "filter/appliedfilters.h"
#include "filter/filterxml.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"

namespace {

class Project : public ProjectContext {
public:
    Project()
    {
        Activity a("A1", schedule::Day);
        a.setCurrentStart(boost::posix_time::time_from_string("2024-06-03 00:00:00"));
        a.setCurrentFinish(boost::posix_time::time_from_string("2024-06-05 00:00:00"));
        activities_.push_back(schedule_.addActivity(a));
        activities_.push_back(schedule_.addActivity(Activity("b2", schedule::Day)));
        schedule_.addActivityCode("Phase");
        schedule_.setCodeValue("A1", "Phase", "Build");
    }
    ActivityManager* shownSchedule() const override { return &schedule_; }
    std::vector<std::shared_ptr<Storepoint>> storepoints() const override { return {}; }
    std::shared_ptr<Storepoint> newestStorepoint() const override { return nullptr; }
    schedule::BaseUnit baseUnit() const override { return schedule::Day; }
    wxString title() const override { return wxString(); }
    LayoutData* activeLayout() const override { return nullptr; }
    boost::signals2::connection connectStorepointAdded(const StorepointSlot&) override
    {
        return {};
    }
    boost::signals2::connection connectStorepointRemoved(const StorepointSlot&) override
    {
        return {};
    }
    const std::vector<const Activity*>& activities() const { return activities_; }

private:
    mutable ActivityManager schedule_{schedule::Day};
    std::vector<const Activity*> activities_;
};

TiXmlElement reparsed(const TiXmlNode& parent)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    parent.Accept(&printer);
    TiXmlDocument doc;
    doc.Parse(printer.CStr(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error() || !doc.RootElement() || !doc.RootElement()->FirstChildElement())
        std::abort();
    return *doc.RootElement()->FirstChildElement();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_minloglevel = google::GLOG_FATAL;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The project file reader hands over well-formed UTF-8 only: the XML
    // parser reads past the end of a broken multi-byte sequence.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!qrv::isValidUtf8(text))
        return 0;
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        return 0;

    static Project project;
    std::vector<const Activity*> out;

    const std::vector<ActivityFilter> library = readFilterLibrary(*root);
    TiXmlElement libraryParent("project");
    writeFilterLibrary(libraryParent, library);
    if (readFilterLibrary(reparsed(libraryParent)) != library)
        std::abort();

    AppliedFilters applied(&project);
    applied.read(*root);
    TiXmlElement layout("layout");
    applied.write(layout);
    AppliedFilters back(&project);
    back.read(reparsed(layout));
    if (back != applied)
        std::abort();

    for (const ActivityFilter& filter : library)
        applied.addFilter(AppliedFilter(filter, false, AppliedFilter::Invert));
    applied.apply(project.activities(), out);
    return 0;
}
