// Starts the application with the project view installed, in a temporary
// home, and opens new projects in it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <wx/string.h>

#include "app/quorviaapp.h"
#include "base/clock.h"
#include "base/notifier.h"
#include "tempdir.h"

class ActivityManager;
class ProjectDocument;
class ProjectView;

namespace pvtest {

class ViewShell {
public:
    // What a shell is started with.
    struct Options {
        // The day the clock stands on, at 08:00; 2024-03-04 (a Monday) by default.
        boost::gregorian::date today;
        // Reads and writes real project files (otherwise the application's
        // default file access).
        bool projectFiles = false;
        // Fills further hooks (the printing commands, dialogs) before start.
        std::function<void(ShellHooks&)> moreHooks;
        // The command line after the program's path (a project to open).
        std::vector<wxString> arguments;
    };

    ViewShell();
    explicit ViewShell(const Options& options);
    ~ViewShell();
    ViewShell(const ViewShell&) = delete;
    ViewShell& operator=(const ViewShell&) = delete;

    // A new project of `activities` activities (A1, A2, ... of 1 to 5 days,
    // each after the one before), shown in its view and scheduled.
    ProjectDocument* newProject(int activities);
    static ProjectView* viewOf(ProjectDocument* document);
    // Opens a project file without asking anything; null when it did not open.
    ProjectDocument* open(const wxString& path);
    // The schedule the view shows.
    static ActivityManager& scheduleOf(ProjectDocument* document);

    QuorviaApp& app() { return *app_; }
    // Closes the start page, as its Escape does. Started without a project,
    // the program keeps that page in front of the main window until the
    // user acts, and brings it back over the window each time the desktop
    // activates it; a test that begins in the main window puts the page
    // aside first, or its wait for the window races with the page.
    void putStartPageAside();
    qrv::RecordingNotifier notifier;

private:
    qvtest::TempDir home_;
    qrv::FixedClock clock_;
    qrv::ScopedClock scopedClock_;
    qrv::ScopedNotifier scopedNotifier_;
    std::unique_ptr<QuorviaApp> app_;
};

// Lets pending events, idle handlers and deletions run.
void pump();

}  // namespace pvtest
