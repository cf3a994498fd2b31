// What the chart needs of a balloon note to lay it out and draw it: its
// style mask, title and text, whether it is to be shown, and where it points
// in a view. The notes themselves (the loop warning, the checker's findings)
// and what their buttons do belong to the project view, which implements
// this interface on them; the chart only reads them, except that it sets
// the default placement bit in the mask.
//
// The balloon pass finds the notes in the project's BalloonNoteList: a note
// there is drawn when it also derives from this interface (the view's notes
// derive from both), and skipped otherwise.
#pragma once

#include <cstdint>

#include <wx/gdicmn.h>
#include <wx/string.h>

class ScheduleVisualizer;

class ChartBalloonNote {
public:
    // Bits of the style mask.
    enum Style : int32_t {
        ButtonsCentred = 0x1,  // else the button row ends at the right margin
        PreferAbove = 0x2,
        PreferBelow = 0x4,
        PreferLeft = 0x8,
        PreferRight = 0x10,
        PlacementBits = PreferAbove | PreferBelow | PreferLeft | PreferRight,
        YesButton = 0x100,
        NoButton = 0x200,
        OkButton = 0x400,
        CancelButton = 0x800,
        RecheckButton = 0x1000,
        ExplainButton = 0x2000,
        SkipButton = 0x4000,
        StopButton = 0x10000,
    };

    virtual ~ChartBalloonNote() = default;

    virtual int32_t styleMask() const = 0;
    virtual void setStyleMask(int32_t mask) = 0;
    virtual wxString title() const = 0;
    virtual wxString text() const = 0;

    // Notes are drawn while placed and not answered. (Named apart from
    // BalloonNote::isPlaced, which a note deriving from both answers with.)
    virtual bool isBalloonPlaced() const = 0;
    virtual bool isBalloonAnswered() const = 0;

    // The point the note refers to in a view type (0 bar chart: device x and
    // y; 1 network: device x and a signed network line). A note that points
    // nowhere answers (-1, -1).
    virtual wxRealPoint anchorIn(const ScheduleVisualizer& /*visualizer*/, int /*viewType*/) const
    {
        return {-1.0, -1.0};
    }

protected:
    ChartBalloonNote() = default;
    ChartBalloonNote(const ChartBalloonNote&) = default;
    ChartBalloonNote& operator=(const ChartBalloonNote&) = default;
};
