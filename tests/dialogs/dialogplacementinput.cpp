// Where the dialogs stand, under a window manager, as the user opens and
// moves them: every dialog the project window's menus open stands centred
// on its window (also when another dialog has just closed, the case that
// threw them to the screen's corner), and stays where the user drags it
// (also partly off the screen); the spelling check's dialog, shown again for
// the next word, stands where the user left it; a dialog that grows keeps
// its place, moved just back onto the work area where it would reach past
// it. What is measured is the window manager's frame, as the user sees it.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/textdlg.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "dialogfixture.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/spellcheckdialog.h"
#include "dialogs/wxexportui.h"
#include "dialogs/wximportui.h"
#include "imex/exportengine.h"
#include "imex/importengine.h"
#include "keysteps.h"
#include "modalscript.h"
#include "picture.h"
#include "print/printcommands.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/treelistctrl.h"

namespace dialogplacementinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

// The frame the window manager drew around `widget`, title bar and all.
wxRect frameOf(GtkWidget* widget)
{
    GdkRectangle frame{};
    if (GdkWindow* window = gtk_widget_get_window(widget))
        gdk_window_get_frame_extents(window, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

// Where the window's own contents begin on the screen, below its title bar.
wxPoint contentsOf(GtkWidget* widget)
{
    int x = 0;
    int y = 0;
    if (GdkWindow* window = gtk_widget_get_window(widget))
        gdk_window_get_origin(window, &x, &y);
    return wxPoint(x, y);
}

// The size of the window's own contents, without the frame.
wxSize contentsSizeOf(GtkWidget* widget);

std::string text(const wxRect& r);

// What placed() waits for, for a failure's message.
std::string describe(wxDialog& dialog, GtkWidget* widget)
{
    std::ostringstream out;
    out << "frame " << text(frameOf(widget)) << ", contents " << contentsOf(widget).x << ","
        << contentsOf(widget).y << " " << contentsSizeOf(widget).x << "x"
        << contentsSizeOf(widget).y << ", given " << text(dialog.GetScreenRect())
        << (gtk_window_is_active(GTK_WINDOW(widget)) ? ", active" : ", not active");
    return out.str();
}

// The size of the window's own contents, without the frame.
wxSize contentsSizeOf(GtkWidget* widget)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    return window ? wxSize(gdk_window_get_width(window), gdk_window_get_height(window)) : wxSize();
}

// The work area of the monitor that shows `widget`.
wxRect workAreaOf(GtkWidget* widget)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkMonitor* monitor =
        window ? gdk_display_get_monitor_at_window(gdk_window_get_display(window), window)
               : gdk_display_get_primary_monitor(gdk_display_get_default());
    GdkRectangle area{};
    if (monitor)
        gdk_monitor_get_workarea(monitor, &area);
    return wxRect(area.x, area.y, area.width, area.height);
}

std::string text(const wxRect& r)
{
    std::ostringstream out;
    out << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return out.str();
}

// Waits until the window manager has framed and placed the dialog: it is
// mapped, its title bar stands above its contents, it holds the keys, and
// (for a window of the program's) it stands where and at the size the
// program last gave it: the toolkit's place and size for a window are those
// of its frame, or of its contents while it does not know the frame. And it
// stays so, unchanged, once the window manager has done what it was asked:
// a dialog the toolkit fits again as it shows it (Manage Layouts, mapped
// 534 pixels wide and refitted to 240) stands at its former size until the
// window manager grants the new one, and the window manager's word about
// the former size makes it the toolkit's own again until then.
bool placed(wxDialog& dialog, GtkWidget* widget)
{
    const auto framed = [&dialog, widget] {
        if (!gtk_widget_get_mapped(widget) || !gtk_window_is_active(GTK_WINDOW(widget)))
            return false;
        const wxRect frame = frameOf(widget);
        if (frame.y >= contentsOf(widget).y)
            return false;
        if (GTK_IS_DIALOG(widget))
            return true;
        const wxRect given = dialog.GetScreenRect();
        return (frame.GetPosition() == given.GetPosition() ||
                contentsOf(widget) == given.GetPosition()) &&
               (frame.GetSize() == given.GetSize() || contentsSizeOf(widget) == given.GetSize());
    };
    for (int look = 0; look < 5; ++look) {
        if (!qvtest::waitUntil(framed))
            return false;
        const wxRect seen = frameOf(widget);
        if (!qvtest::windowManagerCaughtUp()) {
            ADD_FAILURE() << "the window manager did not answer";
            return false;
        }
        if (framed() && frameOf(widget) == seen)
            return true;
    }
    ADD_FAILURE() << "framed, but still moving or growing after five looks";
    return false;
}

