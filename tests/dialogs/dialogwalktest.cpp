// Every dialog the project window's menus reach, opened as a keyboard user
// opens it (F10, the arrow keys, Return) and walked button by button: each
// button that leaves the dialog open is reached with Tab and pressed with
// Space, and after each press the dialog must still be the active window
// with the toolkit's keys on a visible, enabled control of it, on a current
// row where that control is a list with rows. A dialog that opens with the
// keys on a list with nothing chosen is given Down first: it chooses the
// row the list rings. Every list of a dialog, and of a window its buttons
// open, is then reached with Tab and given Down twice: reaching it chooses
// no row (but for a row of a panel of rows, which Tab chooses), the first
// Down chooses the row it rings (or the row after the chosen one), the
// second the next. An item whose windows showed such lists is then opened
// afresh and the same is done with Up: the first Up chooses the ringed row
// too (or the row before the chosen one); of the buttons only those that
// open a window with lists are pressed. Lists are of every kind the program
// shows: the desktop's list boxes, list controls, tree-lists, grids and
// panels of rows made of controls; the columns of each show whole (titles
// and texts), unless the window is as wide as the screen lets it be; and
// no window, nor one its buttons open, is wider than its contents and its
// caption need (windowneeds.h). A
// window a button opens is answered with Escape first. Escape then closes
// the dialog, and the project is as it was unless a button changed it at
// once. The imports' file choosers are answered with a file of their kind,
// so that the import's own dialog is walked too.
//
// The menus, the dialogs and their buttons are read from the running
// program, so a dialog added later is walked without a change here. Each
// failure names the menu path, the dialog's title and the button; a picture
// of the failing state is kept as build/test-artifacts/dialogwalk-*.png.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "dialogs/dialoghooks.h"
#include "dialogs/spellingengine.h"
#include "dialogs/wxexportui.h"
#include "dialogs/wximportui.h"
#include "dialogwalkkeys.h"
#include "focusfixture.h"
#include "imex/exportengine.h"
#include "imex/importengine.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "mousefixture.h"
#include "picture.h"
#include "print/printcommands.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "realinput.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"
#include "watchdog.h"
#include "widgets/windowfit.h"
#include "windowneeds.h"

namespace dialogwalktest {

namespace {

// Menu items the walk never chooses, and why. An item whose first window
// turns out to be the desktop's file chooser is closed with Escape and
// reported as skipped too (the imports ask for their file first), so one
// added later needs no line here.
struct WalkSkip {
    int id;
    const char* why;
};

const WalkSkip kWalkSkips[] = {
    {wxID_EXIT, "quits the program"},
    {wxID_CLOSE, "closes the project"},
    {wxID_OPEN, "opens the desktop's file chooser"},
    {wxID_SAVEAS, "opens the desktop's file chooser"},
    {viewcmd::InsertImage, "opens the desktop's file chooser"},
    {viewcmd::Print, "prints to the printer"},
    {viewcmd::Help, "opens the manual, a window of its own and no dialog"},
    {viewcmd::CheckForUpdates, "opens the desktop's web browser"},
    {viewcmd::Website, "opens the desktop's web browser"},
    {viewcmd::ForceCrash, "ends the program"},
};

const char* walkSkipReason(int id)
{
    for (const WalkSkip& skip : kWalkSkips)
        if (skip.id == id)
            return skip.why;
    return nullptr;
}

// A file for each import whose first window is the desktop's file chooser,
// so that the import's own window shows.
std::string walkImportFile(int id)
{
    switch (id) {
        case viewcmd::ImportXer:
            return qvtest::dataDir() + "/imex/riverside.xer";
        case viewcmd::ImportMpx:
            return qvtest::dataDir() + "/imex/annex.mpx";
        case viewcmd::ImportMsXml:
            return qvtest::dataDir() + "/imex/annex.xml";
        case viewcmd::ImportCsv:
            return qvtest::dataDir() + "/imex/pumpstation.csv";
        default:
            return {};
    }
}

// Buttons that end the dialog, or open the manual, are not pressed.
bool walkEndsDialog(const wxAnyButton& button)
{
    const int id = button.GetId();
    return id == wxID_OK || id == wxID_CANCEL || id == wxID_CLOSE || id == wxID_HELP ||
           wxStripMenuCodes(button.GetLabel()) == "Help";
}

// ---------------------------------------------------------------------------
// Events the walk waits for: the menu's command and a button's press.

class WalkEvents : public wxEventFilter {
public:
    WalkEvents() { wxEvtHandler::AddFilter(this); }
    ~WalkEvents() override { wxEvtHandler::RemoveFilter(this); }
    WalkEvents(const WalkEvents&) = delete;
    WalkEvents& operator=(const WalkEvents&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU && event.GetId() == menuId)
            menuSeen = true;
        if ((type == wxEVT_BUTTON || type == wxEVT_TOGGLEBUTTON) && button &&
            event.GetEventObject() == button)
            buttonSeen = true;
        return Event_Skip;
    }

