#include "app/projectdocument.h"

#include <utility>

#include <glog/logging.h>
#include <wx/cmdproc.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/stopwatch.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <wx/app.h>

#include "app/defaultprojectcontent.h"
#include "app/importtags.h"
#include "app/loadprogress.h"
#include "app/mainquorviaframe.h"
#include "app/mainstatusbar.h"
#include "app/projectfileaccess.h"
#include "app/projectviewbase.h"
#include "app/quorviaapp.h"
#include "app/savefilechooser.h"
#include "base/clock.h"
#include "base/notifier.h"
#include "base/text.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"

wxIMPLEMENT_DYNAMIC_CLASS(ProjectDocument, wxDocument);

namespace {

const char kUnsupportedText[] =
    "The file you attempted to load was created as a now unsupported version of the file format. "
    "This file is only openable using an older version of this software. Sorry for any "
    "inconvience this may cause you.";
const char kTooNewText[] =
    "The file you attempted to load was created using a later version of this software and is "
    "unsupported by the the version you are currently using. Please upgrade your copy of this "
    "software if you'd like to be able to open this file.";
const char kOpenErrorText[] = "There were errors while attempting to open file";
const char kDeprecatedText[] =
    "The Project you have just loaded was created as a now deprecated version of the Project "
    "file format. This means that, while this file is still loadable, it most likely won't be "
    "in the future.  To remedy this, please resave the file and it will be saved as a recent "
    "version of the file format (just do a File|Save).";
const char kCheckingCloseText[] =
    "You are currently in CPM Checking mode. Changes made will be saved,\n"
    "but you won't be able to continue where you left off here if you close.\n"
    "Are you sure you want to close?";

// The history of one project. It counts the commands it is doing or
// undoing, so that whoever would submit a command from inside one (a
// selection change made by the command itself) can tell.
class ProjectCommandProcessor : public wxCommandProcessor {
public:
    explicit ProjectCommandProcessor(ProjectDocument& document) : document_(document) {}

    bool running() const { return depth_ > 0; }
    int& typingDepth() { return typing_; }

    // Every change to the project passes here, whichever window made it: a
    // command that is not itself the applying of typing first has the
    // typing of the project's panes applied (to the activities it was
    // typed for), so that its reload of the panes cannot drop it; when a
    // pane refuses its typing the command is not done, and the user is
    // told why.
    bool Submit(wxCommand* command, bool storeIt = true) override
    {
        if (command && depth_ == 0 && typing_ == 0 && !document_.keepPaneTyping()) {
            delete command;
            return false;
        }
        return wxCommandProcessor::Submit(command, storeIt);
    }

protected:
    bool DoCommand(wxCommand& command) override
    {
        const Running running(depth_);
        return wxCommandProcessor::DoCommand(command);
    }
    bool UndoCommand(wxCommand& command) override
    {
        const Running running(depth_);
        return wxCommandProcessor::UndoCommand(command);
    }

private:
    struct Running {
        explicit Running(int& depth) : depth_(depth) { ++depth_; }
        ~Running() { --depth_; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        int& depth_;
    };
    ProjectDocument& document_;
    int depth_ = 0;
    int typing_ = 0;
};

// The load's progress dialog. It keeps the program's other windows disabled
// while the file is read, and lets them go before the project window is
// made: the toolkit settles once, when a window is made, whether it can take
// the keyboard focus and whether it is sensitive, and a window made inside
// a disabled frame keeps neither.
class LoadingDialog : public wxProgressDialog {
public:
    using wxProgressDialog::wxProgressDialog;
    void releaseOtherWindows() { ReenableOtherWindows(); }
};

}  // namespace

ProjectDocument::ProjectDocument() : project_(std::make_unique<ProjectData>())
{
    if (wxTheApp)
        wxTheApp->Bind(wxEVT_IDLE, &ProjectDocument::onIdle, this);
}

ProjectDocument::~ProjectDocument()
{
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &ProjectDocument::onIdle, this);
    // The framework would delete the undo history after the project; its
    // commands refer to the project's activities, so they go first.
    delete GetCommandProcessor();
    SetCommandProcessor(nullptr);
}

wxCommandProcessor* ProjectDocument::OnCreateCommandProcessor()
{
    return new ProjectCommandProcessor(*this);
}

ProjectDocument::ApplyingTyping::ApplyingTyping(wxDocument* document)
{
    auto* history = document
                        ? dynamic_cast<ProjectCommandProcessor*>(document->GetCommandProcessor())
                        : nullptr;
    if (history)
        depth_ = &history->typingDepth();
    if (depth_)
        ++*depth_;
}

ProjectDocument::ApplyingTyping::~ApplyingTyping()
{
    if (depth_)
        --*depth_;
}