// Whether the frame of the dialog `widget` stands centred on the window it
// belongs to, as near as `area` lets it: the program's dialogs on their
// parent (the work area for one without), the toolkit's own (the file
// choosers) on the contents of the window they stand over. Centred by the
// size of the whole frame, or of the contents alone: the window manager's
// frame is known to the program only once the window is mapped, and the
// toolkit centres its own dialogs by their contents. Before that the
// toolkit guesses the frame from the last window framed, and the window
// manager draws a grip along the bottom of a window that can be resized and
// none on one that cannot: a dialog opened after one of the other kind
// stands up to half that grip off its middle. The parent's place is the
// toolkit's idea of it, which for a window whose frame it does not know
// (the maximised main window, at times) is the place of its contents with
// the whole window's size: a dialog centred on that stands as much lower as
// the frame's top edge is high (title bar and border).
::testing::AssertionResult centred(wxDialog& dialog, GtkWidget* widget, const wxRect& area)
{
    std::vector<wxRect> overs{area};
    if (GTK_IS_DIALOG(widget)) {
        if (GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(widget)))
            overs = {wxRect(contentsOf(GTK_WIDGET(owner)), contentsSizeOf(GTK_WIDGET(owner)))};
    } else if (wxWindow* parent = dialog.GetParent(); parent && parent->IsShown()) {
        overs = {parent->GetScreenRect()};
        if (parent->IsTopLevel() && parent->m_widget)
            overs.push_back(wxRect(contentsOf(parent->m_widget), parent->GetSize()));
    }
    const wxRect frame = frameOf(widget);
    const wxSize contents = contentsSizeOf(widget);
    // From the frame's place when centred by its frame to its place when
    // centred by its contents, kept on the work area; a unit of rounding,
    // and half the grip a guess of the frame may have had or lacked.
    constexpr int kSlack = 1 + 2;
    auto within = [](int at, int middle, int frame, int contents, int low, int high) {
        const int byFrame = std::clamp(middle - frame / 2, low, high - frame);
        const int byContents = std::clamp(middle - contents / 2, low, high - frame);
        return std::min(byFrame, byContents) - kSlack <= at &&
               at <= std::max(byFrame, byContents) + kSlack;
    };
    for (const wxRect& over : overs) {
        const wxPoint middle = over.GetPosition() + over.GetSize() / 2;
        if (within(frame.x, middle.x, frame.width, contents.x, area.x, area.GetRight() + 1) &&
            within(frame.y, middle.y, frame.height, contents.y, area.y, area.GetBottom() + 1))
            return ::testing::AssertionSuccess();
    }
    std::string places;
    for (const wxRect& over : overs)
        places += (places.empty() ? "" : " or ") + text(over);
    return ::testing::AssertionFailure() << "opened at " << text(frame) << ", not centred on "
                                         << places;
}

// The user drags `widget` by the middle of its title bar by `by`, in the
// steps of a hand's movement, and lets go; true once the window manager
// shows it there.
bool dragBy(GtkWidget* widget, const wxPoint& by)
{
    const wxRect frame = frameOf(widget);
    const wxPoint grip(frame.x + frame.width / 2, (frame.y + contentsOf(widget).y) / 2);
    qvtest::movePointer(grip);
    qvtest::pressButton();
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step)
        qvtest::movePointer(grip + wxPoint(by.x * step / kSteps, by.y * step / kSteps));
    qvtest::releaseButton();
    const wxPoint target = frame.GetPosition() + by;
    return qvtest::waitUntil([widget, target] { return frameOf(widget).GetPosition() == target; },
                             5000);
}

