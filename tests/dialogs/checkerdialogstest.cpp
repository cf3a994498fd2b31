// The ZAV Ivizozi's dialogs: its settings (Save, Cancel, the ranges), the
// explanation of one finding, and the review of all explanations.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "dialogs/cpmcheckersettings.h"
#include "dialogs/createexplanation.h"
#include "dialogs/reviewexplanations.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace checkerdialogstest {

using dialogtest::DialogShell;
using dialogtest::Opened;
using Row = CPMCheckerSettings::Row;

namespace {

using Step = qvtest::ModalScript::Step;

// The script has to exist before the hook is called, because a modal dialog blocks its caller
// until it closes, so the step must already be waiting. The messages left over are pumped before
// the count is read. The count returned is the number of dialogs that appeared: 1 for an ordinary
// run, 0 when the hook declined to open one.
std::size_t runHook(DialogShell& shell, Opened& o,
                    const std::function<void(ProjectViewBase&, wxWindow*)>& hook, Step step)
{
    qvtest::ModalScript script({std::move(step)});
    hook(*o.view, o.view->getFrameWindow());
    dialogtest::pump();
    return script.shown();
}

// Looks the activity up by id on each call and returns a copy, so it can be used again after a
// command or an Undo without holding an old pointer.
Explanation explanationOf(const ActivityManager& m, const char* id, ExplanationType type)
{
    return m.explanationFor(type, m.findActivity(id));
}

}  // namespace

TEST(CheckerSettings, ShowsTheProjectsThresholdsAndCancelKeepsThem)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    // Declared outside the step so that the values read in the dialog can still be compared after
    // it has closed.
    std::vector<int> shown;
    runHook(shell, o, shell.app().hooks().showCheckerSettings, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<CPMCheckerSettings&>(dialog);
        EXPECT_EQ(d.GetTitle(), "ZAV Ivizozi Settings");
        // Walks the rows by number from 0 to RowCount - 1, so the expected list below needs
        // exactly one value for each row, in the enumeration's order.
        for (int row = 0; row < CPMCheckerSettings::RowCount; ++row)
            shown.push_back(d.spin(Row(row))->GetValue());
        // Closing for good goes through the Save id here, not OK. FindWindow gives null for an id
        // that no child has.
        EXPECT_NE(d.FindWindow(wxID_SAVE), nullptr);
        EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
        // The ranges keep every value in bounds.
        const struct {
            Row row;
            int min, max;
        } ranges[] = {{CPMCheckerSettings::OpenStarts, 1, 999},
                      {CPMCheckerSettings::TotalFloat, 1, 9999},
                      {CPMCheckerSettings::Lag, 1, 999},
                      {CPMCheckerSettings::Constraints, 0, 999},
                      {CPMCheckerSettings::PercentHigh, 0, 100}};
        for (const auto& r : ranges) {
            EXPECT_EQ(d.spin(r.row)->GetMin(), r.min);
            EXPECT_EQ(d.spin(r.row)->GetMax(), r.max);
        }
        // A real edit before Cancel. Without it the unchanged parameters at the end would prove
        // nothing about Cancel.
        d.spin(CPMCheckerSettings::Lag)->SetValue(12);
        EXPECT_GT(dialogtest::screenshot(d, "zav-ivizozi-settings.png"), 8u);
        dialogtest::pressAndClose(d, wxID_CANCEL);
    });
    // A new project's defaults, in the order of the rows.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 45, 45, 45, 30, 1, 10, 25}));
    // Compares with freshly constructed parameters, so it shows both that the edit of 12 was
    // dropped and that the project started from the defaults.
    EXPECT_EQ(o.document->getProject()->cpmParameters(), CPMParameters());
    EXPECT_FALSE(o.document->IsModified());
}

