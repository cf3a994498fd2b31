// The whole MPX or MS Project XML import on arbitrary bytes: the reader,
// then the conversion into a schedule (calendars, holidays, activities
// and their dates, codes, the outline, relationships through summaries),
// then a scheduling run of what was built. The first byte chooses the
// format (bit 0: MS Project XML), whether the dialog's switches are all on
// or the relationships are left out (bit 1), and whether only the file's
// first calendar is ticked (bit 2); the rest is the file. The format's
// error box refusing the file and its box of problems met are what a user
// meets with such a file; any other message, crash, hang or leak is a
// finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <glog/logging.h>

#include "base/clock.h"
#include "base/notifier.h"
#include "convert/project.h"
#include "imex/importengine.h"
#include "imex/importui.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace {

class Answering : public qrv::Notifier {
public:
    int messageBox(const wxString& message, const wxString& caption, long style) override
    {
        const bool expected = caption == "MPX Import Error" || caption == "MPX Import" ||
                              caption == "Microsoft XML Import Error" ||
                              caption == "Microsoft XML Import";
        if (!expected) {
            std::fprintf(stderr, "unexpected message %s: %s\n", caption.utf8_str().data(),
                         message.utf8_str().data());
            std::abort();
        }
        return qrv::defaultAnswer(style);
    }
};

class FuzzUi : public qrvimp::ImportUi {
public:
    FuzzUi(std::string path, std::uint8_t choice) : path_(std::move(path)), choice_(choice) {}
    std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
    {
        return wxString::FromUTF8(path_);
    }
    std::optional<qrvimp::PrjconvImportChoice> confirmPrjconvImport(
        const wxString&, const mpp::project& model) override
    {
        qrvimp::PrjconvImportChoice choice{qrvimp::allSwitches(true), {}, std::nullopt, false};
        if (choice_ & 2)
            choice.switches[ImExOption::TaskRelationships] = false;
        for (const auto& entry : model.calendars) {
            choice.calendars.push_back(wxString::FromUTF8(entry.first));
            if (choice_ & 4) {
                // The one calendar ticked is the new base calendar.
                choice.baseCalendar = choice.calendars.back();
                break;
            }
        }
        return choice;
    }

private:
    std::string path_;
    std::uint8_t choice_;
};

Answering notifier;
qrv::FixedClock fixedClock(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 10)));
std::string filePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every date of both formats passes through local time; one zone with
    // daylight saving keeps the runs honest and repeatable.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    FLAGS_minloglevel = 3;
    FLAGS_logtostderr = true;
    google::InitGoogleLogging("fuzz_prjconvimport");
    qrv::setNotifier(&notifier);
    qrv::setClock(&fixedClock);
    filePath = "/tmp/fuzz-prjconvimport-" + std::to_string(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    std::ofstream(filePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    const unsigned format = (choice & 1) ? qrvimp::ImportMsXml : qrvimp::ImportMpx;

    ProjectData project;
    project.createStorepoint("Storepoint 1", false);
    project.activeLayout()->addMissingDefaultBars();
    FuzzUi ui(filePath, choice);
    const qrvimp::ImportResult result = qrvimp::importNewProject(project, format, ui);
    if (!result.success)
        return 0;
    // What a user does next: schedule it, as the view does (which reports
    // a date beyond the calendar's years as a failed run).
    Storepoint& storepoint = *project.activeLayout()->storepoint();
    try {
        storepoint.activityManager()->schedule(storepoint.dataDate);
    } catch (const std::exception&) {
    }
    return 0;
}