    int menuId = wxID_NONE;
    bool menuSeen = false;
    const wxObject* button = nullptr;
    bool buttonSeen = false;
};

class DialogWalk;

// Hands every modal window to the walk once its loop runs: the first of a
// menu item's to be walked, any other (opened by a button) to be answered
// with Escape.
class WalkModalHook : public wxModalDialogHook {
public:
    explicit WalkModalHook(DialogWalk& walk) : walk_(walk) { Register(); }
    ~WalkModalHook() override { Unregister(); }
    WalkModalHook(const WalkModalHook&) = delete;
    WalkModalHook& operator=(const WalkModalHook&) = delete;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override
    {
        const auto last = std::find(open_.rbegin(), open_.rend(), dialog);
        if (last != open_.rend())
            open_.erase(std::next(last).base());
    }

private:
    DialogWalk& walk_;
    std::vector<wxDialog*> open_;
};

// The program's hooks as its main installs them: the dialogs, spelling,
// printing, the imports and the exports.
pvtest::ViewShell::Options walkProgramOptions()
{
    pvtest::ViewShell::Options options;
    options.projectFiles = true;
    options.moreHooks = [](ShellHooks& hooks) {
        installDialogHooks(hooks);
        installSpellingHooks(hooks);
        installPrintHooks(hooks);
        hooks.importProject = [](ProjectDocument& document, int kind) {
            const qrvimp::ImportResult result = runImportWithDialogs(
                *document.getProject(), unsigned(kind), wxTheApp->GetTopWindow());
            return ImportOutcome{result.success, result.scheduleAfterImport};
        };
        hooks.importAvailable = [](int kind) { return qrvimp::hasImportEngine(unsigned(kind)); };
        hooks.exportProject = [](ProjectDocument& document, unsigned format) {
            return runExportWithDialogs(document, format, wxTheApp->GetTopWindow());
        };
        hooks.exportAvailable = [](unsigned format) { return qrvexp::hasExportEngine(format); };
    };
    return options;
}

struct WalkItem {
    std::string path;
    int id;
};

void walkCollect(wxMenu& menu, const std::string& prefix, std::vector<WalkItem>& items)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string path = prefix + " > " + dialogwalk::text(item->GetItemLabelText());
        if (wxMenu* sub = item->GetSubMenu())
            walkCollect(*sub, path, items);
        else
            items.push_back({path, item->GetId()});
    }
}

class DialogWalk : public focustest::FocusTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Walks every item of the project window's menus in the bar chart (0)
    // or the network view (1).
    void walkMenus(int viewType);

    // The hook's calls.
    bool walking() const { return walking_ > 0; }
    void onTopWindow(wxDialog& dialog);
    void onNestedWindow(wxDialog& dialog);

private:
    void openFresh();
    void ensureFresh();
    std::string snapshot() const;
    // Whether the walked project is still open.
    bool live() const;
    bool modified() const;

    void walkItem(const WalkItem& item);
    // Chooses the item and walks what it opens, opening it again while a
    // button closed it; how many windows it opened.
    int openItem(const WalkItem& item);

    void walkDialog(wxDialog& dialog, bool modal);
    // The dialog opened with the keys on a list with no row chosen: the
    // first key (Down, or Up) chooses the ringed row. Once for each dialog,
    // list and key.
    void firstKeyAsOpened(wxDialog& dialog, const std::string& name, const std::string& dialogKey);
    // Reaches each list `dialog` shows with Tab and presses the first key
    // twice in it; `dialogKey` names the dialog among those walked before.
    // How many lists it drove.
    int driveLists(wxDialog& dialog, const std::string& name, const std::string& dialogKey);
    // Every list `dialog` shows shows its columns whole, unless the dialog
    // is as wide as the screen lets it be. Once for each dialog and list.
    void checkColumns(wxDialog& dialog, const std::string& name, const std::string& dialogKey);
    // Fails when the window is wider than its contents and its caption need.
    void checkWidth(wxDialog& dialog, const std::string& name, const std::string& dialogKey);
    // `key` (a dialog's, a list's) in the sets of this opening's first key.
    std::string withKey(const std::string& key) const
    {
        return firstKey_ == WXK_UP ? key + "|up" : key;
    }
    std::string keyName() const { return firstKey_ == WXK_UP ? "Up" : "Down"; }
    // Answers the desktop's file chooser of an import with `path`, typed
    // after Ctrl+L, and Return.
    void chooseFile(wxDialog& chooser, const std::string& path, const std::string& row);
    // The next page of a notebook in `dialog` not yet walked, shown with the
    // keys; false when every page has been.
    bool turnToNextPage(wxDialog& dialog, const std::string& name, const std::string& dialogKey);
    void closeWithEscape(wxDialog& dialog, const std::string& row);
    void closeOtherWindows(const std::set<wxWindow*>& before, wxWindow* owner,
                           const std::string& row);

    // The start of the names of this view's pictures.
    std::string picturePrefix() const
    {
        return viewType_ == 1 ? "dialogwalk-network-" : "dialogwalk-barchart-";
    }
    void fail(const std::string& row, const std::string& problem, wxWindow* picture);
    void note(const std::string& line);

    qvtest::TempDir folder_;
    wxString copy_;
    WxNotifier boxes_;
    std::unique_ptr<qrv::ScopedNotifier> realBoxes_;
    std::unique_ptr<WalkModalHook> hook_;
    WalkEvents events_;
    ProjectDocument* document_ = nullptr;
    ProjectView* view_ = nullptr;
    int viewType_ = 0;
    std::string baseline_;

    // The menu item being walked.
    std::string item_;
    int itemId_ = wxID_NONE;
    // The row of the button being pressed, while its press is handled: a
    // window it opens is named after it; and the button's dialog and key.
    std::string pressing_;
    std::string pressingKey_;
    bool armed_ = false;
    int windows_ = 0;
    int walking_ = 0;
    bool reopen_ = false;
    // The buttons pressed and the notebook pages walked in this view, by
    // dialog: a dialog reached from several items (the Format window's
    // pages) is walked once.
    std::map<std::string, std::set<std::string>> pressed_;
    std::set<std::string> pages_;
    // The lists driven in this view, and those given their first key as
    // their dialog opened, by dialog and list.
    std::set<std::string> lists_;
    std::set<std::string> openings_;
    std::set<std::string> columns_;
    std::set<std::string> widths_;
    // The first key given in the lists of this opening: Down; then Up, in a
    // fresh opening of each item whose windows showed lists Down was given
    // in, with only the buttons pressed that open a window with such lists
    // (by dialog and button).
    int firstKey_ = WXK_DOWN;
    bool upWanted_ = false;
    std::set<std::string> listButtons_;

    std::vector<std::string> log_;
    std::vector<std::string> failures_;
    int pictures_ = 0;
    int opens_ = 0;
};

