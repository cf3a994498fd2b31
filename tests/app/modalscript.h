// Answers the modal dialogs that the code under test shows, as a user
// would: each scripted step gets the dialog once its modal loop runs, sets
// its controls and presses one of its buttons. A dialog the script does not
// expect fails the running test with its title and text (an error box
// where the test expected nothing, or where it expected a dialog of the
// program's), and is cancelled and counted, so that the test goes on and
// never hangs on it. A test that expects windows beyond its steps says so
// (allowUnexpected). A window still open a while after its steps ended,
// with no window of the script open above it (a step that never answered
// it, or whose key never reached it), fails the test with its title and
// text and is cancelled: the test ends in a minute, not at its time limit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/weakref.h>

namespace qvtest {

class ModalScript : public wxModalDialogHook {
public:
    using Step = std::function<void(wxDialog&)>;

    explicit ModalScript(std::vector<Step> steps);
    ~ModalScript() override;
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Windows beyond the steps are expected: they are cancelled and
    // counted without failing the test.
    void allowUnexpected() { allowUnexpected_ = true; }

    // How long a window may stay open once its steps ended (a minute; a
    // test of this bound shortens it).
    void leftOpenFor(int ms) { watch_->leftOpenMs = ms; }

    // Dialogs shown so far, scripted or not.
    std::size_t shown() const { return shown_; }
    std::size_t unexpected() const { return unexpected_; }
    // The titles of the dialogs shown, in order.
    const std::vector<wxString>& titles() const { return titles_; }
    // The message boxes shown, scripted or not, each with its title and
    // text: a test whose steps answer only the program's own windows
    // checks that none stood in place of one.
    const std::vector<std::string>& messageBoxes() const { return messageBoxes_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    // A window the script met, in the order they opened, and the steps of
    // it that are running (the desktop's file chooser is announced twice).
    struct Opened {
        wxWeakRef<wxDialog> dialog;
        int stepsStarted = 0;
        int stepsRunning = 0;
        long idleSince = -1;
        bool ended = false;
    };
    struct Watch {
        std::vector<std::shared_ptr<Opened>> opened;
        int leftOpenMs = 60000;
    };
    void look();

    std::vector<Step> steps_;
    std::size_t shown_ = 0;
    std::size_t unexpected_ = 0;
    bool allowUnexpected_ = false;
    std::vector<wxString> titles_;
    std::vector<std::string> messageBoxes_;
    std::shared_ptr<Watch> watch_ = std::make_shared<Watch>();
    wxTimer looks_;
};

// Whether `dialog` has been answered since this was made: its modal loop
// ended, or the desktop's own box (whose loop goes on until the step that
// answered it returns) has its answer. A key that answers it is checked by
// this, as the box stays on the screen while the step runs.
class Answered {
public:
    explicit Answered(wxDialog& dialog);
    ~Answered();
    Answered(const Answered&) = delete;
    Answered& operator=(const Answered&) = delete;
    bool operator()() const;

private:
    wxWeakRef<wxDialog> dialog_;
    // Its loop is the framework's (EndModal ends it).
    bool framework_;
    void* widget_ = nullptr;
    unsigned long handler_ = 0;
    bool responded_ = false;
};

// Whether `dialog` is still open: in its modal loop, or (the desktop's own
// message box, whose loop the framework does not know) on the screen.
bool isOpen(wxDialog& dialog);

// The title and the texts a dialog shows (a message box's message and its
// details, the labels of a dialog's own), for a failure.
std::string describeDialog(wxDialog& dialog);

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