bool ProjectDocument::keepPaneTyping()
{
    for (wxView* view : GetViewsVector())
        if (auto* project = dynamic_cast<ProjectViewBase*>(view);
            project && !project->keepPaneTyping())
            return false;
    return true;
}

bool ProjectDocument::commandRunning() const
{
    const auto* history = dynamic_cast<const ProjectCommandProcessor*>(GetCommandProcessor());
    return history && history->running();
}

wxString ProjectDocument::caption(const wxString& fallback)
{
    const wxString name = QuorviaApp::title();
    return name.empty() ? fallback : name;
}

wxString ProjectDocument::projectTitle() const
{
    return project_->title();
}

ProjectFileAccess* ProjectDocument::fileAccess()
{
    if (!fileAccessMade_) {
        fileAccessMade_ = true;
        QuorviaApp* app = quorviaAppIfAny();
        if (app && app->hooks().fileAccess)
            fileAccess_ = app->hooks().fileAccess(*this);
    }
    return fileAccess_.get();
}

bool ProjectDocument::OnOpenDocument(const wxString& path)
{
    wxStopWatch watch;
    if (!OnSaveModified())
        return false;

    LoadingDialog dialog(_("Loading Project"), _("Loading ..."), DialogLoadProgress::kLoadSteps,
                         wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                         wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    dialog.SetSize(250, -1, -1, -1, wxSIZE_USE_EXISTING);
    dialog.Centre(wxBOTH);
    DialogLoadProgress progress(dialog);
    progress.step(wxEmptyString);

    const wxString messageCaption = caption(_("File error"));
    ProjectFileAccess* file = fileAccess();
    std::unique_ptr<ProjectData> loaded = file ? file->load(path, progress) : nullptr;
    if (!loaded) {
        wxString text = kOpenErrorText;
        if (file && file->unsupportedVersion())
            text = kUnsupportedText;
        else if (file && file->tooNewVersion())
            text = kTooNewText;
        // The reader's own reason: what is wrong with the file (truncated,
        // not a project file, a damaged version, damaged parts) or which
        // version it has, so that the user knows what to look for.
        if (file && !file->loadError().empty())
            text << "\n\n" << file->loadError();
        qrv::showMessage(text, messageCaption, wxOK | wxICON_WARNING);
        // The message and the progress window took the keys with them:
        // they go back to the project the user was in, or to the start page
        // when none is open.
        if (wxTheApp)
            wxTheApp->CallAfter([] {
                if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
                    app->mainFrame()->giveKeysHome();
            });
        return false;
    }
    adoptProject(std::move(loaded));
    const bool deprecated = file->deprecatedVersion();
    if (deprecated)
        qrv::showMessage(kDeprecatedText, messageCaption, wxOK | wxICON_WARNING);

    progress.step("Reading Storepoints");
    prepareLoadedLayout();

    dialog.releaseOtherWindows();
    if (!GetDocumentTemplate() || !GetDocumentTemplate()->CreateView(this, createFlags_))
        return false;
    // What opening did to the layout (its missing bar styles made, the view
    // taking it up) is the program's, not a change to save: the title the
    // file name brings shows none.
    if (LayoutData* layout = project_->activeLayout())
        layout->setModified(false);
    layoutChangeNoted_ = false;
    SetFilename(path, true);
    Modify(deprecated);
    SetDocumentSaved(true);

    progress.step("Updating view ...");
    ProjectViewUpdateHints hint(UpdateMask::RowsChanged);
    UpdateAllViews(nullptr, &hint);
    LOG(INFO) << "Time to load project: " << watch.Time() << "ms";
    return true;
}

bool ProjectDocument::OnSaveDocument(const wxString& path)
{
    if (path.empty())
        return false;
    const wxString messageCaption = caption(_("File error"));
    ProjectFileAccess* file = fileAccess();
    if (file && file->save(*project_, path)) {
        // Saved is what the file holds; typing not applied yet, were there
        // any, is not in it and stays. The layouts' flags were cleared by
        // writing them: a later change of the layout is noted afresh.
        layoutChangeNoted_ = false;
        wxDocument::Modify(false);
        SetFilename(path, false);
        SetDocumentSaved(true);
        return true;
    }
    qrv::showMessage(_("Sorry, could not save file."), messageCaption, wxOK | wxICON_WARNING);
    return false;
}

bool ProjectDocument::IsModified() const
{
    if (wxDocument::IsModified() || (activeLayoutChanged() && !layoutChangeNoted_))
        return true;
    for (wxView* view : GetViewsVector())
        if (auto* project = dynamic_cast<ProjectViewBase*>(view); project && project->holdsTyping())
            return true;
    return false;
}

void ProjectDocument::Modify(bool modified)
{
    if (!modified) {
        dropViewsTyping();
        // Unchanged is unchanged in the layout too: its flag would mark the
        // project again at the next idle time, and a later change of it
        // would not be noted afresh.
        if (LayoutData* layout = project_ ? project_->activeLayout() : nullptr)
            layout->setModified(false);
        layoutChangeNoted_ = false;
    }
    wxDocument::Modify(modified);
}

void ProjectDocument::noteLayoutChange()
{
    // The document's own flag carries it from here, as closing takes it
    // in: the title shows it, a save that fails keeps it (writing the
    // layout clears the layout's flag), and No drops it with the rest.
    if (!activeLayoutChanged() || layoutChangeNoted_)
        return;
    layoutChangeNoted_ = true;
    if (!wxDocument::IsModified())
        wxDocument::Modify(true);
}

void ProjectDocument::onIdle(wxIdleEvent& event)
{
    event.Skip();
    noteLayoutChange();
}

bool ProjectDocument::keepViewsTyping()
{
    for (wxView* view : GetViewsVector())
        if (auto* project = dynamic_cast<ProjectViewBase*>(view); project && !project->keepTyping())
            return false;
    return true;
}

void ProjectDocument::dropViewsTyping()
{
    for (wxView* view : GetViewsVector())
        if (auto* project = dynamic_cast<ProjectViewBase*>(view); project && project->holdsTyping())
            project->dropTyping();
}

bool ProjectDocument::Save()
{
    // The file holds what the user sees typed, or nothing is written.
    if (!keepViewsTyping())
        return false;
    noteLayoutChange();
    return wxDocument::Save();
}

bool ProjectDocument::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate)
        return false;
    // Before the name is asked for: typing a field refuses stops the save.
    if (!keepViewsTyping())
        return false;
    const wxString filter = docTemplate->GetDescription() + " (" + docTemplate->GetFileFilter() +
                            ")|" + docTemplate->GetFileFilter();
    wxString folder = docTemplate->GetDirectory();
    if (folder.empty())
        folder = wxPathOnly(GetFilename());
    if (folder.empty() && GetDocumentManager())
        folder = GetDocumentManager()->GetLastDirectory();
    // A name typed without an extension gets the project's, so that Open
    // and Recent Projects find the file again; one with another extension
    // is kept as typed. A project under the completed name is not replaced
    // without a question.
    const std::optional<wxString> chosen =
        chooseFileToWrite({GetDocumentWindow(), _("Save As"), folder,
                           wxFileNameFromPath(GetFilename()), filter,
                           docTemplate->GetDefaultExtension()});
    if (!chosen)
        return false;
    const wxString& path = *chosen;
    noteLayoutChange();
    if (!OnSaveDocument(path))
        return false;
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    if (docTemplate->FileMatchesTemplate(path) && GetDocumentManager())
        GetDocumentManager()->AddFileToHistory(path);
    return true;
}

