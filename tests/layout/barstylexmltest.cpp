/*
 * Checks how bar styles are written to and read from the "bars" element of a layout, including
 * layouts of older versions. Writing is compared as exact text. Reading goes through readAt(),
 * which parses the text in a Layout and hands its root to loadBars() with a version, and
 * savedAndRead() joins both directions through printed text. The version decides whether label
 * fonts are read and whether old comparison names are repaired, so the legacy tests vary it
 * together with the LegacyBarContext that supplies storepoints and compared revisions.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "barstyleprinting.h"
#include "layout/barstylexml.h"
#include "layout/defaultbarstyles.h"
#include "layout/valueerror.h"

namespace barstylexmltest {

namespace {

// Stream printing leaves out line breaks and indentation, so the result can be compared with one
// string and parsed again without extra white space.
std::string printed(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.Str();
}

// A "layout" element parsed from text, as a reader gets it.
class Layout {
public:
    explicit Layout(const std::string& inner)
    {
        doc_.Parse(("<layout>" + inner + "</layout>").c_str());
        // ASSERT_ macros return from the function and cannot be used in a constructor, so a parse
        // error is recorded here and the test runs on.
        EXPECT_FALSE(doc_.Error()) << inner;
    }
    // The element belongs to doc_, so the reference is valid only as long as this Layout lives.
    const TiXmlElement& element() const { return *doc_.RootElement(); }

private:
    TiXmlDocument doc_;
};

std::vector<wxString> names(const BarStyleList& list)
{
    std::vector<wxString> result;
    for (const auto& style : list)
        result.push_back(style->name);
    return result;
}

// The default legacy context has no storepoints and no compared revisions, which is enough for
// tests without old comparison names.
BarStyleList readAt(const std::string& inner, const char* version,
                    const LegacyBarContext& legacy = {})
{
    BarStyleList list;
    // The temporary Layout lives until the end of the full expression, so its element stays valid
    // throughout loadBars().
    EXPECT_TRUE(loadBars(Layout(inner).element(), QuorviaVersion(version), list, legacy));
    return list;
}

BarStyleList savedAndRead(const BarStyleList& list, const char* version = "0.54")
{
    TiXmlElement layout("layout");
    EXPECT_TRUE(saveBars(layout, list));
    // Goes through text rather than passing the written element on directly, so that escaping and
    // number formatting are tested too. readAt() adds a new "layout" around the printed "bars".
    return readAt(printed(*layout.FirstChildElement("bars")), version);
}

BarTextInfo label(BarLabelField field, const wxColour& colour, const char* face, int points,
                  FontFamily family, FontStyle style, FontWeight weight, bool underline)
{
    BarTextInfo text(field);
    text.colour = colour;
    text.font.face = face;
    text.font.points = points;
    text.font.family = family;
    text.font.style = style;
    text.font.weight = weight;
    text.font.underline = underline;
    return text;
}

// Assigns the size directly, since tests need pairs such as 0 by 7 whatever setSize() accepts. An
// empty optional means that the end has no outline or no body.
BarEndpointInfo endpoint(BarFillKind fill, int width, int height, EndpointShape shape,
                         std::optional<PenDescription> outline,
                         std::optional<BrushDescription> body)
{
    BarEndpointInfo end(fill);
    end.width = width;
    end.height = height;
    end.shape = shape;
    end.outline = outline;
    end.body = body;
    return end;
}

// Every field away from its default, every label and end different.
BarDrawingInfo everyField()
{
    // Quotes, angle brackets, an ampersand and umlauts all have to survive escaping and encoding
    // on the way through XML.
    BarDrawingInfo style(wxString::FromUTF8("Förmig \"bar\" <&>"),
                         wxString::FromUTF8("Beschreibung, mit Umlaut ä"));
    style.temporary = true;
    style.topLeftText = label(BarLabelField::Id, wxColour(1, 2, 3), "Tahoma", 9, FontFamily::Swiss,
                              FontStyle::Italic, FontWeight::Bold, true);
    style.topCenterText = label(BarLabelField::EarlyStart, wxColour(4, 5, 6), "Georgia", 10,
                                FontFamily::Roman, FontStyle::Slant, FontWeight::Light, false);
    style.topRightText = label(BarLabelField::LateFinish, wxColour(7, 8, 9), "Verdana", 11,
                               FontFamily::Modern, FontStyle::Normal, FontWeight::Normal, true);
    style.middleLeftText = label(BarLabelField::Calendar, wxColour(10, 11, 12), "Arial", 12,
                                 FontFamily::Script, FontStyle::Italic, FontWeight::Normal, false);
    style.middleRightText =
        label(BarLabelField::TotalFloat, wxColour(13, 14, 15), "Courier", 13,
              FontFamily::Decorative, FontStyle::Normal, FontWeight::Bold, false);
    style.bottomLeftText = label(BarLabelField::PercentComplete, wxColour(16, 17, 18), "Arial", 14,
                                 FontFamily::Default, FontStyle::Slant, FontWeight::Normal, true);
    style.bottomCenterText = label(BarLabelField::CostAccount, wxColour(19, 20, 21), "Arial", 15,
                                   FontFamily::Swiss, FontStyle::Normal, FontWeight::Light, false);
    style.bottomRightText =
        label(BarLabelField::RemainingDuration, wxColour(22, 23, 24), "Arial", 16,
              FontFamily::Swiss, FontStyle::Normal, FontWeight::Normal, false);
    style.leftEndpoint = endpoint(BarFillKind::Bitmap, 14, 15, EndpointShape::Circle,
                                  PenDescription{wxColour(30, 31, 32), 2, DrawStyle::Dot},
                                  BrushDescription{wxColour(33, 34, 35), DrawStyle::CrossHatch});
    // Has a body but no outline, so the absence of one must be kept independently of the other.
    style.rightEndpoint =
        endpoint(BarFillKind::Text, 16, 17, EndpointShape::InvertedTriangle, std::nullopt,
                 BrushDescription{wxColour(36, 37, 38), DrawStyle::Solid});
    style.bar.shape = BarShape::Rectangle;
    style.bar.height = 13;
    style.bar.outline = PenDescription{wxColour(40, 41, 42), 4, DrawStyle::LongDash};
    style.bar.body = BrushDescription{wxColour(43, 44, 45), DrawStyle::Transparent};
    return style;
}

// Font attributes of a label nobody has changed. The one label with a field uses them as well, so
// a new default font is entered here once.
const char* const kDefaultFont =
    "fontface=\"Arial\" fontpoint=\"8\" fontfamily=\"default\" fontstyle=\"normal\" "
    "fontweight=\"normal\" fontunderline=\"false\"";

// The text for a label at its defaults: it is written out in full even though its field is None.
std::string blankLabel(const char* position)
{
    return std::string("<textinfo name=\"") + position +
           "\" type=\"None\" color=\"rgb(0, 0, 0)\" " + kDefaultFont + " />";
}

}  // namespace

TEST(BarsXml, WritesAttributesAndChildrenInTheirOrder)
{
    BarStyleList list;
    list.addBar(*defaultBarStyles()[0]);
    TiXmlElement layout("layout");
    // A child that is already there must stay in front, as saveBars() appends its element.
    // LinkEndChild() takes ownership of the new element, so it is not deleted here.
    layout.LinkEndChild(new TiXmlElement("before"));
    EXPECT_TRUE(saveBars(layout, list));

    // One string fixes the order of attributes and children: four labels, left end, centre bar,
    // right end, then the other four labels. The ends appear with size 0 by 0 although the style
    // holds 12 by 12, because they have no symbol. They and the labels also leave out what is
    // unset.
    const std::string expected =
        "<layout><before /><bars>"
        "<bar name=\"Bar Activity\" description=\"Regular, non-critical activity\" "
        "temporary=\"false\">" +
        blankLabel("top left") + blankLabel("top center") + blankLabel("top right") +
        blankLabel("middle left") +
        "<endpointinfo name=\"left\" type=\"None\" width=\"0\" height=\"0\" "
        "shape=\"Rectangle\" />"
        "<barinfo name=\"center\" type=\"Rectangle\" height=\"10\" outline_style=\"solid\" "
        "outline_color=\"rgb(0, 0, 0)\" outline_width=\"1\" body_style=\"solid\" "
        "body_color=\"rgb(174, 250, 0)\" />"
        "<endpointinfo name=\"right\" type=\"None\" width=\"0\" height=\"0\" "
        "shape=\"Rectangle\" />"
        "<textinfo name=\"middle right\" type=\"Description\" color=\"rgb(0, 0, 0)\" " +
        kDefaultFont + " />" + blankLabel("bottom left") + blankLabel("bottom center") +
        blankLabel("bottom right") + "</bar></bars></layout>";
    EXPECT_EQ(printed(layout), expected);

    TiXmlElement empty("layout");
    // An empty list still writes its element. This matters on reading: an empty "bars" clears the
    // list, while a missing one leaves it as it was.
    saveBars(empty, BarStyleList());
    EXPECT_EQ(printed(empty), "<layout><bars /></layout>");
}

TEST(BarsXml, EveryFieldReadsBackInListOrder)
{
    BarStyleList list;
    list.addMissingDefaultBars();
    list.addBar(everyField());
    // A name may occur twice and both styles must come back. That is why the comparison below goes
    // by index: look-up by name would find the first one twice.
    list.addBar(BarDrawingInfo("Bar Activity", "a second of the name"));
    list.syncComparisonBars({{"Baseline", wxColour(250, 0, 250)}});

    const BarStyleList read = savedAndRead(list);
    // Stops on a mismatch, because the loop indexes the list just read by the size of the saved
    // one.
    ASSERT_EQ(read.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // An end without a symbol is stored without its size.
        BarDrawingInfo expected = *list.styles()[i];
        for (BarEndpointInfo* end : {&expected.leftEndpoint, &expected.rightEndpoint})
            if (end->fillKind == BarFillKind::None)
                end->width = end->height = 0;
        EXPECT_EQ(*read.styles()[i], expected);
    }
}

TEST(BarsXml, EndsWithoutSymbolLoseTheirSize)
{
    BarDrawingInfo style = everyField();
    // The left end starts at 14 by 15 and reads back as 0 by 0 once it has no symbol. The right
    // end has one and keeps its 16 by 17.
    style.leftEndpoint.fillKind = BarFillKind::None;
    BarStyleList list;
    list.addBar(style);
    const BarDrawingInfo read = *savedAndRead(list).styles()[0];
    EXPECT_EQ(read.leftEndpoint.fillKind, BarFillKind::None);
    EXPECT_EQ(wxSize(read.leftEndpoint.width, read.leftEndpoint.height), wxSize(0, 0));
    EXPECT_EQ(read.rightEndpoint, style.rightEndpoint);
}

TEST(BarsXml, ReaderToleratesOddAndMissingParts)
{
    const BarStyleList list = readAt(
        "<bars>"
        "<bar temporary='TRUE'>"
        "<textinfo name='top left' type='Id' color='rgb(1, 2, 3)'/>"
        "<textinfo name='top left' type='Calendar'/>"
        "<textinfo name='middle' type='Id'/>"
        "<endpointinfo name='left' type='Vector' width='-1' height='-1' shape='Rounded Rectangle'/>"
        "<endpointinfo name='right' type='Vector' width='8' height='9' outline_style='dot'/>"
        "<endpointinfo name='right' width='x' height='7px' body_color='rgb(9, 9, 9)'/>"
        "<endpointinfo name='up' type='Text'/>"
        "<barinfo name='centre' type='Rectangle' height='5'/>"
        "<barinfo name='center' type='Rectangle' height='6'/>"
        "</bar>"
        "<bar name='second' description='d' temporary='true'>"
        "<barinfo name='center' type='Rectangle' height=' +7 bars'/>"
        "</bar>"
        "<bar name='third'/>"
        "</bars>"
        "<bars><bar name='ignored'/></bars>",
        "0.54");
    // A missing name reads as empty, not as the "Unnamed" of a default style. The second "bars"
    // element is not read, so "ignored" does not appear.
    EXPECT_EQ(names(list), (std::vector<wxString>{"", "second", "third"}));

    const BarDrawingInfo& odd = *list.styles()[0];
    EXPECT_TRUE(odd.description.empty());
    // The flag is set by the exact text "true", as the second style shows; "TRUE" counts as false.
    EXPECT_FALSE(odd.temporary);
    // The later label for a position wins; a missing colour is black.
    EXPECT_EQ(odd.topLeftText.field, BarLabelField::Calendar);
    EXPECT_EQ(odd.topLeftText.colour, wxColour(0, 0, 0));
    // "middle" is not one of the position names, so that label is dropped and does not land on a
    // neighbouring position.
    EXPECT_EQ(odd.middleLeftText.field, BarLabelField::None);
    // A size of -1 by -1 is refused and leaves the default 12 by 12. The unknown shape text falls
    // back to a rectangle.
    EXPECT_EQ(odd.leftEndpoint, endpoint(BarFillKind::Vector, 12, 12, EndpointShape::Rectangle,
                                         std::nullopt, std::nullopt));
    // The later end overwrites what the earlier one set, attribute by
    // attribute.
    EXPECT_EQ(odd.rightEndpoint, endpoint(BarFillKind::None, 0, 7, EndpointShape::Rectangle,
                                          std::nullopt, std::nullopt));
    // Only the first centre bar counts, and only when it is named "center".
    EXPECT_EQ(odd.bar, BarInfo());

    EXPECT_TRUE(list.styles()[1]->temporary);
    // Leading white space and a plus sign are accepted and the text after the digits is ignored,
    // so " +7 bars" reads as 7.
    EXPECT_EQ(list.styles()[1]->bar.height, 7);
    EXPECT_EQ(list.styles()[1]->bar.shape, BarShape::Rectangle);
    // A bar with nothing but a name equals a new style of that name: absent children leave the
    // defaults in place.
    EXPECT_EQ(*list.styles()[2], BarDrawingInfo("third", ""));
}

TEST(BarsXml, WithoutBarsTheListStaysAndEmptyBarsEmptiesIt)
{
    BarStyleList list;
    list.addMissingDefaultBars();
    // A missing "bars" element is no failure. The call returns true and the seven styles already
    // in the list stay.
    EXPECT_TRUE(loadBars(Layout("<other/>").element(), QuorviaVersion("0.54"), list));
    EXPECT_EQ(list.size(), 7u);
    // A present but empty element replaces the list with nothing, which is how a saved empty list
    // is restored.
    EXPECT_TRUE(loadBars(Layout("<bars/>").element(), QuorviaVersion("0.54"), list));
    EXPECT_TRUE(list.empty());
}

TEST(BarsXml, LabelFontsAreReadFromVersion029On)
{
    const std::string bars =
        "<bars><bar name='b'><textinfo name='bottom right' type='Id' fontface='Tahoma' "
        "fontpoint='12' fontfamily='swiss' fontstyle='italic' fontweight='bold' "
        "fontunderline='true'/></bar></bars>";
    // The expected font when the attributes are read. Otherwise the label has its default font,
    // although the same attributes are in the text.
    FontDescription stored;
    stored.face = "Tahoma";
    stored.points = 12;
    stored.family = FontFamily::Swiss;
    stored.style = FontStyle::Italic;
    stored.weight = FontWeight::Bold;
    stored.underline = true;

    struct Case {
        const char* version;
        FontDescription font;
    };
    // Version parts compare as whole numbers, not as decimals: "0.3" has 3 after the point, which
    // is less than 29, so it counts as older than "0.29" and its fonts are ignored.
    for (const Case& c : {Case{"0.28", BarTextInfo::defaultFont()}, Case{"0.29", stored},
                          Case{"0.3", BarTextInfo::defaultFont()}, Case{"0.54", stored}}) {
        SCOPED_TRACE(c.version);
        const BarStyleList list = readAt(bars, c.version);
        const BarDrawingInfo& style = *list.styles()[0];
        EXPECT_EQ(style.bottomRightText.font, c.font);
        // The version affects the font alone; the label's field is read at all four versions.
        EXPECT_EQ(style.bottomRightText.field, BarLabelField::Id);
    }
}

TEST(BarsXml, OldComparisonStyleNamesAreRepairedOrDropped)
{
    const LegacyBarStorepoint baseline{"Baseline", 1, 2};
    // Has the same two numbers as baseline. Where both are offered, the one listed first gives its
    // name.
    const LegacyBarStorepoint sameNumbers{"Later", 1, 2};
    // With one number absent, a storepoint cannot match an old name, so the search has to pass
    // over it and go on to the next.
    const LegacyBarStorepoint noNumbers{"Unnumbered", std::nullopt, 2};
    const LegacyBarStorepoint tenth{"Tenth", 1, 10};

    struct Case {
        const char* what;
        const char* version;
        const char* name;
        bool temporary;
        // Searched for the two numbers of the old name: "Comparison 1.2 Hammock" matches a
        // storepoint with 1 and 2 and becomes "Baseline (comparison) Hammock".
        std::vector<LegacyBarStorepoint> storepoints;
        // A 10 among these drops the style even though a storepoint matches its numbers, while a 9
        // or an absent revision does not.
        std::vector<std::optional<int32_t>> comparedRevisions;
        std::optional<wxString> expected;  // nothing: dropped
    };
    // Repair applies to temporary styles before version 0.52. There, a name of another form is
    // dropped, even one already in the new form. Numbers are compared by value, so "01.002"
    // matches 1 and 2. The space after them is required but the style part may be empty:
    // "Comparison 1.2" is dropped, while the name ending in a space is kept. At 0.52, or when the
    // style is not temporary, the name stays as it is whatever the context holds.
    const Case cases[] = {
        {"renamed after its storepoint",
         "0.51",
         "Comparison 1.2 Bar Activity",
         true,
         {noNumbers, baseline, sameNumbers},
         {std::nullopt, 2},
         wxString("Baseline (comparison) Bar Activity")},
        {"no storepoint of those numbers",
         "0.51",
         "Comparison 1.3 Bar Activity",
         true,
         {baseline},
         {},
         std::nullopt},
        {"no storepoints at all", "0.51", "Comparison 1.2 Hammock", true, {}, {}, std::nullopt},
        {"not the old form",
         "0.51",
         "Baseline (comparison) Hammock",
         true,
         {baseline},
         {},
         std::nullopt},
        {"no style part", "0.51", "Comparison 1.2", true, {baseline}, {}, std::nullopt},
        {"letters for digits",
         "0.51",
         "Comparison 1.x Hammock",
         true,
         {baseline},
         {},
         std::nullopt},
        {"lower-case prefix", "0.51", "comparison 1.2 Hammock", true, {baseline}, {}, std::nullopt},
        {"leading zeros and an empty style part",
         "0.51",
         "Comparison 01.002 ",
         true,
         {baseline},
         {},
         wxString("Baseline (comparison) ")},
        {"revision 10 compared",
         "0.51",
         "Comparison 1.2 Hammock",
         true,
         {baseline, tenth},
         {2, 10},
         std::nullopt},
        {"revision 9 compared",
         "0.51",
         "Comparison 1.2 Hammock",
         true,
         {baseline},
         {9},
         wxString("Baseline (comparison) Hammock")},
        {"current file",
         "0.52",
         "Comparison 1.2 Hammock",
         true,
         {},
         {10},
         wxString("Comparison 1.2 Hammock")},
        {"not temporary",
         "0.51",
         "Comparison 1.2 Hammock",
         false,
         {},
         {10},
         wxString("Comparison 1.2 Hammock")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the tested bar between two plain ones, so a dropped style is seen neither to end
        // the reading nor to disturb the order.
        const std::string bars = std::string("<bars><bar name='first'/><bar name='") + c.name +
                                 "' temporary='" + (c.temporary ? "true" : "false") +
                                 "'><barinfo name='center' type='Rectangle' height='4'/></bar>"
                                 "<bar name='last'/></bars>";
        // The inner braces build the LegacyBarContext, storepoints first and compared revisions
        // second.
        const BarStyleList list = readAt(bars, c.version, {c.storepoints, c.comparedRevisions});
        if (!c.expected) {
            EXPECT_EQ(names(list), (std::vector<wxString>{"first", "last"}));
            // With the style dropped, index 1 is "last", so the checks below would look at the
            // wrong bar.
            continue;
        }
        EXPECT_EQ(names(list), (std::vector<wxString>{"first", *c.expected, "last"}));
        EXPECT_EQ(list.styles()[1]->temporary, c.temporary);
        // The height shows that the rest of the style was read as usual and that the repair
        // touched nothing but the name.
        EXPECT_EQ(list.styles()[1]->bar.height, 4);
    }
}

TEST(BarsXml, OldComparisonNumbersBeyond32BitsEndTheReading)
{
    // 2147483648 is one more than the largest signed 32-bit number, 2147483647. Unlike letters in
    // place of digits, which merely drop the style, such a number raises an error.
    const Layout layout(
        "<bars><bar name='kept'/>"
        "<bar name='Comparison 2147483648.1 Hammock' temporary='true'/>"
        "<bar name='after'/></bars>");
    BarStyleList list;
    EXPECT_THROW(
        loadBars(layout.element(), QuorviaVersion("0.51"), list, {{{"Baseline", 1, 1}}, {}}),
        ValueConversionError);
    // The exception leaves the list partly filled: the bar before the bad name is in it and the
    // one after was not reached. A caller that wants all or nothing has to read into a separate
    // list first.
    EXPECT_EQ(names(list), (std::vector<wxString>{"kept"}));
}

}  // namespace barstylexmltest
