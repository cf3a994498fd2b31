/*
 * Meets every modal dialog shown while a script lives, answers it with the next scripted step, and
 * ends those nobody answers. Enter files the dialog in the shared watch list and queues its step
 * for the dialog's own loop; look walks that list on a timer and cancels a window left idle past
 * the bound. Dialogs run by wxWidgets and native GTK ones end differently, so isOpen, Answered and
 * endDialog each tell the two apart.
 */
#include "modalscript.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/time.h>

#include "picture.h"

namespace qvtest {

ModalScript::ModalScript(std::vector<Step> steps) : steps_(std::move(steps))
{
    // From here until Unregister, wxWidgets calls Enter for a modal dialog before it is shown.
    Register();
    looks_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { look(); });
    // A window is told at the first tick past its bound, so up to about 500 ms late.
    looks_.Start(500);
}

ModalScript::~ModalScript()
{
    looks_.Stop();
    Unregister();
}

bool isOpen(wxDialog& dialog)
{
    return dialog.IsModal() || (dialog.m_widget && gtk_widget_get_visible(dialog.m_widget));
}

// The kind is fixed now: once the dialog is answered, IsModal turns false and could no longer tell
// the two apart.
Answered::Answered(wxDialog& dialog) : dialog_(&dialog), framework_(dialog.IsModal())
{
    if (!framework_ && dialog.m_widget && GTK_IS_DIALOG(dialog.m_widget)) {
        // The reference keeps the widget valid for the disconnect in the destructor, even if the
        // dialog goes first.
        widget_ = g_object_ref(dialog.m_widget);
        handler_ = g_signal_connect(dialog.m_widget, "response",
                                    G_CALLBACK(+[](GtkDialog*, gint, gpointer flag) {
                                        *static_cast<bool*>(flag) = true;
                                    }),
                                    &responded_);
    }
}

Answered::~Answered()
{
    if (widget_) {
        g_signal_handler_disconnect(widget_, handler_);
        g_object_unref(widget_);
    }
}

bool Answered::operator()() const
{
    // A destroyed dialog counts as answered.
    if (!dialog_)
        return true;
    return framework_ ? !dialog_->IsModal() : responded_ || !isOpen(*dialog_);
}

// A window its steps left open stays so for ever: its loop waits for an
// answer nobody gives, and the steps around it wait on its loop. Told once
// it has stood open, its steps over and no window of the script open above
// it, for the bound; then cancelled, so the test goes on.
void ModalScript::look()
{
    Watch& watch = *watch_;
    const long now = long(wxGetLocalTimeMillis().GetValue());
    for (std::size_t i = 0; i < watch.opened.size(); ++i) {
        Opened& opened = *watch.opened[i];
        const auto open = [](const Opened& o) { return o.dialog && isOpen(*o.dialog); };
        bool waiting = !open(opened) || opened.ended || opened.stepsStarted == 0 ||
                       opened.stepsRunning > 0;
        for (std::size_t j = i + 1; j < watch.opened.size() && !waiting; ++j)
            waiting = open(*watch.opened[j]);
        if (waiting) {
            // An interruption discards the time gathered so far; -1 means no idle spell is
            // running.
            opened.idleSince = -1;
            continue;
        }
        if (opened.idleSince < 0) {
            opened.idleSince = now;
            continue;
        }
        // Idle since 1000 with the default bound of 60000, a window is told at the first tick from
        // 61000 on.
        if (now - opened.idleSince < watch.leftOpenMs)
            continue;
        // Set before the cancel, so a window that survives it is not told again at the next tick.
        opened.ended = true;
        ADD_FAILURE() << "a window stayed open " << (now - opened.idleSince) / 1000
                      << " s after its steps ended (a step that did not answer it, or a key "
                         "that never reached it): "
                      << describeDialog(*opened.dialog) << " (cancelled)";
        endDialog(*opened.dialog, wxID_CANCEL);
    }
}

int ModalScript::Enter(wxDialog* dialog)
{
    // Steps are matched by order of showing: with two steps, the third dialog has index 2 and is
    // cancelled.
    const std::size_t index = shown_++;
    titles_.push_back(dialog->GetTitle());
    if (dynamic_cast<wxMessageDialogBase*>(dialog))
        messageBoxes_.push_back(describeDialog(*dialog));
    Step step;
    if (index < steps_.size()) {
        step = steps_[index];
    } else {
        ++unexpected_;
        if (!allowUnexpected_)
            ADD_FAILURE() << "a window the test did not expect: " << describeDialog(*dialog)
                          << " (cancelled)";
        step = [](wxDialog& d) { endDialog(d, wxID_CANCEL); };
    }
    std::shared_ptr<Opened> opened;
    // A dialog announced twice shares one record; a second one would look like another window open
    // above it.
    for (const auto& known : watch_->opened)
        if (known->dialog.get() == dialog)
            opened = known;
    if (!opened) {
        opened = std::make_shared<Opened>();
        opened->dialog = dialog;
        watch_->opened.push_back(opened);
    }
    // Runs inside the dialog's modal loop, once it is shown.
    wxWeakRef<wxDialog> target(dialog);
    // The weak reference covers a dialog destroyed before its turn, and the shared record outlives
    // the script if the step is still queued.
    wxTheApp->CallAfter([target, step, opened] {
        if (!target)
            return;
        ++opened->stepsStarted;
        ++opened->stepsRunning;
        step(*target);
        --opened->stepsRunning;
    });
    // wxID_NONE lets the dialog be shown; another value would become ShowModal's result without
    // showing it.
    return wxID_NONE;
}

namespace {

void collectLabels(const wxWindow& window, std::string& out)
{
    for (const wxWindow* child : window.GetChildren()) {
        if (const auto* text = dynamic_cast<const wxStaticText*>(child))
            if (!text->GetLabel().empty())
                out += " \"" + text->GetLabel().utf8_string() + "\"";
        collectLabels(*child, out);
    }
}

}  // namespace

// Gives, for example, wxDialog "Export Options" showing "Short name:".
std::string describeDialog(wxDialog& dialog)
{
    std::string out = wxString(dialog.GetClassInfo()->GetClassName()).utf8_string();
    out += " \"" + dialog.GetTitle().utf8_string() + "\"";
    if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(&dialog)) {
        out += " saying \"" + box->GetMessage().utf8_string() + "\"";
        if (!box->GetExtendedMessage().empty())
            out += " \"" + box->GetExtendedMessage().utf8_string() + "\"";
        return out;
    }
    std::string labels;
    collectLabels(dialog, labels);
    if (!labels.empty())
        out += " showing" + labels;
    return out;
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
    // Emits the response signal, which ends GTK's own loop and is what Answered listens for.
    gtk_dialog_response(GTK_DIALOG(dialog.m_widget), response);
}

void pressButton(wxWindow& window, int id)
{
    wxWindow* button = window.FindWindow(id);
    // Without a child of that id, the window itself receives the click.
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
