// Paint statistics: how long paints take and how many operations they draw,
// shown as a small overlay in the corner of a chart window when the view's
// FPS display is on. The chart window and the activity table share one
// record for the whole run (shared()); it is never reset.
#pragma once

#include <chrono>
#include <cstdint>

#include <cairo.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class RenderStatistics {
public:
    RenderStatistics() = default;

    static RenderStatistics& shared();

    // Starts timing a paint.
    void startFrame();
    // Ends the paint started last: records the wall time since then and the
    // operations its flush drew.
    void finishFrame(int32_t objects);
    void recordFrame(int64_t nanoseconds, int32_t objects);

    int64_t lastFrameTime() const { return last_; }  // nanoseconds
    int64_t totalTime() const { return total_; }     // nanoseconds
    int32_t frames() const { return frames_; }
    // -1 before the first frame.
    int32_t objects() const { return objects_; }

    // The overlay's four lines; empty before the first frame.
    wxString overlayText() const;
    // Draws the overlay at once (not queued) with its bottom-right corner
    // at `corner`; nothing before the first frame.
    void renderOverlay(cairo_t* context, const wxRealPoint& corner) const;

private:
    std::chrono::steady_clock::time_point started_{};
    int64_t last_ = 0;
    int64_t total_ = 0;
    int32_t frames_ = 0;
    int32_t objects_ = -1;
};
