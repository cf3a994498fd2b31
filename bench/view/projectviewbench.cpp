// Opening a generated project of 20,000 activities (about 2.5 relationships
// each, in 200 layers) from its file and showing the first painted frame of
// its view, scheduling included: load, view creation, the update after
// loading, a full reschedule and re-organisation, and the canvas paint.
//
// Needs a display (run under xvfb-run).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stdpaths.h>

#include "../support/layerednetwork.h"
#include "app/projectdocument.h"
#include "app/quorviaapp.h"
#include "app/serializerfileaccess.h"
#include "base/notifier.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "model/storepoint.h"
#include "platform/roots.h"
#include "project/projectdata.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace {

constexpr int kLayers = 200;

void pump()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// Finish-to-start links only.
void fill(ActivityManager& m, int n)
{
    std::mt19937 random{uint32_t(n)};
    bench::fillLayeredNetwork(m, n, kLayers, random,
                              [&](Relationship& r, std::mt19937&) { m.relate(r, false); });
}

struct Harness {
    wxString home;
    wxString file;
    std::unique_ptr<QuorviaApp> app;
    qrv::RecordingNotifier notifier;
};

Harness& harness()
{
    static Harness* h = [] {
        auto* made = new Harness;
        made->home = wxFileName::CreateTempFileName("qvbench");
        wxRemoveFile(made->home);
        wxFileName::Mkdir(made->home + "/bin", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(made->home + "/docs", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        qrv::setNotifier(&made->notifier);
        qrv::PlatformRoots roots;
        roots.executablePath = made->home + "/bin/quorvia";
        roots.documentsDir = made->home + "/docs";
        roots.configHome = made->home + "/config";
        roots.dataHome = made->home + "/data";
        ShellHooks hooks;
        hooks.createView = []() -> ProjectViewBase* { return new ProjectView; };
        hooks.fileAccess = [](ProjectDocument& document) {
            return std::make_unique<SerializerFileAccess>(document);
        };
        hooks.askNewProject = [](wxWindow*) {
            return std::optional<NewProjectChoice>(
                NewProjectChoice{"Bench", "", boost::gregorian::date(2024, 3, 4), "5 Day"});
        };
        made->app = std::make_unique<QuorviaApp>(roots, hooks);
        wxArrayString args;
        args.Add(roots.executablePath);
        made->app->OnInit(args);

        // The project is generated once and written to a file.
        wxDocument* created = made->app->docManager()->CreateDocument(wxEmptyString, wxDOC_NEW);
        auto* document = wxDynamicCast(created, ProjectDocument);
        ProjectData& project = *document->getProject();
        project.activeLayout()->storepoint()->activityManager()->deleteActivity("10");
        fill(*project.activeLayout()->storepoint()->activityManager(), 20000);
        made->file = made->home + "/docs/generated.qvx";
        SerializerFileAccess(*document).save(project, made->file);
        project.activeLayout()->setModified(false);
        document->Modify(false);
        document->DeleteAllViews();
        pump();
        return made;
    }();
    return *h;
}

void BM_OpenScheduleAndPaint20000(benchmark::State& state)
{
    Harness& h = harness();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wxDocument* opened = h.app->docManager()->CreateDocument(h.file, wxDOC_SILENT);
        const auto openedAt = std::chrono::steady_clock::now();
        auto* view = opened ? dynamic_cast<ProjectView*>(opened->GetFirstView()) : nullptr;
        if (!view) {
            state.SkipWithError("the project did not open");
            return;
        }
        view->updateViews(UpdateMask::RowsChanged | UpdateMask::Reschedule);
        const auto scheduledAt = std::chrono::steady_clock::now();
        ProjectViewVisualWindow* canvas = view->getVisualWindow();
        canvas->Refresh(false);
        canvas->Update();
        pump();
        state.PauseTiming();
        const auto ms = [](auto from, auto to) {
            return std::chrono::duration<double, std::milli>(to - from).count();
        };
        // Where the time goes: reading the file and making the view, then
        // the reschedule with its re-organisation, then the paint.
        state.counters["open_ms"] = ms(start, openedAt);
        state.counters["schedule_ms"] = ms(openedAt, scheduledAt);
        state.counters["paint_ms"] = ms(scheduledAt, std::chrono::steady_clock::now());
        state.counters["activities"] = double(view->activityManager()->activityCount());
        view->activeLayout()->setModified(false);
        opened->Modify(false);
        opened->DeleteAllViews();
        pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScheduleAndPaint20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    FLAGS_minloglevel = google::GLOG_ERROR;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Harness* h = &harness()) {
        h->app->OnExit();
        h->app.reset();
        wxFileName::Rmdir(h->home, wxPATH_RMDIR_RECURSIVE);
    }
    wxEntryCleanup();
    return 0;
}
