#include "focusfixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/grid.h>
#include <wx/mdi.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "chart/networkregions.h"
#include "command/activityselection.h"
#include "dialogs/dialoghooks.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "mousefixture.h"
#include "organize/organization.h"
#include "print/printcommands.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace focustest {

wxString samplePath()
{
    return QV_SAMPLES_DIR "/riverside-clinic.qvx";
}

pvtest::ViewShell::Options programOptions(const std::vector<wxString>& arguments)
{
    pvtest::ViewShell::Options options;
    options.projectFiles = true;
    options.arguments = arguments;
    options.moreHooks = [](ShellHooks& hooks) {
        installDialogHooks(hooks);
        installPrintHooks(hooks);
    };
    return options;
}

std::string windowName(wxWindow* window)
{
    if (!window)
        return "nothing";
    return wxString(window->GetClassInfo()->GetClassName()).ToStdString() + " \"" +
           window->GetName().ToStdString() + "\"";
}

namespace {

// The handlers a window keeps for its own events, which wx keeps to
// itself: read through member pointers named in a class of the test's.
struct OwnHandlers : wxEvtHandler {
    static auto table() { return &OwnHandlers::GetEventTable; }
    static auto bound() { return &OwnHandlers::m_dynamicEvents; }
};

bool keyPress(int type)
{
    return type == wxEVT_KEY_DOWN || type == wxEVT_CHAR;
}

}  // namespace

bool handlesKeyPresses(const wxWindow& window)
{
    for (const wxEventTable* table = (window.*OwnHandlers::table())(); table;
         table = table->baseTable)
        for (const wxEventTableEntry* entry = table->entries; entry->m_fn; ++entry)
            if (keyPress(entry->m_eventType))
                return true;
    if (const auto* bound = window.*OwnHandlers::bound())
        for (const wxDynamicEventTableEntry* entry : *bound)
            if (entry && keyPress(entry->m_eventType))
                return true;
    return false;
}

namespace {

void anyFocusable(GtkWidget* widget, gpointer data)
{
    auto& found = *static_cast<std::pair<const std::set<GtkWidget*>*, bool>*>(data);
    if (found.second || found.first->count(widget))
        return;
    found.second = gtk_widget_get_can_focus(widget);
    if (!found.second && GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), anyFocusable, data);
}

}  // namespace

bool toolkitTakesKeys(const wxWindow& control)
{
    std::set<GtkWidget*> windows;
    for (const wxWindow* child : control.GetChildren())
        windows.insert(child->m_widget);
    std::pair<const std::set<GtkWidget*>*, bool> found{&windows, false};
    anyFocusable(control.m_widget, &found);
    return found.second;
}

namespace {

// The window on its own, without what it lies in.
bool itselfTypedInto(const wxWindow& window)
{
    if (!window.m_wxwindow)
        return toolkitTakesKeys(window);
    return gtk_widget_get_can_focus(window.m_wxwindow) && handlesKeyPresses(window);
}

bool partTypedInto(const wxWindow& window)
{
    for (const wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel() && (itselfTypedInto(*child) || partTypedInto(*child)))
            return true;
    return false;
}

}  // namespace

bool typedInto(const wxWindow* window)
{
    for (const wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent()) {
        // A control of the toolkit's own takes keys for itself: the tabs
        // of a notebook, not the pages inside it.
        if (!w->m_wxwindow) {
            if (w == window && itselfTypedInto(*w))
                return true;
            continue;
        }
        if (itselfTypedInto(*w) || (dynamic_cast<const wxControl*>(w) && partTypedInto(*w)))
            return true;
    }
    return false;
}

bool pressTakesKeys(wxWindow& window, const wxPoint& at)
{
    qvtest::moveTo(window, at);
    qvtest::pressButton();
    const bool took = qvtest::realFocus() == &window && handlesKeyPresses(window);
    qvtest::releaseButton();
    return took;
}

