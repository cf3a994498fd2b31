// The base of every import format, and the dispatcher that turns a format
// bit into an engine, lets it choose its source and run it into the
// project of a new document.
#pragma once

#include <functional>
#include <memory>

#include "imex/importoptions.h"

class ProjectData;

namespace qrvimp {

class ImportUi;

class ImportEngine {
public:
    // Takes over `options`.
    ImportEngine(ProjectData* project, ImportOptions* options);
    virtual ~ImportEngine();

    // Lets the user choose the source and its settings; true to go on.
    virtual bool chooseFile() { return true; }
    // Builds the project.
    virtual bool run() = 0;

    // Set by engines whose dialog offers scheduling after the import.
    bool scheduleAfterImport() const { return scheduleAfterImport_; }

    // The dispatcher hands its dialogs over before chooseFile.
    void setUi(ImportUi* ui) { ui_ = ui; }

protected:
    // A dialog set that cancels everything when none was handed over.
    ImportUi& ui() const;

    ProjectData* project_;
    std::shared_ptr<ImportOptions> options_;
    bool scheduleAfterImport_ = false;

private:
    ImportUi* ui_ = nullptr;
};

struct ImportResult {
    bool success = false;
    bool scheduleAfterImport = false;
};

// The engine of the options' format; null for a format without one (the
// options are then released).
using ImportEngineFactory = std::function<ImportEngine*(ProjectData*, ImportOptions*)>;
ImportEngine* makeImportEngine(ProjectData* project, ImportOptions* options);

// True when an engine reads the format (menu items of the others stay
// disabled). SureTrak counts as P3.
bool hasImportEngine(unsigned format);

class Importer {
public:
    explicit Importer(ProjectData* project, ImportUi* ui = nullptr,
                      ImportEngineFactory factory = makeImportEngine);
    ~Importer();
    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;

    // Takes over `options`. Success needs an engine whose chooseFile and
    // run both answered true; once a run succeeded, every further run
    // fails. Afterwards, whatever happened, every activity gets its default
    // line in the network diagram. An engine's error is shown as "Import
    // Error" and counts as failure.
    ImportResult run(ImportOptions* options);
    // run with the format's default options (SureTrak: P3 options with the
    // SureTrak flag); failure for a bit without them.
    ImportResult runDefault(unsigned format);

private:
    void assignNetworkLines();

    ProjectData* project_;
    ImportUi* ui_;
    ImportEngineFactory factory_;
    std::unique_ptr<ImportEngine> engine_;
    bool done_ = false;
};

// Every switch, each set to `on`.
ImExSwitches allSwitches(bool on);

// The import into the project of a new document whose storepoint is made:
// MPX and MS Project XML ask for their file here, the other formats ask in
// their engines.
ImportResult importNewProject(ProjectData& project, unsigned format, ImportUi& ui);

}  // namespace qrvimp
