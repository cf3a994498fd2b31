/*
 * Builds the built-in bar styles from small helpers that each return a finished pen, brush, bar or
 * end symbol by value. buildCatalogue combines these through style, which makes one shared object
 * per entry, and defaultBarStyles keeps the result for the rest of the run. The catalogue's
 * pointers are to const, so a caller that wants a variant has to copy the object first.
 */
#include "layout/defaultbarstyles.h"

namespace {

PenDescription solidPen(const wxColour& colour, int width)
{
    PenDescription pen;
    pen.colour = colour;
    pen.width = width;
    pen.style = DrawStyle::Solid;
    return pen;
}

BrushDescription solidBrush(const wxColour& colour)
{
    BrushDescription brush;
    brush.colour = colour;
    brush.style = DrawStyle::Solid;
    return brush;
}

// The toolkit's stock black pen.
PenDescription blackPen()
{
    return solidPen(wxColour(0, 0, 0), 1);
}

// The toolkit's stock transparent pen.
PenDescription transparentPen()
{
    // Keeps the black pen's colour and width; only the style makes it transparent.
    PenDescription pen = blackPen();
    pen.style = DrawStyle::Transparent;
    return pen;
}

BarInfo centreBar(BarShape shape, const PenDescription& outline, const BrushDescription& body)
{
    BarInfo bar(shape);
    bar.setOutline(outline);
    bar.setBody(body);
    bar.setHeight(10);
    return bar;
}

BarEndpointInfo symbol(EndpointShape shape, int size)
{
    BarEndpointInfo end(BarFillKind::Vector);
    end.setShape(shape);
    // One number serves as both width and height: 13 gives a symbol of 13 by 13.
    end.setSize(wxSize(size, size));
    end.setOutline(blackPen());
    end.setBody(solidBrush(defaultBarColour()));
    return end;
}

std::shared_ptr<const BarDrawingInfo> style(const char* name, const char* description,
                                            const BarEndpointInfo& left, const BarInfo& centre,
                                            const BarEndpointInfo& right, BarLabelField middleRight)
{
    // Held as non-const while the setters run; the return converts it to a pointer to const, which
    // closes it to further changes through the catalogue.
    auto bar = std::make_shared<BarDrawingInfo>(name, description);
    bar->setLeftEndpoint(left);
    bar->setBarInfo(centre);
    bar->setRightEndpoint(right);
    bar->setMiddleRightText(BarTextInfo(middleRight));
    return bar;
}

BarStyleCatalogue buildCatalogue()
{
    // Stands for "no symbol at this end" wherever a style below passes it.
    const BarEndpointInfo none;
    const BrushDescription barBody = solidBrush(defaultBarColour());
    const wxColour penColour = defaultBarPen().colour;
    // The shape is None for milestones and flags alike; their outlines differ, with width 3 here
    // and width 1 for the flags.
    const BarInfo milestoneBar = centreBar(BarShape::None, solidPen(penColour, 3), barBody);
    const BarInfo flagBar = centreBar(BarShape::None, solidPen(penColour, 1), barBody);

    // A copy, so that the red body goes to the finish milestone alone; the start milestone below
    // still uses milestoneBar with the default body.
    BarInfo finishMilestoneBar = milestoneBar;
    finishMilestoneBar.setBody(solidBrush(wxColour(255, 0, 0)));

    return {
        style("Bar Activity", "Regular, non-critical activity", none,
              centreBar(BarShape::Rectangle, defaultBarPen(), barBody), none,
              BarLabelField::Description),
        style("Start Milestone", "A start milestone", symbol(EndpointShape::Triangle, 13),
              milestoneBar, none, BarLabelField::Description),
        style("Finish Milestone", "A finish milestone", none, finishMilestoneBar,
              symbol(EndpointShape::InvertedTriangle, 13), BarLabelField::Description),
        style("Completed Activity", "The completed portion of an activity.", none,
              centreBar(BarShape::Rectangle, transparentPen(), solidBrush(wxColour(0, 174, 250))),
              none, BarLabelField::None),
        style("Start Flag", "Signifies the start of a group of activities.",
              symbol(EndpointShape::Circle, 12), flagBar, none, BarLabelField::Description),
        style("Finish Flag", "Signifies the end of a group of activities.", none, flagBar,
              symbol(EndpointShape::Circle, 12), BarLabelField::Description),
        style("Hammock", "The total span of a group of activities.", none,
              centreBar(BarShape::Rectangle, solidPen(penColour, 1),
                        solidBrush(wxColour(255, 174, 0))),
              none, BarLabelField::Description),
    };
}

}  // namespace

wxColour defaultBarColour()
{
    return wxColour(174, 250, 0);
}

PenDescription defaultBarPen()
{
    return solidPen(wxColour(0, 0, 0), 1);
}

const BarStyleCatalogue& defaultBarStyles()
{
    // Built on the first call and then kept, so the returned reference stays good until the
    // program's static objects are destroyed.
    static const BarStyleCatalogue catalogue = buildCatalogue();
    return catalogue;
}
