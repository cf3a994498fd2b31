// Two docked panes of the project window as the user reaches them: the
// activity code strip (View > Activity Codes, F3) with the shown schedule's
// codes, following the storepoint and the layout; and the loose text editor
// of the network diagram's Draw Text tool, in step with the text drawn,
// clicked or let go, its typing one undoable change.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/cmdproc.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "chart/networkregions.h"
#include "dialogs/loosetextedit.h"
#include "editor/codeselector.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/dockmanager.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace projectpanestest {

using dialogtest::DialogShell;
using dialogtest::Opened;

using dialogtest::findChild;

namespace {

wxWindow& frameOf(ProjectView* view)
{
    return *view->getFrameWindow();
}

ActivityCodeSelector* stripOf(ProjectView* view)
{
    return findChild<ActivityCodeSelector>(view->getFrameWindow());
}

// F3: View > Activity Codes.
void pressF3(ProjectView* view)
{
    dialogtest::sendMenu(frameOf(view), viewcmd::ActivityCodes);
    dialogtest::pump();
}

// The code boxes the strip shows, left to right.
std::vector<wxString> shownBoxes(ActivityCodeSelector& strip, const std::vector<wxString>& names)
{
    std::vector<std::pair<int, wxString>> placed;
    for (const wxString& name : names) {
        const CodeCtrl* box = strip.box(name);
        if (box && box->outerPanel() && box->outerPanel()->IsShown() &&
            box->outerPanel()->GetContainingSizer())
            placed.emplace_back(box->outerPanel()->GetPosition().x, name);
    }
    std::sort(placed.begin(), placed.end());
    std::vector<wxString> shown;
    for (const auto& [x, name] : placed)
        shown.push_back(name);
    return shown;
}

// The strip is as high as the window inside it (a box, or "No codes"),
// which shows whole.
void expectShownWhole(ActivityCodeSelector& strip, wxWindow& inside)
{
    dialogtest::pump();
    EXPECT_GT(inside.GetSize().GetHeight(), 10);
    EXPECT_GE(inside.GetPosition().y, 0);
    EXPECT_LE(inside.GetPosition().y + inside.GetSize().GetHeight(),
              strip.GetClientSize().GetHeight());
}

std::vector<wxString> choicesOf(const CodeCtrl& box)
{
    std::vector<wxString> choices;
    for (unsigned i = 0; i < box.combo()->GetCount(); ++i)
        choices.push_back(box.combo()->GetString(i));
    return choices;
}

bool offers(const CodeCtrl& box, const wxString& value)
{
    return box.combo()->FindString(value, true) != wxNOT_FOUND;
}

}  // namespace

TEST(CodeStrip, F3ShowsTheSampleCodesAndValuesAtTheirHeight)
{
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ASSERT_NE(document, nullptr);
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isPaneShown("acs"));

    pressF3(view);
    ASSERT_TRUE(view->isPaneShown("acs"));
    ActivityCodeSelector* strip = stripOf(view);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->noCodesText(), nullptr);
    // The sample's three codes in the schedule's order; the layout groups
    // by Phase, so only Phase is ticked.
    ASSERT_EQ(shownBoxes(*strip, {"Area", "Phase", "Responsibility"}),
              (std::vector<wxString>{"Phase", "Area", "Responsibility"}));
    const CodeCtrl& phase = *strip->box("Phase");
    const CodeCtrl& area = *strip->box("Area");
    const CodeCtrl& trade = *strip->box("Responsibility");
    EXPECT_EQ(phase.checkBox()->GetLabel(), "Phase");
    EXPECT_TRUE(phase.checkBox()->GetValue());
    EXPECT_FALSE(area.checkBox()->GetValue());
    EXPECT_FALSE(trade.checkBox()->GetValue());
    for (const wxString& value : {"Preconstruction", "Sitework", "Foundations"})
        EXPECT_TRUE(offers(phase, value)) << value;
    for (const wxString& value : {"Whole Building", "Site", "Level 1"})
        EXPECT_TRUE(offers(area, value)) << value;
    for (const wxString& value : {"Owner", "Architect", "Earthworks Subcontractor"})
        EXPECT_TRUE(offers(trade, value)) << value;
    const std::vector<wxString> choices = choicesOf(phase);
    ASSERT_GE(choices.size(), 2u);
    EXPECT_EQ(choices[choices.size() - 2], "<none>");
    EXPECT_EQ(choices.back(), "<unassigned>");

    // The boxes show the values of the activity the user selects.
    const auto selection = view->getSelection();
    selection->clear();
    selection->select(view->activityManager()->findActivity("A1050"));
    view->updateViews(0x1800);
    dialogtest::pump();
    EXPECT_EQ(phase.combo()->GetValue(), "Sitework");
    EXPECT_EQ(area.combo()->GetValue(), "Site");
    EXPECT_EQ(trade.combo()->GetValue(), "Earthworks Subcontractor");

    // The pane stands as high as its boxes.
    expectShownWhole(*strip, *phase.outerPanel());
    expectShownWhole(*strip, *phase.combo());
    EXPECT_GT(dialogtest::screenshot(*strip, "code-strip-sample.png"), 4u);

    // F3 again hides it.
    pressF3(view);
    EXPECT_FALSE(view->isPaneShown("acs"));
    document->Modify(false);
}