int WalkModalHook::Enter(wxDialog* dialog)
{
    // The desktop's file chooser passes here twice, as a file dialog and
    // then as a dialog: it is answered once.
    const bool again = std::find(open_.begin(), open_.end(), dialog) != open_.end();
    // A window opened while a dialog is walked (from one of its buttons) is
    // nested, even under a dialog that runs without a modal loop.
    const bool nested = !open_.empty() || walk_.walking();
    open_.push_back(dialog);
    if (again)
        return wxID_NONE;
    wxWeakRef<wxDialog> target(dialog);
    DialogWalk* walk = &walk_;
    // Runs inside the window's modal loop, once it is shown.
    wxTheApp->CallAfter([target, walk, nested] {
        if (!target)
            return;
        if (nested)
            walk->onNestedWindow(*target);
        else
            walk->onTopWindow(*target);
    });
    return wxID_NONE;
}

void DialogWalk::SetUp()
{
    FocusTest::SetUp();
    if (HasFatalFailure())
        return;
    shell = std::make_unique<pvtest::ViewShell>(walkProgramOptions());
    main = shell->app().mainFrame();
    ASSERT_NE(main, nullptr);
    shell->putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(*main));
    // A project window made once the dictionaries are loaded offers the
    // spelling check in its Tools menu, as the program's usually does.
    ASSERT_TRUE(dialogwalk::waitFor([this] { return main->spellingReady(); }, 20000))
        << "the spelling dictionaries never loaded: the Spell Checker would go unwalked";
    realBoxes_ = std::make_unique<qrv::ScopedNotifier>(boxes_);
    hook_ = std::make_unique<WalkModalHook>(*this);
    copy_ = folder_.at("riverside-clinic.qvx");
}

void DialogWalk::TearDown()
{
    hook_.reset();
    realBoxes_.reset();
    FocusTest::TearDown();
}

bool DialogWalk::live() const
{
    const auto open = shell->app().docManager()->GetDocumentsVector();
    return document_ && std::find(open.begin(), open.end(), document_) != open.end();
}

bool DialogWalk::modified() const
{
    if (!live())
        return false;
    const LayoutData* layout = document_->getProject()->activeLayout();
    return document_->IsModified() || (layout && layout->isModified());
}

// What the walk compares to see whether an item left the project as it
// was opened: the documents, the changes, the view and every menu item's
// state (the panes shown, the selection's items).
std::string DialogWalk::snapshot() const
{
    std::ostringstream text;
    text << shell->app().docManager()->GetDocumentsVector().size() << modified();
    if (!live() || !view_)
        return text.str();
    text << view_->getViewType() << view_->isCheckingMode();
    const auto selection = view_->getSelection();
    text << ' ' << selection->count();
    if (const Activity* focused = selection->focusedActivity())
        text << dialogwalk::text(focused->getId());
    std::vector<WalkItem> items;
    wxMenuBar* bar = view_->menuBar();
    for (std::size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
        walkCollect(*bar->GetMenu(i), "", items);
    for (const WalkItem& item : items) {
        const wxMenuItem* entry = bar->FindItem(item.id);
        if (entry->IsCheckable())
            text << ' ' << item.id << (entry->IsChecked() ? 'c' : '-');
    }
    return text.str();
}

// A fresh copy of the sample opened as the user opens a file, its first
// activity chosen with a click (so the items acting on a selection are
// enabled) and, for the network, Ctrl+D typed and the activity's node
// clicked.
void DialogWalk::openFresh()
{
    ++opens_;
    armed_ = false;
    // A running ZAV Ivizozi would ask before the project closes.
    if (view_ && document_ && live() && view_->isCheckingMode())
        view_->stopCpmChecker();
    wxDocManager& docs = *shell->app().docManager();
    for (wxDocument* open : docs.GetDocumentsVector()) {
        open->Modify(false);
        if (auto* project = wxDynamicCast(open, ProjectDocument))
            if (LayoutData* layout = project->getProject()->activeLayout())
                layout->setModified(false);
        docs.CloseDocument(open, true);
    }
    pvtest::pump();
    document_ = nullptr;
    view_ = nullptr;
    ASSERT_TRUE(wxCopyFile(focustest::samplePath(), copy_, true));
    document_ = shell->open(copy_);
    ASSERT_NE(document_, nullptr);
    view_ = pvtest::ViewShell::viewOf(document_);
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main));
    ListControlView& table = *view_->getTable();
    ASSERT_TRUE(dialogwalk::waitFor([&table] { return table.IsShownOnScreen(); }));
    const auto activities = rows(*view_);
    ASSERT_FALSE(activities.empty());
    const wxString first = activities.front()->getId();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, first));
    ASSERT_TRUE(dialogwalk::waitFor([&] { return focusedActivity(*view_) != nullptr; }));
    if (viewType_ == 1) {
        dialogwalk::send('D', wxMOD_CONTROL);
        ASSERT_TRUE(dialogwalk::waitFor([this] { return view_->getViewType() == 1; }));
        qvtest::clickAt(*view_->getVisualWindow(), nodeOf(*view_, first));
    }
    // The view's own changes on the way (the view type) are the start.
    document_->Modify(false);
    if (LayoutData* layout = document_->getProject()->activeLayout())
        layout->setModified(false);
    pvtest::pump();
    baseline_ = snapshot();
    armed_ = true;
}

