// What the user sets on a window's controls by acting on them (a check
// box's tick, a radio button chosen, a choice's item, a list's chosen
// rows, a slider's place, a month view's day), kept so that a change the window refuses can be
// put back: the toolkit has made the change by the time it reports it.
#pragma once

#include <map>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

class wxCommandEvent;
class wxWindow;

class ControlStates {
public:
    // Takes what every control of `window`'s tree shows, other top-level
    // windows left out.
    void take(wxWindow& window);

    // Puts back what `control` showed when it was taken, without reporting
    // a change; `change` is the change it reported. A control not taken
    // then (made since) is put back where its change alone tells how (a
    // check box's tick, a checked row).
    void putBack(wxWindow& control, const wxCommandEvent* change) const;

private:
    struct Shown {
        int value = 0;
        std::vector<long> rows;
        wxString text;
        wxDateTime day;
    };
    std::map<const wxWindow*, Shown> shown_;
};