bool ProjectDocument::OnSaveModified()
{
    if (!IsModified())
        return true;
    const wxString question =
        wxString::Format(_("Do you want to save changes to document %s?"), GetUserReadableName());
    switch (
        qrv::showMessage(question, caption(_("Warning")), wxYES_NO | wxCANCEL | wxICON_QUESTION)) {
        case wxNO:
            // Not saved: what is typed goes with the other changes.
            Modify(false);
            return true;
        case wxYES:
            return Save();
        case wxCANCEL:
            layoutChangeNoted_ = false;
            return false;
        default:
            return true;
    }
}

bool ProjectDocument::Close()
{
    if (!closeConfirmed_) {
        closeConfirmed_ = true;
        auto* view = dynamic_cast<ProjectViewBase*>(GetFirstView());
        // Only Yes closes: Escape or the window's close box answer Cancel,
        // which keeps the project open as No does.
        if (view && view->isCheckingMode() &&
            qrv::showMessage(kCheckingCloseText, "ZAV Ivizozi", wxYES_NO) != wxYES) {
            closeConfirmed_ = false;
            return false;
        }
    }
    if (activeLayoutChanged() && !layoutChangeNoted_)
        Modify(true);
    layoutChangeNoted_ = true;
    return wxDocument::Close();
}

bool ProjectDocument::OnCloseDocument()
{
    if (!wxDocument::OnCloseDocument())
        return false;
    if (!insideNewDocument_) {
        if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
            app->mainFrame()->updateToolbar(nullptr);
        clearMainStatusBar();
    }
    return true;
}

bool ProjectDocument::OnNewDocument()
{
    insideNewDocument_ = true;
    const bool result = wxDocument::OnNewDocument();
    insideNewDocument_ = false;
    return result;
}

