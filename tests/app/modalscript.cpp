#include "modalscript.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>

#include "picture.h"

namespace qvtest {

ModalScript::ModalScript(std::vector<Step> steps) : steps_(std::move(steps))
{
    Register();
}

ModalScript::~ModalScript()
{
    Unregister();
}

int ModalScript::Enter(wxDialog* dialog)
{
    const std::size_t index = shown_++;
    titles_.push_back(dialog->GetTitle());
    Step step;
    if (index < steps_.size()) {
        step = steps_[index];
    } else {
        ++unexpected_;
        step = [](wxDialog& d) { endDialog(d, wxID_CANCEL); };
    }
    // Runs inside the dialog's modal loop, once it is shown.
    wxWeakRef<wxDialog> target(dialog);
    wxTheApp->CallAfter([target, step] {
        if (target)
            step(*target);
    });
    return wxID_NONE;
}

void endDialog(wxDialog& dialog, int id)
{
    if (dialog.IsModal()) {
        dialog.EndModal(id);
        return;
    }
    if (!dialog.m_widget || !GTK_IS_DIALOG(dialog.m_widget)) {
        // The toolkit's print and page setup windows, run by the desktop
        // without a dialog's answers: told at once, where the test would
        // otherwise wait on it until its time limit.
        ADD_FAILURE() << "cannot end the " << dialog.GetClassInfo()->GetClassName() << " \""
                      << dialog.GetTitle() << "\": no modal loop of the program's, no answers";
        return;
    }
    gint response = GTK_RESPONSE_CANCEL;
    switch (id) {
    case wxID_OK:
        response = GTK_RESPONSE_OK;
        break;
    case wxID_YES:
        response = GTK_RESPONSE_YES;
        break;
    case wxID_NO:
        response = GTK_RESPONSE_NO;
        break;
    default:
        break;
    }
    gtk_dialog_response(GTK_DIALOG(dialog.m_widget), response);
}

void pressButton(wxWindow& window, int id)
{
    wxWindow* button = window.FindWindow(id);
    wxWindow* source = button ? button : &window;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(source);
    source->GetEventHandler()->ProcessEvent(click);
}

std::size_t saveScreenshot(wxWindow& window, const std::string& name,
                           const std::function<bool()>& painted)
{
    return saveWindowPicture(window, name, painted);
}

}  // namespace qvtest
