// The Predecessors and Successors panes of a copy of the sample under real
// keys and clicks: what a pane's button or a confirmed cell does is made
// from the relationships as the typing waiting elsewhere leaves them (a
// lag stored first, a type chosen in the same row, the editor's change of
// an activity's type); after every way a cell's text is stored the keys
// are on the pane's rows, on the row they were meant for; a cell keeps its
// text while the keys are out of the project (another project's tab, the
// question of a close).
#include <functional>
#include <optional>

#include <wx/choice.h>

#include "gridtypingfixture.h"
#include "model/resourcelibrary.h"
#include "resource/assignresources.h"
#include "resource/fixedfieldctrl.h"

namespace relationpanes {

using namespace focustest;

namespace {

class RelationPanes : public gridtyping::GridTyping {
protected:
    // The names of the steps done since `mark`, oldest first.
    std::vector<wxString> stepsSince(const wxCommand* mark)
    {
        std::vector<wxString> names;
        bool after = mark == nullptr;
        for (auto node = history().GetCommands().GetFirst(); node; node = node->GetNext()) {
            const auto* command = static_cast<const wxCommand*>(node->GetData());
            if (after)
                names.push_back(command->GetName());
            if (command == mark)
                after = true;
            if (command == history().GetCurrentCommand())
                break;
        }
        return names;
    }

    // A task whose `pane` lists at least two relationships.
    const Activity* withTwoRows(const char* pane)
    {
        const bool pred = std::string(pane) == "pred";
        for (const Activity* a : rows(*view))
            if ((pred ? a->predecessors() : a->successors()).size() >= 2)
                return a;
        return nullptr;
    }

    // Whether the toolkit holds the keys on `pane`'s rows (their window or
    // an open cell).
    bool keysOnRows(const char* pane)
    {
        for (wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
            if (w == &grid(pane))
                return true;
        return false;
    }

    // The relationship the current cell of `pane` is on; none on the entry
    // row.
    std::optional<Relationship> cursorRelationship(const char* pane)
    {
        const int row = grid(pane).GetGridCursorRow();
        const auto& shown = panel(pane).shownRelationships();
        if (row < 0 || row >= int(shown.size()))
            return std::nullopt;
        return shown[row];
    }

    static bool sameLink(const Relationship& a, const Relationship& b)
    {
        return a.getPredecessor() == b.getPredecessor() && a.getSuccessor() == b.getSuccessor() &&
               a.getType() == b.getType();
    }

    // The activity editor's Type chosen from its list with the mouse.
    void chooseEditorType(const wxString& name)
    {
        wxChoice& type = *editor().typeChoice();
        const int index = type.FindString(name);
        ASSERT_NE(index, wxNOT_FOUND) << name;
        clickMiddle(type);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            return int(gridtyping::poppedUpItems().size()) > index;
        })) << "the list did not open";
        qvtest::clickWidget(gridtyping::poppedUpItems().at(index), 50);
        ASSERT_TRUE(qvtest::waitUntil([&] { return type.GetStringSelection() == name; }));
        ASSERT_TRUE(qvtest::waitUntil([] { return gridtyping::poppedUpItems().empty(); }));
    }

    // Every step since `mark` undone, nothing typed or unsaved left.
    void putBack(const wxCommand* mark)
    {
        view->dropTyping();
        undoTo(mark);
        view->GetDocument()->Modify(false);
        qvtest::waitForQuiet();
    }
};

}  // namespace

// A lag typed into a row (no Return), then the pane's Delete: the row's
// relationship is deleted, one step, nothing said; the lag typed goes with
// the row, and Undo brings the relationship back as it was stored.
TEST_F(RelationPanes, DeleteAfterALagTypedIntoItsRowDeletesTheRow)
{
    for (const char* pane : {"pred", "succ"}) {
        SCOPED_TRACE(pane);
        const Activity* shown = busy();
        ASSERT_NE(shown, nullptr);
        choose(shown);
        const Relationship first = panel(pane).shownRelationships().front();
        const wxCommand* mark = history().GetCurrentCommand();
        const std::size_t told = answers.count();
        typeIntoCell(pane, 0, PredSuccPanel::ColLag, std::to_string(first.getLag().count + 9));
        wxButton* remove = buttonLabelled(panel(pane), "Delete");
        ASSERT_NE(remove, nullptr);
        clickMiddle(*remove);
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told) << answers.since(told);
        EXPECT_EQ(findRelationship(first.getPredecessor(), first.getSuccessor(), first.getType())
                      .getPredecessor(),
                  nullptr)
            << "the row's relationship was not deleted";
        EXPECT_EQ(stepsSince(mark), std::vector<wxString>{"Delete Relationship(s)"});
        EXPECT_FALSE(view->holdsTyping());
        EXPECT_KEYS_IN(*view);
        ASSERT_TRUE(history().Undo());
        EXPECT_EQ(findRelationship(first.getPredecessor(), first.getSuccessor(), first.getType())
                      .getLag(),
                  first.getLag());
        putBack(mark);
    }
}

