// Changes held back by typing a pane refuses: each way into the project
// goes on only once what it changes is stored, or shows again what is
// stored, and the user hears the reason once. The Text Editor's typing
// with an activity identifier the editor refuses, the editor's Enter and
// On Schedule with an amount of the assignments that is no number, a tick
// of the code strip with typing the editor refuses, and a drag from one
// activity's finish to another's start with typing the editor applies on
// the way.
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/quorviaapp.h"
#include "chart/activityregions.h"
#include "chart/mouseregions.h"
#include "chart/networkregions.h"
#include "dialogs/loosetextedit.h"
#include "editor/codeselector.h"
#include "editor/editactivity.h"
#include "editor/keyboardfocus.h"
#include "gatefixture.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "mousefixture.h"
#include "project/projectdata.h"
#include "resource/assignresources.h"
#include "resource/fixedfieldctrl.h"
#include "view/directvisualtextctrl.h"
#include "view/dockmanager.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"
#include "widgets/fieldlistctrl.h"

namespace heldbacktest {

using namespace focustest;

namespace {

// The editor's buttons shown while it lives, as Activity Editor Options
// shows them.
class EditorButtons {
public:
    explicit EditorButtons(QuorviaApp& app) : app_(app)
    {
        app_.setSetting("editor.buttons.visible", true);
    }
    ~EditorButtons() { app_.setSetting("editor.buttons.visible", false); }

private:
    QuorviaApp& app_;
};

class HeldBack : public GateTest {
protected:
    ProjectDocument& document() { return *dynamic_cast<ProjectDocument*>(view->GetDocument()); }
    wxCommandProcessor& history() { return *view->GetDocument()->GetCommandProcessor(); }
    LayoutData& layout() { return *view->activeLayout(); }

    wxString lastStep()
    {
        const wxCommand* current = history().GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }

    // An identifier another activity than `id` has.
    std::string takenBesides(const wxString& id)
    {
        for (const Activity* a : rows(*view))
            if (a->getId() != id)
                return a->getId().ToStdString();
        return "";
    }

    // The point of the canvas where a press on activity `id` lands on its
    // `part`: a bar's handle in the bar chart, a node's connector in the
    // network; none when the last paint drew no such part.
    std::optional<wxPoint> partOf(const wxString& id, int part)
    {
        ProjectViewVisualWindow& canvas = *view->getVisualWindow();
        for (const auto& region : canvas.regions().regions()) {
            if (region->kind() == MouseRegion::BarchartActivity) {
                const auto& bar = static_cast<const MR_BarchartActivity&>(*region);
                if (bar.activity() && bar.activity()->getId() == id)
                    return part == MR_BarchartActivity::StartHandle
                               ? pvtest::startHandleOf(canvas, id)
                               : pvtest::finishHandleOf(canvas, id);
            } else if (region->kind() == MouseRegion::NetworkActivity) {
                const auto& node = static_cast<const MR_NetworkActivity&>(*region);
                if (!node.activity() || node.activity()->getId() != id || !node.part(part))
                    continue;
                const auto& box = static_cast<const MR_Rectangle&>(*node.part(part));
                return canvas.toDevice(static_cast<int>(box.x() + box.width() / 2),
                                       static_cast<int>(box.y() + box.height() / 2));
            }
        }
        return std::nullopt;
    }

