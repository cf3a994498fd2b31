// Starts the application with the project view installed, in a temporary
// home, and opens new projects in it.
#pragma once

#include <memory>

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
    ViewShell();
    ~ViewShell();
    ViewShell(const ViewShell&) = delete;
    ViewShell& operator=(const ViewShell&) = delete;

    // A new project of `activities` activities (A1, A2, ... of 1 to 5 days,
    // each after the one before), shown in its view and scheduled.
    ProjectDocument* newProject(int activities);
    static ProjectView* viewOf(ProjectDocument* document);
    // The schedule the view shows.
    static ActivityManager& scheduleOf(ProjectDocument* document);

    QuorviaApp& app() { return *app_; }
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
