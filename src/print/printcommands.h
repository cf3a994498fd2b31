// The File menu's printing commands of a project window: Page Setup, Print
// Preview and Print. The shell's hooks reach them (installPrintHooks), so
// the view does not link this library.
#pragma once

#include <wx/window.h>

struct ShellHooks;
class ProjectView;

void pageSetup(ProjectView& view, wxWindow* parent);
// Opens a maximised preview of the view's printout; answers the frame, or
// null when the preview could not be made (the user is told).
class QuorviaPreviewFrame* printPreview(ProjectView& view);
// Prints through the toolkit's print dialog.
void printView(ProjectView& view, wxWindow* parent);

// Page Setup (31), Print Preview (32), Print (34) and the toolbar's Print
// (35).
void installPrintHooks(ShellHooks& hooks);