TEST(CodeStrip, FollowsTheShownStorepointAndTheActiveLayout)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ProjectData& project = *o.document->getProject();
    pressF3(o.view);
    ActivityCodeSelector* strip = stripOf(o.view);
    ASSERT_NE(strip, nullptr);
    const std::vector<wxString> starter{"Project", "Phase", "Responsibility", "Area/Location"};
    // A new project's starter codes, each with its three values.
    ASSERT_EQ(shownBoxes(*strip, starter), starter);
    EXPECT_EQ(choicesOf(*strip->box("Phase")),
              (std::vector<wxString>{"Value 1", "Value 2", "Value 3", "<none>", "<unassigned>"}));
    expectShownWhole(*strip, *strip->box("Project")->outerPanel());

    // A storepoint of its own without codes: only "No codes", shown whole.
    LayoutData& layout = *project.activeLayout();
    const std::shared_ptr<Storepoint> first = layout.getStorepoint();
    auto blank = std::make_shared<Storepoint>("Blank", &project, project.baseUnit(), true);
    ASSERT_TRUE(project.addStorepoint(blank));
    layout.setTrackNewest(false);
    ASSERT_TRUE(layout.setStorepoint(blank, true));
    dialogtest::pump();
    EXPECT_TRUE(shownBoxes(*strip, starter).empty());
    ASSERT_NE(strip->noCodesText(), nullptr);
    EXPECT_EQ(strip->noCodesText()->GetLabel(), "No codes");
    expectShownWhole(*strip, *strip->noCodesText());

    // Back on the first storepoint its codes return.
    ASSERT_TRUE(layout.setStorepoint(first, true));
    dialogtest::pump();
    EXPECT_EQ(strip->noCodesText(), nullptr);
    EXPECT_EQ(shownBoxes(*strip, starter), starter);

    // Another layout, on the blank storepoint, made the active one.
    auto other = std::make_shared<LayoutData>("Blank layout", &project);
    other->setTrackNewest(false);
    ASSERT_TRUE(project.addLayout(other));
    ASSERT_TRUE(other->setStorepoint(blank, true));
    ASSERT_TRUE(project.setActiveLayout(other));
    dialogtest::pump();
    EXPECT_TRUE(shownBoxes(*strip, starter).empty());
    ASSERT_NE(strip->noCodesText(), nullptr);
    expectShownWhole(*strip, *strip->noCodesText());

    ASSERT_TRUE(project.setActiveLayout(project.findLayout(layout.getName())));
    dialogtest::pump();
    EXPECT_EQ(shownBoxes(*strip, starter), starter);
    o.document->Modify(false);
}

// --- Loose texts ------------------------------------------------------------------------

namespace {

class DrawTextTest : public ::testing::Test {
protected:
    DrawTextTest()
    {
        o = dialogtest::openSchedule(shell);
        dialogtest::addTask(o, "A10", 3, "Survey");
        dialogtest::reschedule(o);
        dialogtest::sendMenu(frameOf(o.view), viewcmd::ShowNetwork);
        dialogtest::sendMenu(frameOf(o.view), cmd::ToolDrawText);
        dialogtest::pump();
        canvas = o.view->getVisualWindow();
        editor = findChild<LooseTextEdit>(o.view->getFrameWindow());
        if (!editor)
            editor = findLooseTextEditor();
    }