namespace {

std::string nameOf(wxWindow* window)
{
    return windowName(window);
}

wxRect clientOnScreen(wxWindow& window)
{
    return wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
}

// A point of `window` on the screen that no child covers and a click
// reaches; false when there is none (its children fill it).
bool uncoveredPoint(wxWindow& window, wxWindow& frame, wxPoint& found)
{
    wxRect visible = clientOnScreen(window);
    for (wxWindow* w = window.GetParent(); w; w = w->GetParent()) {
        visible.Intersect(clientOnScreen(*w));
        if (w == &frame)
            break;
    }
    if (visible.IsEmpty())
        return false;
    std::vector<wxRect> children;
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel() && child->IsShownOnScreen())
            children.push_back(child->GetScreenRect());
    constexpr int kStep = 2;
    for (int y = visible.GetTop() + 1; y < visible.GetBottom(); y += kStep) {
        for (int x = visible.GetLeft() + 1; x < visible.GetRight(); x += kStep) {
            const wxPoint p(x, y);
            if (std::any_of(children.begin(), children.end(),
                            [&](const wxRect& r) { return r.Contains(p); }))
                continue;
            if (wxFindWindowAtPoint(p) != &window)
                continue;
            found = window.ScreenToClient(p);
            return true;
        }
    }
    return false;
}

void collectPassive(wxWindow& window, wxWindow& frame, std::vector<PassiveSpot>& spots)
{
    if (!window.IsShownOnScreen())
        return;
    wxPoint at;
    if (!typedInto(&window) && uncoveredPoint(window, frame, at))
        spots.push_back({&window, at, windowName(&window)});
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            collectPassive(*child, frame, spots);
}

}  // namespace

std::vector<PassiveSpot> passiveSpots(ProjectView& view)
{
    std::vector<PassiveSpot> spots;
    if (wxWindow* frame = view.getFrameWindow())
        collectPassive(*frame, *frame, spots);
    return spots;
}

void chooseFromMenu(wxWindow& window, const wxPoint& at, int position)
{
    // The menu runs a loop of its own inside the click: the keys are sent
    // from a timer of that loop, once the menu has the pointer and the
    // keyboard.
    bool chosen = false;
    wxTimer keys;
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* grab = gtk_grab_get_current();
        if (chosen || !grab || !GTK_IS_MENU(grab))
            return;
        chosen = true;
        keys.Stop();
        for (int i = 0; i < position; ++i)
            qvtest::pressKey(WXK_DOWN);
        qvtest::pressKey(WXK_RETURN);
    });
    keys.Start(50);
    qvtest::clickAt(window, at, wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(qvtest::waitUntil([&] { return chosen; }, 8000)) << "no menu opened";
    keys.Stop();
}

std::string keysProblem(ProjectView& view)
{
    wxWindow* frame = view.getFrameWindow();
    if (!frame)
        return "the project has no window";
    auto* child = dynamic_cast<wxMDIChildFrame*>(frame);
    wxMDIParentFrame* main = child ? child->GetMDIParent() : nullptr;
    if (!main || main->GetActiveChild() != frame)
        return "the project's window is not the active one";
    wxWindow* keys = qvtest::realFocus();
    const std::string where = "; " + qvtest::describeFocus();
    if (!keys)
        return "no control holds the keys" + where;
    bool inside = false;
    for (wxWindow* w = keys; w && !inside; w = w->GetParent())
        inside = w == frame;
    if (!inside)
        return "the keys are outside the project's window" + where;
    if (!keys->IsShownOnScreen())
        return "the keys are on a hidden control" + where;
    if (!keys->IsEnabled())
        return "the keys are on a disabled control" + where;
    return {};
}

std::string waitForKeys(ProjectView& view, wxWindow* holder)
{
    const auto problem = [&]() -> std::string {
        std::string found = keysProblem(view);
        if (found.empty() && holder && qvtest::realFocus() != holder)
            found = "the keys are not on " + nameOf(holder) + "; " + qvtest::describeFocus();
        return found;
    };
    qvtest::waitUntil([&] { return problem().empty(); }, 3000);
    return problem();
}