bool ProjectDocument::OnCreate(const wxString& path, long flags)
{
    QuorviaApp* app = quorviaAppIfAny();
    if (app)
        app->showStartPage(false);
    createFlags_ = flags;

    if (importRequest_) {
        const ImportRequest request = *importRequest_;
        importRequest_.reset();
        return importProject(request.kind);
    }
    if (!path.empty())
        return true;  // a project file, read by OnOpenDocument

    std::optional<NewProjectChoice> choice;
    if (app && app->hooks().askNewProject) {
        choice = app->hooks().askNewProject(app->mainFrame());
    } else {
        choice = NewProjectChoice{wxEmptyString, wxEmptyString, qrv::today(), "5 Day"};
    }
    if (!choice)
        return false;
    return createNewProject(*choice);
}

bool ProjectDocument::createViewAndRefresh(int mask)
{
    wxView* view =
        GetDocumentTemplate() ? GetDocumentTemplate()->CreateView(this, createFlags_) : nullptr;
    if (!view)
        return false;
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->mainFrame())
        app->mainFrame()->updateToolbar(dynamic_cast<ProjectViewBase*>(view));
    ProjectViewUpdateHints hint(mask);
    UpdateAllViews(nullptr, &hint);
    // What making the project and its view did to the layout is the
    // program's, as it is when a file is opened: no change to save.
    if (LayoutData* layout = project_->activeLayout())
        layout->setModified(false);
    layoutChangeNoted_ = false;
    return true;
}

bool ProjectDocument::createNewProject(const NewProjectChoice& choice)
{
    ProjectData& project = *project_;
    project.setTitle(choice.title);
    project.setDescription(choice.description);
    project.setBaseUnit(schedule::Day);

    const StorepointPtr storepoint = project.createStorepoint("Storepoint 1", true);
    ActivityManager& schedule = *storepoint->activityManager();
    if (auto calendar = schedule.findCalendar(std::string(choice.calendarName.utf8_str())))
        schedule.setDefaultCalendar(calendar);
    const boost::posix_time::ptime start(choice.start);
    storepoint->setProjectStart(start);
    storepoint->dataDate = start;
    storepoint->proposedDataDate = start;

    LayoutData& layout = *project.activeLayout();
    layout.addMissingDefaultBars();
    createDefaultProjectContent(*storepoint, project.baseUnit());

    // Every code gets an option, but a fresh project groups by none of them.
    layout.syncCodeOptions();
    std::vector<CodeOption> options = layout.codeOptions();
    for (CodeOption& option : options)
        option.hide();
    layout.setCodeOptions(options);
    layout.syncCodeOptions();
    // Nothing the user changed: closing an untouched new project asks
    // nothing about its layout.
    layout.setModified(false);

    // Shown scheduled, whether or not the view schedules automatically: the
    // starter activity's dates are the computed ones from the start.
    return createViewAndRefresh(UpdateMask::LogicChanged | UpdateMask::Reschedule);
}

bool ProjectDocument::importProject(importtag::Kind kind)
{
    QuorviaApp* app = quorviaAppIfAny();
    if (kind == importtag::None || !app || !app->hooks().importProject)
        return false;
    // The imported file brings its own calendars.
    project_->createStorepoint("Storepoint 1", false);
    project_->activeLayout()->addMissingDefaultBars();
    const ImportOutcome outcome = app->hooks().importProject(*this, kind);
    if (!outcome.succeeded)
        return false;
    int mask = UpdateMask::RowsChanged;
    if (outcome.scheduleAfter)
        mask |= UpdateMask::Reschedule;
    return createViewAndRefresh(mask);
}

// A file is read into a project of its own and takes the document's place
// only once it read whole, so a file that fails leaves the open project as
// it was; the one it replaces lives on while views may still point into it.
void ProjectDocument::adoptProject(std::unique_ptr<ProjectData> loaded)
{
    if (GetViews().empty())
        project_ = std::move(loaded);
    else
        replacedProjects_.push_back(std::exchange(project_, std::move(loaded)));
}

bool ProjectDocument::activeLayoutChanged() const
{
    // Until the project is shown its layout is the program's making (a
    // layout counts as changed from its construction): only what changes it
    // afterwards is the user's.
    if (GetViews().empty())
        return false;
    const LayoutData* layout = project_->activeLayout();
    return layout && layout->isModified();
}

void ProjectDocument::prepareLoadedLayout()
{
    LayoutData* layout = project_->activeLayout();
    if (!layout)
        return;
    layout->addMissingDefaultBars();
    layout->syncComparisonBars();
}

bool ProjectDocument::exportProject(unsigned format)
{
    QuorviaApp* app = quorviaAppIfAny();
    return app && app->hooks().exportProject && app->hooks().exportProject(*this, format);
}

bool ProjectDocument::canExport(unsigned format)
{
    QuorviaApp* app = quorviaAppIfAny();
    return app && app->hooks().exportAvailable && app->hooks().exportAvailable(format);
}