// A new identifier typed into the activity editor and not applied, then a
// command of a pane on that activity: the pane's Delete (its button, the
// grid's key), a lag confirmed with Return, a type chosen, the resource
// assignments' Apply or Return in an amount. The identifier is stored first and the command made
// from the activity as that leaves it: it does what it says, nothing is
// said, and each is a step of its own.
TEST_F(RelationPanes, APanesCommandIsMadeAfterTheEditorsNewIdentifier)
{
    enum class Act { DeleteButton, DeleteKey, LagReturn, TypeChosen, Apply, AmountReturn };
    const std::pair<Act, const char*> acts[] = {
        {Act::DeleteButton, "the pane's Delete"},
        {Act::DeleteKey, "the grid's Delete key"},
        {Act::LagReturn, "a lag and Return"},
        {Act::TypeChosen, "a type chosen"},
        {Act::Apply, "the assignments' Apply"},
        {Act::AmountReturn, "an assignment's amount and Return"}};
    showPanes({"resources"});
    ResourceLibrary& library = schedule().resourceLibrary();
    const Activity* shown = nullptr;
    for (const Activity* a : rows(*view)) {
        const auto assigned = library.assignmentsOfActivity(a);
        if (a->getType() == Activity::Task && !a->predecessors().empty() &&
            !a->successors().empty() && assigned.begin() != assigned.end()) {
            shown = a;
            break;
        }
    }
    ASSERT_NE(shown, nullptr) << "no related task with assignments";
    auto* assignments =
        dynamic_cast<AssignResources*>(view->getDockManager()->GetPane("resources").window);
    ASSERT_NE(assignments, nullptr);
    const wxString ownId = shown->getId();
    for (const auto& [act, name] : acts) {
        SCOPED_TRACE(name);
        choose(shown);
        const Relationship pred = panel("pred").shownRelationships().front();
        const Relationship succ = panel("succ").shownRelationships().front();
        const wxCommand* mark = history().GetCurrentCommand();
        const std::size_t told = answers.count();
        const wxString renamed = ownId + "R";
        typeInto(*editor().textControl(EditorText::Id), renamed.ToStdString());
        ASSERT_TRUE(editor().hasPendingChanges());
        wxString step;
        std::function<bool()> done;
        switch (act) {
            case Act::DeleteButton: {
                wxButton* remove = buttonLabelled(panel("pred"), "Delete");
                ASSERT_NE(remove, nullptr);
                grid("pred").SetGridCursor(0, PredSuccPanel::ColDescription);
                clickMiddle(*remove);
                step = "Delete Relationship(s)";
                done = [&] {
                    return !findRelationship(pred.getPredecessor(), pred.getSuccessor(),
                                             pred.getType())
                                .getPredecessor();
                };
                break;
            }
            case Act::DeleteKey: {
                wxGrid& g = grid("succ");
                const wxRect cell = g.CellToRect(0, PredSuccPanel::ColDescription);
                int x = 0, y = 0;
                g.CalcScrolledPosition(cell.x + 4, cell.y + cell.height / 2, &x, &y);
                qvtest::clickAt(*g.GetGridWindow(), wxPoint(x, y));
                qvtest::pressKey(WXK_DELETE);
                step = "Delete Relationship(s)";
                done = [&] {
                    return !findRelationship(succ.getPredecessor(), succ.getSuccessor(),
                                             succ.getType())
                                .getPredecessor();
                };
                break;
            }
            case Act::LagReturn:
                typeIntoCell("pred", 0, PredSuccPanel::ColLag,
                             std::to_string(pred.getLag().count + 5));
                qvtest::pressKey(WXK_RETURN);
                step = "Change Relationship";
                done = [&] {
                    return findRelationship(pred.getPredecessor(), pred.getSuccessor(),
                                            pred.getType())
                               .getLag()
                               .count == pred.getLag().count + 5;
                };
                break;
            case Act::TypeChosen: {
                Relationship::Type wanted = Relationship::Unset;
                chooseNextType("pred", false, wanted);
                if (HasFatalFailure())
                    return;
                step = "Change Relationship";
                done = [&, wanted] {
                    return findRelationship(pred.getPredecessor(), pred.getSuccessor(), wanted)
                               .getPredecessor() != nullptr;
                };
                break;
            }
            case Act::Apply:
            case Act::AmountReturn: {
                ASSERT_GE(assignments->list()->getRowCount(), 1u);
                FixedFieldCtrl* field = assignments->totalField(0)->isLocked()
                                            ? assignments->totalField(0)
                                            : assignments->dailyField(0);
                wxTextCtrl& text = *field->text();
                qvtest::clickAt(text, wxPoint(text.GetSize().x / 2, text.GetSize().y / 2));
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText("7");
                auto* apply =
                    dynamic_cast<wxButton*>(assignments->FindWindow(AssignResources::ID_APPLY));
                ASSERT_NE(apply, nullptr);
                ASSERT_TRUE(qvtest::waitUntil([&] { return apply->IsEnabled(); }));
                if (act == Act::Apply)
                    clickMiddle(*apply);
                else
                    qvtest::pressKey(WXK_RETURN);
                step = "Modify resource assignments";
                done = [&] {
                    for (const ResourceAssignment& held : library.assignmentsOfActivity(shown))
                        if (held.allocation == 7)
                            return true;
                    return false;
                };
                break;
            }
        }
        if (HasFatalFailure())
            return;
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told) << answers.since(told);
        EXPECT_EQ(shown->getId(), renamed) << "the identifier typed was not stored";
        EXPECT_TRUE(done()) << "the command did nothing";
        EXPECT_EQ(stepsSince(mark), (std::vector<wxString>{"Activity Change", step}));
        EXPECT_FALSE(view->holdsTyping());
        EXPECT_KEYS_IN(*view);
        putBack(mark);
        ASSERT_EQ(shown->getId(), ownId);
    }
}