// What a dialog's opening and a drag showed, for one menu item.
struct Seen {
    std::string item;
    std::string title;
    std::vector<std::string> faults;
};

// Hands the first window a menu item opens to `check`, inside its modal
// loop; windows it opens in turn are cancelled.
class FirstWindow : public wxModalDialogHook {
public:
    explicit FirstWindow(std::function<void(wxDialog&)> check) : check_(std::move(check))
    {
        Register();
    }
    ~FirstWindow() override { Unregister(); }
    FirstWindow(const FirstWindow&) = delete;
    FirstWindow& operator=(const FirstWindow&) = delete;

    int windows = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // The desktop's file chooser passes twice, as a file dialog and as
        // a dialog.
        if (dialog == last_)
            return wxID_NONE;
        last_ = dialog;
        ++windows;
        wxWeakRef<wxDialog> target(dialog);
        const bool first = windows == 1;
        auto check = check_;
        wxTheApp->CallAfter([target, first, check] {
            if (!target)
                return;
            if (first)
                check(*target);
            if (target && target->IsModal())
                target->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxDialog&)> check_;
    wxDialog* last_ = nullptr;
};

struct MenuItem {
    std::string path;
    int id;
};

// The items of `menu` that open a window: their labels end in an ellipsis.
void windowItems(wxMenu& menu, const std::string& prefix, std::vector<MenuItem>& items)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string path = prefix + " > " + item->GetItemLabelText().ToStdString();
        if (wxMenu* sub = item->GetSubMenu())
            windowItems(*sub, path, items);
        else if (item->GetItemLabelText().EndsWith("..."))
            items.push_back({path, item->GetId()});
    }
}

// Items whose window is no dialog of the program's or the desktop's that a
// user places: printing itself, the manual, the web browser.
bool leftOut(int id)
{
    return id == viewcmd::Print || id == viewcmd::Help || id == viewcmd::CheckForUpdates ||
           id == viewcmd::Website;
}

// The program's dialogs shown now.
std::vector<wxDialog*> shownDialogs()
{
    std::vector<wxDialog*> shown;
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsShown())
            shown.push_back(dialog);
    return shown;
}

// Closes the dialog as Escape does; one that stays open is cancelled.
void closeDialog(wxDialog& dialog)
{
    if (!dialog.IsModal())
        return;
    qvtest::pressKey(WXK_ESCAPE);
    if (!qvtest::waitUntil([&dialog] { return !dialog.IsModal(); }, 3000) && dialog.IsModal())
        dialog.EndModal(wxID_CANCEL);
}

}  // namespace