void DialogWalk::ensureFresh()
{
    if (!document_ || snapshot() != baseline_)
        openFresh();
}

void DialogWalk::note(const std::string& line)
{
    log_.push_back(line);
}

void DialogWalk::fail(const std::string& row, const std::string& problem, wxWindow* picture)
{
    failures_.push_back(row + ": " + problem);
    ADD_FAILURE() << row << ": " << problem;
    const std::string file =
        picturePrefix() + std::to_string(++pictures_) + "-" + dialogwalk::slug(row);
    if (picture && picture->IsShownOnScreen())
        qvtest::saveWindowPicture(*picture, file);
    else
        dialogwalk::saveScreenPicture(file);
}

void DialogWalk::walkMenus(int viewType)
{
    viewType_ = viewType;
    // The pictures of this view's failures in this run only.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(qvtest::artifactDir(), error))
        if (entry.path().filename().string().rfind(picturePrefix(), 0) == 0)
            std::filesystem::remove(entry.path(), error);
    pressed_.clear();
    pages_.clear();
    lists_.clear();
    openings_.clear();
    columns_.clear();
    listButtons_.clear();
    openFresh();
    if (HasFatalFailure())
        return;
    std::vector<WalkItem> items;
    wxMenuBar& bar = *view_->menuBar();
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        walkCollect(*bar.GetMenu(i), dialogwalk::text(bar.GetMenuLabelText(i)), items);

    for (const WalkItem& item : items) {
        SCOPED_TRACE(item.path);
        qvtest::Watchdog guard("the walk of " + item.path, std::chrono::seconds(300));
        if (const char* why = walkSkipReason(item.id)) {
            note(item.path + ": skipped, " + why);
            continue;
        }
        ensureFresh();
        if (HasFatalFailure())
            return;
        walkItem(item);
    }

    std::cout << "\n=== the dialog walk in the " << (viewType == 1 ? "network" : "bar chart")
              << " view ===\n";
    for (const std::string& line : log_)
        std::cout << "  " << line << "\n";
    std::cout << "  (the sample was opened " << opens_ << " times)\n";
    std::cout << "=== " << failures_.size() << " failing rows ===\n";
    for (const std::string& line : failures_)
        std::cout << "  FAIL " << line << "\n";
    std::cout << std::flush;
}

void DialogWalk::walkItem(const WalkItem& item)
{
    item_ = item.path;
    itemId_ = item.id;
    firstKey_ = WXK_DOWN;
    upWanted_ = false;
    const int opened = openItem(item);
    if (opened == 0)
        note(item.path + ": opens no window");
    // Up as the first key in lists as they open, not after Down chose a
    // row in them.
    if (upWanted_) {
        firstKey_ = WXK_UP;
        ensureFresh();
        if (!HasFatalFailure())
            openItem(item);
        firstKey_ = WXK_DOWN;
    }
}

int DialogWalk::openItem(const WalkItem& item)
{
    int opened = 0;
    for (int opening = 0; opening < 8; ++opening) {
        const wxMenuItem* entry = view_->menuBar()->FindItem(item.id);
        if (!entry || !entry->IsEnabled()) {
            if (opening == 0)
                note(item.path + ": disabled");
            return -1;
        }
        // Choosing the chosen one of a group of radio items sends nothing.
        if (entry->GetKind() == wxITEM_RADIO && entry->IsChecked()) {
            note(item.path + ": already chosen");
            return -1;
        }
        if (!qvtest::waitForActive(*main) || !dialogwalk::waitForKeyboard(main->m_widget)) {
            fail(item.path, "the project window does not have the keys; " +
                                dialogwalk::activeTitle() + " is active", nullptr);
            return -1;
        }
        const std::set<wxWindow*> before = dialogwalk::shownTops();
        reopen_ = false;
        windows_ = 0;
        std::string why;
        armed_ = true;
        events_.menuId = item.id;
        events_.menuSeen = false;
        const dialogwalk::Choice choice =
            dialogwalk::chooseWithKeys(*view_->menuBar(), item.id, why);
        if (choice == dialogwalk::Choice::Disabled) {
            if (opening == 0)
                note(item.path + ": disabled");
            return -1;
        }
        if (choice == dialogwalk::Choice::Failed) {
            fail(item.path, "the menu cannot be worked from the keyboard: " + why, main);
            return -1;
        }
        const bool sent = dialogwalk::waitFor([this] { return events_.menuSeen; }, 10000);
        dialogwalk::drain();
        events_.menuId = wxID_NONE;
        if (!sent)
            fail(item.path, "Return on the item sent no command", main);
        // A window the item shows without a modal loop: a dialog is walked,
        // anything else closed.
        closeOtherWindows(before, nullptr, item.path);
        opened += windows_;
        if (windows_ > 0 && document_ &&
            shell->app().docManager()->GetDocumentsVector().size() == 1) {
            const std::string keys = focustest::waitForKeys(*view_);
            if (!keys.empty())
                fail(item.path + " after its window closed", keys, main);
        }
        if (!reopen_)
            break;
        ensureFresh();
        if (HasFatalFailure())
            return opened;
    }
    return opened;
}