// A row's type chosen and a lag typed into the same row with Return, one
// held while the editor refused its typing and the other made once the
// editor was mended, in either order: both are stored, the lag with the
// new type, and nothing is said but the editor's refusal.
TEST_F(RelationPanes, ATypeAndALagOfOneRowAreBothStored)
{
    for (const bool typeFirst : {true, false}) {
        SCOPED_TRACE(typeFirst ? "the type first" : "the lag first");
        const Refused refused = chooseWithTheIdRefused();
        ASSERT_NE(refused.third, nullptr) << "no busy task with two tasks beside it";
        const Activity* shown = refused.shown;
        const Relationship was = panel("pred").shownRelationships().front();
        const wxCommand* mark = history().GetCurrentCommand();
        wxTextCtrl& id = *editor().textControl(EditorText::Id);
        const std::string lag = std::to_string(was.getLag().count + 4);
        const std::size_t told = answers.count();
        Relationship::Type wanted = Relationship::Unset;
        auto typeLag = [&] {
            typeIntoCell("pred", 0, PredSuccPanel::ColLag, lag);
            qvtest::pressKey(WXK_RETURN);
            qvtest::waitForQuiet();
        };
        if (typeFirst)
            chooseNextType("pred", false, wanted);
        else
            typeLag();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
            << "the editor's refusal was not told";
        EXPECT_EQ(history().GetCurrentCommand(), mark) << "the project changed";
        typeInto(id, shown->getId().ToStdString());
        if (typeFirst)
            typeLag();
        else
            chooseNextType("pred", false, wanted);
        if (HasFatalFailure())
            return;
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
        const Relationship now = findRelationship(was.getPredecessor(), was.getSuccessor(), wanted);
        EXPECT_NE(now.getPredecessor(), nullptr) << "the type chosen was dropped";
        EXPECT_EQ(now.getLag().count, was.getLag().count + 4) << "the lag typed was dropped";
        EXPECT_FALSE(view->holdsTyping());
        EXPECT_KEYS_IN(*view);
        putBack(mark);
    }
}

