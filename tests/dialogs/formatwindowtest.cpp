// One OK of the Format window over several pages: one undoable change of
// the whole format, undone and redone whole, leaving alone what was edited
// since outside the window; Cancel after edits on several
// pages; an undo after the layout it was made in has gone.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/spinctrl.h>

#include "app/projectdocument.h"
#include "dialogs/formatcritical.h"
#include "dialogs/formatdatedlg.h"
#include "dialogs/formatrows.h"
#include "dialogs/optionswindow.h"
#include "dialogs/sightlinespanel.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"

namespace formatwindowtest {

using formattest::FormatFixture;

namespace {

// Edits on four pages.
void editSeveralPages(OptionsWindow& window)
{
    auto& rows = *dynamic_cast<FormatRows*>(window.page(OptionsWindow::Rows));
    formattest::spin(*rows.sizeControl(), 25);
    auto& dates = *dynamic_cast<FormatDateDlg*>(window.page(OptionsWindow::Dates));
    formattest::check(*dates.fullYearBox(), true);
    auto& critical = *dynamic_cast<FormatCritical*>(window.page(OptionsWindow::Critical));
    formattest::check(*critical.endpointsBox(), false);
    auto& lines = *dynamic_cast<SightlinesPanel*>(window.page(OptionsWindow::Sightlines));
    formattest::check(*lines.row(SightlinesPanel::Today).shown, true);
}

class FormatWindow : public FormatFixture {};

}  // namespace

TEST_F(FormatWindow, OneOkOverSeveralPagesIsOneChange)
{
    const LayoutFormat before = format();
    runFormat(OptionsWindow::Rows, [](OptionsWindow& window) {
        editSeveralPages(window);
        qvtest::pressButton(window, wxID_OK);
    });
    const LayoutFormat after = format();
    EXPECT_EQ(after.customRowSize, 25);
    EXPECT_TRUE(after.dateFormat.fullYear());
    EXPECT_FALSE(after.criticality.endpoints);
    EXPECT_TRUE(after.sightLines.todayShown);
    EXPECT_EQ(commandCount(), 1u);
    EXPECT_EQ(lastCommandName(), "Format");

    undo();
    EXPECT_EQ(format(), before);
    redo();
    EXPECT_EQ(format(), after);
}

TEST_F(FormatWindow, UndoAndRedoOfEachStepLeaveTheOthersAlone)
{
    const LayoutFormat before = format();
    runFormat(OptionsWindow::Rows, [](OptionsWindow& window) {
        editSeveralPages(window);
        qvtest::pressButton(window, wxID_OK);
    });
    const LayoutFormat after = format();

    // Then, outside the Format window: the first column widened and moved
    // in the header, the first code's tick changed in the code strip: a
    // step each.
    widenFirstColumn(30);
    moveFirstColumnRight();
    const CodeOption code = layout().codeOptions().at(0);
    clickStripBox(code.codeName(), !code.isShown());
    const LayoutFormat edited = format();
    ASSERT_NE(edited.table, after.table);
    ASSERT_NE(edited.codeOptions, after.codeOptions);
    EXPECT_EQ(commandCount(), 4u);

    // The strip's step undone takes back its tick alone, in the layout and
    // in the strip; then the header's steps, then the OK's: each takes
    // back what it changed and nothing else; so does Redo.
    undo();
    LayoutFormat tickUndone = edited;
    tickUndone.codeOptions = after.codeOptions;
    EXPECT_EQ(format(), tickUndone);
    EXPECT_EQ(stripBox(code.codeName())->GetValue(), code.isShown());
    undo();
    undo();
    EXPECT_EQ(format(), after);
    undo();
    EXPECT_EQ(format(), before);
    redo();
    EXPECT_EQ(format(), after);
    redo();
    redo();
    redo();
    EXPECT_EQ(format(), edited);
    EXPECT_EQ(stripBox(code.codeName())->GetValue(), !code.isShown());
}

TEST_F(FormatWindow, CancelAfterEditsOnSeveralPagesChangesNothing)
{
    const LayoutFormat before = format();
    layout().setModified(false);
    runFormat(OptionsWindow::Dates, [](OptionsWindow& window) {
        editSeveralPages(window);
        qvtest::pressButton(window, wxID_CANCEL);
    });
    EXPECT_EQ(format(), before);
    EXPECT_FALSE(layout().isModified());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(commandCount(), 0u);
}

TEST_F(FormatWindow, AnUndoAfterItsLayoutIsGoneRefuses)
{
    ProjectData& project = *document->getProject();
    const std::shared_ptr<LayoutData> first = project.getActiveLayout();
    {
        auto other = first->duplicate("Other");
        ASSERT_TRUE(project.addLayout(other));
        ASSERT_TRUE(project.setActiveLayout(other));
    }
    runFormat(OptionsWindow::Rows, [](OptionsWindow& window) {
        auto& rows = *dynamic_cast<FormatRows*>(window.page(OptionsWindow::Rows));
        formattest::spin(*rows.sizeControl(), 40);
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(project.activeLayout()->customRowSize(), 40);
    EXPECT_EQ(first->customRowSize(), 18);
    ASSERT_TRUE(project.setActiveLayout(first));
    ASSERT_TRUE(project.removeLayout(project.findLayout("Other")));
    dialogtest::pump();

    EXPECT_FALSE(document->GetCommandProcessor()->Undo());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "The layout this format was changed in no longer exists.");
    EXPECT_EQ(first->customRowSize(), 18);
}

}  // namespace formatwindowtest
