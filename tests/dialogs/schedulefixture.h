// A project opened through File > New for the schedule dialogs' tests:
// Monday 4 March 2024 on the "5 Day" calendar, tasks added by the test and
// scheduled as the view does, the document unmodified.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "dialogfixture.h"

class Activity;
class ActivityManager;
class ProjectDocument;
class ProjectView;
class Storepoint;

namespace dialogtest {

struct Opened {
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    Storepoint* storepoint = nullptr;
    ActivityManager* manager = nullptr;
};

Opened openSchedule(DialogShell& shell);

// A task of `days` working days on the default calendar, starting with the
// project.
Activity* addTask(Opened& o, const wxString& id, int days, const wxString& description = "");

// Reschedules the shown storepoint through the view and forgets the
// change (the document is left unmodified).
void reschedule(Opened& o);

// The names of the commands in the document's history, oldest first.
std::vector<wxString> commandNames(const Opened& o);
// The identifiers of the view's selected activities, in selection order.
std::vector<wxString> selectedIds(const Opened& o);

// Presses `id`; a dialog that stays open after it (a refused OK) is then
// cancelled, so that a script never leaves a dialog waiting.
void pressAndClose(wxDialog& dialog, int id);

// A screenshot of `window` in the artifact folder, taken once it has laid
// out and painted. Answers the number of colours.
std::size_t screenshot(wxWindow& window, const std::string& name);

// Sends `window` a key event of `type` (wxEVT_KEY_DOWN, wxEVT_CHAR,
// wxEVT_CHAR_HOOK); true when a handler took it.
bool sendKey(wxWindow& window, wxEventType type, int keyCode, bool shift = false,
             bool control = false);

// Sends a check box its click with the new state set.
void clickCheckBox(wxWindow& box, bool checked);

// The first window of type T at or under `window`, depth first.
template <typename T>
T* findChild(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(window))
        return found;
    for (wxWindow* child : window->GetChildren())
        if (T* found = findChild<T>(child))
            return found;
    return nullptr;
}

}  // namespace dialogtest
