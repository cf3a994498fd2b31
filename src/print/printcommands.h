// The File menu's printing commands of a project window: Page Setup, Print
// Preview and Print. The shell's hooks reach them (installPrintHooks), so
// the view does not link this library.
#pragma once

#include <functional>

#include <wx/print.h>
#include <wx/window.h>

struct ShellHooks;
class ProjectView;

void pageSetup(ProjectView& view, wxWindow* parent);
// Opens a maximised preview of the view's printout; answers the frame, or
// null when the preview could not be made or its pages are refused as
// Print refuses them (the user is told either way).
class QuorviaPreviewFrame* printPreview(ProjectView& view);
// Prints through the toolkit's print dialog. While the job runs the view
// knows it prints (and which printout); a finished job keeps the user's
// printer choices for the next one, a failed one says so and changes
// nothing, a cancelled one says nothing.
void printView(ProjectView& view, wxWindow* parent);
// The same job for a printout made elsewhere (the preview's printout for
// printing), which the caller keeps.
void printJob(ProjectView& view, wxWindow* parent, wxPrintout& printout);

// The print job itself: by default the toolkit's print dialog and printer.
// Tests answer it themselves: the runner prints `printout` (or not) with the
// dialog data it is given, which it may change as the user would, and
// answers wxPRINTER_NO_ERROR for a finished job, else wxPRINTER_CANCELLED or
// wxPRINTER_ERROR. Empty: the toolkit's.
using PrintRunner =
    std::function<wxPrinterError(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)>;
void setPrintRunner(PrintRunner runner);

// Page Setup (31), Print Preview (32), Print (34) and the toolbar's Print
// (35).
void installPrintHooks(ShellHooks& hooks);
