/*
 * Fills a LayoutData with distinctive values by way of one helper per area: table, codes, time
 * display, network, loose items and page. useEveryLayoutField adds the bar styles, calls the
 * helpers in turn and sets the currency and criticality options itself. Several helpers build or
 * copy a settings object, change it and hand it back to the layout, because edits to the local
 * object alone would not reach it. The layout must already be tied to a storepoint whose activity
 * manager knows the given ids. Failed steps are reported through gtest to the running test.
 */
#include "everylayoutfield.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"

namespace pftest {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// Each field of the description is assigned from an argument, so no caller can leave one at its
// default unnoticed.
FontDescription font(const char* face, int points, FontFamily family, FontStyle style,
                     FontWeight weight, bool underline)
{
    FontDescription f;
    f.face = face;
    f.points = points;
    f.family = family;
    f.style = style;
    f.weight = weight;
    f.underline = underline;
    return f;
}

// A face no machine has: it must be written back as it was read.
FontDescription missingFace()
{
    return font("Qvx Nowhere Sans", 13, FontFamily::Script, FontStyle::Slant, FontWeight::Light,
                true);
}

// Differs from missingFace in every field. The callers alternate the two, so a font that lands in
// a neighbouring slot shows up as a difference.
FontDescription boldTahoma()
{
    return font("Tahoma", 10, FontFamily::Swiss, FontStyle::Italic, FontWeight::Bold, false);
}

// The colour follows from the shade: 10 gives (10, 245, 5) and 80 gives (80, 175, 40). Labels with
// different shades can therefore be told apart.
BarTextInfo label(BarLabelField field, int shade, const FontDescription& f)
{
    BarTextInfo text(field);
    text.setColour(wxColour(shade, 255 - shade, shade / 2));
    text.setFont(f);
    return text;
}

// The outline and body colours are the same for each endpoint built here; fill, shape, size and
// the two styles come from the caller. The callers pass unequal widths and heights, such as 9 by
// 11, so a swapped pair would be noticed.
BarEndpointInfo endpoint(BarFillKind fill, EndpointShape shape, int width, int height,
                         DrawStyle penStyle, DrawStyle brushStyle)
{
    BarEndpointInfo end(fill);
    end.setShape(shape);
    end.setSize(wxSize(width, height));
    end.setOutline(PenDescription{wxColour(11, 22, 33), 2, penStyle});
    end.setBody(BrushDescription{wxColour(44, 55, 66), brushStyle});
    return end;
}

// The eight labels each have their own field and shade, so one written under another's position
// can't pass. The description contains characters that XML must escape.
BarDrawingInfo customBar()
{
    BarDrawingInfo bar("Procurement", "Long lead items & <deliveries>");
    bar.setTopLeftText(label(BarLabelField::Id, 10, boldTahoma()));
    bar.setTopCenterText(label(BarLabelField::Description, 20, missingFace()));
    bar.setTopRightText(label(BarLabelField::EarlyStart, 30, boldTahoma()));
    bar.setMiddleLeftText(label(BarLabelField::LateFinish, 40, missingFace()));
    bar.setMiddleRightText(label(BarLabelField::TotalFloat, 50, boldTahoma()));
    bar.setBottomLeftText(label(BarLabelField::CostAccount, 60, missingFace()));
    bar.setBottomCenterText(label(BarLabelField::PercentComplete, 70, boldTahoma()));
    bar.setBottomRightText(label(BarLabelField::RemainingDuration, 80, missingFace()));
    bar.setLeftEndpoint(endpoint(BarFillKind::Vector, EndpointShape::Circle, 9, 11,
                                 DrawStyle::DotDash, DrawStyle::CrossHatch));
    bar.setRightEndpoint(endpoint(BarFillKind::Text, EndpointShape::InvertedTriangle, 14, 7,
                                  DrawStyle::LongDash, DrawStyle::BDiagonalHatch));
    BarInfo centre(BarShape::Rectangle);
    centre.setHeight(7);
    centre.setOutline(PenDescription{wxColour(99, 88, 77), 3, DrawStyle::ShortDash});
    centre.setBody(BrushDescription{wxColour(200, 150, 100), DrawStyle::VerticalHatch});
    bar.setBarInfo(centre);
    return bar;
}

// A second style with a bitmap-filled triangle, no outline and no centre bar.
BarDrawingInfo markerBar()
{
    // The description is empty and the left endpoint is never set, so the absence of a value has
    // to survive the round trip as well.
    BarDrawingInfo bar("Marker", "");
    BarEndpointInfo end(BarFillKind::Bitmap);
    end.setShape(EndpointShape::Triangle);
    end.setSize(wxSize(16, 16));
    end.setBody(BrushDescription{wxColour(1, 2, 3), DrawStyle::Transparent});
    bar.setRightEndpoint(end);
    return bar;
}

void useEveryTableField(LayoutData& layout)
{
    // This is a local copy. Nothing done to it below reaches the layout until setTableManager at
    // the end.
    TableManager table = layout.tableManager();
    // Moved, resized, renamed (over two lines), an activity code column and
    // a blank one added.
    const ViewableColumn finish = *table.findColumn(Column(ColumnKind::CurrentFinish));
    // The column was copied out of the table before this move, so rearranging the columns can't
    // change it. The table must still have a CurrentFinish column when this helper runs.
    EXPECT_TRUE(table.moveColumn(finish, Column(ColumnKind::Description)));
    EXPECT_TRUE(table.setColumnWidth(Column(ColumnKind::Description), 173));
    EXPECT_TRUE(table.setColumnName(Column(ColumnKind::Id), "Activity\nNo."));
    // The width of 81.5 would expose rounding to whole numbers, and the heading needs escaping in
    // XML.
    EXPECT_TRUE(table.moveColumn(
        ViewableColumn(Column(ColumnKind::ActivityCode, "Zone"), "Zone & <Area>", 81.5),
        Column::end()));
    EXPECT_TRUE(table.moveColumnAfter(ViewableColumn(Column(ColumnKind::Constraint), "C", 33),
                                      Column(ColumnKind::Id)));
    EXPECT_TRUE(table.removeColumn(Column(ColumnKind::CurrentStart)));
    table.setBackgroundColour(wxColour(12, 34, 56));
    EXPECT_TRUE(table.setFontColour(wxColour(65, 43, 21)));
    table.setFont(boldTahoma());
    table.setNestPadding(11);
    table.setVerticalAlignment(TableManager::VBottom);
    table.setHorizontalAlignment(TableManager::HRight);
    layout.setTableManager(table);
}

void useEveryCodeField(LayoutData& layout)
{
    std::vector<CodeOption> options = layout.codeOptions();
    // The code below indexes both options. A failed ASSERT leaves only this helper, and
    // useEveryLayoutField carries on with the next one.
    ASSERT_EQ(options.size(), 2u);
    options[0].setFont(boldTahoma());
    options[0].setFontColour(wxColour(5, 6, 7));
    options[0].setColour(wxColour(70, 80, 90));
    // The second option gets a font and is hidden but keeps its colours, so a hidden option's font
    // must be stored too.
    options[1].setFont(missingFace());
    options[1].hide();
    layout.setCodeOptions(options);
    layout.setNetworkLabelsVisible(false);
    layout.setNetworkOutlinesVisible(true);
    layout.setNetworkBackgroundsVisible(true);

    // A rolled-up group inside a rolled-up group, and one below a node that
    // is not rolled up itself.
    layout.collapseGroup({{"Phase", "Build"}});
    // A group is named by its whole path from the outer code inwards. "North" occurs under both
    // "Build" and "Design", so a reader that kept only the last value would mix the two up.
    layout.collapseGroup({{"Phase", "Build"}, {"Zone", "North"}});
    layout.collapseGroup({{"Phase", "Design"}, {"Zone", "North"}});
}

void useEveryTimeField(LayoutData& layout)
{
    DateFormat format;
    format.setOrder(DateFormat::YDM);
    format.setMilitary(true);
    // "%d" looks like a formatting directive, but as a separator it is plain text and must come
    // back unexpanded.
    format.setDateSeparator("%d");
    format.setTimeSeparator("%");
    format.setFullYear(true);
    format.setMonthFormat(DateFormat::Abbreviated);
    layout.setDateFormat(format);

    // The tiers run from the coarsest unit to the finest. All six colours differ, and the middle
    // tier has the opposite flag, so swapped tiers or colours are visible.
    layout.setTimescale(Timescale(
        Timescale::Tier(schedule::Month, wxColour(1, 1, 2), boldTahoma(), wxColour(3, 3, 4), true),
        Timescale::Tier(schedule::Week, wxColour(5, 5, 6), missingFace(), wxColour(7, 7, 8), false),
        Timescale::Tier(schedule::Minute, wxColour(9, 9, 10), boldTahoma(), wxColour(11, 11, 12),
                        true)));

    // Every line type on some line, every flag flipped.
    SightLines lines;
    lines.setNonWorkBackgroundColour(wxColour(201, 202, 203));
    lines.setNonWorkBorderColour(wxColour(204, 205, 206));
    lines.setProjectStartLineColour(wxColour(1, 100, 200));
    // Line types are set by name. Five names are spread over six lines, with "Solid" used for both
    // the project start and the minor lines.
    lines.setProjectStartLineType("Solid");
    lines.setProjectFinishLineColour(wxColour(2, 101, 201));
    lines.setProjectFinishLineType("Long Dash");
    lines.setDataDateLineColour(wxColour(3, 102, 202));
    lines.setDataDateLineType("Dot Dash");
    lines.setTodayLineColour(wxColour(4, 103, 203));
    lines.setTodayLineType("Short Dash");
    lines.setMajorLineType("Dotted");
    lines.setMinorLineType("Solid");
    lines.setMajorColour(wxColour(5, 104, 204));
    lines.setMinorColour(wxColour(6, 105, 205));
    lines.projectStartShown = false;
    lines.projectFinishShown = false;
    lines.dataDateShown = false;
    // The today line is the only one switched on; the other five flags are set to false.
    lines.todayShown = true;
    lines.majorShown = false;
    lines.minorShown = false;
    lines.majorSpread = 3;
    lines.minorSpread = 2;
    lines.majorUnit = schedule::Week;
    lines.minorUnit = schedule::Hour;
    layout.setSightLines(lines);
}

void useEveryNetworkField(LayoutData& layout, const std::vector<wxString>& ids)
{
    NetworkStyle style;
    style.descriptionFont = boldTahoma();
    style.nodeFont = missingFace();
    style.completedDurationColour = wxColour(21, 22, 23);
    style.noncriticalDurationColour = wxColour(24, 25, 26);
    style.lineHeight = 57;
    layout.setNetworkStyle(style);

    for (std::size_t i = 0; i < ids.size(); ++i)
        layout.setNetworkLine(ids[i], static_cast<int32_t>(2 * i + 1));
    // Two empty lines opened under the second activity's line.
    layout.networkLineStore().shift(3, 2, true);

    // Node date options are attached to Activity pointers, so the activities are looked up in the
    // manager behind the layout's own storepoint. At least two ids are needed, as at() throws
    // otherwise.
    const Activity* first = layout.storepoint()->activityManager()->findActivity(ids.at(0));
    const Activity* second = layout.storepoint()->activityManager()->findActivity(ids.at(1));
    NodeDateOptions start;
    start.shown = true;
    start.alignment = NodeDateOptions::Right;
    start.font = boldTahoma();
    start.foreground = wxColour(31, 32, 33);
    layout.setStartNodeDateOptions(first, start);
    NodeDateOptions finish;
    finish.shown = true;
    finish.alignment = NodeDateOptions::Bottom;
    finish.font = missingFace();
    layout.setFinishNodeDateOptions(first, finish);
    // The same options object is used again with its font and shown flag unchanged; only the
    // alignment and the colour differ for the second activity.
    finish.alignment = NodeDateOptions::Left;
    finish.foreground = wxColour(34, 35, 36);
    layout.setFinishNodeDateOptions(second, finish);
}

// Gives a pattern that depends on position and seed, so shifted, mirrored or exchanged pictures
// differ. The mask keeps values within a byte: at x = 7 with seed 1, red is 259 + 1 = 260, which
// wraps to 4.
wxImage picture(int width, int height, int seed)
{
    wxImage image(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.SetRGB(x, y, (x * 37 + seed) & 255, (y * 59 + seed) & 255, (x * y + seed) & 255);
    return image;
}

void useEveryLooseField(LayoutData& layout)
{
    // The text holds an umlaut, a line break and characters that XML escapes. FromUTF8 is needed
    // because the literal is UTF-8 whatever the current locale.
    LooseText note(wxString::FromUTF8("Übergabe <Nord>\n& zweite Zeile"),
                   time_from_string("2023-03-08 10:30:00"), 4, boldTahoma());
    note.setColour(wxColour(120, 0, 60));
    // A refused text would be missing from both the layout and the one read back, so the
    // comparison would not notice; the refusal has to be caught here.
    EXPECT_NE(layout.addLooseText(note), LooseTexts::kRefused);
    EXPECT_NE(layout.addLooseText(
                  LooseText("Plain", time_from_string("2023-03-09 00:00:00"), 0, missingFace())),
              LooseTexts::kRefused);

    // 19 x 3 and an odd size make PNGs whose base64 ends differently.
    EXPECT_NE(layout.addLooseImage(LooseImage("/pictures/site plan.png", picture(19, 3, 1),
                                              time_from_string("2023-03-07 08:00:00"), 3, 0)),
              LooseImages::kRefused);
    EXPECT_NE(layout.addLooseImage(LooseImage("crane.png", picture(7, 5, 90),
                                              time_from_string("2023-03-10 12:00:00"), 1, 21)),
              LooseImages::kRefused);
}

void useEveryPageField(LayoutData& layout)
{
    PageLayoutSettings page;
    // The reset comes before the assignments, so whatever it fills in can't overwrite them.
    page.reset("Printed <title>");
    page.rangeStartChoice = DataDateChoice;
    // Only the finish uses CustomChoice, so customFinish is the only custom date given.
    page.rangeFinishChoice = CustomChoice;
    page.customFinish = time_from_string("2023-04-28 17:00:00");
    page.fitPages = 4;
    page.userScale = 85;
    page.buffer = 3;
    page.coverSheet = false;
    page.footerLocation = PageLayoutSettings::FooterRight;
    page.footerPages = PageLayoutSettings::FirstPage;
    page.description = "Footer & <notes>";
    // A logo path survives only while its logo has no data of its own: a
    // logo read from its data drops the path.
    page.logo1Path = "/nowhere/company logo.png";
    page.logo1 = wxImage();
    // The second logo is the opposite case: it has image data and is given no path.
    page.logo2 = picture(9, 4, 200);
    layout.setPageLayout(page);
}

}  // namespace

// Both conditions are checked first because the network helper uses the first two ids and looks
// them up through the storepoint. If either fails, the layout is left untouched.
void useEveryLayoutField(LayoutData& layout, const std::vector<wxString>& ids)
{
    ASSERT_GE(ids.size(), 2u);
    ASSERT_NE(layout.storepoint(), nullptr);

    layout.bars().addBar(customBar());
    layout.bars().addBar(markerBar());
    // A built-in style changed in place.
    layout.bar("Hammock")->bar.setHeight(3);
    // The lookup result is used directly, so both built-in styles must exist under these names.
    // One has its drawing changed and the other its description.
    layout.bar("Start Flag")->setDescription("Flag at the start");

    useEveryTableField(layout);
    useEveryCodeField(layout);
    useEveryTimeField(layout);
    useEveryNetworkField(layout, ids);
    useEveryLooseField(layout);
    useEveryPageField(layout);

    CurrencyOptions money;
    money.symbol = wxString::FromUTF8("€");
    money.position = 3;
    money.digits = 0;
    // A separator that is a single blank would be lost if white space were trimmed on reading.
    money.thousandsSeparator = " ";
    money.decimalSeparator = ",";
    layout.setCurrencyOptions(money);
    layout.setCriticalityMethod(LongestPathCriticality);
    layout.setCriticalColor(wxColour(99, 0, 9));
    layout.setCriticalEndpoints(false);
    layout.setCriticalRelationships(false);
    layout.setShowRelationships(false);
}

}  // namespace pftest
