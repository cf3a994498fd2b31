// The balloon notes the project view puts on the chart: the ZAV Ivizozi's
// findings (one note for one finding on one activity) and the loop note (a
// relationship that seems to close a loop, offering to delete it). Both
// name their activities by identifier and look them up in the schedule
// each time they are drawn or answered, so an activity deleted while a
// note is up leaves the note pointing nowhere instead of at freed memory:
// such a note is not drawn, and its buttons still work.
#pragma once

#include <memory>

#include <wx/string.h>

#include "chart/chartballoonnote.h"
#include "project/balloonnotelist.h"

class Activity;
class ActivityManager;
class Storepoint;

// Title and text of a finding's note (0 open start, 1 open finish, 2 free
// float, 3 total float, 4 duration, 5 lag, 6 unexplained constraint); empty
// for another number.
wxString checkerNoteTitle(int finding);
wxString checkerNoteText(int finding);

// What the notes share: the style mask, the answered flag and the schedule
// their identifiers belong to.
class ViewNoteState {
public:
    explicit ViewNoteState(int32_t style, const std::shared_ptr<Storepoint>& storepoint)
        : style_(style), storepoint_(storepoint)
    {
    }
    // The schedule the note was made on while the project still holds it.
    ActivityManager* schedule() const;

protected:
    int32_t style_;
    bool answered_ = false;
    std::weak_ptr<Storepoint> storepoint_;
};

class ViewCpmNote : public BN_CPM, public ChartBalloonNote, public ViewNoteState {
public:
    // Recheck, Skip and Stop are always offered; `buttons` adds Explain.
    ViewCpmNote(const std::shared_ptr<Storepoint>& storepoint, const wxString& activityId,
                int finding, int32_t buttons);

    // The same finding on the same activity, with the same buttons, title
    // and text.
    bool isSameAs(const BalloonNote& other) const override;
    // The activity now, or null when it has been deleted.
    const Activity* currentActivity() const;

    void setAnswered() { answered_ = true; }
    bool isAnswered() const { return answered_; }

    int32_t styleMask() const override { return style_; }
    void setStyleMask(int32_t mask) override { style_ = mask; }
    wxString title() const override { return checkerNoteTitle(finding()); }
    wxString text() const override { return checkerNoteText(finding()); }
    bool isBalloonPlaced() const override { return isPlaced() && currentActivity(); }
    bool isBalloonAnswered() const override { return answered_; }
    wxRealPoint anchorIn(const ScheduleVisualizer& visualizer, int viewType) const override;
};

class ViewLoopNote : public BN_Loop, public ChartBalloonNote, public ViewNoteState {
public:
    // Points at the predecessor's start when `atStart`, else its finish.
    ViewLoopNote(const std::shared_ptr<Storepoint>& storepoint, const Relationship& relationship,
                 bool atStart);

    const wxString& predecessorId() const { return predecessorId_; }
    const wxString& successorId() const { return successorId_; }
    // The relationship as the schedule holds it now; nothing when either
    // end or the relationship itself has gone.
    bool currentRelationship(Relationship& out) const;
    // A loop note on the relationship of the same ends, type and lag, with
    // the same buttons.
    bool isSameAs(const BalloonNote& other) const override;

    void setAnswered() { answered_ = true; }
    bool isAnswered() const { return answered_; }

    int32_t styleMask() const override { return style_; }
    void setStyleMask(int32_t mask) override { style_ = mask; }
    wxString title() const override { return "Loop Detected"; }
    wxString text() const override;
    bool isBalloonPlaced() const override;
    bool isBalloonAnswered() const override { return answered_; }
    wxRealPoint anchorIn(const ScheduleVisualizer& visualizer, int viewType) const override;

private:
    wxString predecessorId_;
    wxString successorId_;
    Relationship::Type type_;
    schedule::BaseSpan lag_;
    bool atStart_;
};
