#include "focusfixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/grid.h>
#include <wx/mdi.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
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

std::vector<GtkWidget*> focusableWidgets(GtkWidget* root)
{
    std::vector<GtkWidget*> found;
    struct Walk {
        static void visit(GtkWidget* widget, gpointer data)
        {
            auto& into = *static_cast<std::vector<GtkWidget*>*>(data);
            if (!gtk_widget_get_mapped(widget) || !gtk_widget_is_sensitive(widget))
                return;
            if (gtk_widget_get_can_focus(widget))
                into.push_back(widget);
            if (GTK_IS_CONTAINER(widget))
                gtk_container_forall(GTK_CONTAINER(widget), visit, data);
        }
    };
    Walk::visit(root, &found);
    return found;
}

bool widgetWithin(GtkWidget* widget, const wxWindow* window)
{
    return window && window->m_widget &&
           (widget == window->m_widget || gtk_widget_is_ancestor(widget, window->m_widget));
}

std::string windowName(wxWindow* window)
{
    if (!window)
        return "nothing";
    return wxString(window->GetClassInfo()->GetClassName()).ToStdString() + " \"" +
           window->GetName().ToStdString() + "\"";
}

namespace {

std::string nameOf(wxWindow* window)
{
    return windowName(window);
}

// The places of the program's windows on the screen, read once and kept
// while nothing moves (between two events): where a point falls, as
// wxFindWindowAtPoint answers, without asking the display for the place of
// every window again at every point tried.
class ScreenPlaces
{
public:
    // The screen point of the corner of `window`'s client area.
    wxPoint clientOrigin(wxWindow& window)
    {
        const auto known = origins_.find(&window);
        if (known != origins_.end())
            return known->second;
        const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
        origins_.emplace(&window, origin);
        return origin;
    }

    wxRect clientOnScreen(wxWindow& window)
    {
        return wxRect(clientOrigin(window), window.GetClientSize());
    }

    // The window a click at `p` lands on, as wxFindWindowAtPoint finds it:
    // the last top-level window first, in each window its last child first
    // (a notebook's page shown before its other pages).
    wxWindow* windowAt(const wxPoint& p)
    {
        for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious())
            if (wxWindow* found = findIn(*node->GetData(), p))
                return found;
        return nullptr;
    }

private:
    wxWindow* findIn(wxWindow& window, const wxPoint& p)
    {
        if (!window.IsShown())
            return nullptr;
        // Not wxDynamicCast: it casts every window down before it checks.
        if (auto* book = dynamic_cast<wxNotebook*>(&window)) {
            const int page = book->GetSelection();
            if (page >= 0)
                if (wxWindow* found = findIn(*book->GetPage(std::size_t(page)), p))
                    return found;
        }
        const wxWindowList& children = window.GetChildren();
        for (auto node = children.GetLast(); node; node = node->GetPrevious())
            if (wxWindow* found = findIn(*node->GetData(), p))
                return found;
        wxPoint corner = window.GetPosition();
        if (!window.IsTopLevel() && window.GetParent())
            corner += clientOrigin(*window.GetParent());
        return wxRect(corner, window.GetSize()).Contains(p) ? &window : nullptr;
    }

    std::map<wxWindow*, wxPoint> origins_;
};

