// The progress panel of the main status bar: a caption and a gauge over the
// bar's fourth field, shown while a long command works. Commands report
// through the view (CommandView), the view through these functions. Each
// accepted step repaints at once, since the loops that report do not
// return to the event loop while they run; steps of 1% of the range or
// less, and steps backwards, are not shown.
#pragma once

#include <wx/string.h>

class wxGauge;
class wxStatusBar;
class wxWindow;

namespace statusprogress {

void show();
void hide();
void setRange(int range);
void setValue(int value);
void setText(const wxString& text);

// The panel's parts on the bar (made on first use); null without a bar.
wxWindow* panel();
wxGauge* gauge();
wxString text();

}  // namespace statusprogress
