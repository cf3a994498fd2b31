// Reading a project file: the header line (or its absence), decompression,
// the XML, and the decision from the file's version whether it is read at
// all. The sections are read from the result by the caller.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <tinyxml.h>
#include <wx/string.h>
#include <boost/filesystem/path.hpp>

#include "projectfile/fileversion.h"
#include "projectfile/projectfileprogress.h"
#include "model/quorviaversion.h"
#include "projectfile/xmlshape.h"

// Bounds on what a file may make the reader hold.
struct ProjectFileLimits {
    size_t maxFileBytes = size_t(1) << 30;  // the file as stored
    size_t maxXmlBytes = size_t(1) << 30;   // the XML text, decompressed
    XmlShapeLimits shape;                   // nesting and attributes
};

struct ProjectFileContents {
    std::unique_ptr<TiXmlDocument> document;
    TiXmlElement* root = nullptr;  // the "project" element, in `document`
    QuorviaVersion version;        // the file's version, once read
    // A version was read, from the header or the root; `flags` tell about
    // it. A file refused before (unreadable, bad compression or XML with no
    // header) has no version.
    bool versionRead = false;
    VersionFlags flags;
    bool hasHeader = false;
    bool compressed = false;
    wxString error;  // why the file is not read; empty when it is

    bool ok() const { return root != nullptr && error.empty(); }
};

// Reads the file at `path`. Progress steps: "Reading file", then
// "Decompressing and parsing contents" or "Parsing file".
ProjectFileContents readProjectFile(const boost::filesystem::path& path,
                                    const ProjectFileLimits& limits = {},
                                    ProjectFileProgress* progress = nullptr);

// The same for the file's bytes (without the "Reading file" step).
ProjectFileContents readProjectFileBytes(std::string bytes, const ProjectFileLimits& limits = {},
                                         ProjectFileProgress* progress = nullptr);

// Parses XML text of a project file into `document`: bytes that are not
// UTF-8 are read as Windows-1252, and text that nests too deeply is refused
// before the parser sees it. `firstLine` numbers the text's first line in
// messages.
bool parseProjectXml(std::string text, TiXmlDocument& document, const XmlShapeLimits& limits,
                     int firstLine, wxString& error);
