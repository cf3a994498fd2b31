// Text typed into a cell of the Predecessors or Successors pane and not yet
// confirmed belongs to the row it was typed into: a click on another
// activity, a command (F9) or closing the project applies it to that row
// first, or is held back with the reason while it cannot be applied; it is
// never dropped. A type chosen in a row leaves the keys on the row.
#include "gridtypingfixture.h"

namespace gridtyping {

// An identifier typed into the entry row and a lag typed into a row, then a
// click on another activity or F9: the relationship is made, the lag
// stored, for the activity the rows were shown for; the click then chooses
// the activity clicked.
TEST_F(GridTyping, ACellsTypingIsAppliedToItsRowBeforeTheWayAway)
{
    struct Case {
        const char* name;
        const char* pane;
        bool entry;  // else the first row's lag
        Away away;
    };
    const Case cases[] = {
        {"predecessor typed, then a click", "pred", true, Away::ClickOnAnother},
        {"successor typed, then F9", "succ", true, Away::F9},
        {"lag typed, then a click", "succ", false, Away::ClickOnAnother},
        {"lag typed, then F9", "pred", false, Away::F9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Activity* shown = busy();
        ASSERT_NE(shown, nullptr);
        choose(shown);
        const bool pred = std::string(c.pane) == "pred";
        const Activity* other = unrelated(shown);
        ASSERT_NE(other, nullptr);
        const Activity* clicked = unrelated(shown, other);
        ASSERT_NE(clicked, nullptr);
        const Relationship first =
            pred ? shown->predecessors().front() : shown->successors().front();
        const wxCommand* mark = history().GetCurrentCommand();
        const std::size_t told = answers.count();
        typeChange(c.pane, c.entry, other, first);
        if (c.away == Away::F9) {
            qvtest::pressKey(WXK_F9);
            ASSERT_TRUE(qvtest::waitUntil([&] { return !grid(c.pane).IsCellEditControlShown(); }));
        } else {
            clickRowOf(clicked->getId());
            EXPECT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view) == clicked; }))
                << "the click did not choose the activity clicked";
        }
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told) << answers.since(told);
        if (c.entry) {
            const Activity* predecessor = pred ? other : shown;
            const Activity* successor = pred ? shown : other;
            const Relationship made =
                findRelationship(predecessor, successor, Relationship::FinishToStart);
            EXPECT_EQ(made.getPredecessor(), predecessor) << "the identifier typed was dropped";
            EXPECT_EQ(made.getLag().count, 0);
        } else {
            expectLagTyped(first, "the lag typed was dropped");
        }
        EXPECT_KEYS_IN(*view);
        view->dropTyping();
        undoTo(mark);
        qvtest::waitForQuiet();
    }
}

// Text a cell can never store, then a click on another activity or F9: the
// way away waits with the reason, the text stays in its cell with the keys;
// Escape in the cell drops it and the click goes through.
TEST_F(GridTyping, ACellsRefusedTypingHoldsTheWayAwayWithItsReason)
{
    struct Case {
        const char* name;
        const char* pane;
        bool entry;
        std::string text;  // "" for the shown activity's own identifier
        Away away;
        const char* reason;
    };
    const Case cases[] = {
        {"an identifier nobody has, then a click", "pred", true, "NOPE-1", Away::ClickOnAnother,
         "There are no activities with that ID."},
        {"its own identifier, then F9", "succ", true, "", Away::F9,
         "An activity can not relate to itself."},
        {"a lag that is no number, then a click", "succ", false, "2x", Away::ClickOnAnother,
         "is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Activity* shown = busy();
        ASSERT_NE(shown, nullptr);
        choose(shown);
        const Activity* clicked = unrelated(shown);
        ASSERT_NE(clicked, nullptr);
        wxGrid& g = grid(c.pane);
        const std::string text = c.text.empty() ? shown->getId().ToStdString() : c.text;
        const int row = c.entry ? g.GetNumberRows() - 1 : 0;
        const int col = c.entry ? PredSuccPanel::ColId : PredSuccPanel::ColLag;
        const wxCommand* mark = history().GetCurrentCommand();
        typeIntoCell(c.pane, row, col, text);
        const std::size_t told = answers.count();
        auto goAway = [&] {
            if (c.away == Away::F9) {
                qvtest::pressKey(WXK_F9);
                return;
            }
            clickRowOf(clicked->getId());
        };
        goAway();
        ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
            << "nothing was said";
        EXPECT_TRUE(answers.saidSince(told, c.reason)) << answers.since(told);
        EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
        EXPECT_EQ(focusedActivity(*view), shown);
        EXPECT_EQ(history().GetCurrentCommand(), mark) << "the project changed";
        EXPECT_TRUE(qvtest::waitUntil([&] { return cellText(g) == wxString(text); }))
            << "the cell holds \"" << cellText(g) << "\"";
        EXPECT_EQ(g.GetGridCursorRow(), row);
        EXPECT_EQ(g.GetGridCursorCol(), col);
        EXPECT_KEYS_IN(*view, cellControl(g));
        // Escape in the cell drops the text; the way away then goes.
        qvtest::pressKey(WXK_ESCAPE);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !g.IsCellEditControlShown(); }));
        EXPECT_FALSE(view->holdsTyping());
        goAway();
        if (c.away == Away::ClickOnAnother)
            EXPECT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view) == clicked; }));
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
        undoTo(mark);
    }
}