void DialogWalk::onTopWindow(wxDialog& dialog)
{
    const std::string title = dialogwalk::text(dialog.GetTitle());
    const std::string row = item_ + " [" + title + "]";
    if (!armed_) {
        fail(row, "a window opened while no menu item was chosen", &dialog);
        closeWithEscape(dialog, row);
        return;
    }
    ++windows_;
    if (dynamic_cast<wxFileDialogBase*>(&dialog) || dynamic_cast<wxDirDialogBase*>(&dialog)) {
        const std::string file = walkImportFile(itemId_);
        if (windows_ == 1 && !file.empty() && dynamic_cast<wxFileDialogBase*>(&dialog)) {
            note(item_ + ": the desktop's file chooser \"" + title + "\" answered with " +
                 std::filesystem::path(file).filename().string());
            chooseFile(dialog, file, row);
            return;
        }
        note(item_ + ": skipped, opens the desktop's file chooser \"" + title + "\" first");
        closeWithEscape(dialog, row);
        return;
    }
    if (dynamic_cast<wxMessageDialogBase*>(&dialog) || dialog.GetChildren().empty()) {
        note(item_ + ": shows the message box or desktop window \"" + title + "\" (" +
             dialogwalk::text(dialog.GetClassInfo()->GetClassName()) + "), answered with Escape");
        closeWithEscape(dialog, row);
        return;
    }
    // A chain of dialogs (each answered by a button that closes the one
    // before) is walked for its first few.
    if (windows_ > 3) {
        note(row + ": one more window of the item, closed with Escape");
        closeWithEscape(dialog, row);
        return;
    }
    walkDialog(dialog, true);
}

void DialogWalk::onNestedWindow(wxDialog& dialog)
{
    const std::string by = pressing_.empty() ? item_ + ": a button" : pressing_;
    const std::string window = "\"" + dialogwalk::text(dialog.GetTitle()) + "\" (" +
                               dialogwalk::text(dialog.GetClassInfo()->GetClassName()) + ")";
    note(by + " opens " + window + ", answered with Escape");
    // The lists of a window of ours are driven first.
    const bool ours = !dynamic_cast<wxMessageDialogBase*>(&dialog) &&
                      !dynamic_cast<wxFileDialogBase*>(&dialog) &&
                      !dynamic_cast<wxDirDialogBase*>(&dialog) && !dialog.GetChildren().empty() &&
                      dialog.m_widget && !GTK_IS_DIALOG(dialog.m_widget);
    if (ours && qvtest::waitForActive(dialog, 5000) &&
        dialogwalk::waitForKeyboard(dialog.m_widget)) {
        const std::string key = dialogwalk::text(dialog.GetClassInfo()->GetClassName()) + "|" +
                                dialogwalk::text(dialog.GetTitle());
        checkColumns(dialog, by + " then " + window, key);
        checkWidth(dialog, by + " then " + window, key);
        // The button is pressed again in the opening that gives Up first.
        if (driveLists(dialog, by + " then " + window, key) > 0 && firstKey_ == WXK_DOWN &&
            !pressingKey_.empty()) {
            listButtons_.insert(pressingKey_);
            upWanted_ = true;
        }
    }
    closeWithEscape(dialog, by + " then " + window);
}

// Escape ends a modal window: ours end their loop, the desktop's answer
// their response. The printer's dialog is made by the toolkit's print
// operation, not by the framework's window: it is found as the active
// toolkit window that belongs to no window of the framework.
void DialogWalk::closeWithEscape(wxDialog& dialog, const std::string& row)
{
    wxWeakRef<wxDialog> target(&dialog);
    GtkWidget* widget = dialog.m_widget;
    if (!widget)
        // The window found is the answer, asked below.
        (void)dialogwalk::waitFor([&widget] { return (widget = dialogwalk::foreignWindow()); },
                                  10000);
    if (!widget) {
        // Its loop would wait for an answer for ever.
        ADD_FAILURE() << row << ": the window never shows; the walk cannot go on";
        std::_Exit(4);
    }
    const bool desktop = GTK_IS_DIALOG(widget);
    bool responded = false;
    const gulong handler =
        desktop ? g_signal_connect(widget, "response",
                                   G_CALLBACK(+[](GtkDialog*, gint, gpointer flag) {
                                       *static_cast<bool*>(flag) = true;
                                   }),
                                   &responded)
                : 0;
    // The desktop's windows run in the framework's loop (the file choosers)
    // or in the toolkit's own (the message boxes, the colour, font and
    // printer choosers).
    const bool ownLoop = dialog.IsModal();
    const auto closed = [&] {
        return !target || responded || (ownLoop && !target->IsModal());
    };
    const bool active = (desktop || qvtest::waitForActive(dialog, 5000)) &&
                        dialogwalk::waitForKeyboard(widget);
    if (!active) {
        fail(row, "the window never became the active one; " + dialogwalk::activeTitle() + " is",
             nullptr);
    } else {
        dialogwalk::send(WXK_ESCAPE);
        // The toolkit's page setup and printer dialogs can miss a key sent
        // while they are still filling themselves: a second one is given
        // to the desktop's windows, none to ours.
        bool gone = dialogwalk::waitFor(closed, 3000);
        if (!gone && desktop && dialogwalk::isKeyboardOn(widget)) {
            dialogwalk::send(WXK_ESCAPE);
            gone = dialogwalk::waitFor(closed, 3000);
        }
        if (!gone)
            fail(row, "Escape does not close the window; " + qvtest::describeFocus(), target);
    }
    if (!closed() && desktop)
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    else if (!closed())
        target->EndModal(wxID_CANCEL);
    if (desktop)
        g_signal_handler_disconnect(widget, handler);
}

