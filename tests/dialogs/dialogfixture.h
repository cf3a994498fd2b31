// Runs the whole program's shell with the project view and this library's
// dialogs installed, in a temporary home, on a fixed day; the tests answer
// the dialogs with a modal script.
#pragma once

#include <functional>
#include <memory>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "app/quorviaapp.h"
#include "base/clock.h"
#include "base/notifier.h"
#include "modalscript.h"
#include "tempdir.h"

class ActivityManager;
class ProjectDocument;
class ProjectView;
class DialogSpellingEngine;
class Storepoint;

namespace dialogtest {

// Monday, 4 March 2024 (08:00 on the clock).
extern const boost::gregorian::date kToday;

class DialogShell {
public:
    explicit DialogShell(boost::gregorian::date today = kToday);
    // With hooks of the test's own put in after this library's dialogs, and
    // the program's installed files (the manual, the samples) in
    // `installation` when given.
    DialogShell(boost::gregorian::date today, const std::function<void(ShellHooks&)>& moreHooks,
                const wxString& installation = wxString());
    ~DialogShell();
    DialogShell(const DialogShell&) = delete;
    DialogShell& operator=(const DialogShell&) = delete;

    // A new project through File > New, its dialog answered with `choice`.
    ProjectDocument* newProject(const NewProjectChoice& choice);
    // The only open project, or null.
    ProjectDocument* onlyDocument() const;
    // The shipped sample, opened from its file through the document manager
    // as the user opens it, with its window; null when it did not open. The
    // shell must read real files (realFiles).
    ProjectDocument* openSample();
    // Closes the start page, as its Escape does: without a project the
    // program keeps that page in front of the main window until the user
    // acts, so a test that begins in the main window puts it aside first.
    void putStartPageAside();

    // The program's spelling engine on the system's en_US dictionary, with
    // the personal word list at `personalPath`, put into the main frame as
    // start-up puts it; the engine (the frame owns it), or null when it is
    // not ready.
    DialogSpellingEngine* installSpelling(const wxString& personalPath = wxString());

    static ProjectView* viewOf(ProjectDocument* document);
    // The storepoint the active layout shows.
    static Storepoint& storepointOf(ProjectDocument* document);

    QuorviaApp& app() { return *app_; }
    qrv::RecordingNotifier notifier;

private:
    qvtest::TempDir home_;
    qrv::FixedClock clock_;
    qrv::ScopedClock scopedClock_;
    qrv::ScopedNotifier scopedNotifier_;
    std::unique_ptr<QuorviaApp> app_;
};

// A hook that has the shell read and write real project files, as the
// program does.
void realFiles(ShellHooks& hooks);

// Lets pending events, idle handlers and deletions run.
void pump();

// Sends the menu command `id` to `window` as a click on the item would.
void sendMenu(wxWindow& window, int id);

// Whether the project window of `view` offers File > Save, as the menu's
// update of the item finds it.
bool saveOffered(ProjectView& view);
// Whether the project window of `view` marks its project as changed (the
// "*" after its name).
bool showsChanged(ProjectView& view);

}  // namespace dialogtest
