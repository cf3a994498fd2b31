// The file choices the view's commands ask the user for. The application
// shows the toolkit's file dialog; tests put an answer of their own in its
// place.
#pragma once

#include <functional>
#include <optional>

#include <wx/string.h>

class wxWindow;

namespace viewprompts {

// What to ask: the dialog's parent, message and wildcard. The answer is
// the chosen path, or nothing when the user cancelled.
using SavePathPrompt = std::function<std::optional<wxString>(
    wxWindow* parent, const wxString& message, const wxString& wildcard)>;

// Asks through the installed prompt, or the file dialog (overwrite prompt,
// no default folder or file) when none is installed.
std::optional<wxString> askSavePath(wxWindow* parent, const wxString& message,
                                    const wxString& wildcard);

// Installs a prompt for the lifetime of the guard.
class ScopedSavePathPrompt {
public:
    explicit ScopedSavePathPrompt(SavePathPrompt prompt);
    ~ScopedSavePathPrompt();
    ScopedSavePathPrompt(const ScopedSavePathPrompt&) = delete;
    ScopedSavePathPrompt& operator=(const ScopedSavePathPrompt&) = delete;

private:
    SavePathPrompt previous_;
};

}  // namespace viewprompts
