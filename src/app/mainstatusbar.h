// The main frame's status bar, reached by the project views and long
// commands without going through the frame.
#pragma once

#include <wx/statusbr.h>

class QuorviaStatusBar;

// Null until the main frame has made its status bar, and again once the
// bar is destroyed.
wxStatusBar* mainStatusBar();
void setMainStatusBar(wxStatusBar* bar);

// The same bar with its progress and date panels; null when the main
// status bar is not one (tests of single windows).
QuorviaStatusBar* quorviaStatusBar();

// Sets every field of the main status bar to the empty text.
void clearMainStatusBar();