// The activity editor's Type changed to Finish Milestone, which turns a
// Finish to Start predecessor into Finish to Finish, then a lag typed into
// that predecessor's row, confirmed with Return or left by a click on
// another activity: the lag goes to the relationship as the type change
// leaves it.
TEST_F(RelationPanes, ALagTypedForARelationshipTheEditorRetypesGoesToIt)
{
    for (const bool clickAway : {false, true}) {
        SCOPED_TRACE(clickAway ? "then a click on another activity" : "with Return");
        // A task after a task, Finish to Start.
        const Activity* shown = nullptr;
        for (const Activity* a : rows(*view))
            if (a->getType() == Activity::Task && !a->predecessors().empty() &&
                a->predecessors().front().getType() == Relationship::FinishToStart &&
                a->predecessors().front().getPredecessor()->getType() == Activity::Task) {
                shown = a;
                break;
            }
        ASSERT_NE(shown, nullptr);
        choose(shown);
        const Relationship was = panel("pred").shownRelationships().front();
        ASSERT_EQ(was.getType(), Relationship::FinishToStart);
        const Activity* other = unrelated(shown);
        ASSERT_NE(other, nullptr);
        const wxCommand* mark = history().GetCurrentCommand();
        const std::size_t told = answers.count();
        chooseEditorType("Finish Milestone");
        if (HasFatalFailure())
            return;
        typeIntoCell("pred", 0, PredSuccPanel::ColLag, std::to_string(was.getLag().count + 6));
        if (clickAway) {
            clickRowOf(other->getId());
            EXPECT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view) == other; }))
                << "the click did not choose the activity clicked";
        } else {
            qvtest::pressKey(WXK_RETURN);
        }
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told) << answers.since(told);
        EXPECT_EQ(shown->getType(), Activity::FinishMilestone);
        const Relationship now = findRelationship(was.getPredecessor(), was.getSuccessor(),
                                                  Relationship::FinishToFinish);
        ASSERT_NE(now.getPredecessor(), nullptr) << "the editor's type change made no FF";
        EXPECT_EQ(now.getLag().count, was.getLag().count + 6) << "the lag typed was dropped";
        EXPECT_FALSE(view->holdsTyping());
        EXPECT_KEYS_IN(*view);
        putBack(mark);
    }
}

// A lag typed into the first row and stored by each way (Return, Down, F9,
// Ctrl+S, a click on the next row's lag), then one ordinary key: the lag
// is stored, the keys are on the pane's rows, on the row the way leads to
// (the next one for Return, Down and the click, the same relationship for
// F9 and Ctrl+S, wherever its change put its row), shown chosen; the key
// opens that row's lag with the digit typed, and reaches nothing else.
TEST_F(RelationPanes, EveryWayOfStoringALagLeavesTheKeysOnTheRowsMeant)
{
    enum class Way { Return, Down, F9, Save, Click };
    const std::pair<Way, const char*> ways[] = {{Way::Return, "Return"},
                                                {Way::Down, "Down"},
                                                {Way::F9, "F9"},
                                                {Way::Save, "Ctrl+S"},
                                                {Way::Click, "a click on the next row"}};
    for (const char* pane : {"pred", "succ"}) {
        const Activity* shown = withTwoRows(pane);
        ASSERT_NE(shown, nullptr) << "no activity with two rows in " << pane;
        for (const auto& [way, name] : ways) {
            SCOPED_TRACE(std::string(pane) + ", " + name);
            choose(shown);
            wxGrid& g = grid(pane);
            const Relationship first = panel(pane).shownRelationships().at(0);
            const Relationship second = panel(pane).shownRelationships().at(1);
            const wxString description = shown->getDescription();
            const wxCommand* mark = history().GetCurrentCommand();
            const std::size_t told = answers.count();
            typeIntoCell(pane, 0, PredSuccPanel::ColLag, std::to_string(first.getLag().count + 3));
            switch (way) {
                case Way::Return:
                    qvtest::pressKey(WXK_RETURN);
                    break;
                case Way::Down:
                    qvtest::pressKey(WXK_DOWN);
                    break;
                case Way::F9:
                    qvtest::pressKey(WXK_F9);
                    break;
                case Way::Save:
                    qvtest::pressKey('S', wxMOD_CONTROL);
                    break;
                case Way::Click: {
                    const wxRect cell = g.CellToRect(1, PredSuccPanel::ColLag);
                    int x = 0, y = 0;
                    g.CalcScrolledPosition(cell.x + 4, cell.y + cell.height / 2, &x, &y);
                    qvtest::clickAt(*g.GetGridWindow(), wxPoint(x, y));
                    break;
                }
            }
            qvtest::waitForQuiet();
            EXPECT_EQ(answers.count(), told) << answers.since(told);
            EXPECT_EQ(
                findRelationship(first.getPredecessor(), first.getSuccessor(), first.getType())
                    .getLag()
                    .count,
                first.getLag().count + 3)
                << "the lag typed was not stored";
            EXPECT_KEYS_IN(*view);
            EXPECT_TRUE(keysOnRows(pane)) << "the keys went to " << windowName(qvtest::realFocus());
            const Relationship& meant = way == Way::F9 || way == Way::Save ? first : second;
            const std::optional<Relationship> on = cursorRelationship(pane);
            ASSERT_TRUE(on.has_value()) << "the keys are on no relationship's row";
            EXPECT_TRUE(sameLink(*on, meant))
                << "the keys are on " << on->describe() << ", not on " << meant.describe();
            EXPECT_TRUE(g.IsInSelection(g.GetGridCursorRow(), 0)) << "the row is not shown chosen";
            // One ordinary key: the lag of that row, opened with it.
            if (g.GetGridCursorCol() == PredSuccPanel::ColLag) {
                qvtest::typeText("8");
                EXPECT_TRUE(qvtest::waitUntil([&] { return cellText(g) == "8"; }))
                    << "the cell holds \"" << cellText(g) << "\"";
                EXPECT_TRUE(keysOnRows(pane));
                qvtest::pressKey(WXK_ESCAPE);
                qvtest::waitForQuiet();
            }
            EXPECT_EQ(shown->getDescription(), description);
            EXPECT_FALSE(editor().hasPendingChanges());
            putBack(mark);
        }
    }
}

