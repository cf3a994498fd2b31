// The program's lifetime: start-up in a fixed order, the objects that live
// as long as the program (settings, drawing resources, the built-in bar
// styles, the recent-files configuration, the document manager, the help
// controller, the main frame and the start page, the program's paths), and
// their teardown on exit.
//
// The wxApp of the program (in the executable) owns one QuorviaApp and
// forwards OnInit and OnExit to it; keeping the state out of the wxApp lets
// tests run the same start-up under their own wxApp. A fatal signal leaves
// a report that the next start offers to send (app/crashreport.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <wx/arrstr.h>
#include <wx/docview.h>
#include <wx/iconbndl.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "app/settingsstore.h"
#include "app/shellhooks.h"
#include "layout/defaultbarstyles.h"
#include "layout/drawingresources.h"
#include "platform/paths.h"
#include "platform/roots.h"

class Dashboard;
class MainQuorviaFrame;
class ScreenFitWatch;
class TextFilterKeys;
class wxDocMDIChildFrame;
class wxFileConfig;
class wxHtmlHelpController;

class QuorviaApp {
public:
    // Sizes of the windows start-up and the views make.
    static constexpr int kMainFrameWidth = 1280;
    static constexpr int kMainFrameHeight = 720;
    static constexpr int kChildFrameWidth = 800;
    static constexpr int kChildFrameHeight = 600;

    // `roots` are where paths, configuration and user data are found; the
    // running program passes qrv::systemRoots(). The hooks reach the
    // windows and services of the libraries above this one.
    QuorviaApp(qrv::PlatformRoots roots, ShellHooks hooks);
    ~QuorviaApp();
    QuorviaApp(const QuorviaApp&) = delete;
    QuorviaApp& operator=(const QuorviaApp&) = delete;

    // Start-up. `args` are the command line, the program's path first; with
    // a second argument that project is opened without any dialog and the
    // start page stays hidden. Always true.
    bool OnInit(const wxArrayString& args);
    // Shutdown: saves the recent files, closes every document (each asked
    // to save changes) and drops what start-up made. 0.
    int OnExit();

    // The program's version text ("%d.%d.%d.%d"), or the translated
    // "No Version Information".
    wxString getVersion() const;
    wxString getApplicationPath() const { return paths_.applicationPath; }
    wxString getInstallationPath() const { return paths_.installationPath; }
    wxString getSchedulesPath() const { return paths_.schedulesPath; }
    wxString getUserDataDir() const { return paths_.userDataDir; }
    // This user's log folder (below the user data folder).
    wxString getLogDir() const { return logDir_; }

    // The project window of a view: titled with the project's title for a
    // project document, else the application title.
    wxDocMDIChildFrame* createChildFrame(wxDocument* document, wxView* view);

    // Shows (with a fresh list of recent projects) or hides the start page.
    void showStartPage(bool show);

    // The manual at `section`, or at its contents for a negative one; a
    // message when the manual is not installed.
    void showHelp(int section = -1);

    // Every view of every document refreshes with no hint.
    void updateAllDocuments();

    template <typename T>
    std::optional<T> getSetting(const std::string& key) const
    {
        return settings_.get<T>(key);
    }
    // Present and true.
    bool isSettingOn(const std::string& key) const { return getSetting<bool>(key).value_or(false); }
    template <typename T>
    void setSetting(const std::string& key, const T& value)
    {
        settings_.set(key, value);
    }
    bool saveSettings() const { return settings_.save(); }

    const DrawingResources& drawingResources() const { return *drawingResources_; }
    const BarStyleCatalogue& barStyleCatalogue() const { return *barStyleCatalogue_; }
    wxDocManager* docManager() const { return docManager_.get(); }
    MainQuorviaFrame* mainFrame() const;
    wxHtmlHelpController* helpController() const { return help_.get(); }
    // The start page; null before start-up and once it is destroyed.
    Dashboard* startPage() const;
    const ShellHooks& hooks() const { return hooks_; }

    // The application title: the application name.
    static wxString title();
    // The program's own icon at the sizes it is drawn in (once the embedded
    // pictures are registered); the main frame carries it.
    static wxIconBundle applicationIcons();

private:
    void initNames();
    void initPaths();
    void loadSettings();
    void createBarStyleCatalogue();
    void preloadEmbeddedGraphics();
    void createDocManager();
    void createMainFrame();
    void createStartPage();
    // Shows the start page at start-up, in front of the main frame.
    void showStartPageInFront();
    // Offers the report a crash of the last run left, once.
    void offerPendingCrashReport();

    qrv::PlatformRoots roots_;
    ShellHooks hooks_;

    wxWeakRef<wxWindow> mainFrame_;
    std::unique_ptr<wxHtmlHelpController> help_;
    bool helpLoaded_ = false;
    SettingsStore settings_;
    std::unique_ptr<DrawingResources> drawingResources_;
    const BarStyleCatalogue* barStyleCatalogue_ = nullptr;
    std::unique_ptr<wxDocManager> docManager_;
    std::unique_ptr<wxFileConfig> config_;
    qrv::SettledPaths paths_;
    wxString logDir_;
    wxWeakRef<wxWindow> startPage_;
    // Tells whether the user has clicked or typed since start-up.
    class FirstInputWatch;
    // Whether the user has yet to click or type since the start page was
    // brought in front at start-up.
    static bool userYetToAct();
    std::unique_ptr<FirstInputWatch> firstInput_;
    // Keeps every dialog inside the screen's work area as it is shown.
    std::unique_ptr<ScreenFitWatch> screenFit_;
    // Stops a key whose character a text field's filter refuses before the
    // field erases its selected text for it.
    std::unique_ptr<TextFilterKeys> textFilterKeys_;
};

// The running application's QuorviaApp. Only valid between its
// construction and destruction.
QuorviaApp& quorviaApp();
// The same, or null when there is none (tests of single windows).
QuorviaApp* quorviaAppIfAny();