// The same with the toolkit's own message box, which takes the keys from
// the cell as it tells why: the cell is not closed by it, nor told again,
// and keeps its text and the keys.
TEST_F(GridTyping, ARealMessageLeavesTheRefusedCellAsItWas)
{
    struct Case {
        const char* name;
        const char* pane;
        bool entry;
        std::string text;
    };
    const Case cases[] = {
        {"an identifier nobody has", "succ", true, "NOPE-2"},
        {"a lag that is no number", "pred", false, "x7"},
    };
    RealBoxes boxes;
    const qrv::ScopedNotifier real(boxes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Activity* shown = busy();
        ASSERT_NE(shown, nullptr);
        choose(shown);
        const Activity* clicked = unrelated(shown);
        ASSERT_NE(clicked, nullptr);
        wxGrid& g = grid(c.pane);
        const int row = c.entry ? g.GetNumberRows() - 1 : 0;
        const int col = c.entry ? PredSuccPanel::ColId : PredSuccPanel::ColLag;
        const wxCommand* mark = history().GetCurrentCommand();
        typeIntoCell(c.pane, row, col, c.text);
        const std::size_t told = boxes.told.size();
        clickRowOf(clicked->getId());
        ASSERT_TRUE(qvtest::waitUntil([&] { return boxes.told.size() > told; }))
            << "nothing was said";
        ASSERT_TRUE(qvtest::waitForActive(*main));
        EXPECT_KEYS_IN(*view, cellControl(g));
        EXPECT_EQ(cellText(g), wxString(c.text));
        EXPECT_EQ(boxes.told.size(), told + 1) << boxes.told.back();
        EXPECT_EQ(focusedActivity(*view), shown);
        EXPECT_EQ(history().GetCurrentCommand(), mark) << "the project changed";
        view->dropTyping();
        qvtest::waitForQuiet();
    }
}


// A row's type chosen from its list, with the mouse (a double click on the
// cell, a click opening the list, a click on the type) or with the keys
// (Alt+Down, Down, Return): the type is stored and the keys stay on the
// rows, where the next letter does not reach the activity.
TEST_F(GridTyping, ATypeChosenInARowLeavesTheKeysOnTheRows)
{
    const Activity* shown = busy();
    ASSERT_NE(shown, nullptr);
    for (const char* pane : {"pred", "succ"})
        for (bool mouse : {true, false}) {
            SCOPED_TRACE(std::string(pane) + (mouse ? ", the mouse" : ", the keys"));
            choose(shown);
            PredSuccPanel& p = panel(pane);
            wxGrid& g = grid(pane);
            const Relationship was = p.shownRelationships().front();
            const wxCommand* mark = history().GetCurrentCommand();
            const wxString description = shown->getDescription();
            Relationship::Type stored = Relationship::Unset;
            chooseNextType(pane, mouse, stored);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(qvtest::waitUntil([&] {
                return findRelationship(was.getPredecessor(), was.getSuccessor(), stored)
                           .getPredecessor() != nullptr;
            })) << "the type chosen was not stored";
            EXPECT_TRUE(qvtest::waitUntil([&] { return poppedUpItems().empty(); }));
            EXPECT_KEYS_IN(*view);
            wxWindow* keys = qvtest::realFocus();
            bool onRows = false;
            for (wxWindow* w = keys; w; w = w->GetParent())
                onRows = onRows || w == &g;
            EXPECT_TRUE(onRows) << "the keys went to " << windowName(keys);
            // The next letter does not begin a new description.
            qvtest::typeText("y");
            qvtest::waitForQuiet();
            qvtest::pressKey(WXK_ESCAPE);
            qvtest::waitForQuiet();
            EXPECT_EQ(shown->getDescription(), description);
            EXPECT_FALSE(editor().hasPendingChanges());
            view->dropTyping();
            undoTo(mark);
            qvtest::waitForQuiet();
        }
}

