#include "keptinputs.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <glog/logging.h>

#include "imex/importengine.h"
#include "imex/importoptions.h"
#include "keptanswers.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "p3files.h"
#include "p3fixture.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "testenv.h"

namespace kept {

namespace fs = std::filesystem;

namespace {

// What the document does after an import whose dialog asked for a
// schedule; the note for the table's heading.
std::string scheduledAfterImport(ProjectData& project)
{
    std::string failure;
    const bool ok = scheduleNow(project, &failure);
    return std::string(", scheduled after importing") +
           (ok                ? ""
            : failure.empty() ? " (the run failed)"
                              : " (the run failed: " + failure + ")");
}

// Files of the tests' data that are not projects of another tool but
// exports kept to compare against: no import reads them as a project.
const std::set<std::string> kNotProjects = {
    "pumpstation-relationships.csv",  // the relationship CSV export
};

// Copies `path` into the current folder under its own name, so that what a
// file's import takes from its path (a title) holds no folder of this
// machine; the name copied to.
std::string copyHere(const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    fs::copy_file(path, name, fs::copy_options::overwrite_existing);
    return name;
}

// A P3 project written with the record store of our own, imported through
// the chooser with what it offers as it opens.
Input p3Project(const std::string& name, const std::string& how, p3test::Project (*make)())
{
    return Input{name, how, [make](ProjectData& project, std::string& note) {
                     const p3test::Project p = make();
                     fs::create_directories("p3");
                     p.write("p3");
                     p3test::StoreBackend backend;
                     project.createStorepoint("Storepoint 1", false);
                     project.activeLayout()->addMissingDefaultBars();
                     DefaultImportUi ui;
                     ui.p3Name = p.name;
                     ui.p3Directory = "p3";
                     const qrvimp::ImportResult result =
                         qrvimp::importNewProject(project, qrvimp::ImportP3, ui);
                     if (result.success && result.scheduleAfterImport)
                         note = scheduledAfterImport(project);
                     return result.success;
                 }};
}

// Every project of another tool in a folder of the tests' data, by name.
std::vector<Input> dataFolder(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(qvtest::dataDir() + "/" + folder))
        if (entry.is_regular_file() && importFormatOf(entry.path().string()) != 0 &&
            !kNotProjects.count(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<Input> inputs;
    for (const std::string& file : names)
        inputs.push_back(
            importedFile(folder + "-" + file, qvtest::dataDir() + "/" + folder + "/" + file));
    return inputs;
}

}  // namespace

void PrintTo(const Input& input, std::ostream* out)
{
    *out << input.name;
}

unsigned importFormatOf(const std::string& path)
{
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".xer")
        return qrvimp::ImportXer;
    if (extension == ".mpx")
        return qrvimp::ImportMpx;
    if (extension == ".xml")
        return qrvimp::ImportMsXml;
    if (extension == ".csv")
        return qrvimp::ImportCsv;
    return 0;
}

std::string importFormatName(unsigned format)
{
    switch (format) {
        case qrvimp::ImportXer:
            return "XER";
        case qrvimp::ImportMpx:
            return "MPX";
        case qrvimp::ImportMsXml:
            return "MS Project XML";
        case qrvimp::ImportCsv:
            return "CSV";
        default:
            return "?";
    }
}

bool scheduleNow(ProjectData& project, std::string* failure)
{
    LayoutData* layout = project.activeLayout();
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    if (!schedule)
        return false;
    schedule->setStatusOnMaster(layout->statusOnMaster());
    schedule->setRetainedLogic(layout->retainedLogic());
    const auto& start = project.isUpdating() ? storepoint->proposedDataDate : storepoint->dataDate;
    try {
        return schedule->schedule(start);
    } catch (const std::exception& e) {
        // The view counts a run that throws as failed, and goes on.
        if (failure)
            *failure = e.what();
        return false;
    }
}

bool importAsUser(ProjectData& project, const std::string& path, unsigned format, std::string& note)
{
    project.createStorepoint("Storepoint 1", false);
    project.activeLayout()->addMissingDefaultBars();
    DefaultImportUi ui;
    ui.path = wxString::FromUTF8(path);
    const qrvimp::ImportResult result = qrvimp::importNewProject(project, format, ui);
    if (result.success && result.scheduleAfterImport)
        note = scheduledAfterImport(project);
    return result.success;
}

Input projectFile(const std::string& name, const std::string& path)
{
    const std::string file = fs::path(path).filename().string();
    return Input{name, file + " opened", [path](ProjectData& project, std::string&) {
                     const std::string here = copyHere(path);
                     if (!ProjectSerializer(project).load(here))
                         return false;
                     // What the document does to a layout it has read.
                     if (LayoutData* layout = project.activeLayout()) {
                         layout->addMissingDefaultBars();
                         layout->syncComparisonBars();
                     }
                     return true;
                 }};
}

Input importedFile(const std::string& name, const std::string& path)
{
    const std::string file = fs::path(path).filename().string();
    const unsigned format = importFormatOf(path);
    return Input{name, file + " imported as " + importFormatName(format),
                 [path, format](ProjectData& project, std::string& note) {
                     return importAsUser(project, copyHere(path), format, note);
                 }};
}

Input builtProject(const std::string& name, const std::string& how,
                   std::function<void(ProjectData&)> build)
{
    return Input{name, how, [build](ProjectData& project, std::string&) {
                     build(project);
                     return true;
                 }};
}

std::vector<Input> allInputs()
{
    std::vector<Input> inputs;
    inputs.push_back(
        projectFile("sample-riverside-clinic.qvx", QV_KEPT_SAMPLES_DIR "/riverside-clinic.qvx"));
    for (const char* folder : {"imex", "convert"})
        for (Input& input : dataFolder(folder))
            inputs.push_back(std::move(input));
    inputs.push_back(
        p3Project("p3-riverside", "P3 project RIVR imported", &imextest::riversideProject));

    // Projects built in code: one line each, builtProject(name, how,
    // function that fills the project).

    return inputs;
}

}  // namespace kept
