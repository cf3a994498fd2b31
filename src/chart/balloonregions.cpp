/*
 * Turns the style bit of a note's button into its fixed English caption; the value is matched
 * whole, not bit by bit, so a combination of bits falls to the default and gives an empty string.
 */
#include "chart/balloonregions.h"

#include "chart/chartballoonnote.h"

wxString MR_BalloonNoteButton::labelOf(int32_t button)
{
    switch (button) {
        case ChartBalloonNote::YesButton:
            return "Yes";
        case ChartBalloonNote::NoButton:
            return "No";
        case ChartBalloonNote::OkButton:
            return "OK";
        case ChartBalloonNote::CancelButton:
            return "Cancel";
        case ChartBalloonNote::RecheckButton:
            return "Recheck";
        case ChartBalloonNote::ExplainButton:
            return "Explain";
        case ChartBalloonNote::SkipButton:
            return "Skip";
        case ChartBalloonNote::StopButton:
            return "Stop";
        default:
            return {};
    }
}
