// Reads and writes a whole project as one project file: the container
// (header line, compression, backup, safe replacement, version gates) and
// the sections of the root element in their fixed order: settings,
// storepoints, layouts, filters, the checker's thresholds and results, and
// the update mode.
//
// A serializer is made for one project by whoever needs the file: the
// document (open and save), the import dialogs and the clipboard (which call
// single sections with a scratch project). The project is not owned.
//
// Loading fills the bound project and expects it freshly constructed: the
// sections add storepoints, layouts and filters to what is there. A file
// that is refused before its sections are read (missing, unreadable,
// truncated or corrupt compressed data, XML that is not well formed, a
// version that is not read) leaves the project untouched. Once the sections
// are reached every one is read, and what a section read stays even when
// another fails; so a caller that must not go on with a half-read project
// loads into a scratch ProjectData and adopts it only when load() returns
// true (the import dialogs take what the scratch project holds either way).
#pragma once

#include <memory>
#include <optional>

#include <tinyxml.h>
#include <wx/string.h>
#include <boost/filesystem/path.hpp>

#include "layout/layoutsettings.h"
#include "model/quorviaversion.h"
#include "model/storepoint.h"
#include "projectfile/projectfilecontainer.h"
#include "projectfile/projectfileprogress.h"
#include "projectfile/projectfilereader.h"

class ProjectData;

class ProjectSerializer {
public:
    explicit ProjectSerializer(ProjectData& project, const ProjectFileLimits& limits = {});
    ProjectSerializer(const ProjectSerializer&) = delete;
    ProjectSerializer& operator=(const ProjectSerializer&) = delete;

    ProjectData& project() const { return *project_; }

    // Writes the project to `path`: the document is built in memory, the
    // file there is copied to its backup name, the new file is written
    // beside it, read back and checked, renamed into place, and the backup
    // removed. False when anything failed (a section writer that throws, a
    // folder that cannot be written, a write error, a file that does not
    // read back); the file at `path` is then as it was and lastError() says
    // why.
    bool save(const boost::filesystem::path& path);

    // Reads the file at `path` into the project (see the head of this file
    // for what a failure leaves). True only when the file was accepted and
    // every section read. Progress steps: "Reading file", "Decompressing and
    // parsing contents" or "Parsing file", then one per section ("Loading
    // Settings" .. "Loading Update Mode").
    bool load(const boost::filesystem::path& path, ProjectFileProgress* progress = nullptr);

    // Appends the sections to the root "project" in their order; the
    // writers' results are not consulted. Throws what a section writer
    // throws.
    void writeProject(TiXmlElement& root) const;
    // Reads the sections of an accepted file's root, every one whatever the
    // others did; a section that throws counts as failed (logged). True
    // when all succeeded.
    bool readProject(const TiXmlElement& root, const QuorviaVersion& version,
                     ProjectFileProgress* progress = nullptr,
                     std::vector<wxString>* failed = nullptr);

    // ---- Settings, storepoints and update mode (storepointsections.cpp) ----

    void writeSettings(TiXmlElement& root) const;
    bool readSettings(const TiXmlElement& root, const QuorviaVersion& version);

    // One "storepoint" per storepoint, ordered by creation time, then
    // identity, so that saving a loaded project again gives the same bytes.
    void writeStorepoints(TiXmlElement& root) const;
    // Sets the attributes and appends the sections of one storepoint
    // element ("storepoint" or "updatestorepoint").
    void writeStorepoint(TiXmlElement& element, const Storepoint& storepoint) const;
    // Adds every storepoint read to the project. One that cannot be read (a
    // value that does not convert, a section that fails) is skipped, logged
    // with its name, and makes the section fail, so that the load reports
    // it rather than lose it at the next save. True otherwise.
    bool readStorepoints(const TiXmlElement& root, const QuorviaVersion& version);
    // The storepoint of one element, not yet added to the project; null when
    // a section returned false. Throws ValueConversionError (and what the
    // sections throw) for a malformed element: a date that does not read,
    // but for the data dates of a current file, which are repaired.
    StorepointPtr readStorepoint(const TiXmlElement& element, const QuorviaVersion& version);

    // Sets "updatemode" on the root and, while updating, appends
    // "updatestorepoint" with the copy kept to go back to.
    void writeUpdateMode(TiXmlElement& root) const;
    bool readUpdateMode(const TiXmlElement& root, const QuorviaVersion& version);

    // ---- Layouts (layoutssection.cpp) ----

    // One "layout" per layout, ordered by name. True.
    bool writeLayouts(TiXmlElement& root) const;
    // Replaces the project's layouts by those of the file. Every layout
    // element is read before the project's set changes: a malformed one
    // throws and leaves the layouts as they were. A file without layouts
    // keeps the project's. When no layout of the file is marked active, the
    // first one read becomes active. False for files older than 0.25.
    bool readLayouts(const TiXmlElement& root, const QuorviaVersion& version);

    // ---- Filters and the checker (projectserializer.cpp) ----

    void writeFilters(TiXmlElement& root) const;
    bool readFilters(const TiXmlElement& root, const QuorviaVersion& version);
    void writeCpmParameters(TiXmlElement& root) const;
    bool readCpmParameters(const TiXmlElement& root, const QuorviaVersion& version);
    void writeCpmResults(TiXmlElement& root) const;
    bool readCpmResults(const TiXmlElement& root, const QuorviaVersion& version);

    // ---- What the callers ask after a load and before a save ----

    // Set by a load once it has read the file's version (and kept
    // afterwards); a load that fails before leaves them as they were.
    bool legacyVersion() const { return container_.legacyVersion(); }
    bool deprecatedVersion() const { return container_.deprecatedVersion(); }
    bool newerVersion() const { return container_.newerVersion(); }

    // The next save writes the XML alone, without header or compression.
    void setPlainNextSave(bool plain) { container_.setPlainNextSave(plain); }
    bool plainNextSave() const { return container_.plainNextSave(); }
    // The next save writes the XML alone, indented for reading.
    void setIndentedNextSave(bool indented) { container_.setIndentedNextSave(indented); }

    // Why the last save or load failed; empty after a success.
    const wxString& lastError() const { return lastError_; }

    // The scroll and zoom state of the document's own view, written with
    // every layout; the document sets it before saving. Without it (no view
    // open, a scratch project) no view settings are written.
    void setViewSettings(const std::optional<ViewSettings>& view) { viewSettings_ = view; }

private:
    ProjectData* project_;
    std::optional<ViewSettings> viewSettings_;
    ProjectFileContainer container_;
    wxString lastError_;
};
