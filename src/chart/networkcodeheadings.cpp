// The activity-code headings of the network diagram: every distinct
// combination of values of the shown activity codes is one group, and each
// group gets a band around the lines and dates its activities occupy, with
// its value as a label above, an outline and a background as the layout's
// code options ask, and a region by which the user drags the whole group.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "calendar/calendar.h"
#include "chart/networkregions.h"
#include "chart/networkscale.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "chart/visualizerview.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "render/textmeasure.h"

using boost::posix_time::ptime;

namespace {

// A line of -1 means that no line has been seen. The dates start as not-a-date-time, the default
// of ptime, which is_special() recognises.
struct Group {
    int32_t firstLine = -1;
    int32_t lastLine = -1;
    ptime earliestStart;
    ptime latestFinish;
};

// base + factor * c / 255 per channel, rounded.
wxColour derived(const wxColour& c, double base, double factor)
{
    auto channel = [&](unsigned char v) {
        // Adding 0.5 before cutting rounds to the nearest whole number: base 100 and factor 125
        // turn 255 into 225 and 0 into 100. Base plus factor must not exceed 255, or the result no
        // longer fits the channel.
        return static_cast<unsigned char>(std::trunc(base + factor * v / 255.0 + 0.5));
    };
    return wxColour(channel(c.Red()), channel(c.Green()), channel(c.Blue()));
}

}  // namespace

