// The loose-text and loose-image commands through the command processor:
// what each Do and Undo leaves in the layout and in the view's selection,
// the names the undo list shows, commands that are not ready, and the
// layout each command stays bound to when the user switches layouts.
#include <memory>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "command/activitycreatecommands.h"
#include "command/looseimagecommands.h"
#include "command/loosetextcommands.h"
#include "command/projectviewupdatehints.h"
#include "commandfixture.h"
#include "layout/layoutdata.h"

namespace loosecommandstest {

namespace {

using boost::posix_time::ptime;

ptime jan(int day)
{
    return ptime(boost::gregorian::date(2024, 1, day));
}

// A view that shows one of two layouts and keeps the loose selections.
class LooseView : public qvtest::FakeView {
public:
    LooseView()
        : first(std::make_shared<LayoutData>("First", nullptr)),
          second(std::make_shared<LayoutData>("Second", nullptr)),
          layout(first)
    {
    }

    std::shared_ptr<LayoutData> shownLayout() const override { return layout; }
    int selectedLooseText() const override { return text; }
    void setSelectedLooseText(int id) override { text = id; }
    int setSelectedLooseImage(int id) override
    {
        const int former = image;
        image = id;
        deleteEnabled = id != -1;
        return former;
    }
    int clearSelectedLooseImage() override { return setSelectedLooseImage(-1); }
    void showLooseTextPane(bool show) override { paneShown = show; }

    std::shared_ptr<LayoutData> first;
    std::shared_ptr<LayoutData> second;
    std::shared_ptr<LayoutData> layout;
    int text = -1;
    int image = -1;
    bool deleteEnabled = false;
    bool paneShown = false;
};

class LooseCommands : public ::testing::Test {
protected:
    LooseText text(const wxString& words, int day = 2, int line = 3) const
    {
        FontDescription font;
        font.face = "Georgia";
        font.points = 12;
        return LooseText(words, jan(day), line, font);
    }
    static LooseImage image(int width = 20, int day = 2, int line = 3)
    {
        wxImage picture(width, 10);
        picture.SetRGB(wxRect(0, 0, width, 10), 10, 20, 30);
        return LooseImage("picture.png", picture, jan(day), line, -1);
    }
    bool submit(wxCommand* command) { return processor.Submit(command); }
    wxString lastName() const
    {
        const wxCommand* current = processor.GetCurrentCommand();
        return current ? current->GetName() : wxString();
    }
    std::size_t kept() const { return processor.GetCommands().GetCount(); }