TEST(CheckerSettings, SaveIsOneUndoableChange)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    CPMParameters current;
    current.excessdur = 60;
    // Set straight on the project and not through a command, so the undo history is still empty
    // when the dialog opens. The last check of this test relies on that.
    o.document->getProject()->setCpmParameters(current);
    runHook(shell, o, shell.app().hooks().showCheckerSettings, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<CPMCheckerSettings&>(dialog);
        // 60 is not among the defaults listed in the test above, so the dialog must have read it
        // from the project.
        EXPECT_EQ(d.spin(CPMCheckerSettings::Duration)->GetValue(), 60);
        d.spin(CPMCheckerSettings::Constraints)->SetValue(0);
        // 0 and 9999 are the two ends of the ranges checked above, so the limits themselves must
        // be accepted and stored.
        d.spin(CPMCheckerSettings::TotalFloat)->SetValue(9999);
        // Stored as entered, even with the minimum above the maximum.
        d.spin(CPMCheckerSettings::PercentLow)->SetValue(40);
        dialogtest::pressAndClose(d, wxID_SAVE);
    });
    // Starts from the values before the dialog, so a field that was not edited, such as the
    // duration of 60, must come through Save unchanged.
    CPMParameters expected = current;
    expected.constraints = 0;
    expected.excesstotalfloat = 9999;
    expected.perclow = 40;
    ProjectData& project = *o.document->getProject();
    EXPECT_EQ(project.cpmParameters(), expected);
    EXPECT_TRUE(o.document->IsModified());
    // One Undo has to bring back all three edited fields together. Had they been stored as
    // separate commands, the comparison below would still find some of the new values.
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_EQ(project.cpmParameters(), current);

    // Saving unchanged values marks the document but adds no undo step.
    o.document->Modify(false);
    runHook(shell, o, shell.app().hooks().showCheckerSettings,
            [](wxDialog& dialog) { dialogtest::pressAndClose(dialog, wxID_SAVE); });
    EXPECT_TRUE(o.document->IsModified());
    // The Undo above stepped back past the only command, so CanUndo turns true again only if the
    // second Save submitted one.
    EXPECT_FALSE(o.document->GetCommandProcessor()->CanUndo());
}

TEST(Explanation, RecordsTheTextOfAFindingUndoably)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "20", 60);
    // Clears whatever the setup did to the modified flag, so that the flag read later tells about
    // the dialog alone.
    o.document->Modify(false);
    auto& explain = shell.app().hooks().explainFinding;
    const int duration = static_cast<int>(ExplanationType::ExcessiveDuration);

    // Cancel records nothing.
    {
        // Each script sits in a block of its own, so it is destroyed before the next one is made.
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<CreateExplanation&>(dialog);
            // Text is entered before Cancel to show that typed text is thrown away, not just that
            // an empty dialog records nothing.
            d.textControl()->SetValue("Long lead item");
            dialogtest::pressAndClose(d, wxID_CANCEL);
        }});
        EXPECT_FALSE(explain(*o.view, o.view->getFrameWindow(), "20", duration));
    }
    EXPECT_FALSE(
        o.manager->isExplained(ExplanationType::ExcessiveDuration, o.manager->findActivity("20")));
    EXPECT_FALSE(o.document->IsModified());

    {
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<CreateExplanation&>(dialog);
            EXPECT_EQ(d.GetTitle(), "Create Explanation");
            EXPECT_EQ(d.typeText()->GetLabel(), "Excessive Duration");
            EXPECT_EQ(d.activityText()->GetLabel(), "20");
            // The field is blank, so the text cancelled a moment ago was not kept anywhere.
            EXPECT_EQ(d.getText(), "");
            // The two trailing spaces matter: they would be missing from the stored text if it
            // were trimmed on the way.
            d.textControl()->SetValue("Long lead item  ");
            EXPECT_GT(dialogtest::screenshot(d, "create-explanation.png"), 8u);
            dialogtest::pressAndClose(d, wxID_OK);
        }});
        EXPECT_TRUE(explain(*o.view, o.view->getFrameWindow(), "20", duration));
    }
    // Exactly as typed.
    EXPECT_EQ(explanationOf(*o.manager, "20", ExplanationType::ExcessiveDuration).text,
              "Long lead item  ");
    EXPECT_TRUE(o.document->IsModified());

    // Again: the text replaces the earlier one; an empty text is taken.
    {
        // Presses OK without typing. The stored text becomes empty, which shows that the dialog
        // does not start from the earlier explanation.
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { dialogtest::pressAndClose(dialog, wxID_OK); }});
        EXPECT_TRUE(explain(*o.view, o.view->getFrameWindow(), "20", duration));
    }
    EXPECT_EQ(explanationOf(*o.manager, "20", ExplanationType::ExcessiveDuration).text, "");
    // Undo returns to the earlier text and does not remove the explanation, so the command has to
    // remember what it replaced.
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_EQ(explanationOf(*o.manager, "20", ExplanationType::ExcessiveDuration).text,
              "Long lead item  ");

    // Open starts and finishes open nothing.
    qvtest::ModalScript none({});
    // The hook returns false for a cancelled dialog too, so the result alone cannot show that none
    // was opened. The count of dialogs below settles that.
    EXPECT_FALSE(explain(*o.view, o.view->getFrameWindow(), "20",
                         static_cast<int>(ExplanationType::OpenStart)));
    EXPECT_FALSE(explain(*o.view, o.view->getFrameWindow(), "20",
                         static_cast<int>(ExplanationType::OpenFinish)));
    EXPECT_EQ(none.shown(), 0u);
}

