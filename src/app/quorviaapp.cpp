#include "app/quorviaapp.h"

#include <unistd.h>

#include <glib.h>
#include <glog/logging.h>
#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "app/crashreport.h"
#include "app/crashreportdlg.h"
#include "app/embeddedgraphics.h"
#include "app/mainquorviaframe.h"
#include "app/projectdoctemplate.h"
#include "app/projectdocument.h"
#include "app/startpage.h"
#include "base/logging.h"
#include "base/notifier.h"
#include "base/text.h"
#include "layout/builtinlogo.h"
#include "platform/fatalsignal.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/registrykey.h"
#include "platform/version.h"
#include "widgets/textfilterkeys.h"
#include "widgets/windowfit.h"

namespace {

QuorviaApp* gApp = nullptr;

}  // namespace

// Sees every event before it is handled, and remembers the first press of
// a mouse button or a key: the user's first act.
class QuorviaApp::FirstInputWatch : public wxEventFilter {
public:
    FirstInputWatch() { wxEvtHandler::AddFilter(this); }
    ~FirstInputWatch() override { wxEvtHandler::RemoveFilter(this); }
    FirstInputWatch(const FirstInputWatch&) = delete;
    FirstInputWatch& operator=(const FirstInputWatch&) = delete;

    bool seen() const { return seen_; }
    // An act the program saw no event of: a press on the window manager's
    // frame, or one still on its way.
    void note() { seen_ = true; }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN ||
            type == wxEVT_KEY_DOWN)
            seen_ = true;
        return Event_Skip;
    }

private:
    bool seen_ = false;
};

QuorviaApp& quorviaApp()
{
    CHECK(gApp) << "no application object";
    return *gApp;
}

QuorviaApp* quorviaAppIfAny()
{
    return gApp;
}

QuorviaApp::QuorviaApp(qrv::PlatformRoots roots, ShellHooks hooks)
    : roots_(std::move(roots)),
      hooks_(std::move(hooks)),
      screenFit_(std::make_unique<ScreenFitWatch>()),
      textFilterKeys_(std::make_unique<TextFilterKeys>())
{
    CHECK(!gApp) << "a second application object";
    gApp = this;
}

QuorviaApp::~QuorviaApp()
{
    gApp = nullptr;
}

wxString QuorviaApp::title()
{
    return wxString::FromUTF8(qrv::kApplicationName);
}

bool QuorviaApp::OnInit(const wxArrayString& args)
{
    // A fatal signal from here on leaves a report for the next start.
    const wxString userDataDir = qrv::userDataDirIn(roots_.dataHome);
    qrv::armFatalSignalReport(qrv::toUtf8(CrashReport::pendingReportPath(userDataDir)),
                              CrashReport::pendingReportHeader(getVersion()));
    // The logs go to a folder of this user's own, so that a crash report
    // sends nobody else's.
    logDir_ = qrv::userLogDirOf(userDataDir);
    qrv::makePrivateDir(logDir_);
    const std::string program = args.empty() ? std::string("quorvia") : qrv::toUtf8(args[0]);
    qrv::initLogging(program.c_str(), qrv::LogTarget::Files, qrv::toUtf8(logDir_));
    LOG(INFO) << "Begin application initialization";

    initNames();
    initPaths();
    loadSettings();
    drawingResources_ = std::make_unique<DrawingResources>();
    createBarStyleCatalogue();
    preloadEmbeddedGraphics();
    config_ = qrv::openRecentFilesConfig(roots_.configHome);
    createDocManager();
    createMainFrame();
    docManager_->FileHistoryLoad(*config_);
    offerPendingCrashReport();
    createStartPage();

    if (args.size() < 2)
        showStartPageInFront();
    else
        docManager_->CreateDocument(args[1], wxDOC_SILENT);

    LOG(INFO) << "Finished application initialization";
    return true;
}

void QuorviaApp::initNames()
{
    const wxString name = title();
    const wxString vendor = wxString::FromUTF8(qrv::kVendorName);
    LOG(INFO) << "Setting application name to '" << qrv::toUtf8(name) << "'";
    if (wxTheApp)
        wxTheApp->SetAppName(name);
    LOG(INFO) << "Setting vendor name to '" << qrv::toUtf8(vendor) << "'";
    if (wxTheApp)
        wxTheApp->SetVendorName(vendor);
}

void QuorviaApp::initPaths()
{
    paths_ = qrv::settlePaths(roots_);
}

void QuorviaApp::loadSettings()
{
    settings_.load(paths_.userDataDir);
}

void QuorviaApp::createBarStyleCatalogue()
{
    barStyleCatalogue_ = &defaultBarStyles();
}

