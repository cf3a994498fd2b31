/*
 * Builds a running program around a temporary home and a fixed clock, drives it through its
 * document manager and menu events, and takes it down again. The constructor fills in paths and
 * hooks, creates the app and calls its OnInit directly. As no main loop is started here, the
 * methods call pump() after an action so that queued events take effect before they return. A
 * modal dialog blocks the call that opens it, so its script has to exist before that call.
 */
#include "dialogfixture.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/serializerfileaccess.h"
#include "app/startpage.h"
#include "dialogs/dialoghooks.h"
#include "dialogs/newproject.h"
#include "dialogs/spellingengine.h"
#include "layout/layoutdata.h"
#include "model/timeconvert.h"
#include "platform/roots.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace dialogtest {

const boost::gregorian::date kToday(2024, 3, 4);

// Has the shape of the constructor's `moreHooks`, so a test can pass it there directly.
void realFiles(ShellHooks& hooks)
{
    hooks.fileAccess = [](ProjectDocument& document) -> std::unique_ptr<ProjectFileAccess> {
        return std::make_unique<SerializerFileAccess>(document);
    };
}

void pump()
{
    // Handling one event can queue another, hence several rounds. Yield(true) returns quietly when
    // a yield is already under way.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxTheApp->Yield(true);
    }
}

// The handlers run before this returns, including any modal dialog they open.
void sendMenu(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

bool saveOffered(ProjectView& view)
{
    wxWindow* frame = view.getFrameWindow();
    if (!frame)
        return false;
    wxUpdateUIEvent event(wxID_SAVE);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    // GetSetEnabled() is false when no handler gave an answer, so an unhandled update counts as
    // not offered.
    return event.GetSetEnabled() && event.GetEnabled();
}

bool showsChanged(ProjectView& view)
{
    wxWindow* frame = view.getFrameWindow();
    return frame && frame->GetLabel().EndsWith("*");
}

DialogShell::DialogShell(boost::gregorian::date today) : DialogShell(today, {})
{
}

// The clock and notifier are in force before the app is built, so start-up already sees 08:00 on
// `today`.
DialogShell::DialogShell(boost::gregorian::date today,
                         const std::function<void(ShellHooks&)>& moreHooks,
                         const wxString& installation)
    : clock_(boost::posix_time::ptime(today, boost::posix_time::hours(8))),
      scopedClock_(clock_),
      scopedNotifier_(notifier)
{
    qrv::PlatformRoots roots;
    roots.executablePath = home_.at("bin/quorvia");
    roots.documentsDir = home_.at("docs");
    roots.configHome = home_.at("config");
    roots.dataHome = home_.at("data");
    roots.installDataDir = installation;
    wxFileName::Mkdir(home_.at("bin"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(home_.at("docs"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    ShellHooks hooks;
    hooks.createView = []() -> ProjectViewBase* { return new ProjectView; };
    installDialogHooks(hooks);
    // Runs last so that a test's hooks can replace those set above.
    if (moreHooks)
        moreHooks(hooks);
    app_ = std::make_unique<QuorviaApp>(roots, hooks);
    wxArrayString args;
    args.Add(roots.executablePath);
    app_->OnInit(args);
    pump();
}

void DialogShell::putStartPageAside()
{
    if (Dashboard* page = app_->startPage(); page && page->IsShown())
        page->Close();
    pump();
}

// The order matters: documents close first, then the main frame, then OnExit. The pump after each
// close lets wx carry out its deferred window deletions while the app still exists.
DialogShell::~DialogShell()
{
    // Nothing is saved: the documents close without asking.
    if (wxDocManager* docs = app_->docManager()) {
        for (wxDocument* document : docs->GetDocumentsVector()) {
            document->Modify(false);
            // The active layout has a modified flag of its own, which clearing the document's flag
            // is not relied on to reset.
            if (auto* project = wxDynamicCast(document, ProjectDocument))
                if (LayoutData* layout = project->getProject()->activeLayout())
                    layout->setModified(false);
        }
        docs->CloseDocuments(true);
    }
    pump();
    if (MainQuorviaFrame* frame = app_->mainFrame())
        frame->Close(true);
    pump();
    app_->OnExit();
    app_.reset();
    pump();
}

ProjectDocument* DialogShell::newProject(const NewProjectChoice& choice)
{
    // In place before CreateNewDocument(), which shows the dialog and returns only once it is
    // answered.
    qvtest::ModalScript script({[choice](wxDialog& dialog) {
        auto& form = dynamic_cast<NewProject&>(dialog);
        form.titleControl()->SetValue(choice.title);
        form.descriptionControl()->SetValue(choice.description);
        form.startControl()->SetValue(toWxDateTime(boost::posix_time::ptime(choice.start)));
        form.calendarControl()->SetStringSelection(choice.calendarName);
        qvtest::pressButton(form, wxID_OK);
    }});
    app_->docManager()->CreateNewDocument();
    pump();
    // Null if another project was already open, since two documents are then listed.
    return onlyDocument();
}

ProjectDocument* DialogShell::onlyDocument() const
{
    const auto documents = app_->docManager()->GetDocumentsVector();
    return documents.size() == 1 ? wxDynamicCast(documents[0], ProjectDocument) : nullptr;
}

ProjectDocument* DialogShell::openSample()
{
    wxDocument* opened = app_->docManager()->CreateDocument(
        QV_SAMPLES_DIR "/riverside-clinic.qvx", wxDOC_SILENT);
    pump();
    return wxDynamicCast(opened, ProjectDocument);
}

DialogSpellingEngine* DialogShell::installSpelling(const wxString& personalPath)
{
    SpellingSetup setup;
    setup.dictionaryPath = "/nonexistent/dictionaries";
    setup.language = "English (United States)";
    setup.personalDictionaryPath = personalPath;
    bool ready = false;
    // release() gives up ownership here and the frame receives the engine below, even when `ready`
    // is false and the caller gets null.
    DialogSpellingEngine* engine = loadSpellingEngine(setup, ready).release();
    MainQuorviaFrame* frame = app_->mainFrame();
    frame->setSpellingEngine(engine);
    frame->setSpellingReady(ready);
    return ready ? engine : nullptr;
}

ProjectView* DialogShell::viewOf(ProjectDocument* document)
{
    return document ? dynamic_cast<ProjectView*>(document->GetFirstView()) : nullptr;
}

// Needs an open project with an active layout showing a storepoint; nothing here checks for null.
Storepoint& DialogShell::storepointOf(ProjectDocument* document)
{
    return *document->getProject()->activeLayout()->storepoint();
}

}  // namespace dialogtest
