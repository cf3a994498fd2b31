// The mouse actions of the network diagram: moving nodes between network
// lines (MA_NetworkDragBar), moving every node of an activity-code heading
// (MA_NetworkActivityCodeHeading), drawing a new activity
// (MA_DrawNetworkActivity), placing or moving a loose text
// (MA_DrawNetworkText) and placing, moving or resizing a loose image
// (MA_DrawNetworkImage). The canvas starts them by the tool and the region
// under the press; each finished gesture is one undoable command, and a
// gesture abandoned (Escape, a lost capture) puts back what it changed.
//
// Lines are found under chart y positions with the zoomed line height
// (networkscale.h), never less than one unit.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <boost/date_time/posix_time/ptime.hpp>

#include "layout/looseimage.h"
#include "layout/loosetext.h"
#include "view/mouseaction.h"

class Activity;
class MouseRegion;
class NetworkOrganization;
class ProjectViewVisualWindow;
class wxWindow;

// Nodes dragged between lines: while the pointer moves, loose copies of the
// nodes follow it; the release writes the lines under them with one
// ChangeNetworkLineCommand and the nodes go back on their lines.
class MA_NetworkDragBar : public MouseAction {
public:
    // The activities in selection order; `press` on the canvas.
    MA_NetworkDragBar(ProjectView* view, const std::vector<const Activity*>& activities,
                      const wxMouseEvent& press);
    ~MA_NetworkDragBar() override;

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

    const std::vector<const Activity*>& activities() const { return activities_; }
    bool committed() const { return committed_; }
    // The new line of each dragged activity as the last event placed it;
    // activities dragged below the diagram's lines while some nodes are
    // unplaced have none.
    const std::map<wxString, int32_t>& lines() const { return lines_; }

protected:
    MA_NetworkDragBar(ProjectView* view, int type);
    // The nodes become loose copies at the press.
    void loosen(const wxMouseEvent& press);
    void setActivities(const std::vector<const Activity*>& activities) { activities_ = activities; }
    // The scroll and repaint bits of one throttled step.
    virtual int scrollStep(const wxMouseEvent& event);
    virtual void submit();
    int releaseMask_ = 0x180;

private:
    NetworkOrganization* organization() const;

    std::vector<const Activity*> activities_;
    std::map<wxString, int32_t> lines_;
    bool committed_ = false;
};

// Every node whose activity carries the heading's code values, dragged as
// one; the heading's nodes are selected.
class MA_NetworkActivityCodeHeading : public MA_NetworkDragBar {
public:
    MA_NetworkActivityCodeHeading(ProjectView* view, const wxMouseEvent& press,
                                  const MouseRegion& heading);

    const std::map<wxString, wxString>& codeValues() const { return codeValues_; }

private:
    int scrollStep(const wxMouseEvent& event) override;
    void submit() override;

    std::map<wxString, wxString> codeValues_;
};

// A new activity drawn along a line: from empty space (on the line under
// the pointer), or from a node's connector, as that node's successor (its
// right connector) or predecessor (its left one). Released over another
// node's connector it links to that node too.
class MA_DrawNetworkActivity : public MouseAction {
public:
    // `region` is a copy of what lay under the press (or null).
    MA_DrawNetworkActivity(ProjectView* view, const wxMouseEvent& press, const MouseRegion* region);

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

    bool attached() const { return attached_; }
    bool forward() const { return forward_; }
    const Activity* linkedActivity() const { return linked_; }
    bool hasTarget() const { return hasTarget_; }
    bool targetAfter() const { return targetAfter_; }
    const Activity* target() const { return target_; }
    const boost::posix_time::ptime& startPoint() const { return startPoint_; }
    const boost::posix_time::ptime& endPoint() const { return endPoint_; }
    int line() const { return line_; }
    bool drawing() const { return drawing_; }
    // The new activity's start and exclusive finish.
    boost::posix_time::ptime newStart() const;
    boost::posix_time::ptime newFinish() const;

private:
    // A connector under the pointer that the new activity would link to:
    // 1 a successor, -1 a predecessor, 0 none.
    int targetSide(const MouseRegion* region, const boost::posix_time::ptime& t) const;

    bool attached_ = true;
    bool forward_ = true;
    const Activity* linked_ = nullptr;
    bool hasTarget_ = false;
    bool targetAfter_ = false;
    const Activity* target_ = nullptr;
    boost::posix_time::ptime startPoint_;
    boost::posix_time::ptime endPoint_;
    int line_ = 1;
    bool overTarget_ = false;
    bool drawing_ = true;
};

// A press on empty space places a new text "Text" (one command); a press on
// a text selects it, and on its frame moves it: the text follows the
// pointer and the release keeps the move as one command.
class MA_DrawNetworkText : public MouseAction {
public:
    MA_DrawNetworkText(ProjectView* view, const wxMouseEvent& press, const MouseRegion* region);
    ~MA_DrawNetworkText() override;

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

    int index() const { return index_; }
    bool moving() const { return moving_; }
    bool drawing() const { return drawing_; }

private:
    boost::posix_time::ptime time_;
    int line_ = 1;
    int index_ = -1;
    bool moving_ = false;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool drawing_ = true;
    bool committed_ = false;
    // The text as it was at the press, put back when the move is dropped.
    std::optional<LooseText> original_;
};

// A press on empty space asks for an image file and places it; a press on
// an image selects and moves it; one on a corner handle resizes it, the
// picture keeping its proportions. Each is one command.
class MA_DrawNetworkImage : public MouseAction {
public:
    // Asks for the image file to place; an empty answer cancels. The
    // default shows the file dialog over `parent`.
    using FileChooser = std::function<wxString(wxWindow* parent)>;
    static void setFileChooser(FileChooser chooser);

    MA_DrawNetworkImage(ProjectView* view, const wxMouseEvent& press, const MouseRegion* region);
    ~MA_DrawNetworkImage() override;

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

    int index() const { return index_; }
    bool moving() const { return moving_; }
    bool resizing() const { return resizing_; }
    bool drawing() const { return drawing_; }
    // The size change the outline shows, and the corner dragged.
    int sizeChange() const { return sizeChange_; }
    int corner() const { return corner_; }

private:
    void placeNewImage(const wxRealPoint& at);
    void finishResize();

    bool drawing_ = true;
    int index_ = -1;
    bool moving_ = false;
    bool resizing_ = false;
    double offsetX_ = 0;
    double offsetY_ = 0;
    int sizeChange_ = 0;
    wxRealPoint preview_;
    int corner_ = -1;
    bool committed_ = false;
    std::optional<LooseImage> original_;
};