// A point of `window` on the screen that no child covers and a click
// reaches; false when there is none (its children fill it). A point the
// kept places show is checked against the display's answer once more.
bool uncoveredPoint(ScreenPlaces& places, wxWindow& window, wxWindow& frame, wxPoint& found)
{
    wxRect visible = places.clientOnScreen(window);
    for (wxWindow* w = window.GetParent(); w; w = w->GetParent()) {
        visible.Intersect(places.clientOnScreen(*w));
        if (w == &frame)
            break;
    }
    if (visible.IsEmpty())
        return false;
    const auto landsOnWindow = [&](const wxPoint& p) {
        return places.windowAt(p) == &window && wxFindWindowAtPoint(p) == &window;
    };
    std::vector<wxRect> children;
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel() && child->IsShownOnScreen())
            children.push_back(child->GetScreenRect());
    // A control of the toolkit's own is pressed in its middle, as the user
    // presses it: its edge may be a frame that takes no press.
    if (window.m_widget && !window.m_wxwindow && children.empty()) {
        const wxPoint middle(visible.GetLeft() + visible.GetWidth() / 2,
                             visible.GetTop() + visible.GetHeight() / 2);
        if (landsOnWindow(middle)) {
            found = window.ScreenToClient(middle);
            return true;
        }
    }
    constexpr int kStep = 2;
    const auto reaches = [&](const wxPoint& p) {
        return visible.Contains(p) &&
               std::none_of(children.begin(), children.end(),
                            [&](const wxRect& r) { return r.Contains(p); }) &&
               landsOnWindow(p);
    };
    // A window holding controls is pressed beside its first one, on its
    // line, as the user presses the blank part of a row.
    if (!children.empty()) {
        const int y = children.front().GetTop() + children.front().GetHeight() / 2;
        for (int x = visible.GetRight() - 2; x > visible.GetLeft(); x -= kStep)
            if (reaches(wxPoint(x, y))) {
                found = window.ScreenToClient(wxPoint(x, y));
                return true;
            }
    }
    for (int y = visible.GetTop() + 1; y < visible.GetBottom(); y += kStep) {
        for (int x = visible.GetLeft() + 1; x < visible.GetRight(); x += kStep) {
            const wxPoint p(x, y);
            const auto covering = std::find_if(children.begin(), children.end(),
                                               [&](const wxRect& r) { return r.Contains(p); });
            if (covering != children.end()) {
                // On to the first point of the walk past the child.
                const int past = covering->GetRight() + 1;
                x += (past - x + kStep - 1) / kStep * kStep - kStep;
                continue;
            }
            if (!landsOnWindow(p))
                continue;
            found = window.ScreenToClient(p);
            return true;
        }
    }
    return false;
}

void collectSpots(ScreenPlaces& places, wxWindow& window, wxWindow& frame,
                  std::vector<ClickSpot>& spots)
{
    if (!window.IsShownOnScreen())
        return;
    wxPoint at;
    if (uncoveredPoint(places, window, frame, at))
        spots.push_back({&window, at, windowName(&window)});
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            collectSpots(places, *child, frame, spots);
}

// What `window` draws, as pixels: the toolkit draws its widget, with every
// part of it, into an image of its own, so that a tooltip or a window
// above it counts for nothing.
std::vector<unsigned char> looks(wxWindow& window)
{
    GtkWidget* widget = window.m_widget;
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    if (width <= 0 || height <= 0)
        return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> pixels(data,
                                      data + cairo_image_surface_get_stride(surface) * height);
    cairo_surface_destroy(surface);
    return pixels;
}

GtkWidget* gtkFocus(wxWindow& window)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    if (!top || !top->m_widget || !GTK_IS_WINDOW(top->m_widget))
        return nullptr;
    return gtk_window_get_focus(GTK_WINDOW(top->m_widget));
}

bool inside(const wxWindow* window, const wxWindow& outer)
{
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (w == &outer)
            return true;
    return false;
}

// The cell a grid's keys stand on, for a window of a grid: a grid may draw
// no mark on it (the relationship panes draw none); (-1, -1) elsewhere.
std::pair<int, int> gridCursor(wxWindow& window)
{
    for (wxWindow* w = &window; w && !w->IsTopLevel(); w = w->GetParent())
        if (auto* grid = dynamic_cast<wxGrid*>(w))
            return {grid->GetGridCursorRow(), grid->GetGridCursorCol()};
    return {-1, -1};
}

// Whether the keys held by `holder`, a window of wx's or of the
// program's, act on it: one of the arrow keys, which change nothing but
// what a window shows (a row chosen, a cursor, a scroll position), changes
// its drawing or moves a grid's cursor, and the keys stay on it. Each key
// is tried from the widget the toolkit gave them at the press, as an arrow
// the window leaves to the toolkit moves them on.
bool keysAct(wxWindow& holder, GtkWidget* focus)
{
    for (int key : {WXK_DOWN, WXK_UP, WXK_RIGHT, WXK_LEFT}) {
        gtk_widget_grab_focus(focus);
        qvtest::handleEvents();
        const std::vector<unsigned char> before = looks(holder);
        const std::pair<int, int> cursor = gridCursor(holder);
        // The key is handled, and what it changed laid out, once it returns.
        qvtest::pressKey(key);
        if (qvtest::realFocus() == &holder &&
            (looks(holder) != before || gridCursor(holder) != cursor))
            return true;
    }
    return false;
}