    LooseTextEdit* textEditor()
    {
        wxWindow* pane = view->getDockManager()->GetPane("loosetext").window;
        return dynamic_cast<LooseTextEdit*>(pane);
    }
};

}  // namespace

// Insert > Text, "World" typed into the Text Editor, then another
// activity's identifier typed into the activity editor and Ctrl+S: the
// refusal is told once and nothing is saved, but the text is one step of
// the history; with the identifier dropped (Escape) the project still
// counts as changed, and Ctrl+Z then Ctrl+Y bring "World" back.
TEST_F(HeldBack, TheTextEditorsTypingIsKeptWhileTheEditorRefusesItsId)
{
    showView(1);
    const wxString id = rows(*view).at(2)->getId();
    qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, id));
    ASSERT_TRUE(qvtest::waitUntil([&] {
        const Activity* a = focusedActivity(*view);
        return a && a->getId() == id;
    }));
    menu(*view, viewcmd::InsertText);
    const std::optional<wxPoint> empty = emptyPlace();
    ASSERT_TRUE(empty) << "no empty place on the canvas";
    qvtest::clickAt(*view->getVisualWindow(), *empty);
    ASSERT_TRUE(qvtest::waitUntil([&] { return view->selectedLooseText() != -1; }))
        << "the click drew no text";
    const int text = view->selectedLooseText();
    LooseTextEdit* texts = textEditor();
    ASSERT_NE(texts, nullptr);
    ASSERT_TRUE(qvtest::waitUntil(
        [&] { return texts->IsShownOnScreen() && texts->textControl()->IsEnabled(); }));
    // Saved as it is, the project holds nothing unsaved but what is typed
    // next.
    ASSERT_TRUE(document().Save());
    ASSERT_FALSE(document().IsModified());
    // The new text's editor takes the keys, its text selected: typing
    // replaces it.
    EXPECT_KEYS_IN(*view, texts->textControl());
    qvtest::typeText("World");
    qvtest::waitForQuiet();
    ASSERT_EQ(layout().looseText(text).text(), "World") << qvtest::describeFocus();
    // Drawing the text left the activity chosen: its editor is open.
    ASSERT_NE(focusedActivity(*view), nullptr);
    ASSERT_EQ(focusedActivity(*view)->getId(), id);

    typeInto(*editor().textControl(EditorText::Id), takenBesides(id));
    const std::size_t told = answers.count();
    qvtest::pressKey('S', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }));
    qvtest::waitForQuiet();
    EXPECT_EQ(answers.count(), told + 1) << "told more than once:\n" << answers.since(told);
    EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
    EXPECT_EQ(lastStep(), "Change text");
    EXPECT_TRUE(document().IsModified());

    // The identifier dropped, the text is still a change to save.
    qvtest::pressKey(WXK_ESCAPE);
    qvtest::waitForQuiet();
    EXPECT_FALSE(editor().hasPendingChanges());
    EXPECT_TRUE(document().IsModified());
    EXPECT_TRUE(qvtest::waitUntil([&] { return main->toolbar()->GetToolEnabled(wxID_SAVE); }, 3000))
        << "Save is greyed with the text unsaved";

    focusActivities(*view);
    qvtest::pressKey('Z', wxMOD_CONTROL);
    qvtest::waitForQuiet();
    qvtest::pressKey('Y', wxMOD_CONTROL);
    qvtest::waitForQuiet();
    ASSERT_TRUE(layout().hasLooseText(text));
    EXPECT_EQ(layout().looseText(text).text(), "World");
    EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
}

