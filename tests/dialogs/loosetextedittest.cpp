// The loose text editor pane of a project window: loading the view's
// current loose text, typing into the layout at once, one undoable change
// when the editor moves on, Enter, the font summary, and Delete.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/fontbutton.h"
#include "app/projectdocument.h"
#include "dialogs/loosetextedit.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace loosetextedittest {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

LooseTextEdit* findEditor(wxWindow* window)
{
    if (auto* editor = dynamic_cast<LooseTextEdit*>(window))
        return editor;
    for (wxWindow* child : window->GetChildren())
        if (LooseTextEdit* found = findEditor(child))
            return found;
    return nullptr;
}

LooseTextEdit* editorOf()
{
    for (wxWindow* top : wxTopLevelWindows)
        if (LooseTextEdit* found = findEditor(top))
            return found;
    return nullptr;
}

LooseText georgia(const wxString& words)
{
    FontDescription font;
    font.face = "Georgia";
    font.points = 12;
    return LooseText(words, boost::posix_time::ptime(dialogtest::kToday), 1, font);
}

class LooseTextEditTest : public ::testing::Test {
protected:
    LooseTextEditTest()
    {
        o = dialogtest::openSchedule(shell);
        layout = o.document->getProject()->activeLayout();
        first = layout->addLooseText(georgia("Pour"));
        second = layout->addLooseText(georgia("Cure"));
        layout->setModified(false);
        editor = editorOf();
    }

    void show(int id)
    {
        o.view->setSelectedLooseText(id);
        o.view->showLooseTextEditor(true);
        dialogtest::pump();
    }

    wxCommandProcessor& commands() { return *o.document->GetCommandProcessor(); }

    DialogShell shell;
    Opened o;
    LayoutData* layout = nullptr;
    int first = -1;
    int second = -1;
    LooseTextEdit* editor = nullptr;
};

}  // namespace

TEST_F(LooseTextEditTest, TypingGoesIntoTheLayoutAndBecomesOneChangeOnMovingOn)
{
    ASSERT_NE(editor, nullptr);
    // No current text: empty fields, and typing changes nothing.
    EXPECT_EQ(editor->textControl()->GetValue(), "");
    editor->textControl()->SetValue("stray");
    EXPECT_EQ(layout->looseText(first).text(), "Pour");

    show(first);
    EXPECT_TRUE(o.view->isPaneShown("loosetext"));
    EXPECT_EQ(editor->textControl()->GetValue(), "Pour");
    EXPECT_EQ(editor->summaryControl()->GetValue(), "Georgia - 12 point");
    editor->textControl()->SetValue("Pour s");
    editor->textControl()->AppendText("la");
    editor->textControl()->AppendText("b");
    // The diagram follows at once; no undo step yet.
    EXPECT_EQ(layout->looseText(first).text(), "Pour slab");
    EXPECT_FALSE(commands().CanUndo());
    EXPECT_GT(dialogtest::screenshot(*editor, "loose-text-editor.png"), 4u);

    show(second);
    EXPECT_EQ(editor->textControl()->GetValue(), "Cure");
    ASSERT_TRUE(commands().CanUndo());
    EXPECT_EQ(commands().GetCurrentCommand()->GetName(), "Change text");
    EXPECT_TRUE(o.document->IsModified());
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(layout->looseText(first).text(), "Pour");
    EXPECT_FALSE(commands().CanUndo());

    // Looking at a text and moving on adds nothing.
    show(first);
    show(-1);
    EXPECT_FALSE(commands().CanUndo());
    EXPECT_EQ(editor->textControl()->GetValue(), "");
}

// The mended fault: an empty text is shown empty and stays so.
TEST_F(LooseTextEditTest, AnEmptyTextStaysEmpty)
{
    const int empty = layout->addLooseText(georgia(""));
    show(empty);
    EXPECT_EQ(editor->textControl()->GetValue(), "");
    show(first);
    EXPECT_EQ(layout->looseText(empty).text(), "");
    EXPECT_FALSE(commands().CanUndo());
}

// Enter accepts the typing at once, as one change, and hides the pane;
// Shift+Enter and Ctrl+Enter are left to the field, which breaks the line.
TEST_F(LooseTextEditTest, EnterHidesThePaneAndShiftEnterBreaksTheLine)
{
    show(first);
    wxTextCtrl& text = *editor->textControl();
    EXPECT_FALSE(dialogtest::sendKey(text, wxEVT_KEY_DOWN, WXK_RETURN, true, false));
    EXPECT_FALSE(dialogtest::sendKey(text, wxEVT_KEY_DOWN, WXK_RETURN, false, true));
    EXPECT_TRUE(o.view->isPaneShown("loosetext"));
    text.SetValue("Pour\nslab");
    EXPECT_TRUE(dialogtest::sendKey(text, wxEVT_KEY_DOWN, WXK_RETURN));
    EXPECT_FALSE(o.view->isPaneShown("loosetext"));
    ASSERT_TRUE(commands().CanUndo());
    EXPECT_EQ(commands().GetCurrentCommand()->GetName(), "Change text");
    EXPECT_EQ(layout->looseText(first).text(), "Pour\nslab");
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(layout->looseText(first).text(), "Pour");
    EXPECT_FALSE(commands().CanUndo());
}

TEST_F(LooseTextEditTest, FontAndColourFromTheFontDialog)
{
    show(first);
    FontDescription bold = georgia("").font;
    bold.weight = FontWeight::Bold;
    bold.underline = true;
    EXPECT_EQ(LooseTextEdit::fontSummary(bold), "Georgia - 12 point - Underlined - Bold");
    bold.style = FontStyle::Italic;
    EXPECT_EQ(LooseTextEdit::fontSummary(bold), "Georgia - 12 point - Underlined - Bold - Italic");
    // As after the dialog's OK: the layout takes both at once.
    editor->takeFont(bold, *wxRED);
    EXPECT_EQ(layout->looseText(first).font, bold);
    EXPECT_EQ(layout->looseText(first).colour(), *wxRED);
    EXPECT_EQ(editor->summaryControl()->GetValue(),
              "Georgia - 12 point - Underlined - Bold - Italic");
    EXPECT_EQ(editor->summaryControl()->GetForegroundColour(), *wxRED);
    show(second);
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(layout->looseText(first).font, georgia("").font);
}

TEST_F(LooseTextEditTest, DeleteIsUndoable)
{
    show(first);
    editor->textControl()->SetValue("Pour slab");
    qvtest::pressButton(*editor, LooseTextEdit::ID_DELETE);
    EXPECT_FALSE(layout->hasLooseText(first));
    EXPECT_EQ(o.view->selectedLooseText(), -1);
    EXPECT_EQ(editor->textControl()->GetValue(), "");
    // The pane stays open.
    EXPECT_TRUE(o.view->isPaneShown("loosetext"));
    EXPECT_EQ(commands().GetCurrentCommand()->GetName(), "Delete text");
    ASSERT_TRUE(commands().Undo());
    ASSERT_TRUE(layout->hasLooseText(first));
    EXPECT_EQ(layout->looseText(first).text(), "Pour slab");
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(layout->looseText(first).text(), "Pour");
}

}  // namespace loosetextedittest