void clickMiddle(wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    qvtest::clickAt(window, wxPoint(size.x / 2, size.y / 2));
}

std::function<void(wxDialog&)> newProjectOk()
{
    return [](wxDialog& dialog) {
        EXPECT_TRUE(qvtest::waitForActive(dialog));
        qvtest::typeText("Focus");
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        clickMiddle(*ok);
        if (!qvtest::waitUntil([&] { return !dialog.IsModal(); }, 3000)) {
            ADD_FAILURE() << "OK did not close the New Project dialog";
            dialog.EndModal(wxID_CANCEL);
        }
    };
}

void FocusTest::SetUp()
{
    QV_REQUIRE_REAL_INPUT();
}

void FocusTest::TearDown()
{
    shell.reset();
}

void FocusTest::start(const std::vector<wxString>& arguments)
{
    shell = std::make_unique<pvtest::ViewShell>(programOptions(arguments));
    main = shell->app().mainFrame();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(qvtest::waitUntil([this] { return main->IsShown(); }));
}

ProjectView& FocusTest::openSample()
{
    ProjectDocument* document = shell->open(samplePath());
    EXPECT_NE(document, nullptr);
    ProjectView* view = pvtest::ViewShell::viewOf(document);
    EXPECT_NE(view, nullptr);
    EXPECT_TRUE(qvtest::waitForActive(*main));
    return *view;
}

ProjectView& FocusTest::newProject(int activities)
{
    qvtest::ModalScript script({newProjectOk()});
    ProjectDocument* document = shell->newProject(activities);
    EXPECT_NE(document, nullptr);
    EXPECT_EQ(script.unexpected(), 0u);
    ProjectView* view = pvtest::ViewShell::viewOf(document);
    EXPECT_NE(view, nullptr);
    EXPECT_TRUE(qvtest::waitForActive(*main));
    return *view;
}

ProjectView* FocusTest::activeView()
{
    return dynamic_cast<ProjectView*>(shell->app().docManager()->GetCurrentView());
}

void FocusTest::menu(ProjectView& view, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(view.getFrameWindow());
    view.getFrameWindow()->GetEventHandler()->ProcessEvent(event);
    qvtest::settle();
}

std::vector<const Activity*> FocusTest::rows(ProjectView& view)
{
    return view.getOrganization()->getActivities();
}

const Activity* FocusTest::focusedActivity(ProjectView& view)
{
    return view.getSelection()->focusedActivity();
}

wxPoint FocusTest::barOf(ProjectView& view, const wxString& id)
{
    ProjectViewVisualWindow& canvas = *view.getVisualWindow();
    view.scrollToActivity(
        pvtest::ViewShell::scheduleOf(dynamic_cast<ProjectDocument*>(view.GetDocument()))
            .findActivity(id),
        true);
    qvtest::settle();
    return pvtest::bodyOf(canvas, id);
}

wxPoint FocusTest::nodeOf(ProjectView& view, const wxString& id)
{
    ProjectViewVisualWindow& canvas = *view.getVisualWindow();
    view.scrollToActivity(
        pvtest::ViewShell::scheduleOf(dynamic_cast<ProjectDocument*>(view.GetDocument()))
            .findActivity(id),
        true);
    qvtest::settle();
    pvtest::paint(canvas);
    for (const auto& region : canvas.regions().regions()) {
        if (region->kind() != MouseRegion::NetworkActivity)
            continue;
        const auto& node = static_cast<const MR_NetworkActivity&>(*region);
        if (!node.activity() || node.activity()->getId() != id)
            continue;
        const auto& body = static_cast<const MR_Rectangle&>(*node.part(MR_NetworkActivity::Body));
        return canvas.toDevice(int(body.x() + body.width() / 2), int(body.y() + body.height() / 2));
    }
    ADD_FAILURE() << id << " is not on the network";
    return {};
}

}  // namespace focustest