// Gives each test a schedule with three explanations, two on activity 20 and one on 30. They are
// added directly to the manager, so the undo history starts empty and a command found later comes
// from the dialog.
class ReviewTest : public ::testing::Test {
protected:
    ReviewTest()
    {
        o = dialogtest::openSchedule(shell);
        dialogtest::addTask(o, "20", 60);
        dialogtest::addTask(o, "30", 3);
        ActivityManager& m = *o.manager;
        // Only this explanation carries the used flag. The tests read it back to see that neither
        // an unchanged OK nor a deletion followed by Undo loses it.
        Explanation used("Crane hire", ExplanationType::ExcessiveLag);
        used.used = true;
        m.addExplanation(m.findActivity("20"),
                         Explanation("Long lead", ExplanationType::ExcessiveDuration));
        m.addExplanation(m.findActivity("20"), used);
        m.addExplanation(m.findActivity("30"),
                         Explanation("Owner date", ExplanationType::NonExemptConstraint));
        o.document->Modify(false);
    }

    // Runs one review and insists on exactly one dialog. Without that check a hook that opened
    // nothing would skip every expectation inside the step.
    void review(Step step)
    {
        EXPECT_EQ(runHook(shell, o, shell.app().hooks().reviewExplanations, std::move(step)), 1u);
    }

    // Declared before the opened schedule because members are destroyed in reverse order: the
    // schedule's handles go first, the shell they came from last.
    DialogShell shell;
    Opened o;
};

