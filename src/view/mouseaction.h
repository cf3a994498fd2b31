// Mouse actions: a press on the chart canvas, the activity table, its
// column headers or the timescale may start an action that from then on
// receives every mouse event of that window until it reports that it has
// finished. Actions do all dragging and drawing with the mouse. Exactly one
// action can be in progress in the whole application; the one slot,
// ActiveMouseAction, holds it together with the kind of window that owns
// it, and the chart reads it (through the view) to draw the action's
// feedback.
//
// An action changes the project either provisionally while it drags (and
// puts the earlier values back in its destructor when it was not
// committed) or only at the end, by submitting one undoable command. It
// refreshes the windows by updating all of the document's views with a
// hint mask.
//
// The actions themselves: tableactions.h (table and header),
// timescalestretch.h, activitydrag.h (bar ends) and chartactions.h (data
// date, box selection, panning). The network diagram's actions join them
// with their own type codes.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <wx/cursor.h>

class MouseRegion;
class ProjectView;
class wxMouseEvent;
class wxPanel;

class MouseAction {
public:
    // The type codes by which renderers and windows tell actions apart.
    enum Type : int {
        TimescaleStretch = 1,
        HeaderStretch = 2,
        HeaderMove = 3,
        DragSelect = 4,
        BoxSelect = 5,
        ActivityDragRight = 7,
        ActivityDragLeft = 8,
        NetworkDragBar = 10,
        DataDateDrag = 11,
        DrawNetworkActivity = 12,
        NetworkCodeHeading = 13,
        DrawNetworkText = 14,
        DrawNetworkImage = 15,
        MiddleClick = 16,
    };
    // Auto-scrolling and drag feedback go at most one step per this long.
    static constexpr std::chrono::milliseconds kThrottle{121};
    // The pointer within this many pixels of the canvas's left or top edge
    // (or one more of its right or bottom edge) scrolls the canvas.
    static constexpr int kScrollMargin = 30;

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    virtual ~MouseAction();
    MouseAction(const MouseAction&) = delete;
    MouseAction& operator=(const MouseAction&) = delete;

    // The cursor the window shows while the action runs; the arrow here.
    virtual wxCursor getCursor() const;
    // One event of the owning window with the region under the pointer (a
    // copy the caller owns, or null). True when the action has finished.
    virtual bool onMouse(wxMouseEvent& event, const MouseRegion* region);
    // Whether the action survives the moment no button is down; an action
    // driven by clicks rather than drags would answer true.
    virtual bool staysActive() const { return false; }

    ProjectView* view() const { return view_; }
    int type() const { return type_; }

    // False while less than 121 ms passed since the action began or since
    // the last step that passed; otherwise restarts the stopwatch.
    bool throttle();
    // When the pointer (window coordinates) is within the margins of the
    // chart canvas, scrolls the canvas one column (row) towards it and
    // answers the mask; otherwise 0.
    int autoScrollHorizontal(const wxMouseEvent& event, int mask);
    int autoScrollVertical(const wxMouseEvent& event, int mask);
    // Updates all of the document's views with the mask.
    void refresh(int mask) const;

    // The stopwatch's clock; tests set one of their own (null restores the
    // steady clock).
    static void setClock(Clock clock);

protected:
    MouseAction(ProjectView* view, int type);

private:
    static std::chrono::steady_clock::time_point now();

    ProjectView* view_;
    int type_;
    std::chrono::steady_clock::time_point stopwatch_;
};

// A window that starts a drag takes the keyboard, so that Escape typed
// while the button is held reaches the program. A window made while the
// program was disabled (a project opened from a file is built under the
// modal "Loading Project" progress) was left unable to take the focus by
// the toolkit; it is made able to first.
void takeKeyboardFor(wxPanel& window);

// The one slot of the action in progress, for the whole process.
class ActiveMouseAction {
public:
    // Which kind of window owns the held action.
    enum State : int {
        Header = 0,
        Table = 1,
        Timescale = 2,
        BarChart = 3,  // the chart canvas showing the bar chart
        Network = 4,   // the chart canvas showing the network diagram
        None = 5,
    };

    // A copy of the held action; empty when none.
    static std::shared_ptr<MouseAction> get();
    static int state();
    // Stores the action with its owner's state; false (the slot unchanged)
    // when an action is held already. The caller then lets its action go,
    // whose destructor undoes whatever its constructor did.
    static bool set(std::shared_ptr<MouseAction> action, int state);
    // Drops the action (its destructor runs here unless someone still holds
    // a copy) and sets the state to None; false, nothing done, while locked.
    static bool reset();
    // Escape: the held action is dropped as a lost capture drops it (its
    // view's windows let the mouse go) and its view's windows repaint.
    // False, nothing done, when none is held or the slot is locked.
    static bool cancel();
    // An action locks the slot around a modal dialog it opens, so that
    // events arriving meanwhile (capture loss, Escape) cannot destroy it
    // under its own call.
    static void setLocked(bool locked);
    static bool isLocked();

    // The held action when it belongs to `view` and its state is one of
    // the two given (pass the same twice for one).
    static std::shared_ptr<MouseAction> heldBy(const ProjectView* view, int state, int otherState);
};
