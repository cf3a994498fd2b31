// Printing a generated project of 10,000 activities (about 2.5
// relationships each, in 200 layers) to a PDF file through the printout:
// planning the pages and drawing every page with the view's renderers.
// Reports the pages and the time per page; the floor is the same project
// cut to 100 activities, printed in the same run.
//
// Needs a display (run under xvfb-run).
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
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "platform/roots.h"
#include "print/quorviaprintout.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace {

// Runs printToPdf on generated projects inside a real application. main starts the toolkit and
// runs the benchmarks; the first call of harness() builds the one application they share, under a
// temporary home, and viewOf fills a new document in it for each run. Only the printing loop is
// timed, as the document is made before it and closed after it. pump handles queued events after
// either step, so that they don't wait until a later one.
void pump()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

struct Harness {
    wxString home;
    std::unique_ptr<QuorviaApp> app;
    qrv::RecordingNotifier notifier;
};

Harness& harness()
{
    // Built at the first call, which has to come after wxEntryStart, and shared from then on; main
    // ends the application itself while the toolkit is still up.
    static Harness* h = [] {
        auto* made = new Harness;
        made->home = wxFileName::CreateTempFileName("qvprintbench");
        // CreateTempFileName leaves an empty file behind to reserve the name, so it has to go
        // before a directory can take that name.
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
        // A fixed answer, so that a new document doesn't wait for a user.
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

// A view of a generated project of n activities, scheduled and organized.
ProjectView* viewOf(int n)
{
    Harness& h = harness();
    wxDocument* created = h.app->docManager()->CreateDocument(wxEmptyString, wxDOC_NEW);
    auto* document = wxDynamicCast(created, ProjectDocument);
    ActivityManager& schedule = *document->getProject()->activeLayout()->storepoint()->activityManager();
    schedule.deleteActivity("10");
    // Seeding with n gives the same network for a size in every run. With 200 layers, 10,000 tasks
    // make layers of 50, while 100 tasks make 100 layers of one.
    std::mt19937 random{uint32_t(n)};
    bench::fillLayeredNetwork(schedule, n, 200, random,
                              [&](Relationship& r, std::mt19937&) { schedule.relate(r, false); });
    auto* view = dynamic_cast<ProjectView*>(document->GetFirstView());
    view->resetSelection();
    view->updateViews(UpdateMask::RowsChanged | UpdateMask::Reschedule);
    pump();
    return view;
}

void printBench(benchmark::State& state)
{
    const int n = int(state.range(0));
    ProjectView* view = viewOf(n);
    const wxString file = harness().home + wxString::Format("/docs/print%d.pdf", n);
    int pages = 0;
    for (auto _ : state) {
        pages = printToPdf(*view, file);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    // The rate is pages over measured time, and kInvert turns it into seconds per page: 50 pages
    // in 2 iterations taking 10 s give 10 pages a second, reported as 0.1 s.
    state.counters["page_time"] =
        benchmark::Counter(double(pages) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Both modified flags are cleared first, so that closing the views has no changes to ask
    // about. The view must not be used after DeleteAllViews.
    view->GetDocument()->Modify(false);
    view->activeLayout()->setModified(false);
    view->GetDocument()->DeleteAllViews();
    pump();
}

// The fixed count keeps the library from calling printBench again with growing counts, each call
// building its document anew.
BENCHMARK(printBench)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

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
        // The application goes before its home directory is removed and before wxEntryCleanup
        // takes down the toolkit.
        h->app->OnExit();
        h->app.reset();
        wxFileName::Rmdir(h->home, wxPATH_RMDIR_RECURSIVE);
    }
    wxEntryCleanup();
    return 0;
}
