// Runs the application's start-up in a temporary home under the test's own
// wxApp, with fakes in place of the windows and services above the shell.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "app/projectfileaccess.h"
#include "app/projectviewbase.h"
#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "tempdir.h"

class Dashboard;

namespace shelltest {

// A project view whose answers the test sets.
class FakeView : public ProjectViewBase {
public:
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC*) override {}

    bool isPaneShown(const wxString& pane) const override;
    bool isResourceGraphShown() const override { return resourceGraph; }
    bool isCheckingMode() const override { return checking; }
    int currentTool() const override { return tool; }
    wxMenu* viewMenu() const override { return menu; }
    int layoutViewType() const override { return viewType; }
    bool layoutShowsRelationships() const override { return relationships; }
    bool layoutShowsNonDrivingRelationships() const override { return nonDriving; }
    bool dropMouseAction() override;

    std::vector<wxString> shownPanes;
    bool resourceGraph = false;
    bool checking = false;
    int tool = 0;
    wxMenu* menu = nullptr;
    int viewType = 0;
    bool relationships = true;
    bool nonDriving = true;
    bool hasMouseAction = false;
    int updates = 0;
    int lastHint = 0;

    void OnUpdate(wxView* sender, wxObject* hint) override;
};

// What the fake file reader and writer do, shared by every document.
struct FileScript {
    bool loadSucceeds = true;
    bool unsupported = false;
    bool deprecated = false;
    bool tooNew = false;
    bool saveSucceeds = true;
    // The project a successful load gives: its title, and whether its
    // active layout lacks the built-in bar styles (as a file may).
    wxString title = "Loaded";
    bool withoutBars = false;
    std::vector<wxString> loaded;
    std::vector<wxString> saved;
    std::vector<wxString> steps;
};

class FakeFileAccess : public ProjectFileAccess {
public:
    explicit FakeFileAccess(FileScript& script) : script_(script) {}
    std::unique_ptr<ProjectData> load(const wxString& path, ProjectFileProgress& progress) override;
    bool save(ProjectData& project, const wxString& path) override;
    bool unsupportedVersion() const override { return script_.unsupported; }
    bool deprecatedVersion() const override { return script_.deprecated; }
    bool tooNewVersion() const override { return script_.tooNew; }
    void setFormattedOutput(bool) override {}

private:
    FileScript& script_;
};

class Shell {
public:
    Shell();
    ~Shell();

    // Writes the user's settings file before start-up.
    void writeSettings(const std::string& xml);
    // A file in the temporary home.
    wxString makeFile(const std::string& name);

    // Runs start-up with the program's path and `extra` arguments.
    void start(const std::vector<wxString>& extra = {});
    // Closes the main frame like the user and runs the shutdown.
    void stop();

    QuorviaApp& app() { return *app_; }
    MainQuorviaFrame& frame();
    wxDocManager& docs() { return *app_->docManager(); }
    qvtest::TempDir& home() { return home_; }
    Dashboard* startPage() { return app_->startPage(); }

    FileScript files;
    // Documents read and write real project files instead of `files`.
    bool realFiles = false;
    // Documents get the view the program installs instead of a FakeView.
    bool programViews = false;
    // What the New Project dialog answers; nothing is Cancel.
    std::optional<NewProjectChoice> newProject;
    // What an import answers, and the kinds asked for.
    ImportOutcome importOutcome;
    std::vector<int> imports;
    // Which imports and exports can run (empty: the program's defaults),
    // what an export answers, and the formats asked for.
    std::function<bool(int)> importAvailable;
    std::function<bool(unsigned)> exportAvailable;
    bool exportResult = false;
    std::vector<unsigned> exports;
    qrv::RecordingNotifier notifier;
    std::vector<FakeView*> views;

private:
    qvtest::TempDir home_;
    std::unique_ptr<qrv::ScopedNotifier> scopedNotifier_;
    std::unique_ptr<QuorviaApp> app_;
    bool running_ = false;
};

// Lets pending events and deletions run.
void pump();

// Handles events as they come until `done` answers true, giving up after
// some seconds without one (the caller's checks then tell what is missing).
void waitForEvents(const std::function<bool()>& done);

}  // namespace shelltest