// An amount of the Resource Assignments that is no number and a new
// Original Duration, then the editor's Enter, or its On Schedule: nothing
// is stored, the reason is told once, the typing stays and the keys go to
// the amount to mend.
TEST_F(HeldBack, EnterAndOnScheduleWaitForAnAmountThatIsNoNumber)
{
    EditorButtons shownButtons(shell->app());
    showView(0);
    showPanes({"resources"});
    wxString id;
    for (const Activity* a : rows(*view))
        if (id.empty() && a->getType() == Activity::Task && !a->isFinished() &&
            !schedule().resourceLibrary().assignmentsOfActivity(a).empty())
            id = a->getId();
    ASSERT_FALSE(id.empty()) << "no task with an assignment";
    const Activity* activity = schedule().findActivity(id);
    clickRowOf(id);
    ASSERT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view) == activity; }));
    auto* pane =
        dynamic_cast<AssignResources*>(view->getDockManager()->GetPane("resources").window);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(qvtest::waitUntil([&] { return pane->list()->getRowCount() > 0; }));
    const schedule::BaseSpan duration = activity->duration();
    const std::string newDuration = std::to_string(duration.count + 3);

    struct Button {
        const char* name;
        wxButton* button;
    };
    const Button buttons[] = {{"Enter", editor().enterButton()},
                              {"On Schedule", editor().onScheduleButton()}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        // The rows are made anew with each reload: the amount is found again.
        FixedFieldCtrl* locked =
            pane->totalField(0)->isLocked() ? pane->totalField(0) : pane->dailyField(0);
        wxTextCtrl& amount = *locked->text();
        typeInto(amount, "3q");
        wxTextCtrl& typed = *editor().textControl(EditorText::OriginalDuration);
        typeInto(typed, newDuration);
        ASSERT_TRUE(b.button->IsShownOnScreen() && b.button->IsEnabled())
            << "the button is not there to press";
        const wxCommand* mark = history().GetCurrentCommand();
        const std::size_t told = answers.count();
        clickMiddle(*b.button);
        ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
            << "nothing was said";
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
        EXPECT_TRUE(answers.saidSince(told, "is not a number")) << answers.since(told);
        EXPECT_EQ(history().GetCurrentCommand(), mark) << "stored: " << lastStep();
        EXPECT_EQ(schedule().findActivity(id)->duration(), duration);
        EXPECT_EQ(amount.GetValue(), "3q");
        EXPECT_EQ(typed.GetValue(), newDuration);
        EXPECT_TRUE(editor().hasPendingChanges());
        EXPECT_KEYS_IN(*view, &amount);
        view->dropTyping();
        qvtest::waitForQuiet();
    }
}

// A box of the code strip ticked (or unticked) while the editor refuses an
// identifier: the tick is not stored and the box shows the layout again;
// the next box clicked, the typing dropped, stores its own tick only.
TEST_F(HeldBack, ATickTheEditorHoldsBackIsNotStoredLater)
{
    showView(0);
    showPanes({"acs"});
    chooseRow(2);
    const wxString id = focusedActivity(*view)->getId();
    auto* strip =
        dynamic_cast<ActivityCodeSelector*>(view->getDockManager()->GetPane("acs").window);
    ASSERT_NE(strip, nullptr);
    // The shown state of each code, as the layout keeps it.
    const auto shown = [&] {
        std::map<wxString, bool> each;
        for (const CodeOption& option : layout().codeOptions())
            each.emplace(option.codeName(), option.isShown());
        return each;
    };
    // By name: a tick stored builds the strip again, with new boxes.
    std::vector<wxString> names;
    for (const auto& [name, isShown] : shown())
        if (const CodeCtrl* box = strip->box(name); box && box->checkBox())
            names.push_back(name);
    ASSERT_GE(names.size(), 2u) << "the strip has fewer than two codes";
    const auto boxOf = [&](const wxString& name) -> wxCheckBox& {
        return *strip->box(name)->checkBox();
    };
    const std::map<wxString, bool> before = shown();
    const wxString first = names[0];
    const wxString second = names[1];
    const bool firstTicked = boxOf(first).GetValue();

    typeInto(*editor().textControl(EditorText::Id), takenBesides(id));
    const std::size_t told = answers.count();
    ASSERT_TRUE(qvtest::waitUntil([&] { return boxOf(first).IsShownOnScreen(); }));
    clickMiddle(boxOf(first));
    ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }));
    qvtest::waitForQuiet();
    EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
    EXPECT_EQ(boxOf(first).GetValue(), firstTicked) << "the box shows a tick that was not stored";
    EXPECT_EQ(shown(), before);

    qvtest::pressKey(WXK_ESCAPE);
    qvtest::waitForQuiet();
    ASSERT_FALSE(editor().hasPendingChanges());
    const bool secondTicked = boxOf(second).GetValue();
    clickMiddle(boxOf(second));
    ASSERT_TRUE(qvtest::waitUntil([&] { return boxOf(second).GetValue() != secondTicked; }));
    qvtest::waitForQuiet();
    std::map<wxString, bool> expected = before;
    expected[second] = !secondTicked;
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(boxOf(first).GetValue(), firstTicked);
}