// The activity editor floated out of the project window, a description
// typed into it, then the keys back on the table by a click on the project
// window's title: Right and Left step the table's cell only once the
// description is applied to its activity (stepping reloads the editor).
TEST_F(GridTyping, SteppingTheTablesCellKeepsTheFloatedEditorsTyping)
{
    const Activity* shown = busy();
    ASSERT_NE(shown, nullptr);
    const wxString ownId = shown->getId();
    choose(shown);
    // Floated below the project window's title, which the clicks below
    // must find uncovered.
    const wxRect whole = main->GetScreenRect();
    view->getDockManager()->GetPane("ae").Float().FloatingPosition(
        wxPoint(whole.x + 40, whole.y + whole.height / 3));
    view->getDockManager()->Update();
    wxTextCtrl& description = *editor().textControl(EditorText::Description);
    ASSERT_TRUE(qvtest::waitUntil([&] { return description.IsShownOnScreen(); }));
    ASSERT_TRUE(qvtest::waitForActive(*main));
    ListControlView& table = *view->getTable();
    int n = 0;
    for (int key : {WXK_RIGHT, WXK_LEFT}) {
        SCOPED_TRACE(key == WXK_RIGHT ? "Right" : "Left");
        const std::string typed = "Floated " + std::to_string(++n);
        typeInto(description, typed);
        ASSERT_TRUE(editor().hasPendingChanges());
        const wxRect frame = main->GetScreenRect();
        qvtest::clickAt(*main,
                        main->ScreenToClient(wxPoint(frame.x + frame.width / 2, frame.y + 6)));
        ASSERT_TRUE(qvtest::waitForActive(*main));
        ASSERT_KEYS_IN(*view, &table);
        const FocusedField before = view->getSelection()->getFocusedField();
        qvtest::pressKey(key);
        EXPECT_TRUE(qvtest::waitUntil([&] {
            return !(view->getSelection()->getFocusedField() == before);
        })) << "the cell did not step";
        EXPECT_EQ(shown->getDescription(), wxString(typed)) << "the description typed was dropped";
        EXPECT_EQ(description.GetValue(), wxString(typed));
    }
    // An identifier another activity has: the step waits with the reason.
    wxTextCtrl& id = *editor().textControl(EditorText::Id);
    const wxString taken = unrelated(shown)->getId();
    typeInto(id, taken.ToStdString());
    const wxRect frame = main->GetScreenRect();
    qvtest::clickAt(*main, main->ScreenToClient(wxPoint(frame.x + frame.width / 2, frame.y + 6)));
    ASSERT_TRUE(qvtest::waitForActive(*main));
    ASSERT_KEYS_IN(*view, &table);
    const FocusedField before = view->getSelection()->getFocusedField();
    const std::size_t told = answers.count();
    qvtest::pressKey(WXK_RIGHT);
    ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; })) << "nothing was said";
    EXPECT_TRUE(answers.saidSince(told, taken)) << answers.since(told);
    EXPECT_TRUE(view->getSelection()->getFocusedField() == before) << "the cell stepped";
    EXPECT_EQ(id.GetValue(), taken);
    EXPECT_EQ(shown->getId(), ownId);
    // The keys are in the floated editor's field, for the user to mend it,
    // not left on the table, where Escape would go on without it.
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &id; }))
        << qvtest::describeFocus();
}