void QuorviaApp::preloadEmbeddedGraphics()
{
    LOG(INFO) << "Preloading embedded graphics";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        ::wxInitAllImageHandlers();
    registerEmbeddedGraphics();
    // Page layouts take it for their second logo and every printed footer
    // shows it from there.
    const wxBitmap& logo = EmbeddedGraphics::getBitmap("quorvia_logo_white_png");
    registerBuiltInLogo(logo.IsOk() ? logo.ConvertToImage() : wxImage());
}

wxIconBundle QuorviaApp::applicationIcons()
{
    wxIconBundle icons;
    for (const char* name : {"quorvia_icon_16_png", "quorvia_icon_32_png", "quorvia_icon_48_png"}) {
        wxIcon icon;
        icon.CopyFromBitmap(EmbeddedGraphics::getBitmap(name));
        if (icon.IsOk())
            icons.AddIcon(icon);
    }
    return icons;
}

void QuorviaApp::createDocManager()
{
    // Initialised once, here: the constructor's own initialisation would make
    // a second file history and lose the first.
    docManager_ = std::make_unique<wxDocManager>(0, false);
    docManager_->Initialize();
    if (!paths_.schedulesPath.empty() && wxFileName::DirExists(paths_.schedulesPath))
        docManager_->SetLastDirectory(paths_.schedulesPath);

    // The manager owns its templates.
    auto* projectTemplate =
        new ProjectDocTemplate(docManager_.get(), _("Quorvia Project (XML)"), "*.qvx",
                               wxEmptyString, "qvx", "Quorvia Project Doc", "Quorvia Project View",
                               CLASSINFO(ProjectDocument), wxTEMPLATE_VISIBLE);
    projectTemplate->setViewFactory(hooks_.createView);

    help_ = std::make_unique<wxHtmlHelpController>();
    // A missing manual is reported when help is asked for, not at start-up.
    wxLogNull quiet;
    helpLoaded_ = help_->Initialize(paths_.installationPath + "/help/manual");
}

void QuorviaApp::createMainFrame()
{
    auto* frame = new MainQuorviaFrame(docManager_.get(), nullptr, title(), wxDefaultPosition,
                                       wxSize(kMainFrameWidth, kMainFrameHeight),
                                       wxDEFAULT_FRAME_STYLE | wxMAXIMIZE);
    mainFrame_ = frame;
    if (wxTheApp)
        wxTheApp->SetTopWindow(frame);
    frame->Centre(wxBOTH);
    // The program's own icon; the document picture is for projects.
    const wxIconBundle icons = applicationIcons();
    if (!icons.IsEmpty())
        frame->SetIcons(icons);
    frame->Centre(wxBOTH);
    frame->Show();
}

