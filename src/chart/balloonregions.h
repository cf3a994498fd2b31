// The regions of a balloon note drawn over the chart: the bubble and each
// of its buttons, both hit within their rounded outline. The note is not
// owned: the project keeps its notes beyond the paint that registered them.
#pragma once

#include <cstdint>

#include "chart/mouseregions.h"

class ChartBalloonNote;

class MR_BalloonNote : public MouseRegion {
public:
    MR_BalloonNote(ChartBalloonNote* note, const MR_RoundedRectangle& outline, double z)
        : MouseRegion(BalloonNote, z), note_(note), outline_(outline)
    {
    }

    ChartBalloonNote* note() const { return note_; }
    const MR_RoundedRectangle& outline() const { return outline_; }

    bool contains(double x, double y) const override { return outline_.contains(x, y); }
    bool intersects(const RegionRect& rect) const override { return outline_.intersects(rect); }
    bool isInside(const RegionRect& rect) const override { return outline_.isInside(rect); }
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_BalloonNote>(*this);
    }

private:
    ChartBalloonNote* note_;
    MR_RoundedRectangle outline_;
};

// One button of a note, named by its style bit (0x100 "Yes" ...).
class MR_BalloonNoteButton : public MouseRegion {
public:
    MR_BalloonNoteButton(ChartBalloonNote* note, const MR_RoundedRectangle& outline, int32_t button,
                         double z)
        : MouseRegion(BalloonNoteButton, z), note_(note), outline_(outline), button_(button)
    {
    }

    ChartBalloonNote* note() const { return note_; }
    const MR_RoundedRectangle& outline() const { return outline_; }
    int32_t button() const { return button_; }
    // "Yes", "No", "OK", "Cancel", "Recheck", "Explain", "Skip", "Stop";
    // empty for any other value.
    wxString getLabel() const { return labelOf(button_); }
    static wxString labelOf(int32_t button);

    bool contains(double x, double y) const override { return outline_.contains(x, y); }
    bool intersects(const RegionRect& rect) const override { return outline_.intersects(rect); }
    bool isInside(const RegionRect& rect) const override { return outline_.isInside(rect); }
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_BalloonNoteButton>(*this);
    }

private:
    ChartBalloonNote* note_;
    MR_RoundedRectangle outline_;
    int32_t button_;
};
