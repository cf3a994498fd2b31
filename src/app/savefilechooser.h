// The file a command is about to write, asked for in the desktop's save
// chooser. The chooser asks before the name typed in it replaces a file,
// but a name typed without an extension is completed afterwards ("dock"
// becomes "dock.qvx"), and the chooser never saw that name: a file under
// it would be replaced without a word. Every save that completes a name
// asks through here.
#pragma once

#include <optional>

#include <wx/string.h>

class wxWindow;

struct FileToWrite {
    wxWindow* parent = nullptr;
    wxString title;
    // Where the chooser opens and the name it offers; either may be empty.
    wxString folder;
    wxString name;
    wxString wildcard;
    // Given to a name typed without one ("qvx" or ".qvx"); empty: none.
    wxString extension;
};

// The path to write: the name chosen, completed with the extension where it
// had none; nothing when the user cancels. When the completed name is not
// the one typed and a file has it, the user is asked first; No brings the
// chooser back with the typed name, and nothing is written meanwhile.
std::optional<wxString> chooseFileToWrite(const FileToWrite& request);

// Asks over `parent` whether the existing file `path` may be replaced
// (Yes) or not (No, the default, also for Escape); `caption` is the
// command's. True for Yes.
bool confirmReplacingFile(wxWindow* parent, const wxString& path, const wxString& caption);