    LooseView view;
    wxCommandProcessor processor;
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier notifierGuard{notifier};
};

TEST_F(LooseCommands, InsertingATextSelectsItAndUndoGivesTheSelectionBack)
{
    LayoutData& layout = *view.first;
    // None selected before: undo leaves none and closes the text pane.
    view.paneShown = true;
    ASSERT_TRUE(submit(new LooseTextCreateCommand(text("Note"), &view)));
    EXPECT_EQ(lastName(), "Insert text");
    const int id = view.text;
    ASSERT_TRUE(layout.hasLooseText(id));
    EXPECT_EQ(layout.looseText(id).text(), "Note");
    EXPECT_TRUE(view.document->IsModified());
    EXPECT_EQ(view.document->masks.back(), UpdateMask::ChartCanvas);
    ASSERT_TRUE(processor.Undo());
    EXPECT_FALSE(layout.hasLooseText(id));
    EXPECT_EQ(view.text, -1);
    EXPECT_FALSE(view.paneShown);

    // Another selected before: undo selects it again, the pane stays.
    ASSERT_TRUE(processor.Redo());
    const int other = view.text;
    view.paneShown = true;
    ASSERT_TRUE(submit(new LooseTextCreateCommand(text("Second"), &view)));
    EXPECT_NE(view.text, other);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(view.text, other);
    EXPECT_TRUE(view.paneShown);

    // A text without a date is refused and not kept.
    const std::size_t before = kept();
    LooseText undated = text("Nowhere");
    undated.date = ptime();
    EXPECT_FALSE(submit(new LooseTextCreateCommand(undated, &view)));
    EXPECT_EQ(kept(), before);
}

TEST_F(LooseCommands, DeletedTextsComeBackUnderTheirOwnId)
{
    LayoutData& layout = *view.first;
    const int a = layout.addLooseText(text("A"));
    const int b = layout.addLooseText(text("B", 4, 1));
    // A change made before the deletion must still find its text when the
    // history is walked back past the deletion.
    ASSERT_TRUE(submit(new LooseTextManipCommand(text("A2", 3, 2), a, &view)));
    ASSERT_TRUE(submit(new LooseTextDeleteCommand(a, &view)));
    EXPECT_EQ(lastName(), "Delete text");
    EXPECT_FALSE(layout.hasLooseText(a));
    ASSERT_TRUE(processor.Undo());
    ASSERT_TRUE(layout.hasLooseText(a));
    EXPECT_EQ(layout.looseText(a), text("A2", 3, 2));
    EXPECT_EQ(view.text, a);
    EXPECT_FALSE(layout.hasLooseText(b + 1));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(layout.looseText(a), text("A"));
    ASSERT_TRUE(processor.Redo());
    ASSERT_TRUE(processor.Redo());
    EXPECT_FALSE(layout.hasLooseText(a));
    EXPECT_TRUE(layout.hasLooseText(b));

    // Commands for ids the layout does not hold do nothing and are not kept.
    const std::size_t before = kept();
    EXPECT_FALSE(submit(new LooseTextDeleteCommand(77, &view)));
    EXPECT_FALSE(submit(new LooseTextManipCommand(text("C"), 77, &view)));
    EXPECT_FALSE(submit(new LooseImageDeleteCommand(77, &view)));
    EXPECT_FALSE(submit(new LooseImageManipCommand(image(), 77, &view)));
    EXPECT_FALSE(submit(new LooseImageSizeCommand(image(), 77, &view)));
    EXPECT_EQ(kept(), before);
}

TEST_F(LooseCommands, ChangedTextsAndTheOldTextGiven)
{
    LayoutData& layout = *view.first;
    const int id = layout.addLooseText(text("Before"));
    ASSERT_TRUE(submit(new LooseTextManipCommand(text("After", 5, 4), id, &view)));
    EXPECT_EQ(lastName(), "Change text");
    EXPECT_EQ(layout.looseText(id), text("After", 5, 4));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(layout.looseText(id), text("Before"));

    // A move already made in the layout, recorded with its old text.
    layout.updateLooseText(id, text("Before", 9, 9));
    ASSERT_TRUE(submit(new LooseTextManipCommand(text("Before", 9, 9), id, text("Before"), &view)));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(layout.looseText(id), text("Before"));
}

TEST_F(LooseCommands, ImagesInsertedMovedResizedAndDeleted)
{
    LayoutData& layout = *view.first;
    ASSERT_TRUE(submit(new LooseImageCreateCommand(image(), &view)));
    EXPECT_EQ(lastName(), "Insert image");
    const int id = view.image;
    ASSERT_TRUE(layout.looseImage(id));
    EXPECT_TRUE(view.deleteEnabled);

    // Moved, then resized; two undos give the size and then the place back.
    ASSERT_TRUE(submit(new LooseImageManipCommand(image(20, 6, 5), id, &view)));
    ASSERT_TRUE(submit(new LooseImageSizeCommand(image(40, 6, 5), id, &view)));
    EXPECT_EQ(lastName(), "Resize Image");
    EXPECT_EQ(layout.looseImage(id)->displayImage().GetWidth(), 40);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(lastName(), "Change image");
    EXPECT_EQ(layout.looseImage(id)->displayImage().GetWidth(), 20);
    EXPECT_EQ(layout.looseImage(id)->date, jan(6));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(layout.looseImage(id)->date, jan(2));
    EXPECT_EQ(layout.looseImage(id)->line, 3);

    // Deleted: the selection and Delete go; undo brings the image back,
    // selected, under its own id, where the move before it finds it again.
    ASSERT_TRUE(processor.Redo());
    ASSERT_NE(layout.addLooseImage(image(9)), LooseImages::kRefused);
    ASSERT_TRUE(submit(new LooseImageDeleteCommand(id, &view)));
    EXPECT_EQ(lastName(), "Delete image");
    EXPECT_FALSE(layout.looseImage(id));
    EXPECT_EQ(view.image, -1);
    EXPECT_FALSE(view.deleteEnabled);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(view.image, id);
    ASSERT_TRUE(layout.looseImage(id));
    EXPECT_EQ(layout.looseImage(id)->date, jan(6));
    EXPECT_TRUE(view.deleteEnabled);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(layout.looseImage(id)->date, jan(2));

    // Undoing an insertion selects the image selected before it.
    const int selected = view.image;
    ASSERT_TRUE(submit(new LooseImageCreateCommand(image(8), &view)));
    EXPECT_NE(view.image, selected);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(view.image, selected);
}

TEST_F(LooseCommands, CommandsStayWithTheirLayout)
{
    // Both layouts hold a text under id 0.
    view.second->addLooseText(text("Second's own"));
    ASSERT_TRUE(submit(new LooseTextCreateCommand(text("First's"), &view)));
    const int id = view.text;
    ASSERT_EQ(id, 0);

    // The user shows the second layout: the undo takes the text out of the
    // first, where it was made, and leaves the second's alone.
    view.layout = view.second;
    view.text = 5;
    ASSERT_TRUE(processor.Undo());
    EXPECT_FALSE(view.first->hasLooseText(0));
    ASSERT_TRUE(view.second->hasLooseText(0));
    EXPECT_EQ(view.second->looseText(0).text(), "Second's own");
    // The selection belongs to the layout shown.
    EXPECT_EQ(view.text, 5);
    ASSERT_TRUE(processor.Redo());
    EXPECT_TRUE(view.first->hasLooseText(0));

    // The layout is gone: nothing changes and the user is told.
    view.first.reset();
    notifier.clear();
    EXPECT_FALSE(processor.Undo());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "Layout not found");
    EXPECT_EQ(view.second->looseTexts().size(), 1u);
}

TEST_F(LooseCommands, RelatedActivitiesBringTheirLineAndCodes)
{
    // The drawing tool's activity: its network line and code values come
    // and go with it.
    Activity drawn("N1", schedule::Day);
    auto* create = new CreateRelatedActivityCommand(drawn, {}, &view);
    create->setNetworkLine(7);
    create->setCodeValues({{"Phase", "Build"}});
    ASSERT_TRUE(submit(create));
    EXPECT_EQ(view.networkLines().at("N1"), 7);
    EXPECT_EQ(view.manager->codeValuesOf(wxString("N1")).at("Phase"), "Build");
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(view.networkLines().count("N1"), 0u);
    EXPECT_FALSE(view.manager->hasActivity("N1"));
    EXPECT_TRUE(view.manager->codeValuesOf(wxString("N1")).empty());
    ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(view.networkLines().at("N1"), 7);
}

}  // namespace

}  // namespace loosecommandstest
