/*
 * Drives the program's printing as a user would, for tests with real pointer and keyboard input.
 * InputShell sets up the shell and its hooks, command sends a menu event, and the preview
 * functions find or close what it opened. The toolkit's print dialog blocks its caller in a loop
 * of its own, so PrintDialogAnswer must exist before the command is sent: its timer ticks inside
 * that loop, notices the dialog and runs the answer.
 */
#include "inputfixture.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/prntbase.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/shellhooks.h"
#include "dialogs/dialoghooks.h"
#include "print/previewcontrolbar.h"
#include "print/printcommands.h"
#include "realinput.h"
#include "view/projectview.h"

namespace printinput {

namespace {

pvtest::ViewShell::Options options()
{
    return pvtest::ViewShell::Options{boost::gregorian::date(2024, 3, 4), true,
                                      [](ShellHooks& hooks) {
                                          // Saved and put back after both installers, so the
                                          // shell's own answer for a new project stays in force
                                          // whatever they set.
                                          const auto askNewProject = hooks.askNewProject;
                                          installDialogHooks(hooks);
                                          installPrintHooks(hooks);
                                          hooks.askNewProject = askNewProject;
                                      }};
}

}  // namespace

InputShell::InputShell() : ViewShell(options())
{
    setPrintRunner({});
    // No printer is installed on the test's display: the toolkit offers
    // printing to a file only, without waiting for a print server.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
}

InputShell::~InputShell()
{
    // Runs before the base class takes the shell down, so a preview left open is closed while the
    // shell still exists.
    closePreview();
    setPrintRunner({});
}

ProjectView& InputShell::openSample()
{
    ProjectDocument* document = open(QV_SAMPLES_DIR "/riverside-clinic.qvx");
    ProjectView* view = viewOf(document);
    // The function returns a reference, so a missing view has to end in an exception.
    if (!view)
        throw std::runtime_error("the sample did not open");
    return *view;
}

void command(ProjectView& view, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    // Handled before the call returns, including the whole life of a modal dialog that it opens;
    // pump then deals with events still queued.
    view.ProcessEvent(event);
    pvtest::pump();
}

PrintPreviewControlBar* previewBar()
{
    return PrintPreviewControlBar::current();
}

wxFrame* previewFrame()
{
    PrintPreviewControlBar* bar = previewBar();
    return bar ? dynamic_cast<wxFrame*>(bar->GetParent()) : nullptr;
}

void closePreview()
{
    // The forced close cannot be vetoed. The frame is deleted later, from the event loop, which is
    // why pump follows.
    if (wxFrame* frame = previewFrame())
        frame->Close(true);
    pvtest::pump();
}

wxPreviewFrame* openPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(window))
            if (!frame->IsBeingDeleted())
                return frame;
    return nullptr;
}

void installReports(const wxString& installation, const wxString& templates)
{
    const wxString folder = installation + "/reports";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxArrayString files;
    wxDir::GetAllFiles(templates, &files, "*.tpl", wxDIR_FILES);
    for (const wxString& file : files)
        wxCopyFile(file, folder + "/" + wxFileName(file).GetFullName());
}

void clickCloseBox(wxWindow& top)
{
    // The window manager's frame around the window: its close box sits at
    // the right end of the title bar. Read once the window manager has
    // granted the window's last size.
    qvtest::windowManagerCaughtUp();
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gtk_widget_get_window(top.m_widget), &frame);
    // Measured from the outer frame's top right corner: with x 100 and width 800 the pointer goes
    // to 889, 9 pixels below the top edge.
    qvtest::movePointer(wxPoint(frame.x + frame.width - 11, frame.y + 9));
    qvtest::quickClick();
}

bool printDialogActive()
{
    GList* tops = gtk_window_list_toplevels();
    bool found = false;
    for (GList* item = tops; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        const gchar* title = gtk_window_get_title(window);
        // A window may have no title, so the pointer is tested before it is compared.
        if (gtk_window_is_active(window) && title && g_str_equal(title, "Print")) {
            // Not a window of ours: the toolkit's dialog has no wx window.
            bool ours = false;
            for (wxWindow* top : wxTopLevelWindows)
                ours = ours || top->m_widget == GTK_WIDGET(window);
            found = !ours;
        }
    }
    // Frees the list only; the windows in it belong to the toolkit.
    g_list_free(tops);
    return found;
}

class PrintDialogAnswer::Poll : public wxTimer {
public:
    Poll(PrintDialogAnswer& owner, std::function<void()> answer)
        : owner_(owner), answer_(std::move(answer))
    {
    }
    void Notify() override
    {
        if (owner_.answered_ || !printDialogActive())
            return;
        // Set before waiting, because events handled meanwhile could bring another tick, which
        // would run the answer twice.
        owner_.answered_ = true;
        Stop();
        // The dialog has just taken the keyboard; let it settle first.
        qvtest::waitForQuiet();
        answer_();
    }

private:
    PrintDialogAnswer& owner_;
    std::function<void()> answer_;
};

PrintDialogAnswer::PrintDialogAnswer(std::function<void()> answer)
    : poll_(new Poll(*this, std::move(answer)))
{
    // Started in the body, when answered_, which Notify reads, has its initial value. The dialog
    // is looked for every 100 ms.
    poll_->Start(100);
}

PrintDialogAnswer::~PrintDialogAnswer()
{
    poll_->Stop();
    delete poll_;
}

}  // namespace printinput
