// A view shell whose project windows reach the program's own dialogs, as
// the program's main installs them (the test keeps its own New Project
// answer). Only the test programs that link the dialogs use it.
#pragma once

#include <wx/dialog.h>

#include "dialogs/dialoghooks.h"
#include "modalscript.h"
#include "projectviewfixture.h"

namespace pvtest {

inline ViewShell::Options withDialogs()
{
    ViewShell::Options options;
    options.moreHooks = [](ShellHooks& hooks) {
        const auto askNewProject = hooks.askNewProject;
        installDialogHooks(hooks);
        hooks.askNewProject = askNewProject;
    };
    return options;
}

// Presses a dialog's button as a click does, and ends its loop if the
// button's handler did not.
inline void pressAndClose(wxDialog& dialog, int id)
{
    qvtest::pressButton(dialog, id);
    if (dialog.IsModal())
        dialog.EndModal(wxID_CANCEL);
}

// A screenshot of a dialog in the artifact folder; the first grab lets the
// window settle.
inline void screenshot(wxWindow& window, const std::string& name)
{
    pump();
    qvtest::saveScreenshot(window, name);
    qvtest::saveScreenshot(window, name);
}

}  // namespace pvtest
