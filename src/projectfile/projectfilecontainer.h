// The project file as the project's serializer sees it: open a file into an
// XML document and its version, save a document safely, and keep what the
// document asks after a load (the version flags) and before a save (plain
// form once).
#pragma once

#include <memory>
#include <thread>

#include <tinyxml.h>
#include <wx/string.h>
#include <boost/filesystem/path.hpp>

#include "projectfile/fileversion.h"
#include "projectfile/projectfileprogress.h"
#include "projectfile/projectfilereader.h"
#include "projectfile/projectfilewriter.h"
#include "model/quorviaversion.h"

class ProjectFileContainer {
public:
    explicit ProjectFileContainer(const ProjectFileLimits& limits = {}) : limits_(limits) {}
    ~ProjectFileContainer();
    ProjectFileContainer(const ProjectFileContainer&) = delete;
    ProjectFileContainer& operator=(const ProjectFileContainer&) = delete;

    // Reads the file at `path`. True when its XML is parsed, has a root
    // "project" and a version that is read; root() and fileVersion() then
    // tell what the section readers need. The version flags are set as soon
    // as a version is read, even when the file is then refused; a file
    // refused before (missing, unreadable) leaves them as they were. On
    // false, lastError() says why.
    bool open(const boost::filesystem::path& path, ProjectFileProgress* progress = nullptr);

    // The document of the last successful open (null before).
    TiXmlElement* root() const { return file_.root; }
    const QuorviaVersion& fileVersion() const { return file_.version; }
    bool hadHeader() const { return file_.hasHeader; }
    bool wasCompressed() const { return file_.compressed; }
    // Frees the document of the last open once the sections are read. A
    // large file's document takes a good part of a second to free, so it is
    // freed on a thread of its own, which the next open or save, and the
    // container's end, wait for.
    void closeDocument();

    // Saves: the document is built by `writer` on the root "project", then
    // written as described for writeProjectFile. The plain form is used
    // when it was asked for, and the request is used up whatever the
    // outcome. On false, lastError() says why; the file at `path` is as it was.
    bool save(const boost::filesystem::path& path, const ProjectWriter& writer);

    bool legacyVersion() const { return flags_.legacyVersion; }
    bool deprecatedVersion() const { return flags_.deprecatedVersion; }
    bool newerVersion() const { return flags_.newerVersion; }
    const VersionFlags& versionFlags() const { return flags_; }

    // The next save writes the XML alone, without header or compression.
    void setPlainNextSave(bool plain) { plainNextSave_ = plain; }
    bool plainNextSave() const { return plainNextSave_; }
    // The next save writes the XML alone, indented for reading.
    void setIndentedNextSave(bool indented) { indentedNextSave_ = indented; }

    const wxString& lastError() const { return lastError_; }

private:
    void waitForRelease();

    std::thread release_;
    ProjectFileLimits limits_;
    ProjectFileContents file_;
    VersionFlags flags_;
    bool plainNextSave_ = false;
    bool indentedNextSave_ = false;
    wxString lastError_;
};
