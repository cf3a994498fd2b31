// What the network diagram shows besides nodes and lines: the line-number
// column, loose texts and images with their selection marks and regions,
// and the activity-code headings.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "chart/imageoperation.h"
#include "model/activitycode.h"
#include "networkfixture.h"

namespace networkextrastest {

using charttest::day;

namespace {

class NetworkExtras : public charttest::NetworkFixture {
protected:
    void SetUp() override
    {
        for (const char* id : {"A", "B", "C", "D"})
            task(id, 2);
        link("A", "B");
        layout().setNetworkLine("A", 1);
        layout().setNetworkLine("B", 2);
        layout().setNetworkLine("C", 4);
        layout().setNetworkLine("D", 5);
        organize();
    }

    std::vector<const RO_Text*> numerals() const
    {
        std::vector<const RO_Text*> out;
        for (const RO_Text* t : queuedIn<RO_Text>(191))
            out.push_back(t);
        return out;
    }
};

TEST_F(NetworkExtras, LineNumbersSizedByTheLineHeight)
{
    // The numeral size is min(10, 30 H / 40 + 0.5): 10 points down to a
    // zoom of 0.25, below it 7 or less and only every fifth line.
    struct Step {
        double zoom;
        int points;  // 0: every fifth line in 8 points
    };
    for (const Step& step :
         {Step{1.0, 10}, Step{0.5, 10}, Step{0.3, 9}, Step{0.25, 8}, Step{0.2, 0}, Step{0.15, 0}}) {
        SCOPED_TRACE(step.zoom);
        view.zooms[VisualizerView::Network] = step.zoom;
        clear();
        ASSERT_TRUE(visualizer.renderNetworkLineNumbers(nullptr, {0, 0}, {40, 400}, regions, 0,
                                                        true, true));
        const auto texts = numerals();
        ASSERT_FALSE(texts.empty());
        for (const RO_Text* t : texts) {
            const int n = std::stoi(t->text());
            EXPECT_NE(n, 0);
            if (step.points == 0) {
                EXPECT_EQ(n % 5, 0);
                EXPECT_EQ(t->fontSize(), 11);  // 8 points drawn at 4/3
            } else {
                EXPECT_EQ(t->fontSize(), std::trunc(step.points * 4.0 / 3.0 + 0.5));
            }
        }
    }

    // At zoom 1 every line from 1 gets its number, centred on its line and
    // right aligned; lines no node uses yet are lighter.
    view.zooms[VisualizerView::Network] = 1.0;
    clear();
    visualizer.renderNetworkLineNumbers(nullptr, {0, 0}, {40, 400}, regions, 30, false, true);
    const auto texts = numerals();
    std::vector<int> shown;
    for (const RO_Text* t : texts)
        shown.push_back(std::stoi(t->text()));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const RO_Text* t : texts) {
        const int n = std::stoi(t->text());
        const int grey = n > 5 ? 150 : 50;
        EXPECT_EQ(t->colour().red, grey) << n;
    }
    // The header band over the first 30 units, the numbered band below it
    // to half a line under the last line.
    const auto bands = queuedIn<RO_Rectangle>(192);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0]->y(), 30);
    EXPECT_EQ(bands[0]->height(), 5 * 40 + 20);
    ASSERT_EQ(queuedIn<RO_Rectangle>(190).size(), 1u);
    EXPECT_EQ(queuedIn<RO_Rectangle>(190)[0]->height(), 30);
    // Line 0's separator is drawn; its number is not.
    int separators = 0;
    for (const RO_Line* l : queuedIn<RO_Line>(192))
        separators += l->y1() == 20 + 30 ? 1 : 0;
    EXPECT_EQ(separators, 1);

    // With a node unplaced the column ends at the last line.
    layout().setNetworkLine("D", 0);
    organize();
    clear();
    visualizer.renderNetworkLineNumbers(nullptr, {0, 0}, {40, 400}, regions, 0, true, true);
    EXPECT_EQ(numerals().size(), 4u);
}

