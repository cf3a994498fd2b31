// The program's one top-level window: the parent of every project window,
// with the menu bar shown while no project window is active, the toolbar
// all project windows share, and the status bar. It answers the commands
// that need no open project and keeps the toolbar and the active view's
// View menu in step with that view.
#pragma once

#include <atomic>
#include <memory>

#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/shellhooks.h"

class ProjectViewBase;
class SpellCheckInitializeThread;

class MainQuorviaFrame : public wxDocMDIParentFrame {
public:
    // The address the Website command opens; Check for Updates adds
    // kUpdateCheckPath and the version.
    static constexpr const char* kWebSiteRoot = "https://www.quorvia.example/";
    static constexpr const char* kUpdateCheckPath = "downloads/updatecheck.php?version=";

    MainQuorviaFrame(wxDocManager* manager, wxFrame* parent, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style);
    ~MainQuorviaFrame() override;

    // Brings the tools and the view's View menu in line with `view`; with
    // none, unchecks and disables the project tools and presses Edit.
    void updateToolbar(ProjectViewBase* view);

    wxMenu* fileMenu() const { return fileMenu_; }
    wxMenu* recentMenu() const { return recentMenu_; }
    wxMenu* debugMenu() const { return debugMenu_; }
    wxToolBar* toolbar() const { return toolbar_; }

    // Set by the spelling thread: the engine first, the flag last.
    SpellingEngine* spellingEngine() const { return spellingEngine_.load(); }
    bool spellingReady() const { return spellingReady_.load(); }
    void setSpellingEngine(SpellingEngine* engine) { spellingEngine_.store(engine); }
    void setSpellingReady(bool ready) { spellingReady_.store(ready); }
    // Waits until the spelling thread has ended (at once when none runs).
    void waitForSpellingThread();
    // The spelling thread has ended: the Spell Check tool follows the
    // ready flag.
    void spellingLoaded();

    // Stores `values` as the editor settings, writes the settings file and
    // refreshes every document; the project window of `current` (may be
    // null) lays itself out again.
    void applyEditorOptions(const EditorOptionValues& values, ProjectViewBase* current);
    // The editor settings as stored.
    static EditorOptionValues storedEditorOptions();

    // Escape: drops the mouse action of the current view, if it has one,
    // and repaints that document's views. True when one was dropped.
    bool cancelMouseAction();

    // After a window over the program closed or failed (a file that did
    // not open): the keys go back to the active project's control that
    // last held them, or, with no project open, to the start page, shown
    // again in front.
    void giveKeysHome();

    // The address Check for Updates opens.
    static wxString updateCheckAddress(const wxString& version);

protected:
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                   const wxString& name) override;
    bool TryBefore(wxEvent& event) override;

private:
    void startSpellingThread();
    void createToolbar();
    void createMenus();
    ProjectViewBase* currentProjectView() const;

    void onHelp(wxCommandEvent& event);
    void onCheckForUpdates(wxCommandEvent& event);
    void onWebsite(wxCommandEvent& event);
    void onAbout(wxCommandEvent& event);
    void onEditorOptions(wxCommandEvent& event);
    void onImport(wxCommandEvent& event);
    void onUpdateImport(wxUpdateUIEvent& event);
    void onForceCrash(wxCommandEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onUnansweredTool(wxUpdateUIEvent& event);
    void onLeaveWindow(wxMouseEvent& event);

    wxMenuBar* menuBar_ = nullptr;
    wxMenu* fileMenu_ = nullptr;
    wxMenu* recentMenu_ = nullptr;
    wxMenu* helpMenu_ = nullptr;
    wxMenu* formatMenu_ = nullptr;
    wxMenu* toolsMenu_ = nullptr;
    wxMenu* importMenu_ = nullptr;
    wxMenu* debugMenu_ = nullptr;
    wxToolBar* toolbar_ = nullptr;
    std::atomic<SpellingEngine*> spellingEngine_{nullptr};
    std::atomic<bool> spellingReady_{false};
    std::unique_ptr<SpellCheckInitializeThread> spellingThread_;

    wxDECLARE_CLASS(MainQuorviaFrame);
    wxDECLARE_EVENT_TABLE();
};