// Windows shown since `before` that are neither `owner` nor the walked
// dialogs: a dialog without a modal loop reached from a menu is walked;
// any other window is closed with Escape, or closed outright when Escape
// does not close it.
void DialogWalk::closeOtherWindows(const std::set<wxWindow*>& before, wxWindow* owner,
                                   const std::string& row)
{
    for (wxWindow* top : dialogwalk::shownTops()) {
        // A window walked or closed before may have taken others with it.
        if (before.count(top) || top == owner || !wxTopLevelWindows.Find(top) ||
            !top->IsShown())
            continue;
        auto* window = dynamic_cast<wxTopLevelWindow*>(top);
        if (!window)
            continue;
        const std::string title = dialogwalk::text(window->GetTitle());
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (!owner && dialog && !dialog->IsModal() && !dialog->GetChildren().empty()) {
            ++windows_;
            walkDialog(*dialog, false);
            continue;
        }
        ++windows_;
        note(row + ": opens the window \"" + title + "\" (" +
             dialogwalk::text(window->GetClassInfo()->GetClassName()) + "), closed");
        wxWeakRef<wxTopLevelWindow> target(window);
        const auto gone = [&target] { return !target || !target->IsShown(); };
        if (qvtest::waitForActive(*window, 5000) && dialogwalk::waitForKeyboard(window->m_widget)) {
            dialogwalk::send(WXK_ESCAPE);
            // A window that is no dialog need not close on Escape: one that
            // stays is closed below.
            (void)dialogwalk::waitFor(gone, 3000);
        }
        if (!gone()) {
            target->Close(true);
            if (!dialogwalk::waitFor(gone, 5000))
                fail(row + ", the window \"" + title + "\"", "it stays open when closed", nullptr);
        }
    }
}

void DialogWalk::walkDialog(wxDialog& dialog, bool modal)
{
    ++walking_;
    wxWeakRef<wxDialog> target(&dialog);
    const std::string title = dialogwalk::text(dialog.GetTitle());
    const std::string name = item_ + " [" + title + "]";
    const std::string dialogKey =
        dialogwalk::text(dialog.GetClassInfo()->GetClassName()) + "|" + title;
    std::set<std::string>& pressed = pressed_[withKey(dialogKey)];
    // The pages shown as it opens are walked with it.
    for (const auto& [book, page] : dialogwalk::shownPages(dialog))
        pages_.insert(withKey(dialogKey + "|" + page));
    const auto closed = [&] {
        return !target || (modal ? !target->IsModal() : !target->IsShown());
    };
    // Keys sent while another window is active would act there: a dialog
    // that is not the active window is ended without them.
    const auto active = [&](const char* when) {
        if ((dialogwalk::isActive(*target) || qvtest::waitForActive(*target, 5000)) &&
            dialogwalk::waitForKeyboard(target->m_widget))
            return true;
        fail(name, std::string("the dialog is not the active window ") + when + ", " +
                       dialogwalk::activeTitle() + " is",
             nullptr);
        return false;
    };
    const bool changedBefore = modified();
    std::string changedBy;
    std::vector<std::string> labels;
    bool usable = active("as it opens");
    if (usable) {
        const std::string keys = dialogwalk::waitForKeys(dialog);
        if (!keys.empty())
            fail(name + " as it opens", keys, &dialog);
        else
            firstKeyAsOpened(dialog, name, dialogKey);
        checkColumns(dialog, name, dialogKey);
        checkWidth(dialog, name, dialogKey);
    }
    for (int presses = 0; usable && presses < 60 && !closed(); ++presses) {
        wxAnyButton* button = nullptr;
        for (const auto& [candidate, key] : dialogwalk::buttonsOf(*target))
            if (!pressed.count(key) && !walkEndsDialog(*candidate) &&
                candidate->IsShownOnScreen() && candidate->IsEnabled() &&
                (firstKey_ == WXK_DOWN || listButtons_.count(dialogKey + "|" + key))) {
                button = candidate;
                pressed.insert(key);
                break;
            }
        if (!button) {
            driveLists(*target, name, dialogKey);
            if (!target || closed())
                break;
            if (turnToNextPage(*target, name, dialogKey)) {
                checkColumns(*target, name, dialogKey);
                continue;
            }
            break;
        }
        std::string buttonKey;
        for (const auto& [candidate, key] : dialogwalk::buttonsOf(*target))
            if (candidate == button)
                buttonKey = dialogKey + "|" + key;
        const std::string label = dialogwalk::labelOf(*button);
        const std::string row = name + " \"" + label + "\"";
        SCOPED_TRACE(row);
        usable = active("before the press");
        if (!usable)
            break;
        std::string why;
        if (!dialogwalk::tabTo(*button, *target, why)) {
            fail(row, "Tab does not reach the button: " + why, target);
            continue;
        }
        const bool changed = modified();
        const std::set<wxWindow*> shown = dialogwalk::shownTops();
        events_.button = button;
        events_.buttonSeen = false;
        pressing_ = row;
        pressingKey_ = buttonKey;
        dialogwalk::send(WXK_SPACE);
        const bool took = dialogwalk::waitFor([&] { return events_.buttonSeen || closed(); }, 5000);
        events_.button = nullptr;
        dialogwalk::drain();
        pressing_.clear();
        pressingKey_.clear();
        if (!took) {
            fail(row, "Space does not press the button; " + qvtest::describeFocus(), target);
            continue;
        }
        if (closed()) {
            note(row + ": closes the dialog");
            reopen_ = true;
            --walking_;
            return;
        }
        labels.push_back(label);
        closeOtherWindows(shown, target, row);
        if (modified() != changed && changedBy.empty())
            changedBy = label;
        const std::string keys = dialogwalk::waitForKeys(*target);
        if (!keys.empty())
            fail(row, keys, target);
        // A button that opens an editor over a list's row leaves the keys in
        // it; the user ends the edit with Escape before going on.
        if (wxWindow* editor = dialogwalk::inPlaceEditor(*target)) {
            const std::string edited = row + " then Escape in its editor";
            dialogwalk::send(WXK_ESCAPE);
            if (!dialogwalk::waitFor([&] { return closed() || qvtest::realFocus() != editor; },
                                     5000)) {
                fail(edited, "Escape leaves the keys in the editor", target);
                continue;
            }
            if (closed()) {
                fail(edited, "Escape in the editor closes the dialog", nullptr);
                reopen_ = true;
                --walking_;
                return;
            }
            const std::string after = dialogwalk::waitForKeys(*target);
            if (!after.empty())
                fail(edited, after, target);
        }
    }
    std::string list;
    for (const std::string& label : labels)
        list += " \"" + label + "\"";
    note(name +
         (firstKey_ == WXK_UP ? ": opened again for Up as the first key, pressed"
                              : ": walked, pressed") +
         (list.empty() ? std::string(" nothing") : list));

    if (!closed()) {
        if (usable && active("to close")) {
            dialogwalk::send(WXK_ESCAPE);
            if (!dialogwalk::waitFor(closed, 3000))
                fail(name, "Escape does not close the dialog; " + qvtest::describeFocus(),
                     target);
        }
        if (!closed() && modal)
            target->EndModal(wxID_CANCEL);
        else if (!closed())
            target->Close(true);
    }
    if (!changedBy.empty())
        note(name + ": \"" + changedBy + "\" changes the project at once");
    else if (modified() != changedBefore)
        fail(name, "the project is changed after the dialog was closed with Escape", nullptr);
    --walking_;
}

