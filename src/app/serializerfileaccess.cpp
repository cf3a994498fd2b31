/*
 * Reads and writes project files through a ProjectSerializer made afresh for each call. What must
 * outlast a call is kept in the object: load leaves its version flags and error text for the
 * document to ask about, and save uses up the request for formatted output.
 */
#include "app/serializerfileaccess.h"

#include <glog/logging.h>
#include <boost/filesystem/path.hpp>

#include "app/projectdocument.h"
#include "app/projectviewbase.h"
#include "base/text.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"

namespace {

boost::filesystem::path toPath(const wxString& path)
{
    return boost::filesystem::path(qrv::toUtf8(path));
}

}  // namespace

std::unique_ptr<ProjectData> SerializerFileAccess::load(const wxString& path,
                                                        ProjectFileProgress& progress)
{
    auto project = std::make_unique<ProjectData>();
    ProjectSerializer serializer(*project);
    const bool read = serializer.load(toPath(path), &progress);
    // Copied before the result is tested, so that the document can still tell why a load failed
    // once the serializer is gone.
    unsupported_ = serializer.legacyVersion();
    deprecated_ = serializer.deprecatedVersion();
    tooNew_ = serializer.newerVersion();
    loadError_ = read ? wxString() : serializer.lastError();
    if (!read) {
        LOG(WARNING) << "Could not read project file " << qrv::toUtf8(path) << ": "
                     << qrv::toUtf8(serializer.lastError());
        // The partly read project is destroyed here and never reaches the caller.
        return nullptr;
    }
    return project;
}

bool SerializerFileAccess::save(ProjectData& project, const wxString& path)
{
    ProjectSerializer serializer(project);
    if (auto* view = dynamic_cast<ProjectViewBase*>(document_.GetFirstView()))
        serializer.setViewSettings(view->viewSettings());
    serializer.setIndentedNextSave(formatted_);
    // Cleared before the write, so the request covers one save even if that fails; the next is
    // unformatted unless asked again.
    formatted_ = false;
    if (serializer.save(toPath(path)))
        return true;
    LOG(WARNING) << "Could not save project file " << qrv::toUtf8(path) << ": "
                 << qrv::toUtf8(serializer.lastError());
    return false;
}
