// Dragging a bar end on a large project: one drag step (the pointer moves,
// the activity's finish follows provisionally, the chart's visible rows are
// repainted with the change) at 20,000 activities, with the interactive
// target of 16 ms; and the reschedule that follows the drop (the release
// submits the change, and with automatic scheduling on the view
// reschedules, re-organises and repaints) at 20,000 and 100,000
// activities. The floor each reports against is a plain repaint of the same
// visible rows in the same run.
//
// Needs a display (run under xvfb-run).
#include <chrono>
#include <map>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "../support/layerednetwork.h"
#include "app/projectdocument.h"
#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "chart/activityregions.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "platform/roots.h"
#include "project/projectdata.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace {

constexpr int kLayers = 200;
// The budget of one drag step: a frame at 60 frames a second.
constexpr double kFrameMs = 16.0;

void pump()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

double msSince(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
        .count();
}

struct Shell {
    wxString home;
    std::unique_ptr<QuorviaApp> app;
    qrv::RecordingNotifier notifier;
    std::map<int, wxDocument*> documents;

    Shell()
    {
        home = wxFileName::CreateTempFileName("qvmousebench");
        wxRemoveFile(home);
        wxFileName::Mkdir(home + "/bin", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(home + "/docs", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        qrv::setNotifier(&notifier);
        qrv::PlatformRoots roots;
        roots.executablePath = home + "/bin/quorvia";
        roots.documentsDir = home + "/docs";
        roots.configHome = home + "/config";
        roots.dataHome = home + "/data";
        ShellHooks hooks;
        hooks.createView = []() -> ProjectViewBase* { return new ProjectView; };
        hooks.askNewProject = [](wxWindow*) {
            return std::optional<NewProjectChoice>(
                NewProjectChoice{"Bench", "", boost::gregorian::date(2024, 3, 4), "5 Day"});
        };
        app = std::make_unique<QuorviaApp>(roots, hooks);
        wxArrayString args;
        args.Add(roots.executablePath);
        app->OnInit(args);
    }

    // A scheduled project of n activities in its view, made once per size.
    ProjectView& project(int n)
    {
        wxDocument*& document = documents[n];
        if (!document) {
            document = app->docManager()->CreateDocument(wxEmptyString, wxDOC_NEW);
            auto* project = wxDynamicCast(document, ProjectDocument);
            ActivityManager& schedule =
                *project->getProject()->activeLayout()->storepoint()->activityManager();
            schedule.deleteActivity("10");
            std::mt19937 random{uint32_t(n)};
            bench::fillLayeredNetwork(
                schedule, n, kLayers, random,
                [&](Relationship& r, std::mt19937&) { schedule.relate(r, false); });
            auto* view = dynamic_cast<ProjectView*>(document->GetFirstView());
            view->updateViews(UpdateMask::RowsChanged | UpdateMask::Reschedule);
            pump();
        }
        return *dynamic_cast<ProjectView*>(document->GetFirstView());
    }

    ~Shell()
    {
        for (auto& [n, document] : documents) {
            document->Modify(false);
            if (auto* project = wxDynamicCast(document, ProjectDocument))
                project->getProject()->activeLayout()->setModified(false);
        }
        app->docManager()->CloseDocuments(true);
        pump();
        app->OnExit();
        app.reset();
        wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    }
};

Shell* shell = nullptr;

void send(ProjectViewVisualWindow& canvas, wxEventType type, const wxPoint& at, bool left)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(&canvas);
    event.SetLeftDown(left);
    canvas.GetEventHandler()->ProcessEvent(event);
}

// The finish handle (client point) of the first task bar the canvas shows
// with room to move it by a day either way.
wxPoint finishHandle(ProjectViewVisualWindow& canvas)
{
    canvas.renderToBuffer();
    for (const auto& region : canvas.regions().regions()) {
        if (region->kind() != MouseRegion::BarchartActivity)
            continue;
        const auto& bar = static_cast<const MR_BarchartActivity&>(*region);
        const auto& handle = static_cast<const MR_Rectangle&>(bar.finishHandle());
        const auto& body = static_cast<const MR_Rectangle&>(bar.bar());
        if (body.width() < 20)
            continue;
        return canvas.toDevice(static_cast<int>(handle.x() + handle.width() / 2),
                               static_cast<int>(handle.y() + handle.height() / 2));
    }
    return wxPoint(-1, -1);
}

// A plain repaint of the visible rows: the floor of both.
double repaintFloor(ProjectViewVisualWindow& canvas)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i)
        canvas.renderToBuffer();
    return msSince(start) / 5;
}

void BM_DragStep20000(benchmark::State& state)
{
    ProjectView& view = shell->project(20000);
    view.setAutoScheduling(false);
    ProjectViewVisualWindow& canvas = *view.getVisualWindow();
    const wxPoint from = finishHandle(canvas);
    if (from.x < 0) {
        state.SkipWithError("no bar to drag");
        return;
    }
    const double floor = repaintFloor(canvas);
    send(canvas, wxEVT_LEFT_DOWN, from, true);
    int step = 0;
    double total = 0;
    double events = 0;
    for (auto _ : state) {
        // A day right, then back, so that every step changes the finish.
        // The event runs the action and the view's own repaint; the paint
        // into the back buffer after it makes sure the visible rows are
        // drawn with the change even where the toolkit defers the expose.
        const wxPoint to = from + wxPoint(++step % 2 ? 6 : 0, 0);
        const auto start = std::chrono::steady_clock::now();
        send(canvas, wxEVT_MOTION, to, true);
        events += msSince(start);
        canvas.renderToBuffer();
        total += msSince(start);
    }
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    canvas.GetEventHandler()->ProcessEvent(escape);
    const double perStep = total / std::max(step, 1);
    state.counters["step_ms"] = perStep;
    state.counters["event_ms"] = events / std::max(step, 1);
    state.counters["floor_ms"] = floor;
    state.counters["step_over_floor"] = perStep / floor;
    state.counters["step_over_16ms"] = perStep / kFrameMs;
}
BENCHMARK(BM_DragStep20000)->Unit(benchmark::kMillisecond)->Iterations(50);

void dropReschedule(benchmark::State& state, int n)
{
    ProjectView& view = shell->project(n);
    view.setAutoScheduling(true);
    ProjectViewVisualWindow& canvas = *view.getVisualWindow();
    const double floor = repaintFloor(canvas);
    int drop = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const wxPoint from = finishHandle(canvas);
        if (from.x < 0) {
            state.SkipWithError("no bar to drag");
            return;
        }
        // Two days longer, then back: every drop changes the schedule.
        const wxPoint to = from + wxPoint(++drop % 2 ? 12 : -12, 0);
        send(canvas, wxEVT_LEFT_DOWN, from, true);
        send(canvas, wxEVT_MOTION, to, true);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        send(canvas, wxEVT_LEFT_UP, to, false);
        total += msSince(start);
    }
    view.setAutoScheduling(false);
    const double perDrop = total / std::max(drop, 1);
    state.counters["drop_ms"] = perDrop;
    state.counters["floor_ms"] = floor;
    state.counters["drop_over_floor"] = perDrop / floor;
    state.counters["activities"] = n;
}

void BM_DropReschedule20000(benchmark::State& state)
{
    dropReschedule(state, 20000);
}
BENCHMARK(BM_DropReschedule20000)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_DropReschedule100000(benchmark::State& state)
{
    dropReschedule(state, 100000);
}
BENCHMARK(BM_DropReschedule100000)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv)
{
    FLAGS_minloglevel = google::GLOG_ERROR;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    shell = new Shell;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shell;
    wxEntryCleanup();
    return 0;
}