void DialogWalk::firstKeyAsOpened(wxDialog& dialog, const std::string& name,
                                  const std::string& dialogKey)
{
    wxWeakRef<wxDialog> target(&dialog);
    wxWindow* keys = qvtest::realFocus();
    wxWindow* list = keys ? dialogwalk::listHolding(*keys, dialog) : nullptr;
    if (!list)
        return;
    const dialogwalk::ListRows opened = dialogwalk::listRowsOf(*list);
    // A row's control that takes the arrows itself (a choice) keeps them.
    if (opened.count == 0 || opened.chosen >= 0 ||
        (dialogwalk::listOfControls(*list) && dialogwalk::keysTakeArrows()))
        return;
    const std::string title = dialogwalk::listTitle(*list);
    if (!openings_.insert(withKey(dialogKey + "|" + title)).second)
        return;
    upWanted_ = upWanted_ || firstKey_ == WXK_DOWN;
    const std::string row = name + " as it opens, list " + title;
    SCOPED_TRACE(row);
    const int expected = std::max(opened.current, 0);
    dialogwalk::send(firstKey_);
    // The row chosen once the time is out is checked below.
    (void)dialogwalk::waitFor(
        [&] { return !target || dialogwalk::listRowsOf(*list).chosen >= 0; }, 2000);
    if (!target)
        return;
    const int chosen = dialogwalk::listRowsOf(*list).chosen;
    if (chosen != expected) {
        fail(row,
             "the first " + keyName() + " chose row " +
                 (chosen < 0 ? std::string("none") : std::to_string(chosen)) +
                 ", not the ringed row " + std::to_string(expected),
             &dialog);
        return;
    }
    const std::string keysLeft = dialogwalk::waitForKeys(dialog);
    if (!keysLeft.empty())
        fail(row + " after " + keyName(), keysLeft, &dialog);
    note(row + ": the first " + keyName() + " chose the ringed row " + std::to_string(expected));
}

int DialogWalk::driveLists(wxDialog& dialog, const std::string& name, const std::string& dialogKey)
{
    wxWeakRef<wxDialog> target(&dialog);
    const auto number = [](int row) { return row < 0 ? std::string("none") : std::to_string(row); };
    int driven = 0;
    for (wxWindow* keys : dialogwalk::keyListsOf(dialog)) {
        if (!target || !target->IsShown())
            return driven;
        const dialogwalk::ListRows before = dialogwalk::listRowsOf(*keys);
        if (before.count == 0)
            continue;
        const std::string title = dialogwalk::listTitle(*keys);
        if (!lists_.insert(withKey(dialogKey + "|" + title)).second)
            continue;
        const std::string row = name + " list " + title;
        SCOPED_TRACE(row);
        std::string why;
        if (!dialogwalk::tabTo(*keys, dialog, why, true)) {
            fail(row, "Tab does not reach the list: " + why, &dialog);
            continue;
        }
        dialogwalk::drain();
        if (dialogwalk::listOfControls(*keys) && dialogwalk::keysTakeArrows()) {
            note(row + ": reached on " + qvtest::describeFocus() +
                 ", a control that takes the arrow keys itself; no " + keyName());
            continue;
        }
        ++driven;
        if (firstKey_ == WXK_DOWN)
            upWanted_ = true;
        const dialogwalk::ListRows reached = dialogwalk::listRowsOf(*keys);
        // In a list made of controls, the row Tab stands in is the chosen
        // one; any other list only rings a row as it gets the keys.
        if (reached.chosen != before.chosen && !dialogwalk::listOfControls(*keys))
            fail(row,
                 "reaching the list chose row " + number(reached.chosen) + " (row " +
                     number(before.chosen) + " was chosen before)",
                 &dialog);
        // With nothing chosen the first key chooses the ringed row, Up as
        // Down; from a chosen row it goes to the next row its way.
        const auto next = [&](int from) {
            return firstKey_ == WXK_UP ? dialogwalk::rowAbove(*keys, from)
                                       : dialogwalk::rowBelow(*keys, from);
        };
        const int first = reached.chosen >= 0 ? next(reached.chosen) : std::max(reached.current, 0);
        const int second = next(first);
        int press = 0;
        for (const int expected : {first, second}) {
            ++press;
            dialogwalk::send(firstKey_);
            // The row chosen once the time is out is checked below.
            (void)dialogwalk::waitFor(
                [&] { return !target || dialogwalk::listRowsOf(*keys).chosen == expected; }, 2000);
            if (!target)
                return driven;
            const int chosen = dialogwalk::listRowsOf(*keys).chosen;
            if (chosen != expected) {
                fail(row,
                     std::string(press == 1 ? "the first " : "the second ") + keyName() +
                         " chose row " + number(chosen) + ", not row " + number(expected) +
                         " (as the list got the keys, row " + number(reached.chosen) +
                         " was chosen and row " + number(reached.current) + " ringed)",
                     &dialog);
                break;
            }
        }
        const std::string keysLeft = dialogwalk::waitForKeys(dialog);
        if (!keysLeft.empty())
            fail(row + " after " + keyName(), keysLeft, &dialog);
        note(row + ": reached, " + keyName() + " chose rows " + number(first) + " and " +
             number(second));
    }
    return driven;
}

