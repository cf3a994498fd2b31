// Opening a generated project of 20,000 or 100,000 activities (about 2.5
// relationships each, in 200 layers) from its file and showing the first
// painted frame of its view, scheduling included: load, view creation, the
// update after loading, a full reschedule and re-organisation, and the
// canvas paint. And one edit on the open project: a duration changed
// through the activity command with automatic scheduling on, timed by the
// steps of the view's update and the repaint.
//
// Needs a display (run under xvfb-run).
#include <algorithm>
#include <chrono>
#include <map>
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
#include "command/activitymanipcommand.h"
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
    std::map<int, wxString> files;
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
        return made;
    }();
    return *h;
}

// The project of n activities is generated once and written to a file.
const wxString& projectFile(int n)
{
    Harness& h = harness();
    auto found = h.files.find(n);
    if (found != h.files.end())
        return found->second;
    wxDocument* created = h.app->docManager()->CreateDocument(wxEmptyString, wxDOC_NEW);
    auto* document = wxDynamicCast(created, ProjectDocument);
    ProjectData& project = *document->getProject();
    project.activeLayout()->storepoint()->activityManager()->deleteActivity("10");
    fill(*project.activeLayout()->storepoint()->activityManager(), n);
    const wxString file = h.home + wxString::Format("/docs/generated%d.qvx", n);
    SerializerFileAccess(*document).save(project, file);
    project.activeLayout()->setModified(false);
    document->Modify(false);
    document->DeleteAllViews();
    pump();
    return h.files.emplace(n, file).first->second;
}

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_OpenScheduleAndPaint(benchmark::State& state)
{
    Harness& h = harness();
    const wxString& file = projectFile(int(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wxDocument* opened = h.app->docManager()->CreateDocument(file, wxDOC_SILENT);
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
BENCHMARK(BM_OpenScheduleAndPaint)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Each iteration lengthens one task in the middle of the network by a day
// (and the next takes the day back), so every edit moves the dates of the
// tasks after it.
void BM_EditDuration(benchmark::State& state)
{
    Harness& h = harness();
    const wxString& file = projectFile(int(state.range(0)));
    wxDocument* opened = h.app->docManager()->CreateDocument(file, wxDOC_SILENT);
    auto* view = opened ? dynamic_cast<ProjectView*>(opened->GetFirstView()) : nullptr;
    if (!view) {
        state.SkipWithError("the project did not open");
        return;
    }
    view->setAutoScheduling(true);
    view->updateViews(UpdateMask::RowsChanged | UpdateMask::Reschedule);
    ProjectViewVisualWindow* canvas = view->getVisualWindow();
    canvas->Refresh(false);
    canvas->Update();
    pump();

    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<int, Clock::time_point>> steps;
    view->setUpdateObserver([&steps](int bit) { steps.push_back({bit, Clock::now()}); });
    const wxString id = wxString::Format("A%d", int(state.range(0)) / 2);
    std::map<int, double> stepMs;
    double updateMs = 0, paintMs = 0, totalMs = 0;
    int lengthen = 1;
    for (auto _ : state) {
        const Activity* task = view->activityManager()->findActivity(id);
        Activity changed(*task);
        const schedule::BaseSpan duration{task->duration().count + lengthen, schedule::Day};
        changed.setDuration(duration);
        changed.setAtCompletionDuration(duration);
        changed.setRemainingDuration(duration);
        lengthen = -lengthen;
        auto* command = new ActivityManipCommand(*task, view);
        command->setChangedActivity(changed);
        steps.clear();
        const auto start = Clock::now();
        opened->GetCommandProcessor()->Submit(command);
        const auto updated = Clock::now();
        canvas->Refresh(false);
        canvas->Update();
        pump();
        const auto painted = Clock::now();
        updateMs = msBetween(start, updated);
        paintMs = msBetween(updated, painted);
        totalMs = msBetween(start, painted);
        state.SetIterationTime(totalMs / 1e3);
        // A step lasts until the next one starts, the last until the update
        // returns.
        stepMs.clear();
        for (std::size_t k = 0; k < steps.size(); ++k)
            stepMs[steps[k].first] += msBetween(
                steps[k].second, k + 1 < steps.size() ? steps[k + 1].second : updated);
    }
    state.counters["update_ms"] = updateMs;
    state.counters["paint_ms"] = paintMs;
    state.counters["edit_ms"] = totalMs;
    for (const auto& [bit, ms] : stepMs)
        state.counters[wxString::Format("step_0x%x_ms", bit).ToStdString()] = ms;
    view->setUpdateObserver({});
    opened->Modify(false);
    view->activeLayout()->setModified(false);
    opened->DeleteAllViews();
    pump();
}
BENCHMARK(BM_EditDuration)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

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
