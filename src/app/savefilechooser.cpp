#include "app/savefilechooser.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "model/filetext.h"

bool confirmReplacingFile(wxWindow* parent, const wxString& path, const wxString& caption)
{
    const wxFileName file(path);
    const wxString question =
        wxString::Format(_("A file named \"%s\" already exists in \"%s\".\n"
                           "Do you want to replace it?"),
                         file.GetFullName(), file.GetPath());
    wxMessageDialog ask(parent, question, caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return ask.ShowModal() == wxID_YES;
}

std::optional<wxString> chooseFileToWrite(const FileToWrite& request)
{
    wxString folder = request.folder;
    wxString name = request.name;
    for (;;) {
        wxFileDialog chooser(request.parent, request.title, folder, name, request.wildcard,
                             wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (chooser.ShowModal() != wxID_OK)
            return std::nullopt;
        const wxString chosen = chooser.GetPath();
        const wxString path = withDefaultExtension(chosen, request.extension);
        // The chooser has asked about the name as typed; only a name it
        // never saw is asked about here.
        if (path == chosen || !wxFileName::Exists(path) ||
            confirmReplacingFile(request.parent, path, request.title))
            return path;
        // Back to the chooser, in the same folder with the same name typed.
        const wxFileName typed(chosen);
        folder = typed.GetPath();
        name = typed.GetFullName();
    }
}