void QuorviaApp::createStartPage()
{
    if (!mainFrame_)
        return;
    const UpdateCheckConfig update =
        UpdateCheckConfig::fromSettings(settings_, qrv::toUtf8(getVersion()));
    startPage_ = new Dashboard(mainFrame_.get(), docManager_.get(), update, 10000, _("Dashboard"),
                               wxDefaultPosition, wxSize(400, 300),
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
}

int QuorviaApp::OnExit()
{
    if (docManager_ && config_)
        docManager_->FileHistorySave(*config_);
    config_.reset();
    docManager_.reset();
    if (hooks_.resetMouseAction)
        hooks_.resetMouseAction();
    help_.reset();
    qrv::disarmFatalSignalReport();
    return 0;
}

void QuorviaApp::offerPendingCrashReport()
{
    std::optional<CrashReport> report = CrashReport::loadPending(
        paths_.userDataDir, logDir_, static_cast<long>(::getpid()), getVersion());
    if (!report)
        return;
    // The user is told of the crash even when the report cannot be sent.
    const CrashReportConfig config = CrashReportConfig::fromSettings(settings_);
    if (!config.enabled())
        LOG(WARNING) << "The last run ended in a crash; no report host is configured, so the "
                        "report cannot be sent";
    CrashReportDlg dialog(
        mainFrame(), report->files(), config.enabled(), 10000, _("Fatal Error"), wxDefaultPosition,
        wxSize(400, 300),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    const bool send = dialog.ShowModal() == wxID_OK && config.enabled();
    // Offered once whatever the answer, so that a report that cannot be
    // sent is not offered at every start; but only once the user has seen
    // it, so that a start that dies before keeps it for the next.
    {
        wxLogNull quiet;
        wxRemoveFile(CrashReport::pendingReportPath(paths_.userDataDir));
    }
    if (!send)
        return;
    report->addUserNotes(dialog.notes());
    bool sent = false;
    {
        wxBusyCursor busy;
        sent = uploadCrashReport(config, CrashReport::kZipName, report->zip(),
                                 qrv::toUtf8(title()) + "/" + qrv::toUtf8(getVersion()));
    }
    if (sent)
        qrv::showMessage("Thank you for your report!", "Report sent", wxOK);
    else
        qrv::showMessage("There was an error submitting the report.", "Report failed", wxOK);
}

wxString QuorviaApp::getVersion() const
{
    return qrv::versionText();
}

MainQuorviaFrame* QuorviaApp::mainFrame() const
{
    return static_cast<MainQuorviaFrame*>(mainFrame_.get());
}

Dashboard* QuorviaApp::startPage() const
{
    return static_cast<Dashboard*>(startPage_.get());
}

void QuorviaApp::showStartPage(bool show)
{
    Dashboard* page = startPage();
    if (!page)
        return;
    if (show)
        page->refreshRecentProjects();
    page->Show(show);
}

// The window manager maps the maximised main frame in its own time, often
// after the start page that was shown right behind it; mapped last, the
// frame would cover the page and take the keyboard, and the user would
// meet an empty window. So when the desktop makes the frame the active
// window, the page is brought over it and given the keyboard. The desktop
// may do that more than once as it maps and maximises the frame; it is
// done each time until the user first clicks or types, after which the
// window the user chose stays in front.
bool QuorviaApp::userYetToAct()
{
    const QuorviaApp* app = quorviaAppIfAny();
    return app && app->firstInput_ && !app->firstInput_->seen();
}

void QuorviaApp::showStartPageInFront()
{
    showStartPage(true);
    MainQuorviaFrame* frame = mainFrame();
    if (!frame)
        return;
    firstInput_ = std::make_unique<FirstInputWatch>();
    if (Dashboard* page = startPage())
        page->comeToFront(&QuorviaApp::userYetToAct);
    frame->Bind(wxEVT_ACTIVATE, [](wxActivateEvent& event) {
        event.Skip();
        if (!event.GetActive() || !userYetToAct())
            return;
        // After the desktop has finished activating the frame; the
        // application may be gone by then. A click that activated the frame
        // is the user's choice too, but its press comes after the
        // activation, and on a busy desktop later than the next idle moment:
        // the window manager focuses the frame before it hands the press on.
        // A button still down is that click (or one on the frame's title
        // bar, whose press the program never gets). Asking for the button
        // waits for the display's answer, so a press already handed on is
        // read by then; the step after waits for the toolkit's next idle
        // moment, after the events read have been handled (a call queued
        // from here would run in the same pass, before them).
        wxTheApp->CallAfter([] {
            if (!userYetToAct())
                return;
            if (wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY)) {
                quorviaAppIfAny()->firstInput_->note();
                return;
            }
            g_idle_add_full(
                G_PRIORITY_DEFAULT_IDLE,
                [](gpointer) -> gboolean {
                    if (!userYetToAct())
                        return G_SOURCE_REMOVE;
                    Dashboard* page = quorviaAppIfAny()->startPage();
                    if (page && page->IsShown())
                        page->comeToFront(&QuorviaApp::userYetToAct);
                    return G_SOURCE_REMOVE;
                },
                nullptr, nullptr);
        });
    });
}

void QuorviaApp::showHelp(int section)
{
    LOG(INFO) << "Help asked for section " << section;
    if (!help_ || !helpLoaded_) {
        qrv::showMessage(_("The manual is not installed."), title(), wxOK | wxICON_INFORMATION);
        return;
    }
    // The manual keeps the place and size it last had, and the window
    // manager places a new one: either can leave it partly off the screen,
    // its title bar or its bottom out of reach. Checked before it is raised
    // and again once it is shown; from a modal dialog the toolkit runs the
    // manual modally inside Display, so the second check is queued first.
    auto keepManualOnScreen = [] {
        QuorviaApp* app = quorviaAppIfAny();
        if (app && app->help_)
            if (wxFrame* frame = app->help_->GetFrame(); frame && frame->IsShown())
                keepOnScreen(*frame);
    };
    keepManualOnScreen();
    wxTheApp->CallAfter(keepManualOnScreen);
    if (section < 0)
        help_->DisplayContents();
    else
        help_->DisplaySection(section);
}

void QuorviaApp::updateAllDocuments()
{
    if (!docManager_)
        return;
    for (wxDocument* document : docManager_->GetDocumentsVector())
        document->UpdateAllViews();
}

wxDocMDIChildFrame* QuorviaApp::createChildFrame(wxDocument* document, wxView* view)
{
    wxString frameTitle = title();
    if (auto* project = wxDynamicCast(document, ProjectDocument))
        frameTitle = project->projectTitle();
    return new wxDocMDIChildFrame(document, view, mainFrame(), wxID_ANY, frameTitle,
                                  wxDefaultPosition, wxSize(kChildFrameWidth, kChildFrameHeight),
                                  wxDEFAULT_FRAME_STYLE | wxMAXIMIZE | wxWANTS_CHARS, "frame");
}
