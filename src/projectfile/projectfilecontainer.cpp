/*
 * Opens and saves project files through readProjectFile and writeProjectFile, keeping the parsed
 * document, version flags and last error between calls. A closed document is freed on a helper
 * thread, which open, save, closeDocument and the destructor join first, so at most one release
 * runs at a time.
 */
#include "projectfile/projectfilecontainer.h"

#include <system_error>

#include <glog/logging.h>

#include "base/text.h"

ProjectFileContainer::~ProjectFileContainer()
{
    waitForRelease();
}

void ProjectFileContainer::waitForRelease()
{
    // Destroying or assigning over a std::thread that is still joinable ends the program, hence
    // the join.
    if (release_.joinable())
        release_.join();
}

void ProjectFileContainer::closeDocument()
{
    waitForRelease();
    std::unique_ptr<TiXmlDocument> document = std::move(file_.document);
    // Clears the root pointer too, which would otherwise point into the document being freed.
    file_ = ProjectFileContents();
    if (!document)
        return;
    try {
        release_ = std::thread([freed = std::move(document)]() mutable { freed.reset(); });
    } catch (const std::system_error&) {
        // No thread to be had: the document went with the failed start.
    }
}

bool ProjectFileContainer::open(const boost::filesystem::path& path, ProjectFileProgress* progress)
{
    waitForRelease();
    lastError_.clear();
    file_ = readProjectFile(path, limits_, progress);
    if (file_.versionRead)
        flags_ = file_.flags;
    if (file_.ok())
        return true;
    lastError_ = file_.error;
    LOG(ERROR) << "Project file " << path.string() << " not read: " << qrv::toUtf8(lastError_);
    file_ = ProjectFileContents();
    return false;
}

bool ProjectFileContainer::save(const boost::filesystem::path& path, const ProjectWriter& writer)
{
    waitForRelease();
    lastError_.clear();
    // Indented wins when both requests are set, and both are used up below.
    const ProjectFileForm form = indentedNextSave_ ? ProjectFileForm::Indented
                                 : plainNextSave_  ? ProjectFileForm::Plain
                                                   : ProjectFileForm::HeaderCompressed;
    plainNextSave_ = false;
    indentedNextSave_ = false;
    if (writeProjectFile(path, form, writer, lastError_, limits_))
        return true;
    LOG(ERROR) << "Project file " << path.string() << " not saved: " << qrv::toUtf8(lastError_);
    return false;
}