// A new description typed into the editor, then a drag from one activity's
// finish to another's start, in the bar chart (bar ends) and in the
// network (node connectors): the description is stored first, then the
// finish-to-start relationship, each as a step of its own, and nothing is
// said.
TEST_F(HeldBack, ADragOverTypingMakesItsLinkAfterStoringTheTyping)
{
    const struct {
        const char* name;
        int view;
        int finish;
        int start;
    } drags[] = {
        {"bar chart", 0, MR_BarchartActivity::FinishHandle, MR_BarchartActivity::StartHandle},
        {"network", 1, MR_NetworkActivity::FinishHandle, MR_NetworkActivity::StartHandle},
    };
    int n = 0;
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        showView(drag.view);
        const std::vector<const Activity*> shown = rows(*view);
        const Activity* from = nullptr;
        for (std::size_t i = 2 + 6 * n; i < shown.size() && !from; ++i)
            if (shown[i]->getType() == Activity::Task)
                from = shown[i];
        ++n;
        ASSERT_NE(from, nullptr);
        const wxString fromId = from->getId();
        if (drag.view == 1)
            qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, fromId));
        else
            qvtest::clickAt(*view->getVisualWindow(), barOf(*view, fromId));
        ASSERT_TRUE(qvtest::waitUntil([&] {
            const Activity* a = focusedActivity(*view);
            return a && a->getId() == fromId;
        }));
        ProjectViewVisualWindow& canvas = *view->getVisualWindow();
        pvtest::paint(canvas);
        const std::optional<wxPoint> start = partOf(fromId, drag.finish);
        ASSERT_TRUE(start);
        // A task in sight on another row or line that the first does not
        // drive yet: released on its start, the drag links the two.
        wxString toId;
        wxPoint end;
        const wxSize client = canvas.GetClientSize();
        // The activities that lead to the first: a link to one would close
        // a loop.
        std::set<const Activity*> before{from};
        for (std::vector<const Activity*> open{from}; !open.empty();) {
            const Activity* a = open.back();
            open.pop_back();
            for (const Relationship& r : a->predecessors())
                if (before.insert(r.getPredecessor()).second)
                    open.push_back(r.getPredecessor());
        }
        for (const Activity* a : shown) {
            bool related = before.count(a) || a->getType() != Activity::Task;
            for (const Relationship& r : from->successors())
                related = related || r.getSuccessor() == a;
            const std::optional<wxPoint> at =
                related ? std::nullopt : partOf(a->getId(), drag.start);
            if (toId.empty() && at && at->x > 20 && at->x < client.x - 20 && at->y > 20 &&
                at->y < client.y - 20 && std::abs(at->y - start->y) >= 20) {
                toId = a->getId();
                end = *at;
            }
        }
        ASSERT_FALSE(toId.empty()) << "no unrelated task in sight";
        const std::string description = std::string("Dragged in the ") + drag.name;
        typeInto(*editor().textControl(EditorText::Description), description);
        const std::size_t told = answers.count();
        const std::size_t steps = history().GetCommands().GetCount();
        qvtest::moveTo(canvas, *start);
        qvtest::waitForQuiet();
        qvtest::pressButton(1);
        for (int step = 1; step <= 5; ++step)
            qvtest::moveTo(canvas, *start + (end - *start) * step / 5);
        qvtest::waitForQuiet();
        qvtest::releaseButton(1);
        qvtest::waitForQuiet();

        const Activity* stored = schedule().findActivity(fromId);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getDescription(), description);
        bool linked = false;
        for (const Relationship& r : stored->successors())
            linked = linked || (r.getSuccessor()->getId() == toId &&
                                r.getType() == Relationship::FinishToStart);
        EXPECT_TRUE(linked) << "no link from " << fromId << " to " << toId;
        ASSERT_EQ(history().GetCommands().GetCount(), steps + 2);
        const wxList& done = history().GetCommands();
        EXPECT_EQ(static_cast<wxCommand*>(done.Item(steps)->GetData())->GetName(),
                  "Activity Change");
        EXPECT_EQ(lastStep(), "New Relationship(s)");
        EXPECT_EQ(answers.count(), told) << answers.since(told);
    }
}

}  // namespace heldbacktest

