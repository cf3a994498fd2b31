/*
 * Builds the start page, passes its buttons' requests to the document manager and shows what the
 * update check found. The check runs on its own thread, which works on the shared checker and
 * touches no control; the GUI thread learns the outcome by polling from a timer. List rows and the
 * manager's file history are matched by index alone, so the list must be refilled after the
 * history changes. A second timer repeats the request to become the active window until it
 * succeeds or no longer makes sense. Closing merely hides the page; the destructor cancels the
 * check and joins its thread.
 */
#include "app/startpage.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/hyperlink.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/embeddedgraphics.h"
#include "widgets/listkeys.h"

// clang-format off
wxBEGIN_EVENT_TABLE(Dashboard, wxDialog)
    EVT_CLOSE(Dashboard::onClose)
    EVT_CHAR_HOOK(Dashboard::onCharHook)
    EVT_SHOW(Dashboard::onShow)
    EVT_BUTTON(Dashboard::ID_SHOW_IN_FOLDER, Dashboard::onShowInFolder)
    EVT_BUTTON(Dashboard::ID_OPEN_RECENT, Dashboard::onOpenRecent)
    EVT_LIST_ITEM_SELECTED(Dashboard::ID_RECENT_LIST, Dashboard::onSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(Dashboard::ID_RECENT_LIST, Dashboard::onSelectionChanged)
    EVT_BUTTON(Dashboard::ID_NEW_PROJECT, Dashboard::onNewProject)
    EVT_BUTTON(Dashboard::ID_OPEN_PROJECT, Dashboard::onOpenProject)
    EVT_TIMER(Dashboard::ID_POLL_TIMER, Dashboard::onTimer)
    EVT_TIMER(Dashboard::ID_FRONT_TIMER, Dashboard::onFrontTimer)
wxEND_EVENT_TABLE()
    // clang-format on

    // From gdkx.h, whose X11 names clash with the program's headers.
    extern "C" guint32 gdk_x11_get_server_time(GdkWindow* window);

namespace {

// An announced file name is shown as it came, but not at any length.
constexpr std::size_t kMaxLinkText = 120;

// Tells by type name whether the X11 backend made this window, which decides if X11 calls may be
// used on it. `window` must not be null.
bool isX11Window(GdkWindow* window)
{
    // Looked up once, at the first call. By then a window exists, so under X11 its type is already
    // registered; under another backend the lookup gives 0 and the answer stays false.
    static const GType x11 = g_type_from_name("GdkX11Window");
    return x11 && G_TYPE_CHECK_INSTANCE_TYPE(window, x11);
}

}  // namespace

Dashboard::Dashboard(wxWindow* parent, wxDocManager* documents, const UpdateCheckConfig& update,
                     wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
    : documents_(documents), timer_(this, ID_POLL_TIMER), frontTimer_(this, ID_FRONT_TIMER)
{
    // With the check off, `checker_` stays null, and no thread or poll timer is started.
    if (update.enabled()) {
        checker_ = std::make_shared<UpdateChecker>(update);
        // The thread holds its own reference to the checker and does not capture the page, so it
        // can start before any control exists.
        checkThread_ = std::thread([checker = checker_] { checker->run(); });
    }
    openFolder_ = [](const wxString& folder) { return wxLaunchDefaultApplication(folder); };

    // Keeps the page's command events, such as button clicks, from travelling on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    createControls();
    // Fits the window to its contents and makes that its minimum size. It comes before centring,
    // which needs the final size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    if (checker_)
        timer_.Start(kPollMillis);
}

// The order matters: the timers stop first, then the check is cancelled, then its thread is
// joined. Joining without the cancel could wait for the check's whole time limit, and destroying a
// `std::thread` that is still joinable ends the program.
Dashboard::~Dashboard()
{
    timer_.Stop();
    frontTimer_.Stop();
    if (checker_)
        checker_->cancel();
    waitForUpdateCheck();
}

void Dashboard::waitForUpdateCheck()
{
    // False when no thread was started or it was joined before, so a second call, such as the
    // destructor's, does nothing.
    if (checkThread_.joinable())
        checkThread_.join();
}

// Lays out a row with the picture and the controls above the update strip. It sets the control
// pointers that the other methods use unchecked, so it must run before any of them.
void Dashboard::createControls()
{
    auto* page = new wxBoxSizer(wxVERTICAL);
    SetSizer(page);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    page->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);

    auto* welcome = new wxStaticBitmap(this, wxID_STATIC,
                                       EmbeddedGraphics::getBitmap("new_project_welcome_png"),
                                       wxDefaultPosition, wxSize(180, 320), 0);
    row->Add(welcome, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    row->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
             0, wxEXPAND | wxALL, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND | wxALL, 0);

    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(1, 1));
    column->Add(grid, 1, wxEXPAND | wxALL, 5);

    // Five columns for exactly five items: picture, button, spacer, picture, button. Column 2,
    // counted from 0, is the spacer, so spare width goes between the two pairs.
    auto* actions = new wxFlexGridSizer(5, 3, 0);
    actions->AddGrowableCol(2);
    actions->Add(new wxStaticBitmap(this, wxID_STATIC, EmbeddedGraphics::getBitmap("document_png")),
                 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    actions->Add(new wxButton(this, ID_NEW_PROJECT, _("&New Project")), 0,
                 wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 0);
    actions->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    actions->Add(new wxStaticBitmap(this, wxID_STATIC,
                                    EmbeddedGraphics::getBitmap("folder_horizontal_open_png")),
                 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    actions->Add(new wxButton(this, ID_OPEN_PROJECT, _("&Open Project")), 0,
                 wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 0);
    grid->Add(actions, wxGBPosition(0, 0), wxGBSpan(1, 3), wxEXPAND | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Recent projects:")), wxGBPosition(4, 0),
              wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    recentList_ = new wxListView(this, ID_RECENT_LIST, wxDefaultPosition, wxSize(300, 180),
                                 wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    // The keys go on from the row chosen, or from the first row.
    keepCurrentRow(*recentList_);
    grid->Add(recentList_, wxGBPosition(5, 0), wxGBSpan(1, 3), wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* folderBox = new wxBoxSizer(wxHORIZONTAL);
    showInFolder_ = new wxButton(this, ID_SHOW_IN_FOLDER, _("Show in folder"));
    folderBox->Add(showInFolder_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(folderBox, wxGBPosition(6, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    auto* recentBox = new wxBoxSizer(wxHORIZONTAL);
    openRecent_ = new wxButton(this, ID_OPEN_RECENT, _("Open Recent"));
    recentBox->Add(openRecent_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(recentBox, wxGBPosition(6, 2), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxRIGHT, 5);
    // Row 2 holds nothing and row 5 holds the list, so spare height is shared between a gap above
    // the list and the list itself.
    grid->AddGrowableRow(2);
    grid->AddGrowableRow(5);
    for (int c = 0; c < 3; ++c)
        grid->AddGrowableCol(c);

    updatePanel_ = new wxPanel(this, ID_UPDATE_PANEL, wxDefaultPosition, wxDefaultSize,
                               wxDOUBLE_BORDER | wxTAB_TRAVERSAL);
    updatePanel_->SetBackgroundColour(wxColour(255, 255, 225));
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    updatePanel_->SetSizer(strip);
    strip->Add(new wxStaticText(updatePanel_, wxID_STATIC, _("Update available:")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    // The links get their addresses when an update is found; until then the
    // strip is hidden.
    fileLink_ = new wxHyperlinkCtrl(updatePanel_, ID_FILE_LINK, _("[filename]"), "about:blank");
    strip->Add(fileLink_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    strip->Add(new wxStaticBitmap(updatePanel_, wxID_STATIC,
                                  EmbeddedGraphics::getBitmap("drive_download_png")),
               0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
    strip->Add(5, 5, 1, wxALL, 5);
    whatsNew_ = new wxHyperlinkCtrl(updatePanel_, ID_WHATS_NEW, _("What's New?"), "about:blank");
    strip->Add(whatsNew_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    page->Add(updatePanel_, 0, wxEXPAND | wxALL, 0);
    // A hidden panel takes no room in the sizer, so the first fit leaves the strip out and
    // pollUpdateCheck() has to fit the window again.
    updatePanel_->Hide();

    auto* images = new wxImageList(16, 16, true);
    images->Add(EmbeddedGraphics::getBitmap("quorvia_document_16_png"));
    // Assigning hands the image list to the control, which deletes it. Its only picture has index
    // 0, the one each row asks for.
    recentList_->AssignImageList(images, wxIMAGE_LIST_SMALL);
    recentList_->AppendColumn(_("Filename"));
    // Comes last, because it needs the column, the list and both buttons.
    refreshRecentProjects();
}

void Dashboard::refreshRecentProjects()
{
    recentList_->DeleteAllItems();
    // Without a manager or a history the list just stays empty.
    const wxFileHistory* history = documents_ ? documents_->GetFileHistory() : nullptr;
    for (size_t i = 0; history && i < history->GetCount(); ++i) {
        // Shows the bare name, without folder or extension: "/work/plan.abc" becomes "plan". Two
        // projects may thus look alike, and selectedPath() goes by row number, not by text.
        const wxString name = wxFileName(history->GetHistoryFile(i)).GetName();
        recentList_->InsertItem(recentList_->GetItemCount(), name, 0);
    }
    recentList_->SetColumnWidth(0, wxLIST_AUTOSIZE);
    // The selection went with the old rows; the buttons are set here rather than left to selection
    // events.
    updateButtons();
}

wxString Dashboard::selectedPath() const
{
    const long row = recentList_->GetFirstSelected();
    const wxFileHistory* history = documents_ ? documents_->GetFileHistory() : nullptr;
    // No selection gives -1. The row is also checked against the present history, which may have
    // become shorter since the list was filled: row 2 with two entries left gives an empty path.
    if (row < 0 || !history || static_cast<size_t>(row) >= history->GetCount())
        return wxString();
    return history->GetHistoryFile(static_cast<size_t>(row));
}

void Dashboard::updateButtons()
{
    const bool selected = recentList_->GetFirstSelected() >= 0;
    openRecent_->Enable(selected);
    showInFolder_->Enable(selected);
}

bool Dashboard::Show(bool show)
{
    // Set before the base call, since the show event may arrive during it and onShow() compares
    // against this value.
    wantShown_ = show;
    return wxDialog::Show(show);
}

void Dashboard::onShow(wxShowEvent& event)
{
    // The desktop tells the page that it appeared after it was asked to;
    // when the page was hidden again in the meantime, that late notice
    // would otherwise count it as shown while nothing is on the screen, and
    // showing it later would then do nothing.
    if (event.IsShown() && !wantShown_) {
        // Calls the base class directly, which sets the dialog's own shown state back to hidden
        // and leaves `wantShown_` alone.
        wxDialog::Show(false);
        return;
    }
    event.Skip();
}

// Starts a new round: the new condition replaces the old one and the count returns to zero. The
// first request goes out at once; the timer makes the later ones.
void Dashboard::comeToFront(std::function<bool()> wanted)
{
    frontWanted_ = std::move(wanted);
    frontTries_ = 0;
    askForFront();
    frontTimer_.Start(kFrontMillis);
}

void Dashboard::onFrontTimer(wxTimerEvent&)
{
    // The order of the tests matters. An empty `frontWanted_` is caught before it is called, which
    // would throw. The count rises only on ticks that get that far, and the 80th ends the round:
    // 80 ticks of 100 ms are 8 seconds, with at most 79 repeats after the first request.
    const bool done = !IsShown() || !frontWanted_ || !frontWanted_() ||
                      ++frontTries_ >= kFrontTries || gtk_window_is_active(GTK_WINDOW(m_widget)) ||
                      anotherWindowShown();
    if (done) {
        frontTimer_.Stop();
        return;
    }
    askForFront();
}

bool Dashboard::anotherWindowShown() const
{
    // A window the program opened since (a question, a progress window)
    // is where the user now works: the page does not take the keys from it.
    for (const wxWindow* window : wxTopLevelWindows)
        if (window != this && window != GetParent() && window->IsShown())
            return true;
    return false;
}

void Dashboard::askForFront()
{
    if (!IsShown() || anotherWindowShown()) {
        frontTimer_.Stop();
        return;
    }
    // With the server's time of now: a request that carries no time, or
    // the time of the last input the program saw, is older than the main
    // window's activation, and the desktop may refuse it as stealing the
    // focus from there.
    GdkWindow* window = gtk_widget_get_window(m_widget);
    // The server-time call is valid for X11 windows only. A page without a native window yet, or
    // on another backend, takes the plain Raise().
    if (window && isX11Window(window))
        gtk_window_present_with_time(GTK_WINDOW(m_widget), gdk_x11_get_server_time(window));
    else
        Raise();
    SetFocus();
}

// Hides the page instead of destroying it, so the same object can be shown again. The veto tells
// the caller of Close() that the window lives on; a forced close cannot be vetoed.
void Dashboard::onClose(wxCloseEvent& event)
{
    Show(false);
    if (event.CanVeto())
        event.Veto();
}

void Dashboard::onCharHook(wxKeyEvent& event)
{
    // The page has no Cancel button for the dialog's own Escape to press.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        // Goes through the close event, so Escape and the close box end in the same handler.
        Close();
        return;
    }
    // Without this the list and the buttons would get no keys, as the hook sees them first.
    event.Skip();
}

void Dashboard::onShowInFolder(wxCommandEvent&)
{
    const wxString path = selectedPath();
    if (!path.empty() && openFolder_)
        openFolder_(wxFileName(path).GetPath());
}

void Dashboard::onOpenRecent(wxCommandEvent&)
{
    const wxString path = selectedPath();
    // With a path and the silent flag the manager opens that file without asking for one.
    if (!path.empty() && documents_)
        documents_->CreateDocument(path, wxDOC_SILENT);
}

void Dashboard::onSelectionChanged(wxListEvent&)
{
    updateButtons();
}

void Dashboard::onNewProject(wxCommandEvent&)
{
    if (documents_)
        documents_->CreateNewDocument();
}

void Dashboard::onOpenProject(wxCommandEvent&)
{
    if (!documents_)
        return;
    // Sends the manager the standard Open command, so it runs its own handling with the file
    // dialog.
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    documents_->ProcessEvent(open);
}

void Dashboard::onTimer(wxTimerEvent&)
{
    pollUpdateCheck();
}

// Tells three states apart: failed stops the timer quietly, unfinished waits for the next tick,
// finished shows the strip if there is an update. The texts may be read only after finished() is
// true, because the thread writes them before that.
void Dashboard::pollUpdateCheck()
{
    if (!checker_) {
        timer_.Stop();
        return;
    }
    if (checker_->failed()) {
        timer_.Stop();
        return;
    }
    if (!checker_->finished())
        return;
    if (checker_->updateAvailable()) {
        const wxString filename = wxString::FromUTF8(checker_->getFilename()).Left(kMaxLinkText);
        fileLink_->SetLabel(filename);
        fileLink_->SetURL(wxString::FromUTF8(checker_->getUrl()));
        const std::string blog = checker_->getBlog();
        if (!blog.empty()) {
            whatsNew_->SetURL(wxString::FromUTF8(blog));
            whatsNew_->Show();
        } else {
            whatsNew_->Hide();
        }
        // Shown before the layout, since sizers skip hidden windows; the dialog is then fitted
        // again to make room for the strip.
        updatePanel_->Show();
        updatePanel_->Layout();
        GetSizer()->SetSizeHints(this);
        Layout();
    }
    // Also reached when no newer version exists: the outcome is final either way.
    timer_.Stop();
}
