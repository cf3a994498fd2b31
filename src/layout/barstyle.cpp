/*
 * Holds the parts of the bar style values that need more than an inline body: the default label
 * font, the size rules of an end symbol and the comparison of whole styles.
 */
#include "layout/barstyle.h"

BarTextInfo::BarTextInfo(BarLabelField value) : field(value), font(defaultFont())
{
}

FontDescription BarTextInfo::defaultFont()
{
    FontDescription font;
    font.face = "Arial";
    font.points = 8;
    font.family = FontFamily::Default;
    font.style = FontStyle::Normal;
    font.weight = FontWeight::Normal;
    font.underline = false;
    return font;
}

bool BarEndpointInfo::setSize(const wxSize& size)
{
    // A size of (-1, 20) passes and stores the width -1, while (-1, -1) leaves both members as
    // they were.
    if (size.GetWidth() < 0 && size.GetHeight() < 0)
        return false;
    width = size.GetWidth();
    height = size.GetHeight();
    return true;
}

wxSize BarEndpointInfo::effectiveSize() const
{
    if (fillKind == BarFillKind::None)
        return wxSize(0, 0);
    return wxSize(width, height);
}

bool BarDrawingInfo::operator==(const BarDrawingInfo& other) const
{
    // Each member is compared by hand: a new one left out here would let styles that differ only
    // in it count as equal.
    return name == other.name && description == other.description && temporary == other.temporary &&
           topLeftText == other.topLeftText && topCenterText == other.topCenterText &&
           topRightText == other.topRightText && middleLeftText == other.middleLeftText &&
           leftEndpoint == other.leftEndpoint && bar == other.bar &&
           rightEndpoint == other.rightEndpoint && middleRightText == other.middleRightText &&
           bottomLeftText == other.bottomLeftText && bottomCenterText == other.bottomCenterText &&
           bottomRightText == other.bottomRightText;
}