void DialogWalk::checkColumns(wxDialog& dialog, const std::string& name,
                              const std::string& dialogKey)
{
    for (wxWindow* list : dialogwalk::keyListsOf(dialog)) {
        const std::string title = dialogwalk::listTitle(*list);
        if (!columns_.insert(dialogKey + "|" + title).second)
            continue;
        const std::string cut = dialogwalk::cutColumns(*list);
        if (cut.empty())
            continue;
        // A window as wide as its room on the screen lets its lists scroll.
        if (dialog.GetSize().x >= roomOnScreen(dialog).width) {
            note(name + " list " + title + ": as wide as the screen lets it be; " + cut);
            continue;
        }
        fail(name + " list " + title, "the columns do not show whole: " + cut, &dialog);
    }
}

void DialogWalk::checkWidth(wxDialog& dialog, const std::string& name, const std::string& dialogKey)
{
    if (!widths_.insert(dialogKey).second)
        return;
    std::string wide = windowneeds::widerThanNeeded(dialog);
    // A list measured before the toolkit has laid its rows and columns out
    // asks for less than it will: measured again once the window is quiet.
    if (!wide.empty()) {
        qvtest::waitForQuiet();
        wide = windowneeds::widerThanNeeded(dialog);
    }
    if (!wide.empty())
        fail(name, "wider than its contents need: " + wide, &dialog);
}

void DialogWalk::chooseFile(wxDialog& chooser, const std::string& path, const std::string& row)
{
    wxWeakRef<wxDialog> target(&chooser);
    GtkWidget* widget = chooser.m_widget;
    if (!widget || !dialogwalk::waitForKeyboard(widget)) {
        fail(
            row,
            "the file chooser never became the active window; " + dialogwalk::activeTitle() + " is",
            nullptr);
        closeWithEscape(chooser, row);
        return;
    }
    // Ctrl+L opens the chooser's location field with the keys in it.
    const auto location = [widget]() -> GtkEntry* {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
        return focus && GTK_IS_ENTRY(focus) ? GTK_ENTRY(focus) : nullptr;
    };
    dialogwalk::send('L', wxMOD_CONTROL);
    if (!dialogwalk::waitFor([&] { return location() != nullptr; }, 5000)) {
        fail(row, "Ctrl+L gave the file chooser's location field no keys", nullptr);
        closeWithEscape(chooser, row);
        return;
    }
    dialogwalk::send('A', wxMOD_CONTROL);
    qvtest::typeText(path);
    // The chooser may complete the name after it, chosen: the typed path
    // stands at the field's start.
    if (!dialogwalk::waitFor([&] {
            GtkEntry* field = location();
            return field && std::string(gtk_entry_get_text(field)).rfind(path, 0) == 0 &&
                   qvtest::chooserTakesEnter(widget);
        })) {
        fail(row, "the file chooser does not take the typed " + path, nullptr);
        closeWithEscape(chooser, row);
        return;
    }
    dialogwalk::send(WXK_RETURN);
    if (!dialogwalk::waitFor([&] { return !target || !target->IsModal(); }, 5000)) {
        fail(row, "the file chooser did not take " + path, nullptr);
        closeWithEscape(chooser, row);
    }
}

bool DialogWalk::turnToNextPage(wxDialog& dialog, const std::string& name,
                                const std::string& dialogKey)
{
    for (const auto& [book, page] : dialogwalk::unshownPages(dialog)) {
        const std::string key = withKey(dialogKey + "|" + page.second);
        if (!pages_.insert(key).second)
            continue;
        const std::string row = name + " page \"" + page.second + "\"";
        SCOPED_TRACE(row);
        std::string why;
        if (!dialogwalk::turnPage(*book, page.first, dialog, why)) {
            fail(row, "the keys do not reach the page: " + why, &dialog);
            continue;
        }
        const std::string keys = dialogwalk::waitForKeys(dialog);
        if (!keys.empty())
            fail(row, keys, &dialog);
        return true;
    }
    return false;
}

TEST_F(DialogWalk, EveryDialogOfTheBarChartsMenus)
{
    walkMenus(0);
}

TEST_F(DialogWalk, EveryDialogOfTheNetworksMenus)
{
    walkMenus(1);
}

}  // namespace

}  // namespace dialogwalktest