// A description typed into one project's editor, then another project's
// tab, and there Activity Editor Options changed: every project's panes
// are shown again, and the first project's description goes to its
// activity first instead of being dropped by the reload. An identifier
// the editor refuses (another activity's) cannot go: the reload waits, and
// the editor keeps it as typed.
TEST_F(GridTyping, AReloadOfAnotherProjectsPanesKeepsItsTyping)
{
    ProjectView& first = *view;
    const Activity* shown = busy();
    ASSERT_NE(shown, nullptr);
    const Activity* other = unrelated(shown);
    ASSERT_NE(other, nullptr);
    ProjectView& second = newProject(3);
    ASSERT_NE(&second, &first);
    // The management buttons shown or hidden, then as they were.
    auto toggleButtons = [](wxDialog& dialog) {
        auto* options = dynamic_cast<ActivityEditorOptionsDlg*>(&dialog);
        ASSERT_NE(options, nullptr);
        wxCheckBox& buttons = *options->checkBox(4);
        buttons.SetValue(!buttons.GetValue());
        qvtest::pressButton(dialog, wxID_OK);
    };
    qvtest::ModalScript script({toggleButtons, toggleButtons, toggleButtons, toggleButtons});
    struct Case {
        EditorText field;
        std::string text;
        bool refused;
    };
    const Case cases[] = {{EditorText::Description, "Typed before the options", false},
                          {EditorText::Id, other->getId().ToStdString(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clickTabOf(*first.getFrameWindow());
        ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == &first; }));
        choose(shown);
        wxTextCtrl& field = *editor().textControl(c.field);
        typeInto(field, c.text);
        clickTabOf(*second.getFrameWindow());
        ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == &second; }));
        const auto kept = [&] {
            return editor().hasPendingChanges() && field.GetValue() == wxString(c.text);
        };
        ASSERT_TRUE(shown->getDescription() == wxString(c.text) || kept())
            << "the typing was gone before the options";
        const std::size_t dialogs = script.shown();
        menu(second, cmd::EditorOptions);
        EXPECT_EQ(script.shown(), dialogs + 1);
        qvtest::waitForQuiet();
        if (c.refused)
            EXPECT_TRUE(kept()) << "the identifier typed was dropped: the editor shows \""
                                << field.GetValue() << "\"";
        else
            EXPECT_TRUE(shown->getDescription() == wxString(c.text) || kept())
                << "the description typed was dropped";
        menu(second, cmd::EditorOptions);
        EXPECT_EQ(script.shown(), dialogs + 2);
        first.dropTyping();
    }
    second.GetDocument()->Modify(false);
}

// A cell confirmed with Return while the activity editor refuses its
// typing (its ID holds another activity's): nothing is related or stored,
// and the cell's text stays typing of the pane's: the project counts as
// changed, and once the editor is mended F9 applies it to its row.
TEST_F(GridTyping, ACellConfirmedWhileTheEditorRefusesWaitsAsTyping)
{
    for (const bool entry : {true, false}) {
        SCOPED_TRACE(entry ? "an identifier in the entry row" : "a lag");
        const Refused refused = chooseWithTheIdRefused();
        ASSERT_NE(refused.third, nullptr) << "no busy task with two tasks beside it";
        const Activity* shown = refused.shown;
        const Activity* other = refused.other;
        const Relationship first = shown->predecessors().front();
        const wxCommand* mark = history().GetCurrentCommand();
        wxTextCtrl& id = *editor().textControl(EditorText::Id);
        wxGrid& g = grid("pred");
        typeChange("pred", entry, other, first);
        const std::size_t told = answers.count();
        qvtest::pressKey(WXK_RETURN);
        ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
            << "nothing was said";
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
        EXPECT_EQ(history().GetCurrentCommand(), mark) << "the project changed";
        EXPECT_TRUE(view->holdsTyping()) << "the cell's text no longer counts as typing";
        EXPECT_TRUE(view->GetDocument()->IsModified());
        // The editor mended: F9 applies the cell's text to its row.
        typeInto(id, shown->getId().ToStdString());
        qvtest::pressKey(WXK_F9);
        qvtest::waitForQuiet();
        if (entry) {
            const Relationship made = findRelationship(other, shown, Relationship::FinishToStart);
            EXPECT_EQ(made.getPredecessor(), other) << "the identifier confirmed was dropped";
        } else {
            expectLagTyped(first, "the lag confirmed was dropped");
        }
        EXPECT_KEYS_IN(*view);
        view->dropTyping();
        undoTo(mark);
        view->GetDocument()->Modify(false);
        qvtest::waitForQuiet();
    }
}

