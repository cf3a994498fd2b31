// What the schedule visualizer needs of the project view that owns it.
//
// The visualizer sits below the view in the layer order, so the view
// implements this interface and hands itself to the visualizer. Through it
// the visualizer reaches the document's project (its base unit, balloon
// notes, organizations, active layout and that layout's storepoint and
// schedule), the view type shown, the zoom, the organization of the current
// view type, the application's shared balloon and table drawing resources,
// the state of the mouse action in progress that the feedback pass draws,
// the selection and system colours the activity table shows, whether an
// activity is selected (the rows highlight it) and the relationship pen.
#pragma once

#include <memory>
#include <optional>

#include <wx/colour.h>
#include <boost/date_time/posix_time/ptime.hpp>

class Activity;
class ActivitySelection;
class Organization;
class ProjectData;
struct BalloonResources;
struct PenDescription;
struct TableResources;
class VisualizerView;

// A box selection being dragged out, in chart device units.
struct BoxSelectionFeedback {
    // The view the selection is made in; only that view draws it.
    const VisualizerView* view = nullptr;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Set once the selection has ended.
    bool finished = false;
    // The system highlight colour the selection is tinted with; when left
    // null the chart asks the toolkit for it.
    wxColour highlight;
};

// A relationship being drawn by dragging from one bar end to another.
struct ActivityDragFeedback {
    bool dragActive = false;
    bool suppressed = false;
    // Whether the bar under the mouse would be a legal other end.
    bool validTarget = false;
    int anchorX = 0;
    int anchorY = 0;
    double currentX = 0;
    double currentY = 0;
    // The top and bottom edges of the anchor's row.
    double rowEdge1 = 0;
    double rowEdge2 = 0;
};

// A new activity being drawn on the network diagram: its start, its
// exclusive finish and its network line.
struct NetworkActivityFeedback {
    boost::posix_time::ptime start;
    boost::posix_time::ptime finish;
    int line = 1;
};

// A loose image being resized by one corner (0 top left, 1 top right, 2
// bottom left, 3 bottom right) by `amount` device units on both sides.
struct LooseImageResizeFeedback {
    int amount = 0;
    int corner = -1;
};

// The mouse action in progress as far as the chart draws it: at most one of
// the optional parts is set, and none when no action is active (the action
// slot's state is neither 3 nor 4) or the action is of another kind.
struct MouseFeedback {
    std::optional<BoxSelectionFeedback> boxSelection;
    std::optional<ActivityDragFeedback> activityDrag;
    std::optional<NetworkActivityFeedback> networkActivity;
    std::optional<LooseImageResizeFeedback> imageResize;
    // Nodes of an activity-code heading are being dragged and not dropped.
    bool codeHeadingDrag = false;
};

class VisualizerView {
public:
    enum ViewType : int { BarChart = 0, Network = 1 };

    virtual ~VisualizerView() = default;

    // The document's project; null while the view has no document.
    virtual ProjectData* visualizedProject() const = 0;
    // 0 bar chart, 1 network.
    virtual int viewType() const = 0;
    // The zoom factor (0.15 to 1.0) of a view type; -1 for the current one.
    virtual double zoom(int viewType = -1) const = 0;
    // The organization of the current view type; null when none.
    virtual Organization* organization() const = 0;
    // The application's balloon fonts, pen and brush, alive for the run.
    virtual const BalloonResources& balloonResources() const = 0;
    virtual MouseFeedback mouseFeedback() const = 0;
    // Whether the activity is in the view's activity selection; selected
    // rows are drawn highlighted on screen. Asks getSelection by default.
    virtual bool isSelected(const Activity* activity) const;
    // The application's pen for bar-chart relationship lines, alive for the
    // run (DrawingResources::barRelationshipPen).
    virtual const PenDescription& relationshipPen() const = 0;

    // The network diagram's loose text and loose image the user selected
    // (-1 for none), which the chart frames on screen; none by default.
    virtual int selectedLooseText() const { return -1; }
    virtual int selectedLooseImage() const { return -1; }
    // Set while pages are printed: selection marks are left out.
    virtual bool isPrinting() const { return false; }
    // The activity whose node text the view's in-place text field covers,
    // and whether that is its description (else its duration); null when
    // no field is open. The covered text is not drawn.
    virtual const Activity* inPlaceEditActivity(bool* description = nullptr) const
    {
        (void)description;
        return nullptr;
    }

    // The activity table asks these; each has an answer that serves a view
    // without them.

    // The view's activity selection, whose rows and focused cell the table
    // highlights on screen; null when there is none. A view that issues
    // commands answers this one override for both interfaces.
    virtual std::shared_ptr<ActivitySelection> getSelection() const;
    // The application's table pens, brushes, colours and fonts, alive for
    // the run; the built-in set by default.
    virtual const TableResources& tableResources() const;
    // The system's colours of selected items and of their text.
    virtual wxColour highlightColour() const;
    virtual wxColour highlightTextColour() const;

protected:
    VisualizerView() = default;
    VisualizerView(const VisualizerView&) = default;
    VisualizerView& operator=(const VisualizerView&) = default;
};
