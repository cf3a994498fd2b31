// Writing a project file: the document built in memory, the header line,
// compression, the backup copy and the safe replacement of the old file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <tinyxml.h>
#include <wx/string.h>
#include <boost/filesystem/path.hpp>

#include "projectfile/projectfilereader.h"

enum class ProjectFileForm {
    HeaderCompressed,  // header line, then the XML deflated (the normal form)
    Plain,             // the XML alone, as text
    Indented,          // the XML alone, one element a line, indented (for people)
};

// Fills the root element "project" (after its "version" attribute).
using ProjectWriter = std::function<void(TiXmlElement& root)>;

// The declaration ("1.0", "utf8", "yes") and the root "project" with the
// written version, filled by `writer`. Whatever `writer` throws passes on.
std::unique_ptr<TiXmlDocument> buildProjectDocument(const ProjectWriter& writer);

// The document on one line, without indentation, attributes in the order
// they were set.
std::string printProjectDocument(const TiXmlDocument& document, bool indented = false);

// The bytes of a project file holding `xml` in `form`.
std::string projectFileBytes(const std::string& xml, ProjectFileForm form);

// Saves a project to `path`:
//  1. builds and prints the document; nothing on disk is touched before it
//     is complete, so a writer that throws costs nothing;
//  2. copies a file already at `path` to its first free backup name;
//  3. writes a new file beside it, reads it back and opens it as a project
//     file within `limits` (header, decompression, XML, version), then
//     renames it over `path`;
//  4. removes the backup copy.
// Returns false with a sentence in `error` on any failure; the file at
// `path` is then as it was, and a backup copy made in step 2 stays.
bool writeProjectFile(const boost::filesystem::path& path, ProjectFileForm form,
                      const ProjectWriter& writer, wxString& error,
                      const ProjectFileLimits& limits = {});