// A type chosen in a row, with the mouse or the keys, while the activity
// editor refuses its typing: nothing is stored, the reason is told once,
// and the row shows the type chosen, which stays typing of the pane's; once
// the editor is mended a click on another activity stores it first. The
// pane's Delete then deletes the row's relationship as it is stored.
TEST_F(GridTyping, ATypeChosenWhileTheEditorRefusesWaitsAsTyping)
{
    struct Case {
        const char* name;
        bool mouse;
        bool deleted;  // else a click on another activity
    };
    const Case cases[] = {{"the mouse, then a click", true, false},
                          {"the keys, then a click", false, false},
                          {"the keys, then Delete", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool mouse = c.mouse;
        const Activity* shown = busy();
        ASSERT_NE(shown, nullptr);
        choose(shown);
        const Activity* other = unrelated(shown);
        ASSERT_NE(other, nullptr);
        const Relationship was = panel("pred").shownRelationships().front();
        const wxCommand* mark = history().GetCurrentCommand();
        wxTextCtrl& id = *editor().textControl(EditorText::Id);
        typeInto(id, other->getId().ToStdString());
        const std::size_t told = answers.count();
        Relationship::Type wanted = Relationship::Unset;
        chooseNextType("pred", mouse, wanted);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
            << "nothing was said";
        qvtest::waitForQuiet();
        EXPECT_TRUE(answers.saidSince(told, other->getId())) << answers.since(told);
        EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
        EXPECT_EQ(history().GetCurrentCommand(), mark) << "the project changed";
        EXPECT_EQ(grid("pred").GetCellValue(0, PredSuccPanel::ColType),
                  relationshipTypeNames().at(wanted));
        EXPECT_TRUE(view->holdsTyping()) << "the type chosen no longer counts as typing";
        typeInto(id, shown->getId().ToStdString());
        if (c.deleted) {
            wxButton* remove = buttonLabelled(panel("pred"), "Delete");
            ASSERT_NE(remove, nullptr);
            clickMiddle(*remove);
            qvtest::waitForQuiet();
            EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
            for (const Relationship::Type type : {was.getType(), wanted})
                EXPECT_EQ(findRelationship(was.getPredecessor(), was.getSuccessor(), type)
                              .getPredecessor(),
                          nullptr)
                    << "the row's relationship was not deleted";
            EXPECT_FALSE(view->holdsTyping());
            view->dropTyping();
            undoTo(mark);
            view->GetDocument()->Modify(false);
            qvtest::waitForQuiet();
            continue;
        }
        // The editor mended, a click on another activity.
        clickRowOf(other->getId());
        EXPECT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view) == other; }))
            << "the click did not choose the activity clicked";
        qvtest::waitForQuiet();
        EXPECT_NE(findRelationship(was.getPredecessor(), was.getSuccessor(), wanted)
                      .getPredecessor(),
                  nullptr)
            << "the type chosen was dropped";
        EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
        EXPECT_KEYS_IN(*view);
        view->dropTyping();
        undoTo(mark);
        view->GetDocument()->Modify(false);
        qvtest::waitForQuiet();
    }
}

