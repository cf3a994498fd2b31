// Answers the modal dialogs that the code under test shows, as a user
// would: each scripted step gets the dialog once its modal loop runs, sets
// its controls and presses one of its buttons. A dialog the script does not
// expect is cancelled and counted, so a test never hangs on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace qvtest {

class ModalScript : public wxModalDialogHook {
public:
    using Step = std::function<void(wxDialog&)>;

    explicit ModalScript(std::vector<Step> steps);
    ~ModalScript() override;
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Dialogs shown so far, scripted or not.
    std::size_t shown() const { return shown_; }
    std::size_t unexpected() const { return unexpected_; }
    // The titles of the dialogs shown, in order.
    const std::vector<wxString>& titles() const { return titles_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::vector<Step> steps_;
    std::size_t shown_ = 0;
    std::size_t unexpected_ = 0;
    std::vector<wxString> titles_;
};

// Ends the modal dialog `dialog` with the answer `id` (wxID_OK, wxID_CANCEL,
// wxID_YES or wxID_NO): one whose loop the program runs, and the desktop's
// own (a message box), whose loop the framework does not know and which its
// EndModal cannot end.
void endDialog(wxDialog& dialog, int id);

// Presses the button `id` of `window` (a dialog or a window inside one) as
// a click would: its handlers run, then the dialog's own.
void pressButton(wxWindow& window, int id);

// What the screen shows of `window`, saved under `name` in the artifact
// folder; the number of colours it holds (a blank grab has one or two).
// Waits until the window has painted itself and `painted`, when given,
// answers true (a part that has just appeared may not be drawn yet). The
// same as saveWindowPicture of picture.h.
std::size_t saveScreenshot(wxWindow& window, const std::string& name,
                           const std::function<bool()>& painted = {});

}  // namespace qvtest