    static LooseTextEdit* findLooseTextEditor()
    {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* found = findChild<LooseTextEdit>(top))
                return found;
        return nullptr;
    }

    LayoutData& layout() { return *o.document->getProject()->activeLayout(); }
    wxCommandProcessor& commands() { return *o.document->GetCommandProcessor(); }
    wxString textOf(int id) { return layout().looseText(id).text(); }
    wxString lastCommand()
    {
        const wxCommand* command = commands().GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }
    // A menu command of the project window (Edit > Undo, ...), and the
    // program idle again afterwards.
    void menu(int id)
    {
        dialogtest::sendMenu(frameOf(o.view), id);
        dialogtest::pump();
    }
    bool pressEnter()
    {
        return dialogtest::sendKey(*editor->textControl(), wxEVT_KEY_DOWN, WXK_RETURN);
    }

    // A left click of the mouse on the canvas, at a canvas client point.
    void click(const wxPoint& at)
    {
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            event.SetEventObject(canvas);
            event.SetId(canvas->GetId());
            canvas->GetEventHandler()->ProcessEvent(event);
        }
        dialogtest::pump();
    }

    // The middle of the drawn text box of a loose text, as a client point.
    wxPoint pointOfText(int id)
    {
        canvas->Refresh();
        canvas->Update();
        dialogtest::pump();
        for (const auto& region : canvas->regions().regions()) {
            auto* text = dynamic_cast<const MR_NetworkLooseText*>(region.get());
            if (text && text->looseTextId() == id && !text->flag())
                return canvas->toDevice(static_cast<int>(text->x() + text->width() / 2),
                                        static_cast<int>(text->y() + text->height() / 2));
        }
        ADD_FAILURE() << "no drawn text " << id;
        return wxPoint();
    }

    DialogShell shell;
    Opened o;
    ProjectViewVisualWindow* canvas = nullptr;
    LooseTextEdit* editor = nullptr;
};

}  // namespace

TEST_F(DrawTextTest, TheEditorHoldsTheDrawnTextAndEnterMakesTheTypingOneChange)
{
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(o.view->currentTool(), 2);

    // A click on empty space draws a text and the editor holds it.
    click(wxPoint(520, 260));
    const int drawn = o.view->selectedLooseText();
    ASSERT_NE(drawn, -1);
    EXPECT_EQ(textOf(drawn), "Text");
    EXPECT_TRUE(o.view->isPaneShown("loosetext"));
    EXPECT_EQ(editor->textControl()->GetValue(), "Text");
    EXPECT_EQ(editor->summaryControl()->GetValue(), "Georgia - 12 point");
    EXPECT_EQ(commands().GetCurrentCommand()->GetName(), "Insert text");
    o.document->Modify(false);

    // Typing goes onto the diagram; Enter accepts it as one change.
    editor->textControl()->SetValue("Site office");
    EXPECT_EQ(textOf(drawn), "Site office");
    EXPECT_GT(dialogtest::screenshot(*editor, "loose-text-pane.png"), 4u);
    EXPECT_TRUE(dialogtest::sendKey(*editor->textControl(), wxEVT_KEY_DOWN, WXK_RETURN));
    EXPECT_FALSE(o.view->isPaneShown("loosetext"));
    EXPECT_EQ(textOf(drawn), "Site office");
    ASSERT_EQ(commands().GetCurrentCommand()->GetName(), "Change text");
    EXPECT_TRUE(o.document->IsModified());

    // One undo takes the typing back, and only the typing.
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(textOf(drawn), "Text");
    EXPECT_EQ(commands().GetCurrentCommand()->GetName(), "Insert text");
    ASSERT_TRUE(commands().Redo());
    EXPECT_EQ(textOf(drawn), "Site office");

    // Clicking it again loads it; moving on leaves no step of its own.
    click(pointOfText(drawn));
    EXPECT_EQ(o.view->selectedLooseText(), drawn);
    EXPECT_EQ(editor->textControl()->GetValue(), "Site office");
    EXPECT_EQ(commands().GetCurrentCommand()->GetName(), "Change text");
}

