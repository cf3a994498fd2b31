// The file choices the view's commands ask the user for. The application
// shows the shared chooser of a file to write; tests put an answer of their
// own in its place.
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

// Asks through the installed prompt, or the shared chooser of a file to
// write (no default folder or file) when none is installed: a name typed
// without an extension gets `extension`, and a file of the completed name
// is replaced only when the user says so.
std::optional<wxString> askSavePath(wxWindow* parent, const wxString& message,
                                    const wxString& wildcard, const wxString& extension);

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