TEST_F(ReviewTest, StepsThroughKeepingEditsAndTicks)
{
    review([&](wxDialog& dialog) {
        auto& d = dynamic_cast<ReviewExplanations&>(dialog);
        EXPECT_EQ(d.GetTitle(), "Review Explanations");
        // By activity, then by kind.
        EXPECT_EQ(d.positionText()->GetLabel(), "1 of 3");
        EXPECT_EQ(d.activityText()->GetLabel(), "20");
        EXPECT_EQ(d.typeText()->GetLabel(), "Excessive Duration");
        EXPECT_EQ(d.textControl()->GetValue(), "Long lead");
        EXPECT_FALSE(d.previousButton()->IsEnabled());
        EXPECT_TRUE(d.nextButton()->IsEnabled());
        // Edited and then left with Next, so the text must be kept per entry and not only in the
        // control. It is looked for again after stepping back.
        d.textControl()->SetValue("Long lead time");
        qvtest::pressButton(d, ReviewExplanations::ID_NEXT);
        EXPECT_EQ(d.positionText()->GetLabel(), "2 of 3");
        EXPECT_EQ(d.typeText()->GetLabel(), "Excessive Lag");
        d.deleteBox()->SetValue(true);
        qvtest::pressButton(d, ReviewExplanations::ID_NEXT);
        EXPECT_EQ(d.positionText()->GetLabel(), "3 of 3");
        EXPECT_FALSE(d.nextButton()->IsEnabled());
        // The tick belongs to the second entry, not to the box, so the box shows clear on the
        // third and ticked again on the way back.
        EXPECT_FALSE(d.deleteBox()->GetValue());
        qvtest::pressButton(d, ReviewExplanations::ID_PREVIOUS);
        EXPECT_TRUE(d.deleteBox()->GetValue());
        qvtest::pressButton(d, ReviewExplanations::ID_PREVIOUS);
        EXPECT_EQ(d.textControl()->GetValue(), "Long lead time");
        EXPECT_GT(dialogtest::screenshot(d, "review-explanations.png"), 8u);
        dialogtest::pressAndClose(d, wxID_OK);
    });
    ActivityManager& m = *o.manager;
    EXPECT_EQ(explanationOf(m, "20", ExplanationType::ExcessiveDuration).text, "Long lead time");
    // Exactly that explanation went; the activity's other one stays.
    EXPECT_FALSE(m.isExplained(ExplanationType::ExcessiveLag, m.findActivity("20")));
    EXPECT_EQ(explanationOf(m, "30", ExplanationType::NonExemptConstraint).text, "Owner date");
    // The mended fault: a changing OK marks the document modified, as one
    // undoable step.
    EXPECT_TRUE(o.document->IsModified());
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    const Explanation lag = explanationOf(m, "20", ExplanationType::ExcessiveLag);
    EXPECT_EQ(lag.text, "Crane hire");
    EXPECT_TRUE(lag.used);
}

TEST_F(ReviewTest, CancelAndUnchangedOkLeaveEverything)
{
    // A snapshot of all entries, compared after each of the two runs, so a change to a text, an
    // entry added or one lost would show.
    const auto before = explanationEntries(*o.manager);
    review([&](wxDialog& dialog) {
        auto& d = dynamic_cast<ReviewExplanations&>(dialog);
        d.textControl()->SetValue("changed");
        d.deleteBox()->SetValue(true);
        dialogtest::pressAndClose(d, wxID_CANCEL);
    });
    EXPECT_EQ(explanationEntries(*o.manager), before);
    review([&](wxDialog& dialog) { dialogtest::pressAndClose(dialog, wxID_OK); });
    EXPECT_EQ(explanationEntries(*o.manager), before);
    // The checker's flag survives.
    EXPECT_TRUE(explanationOf(*o.manager, "20", ExplanationType::ExcessiveLag).used);
    EXPECT_FALSE(o.document->IsModified());
    EXPECT_FALSE(o.document->GetCommandProcessor()->CanUndo());
}

TEST_F(ReviewTest, DeletingEveryExplanationLeavesNoneToReview)
{
    review([&](wxDialog& dialog) {
        auto& d = dynamic_cast<ReviewExplanations&>(dialog);
        // Three rounds for the fixture's three explanations. In the last round Next is already
        // disabled, so the dialog stays on the third entry and OK follows with all three ticked.
        for (int i = 0; i < 3; ++i) {
            d.deleteBox()->SetValue(true);
            qvtest::pressButton(d, ReviewExplanations::ID_NEXT);
        }
        dialogtest::pressAndClose(d, wxID_OK);
    });
    EXPECT_TRUE(o.manager->allExplanations().empty());
    // Emptied so that the single message counted below can only come from the second attempt,
    // which reports instead of opening a dialog.
    shell.notifier.clear();
    EXPECT_EQ(runHook(shell, o, shell.app().hooks().reviewExplanations, {}), 0u);
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "There are no explanations to review.");
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Review Explanations");
}

}  // namespace checkerdialogstest