TEST_F(NetworkExtras, LooseTextsKeepTheirEmptyLinesAndShowTheirSelection)
{
    FontDescription georgia;
    georgia.face = "Georgia";
    georgia.points = 12;
    const int id = layout().addLooseText(LooseText("One\n\nThree", day(2024, 1, 3), 2, georgia));
    ASSERT_GE(id, 0);
    ASSERT_TRUE(visualizer.renderNetworkLooseTexts(nullptr, regions));
    const auto pieces = queuedIn<RO_Text>(190);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->text(), "One");
    EXPECT_EQ(pieces[1]->text(), " ");
    EXPECT_EQ(pieces[2]->text(), "Three");
    EXPECT_EQ(pieces[0]->x(), dev(day(2024, 1, 3)));
    EXPECT_EQ(pieces[0]->y(), 80);
    // The empty line keeps the height of the others.
    EXPECT_GT(pieces[1]->y(), pieces[0]->y());
    EXPECT_EQ(pieces[2]->y() - pieces[1]->y(), pieces[1]->y() - pieces[0]->y());
    const auto texts = registered<MR_NetworkLooseText>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0]->flag());
    EXPECT_EQ(texts[0]->getZ(), 191.0);
    EXPECT_EQ(texts[1]->getZ(), 190.0);
    EXPECT_EQ(texts[0]->x(), texts[1]->x() - 4);
    EXPECT_EQ(texts[0]->height(), texts[1]->height() + 8);
    EXPECT_EQ(texts[1]->looseTextId(), id);
    // Three lines of 0.95 of their height each, cut to whole units.
    EXPECT_GT(texts[1]->height(), 2 * (pieces[1]->y() - pieces[0]->y()));
    EXPECT_TRUE(queuedIn<RO_Rectangle>(190).empty());

    // Selected on screen: a frame 4 wide around the block; while printing
    // none, the regions all the same.
    view.looseText = id;
    clear();
    visualizer.renderNetworkLooseTexts(nullptr, regions);
    ASSERT_EQ(queuedIn<RO_Rectangle>(190).size(), 1u);
    EXPECT_EQ(queuedIn<RO_Rectangle>(190)[0]->pen().width, 4);
    EXPECT_FALSE(queuedIn<RO_Rectangle>(190)[0]->brush().fills);
    view.printing = true;
    clear();
    visualizer.renderNetworkLooseTexts(nullptr, regions);
    EXPECT_TRUE(queuedIn<RO_Rectangle>(190).empty());
    EXPECT_EQ(registered<MR_NetworkLooseText>().size(), 2u);
}

TEST_F(NetworkExtras, LooseImagesWithHandlesAndResizeFeedback)
{
    wxImage picture(30, 20);
    picture.SetRGB(wxRect(0, 0, 30, 20), 200, 40, 40);
    const int id = layout().addLooseImage(LooseImage("red.png", picture, day(2024, 1, 2), 1, -1));
    ASSERT_GE(id, 0);
    const double x = dev(day(2024, 1, 2));
    ASSERT_TRUE(visualizer.renderNetworkLooseImages(nullptr, regions));
    const auto images = queued<RO_Image>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->layer(), 400);
    EXPECT_EQ(images[0]->x(), x);
    EXPECT_EQ(images[0]->y(), 40);
    EXPECT_EQ(images[0]->width(), 30);
    EXPECT_EQ(images[0]->height(), 20);
    ASSERT_EQ(registered<MR_NetworkLooseImage>().size(), 1u);
    EXPECT_TRUE(registered<MR_NetworkLooseImageSizer>().empty());

    // Selected: a dotted outline and a handle at each corner, each with its
    // region.
    view.looseImage = id;
    clear();
    visualizer.renderNetworkLooseImages(nullptr, regions);
    const auto outline = queuedIn<RO_Rectangle>(399);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0]->x(), x - 1);
    EXPECT_EQ(outline[0]->width(), 32);
    EXPECT_EQ(outline[0]->pen().style, wxPENSTYLE_DOT);
    EXPECT_EQ(queuedIn<RO_Triangle>(399).size(), 4u);
    const auto sizers = registered<MR_NetworkLooseImageSizer>();
    ASSERT_EQ(sizers.size(), 4u);
    std::vector<int> corners;
    for (const auto* sizer : sizers)
        corners.push_back(sizer->corner());
    EXPECT_EQ(corners, (std::vector<int>{0, 2, 1, 3}));
    // The bottom-right handle is found beyond the corner.
    EXPECT_TRUE(sizers[3]->contains(x + 30 + 2, 40 + 20 + 1));

    // Dragging the top-left handle by 6: the outline's corner moves 6 both
    // ways and the outline shrinks by 6, the picture stays as it is until
    // the release; the bottom-right handle grows it instead.
    struct Case {
        int corner;
        double ox, oy, ow, oh;
    };
    for (const Case& c :
         {Case{0, x + 6 - 1, 40 + 6 - 1, 30 - 6 + 2, 20 - 6 + 2},
          Case{1, x - 1, 40 - 6 - 1, 36 + 2, 26 + 2}, Case{2, x + 6 - 1, 40 - 1, 24 + 2, 14 + 2},
          Case{3, x - 1, 40 - 1, 36 + 2, 26 + 2}}) {
        view.feedback.imageResize = LooseImageResizeFeedback{6, c.corner};
        clear();
        visualizer.renderNetworkLooseImages(nullptr, regions);
        const auto shown = queuedIn<RO_Rectangle>(399);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->x(), c.ox) << c.corner;
        EXPECT_EQ(shown[0]->y(), c.oy) << c.corner;
        EXPECT_EQ(shown[0]->width(), c.ow) << c.corner;
        EXPECT_EQ(shown[0]->height(), c.oh) << c.corner;
        EXPECT_EQ(queued<RO_Image>()[0]->width(), 30);
    }
    view.feedback = {};

    // A picture that cannot be shown is left out, region and all.
    layout().addLooseImage(LooseImage("none.png", wxImage(), day(2024, 1, 2), 1, -1));
    clear();
    visualizer.renderNetworkLooseImages(nullptr, regions);
    EXPECT_EQ(registered<MR_NetworkLooseImage>().size(), 1u);
}

