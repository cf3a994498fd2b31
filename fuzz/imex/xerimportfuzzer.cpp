// The whole XER import on arbitrary bytes: staging, both ways of
// organising, every reader step, then a scheduling run of what was built.
// Refusing the file (no text, no XER table, no activity) is the one error
// an import may show; any other error box, crash, hang or leak is a
// finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <glog/logging.h>

#include "base/clock.h"
#include "base/notifier.h"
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
        const bool refusal =
            message == "Import failure: The file holds no XER table" ||
            message.StartsWith("Import failure: The file is empty") ||
            message.StartsWith("Import failure: The file is not a text file") ||
            message.StartsWith("Import failure: The file holds no TASK table") ||
            message.StartsWith("Import failure: The TASK table of the file holds no activities");
        if (caption == "Import Error" && !refusal) {
            std::fprintf(stderr, "unexpected import error: %s\n", message.utf8_str().data());
            std::abort();
        }
        return qrv::defaultAnswer(style);
    }
};

class FuzzUi : public qrvimp::ImportUi {
public:
    FuzzUi(std::string path, qrvimp::XerOrganization organization)
        : path_(std::move(path)), organization_(organization)
    {
    }
    std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
    {
        return wxString::FromUTF8(path_);
    }
    std::optional<qrvimp::XerChoice> chooseXerOrganization(
        const std::vector<wxString>& codeTypes) override
    {
        qrvimp::XerChoice choice;
        choice.organization = organization_;
        for (std::size_t i = 0; i < codeTypes.size() && i < 4; ++i)
            choice.codeTypes.push_back(codeTypes[i]);
        return choice;
    }

private:
    std::string path_;
    qrvimp::XerOrganization organization_;
};

Answering notifier;
qrv::FixedClock fixedClock(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 10)));
std::string filePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_minloglevel = 3;
    FLAGS_logtostderr = true;
    google::InitGoogleLogging("fuzz_xerimport");
    qrv::setNotifier(&notifier);
    qrv::setClock(&fixedClock);
    filePath = "/tmp/fuzz-xerimport-" + std::to_string(getpid()) + ".xer";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(filePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    for (auto organization :
         {qrvimp::XerOrganization::ByWbs, qrvimp::XerOrganization::ByActivityCodes}) {
        ProjectData project;
        project.createStorepoint("Storepoint 1", false);
        project.activeLayout()->addMissingDefaultBars();
        FuzzUi ui(filePath, organization);
        const qrvimp::ImportResult result =
            qrvimp::importNewProject(project, qrvimp::ImportXer, ui);
        if (!result.success)
            continue;
        // What a user does next: schedule it, as the view does (which
        // reports a date beyond the calendar's years as a failed run).
        Storepoint& storepoint = *project.activeLayout()->storepoint();
        try {
            storepoint.activityManager()->schedule(storepoint.dataDate);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