// Every window a menu item of the project window opens (a dialog, or a
// window beside the project window as Find & Replace), each opened just
// after Tools > Reports was closed: its frame stands whole on the work area,
// centred on the window it belongs to (the screen for one that belongs to
// none); dragged at once by the user partly off the screen's left edge, it
// stays where it was dragged.
TEST(DialogPlacement, EveryMenuWindowOpensCentredAndStaysWhereItIsDragged)
{
    QV_REQUIRE_REAL_INPUT();
    // The imports, the exports and printing wired as the program wires them.
    DialogShell shell(dialogtest::kToday, [](ShellHooks& hooks) {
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
    });
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A1000", 5, "Excavate");
    dialogtest::addTask(o, "A1010", 3, "Pour footings");
    dialogtest::reschedule(o);
    wxWindow& frame = *o.view->getFrameWindow();

    std::vector<MenuItem> items;
    wxMenuBar& bar = *o.view->menuBar();
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        windowItems(*bar.GetMenu(i), bar.GetMenuLabelText(i).ToStdString(), items);
    ASSERT_FALSE(items.empty());

    std::vector<Seen> seen;
    std::size_t checked = 0;
    for (const MenuItem& item : items) {
        if (leftOut(item.id) || !o.view || !o.view->menuBar()->IsEnabled(item.id))
            continue;
        // A dialog closed just before: the next one opened was thrown to
        // the screen's corner.
        {
            FirstWindow reports([](wxDialog& d) {
                EXPECT_TRUE(qvtest::waitForActive(d));
                closeDialog(d);
            });
            dialogtest::sendMenu(frame, viewcmd::Reports);
            dialogtest::pump();
        }
        Seen row{item.path, "", {}};
        auto check = [&row](wxDialog& d) {
            GtkWidget* widget = d.m_widget;
            row.title = d.GetTitle().ToStdString();
            if (!widget || !placed(d, widget)) {
                row.faults.push_back("never framed, active and still" +
                                     (widget ? " (" + describe(d, widget) + ")" : std::string()));
                return;
            }
            const wxRect opened = frameOf(widget);
            // As placed, for a fault's message.
            const std::string shown = " (" + describe(d, widget) + ")";
            const wxRect area = workAreaOf(widget);
            if (!area.Contains(opened))
                row.faults.push_back("opened at " + text(opened) + ", not whole on the work area " +
                                     text(area));
            if (auto result = centred(d, widget, area); !result)
                row.faults.push_back(result.message() + shown);
            // A third of it past the screen's left edge.
            const wxPoint by(area.x - opened.width / 3 - opened.x, 0);
            if (!dragBy(widget, by)) {
                row.faults.push_back("not at the place it was dragged to, but at " +
                                     text(frameOf(widget)) + shown);
                return;
            }
            // What follows the drag has its moment.
            qvtest::waitForQuiet();
            const wxPoint dragged = opened.GetPosition() + by;
            if (frameOf(widget).GetPosition() != dragged)
                row.faults.push_back("dragged to " + std::to_string(dragged.x) + "," +
                                     std::to_string(dragged.y) + ", moved back to " +
                                     text(frameOf(widget)));
        };
        const std::vector<wxDialog*> before = shownDialogs();
        const std::vector<wxWindow*> framesBefore(wxTopLevelWindows.begin(),
                                                  wxTopLevelWindows.end());
        // A window of its own the item opens (the print preview) is closed
        // as its close box closes it, whatever the item did.
        struct CloseNewFrames {
            const std::vector<wxWindow*>& before;
            ~CloseNewFrames()
            {
                std::vector<wxWindow*> opened;
                for (wxWindow* top : wxTopLevelWindows)
                    if (!dynamic_cast<wxDialog*>(top) && top->IsShown() &&
                        std::find(before.begin(), before.end(), top) == before.end())
                        opened.push_back(top);
                for (wxWindow* top : opened)
                    top->Close(true);
                dialogtest::pump();
            }
        } closeNewFrames{framesBefore};
        FirstWindow first([&check](wxDialog& d) {
            check(d);
            closeDialog(d);
        });
        dialogtest::sendMenu(frame, item.id);
        dialogtest::pump();
        // A window that stays open beside the project window (Find & Replace).
        wxDialog* beside = nullptr;
        for (wxDialog* d : shownDialogs())
            if (std::find(before.begin(), before.end(), d) == before.end())
                beside = d;
        if (beside && first.windows == 0) {
            check(*beside);
            beside->Close();
            dialogtest::pump();
        } else if (first.windows == 0) {
            continue;
        }
        ++checked;
        seen.push_back(row);
    }
    EXPECT_GT(checked, 0u) << "the menus opened no window";
    for (const Seen& row : seen)
        for (const std::string& fault : row.faults)
            ADD_FAILURE() << row.item << " (\"" << row.title << "\"): " << fault;
}

