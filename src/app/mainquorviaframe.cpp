/*
 * Runs the shell around the project windows. Construction starts the spelling loader on its own
 * thread, then builds the status bar, toolbar and menus; destruction ends that thread before the
 * engine is freed. Commands arrive through the event table, and work such as importing or editing
 * options goes out through the hooks of QuorviaApp, with handlers that need the application object
 * or a hook checking for it first. The current view is not stored here but asked from the document
 * manager when needed. The spelling engine and its ready flag are atomics because the spelling
 * thread sets them.
 */
#include "app/mainquorviaframe.h"

#include <csignal>

#include <glog/logging.h>
#include <wx/accel.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/sysopt.h>
#include <wx/uri.h>
#include <wx/utils.h>

#include "app/commandids.h"
#include "app/embeddedgraphics.h"
#include "app/importtags.h"
#include "app/mainstatusbar.h"
#include "app/projectviewbase.h"
#include "app/quorviaapp.h"
#include "app/quorviastatusbar.h"
#include "app/spellcheckthread.h"
#include "app/startpage.h"
#include "base/notifier.h"
#include "command/projectviewupdatehints.h"

wxIMPLEMENT_CLASS(MainQuorviaFrame, wxDocMDIParentFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(MainQuorviaFrame, wxDocMDIParentFrame)
    EVT_MENU(cmd::Help, MainQuorviaFrame::onHelp)
    EVT_MENU(cmd::CheckForUpdates, MainQuorviaFrame::onCheckForUpdates)
    EVT_MENU(cmd::Website, MainQuorviaFrame::onWebsite)
    EVT_MENU(wxID_ABOUT, MainQuorviaFrame::onAbout)
    EVT_MENU(cmd::EditorOptions, MainQuorviaFrame::onEditorOptions)
    EVT_MENU_RANGE(cmd::ImportP3, cmd::ImportXer, MainQuorviaFrame::onImport)
    EVT_UPDATE_UI_RANGE(cmd::ImportP3, cmd::ImportXer, MainQuorviaFrame::onUpdateImport)
    EVT_MENU(cmd::ForceCrash, MainQuorviaFrame::onForceCrash)
    EVT_UPDATE_UI(cmd::Print, MainQuorviaFrame::onUnansweredTool)
    EVT_UPDATE_UI(cmd::Cut, MainQuorviaFrame::onUnansweredTool)
    EVT_UPDATE_UI(cmd::Copy, MainQuorviaFrame::onUnansweredTool)
    EVT_UPDATE_UI(cmd::Paste, MainQuorviaFrame::onUnansweredTool)
    EVT_UPDATE_UI(cmd::CpmCheck, MainQuorviaFrame::onUnansweredTool)
    EVT_UPDATE_UI_RANGE(cmd::ToolDrawActivity, cmd::ToolDrawImage, MainQuorviaFrame::onUnansweredTool)
    EVT_KEY_DOWN(MainQuorviaFrame::onKeyDown)
    EVT_LEAVE_WINDOW(MainQuorviaFrame::onLeaveWindow)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // The order must match the arrays in storedEditorOptions and applyEditorOptions, which pair
    // key and field by index: 0 is row1, 4 is buttons. A new key needs a place in both arrays and
    // a higher loop bound than 5.
    const char* const kEditorKeys[] = {"editor.row_1.visible", "editor.row_2.visible",
                                       "editor.row_3.visible", "editor.row_4.visible",
                                       "editor.buttons.visible"};

    // Turns a menu id into the kind of file to import. The event table binds the whole id range
    // from cmd::ImportP3 to cmd::ImportXer, so an id in it without a case here becomes None, which
    // disables the item and makes onImport return.
    importtag::Kind importKindOf(int command)
    {
        switch (command) {
            case cmd::ImportXer:
                return importtag::Xer;
            case cmd::ImportP3:
                return importtag::P3;
            case cmd::ImportSuretrak:
                return importtag::Suretrak;
            case cmd::ImportMsXml:
                return importtag::MsXml;
            case cmd::ImportMpx:
                return importtag::Mpx;
            case cmd::ImportCsv:
                return importtag::Csv;
            default:
                return importtag::None;
        }
    }

}  // namespace

