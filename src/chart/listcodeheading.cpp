// The heading of an activity-code group in the activity table: its coloured
// band behind the group's rows, its value, and when rolled up the box with
// the plus sign, the count of its activities and one summary line per
// compared storepoint.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "base/colourspace.h"
#include "chart/listpass.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "chart/textoperations.h"
#include "layout/drawingresources.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/codevaluegroup.h"
#include "render/textmeasure.h"

using namespace listdrawing;

namespace {

// The nesting level is subtracted from these two, so level 2 uses 998 and 498. A nested group thus
// has its own layers, and the gap of 500 keeps backgrounds and borders apart for any realistic
// depth.
constexpr int32_t kGroupBackgroundLayer = 1000;
constexpr int32_t kGroupBorderLayer = 500;
constexpr int32_t kBoxLayer = 4;
// Must differ from the box's layer so that the plus sign shows on top of the filled box.
constexpr int32_t kPlusLayer = 3;

// Applies f to each channel as an integer and limits the result to 0 to 255, so f may overshoot;
// its divisions drop the fraction.
template <class F>
wxColour perChannel(const wxColour& c, F&& f)
{
    return wxColour(clampChannel(f(c.Red())), clampChannel(f(c.Green())),
                    clampChannel(f(c.Blue())));
}

// Each channel the integer half of the sum.
wxColour halfway(const wxColour& a, const wxColour& b)
{
    return wxColour(clampChannel((a.Red() + b.Red()) / 2),
                    clampChannel((a.Green() + b.Green()) / 2),
                    clampChannel((a.Blue() + b.Blue()) / 2));
}

// The option's colour darkened in HSL as the bars' rims are.
wxColour borderShade(const wxColour& colour)
{
    // The triple holds hue, saturation and lightness in a, b and c; only the lightness is changed
    // below.
    const qrv::ColourTriple hsl =
        qrv::rgbToHsl(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    const double l = hsl.c;
    // The darker the colour, the larger the step, up to 0.15: a lightness of 0.5 loses 0.15 *
    // 0.875 and becomes about 0.369, while white loses nothing. The lower limit of 0 keeps very
    // dark colours in range.
    const qrv::ColourTriple rgb =
        qrv::hslToRgb(hsl.a, hsl.b, std::max(l - 0.15 * (1 - l * l * l), 0.0));
    // Adding a half rounds to the nearest channel value instead of always down.
    auto channel = [](double c) { return clampChannel(static_cast<int>(255.0 * c + 0.5)); };
    return wxColour(channel(rgb.a), channel(rgb.b), channel(rgb.c));
}


// Columns whose roll-up says nothing about a group.
bool summarised(ColumnKind kind)
{
    // The listed kinds answer false and get an empty cell in the option's colours; any other kind,
    // including one added later, is summed up unless it is listed here.
    switch (kind) {
        case ColumnKind::Id:
        case ColumnKind::Description:
        case ColumnKind::ActivityType:
        case ColumnKind::Calendar:
        case ColumnKind::CostAccount:
        case ColumnKind::FreeFloat:
        case ColumnKind::ActivityCode:
            return false;
        default:
            return true;
    }
}

// Identifies the group by its code and value names from the outermost level inwards, which tells
// apart equal values under different parents.
MR_CLCActivityCode::CodePath pathOf(const OrganizedActivityCodeValue& group)
{
    MR_CLCActivityCode::CodePath path;
    // Stops at the group that has no parent, which is the root and gets no entry. The walk goes
    // upwards, hence the reversal afterwards.
    for (const OrganizedActivityCodeValue* g = &group; g && g->parent(); g = g->parent())
        path.emplace_back(g->getCodeName(), g->getValueName());
    std::reverse(path.begin(), path.end());
    return path;
}

// "%d activities" with the widest count the storepoint can give: 8 followed
// by as many zeros as the number of its activities has digits.
wxString widestCount(std::size_t activityTotal)
{
    // For 57 activities the power goes 1, 10, 100 and the text is "800 activities"; for none it is
    // "8 activities". The limit on the power keeps both the multiplication here and the factor 8
    // below within a long long.
    long long power = 1;
    while (static_cast<unsigned long long>(power) <= activityTotal && power < 100000000000000000LL)
        power *= 10;
    return wxString::Format("%lld activities", 8 * power);
}

// One summary line per compared storepoint under a rolled-up heading whose
// height is `headingHeight`: the key storepoint's line gives the cells their
// borders and backgrounds, the others their bands; a storepoint that lacks
// some of the group's activities sums up the rest.
void queueGroupSummary(RenderQueue& queue, const ListPass& pass,
                       const OrganizedActivityCodeValue& group,
                       const std::vector<const Activity*>& members, const CodeOption& option,
                       int headingHeight)
{
    // Two looks are prepared: summed columns keep the table's cell colour with a border at a
    // quarter of the option's colour, while the plain ones are tinted with the option's colour and
    // have a border at two thirds of it.
    const TableResources& resources = *pass.resources;
    const wxColour colour = option.colour();
    const wxColour cellColour = resources.cellBrush.colour;
    const RenderPen plainPen = onePixel(perChannel(colour, [](int c) { return c * 2 / 3; }));
    // Three parts cell colour to two parts option colour: channels of 255 and 100 give (765 + 200)
    // / 5 = 193.
    const RenderBrush plainBrush =
        solid(wxColour(clampChannel((3 * cellColour.Red() + 2 * colour.Red()) / 5),
                       clampChannel((3 * cellColour.Green() + 2 * colour.Green()) / 5),
                       clampChannel((3 * cellColour.Blue() + 2 * colour.Blue()) / 5)));
    const RenderPen summaryPen = onePixel(perChannel(colour, [](int c) { return c / 4; }));
    const RenderBrush summaryBrush = solid(cellColour);
    // The summary fills what the heading leaves of the group: a height of 70.6 with a heading of
    // 30 gives a body of 40.
    const double top = group.top + headingHeight;
    const double bodyHeight = std::trunc(group.height) - headingHeight;

    const auto& comparisons = pass.layout->comparisons();
    for (std::size_t i = 0; i < comparisons.size(); ++i) {
        const Comparison& comparison = comparisons[i];
        const ActivityManager* manager =
            comparison.storepoint ? comparison.storepoint->activityManager() : nullptr;
        // A storepoint without a manager leaves its line empty; the index still counts it, so the
        // following lines keep their places.
        if (!manager)
            continue;
        std::vector<const Activity*> activities;
        for (const Activity* member : members) {
            // The members come from the group, so each is looked up by id in this storepoint's
            // manager to sum up the values it has there.
            if (const Activity* found = manager->findActivity(member->getId()))
                activities.push_back(found);
        }
        const bool keyLine = comparison.storepoint.get() == pass.layout->storepoint();
        const double lineY = top + static_cast<double>(i) * pass.lineHeight;
        const RenderBrush band = solid(listcolours::comparisonTint(comparison.colour()));

        pass.forEachVisibleColumn([&](double x, const ViewableColumn& column, std::size_t) {
            const bool sums = summarised(column.column.kind);
            if (keyLine) {
                // Border and background span the whole body from its top, whichever place the key
                // storepoint has among the comparisons; the bands of the other lines are laid
                // within it.
                queue.add<RO_Rectangle>(pass.context, x, top, column.width, bodyHeight,
                                        kBorderLayer, sums ? summaryPen : plainPen, RenderBrush());
                queue.add<RO_Rectangle>(pass.context, x, top, column.width, bodyHeight,
                                        kBackgroundLayer, RenderPen(),
                                        sums ? summaryBrush : plainBrush);
            } else {
                queue.add<RO_Rectangle>(pass.context, x, lineY, column.width + 1,
                                        pass.lineHeight + 1, kBandLayer, RenderPen(), band);
            }
            // Leaves only the lambda, so the pass goes on with the next column.
            if (!sums)
                return;
            const TableCell cell = pass.table->groupCellText(column.column.kind, activities);
            const wxColour text = cell.dimmed ? listcolours::greyed(resources.cellTextColour)
                                              : resources.cellTextColour;
            queue.add<RO_ClippedText>(pass.context, x - 2, lineY, column.width - 5, 20, cell.text,
                                      kTextLayer,
                                      alignmentFlag(cell.alignment) | wxALIGN_CENTER_VERTICAL, text,
                                      cell.bold ? pass.boldFont : pass.cellFont, 1);
        });
    }
}

}  // namespace

// Queues the band behind the whole group, then the heading's box and texts, then the summary if
// the group is rolled up, and last adds the region for the mouse. The rows of an open group are
// drawn by their own calls from the pass.
void ScheduleVisualizer::renderListCodeHeading(const ListPass& pass,
                                               const OrganizedActivityCodeValue& group)
{
    // The rolled-up parent already counts and sums up this group's activities in its own lines.
    if (group.parent() && group.parent()->rolledUp)
        return;

    // The option of the group's code sets its level and look.
    std::size_t level = pass.shown.size();
    // If no shown option has the group's code name, this stays default-constructed and the level
    // stays one past the last shown one.
    CodeOption option;
    for (std::size_t i = 0; i < pass.shown.size(); ++i) {
        if (pass.shown[i].codeName() == group.getCodeName()) {
            level = i;
            option = pass.shown[i];
            break;
        }
    }
    const int L = static_cast<int>(level);
    const int indent = codeIndent(L);
    const wxColour colour = option.colour();
    const double h = group.headingHeight;
    const int wholeH = static_cast<int>(h);
    // Integer half, so a heading of 25 has its middle at 12; the box, the plus sign and the count
    // are all placed from it.
    const int halfH = wholeH / 2;
    const double top = group.top;
    const double height = std::trunc(group.height);

    // The band starts at the level's indent and ends one unit short of the table's width: with a
    // width of 400 and an indent of 20 it is 379 wide and ends at 399.
    queue_.add<RO_Rectangle>(pass.context, indent, top, pass.totalWidth - indent - 1, height,
                             kGroupBorderLayer - L, onePixel(borderShade(colour)), RenderBrush());
    queue_.add<RO_Rectangle>(pass.context, indent, top, pass.totalWidth - indent - 1, height,
                             kGroupBackgroundLayer - L, RenderPen(), solid(colour));

    // The box and the texts stay at the visible left edge when the table is
    // scrolled sideways.
    const double left = indent + pass.position.x;
    const RenderPen black = onePixel(wxColour(0, 0, 0));
    if (group.rolledUp) {
        // Two parts white to one part of the colour: a channel of 0 becomes 170, 120 becomes 210
        // and 255 stays.
        const wxColour pale = perChannel(colour, [](int c) { return (c + 510) / 3; });
        // The box runs from left + 5 to left + 13, which puts its centre at left + 9, where the
        // two strokes of the plus sign cross.
        queue_.add<RO_RoundedRectangle>(pass.context, left + 5, top + halfH - 4, 8, 8, 1, kBoxLayer,
                                        black, solid(pale));
        const double yc = top + halfH;
        queue_.add<RO_Line>(pass.context, left + 7, yc, left + 11, yc, kPlusLayer, black);
        queue_.add<RO_Line>(pass.context, left + 9, yc - 2, left + 9, yc + 2, kPlusLayer, black);
    }

    // Activities without a value form a group of their own, told by this special value name; its
    // heading is a fixed text in italics and a muted colour.
    const bool unassigned = group.getValueName() == unassignedCodeValue;
    const wxString heading = unassigned ? wxString("No value assigned") : group.getValueName();
    const wxFont headingFont = makeWxFont(unassigned ? option.italicFont() : option.font());
    const wxColour muted = halfway(colour, option.fontColour());
    const wxColour headingColour = unassigned ? muted : pass.resources->groupRowColour;
    // The text starts at the same place with or without the box, so it does not jump when the
    // group is rolled up or opened.
    queue_.add<RO_ClippedText>(pass.context, left + 20, top, pass.totalWidth, h, heading,
                               kTextLayer, wxALIGN_CENTER_VERTICAL, headingColour, headingFont, 1);

    if (group.rolledUp) {
        const std::vector<const Activity*> members = group.collectActivities();
        const int count = static_cast<int>(members.size());
        const wxString countText =
            count == 1 ? wxString("1 activity") : wxString::Format("%d activities", count);
        const wxFont reduced = makeWxFont(option.smallFont());
        // Measuring the widest possible count instead of the actual one gives every heading with
        // the same font the same box width, so their counts begin at one x position.
        const wxSize widest =
            quelb::measureText(widestCount(pass.activityTotal), reduced, pass.context);
        // The box sits at the table's right end or at that of the visible area, whichever comes
        // first: with a table of 600, a visible edge at 450 and a text 90 wide it starts at 359.
        const int boxX = std::min(pass.totalWidth - widest.x - 1, pass.right() - widest.x - 1);
        const int boxY = static_cast<int>(top) + halfH - widest.y / 2;
        // Makes the box end at the heading's bottom: for a heading of 24 and a text 14 high it
        // begins 5 below the top and is 19 high.
        const int boxHeight = wholeH - halfH + widest.y / 2;
        queue_.add<RO_ClippedText>(pass.context, boxX, boxY, widest.x, boxHeight, countText,
                                   kTextLayer, wxALIGN_CENTER_VERTICAL, muted, reduced, 1);

        queueGroupSummary(queue_, pass, group, members, option, wholeH);
    }

    // Added for open and rolled-up groups alike and covering the whole group. The z value falls
    // with the level just as the layers do, so a nested group differs from the one around it.
    pass.regions->add(std::make_unique<MR_CLCActivityCode>(pathOf(group), indent, top,
                                                           pass.totalWidth + 2 - indent, height + 1,
                                                           kGroupBackgroundLayer - L));
}
