// The start page: the small window that greets the user when the program
// starts without a project. It offers a new project, an existing one, the
// recently opened projects (with "Open Recent" and "Show in folder"), and,
// once the update check finds a newer version, a strip with a link to it
// and to its release notes. Closing it only hides it; the application
// shows it again.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "app/updatechecker.h"

class wxButton;
class wxDocManager;
class wxHyperlinkCtrl;
class wxListEvent;
class wxListView;
class wxPanel;
class wxShowEvent;

class Dashboard : public wxDialog {
public:
    enum : int {
        ID_RECENT_LIST = 10001,
        ID_NEW_PROJECT = 10002,
        ID_OPEN_RECENT = 10003,
        ID_SHOW_IN_FOLDER = 10004,
        ID_OPEN_PROJECT = 10005,
        ID_UPDATE_PANEL = 10006,
        ID_FILE_LINK = 10007,
        ID_WHATS_NEW = 10008,
        ID_POLL_TIMER = 1,
        ID_FRONT_TIMER = 2,
    };
    static constexpr int kPollMillis = 1000;
    // How often, and how many times at most, the page asks to be in front.
    static constexpr int kFrontMillis = 100;
    static constexpr int kFrontTries = 80;

    // Starts the update check described by `update` (none when it is off)
    // on a thread of its own, and the timer that waits for its outcome. The
    // page is not shown. `documents` (not owned) opens the projects.
    Dashboard(wxWindow* parent, wxDocManager* documents, const UpdateCheckConfig& update,
              wxWindowID id = 10000, const wxString& title = _("Dashboard"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    // Cancels a check still running and waits for its thread, which ends at
    // once: every wait of the check, the host-name lookup's too, gives up on
    // the cancel, so closing the program never hangs on the network.
    ~Dashboard() override;

    // Remembers whether the page is meant to be seen (see onShow).
    bool Show(bool show = true) override;

    // Brings the page over the program's other windows with the keyboard,
    // and asks the desktop again until it has made the page the active
    // window, as long as `wanted` answers true and for a few seconds at
    // most: a desktop busy mapping and maximising the main window may pass
    // over a request, or make the main window active after it.
    void comeToFront(std::function<bool()> wanted);

    // Lists the document manager's recent files again, newest first; no row
    // is selected afterwards.
    void refreshRecentProjects();

    // The timer's step: shows the update strip once the check found a newer
    // version, and stops the timer once the check has an outcome.
    void pollUpdateCheck();
    bool isPolling() const { return timer_.IsRunning(); }
    // Blocks until the check's thread has ended (at once when none runs).
    void waitForUpdateCheck();
    const UpdateChecker* updateChecker() const { return checker_.get(); }

    // How "Show in folder" opens a folder in the file manager; the default
    // launches the desktop's default application for it.
    using FolderOpener = std::function<bool(const wxString& folder)>;
    void setFolderOpener(FolderOpener opener) { openFolder_ = std::move(opener); }

    wxListView* recentList() const { return recentList_; }
    wxButton* openRecentButton() const { return openRecent_; }
    wxButton* showInFolderButton() const { return showInFolder_; }
    wxPanel* updatePanel() const { return updatePanel_; }
    wxHyperlinkCtrl* fileLink() const { return fileLink_; }
    wxHyperlinkCtrl* whatsNewLink() const { return whatsNew_; }

private:
    void createControls();
    // The full path of the selected row's recent file; empty without one.
    wxString selectedPath() const;
    void updateButtons();

    void onClose(wxCloseEvent& event);
    // Escape closes the page, as its close box does, wherever in it the
    // keys are.
    void onCharHook(wxKeyEvent& event);
    void onShow(wxShowEvent& event);
    void onShowInFolder(wxCommandEvent& event);
    void onOpenRecent(wxCommandEvent& event);
    void onSelectionChanged(wxListEvent& event);
    void onNewProject(wxCommandEvent& event);
    void onOpenProject(wxCommandEvent& event);
    void onTimer(wxTimerEvent& event);
    void onFrontTimer(wxTimerEvent& event);
    // One request to the desktop to make the page the active window.
    void askForFront();
    // Whether a top-level window other than the page and the main frame is
    // shown.
    bool anotherWindowShown() const;

    wxDocManager* documents_;
    wxButton* showInFolder_ = nullptr;
    wxButton* openRecent_ = nullptr;
    wxListView* recentList_ = nullptr;
    wxPanel* updatePanel_ = nullptr;
    wxHyperlinkCtrl* fileLink_ = nullptr;
    wxHyperlinkCtrl* whatsNew_ = nullptr;
    // Shared with the check's thread, which ends before the page does.
    std::shared_ptr<UpdateChecker> checker_;
    std::thread checkThread_;
    wxTimer timer_;
    wxTimer frontTimer_;
    std::function<bool()> frontWanted_;
    int frontTries_ = 0;
    bool wantShown_ = false;
    FolderOpener openFolder_;

    wxDECLARE_EVENT_TABLE();
};