// Works in three steps: measure the label fonts, gather the activities into groups with their line
// and date extents, then queue the drawing for each group and register its drag region. The full
// path of values tells groups apart, but only the last shown code is drawn. The result is true on
// every path, including those with nothing to draw.
bool ScheduleVisualizer::renderNetworkCodeHeadings(cairo_t* context, MouseRegionList& regions)
{
    LayoutData* l = layout();
    ProjectData* p = project();
    if (!l || !p)
        return true;
    const bool labels = l->networkLabelsVisible();
    const bool outlines = l->networkOutlinesVisible();
    const bool backgrounds = l->networkBackgroundsVisible();
    if (!labels && !outlines && !backgrounds)
        return true;
    const std::vector<CodeOption> options = l->shownCodeOptions();
    const std::size_t n = options.size();
    const ActivityManager* schedule =
        l->storepoint() ? l->storepoint()->activityManager() : nullptr;
    if (n == 0 || !schedule)
        return true;
    const double zoom = view_ ? view_->zoom(-1) : 1.0;
    const int h = networkLineHeightAt(l->networkLineHeight(), zoom);
    const bool dragging = view_ && view_->mouseFeedback().codeHeadingDrag;

    // Fonts and label heights, the last option first: S[i] is the height
    // of the labels of option i and of every option after it.
    std::vector<FontDescription> fonts(n);
    std::vector<int> heights(n, 0);
    // The extra last entry stays 0, so the sum for the last option needs no special case.
    std::vector<int> sums(n + 1, 0);
    for (std::size_t j = n; j-- > 0;) {
        FontDescription font = options[j].font();
        if (options[j].isShown() && labels) {
            if (static_cast<int>(std::trunc(zoom * font.points)) < 8)
                font.points = 8;
            heights[j] =
                quelb::measureText("M", networkFontAtPoints(font, font.points)).GetHeight();
            // Going backwards means the sum for the following option is ready. Heights of 14, 12
            // and 10 give sums of 36, 22 and 10.
            sums[j] = heights[j] + sums[j + 1];
        }
        fonts[j] = font;
    }

    // The groups, by their paths of values.
    std::vector<wxString> names(n);
    for (std::size_t j = 0; j < n; ++j)
        names[j] = options[j].codeName();
    const NetworkLineMap& lines = l->networkLines();
    std::map<std::vector<wxString>, Group> groups;
    for (const Activity* a : p->networkOrganization().getActivities()) {
        const ActivityManager::CodeValues values = schedule->codeValuesOf(a);
        std::vector<wxString> path(n);
        for (std::size_t j = 0; j < n; ++j) {
            const auto found = values.find(names[j]);
            if (found != values.end())
                path[j] = found->second;
        }
        // The first activity with a path creates its group. A code without a value leaves an empty
        // string in the path, so such activities form groups of their own.
        Group& group = groups[path];
        const auto line = lines.find(a->getId());
        // An activity without a line, or with a negative one, leaves the line range alone, yet its
        // dates below still widen the group.
        if (line != lines.end() && line->second >= 0) {
            group.firstLine =
                group.firstLine == -1 ? line->second : std::min(group.firstLine, line->second);
            group.lastLine = std::max(group.lastLine, line->second);
        }
        // The special check has to come first, since a comparison with not-a-date-time would not
        // let the first real date in.
        if (group.earliestStart.is_special() || a->currentStart() < group.earliestStart)
            group.earliestStart = a->currentStart();
        if (group.latestFinish.is_special() || a->currentFinish() > group.latestFinish)
            group.latestFinish = a->currentFinish();
    }

    const std::size_t k = n - 1;
    const CodeOption& last = options[k];
    // For the last option the sum is its own height alone, so Sk and hk are equal: the label
    // height, or 0 when labels are off.
    const int Sk = sums[k];
    const int hk = heights[k];
    // Each further code narrows the band by two units a side: one code gives 0, three give 4.
    const int inset = 2 * static_cast<int>(n) - 2;
    const schedule::BaseUnit unit = baseUnit();
    const auto calendar = schedule->getDefaultCalendar();
    auto x = [&](const ptime& t) { return static_cast<int>(wholeDeviceUnits(timeToDevice(t))); };
    const wxColour base = last.colour();
    const bool small = fonts[k].points <= 9;
    // While a heading is dragged, the high bases pull all three colours towards white. Otherwise a
    // label of 9 points or less has its channels halved, which makes it darker, and a larger one
    // keeps the option's colour.
    const wxColour labelColour =
        dragging ? derived(base, small ? 205 : 175, 50) : derived(base, 0, small ? 128 : 255);
    const wxColour outlineColour = dragging ? derived(base, 200, 40) : derived(base, 100, 125);
    const wxColour backColour = dragging ? derived(base, 225, 30) : derived(base, 215, 40);
    const RenderPen outlinePen(PenDescription{outlineColour, 1, DrawStyle::Solid});
    const RenderPen noPen(PenDescription{outlineColour, 1, DrawStyle::Transparent});
    const RenderBrush noBrush(BrushDescription{backColour, DrawStyle::Transparent});
    const RenderBrush backBrush(BrushDescription{backColour, DrawStyle::Solid});

    for (const auto& [path, group] : groups) {
        // Below 1 covers both the unset -1 and a group whose first line is 0.
        if (group.firstLine < 1 || !last.isShown() || path.back() == noneCodeValue)
            continue;
        if (group.earliestStart.is_special() || group.latestFinish.is_special())
            continue;
        // Without a default calendar the dates are used as they are; with one, both ends move
        // through nextWorkStart before being placed.
        const ptime from =
            calendar ? calendar->nextWorkStart(group.earliestStart, unit) : group.earliestStart;
        const ptime to =
            calendar ? calendar->nextWorkStart(group.latestFinish, unit) : group.latestFinish;
        // The band reaches one base unit beyond the dates on either side, less the inset.
        const int xL = x(from - schedule::BaseSpan{1, unit}) + inset;
        const int xR = x(to + schedule::BaseSpan{1, unit}) - inset;
        const int top = group.firstLine * h - h / 2 + inset;
        const int bottom = group.lastLine * h + h / 2 - inset;

        wxString text = path.back();
        FontDescription face = fonts[k];
        if (text == unassignedCodeValue) {
            // Only the caption changes; the path keeps the stored value, which the drag pairs
            // below need.
            text = "No value assigned";
            face.style = FontStyle::Italic;
        }
        const wxFont& font = networkFontAtPoints(face, face.points);
        if (labels) {
            // A band that starts left of 5 but reaches past it has its label held at 5: from -40
            // to 200, the text begins at 10.
            const int X = xL < 5 && xR > 5 ? 5 : xL;
            // With no frame or fill to stay within, the label may run past the band; otherwise it
            // is clipped at xR.
            if (!outlines && !backgrounds)
                queue_.add<RO_Text>(context, X + 5, top - Sk, text, 310, labelColour, font);
            else
                queue_.add<RO_ClippedText>(context, X + 5, top - Sk, xR - X - 5, Sk, text, 310, 0,
                                           labelColour, font, 0);
            // The drag finds the group's activities by these pairs; an
            // activity without a value is found by "<unassigned>".
            MR_NetworkCodeHeading::CodePath pairs;
            for (std::size_t j = 0; j < n; ++j)
                pairs.emplace_back(names[j], path[j].empty() ? unassignedCodeValue : path[j]);
            // The region is registered only along with the label, so a group cannot be dragged by
            // its heading when labels are off.
            regions.add(std::make_unique<MR_NetworkCodeHeading>(X + 6, top - Sk + 1, xR - xL, hk,
                                                                530.0, pairs));
        }
        if (outlines) {
            // As Sk equals hk, this line falls at top and divides the label strip from the band
            // proper. The rectangle starts Sk higher to take in both.
            queue_.add<RO_Line>(context, xL, top + hk - Sk, xR, top + hk - Sk, 532, outlinePen);
            queue_.add<RO_Rectangle>(context, xL, top - Sk, xR - xL, bottom + Sk - top, 533,
                                     outlinePen, noBrush);
        }
        // The fill is on the highest layer number and so lies beneath outline and text. Its pen is
        // transparent, so backgrounds without outlines show no frame.
        if (backgrounds)
            queue_.add<RO_Rectangle>(context, xL, top - Sk, xR - xL, bottom + Sk - top, 534, noPen,
                                     backBrush);
    }
    return true;
}
