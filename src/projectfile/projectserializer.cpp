/*
 * Moves a whole project between a ProjectData and the XML of a project file. The container deals
 * with the file and its root element, while the filter and checker methods here fetch values from
 * the project, pass them to free functions of the same name and store what those read. Saving and
 * loading go through the sections in the same order, and a load gathers the names of the failed
 * ones into one message.
 */
#include "projectfile/projectserializer.h"

#include <chrono>
#include <vector>

#include <glog/logging.h>

#include "base/text.h"
#include "project/projectdata.h"
#include "projectfile/cpmsection.h"
#include "projectfile/filebytes.h"
#include "projectfile/filtersection.h"
#include "projectfile/sectionrunner.h"

ProjectSerializer::ProjectSerializer(ProjectData& project, const ProjectFileLimits& limits)
    : project_(&project), container_(limits)
{
}

bool ProjectSerializer::save(const boost::filesystem::path& path)
{
    // Cleared first, so that a success leaves no message from an earlier save or load.
    lastError_.clear();
    const bool ok = container_.save(path, [this](TiXmlElement& root) { writeProject(root); });
    if (!ok)
        lastError_ = container_.lastError();
    return ok;
}

bool ProjectSerializer::load(const boost::filesystem::path& path, ProjectFileProgress* progress)
{
    const auto started = std::chrono::steady_clock::now();
    lastError_.clear();
    if (!container_.open(path, progress)) {
        lastError_ = container_.lastError();
        return false;
    }
    std::vector<wxString> failed;
    const bool ok = readProject(*container_.root(), container_.fileVersion(), progress, &failed);
    // The root belongs to the container's document, so the document may be closed only after the
    // sections are read.
    container_.closeDocument();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    LOG(INFO) << "Time to deserialize: " << static_cast<long>(elapsed.count()) << "ms";
    if (!ok) {
        // With "layouts" and "CPM results" in `failed`, the message ends "could not be read:
        // layouts, CPM results."
        wxString parts;
        for (const wxString& part : failed)
            parts += (parts.empty() ? "" : ", ") + part;
        lastError_ = parts.empty() ? wxString("Parts of the project could not be read.")
                                   : wxString::Format("These parts of the project could not be "
                                                      "read: %s.",
                                                      parts);
        LOG(ERROR) << qrv::toUtf8(displayPath(path)) << ": " << qrv::toUtf8(lastError_);
    }
    return ok;
}

void ProjectSerializer::writeProject(TiXmlElement& root) const
{
    writeSettings(root);
    writeStorepoints(root);
    writeLayouts(root);
    writeFilters(root);
    writeCpmParameters(root);
    writeCpmResults(root);
    writeUpdateMode(root);
}

bool ProjectSerializer::readProject(const TiXmlElement& root, const QuorviaVersion& version,
                                    ProjectFileProgress* progress, std::vector<wxString>* failed)
{
    // Each entry holds the progress text, the reader and the name used when it fails. The lambdas
    // refer to this call's arguments, so the list must not outlive the call. A section added here
    // needs its writer at the same place in writeProject().
    const std::vector<SectionReader> readers = {
        {"Loading Settings", [&] { return readSettings(root, version); }, "settings"},
        {"Loading Storepoints", [&] { return readStorepoints(root, version); }, "storepoints"},
        {"Loading Layouts", [&] { return readLayouts(root, version); }, "layouts"},
        {"Loading Activity Filters", [&] { return readFilters(root, version); }, "activity filters"},
        {"Loading CPM Parameters", [&] { return readCpmParameters(root, version); },
         "CPM parameters"},
        {"Loading CPM Results", [&] { return readCpmResults(root, version); }, "CPM results"},
        {"Loading Update Mode", [&] { return readUpdateMode(root, version); }, "update mode"},
    };
    return runSectionReaders(readers, progress, failed);
}

void ProjectSerializer::writeFilters(TiXmlElement& root) const
{
    std::vector<ActivityFilter> filters;
    project_->listFilters(filters);
    ::writeFilters(root, filters);
}

// Starts from the project's own filters because setFilters() is given the whole list; with an
// empty start the present ones would be missing from it. If the free function throws, setFilters()
// is not reached and the project keeps its filters.
bool ProjectSerializer::readFilters(const TiXmlElement& root, const QuorviaVersion& version)
{
    std::vector<ActivityFilter> filters;
    project_->listFilters(filters);
    const bool ok = ::readFilters(root, version, filters);
    project_->setFilters(filters);
    return ok;
}

void ProjectSerializer::writeCpmParameters(TiXmlElement& root) const
{
    const CPMParameters parameters = project_->cpmParameters();
    ::writeCpmParameters(parameters, root);
}

bool ProjectSerializer::readCpmParameters(const TiXmlElement& root, const QuorviaVersion& version)
{
    // Starts from default values, not from the project's present parameters as the filters and
    // results do.
    CPMParameters parameters;
    const bool ok = ::readCpmParameters(parameters, root, version);
    // The project takes what was read whether or not it all read.
    project_->setCpmParameters(parameters);
    return ok;
}

void ProjectSerializer::writeCpmResults(TiXmlElement& root) const
{
    ::writeCpmResults(root, project_->cpmResults());
}

bool ProjectSerializer::readCpmResults(const TiXmlElement& root, const QuorviaVersion& version)
{
    CPMResults results = project_->cpmResults();
    bool hasResults = false;
    const bool ok = ::readCpmResults(root, version, results, hasResults);
    // Depends on `hasResults`, not on `ok`: a file without results leaves the project's as they
    // are, and results that were found are stored even when the section reports a failure.
    if (hasResults)
        project_->setCpmResults(results);
    return ok;
}