MainQuorviaFrame::MainQuorviaFrame(wxDocManager* manager, wxFrame* parent, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDocMDIParentFrame(manager, parent, wxID_ANY, title, pos, size, style, "frame")
{
    // The thread starts before the toolbar exists, so spellingLoaded has to test toolbar_ before
    // using it.
    startSpellingThread();
    // Must be set before the toolbar is made: on Windows, 0 keeps the toolkit from remapping the
    // colours of its bitmaps.
    wxSystemOptions::SetOption("msw.remap", 0);
    CreateStatusBar(4, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    wxSystemOptions::SetOption("mac.listctrl.always_use_generic", 1);
    createToolbar();
    createMenus();
    // Needs the tools and menus made above. No project is open yet, so the project tools start
    // disabled.
    updateToolbar(nullptr);
    // F9 schedules the active project also where the toolkit hands the keys
    // to this frame (the project tabs, the frame itself) rather than to the
    // project window, whose own table holds F9 too. With no project open
    // nothing answers it.
    wxAcceleratorEntry scheduleNow(wxACCEL_NORMAL, WXK_F9, cmd::ScheduleNow);
    SetAcceleratorTable(wxAcceleratorTable(1, &scheduleNow));
}

MainQuorviaFrame::~MainQuorviaFrame()
{
    // The thread sets the engine through this frame, so it must have ended before its object and
    // the engine are deleted. The exchange leaves null behind, so spellingEngine() no longer hands
    // out the freed pointer.
    waitForSpellingThread();
    spellingThread_.reset();
    delete spellingEngine_.exchange(nullptr);
    setSpellingReady(false);
}

// Gathers the paths and the loader here and hands them to the thread. Without an application
// object both paths and the loader stay empty.
void MainQuorviaFrame::startSpellingThread()
{
    SpellingSetup setup;
    SpellCheckInitializeThread::Loader loader;
    if (QuorviaApp* app = quorviaAppIfAny()) {
        setup.dictionaryPath = app->getInstallationPath() + wxFILE_SEP_PATH + "dictionaries";
        setup.personalDictionaryPath =
            app->getUserDataDir() + wxFILE_SEP_PATH + ".wxSpellCheckerPersonalDictionary";
        loader = app->hooks().loadSpellingEngine;
    }
    setup.language = _("English (United States)");

    spellingThread_ = std::make_unique<SpellCheckInitializeThread>(this, setup, loader);
    // Run is tried only when Create succeeded. If either fails the program goes on without
    // spelling: no engine, flag false, and no thread object, so a later wait returns at once.
    if (spellingThread_->Create() != wxTHREAD_NO_ERROR ||
        spellingThread_->Run() != wxTHREAD_NO_ERROR) {
        LOG(ERROR) << "Could not initialize spellchecking interface";
        setSpellingEngine(nullptr);
        setSpellingReady(false);
        spellingThread_.reset();
    }
}

void MainQuorviaFrame::spellingLoaded()
{
    if (toolbar_)
        toolbar_->EnableTool(cmd::SpellCheck, spellingReady() && currentProjectView() != nullptr);
}

void MainQuorviaFrame::waitForSpellingThread()
{
    // Only a joinable thread may be waited for; a detached one deletes itself when it ends.
    if (spellingThread_ && !spellingThread_->IsDetached())
        spellingThread_->Wait();
}

// The toolkit calls this from CreateStatusBar. The field count given there is not passed on to the
// bar, and registering the bar lets mainStatusBar() find it.
wxStatusBar* MainQuorviaFrame::OnCreateStatusBar(int /*number*/, long style, wxWindowID id,
                                                 const wxString& name)
{
    auto* bar = new QuorviaStatusBar(this, id, style, name);
    setMainStatusBar(bar);
    // Menu and tool help texts would cover what the view writes there.
    SetStatusBarPane(-1);
    return bar;
}

ProjectViewBase* MainQuorviaFrame::currentProjectView() const
{
    wxDocManager* manager = GetDocumentManager();
    // A current view of another class also gives null, so callers treat it like having no project
    // open.
    return manager ? dynamic_cast<ProjectViewBase*>(manager->GetCurrentView()) : nullptr;
}

wxString MainQuorviaFrame::updateCheckAddress(const wxString& version)
{
    // The root ends with a slash and the path starts without one, so they join directly. Version
    // 2.1 ends the query with "version=2.1"; an empty version leaves it at "version=".
    return wxURI(wxString(kWebSiteRoot) + kUpdateCheckPath + version).BuildURI();
}

void MainQuorviaFrame::onHelp(wxCommandEvent&)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp();
}

void MainQuorviaFrame::onCheckForUpdates(wxCommandEvent&)
{
    const wxString version = quorviaAppIfAny() ? quorviaApp().getVersion() : wxString();
    wxLaunchDefaultBrowser(updateCheckAddress(version));
}

void MainQuorviaFrame::onWebsite(wxCommandEvent&)
{
    wxLaunchDefaultBrowser(kWebSiteRoot);
}

void MainQuorviaFrame::onAbout(wxCommandEvent&)
{
    QuorviaApp* app = quorviaAppIfAny();
    // The hook replaces the plain message box below, which shows just the title and version.
    if (app && app->hooks().showAbout) {
        app->hooks().showAbout(this);
        return;
    }
    const wxString version = app ? app->getVersion() : wxString();
    qrv::showMessage(QuorviaApp::title() + "\n" + version, QuorviaApp::title(),
                     wxOK | wxICON_INFORMATION);
}

EditorOptionValues MainQuorviaFrame::storedEditorOptions()
{
    EditorOptionValues values;
    QuorviaApp* app = quorviaAppIfAny();
    // Without an application object the caller gets the defaults of EditorOptionValues.
    if (!app)
        return values;
    bool* fields[] = {&values.row1, &values.row2, &values.row3, &values.row4, &values.buttons};
    for (int i = 0; i < 5; ++i)
        *fields[i] = app->isSettingOn(kEditorKeys[i]);
    return values;
}

void MainQuorviaFrame::applyEditorOptions(const EditorOptionValues& values,
                                          ProjectViewBase* current)
{
    QuorviaApp* app = quorviaAppIfAny();
    if (!app)
        return;
    const bool fields[] = {values.row1, values.row2, values.row3, values.row4, values.buttons};
    for (int i = 0; i < 5; ++i)
        app->setSetting(kEditorKeys[i], fields[i]);
    app->saveSettings();
    app->updateAllDocuments();
    if (current && current->GetFrame()) {
        wxWindow* window = current->GetFrame();
        // A size event with the unchanged size makes the window lay itself out again. It is
        // posted, not sent, so it is handled after this method has returned; wxPostEvent queues a
        // copy, so the local event may go out of scope.
        wxSizeEvent size(window->GetSize(), window->GetId());
        size.SetEventObject(window);
        wxPostEvent(window, size);
    }
}

void MainQuorviaFrame::onEditorOptions(wxCommandEvent&)
{
    QuorviaApp* app = quorviaAppIfAny();
    if (!app || !app->hooks().editEditorOptions)
        return;
    ProjectViewBase* current = currentProjectView();
    EditorOptionValues values = storedEditorOptions();
    // The hook gets the stored values to edit; when it returns false nothing is stored or
    // refreshed.
    if (app->hooks().editEditorOptions(this, values))
        applyEditorOptions(values, current);
}

void MainQuorviaFrame::onImport(wxCommandEvent& event)
{
    const importtag::Kind kind = importKindOf(event.GetId());
    if (kind == importtag::None)
        return;
    if (wxDocManager* manager = GetDocumentManager())
        createImportedDocument(*manager, ImportRequest{kind});
}

void MainQuorviaFrame::onUpdateImport(wxUpdateUIEvent& event)
{
    const importtag::Kind kind = importKindOf(event.GetId());
    QuorviaApp* app = quorviaAppIfAny();
    bool available = false;
    // A missing importAvailable hook counts as yes: with importProject set and no importAvailable,
    // each known kind is enabled. Without importProject none is.
    if (kind != importtag::None && app && app->hooks().importProject)
        available = !app->hooks().importAvailable || app->hooks().importAvailable(kind);
    event.Enable(available);
}

void MainQuorviaFrame::onForceCrash(wxCommandEvent&)
{
    LOG(ERROR) << "Forcing a crash on request";
    std::raise(SIGSEGV);
}

bool MainQuorviaFrame::TryBefore(wxEvent& event)
{
    // The document framework's close handler closes the documents and ends
    // the event, so the start page is hidden before any handler runs.
    if (event.GetEventType() == wxEVT_CLOSE_WINDOW && event.GetEventObject() == this) {
        if (QuorviaApp* app = quorviaAppIfAny())
            app->showStartPage(false);
    }
    return wxDocMDIParentFrame::TryBefore(event);
}

bool MainQuorviaFrame::cancelMouseAction()
{
    ProjectViewBase* view = currentProjectView();
    if (!view || !view->dropMouseAction())
        return false;
    if (wxDocument* document = view->GetDocument()) {
        ProjectViewUpdateHints hint(UpdateMask::ViewWindows);
        // The null sender means no view is left out, so the one that dropped the action repaints
        // too.
        document->UpdateAllViews(nullptr, &hint);
    }
    return true;
}

void MainQuorviaFrame::giveKeysHome()
{
    if (ProjectViewBase* view = currentProjectView()) {
        view->restoreKeysSoon();
        return;
    }
    QuorviaApp* app = quorviaAppIfAny();
    Dashboard* page = app ? app->startPage() : nullptr;
    if (!page)
        return;
    // The page has to be visible before it can be raised and take the focus, hence this order.
    app->showStartPage(true);
    page->Raise();
    page->SetFocus();
}

void MainQuorviaFrame::onKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        cancelMouseAction();
    // Skipped even for Escape, so other handlers still get the key whether or not an action was
    // dropped.
    event.Skip();
}

// The project tools whose commands a project view answers. The active view
// (or its document) decides their state when it answers the update event
// of the tool; when the event reaches the frame, no project window is open
// or the view does not serve that command yet, and the tool would do
// nothing.
void MainQuorviaFrame::onUnansweredTool(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

void MainQuorviaFrame::onLeaveWindow(wxMouseEvent& event)
{
    EmbeddedGraphics::showStandardCursor();
    event.Skip();
}
