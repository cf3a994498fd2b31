// The loose text editor's commands: a changed text and a deleted one, both
// on the layout shown when they were made.
#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "command/loosetextcommands.h"
#include "command/projectviewupdatehints.h"
#include "commandfixture.h"
#include "layout/layoutdata.h"

namespace loosetextcommandstest {

namespace {

// Hands the commands the layout and the current text from two public members, so a test can swap
// either while a command sits in the history. A current of -1 stands for no text.
class LayoutView : public qvtest::FakeView {
public:
    std::shared_ptr<LayoutData> shownLayout() const override { return layout; }
    int selectedLooseText() const override { return current; }
    void setSelectedLooseText(int id) override { current = id; }

    // The fixture's own strong reference. The last test moves it away so that the layout can be
    // destroyed under a stored command.
    std::shared_ptr<LayoutData> layout = std::make_shared<LayoutData>("Default Layout", nullptr);
    int current = -1;
};

// Date, number and font are fixed, so two calls with the same words compare equal and a text can
// be built again to check what the layout holds.
LooseText text(const wxString& words)
{
    FontDescription font;
    font.face = "Georgia";
    font.points = 12;
    return LooseText(words, boost::posix_time::ptime(boost::gregorian::date(2012, 5, 14)), 2, font);
}

class LooseTextCommandTest : public ::testing::Test {
protected:
    // Declared before the processor and so destroyed after it: the commands in the history were
    // given a pointer to this view.
    LayoutView view;
    wxCommandProcessor processor;
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier guard{notifier};
};

TEST_F(LooseTextCommandTest, ChangeAndUndo)
{
    const int32_t id = view.layout->addLooseText(text("Pour"));
    LooseText after = text("Pour slab");
    after.setColour(*wxRED);
    // The processor owns the command from Submit on. The pointer may still be read below because
    // an accepted command stays in the history.
    auto* command = new LooseTextManipCommand(after, id, text("Pour"), &view);
    ASSERT_TRUE(processor.Submit(command));
    EXPECT_EQ(command->GetName(), "Change text");
    EXPECT_EQ(view.layout->looseText(id), after);
    EXPECT_TRUE(view.document->IsModified());
    EXPECT_EQ(view.document->masks.back(), UpdateMask::CanvasOnly);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(view.layout->looseText(id), text("Pour"));
    ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(view.layout->looseText(id).text(), "Pour slab");
}

TEST_F(LooseTextCommandTest, DeleteClearsTheCurrentTextAndUndoKeepsTheId)
{
    view.layout->addLooseText(text("First"));
    const int32_t id = view.layout->addLooseText(text("Second"));
    view.layout->addLooseText(text("Third"));
    // The text to be deleted is also the current one, so the delete has to reset the selection to
    // -1.
    view.current = id;
    auto* command = new LooseTextDeleteCommand(id, &view);
    ASSERT_TRUE(processor.Submit(command));
    EXPECT_EQ(command->GetName(), "Delete text");
    EXPECT_FALSE(view.layout->hasLooseText(id));
    EXPECT_EQ(view.current, -1);
    ASSERT_TRUE(processor.Undo());
    // Back under its own id, so commands before it still find it.
    ASSERT_TRUE(view.layout->hasLooseText(id));
    EXPECT_EQ(view.layout->looseText(id).text(), "Second");
    ASSERT_TRUE(processor.Redo());
    EXPECT_FALSE(view.layout->hasLooseText(id));
}

TEST_F(LooseTextCommandTest, RefusedForAnAbsentTextOrAGoneLayout)
{
    // No text has been added yet, so id 7 names nothing. The processor deletes a command whose Do
    // fails.
    EXPECT_FALSE(processor.Submit(new LooseTextDeleteCommand(7, &view)));
    const int32_t id = view.layout->addLooseText(text("Pour"));
    auto* command = new LooseTextManipCommand(text("Poured"), id, text("Pour"), &view);
    ASSERT_TRUE(processor.Submit(command));
    // The layout leaves the project: the command refuses and says so.
    std::shared_ptr<LayoutData> gone = std::move(view.layout);
    // Expires only if nothing else, the stored command included, holds the layout strongly.
    const std::weak_ptr<LayoutData> watch = gone;
    EXPECT_EQ(gone->looseText(id).text(), "Poured");
    gone.reset();
    ASSERT_TRUE(watch.expired());
    EXPECT_FALSE(processor.Undo());
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "Layout not found");
}

}  // namespace

}  // namespace loosetextcommandstest