TEST_F(DrawTextTest, TheEditorFollowsTheTextClickedAndLetsGoOnDeselection)
{
    ASSERT_NE(editor, nullptr);
    click(wxPoint(520, 260));
    const int gate = o.view->selectedLooseText();
    editor->textControl()->SetValue("Gate");
    click(wxPoint(760, 420));
    const int yard = o.view->selectedLooseText();
    ASSERT_NE(yard, gate);
    // Drawing the second text made the first one's typing a change of its
    // own, before the second was inserted.
    EXPECT_EQ(editor->textControl()->GetValue(), "Text");
    EXPECT_EQ(textOf(gate), "Gate");
    editor->textControl()->SetValue("Yard");

    // A click on the first text loads it; the second's typing is a step.
    click(pointOfText(gate));
    EXPECT_EQ(o.view->selectedLooseText(), gate);
    EXPECT_EQ(editor->textControl()->GetValue(), "Gate");
    ASSERT_EQ(commands().GetCurrentCommand()->GetName(), "Change text");
    editor->textControl()->SetValue("Main gate");

    // Choosing the Edit tool lets go of the text: the editor empties and
    // the typing is one change.
    dialogtest::sendMenu(frameOf(o.view), cmd::ToolEdit);
    dialogtest::pump();
    EXPECT_EQ(o.view->selectedLooseText(), -1);
    EXPECT_EQ(editor->textControl()->GetValue(), "");
    EXPECT_EQ(textOf(gate), "Main gate");
    ASSERT_EQ(commands().GetCurrentCommand()->GetName(), "Change text");

    // Undo, step by step: "Main gate", "Yard", the second text, "Gate".
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(textOf(gate), "Gate");
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(textOf(yard), "Text");
    ASSERT_TRUE(commands().Undo());
    EXPECT_FALSE(layout().hasLooseText(yard));
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(textOf(gate), "Text");
    // Typing with no text held changes nothing.
    editor->textControl()->SetValue("stray");
    EXPECT_EQ(textOf(gate), "Text");
}

TEST_F(DrawTextTest, ClosingThePaneAcceptsTheTypingAndGivesTheKeyboardBack)
{
    ASSERT_NE(editor, nullptr);
    click(wxPoint(520, 260));
    const int drawn = o.view->selectedLooseText();
    editor->textControl()->SetValue("Crane pad");
    editor->textControl()->SetFocus();
    dialogtest::pump();
    if (wxWindow::FindFocus() != editor->textControl())
        GTEST_SKIP() << "the display gives no keyboard focus";
    // The user closes the floating pane's window.
    wxAuiPaneInfo& pane = o.view->getDockManager()->GetPane("loosetext");
    ASSERT_TRUE(pane.IsOk());
    ASSERT_NE(pane.frame, nullptr);
    pane.frame->Close();
    dialogtest::pump();
    EXPECT_FALSE(o.view->isPaneShown("loosetext"));
    EXPECT_EQ(textOf(drawn), "Crane pad");
    ASSERT_EQ(commands().GetCurrentCommand()->GetName(), "Change text");
    // The keyboard is in the main frame, no longer in the hidden field.
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus == editor || editor->IsDescendant(focus));
    wxWindow* main = shell.app().mainFrame();
    EXPECT_TRUE(focus == main || main->IsDescendant(focus));
}