// An identifier confirmed in the entry row while the editor refuses waits
// as typing; so does a lag typed into a row after it, left open or
// confirmed while the editor still refuses. Once the editor is mended a
// click on another activity applies both, the identifier first: neither
// is dropped for the other. A lag confirmed once the editor is mended
// applies both at once, and the rows show the relationship made.
TEST_F(GridTyping, AHeldCellAndAnotherCellsTypingAreBothApplied)
{
    enum class Lag { LeftOpen, ConfirmedRefused, ConfirmedMended };
    for (const Lag lag : {Lag::LeftOpen, Lag::ConfirmedRefused, Lag::ConfirmedMended}) {
        SCOPED_TRACE(lag == Lag::LeftOpen           ? "the lag left open"
                     : lag == Lag::ConfirmedRefused ? "the lag confirmed while refused"
                                                    : "the lag confirmed once mended");
        const bool confirmed = lag == Lag::ConfirmedRefused;
        const Refused refused = chooseWithTheIdRefused();
        ASSERT_NE(refused.third, nullptr) << "no busy task with two tasks beside it";
        const Activity* shown = refused.shown;
        const Activity* other = refused.other;
        const Relationship first = shown->predecessors().front();
        const wxCommand* mark = history().GetCurrentCommand();
        wxTextCtrl& id = *editor().textControl(EditorText::Id);
        // Each confirmed cell is held back with the editor's reason.
        auto confirm = [&] {
            const std::size_t told = answers.count();
            qvtest::pressKey(WXK_RETURN);
            ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
                << "nothing was said";
            qvtest::waitForQuiet();
            EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
        };
        typeChange("pred", true, other, first);
        confirm();
        if (confirmed) {
            typeChange("pred", false, other, first);
            confirm();
        }
        EXPECT_EQ(history().GetCurrentCommand(), mark) << "the project changed";
        typeInto(id, shown->getId().ToStdString());
        if (!confirmed)
            typeChange("pred", false, other, first);
        const std::size_t told = answers.count();
        if (lag == Lag::ConfirmedMended) {
            qvtest::pressKey(WXK_RETURN);
            qvtest::waitForQuiet();
            EXPECT_EQ(answers.count(), told) << answers.since(told);
            const std::vector<Relationship>& rows = panel("pred").shownRelationships();
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Relationship& r) {
                return r.getPredecessor() == other;
            })) << "the rows do not show the relationship made";
            wxGrid& g = grid("pred");
            EXPECT_EQ(int(rows.size()), g.GetNumberRows() - 1);
            EXPECT_EQ(g.GetCellValue(g.GetNumberRows() - 1, PredSuccPanel::ColId), wxString());
        }
        clickRowOf(refused.third->getId());
        EXPECT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view) == refused.third; }))
            << "the click did not choose the activity clicked";
        qvtest::waitForQuiet();
        EXPECT_EQ(answers.count(), told) << answers.since(told);
        EXPECT_EQ(findRelationship(other, shown, Relationship::FinishToStart).getPredecessor(),
                  other)
            << "the identifier held was dropped";
        expectLagTyped(first, "the lag typed was dropped");
        EXPECT_KEYS_IN(*view);
        view->dropTyping();
        undoTo(mark);
        view->GetDocument()->Modify(false);
        qvtest::waitForQuiet();
    }
}

// An identifier typed into the entry row is a change: Ctrl+W asks to save,
// and Cancel leaves it in its cell.
TEST_F(GridTyping, ClosingAsksAboutACellsTyping)
{
    const Activity* shown = busy();
    ASSERT_NE(shown, nullptr);
    choose(shown);
    const Activity* other = unrelated(shown);
    ASSERT_NE(other, nullptr);
    wxGrid& g = grid("pred");
    auto* document = dynamic_cast<ProjectDocument*>(view->GetDocument());
    ASSERT_FALSE(document->IsModified());
    typeIntoCell("pred", g.GetNumberRows() - 1, PredSuccPanel::ColId, other->getId().ToStdString());
    EXPECT_TRUE(document->IsModified());
    const std::size_t told = answers.count();
    qvtest::pressKey('W', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; })) << "nothing was asked";
    EXPECT_TRUE(answers.saidSince(told, kSaveQuestion)) << answers.since(told);
    const auto open = shell->app().docManager()->GetDocumentsVector();
    ASSERT_NE(std::find(open.begin(), open.end(), document), open.end()) << "closed";
    EXPECT_EQ(cellText(g), other->getId());
}

}  // namespace gridtyping