namespace heldbacktest {

// Another activity's identifier typed into the editor, then, the keys on
// the network, a description typed over the chosen node and Return: the
// refusal is told once, the field stays open on the node with its text
// (nothing dropped), and once the identifier is dropped Return in the
// field stores it.
TEST_F(HeldBack, ANodesFieldWaitsForTypingTheEditorRefuses)
{
    showView(1);
    const wxString id = rows(*view).at(3)->getId();
    qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, id));
    ASSERT_TRUE(qvtest::waitUntil([&] {
        const Activity* a = focusedActivity(*view);
        return a && a->getId() == id;
    }));
    const wxString description = schedule().findActivity(id)->getDescription();
    const wxCommand* mark = history().GetCurrentCommand();
    typeInto(*editor().textControl(EditorText::Id), takenBesides(id));
    focusActivities(*view);
    ASSERT_KEYS_IN(*view, view->getVisualWindow());
    qvtest::typeText("Node");
    ASSERT_TRUE(qvtest::waitUntil([&] { return view->textEditor() != nullptr; }))
        << "typing over the node opened no field";
    qvtest::typeText(" typed");
    const std::size_t told = answers.count();
    qvtest::pressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }));
    qvtest::waitForQuiet();
    EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
    EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
    EXPECT_EQ(history().GetCurrentCommand(), mark);
    EXPECT_EQ(schedule().findActivity(id)->getDescription(), description);
    ASSERT_NE(view->textEditor(), nullptr) << "the field closed with its text";
    EXPECT_EQ(view->textEditor()->GetValue(), "Node typed");
    EXPECT_KEYS_IN(*view, editor().textControl(EditorText::Id));

    qvtest::pressKey(WXK_ESCAPE);
    qvtest::waitForQuiet();
    ASSERT_NE(view->textEditor(), nullptr);
    clickMiddle(*view->textEditor());
    qvtest::pressKey(WXK_RETURN);
    EXPECT_TRUE(qvtest::waitUntil(
        [&] { return schedule().findActivity(id)->getDescription() == "Node typed"; }));
    EXPECT_EQ(view->textEditor(), nullptr);
    EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
}

// A new identifier typed into the editor, then its Related button: the
// identifier is stored first, and the new activity follows the activity
// under the identifier it now has.
TEST_F(HeldBack, RelatedFollowsTheIdentifierTheTypingGives)
{
    EditorButtons shownButtons(shell->app());
    showView(0);
    chooseRow(2);
    const wxString renamed = "Z9000";
    ASSERT_FALSE(schedule().hasActivity(renamed));
    wxButton* related = buttonLabelled(editor(), "Related");
    ASSERT_NE(related, nullptr);
    typeInto(*editor().textControl(EditorText::Id), renamed.ToStdString());
    ASSERT_TRUE(
        qvtest::waitUntil([&] { return related->IsShownOnScreen() && related->IsEnabled(); }));
    clickMiddle(*related);
    ASSERT_TRUE(qvtest::waitUntil([&] {
        const Activity* a = focusedActivity(*view);
        return a && a->getId() != renamed && schedule().hasActivity(renamed);
    })) << "no new activity after the renamed one";
    const Activity* added = focusedActivity(*view);
    bool follows = false;
    for (const Relationship& r : added->predecessors())
        follows = follows || (r.getPredecessor()->getId() == renamed &&
                              r.getType() == Relationship::FinishToStart);
    EXPECT_TRUE(follows) << added->getId() << " does not follow " << renamed;
    EXPECT_EQ(answers.count(), 0u) << answers.since(0);
}

}  // namespace heldbacktest
