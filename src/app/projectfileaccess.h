// How a document reads and writes its project file. The project file reader
// and writer implement it; the document gets one per project from the
// factory in ShellHooks, so this library does not depend on how the file is
// made.
#pragma once

#include <wx/string.h>

#include "projectfile/projectfileprogress.h"

class ProjectFileAccess {
public:
    virtual ~ProjectFileAccess() = default;

    // Reads the file into the project, reporting each of its steps. The
    // version flags below tell about the file afterwards.
    virtual bool load(const wxString& path, ProjectFileProgress& progress) = 0;
    // Writes the project to `path` (with backups), replacing the file only
    // by a complete copy.
    virtual bool save(const wxString& path) = 0;

    // The file is too old to read (load failed).
    virtual bool unsupportedVersion() const = 0;
    // Readable, but its version will stop being readable (load succeeded).
    virtual bool deprecatedVersion() const = 0;
    // Written by a later version (load failed).
    virtual bool tooNewVersion() const = 0;

    // The next save writes uncompressed, indented XML.
    virtual void setFormattedOutput(bool formatted) = 0;
};