// The window of `window` and its parents that is a control of its own
// (a date picker, a list with its header and rows, a grid with its
// labels): a press on one part of a control gives the keys to the control.
const wxWindow* controlOf(const wxWindow* window)
{
    for (const wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<const wxControl*>(w) || dynamic_cast<const wxGrid*>(w))
            return w;
    return nullptr;
}

}  // namespace

std::vector<ClickSpot> clickSpots(ProjectView& view)
{
    std::vector<ClickSpot> spots;
    ScreenPlaces places;
    if (wxWindow* frame = view.getFrameWindow())
        collectSpots(places, *frame, *frame, spots);
    return spots;
}

PressedKeys pressAndProbe(const ClickSpot& spot, wxWindow& home)
{
    PressedKeys found;
    wxWindow& window = *spot.window;
    // A control of the toolkit's own shows whether it takes keys by taking
    // the focus at a press: GTK gives it only to controls that act on
    // keys. A window of wx's takes it at any press, so its keys are tried.
    const bool toolkitControl = window.m_widget && !window.m_wxwindow;
    // The windows may have moved since the spot was found (a pane laid out
    // anew for another activity): the press goes where the window is now,
    // or nowhere when it is no longer shown.
    wxPoint at = spot.at;
    ScreenPlaces places;
    if (wxFindWindowAtPoint(window.ClientToScreen(at)) != &window &&
        (!window.IsShownOnScreen() ||
         !uncoveredPoint(places, window, *wxGetTopLevelParent(&window), at)))
        return found;
    // The window manager hands the window back its activation late after
    // a list or a menu closed: where the keys are is read of the active
    // window.
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
    if (top && !qvtest::waitForActive(*top)) {
        ADD_FAILURE() << "the window of " << nameOf(&window)
                      << " is not active before the press; " << qvtest::describeFocus();
        return found;
    }
    qvtest::moveTo(window, at);
    qvtest::pressButton();
    found.pressed = true;
    // A choice opens its list at the press, and the list takes the keys
    // until Escape closes it.
    bool down = true;
    if (GTK_IS_MENU(gtk_grab_get_current())) {
        qvtest::releaseButton();
        down = false;
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_TRUE(qvtest::waitUntil([] { return gtk_grab_get_current() == nullptr; }))
            << "Escape left the list of " << nameOf(&window) << " open";
        qvtest::waitForQuiet();
    }
    // Keys held by no window of the program are an answer too: the press
    // took them out of the window.
    (void)qvtest::waitUntil([] { return qvtest::realFocus() != nullptr; }, 3000);
    GtkWidget* focus = gtkFocus(window);
    wxWindow* holder = qvtest::realFocus();
    wxWindow* frame = wxGetTopLevelParent(&window);
    if (holder && focus && inside(holder, *frame)) {
        found.holder = holder;
        if (holder == &home)
            found.act = true;
        else if (holder->m_wxwindow)
            found.act = keysAct(*holder, focus);
        else
            found.act = true;
        if (found.act && holder != &home &&
            (holder == &window || (controlOf(&window) && inside(holder, *controlOf(&window)))))
            found.keeper = holder;
    }
    // A button of the toolkit's own (a check box among them) acts on a
    // release over it.
    if (toolkitControl && GTK_IS_BUTTON(window.m_widget))
        qvtest::moveTo(window, wxPoint(-20, -20));
    if (down)
        qvtest::releaseButton();
    return found;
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
    // The problem left once the time is out is the answer.
    (void)qvtest::waitUntil([&] { return problem().empty(); }, 3000);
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
    qvtest::waitForQuiet();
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
    qvtest::waitForQuiet();
    return pvtest::bodyOf(canvas, id);
}

wxPoint FocusTest::nodeOf(ProjectView& view, const wxString& id)
{
    ProjectViewVisualWindow& canvas = *view.getVisualWindow();
    view.scrollToActivity(
        pvtest::ViewShell::scheduleOf(dynamic_cast<ProjectDocument*>(view.GetDocument()))
            .findActivity(id),
        true);
    qvtest::waitForQuiet();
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