// Undo and Redo change the current text without the editor being asked to
// load it; the editor follows all the same, so that what is typed reaches
// the text it shows, as one change on Enter.
TEST_F(DrawTextTest, TheEditorFollowsUndoAndRedoOfAnInsertedText)
{
    ASSERT_NE(editor, nullptr);
    click(wxPoint(520, 260));
    const int gate = o.view->selectedLooseText();
    editor->textControl()->SetValue("Gate");
    click(wxPoint(760, 420));
    const int yard = o.view->selectedLooseText();
    ASSERT_NE(yard, gate);
    ASSERT_EQ(editor->textControl()->GetValue(), "Text");

    // Edit > Undo takes the new text away: no text is current, the pane is
    // hidden, and the editor holds nothing to type into.
    menu(wxID_UNDO);
    EXPECT_FALSE(layout().hasLooseText(yard));
    EXPECT_EQ(o.view->selectedLooseText(), -1);
    EXPECT_FALSE(o.view->isPaneShown("loosetext"));
    EXPECT_EQ(editor->textControl()->GetValue(), "");
    EXPECT_FALSE(editor->textControl()->IsEnabled());

    // With the first text open in the editor, Edit > Redo brings the new
    // text back as the current one: the editor shows it, and typing goes
    // into it, not into the text shown before.
    click(pointOfText(gate));
    ASSERT_EQ(editor->textControl()->GetValue(), "Gate");
    menu(wxID_REDO);
    const int redone = o.view->selectedLooseText();
    ASSERT_NE(redone, -1);
    ASSERT_NE(redone, gate);
    EXPECT_EQ(lastCommand(), "Insert text");
    EXPECT_TRUE(o.view->isPaneShown("loosetext"));
    EXPECT_EQ(editor->textControl()->GetValue(), "Text");
    EXPECT_TRUE(editor->textControl()->IsEnabled());
    editor->textControl()->SetValue("Yard");
    EXPECT_EQ(textOf(redone), "Yard");
    EXPECT_EQ(textOf(gate), "Gate");
    EXPECT_TRUE(pressEnter());
    EXPECT_EQ(lastCommand(), "Change text");
    menu(wxID_UNDO);
    EXPECT_EQ(textOf(redone), "Text");
    EXPECT_EQ(textOf(gate), "Gate");
}

TEST_F(DrawTextTest, TheEditorFollowsUndoAndRedoOfADeletedText)
{
    ASSERT_NE(editor, nullptr);
    click(wxPoint(520, 260));
    const int drawn = o.view->selectedLooseText();
    editor->textControl()->SetValue("Gate");
    EXPECT_TRUE(pressEnter());
    click(pointOfText(drawn));
    ASSERT_TRUE(o.view->isPaneShown("loosetext"));

    // The pane's Delete: the pane stays, empty, and takes no typing.
    qvtest::pressButton(*editor, LooseTextEdit::ID_DELETE);
    dialogtest::pump();
    EXPECT_FALSE(layout().hasLooseText(drawn));
    EXPECT_TRUE(o.view->isPaneShown("loosetext"));
    EXPECT_EQ(editor->textControl()->GetValue(), "");
    EXPECT_FALSE(editor->textControl()->IsEnabled());

    // Edit > Undo brings the text back as the current one, into the pane.
    menu(wxID_UNDO);
    ASSERT_TRUE(layout().hasLooseText(drawn));
    EXPECT_EQ(o.view->selectedLooseText(), drawn);
    EXPECT_EQ(editor->textControl()->GetValue(), "Gate");
    ASSERT_TRUE(editor->textControl()->IsEnabled());
    EXPECT_GT(dialogtest::screenshot(*editor, "loose-text-pane-after-undo.png"), 4u);

    // Edit > Redo deletes it again: the pane lets go of it.
    menu(wxID_REDO);
    EXPECT_FALSE(layout().hasLooseText(drawn));
    EXPECT_EQ(editor->textControl()->GetValue(), "");
    EXPECT_FALSE(editor->textControl()->IsEnabled());

    // Undone once more, typing reaches it and Enter makes one change of it.
    menu(wxID_UNDO);
    ASSERT_EQ(o.view->selectedLooseText(), drawn);
    editor->textControl()->SetValue("Main gate");
    EXPECT_EQ(textOf(drawn), "Main gate");
    EXPECT_TRUE(pressEnter());
    EXPECT_EQ(lastCommand(), "Change text");

    // An undo of the typing while the pane shows the text: the pane shows
    // the text as it is again, and more typing starts from there.
    click(pointOfText(drawn));
    ASSERT_EQ(editor->textControl()->GetValue(), "Main gate");
    menu(wxID_UNDO);
    EXPECT_EQ(textOf(drawn), "Gate");
    EXPECT_EQ(editor->textControl()->GetValue(), "Gate");
    editor->textControl()->AppendText(" house");
    EXPECT_EQ(textOf(drawn), "Gate house");
}

}  // namespace projectpanestest
