/*
 * Runs the application inside the test process, with the parts that would need a user or a real
 * home replaced. The constructor fixes the clock, lays out a temporary home, fills the hooks and
 * starts the application; newProject and open then work through its document manager, and the
 * destructor closes what they made and shuts the application down. wxWidgets puts off part of its
 * work to pending events and idle time, so the steps that open or close windows are followed by
 * pump.
 */
#include "projectviewfixture.h"

#include <wx/app.h>
#include <wx/filename.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/serializerfileaccess.h"
#include "app/startpage.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "model/storepoint.h"
#include "platform/roots.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace pvtest {

namespace {

const boost::gregorian::date kStart(2024, 3, 4);  // a Monday

}  // namespace

void pump()
{
    // One round can queue work for the next, such as the delayed deletion of a closed window. A
    // fixed count of three still ends if some handler keeps posting events. The true argument lets
    // a nested Yield return quietly rather than assert.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxTheApp->Yield(true);
    }
}

ViewShell::ViewShell() : ViewShell(Options{kStart, false}) {}

// A default-constructed gregorian date is not_a_date_time, which is special, so Options without a
// day fall back to kStart.
ViewShell::ViewShell(const Options& options)
    : clock_(boost::posix_time::ptime(options.today.is_special() ? kStart : options.today,
                                      boost::posix_time::hours(8))),
      scopedClock_(clock_),
      scopedNotifier_(notifier)
{
    qrv::PlatformRoots roots;
    roots.executablePath = home_.at("bin/quorvia");
    roots.documentsDir = home_.at("docs");
    roots.configHome = home_.at("config");
    roots.dataHome = home_.at("data");
    wxFileName::Mkdir(home_.at("bin"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(home_.at("docs"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    ShellHooks hooks;
    hooks.createView = []() -> ProjectViewBase* { return new ProjectView; };
    // Answers in place of a dialog. The project starts on kStart even where options.today sets the
    // clock to another day.
    hooks.askNewProject = [](wxWindow*) {
        return std::optional<NewProjectChoice>(NewProjectChoice{"View test", "", kStart, "5 Day"});
    };
    if (options.projectFiles)
        hooks.fileAccess = [](ProjectDocument& document) -> std::unique_ptr<ProjectFileAccess> {
            return std::make_unique<SerializerFileAccess>(document);
        };
    // Runs last, so a test can replace the hooks set above as well as add to them.
    if (options.moreHooks)
        options.moreHooks(hooks);
    app_ = std::make_unique<QuorviaApp>(roots, hooks);
    wxArrayString args;
    args.Add(roots.executablePath);
    for (const wxString& argument : options.arguments)
        args.Add(argument);
    app_->OnInit(args);
    pump();
}

void ViewShell::putStartPageAside()
{
    if (Dashboard* page = app_->startPage(); page && page->IsShown())
        page->Close();
    pump();
}

ViewShell::~ViewShell()
{
    // Nothing is saved: the documents close without asking.
    if (wxDocManager* docs = app_->docManager()) {
        // The layout has a modified flag of its own, so clearing the document's flag is not
        // enough.
        for (wxDocument* document : docs->GetDocumentsVector()) {
            document->Modify(false);
            if (auto* project = wxDynamicCast(document, ProjectDocument))
                if (LayoutData* layout = project->getProject()->activeLayout())
                    layout->setModified(false);
        }
        docs->CloseDocuments(true);
    }
    // The closed views and windows must be gone before the frame closes, and the frame before
    // OnExit.
    pump();
    if (MainQuorviaFrame* frame = app_->mainFrame())
        frame->Close(true);
    pump();
    app_->OnExit();
    app_.reset();
    pump();
}

ProjectDocument* ViewShell::open(const wxString& path)
{
    wxDocument* opened = app_->docManager()->CreateDocument(path, wxDOC_SILENT);
    pump();
    return wxDynamicCast(opened, ProjectDocument);
}

ProjectDocument* ViewShell::newProject(int activities)
{
    wxDocument* created = app_->docManager()->CreateDocument(wxEmptyString, wxDOC_NEW);
    auto* document = wxDynamicCast(created, ProjectDocument);
    if (!document)
        return nullptr;
    ActivityManager& schedule = scheduleOf(document);
    // Only the test's own activities.
    schedule.deleteActivity("10");
    Activity* previous = nullptr;
    for (int i = 1; i <= activities; ++i) {
        Activity values(wxString::Format("A%d", i), schedule::Day);
        // A1 takes 2 days, A4 takes 5, A5 is back at 1.
        const int days = 1 + (i % 5);
        values.setDuration({days, schedule::Day});
        values.setAtCompletionDuration({days, schedule::Day});
        schedule.addActivity(values);
        // The link needs the activity the schedule holds, not the local values, which end with
        // this pass.
        Activity* added = schedule.findActivity(values.getId());
        if (previous) {
            Relationship link(previous, added);
            link.setType(Relationship::FinishToStart);
            schedule.relate(link, false);
        }
        previous = added;
    }
    if (ProjectView* view = viewOf(document)) {
        // The schedule was changed directly, not through commands, so the view is brought up to
        // date by hand.
        view->resetSelection();
        view->updateViews(UpdateMask::RowsChanged | UpdateMask::Reschedule);
    }
    pump();
    return document;
}

// Null for a null document too, so a test can pass newProject's result straight in and check once.
ProjectView* ViewShell::viewOf(ProjectDocument* document)
{
    return document ? dynamic_cast<ProjectView*>(document->GetFirstView()) : nullptr;
}

// Needs a document with an active layout. Ask again after the layout or its storepoint changes.
ActivityManager& ViewShell::scheduleOf(ProjectDocument* document)
{
    return *document->getProject()->activeLayout()->storepoint()->activityManager();
}

}  // namespace pvtest
