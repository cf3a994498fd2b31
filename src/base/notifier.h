// The message boxes the model must show go through a notifier, so the model
// runs without a display. The application installs one that shows real
// message boxes; tests install a recording one.
#pragma once

#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

namespace qrv {

class Notifier {
public:
    virtual ~Notifier() = default;

    // Same contract as wxMessageBox: `style` takes wxOK, wxYES_NO, wxCANCEL
    // and wxICON_* flags; the answer is wxOK, wxYES, wxNO or wxCANCEL.
    virtual int messageBox(const wxString& message, const wxString& caption, long style) = 0;
};

// The notifier in use. Until one is installed, messages are logged at
// WARNING and answered with the default button (wxOK, or wxYES for a
// yes/no question).
Notifier& notifier();

// Installs `n` (not owned) and returns the previous one; null restores the
// logging default.
Notifier* setNotifier(Notifier* n);

// Shorthand for notifier().messageBox(...).
int showMessage(const wxString& message, const wxString& caption, long style = wxOK | wxCENTRE);

// Remembers every message and answers from a script (tests).
class RecordingNotifier : public Notifier {
public:
    struct Message {
        wxString message;
        wxString caption;
        long style;
    };

    int messageBox(const wxString& message, const wxString& caption, long style) override;

    // Answers given in order to the next questions; once used up, the
    // default button answers.
    void scriptAnswers(std::vector<int> answers) { answers_ = std::move(answers); next_ = 0; }

    const std::vector<Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

private:
    std::vector<Message> messages_;
    std::vector<int> answers_;
    size_t next_ = 0;
};

// Installs a notifier for the lifetime of the guard.
class ScopedNotifier {
public:
    explicit ScopedNotifier(Notifier& n) : previous_(setNotifier(&n)) {}
    ~ScopedNotifier() { setNotifier(previous_); }
    ScopedNotifier(const ScopedNotifier&) = delete;
    ScopedNotifier& operator=(const ScopedNotifier&) = delete;

private:
    Notifier* previous_;
};

// The answer of the default button for a style.
int defaultAnswer(long style);

}  // namespace qrv
