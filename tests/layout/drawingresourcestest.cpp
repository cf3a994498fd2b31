/*
 * Checks the values that a default-constructed DrawingResources holds for its fonts, colours, pens
 * and brushes. Each test builds its own const object and only reads it, so the tests don't depend
 * on each other or on their order. Single colours go through expectRgb, while whole fonts, pens
 * and brushes are compared with their own equality.
 */
#include <gtest/gtest.h>

#include "layout/drawingresources.h"

namespace drawingresourcestest {

namespace {

void expectRgb(const wxColour& c, int r, int g, int b)
{
    // A null colour has no channels to compare, so the helper stops here. ASSERT leaves only this
    // function; the calling test goes on.
    ASSERT_TRUE(c.IsOk());
    EXPECT_EQ(c.Red(), r);
    EXPECT_EQ(c.Green(), g);
    EXPECT_EQ(c.Blue(), b);
}

}  // namespace

TEST(DrawingResources, CellFontsDifferOnlyInWeight)
{
    const DrawingResources r;
    FontDescription bold = r.table.boldCellFont;
    EXPECT_EQ(bold.face, "Arial");
    EXPECT_EQ(bold.points, 8);
    EXPECT_EQ(bold.weight, FontWeight::Bold);
    EXPECT_EQ(r.table.cellFont.weight, FontWeight::Normal);
    // With the weight levelled, one equality covers the remaining compared fields, so bold text
    // can't drift from normal text in face or size.
    bold.weight = FontWeight::Normal;
    EXPECT_EQ(bold, r.table.cellFont);
    EXPECT_EQ(r.table.smallFont.points, 7);
    EXPECT_EQ(r.balloon.noteFont, r.table.cellFont);
    EXPECT_EQ(r.balloon.boldNoteFont, r.table.boldCellFont);
}

TEST(DrawingResources, NullColoursAreNotBlack)
{
    const DrawingResources r;
    EXPECT_FALSE(r.table.headerBackColour.IsOk());
    EXPECT_FALSE(r.table.groupRowColour.IsOk());
    expectRgb(r.table.headerTextColour, 0, 0, 0);
    expectRgb(r.table.cellTextColour, 0, 0, 0);
    for (const NoteStyle& style : r.balloon.styles) {
        EXPECT_FALSE(style.backColour.IsOk());
        expectRgb(style.textColour, 0, 0, 0);
        expectRgb(style.fillBrush.colour, 236, 236, 236);
    }
}

TEST(DrawingResources, LinesAndFills)
{
    const DrawingResources r;
    for (const PenDescription* pen : {&r.barRelationshipPen, &r.table.networkRelationshipPen}) {
        expectRgb(pen->colour, 180, 180, 180);
        EXPECT_EQ(pen->width, 2);
        EXPECT_EQ(pen->style, DrawStyle::Dot);
    }
    EXPECT_EQ(r.table.cellGridPen, (PenDescription{wxColour(192, 192, 192), 1, DrawStyle::Solid}));
    EXPECT_EQ(r.table.headerLinePen,
              (PenDescription{wxColour(127, 127, 127), 1, DrawStyle::Solid}));
    EXPECT_EQ(r.table.cellBrush, (BrushDescription{wxColour(255, 255, 255), DrawStyle::Solid}));
    expectRgb(r.markerBrush.colour, 174, 250, 0);
    expectRgb(r.panelBrush.colour, 216, 239, 255);
    expectRgb(r.table.headerBrush.colour, 140, 160, 200);
    expectRgb(r.balloon.noteFillBrush.colour, 255, 255, 225);
}

}  // namespace drawingresourcestest
