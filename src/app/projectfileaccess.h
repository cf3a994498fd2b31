// How a document reads and writes its project file. The project file reader
// and writer implement it; the document gets one per project from the
// factory in ShellHooks, so this library does not depend on how the file is
// made.
#pragma once

#include <memory>

#include <wx/string.h>

#include "projectfile/projectfileprogress.h"

class ProjectData;

class ProjectFileAccess {
public:
    virtual ~ProjectFileAccess() = default;

    // Reads the file into a project of its own, reporting each of its
    // steps; null when the file cannot be read. The document takes the
    // result only when there is one, so a failed read never leaves it with
    // half a project. The version flags below tell about the file
    // afterwards.
    virtual std::unique_ptr<ProjectData> load(const wxString& path,
                                              ProjectFileProgress& progress) = 0;
    // Writes `project` to `path` (with backups), replacing the file only
    // by a complete copy.
    virtual bool save(ProjectData& project, const wxString& path) = 0;

    // The file is too old to read (load failed).
    virtual bool unsupportedVersion() const = 0;
    // Readable, but its version will stop being readable (load succeeded).
    virtual bool deprecatedVersion() const = 0;
    // Written by a later version (load failed).
    virtual bool tooNewVersion() const = 0;
    // Why the last load failed, in a sentence or two the user can act on
    // (truncated, not a project file, which parts are damaged); empty when
    // there is nothing more to say than that it failed.
    virtual wxString loadError() const { return wxString(); }

    // The next save writes uncompressed, indented XML.
    virtual void setFormattedOutput(bool formatted) = 0;
};
