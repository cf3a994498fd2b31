/*
 * Picks a project file and reads it into a ProjectData separate from the project being edited. The
 * two steps are joined only by the path: an empty one means the user cancelled, so a caller should
 * test it before reading. A reader's failure ends here in a message box and a null result.
 */
#include "dialogs/otherprojectfile.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <boost/filesystem/path.hpp>

#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "base/text.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "widgets/focusreturn.h"

namespace {

// Holds the replacement for the file dialog; it is empty until one is set, and
// chooseOtherProjectFile() then shows the dialog.
std::function<wxString(wxWindow*)>& chooserOverride()
{
    static std::function<wxString(wxWindow*)> chooser;
    return chooser;
}

// The reader's steps on the progress dialog.
class DialogProgress : public ProjectFileProgress {
public:
    explicit DialogProgress(wxProgressDialog& dialog) : dialog_(dialog) {}
    void step(const wxString& text) override
    {
        // The bar must not be moved past its range. With a range of 11 the eleventh step shows 11,
        // and a twelfth would change neither the bar nor its text.
        if (count_ < dialog_.GetRange())
            dialog_.Update(++count_, text);
    }

private:
    wxProgressDialog& dialog_;
    int count_ = 0;
};

// The reader reports at most this many steps.
constexpr int kLoadSteps = 11;

}  // namespace

wxString chooseOtherProjectFile(wxWindow* parent)
{
    if (chooserOverride())
        return chooserOverride()(parent);
    wxFileDialog dialog(parent, _("Choose a file"), wxEmptyString, wxEmptyString,
                        "Quorvia files (*.qvx)|*.qvx", wxFD_OPEN, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

void setOtherProjectFileChooser(std::function<wxString(wxWindow* parent)> chooser)
{
    chooserOverride() = std::move(chooser);
}

std::unique_ptr<ProjectData> readOtherProject(const wxString& path, wxWindow* parent,
                                              bool showProgress)
{
    auto other = std::make_unique<ProjectData>();
    ProjectSerializer reader(*other);
    bool read = false;
    const boost::filesystem::path file(qrv::toUtf8(path));
    if (showProgress) {
        // The progress keeps the user out of every window while the file
        // is read; the keys come back where they were.
        const KeepFocusOfWindows keep;
        // Declared after `keep`, so the progress dialog is destroyed before `keep` is.
        wxProgressDialog progress(_("Loading Project"), _("Loading ..."), kLoadSteps, parent,
                                  wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        progress.SetSize(wxSize(250, progress.GetSize().y));
        DialogProgress steps(progress);
        read = reader.load(file, &steps);
    } else {
        read = reader.load(file);
    }
    // On failure `other` is destroyed on return, along with whatever was read into it before the
    // reader gave up.
    if (read)
        return other;
    // The reader can fail without giving a reason, and the message then falls back on a general
    // one.
    wxString why = reader.lastError();
    if (why.empty())
        why = _("Parts of the file could not be read.");
    qrv::showMessage(wxString::Format(_("\"%s\" could not be read as a project file, so nothing "
                                        "was imported from it.\n\n%s"),
                                      wxFileName(path).GetFullName(), why),
                     _("Import"), wxOK | wxICON_ERROR);
    return nullptr;
}

void showDialogHelp(int section)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(section);
}
