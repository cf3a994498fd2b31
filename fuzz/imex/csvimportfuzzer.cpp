// The whole activity CSV import on arbitrary bytes: the first byte chooses
// the delimiter and the first line, the rest is the file, read with the
// columns of the CSV export; then a scheduling run of what was built.
// Conversion errors are what a user meets with such a file (a question
// per line, or the relationship lists' message); any other error box,
// crash, hang or leak is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <glog/logging.h>

#include "base/clock.h"
#include "base/notifier.h"
#include "imex/csvimportengine.h"
#include "imex/importengine.h"
#include "imex/importui.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace {

bool startsWith(const wxString& text, const char* prefix)
{
    return text.StartsWith(prefix);
}

class Answering : public qrv::Notifier {
public:
    int messageBox(const wxString& message, const wxString& caption, long style) override
    {
        const bool expected =
            caption == "CSV Import Error" || caption == "CSV Import" ||
            (caption == "Import Error" &&
             (startsWith(message, "Invalid relationship: ") ||
              startsWith(message, "Invalid duration") ||
              startsWith(message, "Import failure: The specified file holds no lines") ||
              startsWith(message, "Import failure: The file is not a text file") ||
              startsWith(message, "Import failure: The file is not a list of activities") ||
              startsWith(message, "Import failure: No line of the specified file")));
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
    FuzzUi(std::string path, qrvimp::CsvImportChoice choice)
        : path_(std::move(path)), choice_(std::move(choice))
    {
    }
    std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
    {
        return wxString::FromUTF8(path_);
    }
    std::optional<qrvimp::CsvImportChoice> chooseCsvMapping(const wxString&) override
    {
        return choice_;
    }

private:
    std::string path_;
    qrvimp::CsvImportChoice choice_;
};

Answering notifier;
qrv::FixedClock fixedClock(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 10)));
std::string filePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_minloglevel = 3;
    FLAGS_logtostderr = true;
    google::InitGoogleLogging("fuzz_csvimport");
    qrv::setNotifier(&notifier);
    qrv::setClock(&fixedClock);
    filePath = "/tmp/fuzz-csvimport-" + std::to_string(getpid()) + ".csv";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char delimiters[] = {',', '\t', ' ', ','};
    qrvimp::CsvImportChoice choice;
    choice.mapping = qrvimp::CsvImportEngine::defaultMapping();
    choice.delimiter = delimiters[data[0] & 3];
    choice.firstLine = (data[0] >> 2) & 1;
    choice.hoursPerDay = (data[0] >> 3) & 1 ? 8 : 0;
    std::ofstream(filePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));

    ProjectData project;
    project.createStorepoint("Storepoint 1", false);
    project.activeLayout()->addMissingDefaultBars();
    FuzzUi ui(filePath, choice);
    if (!qrvimp::importNewProject(project, qrvimp::ImportCsv, ui).success)
        return 0;
    // Nothing is done of an activity not started, whatever its dates say.
    std::vector<const Activity*> imported;
    project.activeLayout()->storepoint()->activityManager()->listActivities(imported);
    for (const Activity* a : imported)
        if (a->isNotStarted() && a->percentComplete() != 0.0) {
            std::fprintf(stderr, "activity %s not started but %f%% complete\n",
                         a->getId().utf8_str().data(), a->percentComplete());
            std::abort();
        }
    // What a user does next: schedule it, as the view does (which reports
    // a date beyond the calendar's years as a failed run).
    Storepoint& storepoint = *project.activeLayout()->storepoint();
    try {
        storepoint.activityManager()->schedule(storepoint.dataDate);
    } catch (const std::exception&) {
    }
    return 0;
}