class CodeHeadings : public charttest::NetworkFixture {
protected:
    void SetUp() override
    {
        for (const char* id : {"A", "B", "C", "D", "E"})
            task(id, 2);
        link("A", "B");
        link("C", "D");
        ActivityCode phase("Phase");
        phase.setValues({"Design", "Build"});
        schedule().addActivityCode(phase);
        schedule().setCodeValue("A", "Phase", "Design");
        schedule().setCodeValue("B", "Phase", "Design");
        schedule().setCodeValue("C", "Phase", unassignedCodeValue);
        schedule().setCodeValue("D", "Phase", noneCodeValue);
        layout().syncCodeOptions();
        const std::map<const char*, int> lines = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}};
        for (const auto& [id, line] : lines)
            layout().setNetworkLine(id, line);
        organize();
    }

    const MR_NetworkCodeHeading* headingOf(const wxString& value) const
    {
        for (const auto* heading : registered<MR_NetworkCodeHeading>())
            if (heading->path().back().second == value)
                return heading;
        return nullptr;
    }
};

TEST_F(CodeHeadings, LabelsOutlinesAndBackgrounds)
{
    ASSERT_EQ(layout().shownCodeOptions().size(), 1u);
    // Labels only: plain texts above each group's band.
    layout().setNetworkLabelsVisible(true);
    layout().setNetworkOutlinesVisible(false);
    layout().setNetworkBackgroundsVisible(false);
    ASSERT_TRUE(visualizer.renderNetworkCodeHeadings(nullptr, regions));
    std::vector<wxString> labels;
    for (const RO_Text* t : queuedIn<RO_Text>(310)) {
        EXPECT_EQ(dynamic_cast<const RO_ClippedText*>(t), nullptr);
        labels.push_back(wxString::FromUTF8(t->text()));
    }
    std::sort(labels.begin(), labels.end());
    // E has no value: an empty label; D's "<none>" gets no heading.
    EXPECT_EQ(labels, (std::vector<wxString>{"", "Design", "No value assigned"}));

    // Design spans lines 1 and 2 and A's and B's days: the band's top is
    // half a line above line 1, its left edge a working day before A.
    const MR_NetworkCodeHeading* design = headingOf("Design");
    ASSERT_NE(design, nullptr);
    const int labelHeight = static_cast<int>(design->height());
    EXPECT_GT(labelHeight, 0);
    EXPECT_EQ(design->y(), 40 - 20 - labelHeight + 1);
    EXPECT_EQ(design->x(), dev(day(2023, 12, 31)) + 6);
    EXPECT_EQ(design->getZ(), 530.0);
    EXPECT_EQ(design->getCodeValues().at("Phase"), "Design");
    // A heading without a value finds its activities by "<unassigned>".
    EXPECT_NE(headingOf(unassignedCodeValue), nullptr);

    // Outlines and backgrounds: the label is cut to the band, a line under
    // it, the outline and the fill behind.
    layout().setNetworkOutlinesVisible(true);
    layout().setNetworkBackgroundsVisible(true);
    clear();
    visualizer.renderNetworkCodeHeadings(nullptr, regions);
    EXPECT_FALSE(queuedIn<RO_Text>(310).empty());
    for (const RO_Text* t : queuedIn<RO_Text>(310))
        EXPECT_NE(dynamic_cast<const RO_ClippedText*>(t), nullptr);
    EXPECT_EQ(queuedIn<RO_Line>(532).size(), 3u);
    EXPECT_EQ(queuedIn<RO_Rectangle>(533).size(), 3u);
    EXPECT_EQ(queuedIn<RO_Rectangle>(534).size(), 3u);
    const RenderColour normal = queuedIn<RO_Rectangle>(534)[0]->brush().colour;

    // While a heading is dragged the colours grow lighter.
    view.feedback.codeHeadingDrag = true;
    clear();
    visualizer.renderNetworkCodeHeadings(nullptr, regions);
    const RenderColour dragged = queuedIn<RO_Rectangle>(534)[0]->brush().colour;
    EXPECT_GT(dragged.red + dragged.green + dragged.blue, normal.red + normal.green + normal.blue);
    view.feedback = {};

    // All three switched off: nothing at all.
    layout().setNetworkLabelsVisible(false);
    layout().setNetworkOutlinesVisible(false);
    layout().setNetworkBackgroundsVisible(false);
    clear();
    visualizer.renderNetworkCodeHeadings(nullptr, regions);
    EXPECT_TRUE(visualizer.renderQueue().empty());
    EXPECT_TRUE(regions.empty());
}

}  // namespace

}  // namespace networkextrastest
