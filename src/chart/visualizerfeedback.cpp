// The passes drawn over the chart: balloon notes and the feedback of the
// mouse action in progress.
#include <cmath>
#include <vector>

#include <wx/settings.h>

#include "chart/balloonnoteoperation.h"
#include "chart/chartballoonnote.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/visualizerview.h"
#include "layout/drawingresources.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "organize/networkorganization.h"
#include "project/balloonnotelist.h"
#include "project/projectdata.h"

namespace {

// Passed to each RO_BalloonNote together with kBalloonGap, so all notes share the same spacing.
constexpr int32_t kBalloonMargin = 5;
constexpr int32_t kBalloonGap = 25;

RenderPen pen(const RenderColour& colour, int width, wxPenStyle style)
{
    RenderPen p;
    p.colour = colour;
    p.width = width;
    p.style = style;
    p.strokes = true;
    return p;
}

// The given alpha replaces whatever alpha the wxColour carried.
RenderColour withAlpha(const wxColour& colour, std::uint8_t alpha)
{
    RenderColour c = RenderColour::of(colour);
    c.alpha = alpha;
    return c;
}

}  // namespace

// Converts each drawable note's anchor into chart coordinates and queues one RO_BalloonNote for
// it. View types other than bar chart and network queue nothing and still report success.
bool ScheduleVisualizer::renderBalloonNotes(cairo_t* context, MouseRegionList& regions,
                                            int viewType, const BalloonNoteList& notes)
{
    if (viewType != VisualizerView::BarChart && viewType != VisualizerView::Network)
        return true;
    std::vector<BalloonNote*> all;
    notes.collect(all, BalloonNote::AnyKind);

    // Without a view the built-in resources stand in. Fonts, pen and brush are made once, before
    // the loop, and serve every note.
    const BalloonResources& resources =
        view_ ? view_->balloonResources() : DrawingResources::builtIn().balloon;
    const wxFont bodyFont = makeWxFont(resources.noteFont);
    const wxFont titleFont = makeWxFont(resources.boldNoteFont);
    const RenderPen outline(resources.noteOutlinePen);
    const RenderBrush fill(resources.noteFillBrush);

    for (BalloonNote* listed : all) {
        auto* note = dynamic_cast<ChartBalloonNote*>(listed);
        if (!note || !note->isBalloonPlaced() || note->isBalloonAnswered())
            continue;
        wxRealPoint at = note->anchorIn(*this, viewType);
        if (viewType == VisualizerView::Network) {
            // The anchor's y is a network line; lines without a place are
            // drawn below the highest line, as the network draws them.
            const LayoutData* l = layout();
            const double zoom = view_ ? view_->zoom(VisualizerView::Network) : 1.0;
            const unsigned lineHeight = l ? l->networkLineHeight() : 0;
            // Truncating the zoomed line height before multiplying keeps lines a whole number of
            // units apart: height 25 at zoom 0.5 gives 12, not 12.5. Without a layout it is 0,
            // which puts every network note at y 0.
            const double h = std::trunc(lineHeight * zoom);
            ProjectData* p = project();
            const double highest = p ? std::trunc(p->networkOrganization().lineCount()) : 1.0;
            at.y = at.y > 0 ? h * at.y : h * (highest - at.y + 2);
        }
        queue_.add<RO_BalloonNote>(context, note, at.x, at.y, kBalloonMargin, kBalloonGap,
                                   kFeedbackLayer, bodyFont, titleFont, &regions, outline, fill);
    }
    return true;
}

bool ScheduleVisualizer::renderInteractionFeedback(cairo_t* context, const wxRealPoint& /*topLeft*/,
                                                   const wxRealPoint& /*size*/)
{
    renderBoxSelection(context);
    renderDragFeedback(context);
    return true;
}

void ScheduleVisualizer::renderBoxSelection(cairo_t* context)
{
    if (!view_)
        return;
    // The feedback is kept in a local copy because box refers into it and must stay valid until
    // the rectangle is queued.
    const MouseFeedback feedback = view_->mouseFeedback();
    if (!feedback.boxSelection)
        return;
    const BoxSelectionFeedback& box = *feedback.boxSelection;
    if (box.view != view_ || box.finished)
        return;
    const wxColour highlight =
        box.highlight.IsOk() ? box.highlight : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // The sums are computed as int, so they cannot wrap before the division: a channel of 0
    // becomes 191, 120 becomes 221 and 255 stays 255. Alpha 96 leaves the chart visible through
    // the box.
    RenderBrush tint;
    // Three quarters of the way to white.
    tint.colour = {static_cast<std::uint8_t>((highlight.Red() + 765) / 4),
                   static_cast<std::uint8_t>((highlight.Green() + 765) / 4),
                   static_cast<std::uint8_t>((highlight.Blue() + 765) / 4), 96};
    tint.fills = true;
    // The border takes the untinted highlight at alpha 200, so it stands out against the paler
    // fill.
    queue_.add<RO_Rectangle>(context, box.x, box.y, box.width, box.height, kBoxSelectionLayer,
                             pen(withAlpha(highlight, 200), 1, wxPENSTYLE_SOLID), tint);
}

void ScheduleVisualizer::renderDragFeedback(cairo_t* context)
{
    if (!view_)
        return;
    const MouseFeedback feedback = view_->mouseFeedback();
    if (!feedback.activityDrag)
        return;
    const ActivityDragFeedback& drag = *feedback.activityDrag;
    if (!drag.dragActive || drag.suppressed)
        return;
    const RenderColour green{0, 255, 0, 255};
    const RenderColour red{255, 0, 0, 255};
    const RenderColour lightGrey{192, 192, 192, 255};
    queue_.add<RO_Line>(context, drag.anchorX, drag.anchorY, drag.currentX, drag.currentY,
                        kFeedbackLayer, pen(drag.validTarget ? green : red, 2, wxPENSTYLE_DOT));
    // Two short marks show the edges of the anchor's row, from 10 units left of the anchor to 7
    // right: anchorX 100 gives 90 to 107. Truncation puts an edge at 45.8 on y 45.
    for (const double edge : {drag.rowEdge1, drag.rowEdge2}) {
        const double y = std::trunc(edge);
        queue_.add<RO_Line>(context, drag.anchorX - 10.0, y, drag.anchorX + 7.0, y, kFeedbackLayer,
                            pen(lightGrey, 1, wxPENSTYLE_SOLID));
    }
}