// Tools > Spell Check with two misspelt words: the Spell Checker dragged
// by the user to the work area's top left corner, then Ignore; shown again
// for the next word, it stands in that corner, and dragged at once a third
// below the work area's bottom it stays there.
TEST(DialogPlacement, TheSpellCheckerShownForTheNextWordStaysWhereTheUserPutIt)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir dir;
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A1000", 5, "Pour teh slab");
    dialogtest::addTask(o, "A1010", 3, "Strip formwrk");
    dialogtest::reschedule(o);
    ASSERT_NE(shell.installSpelling(dir.at(".wxSpellCheckerPersonalDictionary")), nullptr);
    wxPoint corner;
    qvtest::ModalScript script(
        {live([&corner](wxDialog& d) {
             ASSERT_NE(dynamic_cast<SpellCheckDialog*>(&d), nullptr);
             GtkWidget* widget = d.m_widget;
             ASSERT_TRUE(placed(d, widget)) << describe(d, widget);
             corner = workAreaOf(widget).GetPosition();
             ASSERT_TRUE(dragBy(widget, corner - frameOf(widget).GetPosition()))
                 << text(frameOf(widget));
             wxWindow& ignore = *d.FindWindow(SpellCheckDialog::ID_IGNORE);
             qvtest::clickAt(ignore, wxPoint(ignore.GetSize().x / 2, ignore.GetSize().y / 2));
             EXPECT_TRUE(qvtest::waitUntil([&d] { return !d.IsModal(); }));
         }),
         live([&corner](wxDialog& d) {
             GtkWidget* widget = d.m_widget;
             ASSERT_TRUE(placed(d, widget)) << describe(d, widget);
             const wxRect frame = frameOf(widget);
             EXPECT_EQ(std::make_pair(frame.x, frame.y), std::make_pair(corner.x, corner.y))
                 << "at " << text(frame);
             qvtest::saveWindowPicture(d, "spell-checker-shown-again-in-its-corner");
             const wxRect area = workAreaOf(widget);
             const wxPoint below(frame.x, area.GetBottom() + 1 - frame.height * 2 / 3);
             EXPECT_TRUE(dragBy(widget, below - frame.GetPosition())) << text(frameOf(widget));
             // What follows the drag has its moment.
             qvtest::waitForQuiet();
             EXPECT_EQ(std::make_pair(frameOf(widget).x, frameOf(widget).y),
                       std::make_pair(below.x, below.y))
                 << "at " << text(frameOf(widget));
             EXPECT_TRUE(closesOnEscape(d));
         })});
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::SpellCheck);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 2u);
}

// Info > Cost Accounts dragged by the user near the top right corner of the
// work area, then Add Child named at length: the dialog widens, and keeps
// its place but for the move that keeps its right edge on the work area.
TEST(DialogPlacement, CostAccountsWidenedByANameKeepTheirPlaceOnTheScreen)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const wxString name =
        "Structural steel: columns, beams and bracing of the east wing, delivered June";
    runMenu(o, viewcmd::CostAccounts,
            {live([](wxDialog& d) {
                 auto& accounts = dynamic_cast<CostAccountDialog&>(d);
                 GtkWidget* widget = d.m_widget;
                 ASSERT_TRUE(placed(d, widget));
                 const wxRect area = workAreaOf(widget);
                 const wxRect opened = frameOf(widget);
                 // Its right edge four units from the work area's, its top
                 // forty below the work area's.
                 const wxPoint to(area.GetRight() - 4 - opened.width + 1, area.y + 40);
                 ASSERT_TRUE(dragBy(widget, to - opened.GetPosition()))
                     << "at " << text(frameOf(widget));
                 TreeListCtrl& tree = *accounts.tree();
                 tree.SelectItem(tree.GetRootItem());
                 wxWindow& add = *d.FindWindow(CostAccountDialog::ID_ADD_CHILD);
                 qvtest::clickAt(add, wxPoint(add.GetSize().x / 2, add.GetSize().y / 2));
                 ASSERT_TRUE(qvtest::waitUntil(
                     [&] { return tree.GetChildrenCount(tree.GetRootItem(), false) > 0; }));
                 // Wider, and at rest on the work area.
                 EXPECT_TRUE(qvtest::waitUntil([&] {
                     const wxRect now = frameOf(widget);
                     return now.width > opened.width && area.Contains(now) &&
                            (now.GetSize() == d.GetSize() || contentsSizeOf(widget) == d.GetSize());
                 })) << describe(d, widget);
                 const wxRect grown = frameOf(widget);
                 EXPECT_EQ(grown.y, to.y) << text(grown);
                 EXPECT_GE(grown.GetRight(), area.GetRight() - 1) << text(grown);
                 qvtest::saveWindowPicture(d, "cost-accounts-widened-in-place");
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([&name](wxDialog& d) {
                 auto& prompt = dynamic_cast<wxTextEntryDialog&>(d);
                 // The name as pasted in; Enter is OK.
                 prompt.SetValue(name);
                 qvtest::pressKey(WXK_RETURN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
             })});
}

}  // namespace dialogplacementinput