// A lag the cell refuses, told, then a click on another project's tab: the
// keys are in that project, and a key typed there changes nothing of the
// first; back on the first project's tab, the refused text is still in its
// open cell, with the keys.
TEST_F(RelationPanes, ARefusedLagWaitsInItsCellWhileAnotherProjectIsShown)
{
    ProjectView& first = *view;
    ProjectView& second = newProject(2);
    ASSERT_NE(&second, &first);
    clickTabOf(*first.getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == &first; }));
    const Activity* shown = busy();
    ASSERT_NE(shown, nullptr);
    choose(shown);
    wxGrid& g = grid("succ");
    const Relationship was = panel("succ").shownRelationships().front();
    const std::size_t told = answers.count();
    typeIntoCell("succ", 0, PredSuccPanel::ColLag, "2x");
    qvtest::pressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; })) << "nothing was said";
    EXPECT_TRUE(answers.saidSince(told, "is not a whole number")) << answers.since(told);
    ASSERT_TRUE(qvtest::waitUntil([&] { return cellText(g) == "2x"; }));
    ASSERT_KEYS_IN(first, cellControl(g));
    clickTabOf(*second.getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == &second; }));
    EXPECT_KEYS_IN(second);
    qvtest::typeText("5");
    qvtest::waitForQuiet();
    EXPECT_EQ(findRelationship(was.getPredecessor(), was.getSuccessor(), was.getType()).getLag(),
              was.getLag());
    EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
    clickTabOf(*first.getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == &first; }));
    EXPECT_KEYS_IN(first, cellControl(g));
    EXPECT_EQ(cellText(g), "2x");
    EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
    qvtest::pressKey(WXK_ESCAPE);
    qvtest::waitForQuiet();
    EXPECT_FALSE(first.holdsTyping());
    second.GetDocument()->Modify(false);
}

// An identifier no activity has, typed into the entry row, then Ctrl+W:
// the question about saving is the one window that opens (its Cancel
// answers it), and the identifier is still in its open cell, with the
// keys.
TEST_F(RelationPanes, ClosingWithARefusedIdentifierOnlyAsks)
{
    const Activity* shown = busy();
    ASSERT_NE(shown, nullptr);
    choose(shown);
    wxGrid& g = grid("pred");
    gridtyping::RealBoxes boxes;
    const qrv::ScopedNotifier real(boxes);
    typeIntoCell("pred", g.GetNumberRows() - 1, PredSuccPanel::ColId, "NOPE-3");
    qvtest::pressKey('W', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !boxes.told.empty(); })) << "nothing was asked";
    ASSERT_TRUE(qvtest::waitForActive(*main));
    qvtest::waitForQuiet();
    ASSERT_EQ(boxes.told.size(), 1u) << boxes.told.back();
    EXPECT_TRUE(boxes.told.front().Contains(kSaveQuestion)) << boxes.told.front();
    const auto open = shell->app().docManager()->GetDocumentsVector();
    ASSERT_NE(std::find(open.begin(), open.end(), view->GetDocument()), open.end()) << "closed";
    EXPECT_KEYS_IN(*view, cellControl(g));
    EXPECT_EQ(cellText(g), "NOPE-3");
    qvtest::pressKey(WXK_ESCAPE);
    qvtest::waitForQuiet();
    EXPECT_FALSE(view->holdsTyping());
}

}  // namespace relationpanes
