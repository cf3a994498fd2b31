/*
 * Checks the plain style types and the texts that stand for their enum values in stored layouts.
 * The first tests fix the defaults of a new style, the rules for endpoint sizes and the conversion
 * of a toolkit font. The later ones walk through the enum values by number, turn each into its
 * text and back, and then try texts and numbers that belong to no value. The numbers matter: an
 * unknown text reads as value 0, so whichever enumerator comes first acts as the fallback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barstyleprinting.h"
#include "layout/barstyle.h"
#include "layout/barstyletexts.h"

namespace barstyletest {

namespace {

// Family, style, weight and underline stay at the defaults of FontDescription, so the label
// comparison covers those too.
FontDescription arial8()
{
    FontDescription font;
    font.face = "Arial";
    font.points = 8;
    return font;
}

}  // namespace

TEST(BarStyle, DefaultStyleIsUnnamedWithBlankLabelsAndNoSymbols)
{
    // Other tests build their expected styles from a default one, so a changed default affects
    // them as well; here it is pinned value by value.
    const BarDrawingInfo style;
    EXPECT_EQ(style.name, "Unnamed");
    EXPECT_TRUE(style.description.empty());
    EXPECT_FALSE(style.temporary);

    const BarTextInfo* labels[] = {&style.topLeftText,      &style.topCenterText,
                                   &style.topRightText,     &style.middleLeftText,
                                   &style.middleRightText,  &style.bottomLeftText,
                                   &style.bottomCenterText, &style.bottomRightText};
    for (const BarTextInfo* label : labels) {
        EXPECT_EQ(label->field, BarLabelField::None);
        EXPECT_EQ(label->colour, wxColour(0, 0, 0));
        EXPECT_EQ(label->font, arial8());
    }
    // An end without a symbol still stores 12 by 12. Code that needs the room it takes has to ask
    // effectiveSize(), not read the fields.
    for (const BarEndpointInfo* end : {&style.leftEndpoint, &style.rightEndpoint}) {
        EXPECT_EQ(end->fillKind, BarFillKind::None);
        EXPECT_EQ(end->width, 12);
        EXPECT_EQ(end->height, 12);
        EXPECT_EQ(end->shape, EndpointShape::Rectangle);
        EXPECT_FALSE(end->outline);
        EXPECT_FALSE(end->body);
    }
    // The centre bar starts with height 0, unlike the ends, so a bar that is given a shape needs a
    // height too.
    EXPECT_EQ(style.bar.shape, BarShape::None);
    EXPECT_FALSE(style.bar.outline);
    EXPECT_FALSE(style.bar.body);
    EXPECT_EQ(style.bar.height, 0);

    const BarDrawingInfo named("Hammock", "span");
    EXPECT_EQ(named.name, "Hammock");
    EXPECT_EQ(named.description, "span");
}

TEST(BarStyle, EndpointSizeIsRefusedOnlyWhenBothNegativeAndTakesNoRoomWithoutSymbol)
{
    struct Case {
        wxSize requested;
        bool accepted;
        wxSize stored;
    };
    // One negative coordinate is accepted and stored unchanged: -1 by 5 stays -1 by 5. With both
    // negative the call returns false and the previous size remains, here the initial 12 by 12.
    // Zero counts as a valid size.
    const Case cases[] = {
        {wxSize(-1, -1), false, wxSize(12, 12)}, {wxSize(-1, 5), true, wxSize(-1, 5)},
        {wxSize(7, -3), true, wxSize(7, -3)},    {wxSize(0, 0), true, wxSize(0, 0)},
        {wxSize(20, 9), true, wxSize(20, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.requested.x << "x" << c.requested.y);
        // A new end for each case, so that a refused size shows the default and not the previous
        // case's value. It needs a symbol, or effectiveSize() would be 0 by 0 throughout.
        BarEndpointInfo end(BarFillKind::Vector);
        EXPECT_EQ(end.setSize(c.requested), c.accepted);
        EXPECT_EQ(wxSize(end.width, end.height), c.stored);
        EXPECT_EQ(end.effectiveSize(), c.stored);
    }

    // Without a symbol the size is stored but takes no room. Giving the end a fill kind later
    // brings the stored 20 by 9 back into effect, so the two calls may come in either order.
    BarEndpointInfo end;
    end.setSize(wxSize(20, 9));
    EXPECT_EQ(end.effectiveSize(), wxSize(0, 0));
    EXPECT_EQ(wxSize(end.width, end.height), wxSize(20, 9));
    end.setFillKind(BarFillKind::Text);
    EXPECT_EQ(end.effectiveSize(), wxSize(20, 9));
}

TEST(BarStyle, LabelFontKeepsTheDescriptionOfAToolkitFont)
{
    BarTextInfo label(BarLabelField::Id);
    // The label keeps a description of the font, and setting it must leave the label's field
    // alone.
    label.setFont(wxFont(wxFontInfo(11).Bold().FaceName("Georgia")));
    EXPECT_EQ(label.font.face, "Georgia");
    EXPECT_EQ(label.font.points, 11);
    EXPECT_EQ(label.font.weight, FontWeight::Bold);
    EXPECT_EQ(label.field, BarLabelField::Id);
}

TEST(BarStyleTexts, EveryValueHasItsTextAndReadsBack)
{
    // The position in this table is the enumerator's number, so inserting a field in the middle of
    // the enum breaks the pairs from there on.
    const std::vector<std::string> fields = {"None",
                                             "Id",
                                             "Description",
                                             "Early Start",
                                             "Late Start",
                                             "Early Finish",
                                             "Late Finish",
                                             "Activity Type",
                                             "Budgeted Cost",
                                             "Cost To Date",
                                             "Calendar",
                                             "Cost Account",
                                             "Free Float",
                                             "Total Float",
                                             "Original Duration",
                                             "Remaining Duration",
                                             "Percent Complete"};
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const auto field = static_cast<BarLabelField>(i);
        EXPECT_EQ(barLabelFieldName(field), fields[i]);
        EXPECT_EQ(barLabelFieldFromName(fields[i]), field);
    }
    // Ties text 16 to a named enumerator. The loop works on numbers alone and would not notice
    // enumerators listed in another order than their texts.
    EXPECT_EQ(barLabelFieldFromName("Percent Complete"), BarLabelField::PercentComplete);

    const std::vector<std::string> fills = {"None", "Vector", "Bitmap", "Text"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(barFillKindName(static_cast<BarFillKind>(i)), fills[i]);
        EXPECT_EQ(barFillKindFromName(fills[i]), static_cast<BarFillKind>(i));
    }
    // The text has a space where the enumerator InvertedTriangle has none, so texts cannot be
    // derived from the enumerator names.
    const std::vector<std::string> shapes = {"Rectangle", "Circle", "Triangle",
                                             "Inverted Triangle"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(endpointShapeName(static_cast<EndpointShape>(i)), shapes[i]);
        EXPECT_EQ(endpointShapeFromName(shapes[i]), static_cast<EndpointShape>(i));
    }
    EXPECT_STREQ(barShapeName(BarShape::None), "None");
    EXPECT_STREQ(barShapeName(BarShape::Rectangle), "Rectangle");
    EXPECT_EQ(barShapeFromName("Rectangle"), BarShape::Rectangle);
}

TEST(BarStyleTexts, UnknownTextsReadAsZeroAndValuesOutsideHaveNoText)
{
    // Case counts; old shape names become rectangles.
    EXPECT_EQ(barLabelFieldFromName("id"), BarLabelField::None);
    EXPECT_EQ(barLabelFieldFromName(""), BarLabelField::None);
    EXPECT_EQ(barFillKindFromName("vector"), BarFillKind::None);
    // Rectangle is value 0 of the endpoint shapes, so even the text "None" gives a rectangle;
    // whether an end has a symbol is decided by its fill kind.
    EXPECT_EQ(endpointShapeFromName("Rounded Rectangle"), EndpointShape::Rectangle);
    EXPECT_EQ(endpointShapeFromName("None"), EndpointShape::Rectangle);
    EXPECT_EQ(endpointShapeFromName("circle"), EndpointShape::Rectangle);
    // For centre bars value 0 is None, so a misspelt shape makes the bar vanish instead of turning
    // it into a rectangle.
    EXPECT_EQ(barShapeFromName("rectangle"), BarShape::None);

    // One past the last value in each case: fields run from 0 to 16, fill kinds and endpoint
    // shapes from 0 to 3, bar shapes from 0 to 1. The result must be an empty string, as a null
    // pointer would fail EXPECT_STREQ.
    EXPECT_STREQ(barLabelFieldName(static_cast<BarLabelField>(17)), "");
    EXPECT_STREQ(barLabelFieldName(static_cast<BarLabelField>(-1)), "");
    EXPECT_STREQ(barFillKindName(static_cast<BarFillKind>(4)), "");
    EXPECT_STREQ(endpointShapeName(static_cast<EndpointShape>(4)), "");
    EXPECT_STREQ(barShapeName(static_cast<BarShape>(2)), "");
}

}  // namespace barstyletest
