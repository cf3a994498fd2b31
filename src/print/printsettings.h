// The print settings of one project window: the print data (printer,
// paper, orientation, copies) and the page-setup data (margins). Every
// preview and print of the window starts from the last choices. A new
// window starts from the default page setup remembered in the program's
// settings, or landscape with margins of 6 mm left and right and 13 mm top
// and bottom.
#pragma once

#include <wx/cmndata.h>

class ProjectView;

struct ViewPrintSettings {
    wxPrintData printData;
    wxPageSetupDialogData pageSetup;
};

// The settings of the view, made on first use and kept with it.
ViewPrintSettings& printSettingsOf(ProjectView& view);

// The defaults a new window starts from.
ViewPrintSettings defaultPrintSettings();

// Remembers the page setup in the program's settings ("print.paper",
// "print.orientation", "print.margin_left", ...), for the windows opened
// later and the next start.
void rememberPageSetup(const ViewPrintSettings& settings);
