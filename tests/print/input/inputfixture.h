// What the printing tests with real input share: the program's shell with
// the printing commands and the dialogs, the sample project opened as the
// user opens it, the toolkit's own print dialog answered from the keyboard,
// and the preview's windows.
#pragma once

#include <functional>

#include <wx/string.h>

#include "projectviewfixture.h"

class PrintPreviewControlBar;
class ProjectView;
class wxFrame;
class wxPreviewFrame;
class wxWindow;

namespace printinput {

// The shell on Monday 4 March 2024, reading real project files, with the
// File menu's printing commands and the dialogs installed. The print job
// is the toolkit's (its print dialog and printer) unless the test sets a
// print runner; the toolkit's again when the shell ends.
class InputShell : public pvtest::ViewShell {
public:
    InputShell();
    ~InputShell();

    // The sample project, opened through the document manager as the
    // command line opens it (with the "Loading Project" progress).
    ProjectView& openSample();
};

// Sends the menu command `id` to the view, as its menu does.
void command(ProjectView& view, int id);

// The preview open now and its frame; null when none is.
PrintPreviewControlBar* previewBar();
wxFrame* previewFrame();
// Closes the preview left open by a failed test.
void closePreview();
// Any preview frame open now (a report's has no control bar of ours);
// null when none is.
wxPreviewFrame* openPreview();

// Copies the report templates of `templates` into the program's
// installation folder, where Tools > Reports looks for them.
void installReports(const wxString& installation, const wxString& templates);

// Clicks the close box that the window manager draws on `top`'s title bar.
void clickCloseBox(wxWindow& top);

// The toolkit's print dialog, while it is the active window: its own
// window, not one of ours, titled "Print".
bool printDialogActive();

// Runs `answer` once, inside the toolkit's print dialog's own loop, as
// soon as that dialog is the active window; the dialog offers only
// printing to a file (no printer is installed here).
class PrintDialogAnswer {
public:
    explicit PrintDialogAnswer(std::function<void()> answer);
    ~PrintDialogAnswer();
    bool answered() const { return answered_; }

private:
    class Poll;
    Poll* poll_;
    bool answered_ = false;
};

}  // namespace printinput
