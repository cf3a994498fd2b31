// The base of every export format, and the dispatcher that turns a format
// bit into an engine, lets it choose its file and write it.
#pragma once

#include <functional>
#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "imex/exportoptions.h"

class ProjectData;

namespace qrvexp {

class ExportUi;

class ExportEngine {
public:
    // Takes over `options`.
    ExportEngine(ProjectData* project, ExportOptions* options);
    virtual ~ExportEngine();

    // Lets the user choose the target file; true when one was chosen.
    virtual bool chooseFile() { return true; }
    // Writes the file.
    virtual bool run() = 0;
    virtual ExportOptions* getOptions() { return options_.get(); }

    // The dispatcher hands its dialogs over before chooseFile.
    void setUi(ExportUi* ui) { ui_ = ui; }
    const wxString& path() const { return path_; }

protected:
    // The choose-file step every engine shares: a save dialog with the
    // engine's title and wildcard; a name without an extension gets
    // `extension` (withDefaultExtension: a leading or trailing dot counts as
    // one, so ".plan" and "plan." stay as chosen). False for Cancel. The
    // program's own dialog (WxExportUi) completes the name itself, with the
    // wildcard's extension, and asks before that name replaces a file: only
    // it can show the question, and it can bring the chooser back.
    bool chooseExportFile(const wxString& title, const wxString& wildcard,
                          const wxString& extension);
    // A dialog set that cancels everything when none was handed over.
    ExportUi& ui() const;

    ProjectData* project_;
    std::shared_ptr<ExportOptions> options_;
    wxString path_;

private:
    ExportUi* ui_ = nullptr;
};

// The engine of the options' format; null for a format without one (the
// options are then released).
using ExportEngineFactory = std::function<ExportEngine*(ProjectData*, ExportOptions*)>;
ExportEngine* makeExportEngine(ProjectData* project, ExportOptions* options);

// True when an engine writes the format (menu items of the others stay
// disabled).
bool hasExportEngine(unsigned format);

class Exporter {
public:
    explicit Exporter(ProjectData* project, ExportUi* ui = nullptr,
                      ExportEngineFactory factory = makeExportEngine);
    ~Exporter();
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    // Takes over `options`; true when the engine chose its file and wrote
    // it. Once a run succeeded, every further run gives false. An engine's
    // error is shown as "Export Error" and gives false.
    bool run(ExportOptions* options);
    // run with the format's default options; false for a format without
    // them (SDEF and unknown bits).
    bool runDefault(unsigned format);

private:
    ProjectData* project_;
    ExportUi* ui_;
    ExportEngineFactory factory_;
    std::unique_ptr<ExportEngine> engine_;
    bool done_ = false;
};

// Every switch, each set to `on`.
ImExSwitches allSwitches(bool on);

// Fills `list` with the formats of `mask` (0: all) in the order of their
// short names (CSV, MPX, SDEF, XER, XML), as long or short names; the
// relationships are never listed. Returns `list`.
wxArrayString& exportFormatList(wxArrayString& list, bool longNames, unsigned mask);

// The document's export command: the options dialog for the formats that
// have one (Cancel gives false), default options for the relationships,
// false for anything else; then the dispatcher.
bool exportProject(ProjectData& project, unsigned format, ExportUi& ui);

}  // namespace qrvexp
