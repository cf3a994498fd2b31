// The Bars page and its previews: the styles listed with a drawn bar each,
// the part buttons drawn from the chosen style, the group of the part
// clicked, edits made on copies (Cancel leaves the layout's styles as they
// were), Reset to defaults, and OK as one undoable change.
#include <set>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/colorbutton.h"
#include "app/projectdocument.h"
#include "chart/schedulevisualizer.h"
#include "dialogs/barstylepreview.h"
#include "dialogs/formatbars.h"
#include "dialogs/optionswindow.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "project/projectdata.h"
#include "testenv.h"
#include "view/projectview.h"

namespace barspagetest {

using formattest::FormatFixture;

namespace {

FormatBars& pageOf(OptionsWindow& window)
{
    return *dynamic_cast<FormatBars*>(window.page(OptionsWindow::Bars));
}

void clickPart(FormatBars& page, BarStylePart part)
{
    qvtest::pressButton(page, FormatBars::ID_FIRST_PART + static_cast<int>(part) - 1);
}

int rowOf(const FormatBars& page, const wxString& name)
{
    for (int row = 0; row < page.barList()->GetNumberRows(); ++row)
        if (page.barList()->GetCellValue(row, 0) == name)
            return row;
    return -1;
}

// How many colours a picture holds (up to 16).
size_t colours(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    std::set<unsigned long> seen;
    for (int y = 0; y < image.GetHeight() && seen.size() < 16; ++y)
        for (int x = 0; x < image.GetWidth() && seen.size() < 16; ++x)
            seen.insert((unsigned long)image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 |
                        image.GetBlue(x, y));
    return seen.size();
}

wxColour pixel(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class BarsPage : public FormatFixture {};

}  // namespace

TEST_F(BarsPage, AppearsStepByStepAndCancelLeavesTheStylesAlone)
{
    const LayoutFormat before = format();
    runFormat(OptionsWindow::Bars, [&](OptionsWindow& window) {
        FormatBars& page = pageOf(window);
        ASSERT_EQ(page.barList()->GetNumberRows(), int(layout().bars().size()));
        EXPECT_EQ(page.barList()->GetCellValue(0, 0), "Bar Activity");
        EXPECT_EQ(page.barList()->GetCellValue(0, 1), "Regular, non-critical activity");
        EXPECT_EQ(page.barList()->GetColLabelValue(2), "Appearance");
        // Until a style is chosen only the list and Reset show.
        EXPECT_FALSE(page.isAppearanceShown());
        EXPECT_FALSE(page.isTextGroupShown());

        page.selectRow(0);
        EXPECT_EQ(page.currentStyle()->name, "Bar Activity");
        EXPECT_TRUE(page.isAppearanceShown());
        EXPECT_FALSE(page.isTextGroupShown());
        EXPECT_FALSE(page.isEndpointGroupShown());
        EXPECT_FALSE(page.isCenterGroupShown());

        clickPart(page, BarStylePart::CenterBar);
        EXPECT_TRUE(page.isCenterGroupShown());
        EXPECT_FALSE(page.isTextGroupShown());
        EXPECT_TRUE(page.centerShowBox()->GetValue());
        EXPECT_EQ(page.centerHeightControl()->GetValue(), 10);
        EXPECT_EQ(page.centerColourButton()->getColour(), wxColour(174, 250, 0));
        formattest::spin(*page.centerHeightControl(), 16);
        EXPECT_EQ(page.currentStyle()->bar.height, 16);
        EXPECT_GT(FormatFixture::screenshot(window, OptionsWindow::Bars, "format-bars.png"), 4u);

        // Another style keeps the part and its group.
        page.selectRow(rowOf(page, "Hammock"));
        EXPECT_EQ(page.selectedPart(), BarStylePart::CenterBar);
        EXPECT_TRUE(page.isCenterGroupShown());
        EXPECT_EQ(page.centerColourButton()->getColour(), wxColour(255, 174, 0));
        formattest::check(*page.centerShowBox(), false);
        EXPECT_EQ(page.currentStyle()->bar.shape, BarShape::None);
        // The layout's own styles are untouched while the page works.
        EXPECT_EQ(layout().bar("Bar Activity")->bar.height, 10);
        qvtest::pressButton(window, wxID_CANCEL);
    });
    EXPECT_EQ(format(), before);
    EXPECT_FALSE(layout().isModified() && document->IsModified());
    EXPECT_EQ(commandCount(), 0u);
}

// Once a style is chosen, every part button, the three of the lowest row
// too, gets at least the size its picture asks for.
TEST_F(BarsPage, PartButtonsAreNotCut)
{
    std::vector<wxString> cut;
    runFormat(OptionsWindow::Bars, [&](OptionsWindow& window) {
        FormatBars& page = pageOf(window);
        window.notebook()->SetSelection(OptionsWindow::Bars);
        page.selectRow(0);
        clickPart(page, BarStylePart::BottomCenterText);
        dialogtest::pump();
        for (int p = 1; p <= kBarStylePartCount; ++p) {
            const wxWindow* button = page.partButton(static_cast<BarStylePart>(p));
            const wxSize size = button->GetSize();
            const wxSize best = button->GetBestSize();
            if (size.x < best.x || size.y < best.y)
                cut.push_back(
                    wxString::Format("part %d: %dx%d of %dx%d", p, size.x, size.y, best.x, best.y));
        }
        FormatFixture::screenshot(window, OptionsWindow::Bars, "format_bars_parts.png");
        qvtest::pressButton(window, wxID_CANCEL);
    });
    EXPECT_TRUE(cut.empty()) << cut.front();
}

// Each part's picture is as large as its button: the three of the middle
// row join into one bar from the middle of the left end to the middle of the
// right end, and the frame of the chosen part runs round its whole button.
TEST_F(BarsPage, TheMiddleRowIsOneUnbrokenBar)
{
    runFormat(OptionsWindow::Bars, [&](OptionsWindow& window) {
        FormatBars& page = pageOf(window);
        window.notebook()->SetSelection(OptionsWindow::Bars);
        page.selectRow(rowOf(page, "Bar Activity"));
        clickPart(page, BarStylePart::BottomCenterText);
        ASSERT_GT(
            FormatFixture::screenshot(window, OptionsWindow::Bars, "format-bars-middle-row.png"),
            4u);
        const wxImage shot(
            wxString::FromUTF8(qvtest::artifactDir() + "/format-bars-middle-row.png"),
            wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(shot.IsOk());
        const wxPoint origin = window.GetScreenRect().GetTopLeft();
        const auto at = [&](const wxWindow& button, int x, int y) {
            const wxPoint p = button.GetScreenPosition() - origin + wxPoint(x, y);
            return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y));
        };

        // The bar of the built-in "Bar Activity": 10 high, (174, 250, 0).
        const wxWindow& left = *page.partButton(BarStylePart::LeftEndpoint);
        const wxWindow& right = *page.partButton(BarStylePart::RightEndpoint);
        const int y = left.GetSize().y / 2;
        // The bar's own outline closes it at the two ends.
        const int from = left.GetSize().x / 2 + 4;
        const int to =
            right.GetScreenPosition().x - left.GetScreenPosition().x + right.GetSize().x / 2 - 4;
        std::vector<int> gaps;
        for (int x = from; x <= to; ++x)
            if (at(left, x, y) != wxColour(174, 250, 0))
                gaps.push_back(x);
        EXPECT_TRUE(gaps.empty()) << gaps.size() << " pixels off the bar, the first at "
                                  << gaps.front() << " of " << from << " to " << to;

        const wxWindow& chosen = *page.partButton(BarStylePart::BottomCenterText);
        const wxColour frame = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        const wxSize size = chosen.GetSize();
        EXPECT_EQ(at(chosen, 3, size.y / 2), frame);
        EXPECT_EQ(at(chosen, size.x - 4, size.y / 2), frame);
        EXPECT_EQ(at(chosen, size.x / 2, 3), frame);
        EXPECT_EQ(at(chosen, size.x / 2, size.y - 4), frame);
        qvtest::pressButton(window, wxID_CANCEL);
    });
}

TEST_F(BarsPage, LabelsAndEndpointsAreEditedAndOkIsOneChange)
{
    const auto style = layout().bar("Bar Activity");
    const BarDrawingInfo before = *style;
    const size_t shown = runFormat(
        OptionsWindow::Bars,
        [&](OptionsWindow& window) {
            FormatBars& page = pageOf(window);
            page.selectRow(rowOf(page, "Bar Activity"));

            clickPart(page, BarStylePart::MiddleRightText);
            EXPECT_TRUE(page.isTextGroupShown());
            EXPECT_EQ(page.labelFieldChoice()->GetStringSelection(), "Description");
            EXPECT_EQ(page.labelFaceText()->GetValue(), "Arial");
            const wxBitmap& withText =
                page.partButton(BarStylePart::MiddleRightText)->GetBitmapLabel();
            EXPECT_GT(colours(withText), 3u);
            formattest::choose(*page.labelFieldChoice(), "None");
            EXPECT_EQ(page.currentStyle()->middleRightText.field, BarLabelField::None);
            // An empty label: white, and the frame of the selected part.
            EXPECT_LE(colours(page.partButton(BarStylePart::MiddleRightText)->GetBitmapLabel()),
                      2u);

            clickPart(page, BarStylePart::TopLeftText);
            formattest::choose(*page.labelFieldChoice(), "Activity ID");
            EXPECT_EQ(page.currentStyle()->topLeftText.field, BarLabelField::Id);
            qvtest::pressButton(page, FormatBars::ID_LABEL_FONT);
            EXPECT_EQ(page.currentStyle()->topLeftText.font.face, "DejaVu Serif");
            EXPECT_EQ(page.currentStyle()->topLeftText.font.points, 12);
            EXPECT_EQ(page.labelFaceText()->GetValue(), "DejaVu Serif");

            // An end without a symbol gets an outline and the button's body.
            clickPart(page, BarStylePart::LeftEndpoint);
            EXPECT_TRUE(page.isEndpointGroupShown());
            EXPECT_FALSE(page.endpointShowBox()->GetValue());
            EXPECT_EQ(page.endpointSizeControl()->GetValue(), 0);
            formattest::check(*page.endpointShowBox(), true);
            const BarEndpointInfo& left = page.currentStyle()->leftEndpoint;
            EXPECT_EQ(left.fillKind, BarFillKind::Vector);
            ASSERT_TRUE(left.outline && left.body);
            EXPECT_EQ(*left.outline, (PenDescription{*wxBLACK, 1, DrawStyle::Solid}));
            EXPECT_EQ(left.body->colour, *wxWHITE);
            EXPECT_EQ(page.endpointSizeControl()->GetValue(), BarEndpointInfo::kDefaultSize);

            formattest::choose(*page.endpointShapeChoice(), "Circle");
            EXPECT_EQ(page.currentStyle()->leftEndpoint.shape, EndpointShape::Circle);
            qvtest::pressButton(page, FormatBars::ID_ENDPOINT_COLOUR);
            EXPECT_EQ(page.currentStyle()->leftEndpoint.body->colour, wxColour(0, 0, 200));

            // Spinning down to 0 takes the size to 0. (A typed 0 changes
            // nothing: that needs the user's keys, and is checked under
            // them in FormatInput.TypedSizesCountForTheStyleTheyWereTypedFor.)
            formattest::spin(*page.endpointSizeControl(), 18);
            EXPECT_EQ(page.currentStyle()->leftEndpoint.height, 18);
            formattest::spin(*page.endpointSizeControl(), 0);
            EXPECT_EQ(page.currentStyle()->leftEndpoint.width, 0);
            formattest::spin(*page.endpointSizeControl(), 14);
            qvtest::pressButton(window, wxID_OK);
        },
        {[](wxDialog& dialog) { formattest::chooseInNativeFontDialog(dialog, "DejaVu Serif 12"); },
         [](wxDialog& dialog) {
             formattest::chooseInNativeColourDialog(dialog, wxColour(0, 0, 200));
         }});
    EXPECT_EQ(shown, 3u);
    // The layout's own style object took the values.
    EXPECT_EQ(layout().bar("Bar Activity"), style);
    EXPECT_EQ(style->middleRightText.field, BarLabelField::None);
    EXPECT_EQ(style->topLeftText.field, BarLabelField::Id);
    EXPECT_EQ(style->leftEndpoint.shape, EndpointShape::Circle);
    EXPECT_EQ(style->leftEndpoint.width, 14);
    EXPECT_EQ(style->leftEndpoint.body->colour, wxColour(0, 0, 200));
    EXPECT_EQ(commandCount(), 1u);
    EXPECT_EQ(lastCommandName(), "Format");
    EXPECT_TRUE(document->IsModified());
    undo();
    EXPECT_EQ(*style, before);
}

TEST_F(BarsPage, ResetToDefaultsTakesEffectOnOk)
{
    layout().bar("Hammock")->bar.setHeight(4);
    runFormat(OptionsWindow::Bars, [&](OptionsWindow& window) {
        FormatBars& page = pageOf(window);
        page.selectRow(rowOf(page, "Hammock"));
        clickPart(page, BarStylePart::CenterBar);
        EXPECT_EQ(page.centerHeightControl()->GetValue(), 4);
        qvtest::pressButton(page, FormatBars::ID_RESET);
        EXPECT_EQ(page.currentStyle(), nullptr);
        EXPECT_EQ(page.findStyle("Hammock")->bar.height, 10);
        // Without a chosen style an edit writes nothing.
        formattest::spin(*page.centerHeightControl(), 30);
        for (const BarDrawingInfo& s : page.styles())
            EXPECT_NE(s.bar.height, 30) << s.name;
        // The layout waits for OK.
        EXPECT_EQ(layout().bar("Hammock")->bar.height, 4);
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(layout().bar("Hammock")->bar.height, 10);
    EXPECT_EQ(layout().bars().values(), layout().resetBarValues());
    undo();
    EXPECT_EQ(layout().bar("Hammock")->bar.height, 4);
}

TEST_F(BarsPage, ResetOnACloneLeavesTheSourcesStylesAlone)
{
    // A clone shares its source's style objects: an edit through one shows
    // in both.
    ProjectData& project = *document->getProject();
    const std::shared_ptr<LayoutData> source = project.getActiveLayout();
    source->bar("Hammock")->bar.setHeight(4);
    const std::shared_ptr<LayoutData> clone = source->duplicate("Clone");
    ASSERT_TRUE(project.addLayout(clone));
    ASSERT_TRUE(project.setActiveLayout(clone));
    dialogtest::pump();
    ASSERT_EQ(clone->bar("Hammock"), source->bar("Hammock"));
    const std::vector<BarDrawingInfo> sourceStyles = source->bars().values();
    const BarStyleList::Styles sharedObjects = clone->bars().styles();

    runFormat(OptionsWindow::Bars, [&](OptionsWindow& window) {
        qvtest::pressButton(pageOf(window), FormatBars::ID_RESET);
        FormatFixture::screenshot(window, OptionsWindow::Bars, "format-bars-reset.png");
        qvtest::pressButton(window, wxID_OK);
    });
    // The clone has the built-in styles in objects of its own; the source
    // keeps its styles, the changed Hammock included.
    EXPECT_EQ(clone->bar("Hammock")->bar.height, 10);
    EXPECT_EQ(clone->bars().values(), clone->resetBarValues());
    EXPECT_EQ(source->bars().values(), sourceStyles);
    for (const auto& style : clone->bars().styles())
        for (const auto& shared : source->bars().styles())
            EXPECT_NE(style, shared) << style->name;

    // An ordinary edit of the source no longer reaches the clone.
    source->bar("Bar Activity")->bar.setHeight(17);
    EXPECT_NE(clone->bar("Bar Activity")->bar.height, 17);
    source->bar("Bar Activity")->bar.setHeight(sourceStyles.front().bar.height);

    // Undo gives the clone back the very objects it shared; Redo parts
    // them again without touching the source.
    undo();
    EXPECT_EQ(clone->bars().styles(), sharedObjects);
    EXPECT_EQ(source->bars().values(), sourceStyles);
    redo();
    EXPECT_EQ(clone->bar("Hammock")->bar.height, 10);
    EXPECT_EQ(source->bars().values(), sourceStyles);
}

TEST_F(BarsPage, EditsOnACloneStayShared)
{
    ProjectData& project = *document->getProject();
    const std::shared_ptr<LayoutData> source = project.getActiveLayout();
    const std::shared_ptr<LayoutData> clone = source->duplicate("Clone");
    ASSERT_TRUE(project.addLayout(clone));
    ASSERT_TRUE(project.setActiveLayout(clone));
    dialogtest::pump();
    runFormat(OptionsWindow::Bars, [&](OptionsWindow& window) {
        FormatBars& page = pageOf(window);
        page.selectRow(rowOf(page, "Hammock"));
        clickPart(page, BarStylePart::CenterBar);
        formattest::spin(*page.centerHeightControl(), 7);
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(clone->bar("Hammock"), source->bar("Hammock"));
    EXPECT_EQ(source->bar("Hammock")->bar.height, 7);
}

TEST(BarPreviews, WholeBarsShrinkToTheRowButNeverGrow)
{
    qvtest::LogCapture log;
    ScheduleVisualizer visualizer;
    const wxColour background(255, 255, 255);
    BarDrawingInfo style("S", "");
    style.bar = BarInfo(BarShape::Rectangle);
    style.bar.setHeight(16);
    style.bar.setBody(BrushDescription{wxColour(255, 0, 0), DrawStyle::Solid});
    style.bar.setOutline(PenDescription{wxColour(255, 0, 0), 1, DrawStyle::Solid});
    EXPECT_EQ(naturalBarHeight(style), 18);
    // 16 high in a 25-pixel row: full size, centred (rows 4 to 20).
    wxBitmap cell = renderBarPreview(&visualizer, style, wxSize(80, 25), background);
    EXPECT_EQ(pixel(cell, 40, 12), wxColour(255, 0, 0));
    EXPECT_EQ(pixel(cell, 40, 2), background);
    EXPECT_EQ(pixel(cell, 40, 23), background);
    // An eighth of the cell is kept clear at each end.
    EXPECT_EQ(pixel(cell, 5, 12), background);
    EXPECT_EQ(pixel(cell, 75, 12), background);

    // Symbols 30 high in a 25-pixel row: all is shrunk by 25/30.
    style.leftEndpoint = BarEndpointInfo(BarFillKind::Vector);
    style.leftEndpoint.setSize(wxSize(30, 30));
    style.leftEndpoint.setBody(BrushDescription{wxColour(0, 0, 255), DrawStyle::Solid});
    EXPECT_EQ(naturalBarHeight(style), 30);
    cell = renderBarPreview(&visualizer, style, wxSize(80, 25), background);
    // The symbol's middle lies on the bar's start: 30 scaled, 25 here.
    EXPECT_EQ(pixel(cell, 25, 12), wxColour(0, 0, 255));
    // It is as high as the row, and half its width (15 scaled units,
    // 12.5 here) to each side.
    EXPECT_NE(pixel(cell, 25, 1), background);
    EXPECT_EQ(pixel(cell, 10, 12), background);
    // Nothing to draw: only the background.
    BarDrawingInfo empty("E", "");
    EXPECT_EQ(naturalBarHeight(empty), 0);
    EXPECT_EQ(colours(renderBarPreview(&visualizer, empty, wxSize(80, 25), wxColour(9, 9, 9))), 1u);

    // A part's preview: an empty label is blank, a label shows its field's
    // name, the selected part is framed.
    BarDrawingInfo labels("L", "");
    labels.topLeftText.setField(BarLabelField::Id);
    EXPECT_EQ(colours(renderPartPreview(&visualizer, &labels, BarStylePart::TopRightText,
                                        wxSize(100, 24), 30, false)),
              1u);
    EXPECT_GT(colours(renderPartPreview(&visualizer, &labels, BarStylePart::TopLeftText,
                                        wxSize(100, 24), 30, false)),
              2u);
    const wxBitmap framed =
        renderPartPreview(&visualizer, nullptr, BarStylePart::CenterBar, wxSize(100, 24), 30, true);
    EXPECT_NE(pixel(framed, 3, 12), *wxWHITE);
    EXPECT_EQ(pixel(framed, 50, 12), *wxWHITE);
}

}  // namespace barspagetest
