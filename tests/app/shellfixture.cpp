/*
 * Starts and stops a QuorviaApp inside a temporary home, with hooks that lead its views, file
 * access, dialogs, imports and exports back to the Shell. The fakes take their answers from public
 * fields and record the calls in vectors for the test to read. Most hooks hold the Shell's
 * address, so it has to outlive the application. Settings and availability functions belong before
 * start; events are pumped after each phase so that deferred work is done when the test goes on.
 */
#include "shellfixture.h"

#include <algorithm>
#include <fstream>

#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include "app/mainquorviaframe.h"
#include "app/serializerfileaccess.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "platform/roots.h"
#include "project/projectdata.h"

namespace shelltest {

void pump()
{
    // Handling one event can queue another or schedule a deletion, so a single round could leave
    // work behind.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxTheApp->Yield(true);
    }
}

void waitForEvents(const std::function<bool()>& done)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    // DispatchTimeout is negative when 100 ms pass without an event. Fifty such waits, 5 s in
    // total, end the loop; handled events neither count nor reset the tally.
    for (int idle = 0; !done() && idle < 50;) {
        if (loop.DispatchTimeout(100) < 0)
            ++idle;
    }
}

bool FakeView::OnCreate(wxDocument* document, long)
{
    wxDocMDIChildFrame* frame = quorviaApp().createChildFrame(document, this);
    SetFrame(frame);
    frame->Show();
    return true;
}

bool FakeView::isPaneShown(const wxString& pane) const
{
    return std::find(shownPanes.begin(), shownPanes.end(), pane) != shownPanes.end();
}

bool FakeView::dropMouseAction()
{
    const bool had = hasMouseAction;
    hasMouseAction = false;
    return had;
}

void FakeView::OnUpdate(wxView*, wxObject* hint)
{
    ++updates;
    lastHint = updateMaskOf(hint);
}

std::unique_ptr<ProjectData> FakeFileAccess::load(const wxString& path,
                                                  ProjectFileProgress& progress)
{
    script_.loaded.push_back(path);
    progress.step("Reading file");
    script_.steps.push_back("Reading file");
    // A deprecated version is not among the failures: such a file still loads, and only its flag
    // tells.
    if (!script_.loadSucceeds || script_.unsupported || script_.tooNew)
        return nullptr;
    auto project = std::make_unique<ProjectData>();
    project->setTitle(script_.title);
    if (script_.withoutBars)
        project->activeLayout()->bars().clear();
    return project;
}

bool FakeFileAccess::save(ProjectData&, const wxString& path)
{
    script_.saved.push_back(path);
    return script_.saveSucceeds;
}

// The notifier member is declared before scopedNotifier_, so it is built first and destroyed last.
Shell::Shell() : scopedNotifier_(std::make_unique<qrv::ScopedNotifier>(notifier))
{
}

Shell::~Shell()
{
    if (running_)
        stop();
}

void Shell::writeSettings(const std::string& xml)
{
    // Has to match the data root that start() hands to the application.
    const wxString dir = home_.at("data/Quorvia Project Manager");
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(std::string(dir.utf8_str()) + "/settings.dat")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << xml;
}

wxString Shell::makeFile(const std::string& name)
{
    std::ofstream(home_.path() + "/" + name) << "x";
    return home_.at(name);
}

void Shell::start(const std::vector<wxString>& extra)
{
    qrv::PlatformRoots roots;
    roots.executablePath = home_.at("bin/quorvia");
    roots.documentsDir = home_.at("docs");
    roots.configHome = home_.at("config");
    roots.dataHome = home_.at("data");
    wxFileName::Mkdir(home_.at("bin"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(home_.at("docs"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    ShellHooks hooks;
    if (!programViews) {
        hooks.createView = [this] {
            auto* view = new FakeView;
            // A plain pointer: the document framework deletes the view along with its document, so
            // an entry must not be used after that.
            views.push_back(view);
            return view;
        };
    }
    // Reads realFiles on each call, so a change after start still takes effect, whereas
    // programViews is looked at just once, above.
    hooks.fileAccess = [this](ProjectDocument& document) -> std::unique_ptr<ProjectFileAccess> {
        if (realFiles)
            return std::make_unique<SerializerFileAccess>(document);
        return std::make_unique<FakeFileAccess>(files);
    };
    hooks.askNewProject = [this](wxWindow*) { return newProject; };
    hooks.importProject = [this](ProjectDocument&, int kind) {
        imports.push_back(kind);
        return importOutcome;
    };
    // Copied here, so these two have to be set before start.
    hooks.importAvailable = importAvailable;
    hooks.exportAvailable = exportAvailable;
    hooks.exportProject = [this](ProjectDocument&, unsigned format) {
        exports.push_back(format);
        return exportResult;
    };
    app_ = std::make_unique<QuorviaApp>(roots, hooks);

    wxArrayString args;
    args.Add(roots.executablePath);
    for (const wxString& a : extra)
        args.Add(a);
    app_->OnInit(args);
    running_ = true;
    pump();
}

MainQuorviaFrame& Shell::frame()
{
    return *app_->mainFrame();
}

void Shell::stop()
{
    running_ = false;
    // The frame may already be gone. A forced close cannot be vetoed, and the deletion it
    // schedules runs in the pump, before OnExit.
    if (MainQuorviaFrame* frame = app_->mainFrame())
        frame->Close(true);
    pump();
    app_->OnExit();
    app_.reset();
    pump();
}

}  // namespace shelltest
