// Opening a generated project of 20,000 or 100,000 activities (about 2.5
// relationships each, in 200 layers) from its file and showing the first
// painted frame of its view, scheduling included: load, view creation, the
// update after loading, a full reschedule and re-organisation, and the
// canvas paint. Reading the file alone, by its stages. And one edit on the
// open project: a duration changed through the activity command with
// automatic scheduling on, timed by the steps of the view's update and the
// repaint.
//
// Every stage is given in wall time (*_ms) and in the main thread's own CPU
// time (*_cpu_ms): on a loaded machine the wall time also holds the time
// other processes had the CPU, the CPU time does not.
//
// Needs a display (run under xvfb-run).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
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
#include "projectfile/projectfileprogress.h"
#include "projectfile/projectserializer.h"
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

double msBetween(std::chrono::steady_clock::time_point from,
                 std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The calling thread's CPU time in milliseconds.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A moment in both clocks.
struct Stamp {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = cpuMs();
};

void count(benchmark::State& state, const std::string& name, const Stamp& from, const Stamp& to)
{
    state.counters[name + "_ms"] = msBetween(from.wall, to.wall);
    state.counters[name + "_cpu_ms"] = to.cpu - from.cpu;
}

void BM_OpenScheduleAndPaint(benchmark::State& state)
{
    Harness& h = harness();
    const wxString& file = projectFile(int(state.range(0)));
    for (auto _ : state) {
        const Stamp start;
        wxDocument* opened = h.app->docManager()->CreateDocument(file, wxDOC_SILENT);
        const Stamp openedAt;
        auto* view = opened ? dynamic_cast<ProjectView*>(opened->GetFirstView()) : nullptr;
        if (!view) {
            state.SkipWithError("the project did not open");
            return;
        }
        view->updateViews(UpdateMask::RowsChanged | UpdateMask::Reschedule);
        const Stamp scheduledAt;
        ProjectViewVisualWindow* canvas = view->getVisualWindow();
        canvas->Refresh(false);
        canvas->Update();
        pump();
        const Stamp paintedAt;
        state.PauseTiming();
        // Where the time goes: reading the file and making the view, then
        // the reschedule with its re-organisation, then the paint.
        count(state, "open", start, openedAt);
        count(state, "schedule", openedAt, scheduledAt);
        count(state, "paint", scheduledAt, paintedAt);
        count(state, "total", start, paintedAt);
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

// Notes when each stage of reading a project file starts.
class StageClock : public ProjectFileProgress {
public:
    void step(const wxString& text) override { stages.emplace_back(text.ToStdString(), Stamp()); }
    std::vector<std::pair<std::string, Stamp>> stages;
};

// Reading the file into a project, without a view: the file's bytes, the
// XML, the storepoints (activities, relationships, codes, calendars), and
// the rest with the tear-down of the XML.
void BM_ReadProjectFile(benchmark::State& state)
{
    const wxString& file = projectFile(int(state.range(0)));
    for (auto _ : state) {
        auto project = std::make_unique<ProjectData>();
        ProjectSerializer serializer(*project);
        StageClock clock;
        const Stamp start;
        const bool read = serializer.load(file.ToStdString(), &clock);
        const Stamp end;
        if (!read) {
            state.SkipWithError("the project was not read");
            return;
        }
        auto at = [&clock, &end](const char* text) {
            for (const auto& [stage, stamp] : clock.stages)
                if (stage.find(text) == 0)
                    return stamp;
            return end;
        };
        count(state, "bytes", start, at("Reading file"));
        count(state, "xml", at("Reading file"), at("Loading Settings"));
        count(state, "storepoints", at("Loading Storepoints"), at("Loading Layouts"));
        count(state, "rest", at("Loading Layouts"), end);
        count(state, "read", start, end);
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadProjectFile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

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

    std::vector<std::pair<int, Stamp>> steps;
    view->setUpdateObserver([&steps](int bit) { steps.push_back({bit, Stamp()}); });
    const wxString id = wxString::Format("A%d", int(state.range(0)) / 2);
    std::map<int, double> stepMs, stepCpuMs;
    Stamp start, updated, painted;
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
        start = Stamp();
        opened->GetCommandProcessor()->Submit(command);
        updated = Stamp();
        canvas->Refresh(false);
        canvas->Update();
        pump();
        painted = Stamp();
        state.SetIterationTime(msBetween(start.wall, painted.wall) / 1e3);
        // A step lasts until the next one starts, the last until the update
        // returns.
        stepMs.clear();
        stepCpuMs.clear();
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const Stamp& next = k + 1 < steps.size() ? steps[k + 1].second : updated;
            stepMs[steps[k].first] += msBetween(steps[k].second.wall, next.wall);
            stepCpuMs[steps[k].first] += next.cpu - steps[k].second.cpu;
        }
    }
    // The figures of the last edit.
    count(state, "update", start, updated);
    count(state, "paint", updated, painted);
    count(state, "edit", start, painted);
    for (const auto& [bit, ms] : stepMs) {
        state.counters[wxString::Format("step_0x%x_ms", bit).ToStdString()] = ms;
        state.counters[wxString::Format("step_0x%x_cpu_ms", bit).ToStdString()] = stepCpuMs[bit];
    }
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
