// Every command of a project window, with typing not applied yet in the
// activity editor and the code strip: the menu bar's items (read from the
// running window, each sent through its accelerator keys where it has
// them and they are not the field's, else chosen as a click chooses it),
// the toolbar's tools (clicked),
// and the closes of the project window and of the main window.
//
// The first walk types a new description and a new code value before each
// command: when the command reaches the view's handlers, both are in the
// project already (a command that closes asks to save them instead, and
// Delete and Select All in the field work on the field's text). Items the
// bar chart leaves disabled are walked again in the network view, and
// those still disabled with two activities chosen and the code strip
// typed into. The second walk types an identifier another activity has:
// every command then waits with the editor's reason, the typing stays with
// the keys in its field, and no check or radio mark moves.
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/simpleactivitydataobject.h"
#include "editor/editactivity.h"
#include "gatefixture.h"
#include "model/activitymanager.h"
#include "print/printcommands.h"
#include "view/customchildframe.h"
#include "view/viewcommandids.h"
#include "watchdog.h"

namespace typinggatewalk {

using namespace focustest;

namespace {

// How a row sends its command.
enum class Way { Keys, Click, Tool, ProjectWindowClose, MainWindowClose };

struct Row {
    std::string name;
    int id = wxID_NONE;
    Way way = Way::Click;
    int key = 0;
    int modifiers = 0;
};

// Commands that end the walk's program or leave it (a web browser): the
// walk stops them at the first of the view's handlers, after the gate.
bool stoppedAtTheView(int id)
{
    return id == viewcmd::CheckForUpdates || id == viewcmd::Website || id == cmd::ForceCrash ||
           id == viewcmd::ForceCrash;
}

// Keys a text field keeps for its own text (the clipboard's, Select All,
// Delete, Ctrl+U's delete to the line's start): the commands they stand
// for in the menus are chosen as a click chooses them.
bool keyOfTheField(const wxAcceleratorEntry& accel)
{
    const int key = accel.GetKeyCode();
    if (accel.GetFlags() == wxACCEL_CTRL)
        return key == 'A' || key == 'C' || key == 'X' || key == 'V' || key == 'U';
    return accel.GetFlags() == wxACCEL_NORMAL && key == WXK_DELETE;
}

// The commands on the activities, the Edit menu's and the Insert menu's:
// their keys, typed in a field, are the field's and send nothing, so they
// are chosen as a click chooses them.
bool onTheActivities(const std::string& menu, int id)
{
    if (menu.rfind("Insert", 0) == 0)
        return true;
    return menu.rfind("Edit", 0) == 0 && id != wxID_UNDO && id != wxID_REDO &&
           id != viewcmd::FindActivity && id != viewcmd::FindReplace;
}

// Commands that ask whether to save (the typing counts as a change there).
bool asksToSave(const Row& row)
{
    return row.id == wxID_CLOSE || row.id == wxID_EXIT || row.way == Way::ProjectWindowClose ||
           row.way == Way::MainWindowClose;
}

// Commands that work on the text of the field holding the keys.
bool worksOnTheField(int id)
{
    return id == viewcmd::Delete || id == viewcmd::SelectAll;
}

// Items no state of the walk enables, and why.
const std::map<int, const char*> kUnreachable = {
    {viewcmd::EndUpdate, "only in update mode, which Begin Update's dialog (cancelled) starts"},
    {viewcmd::CancelUpdate, "only in update mode, which Begin Update's dialog (cancelled) starts"},
};

int modifiersOf(const wxAcceleratorEntry& accel)
{
    int modifiers = 0;
    if (accel.GetFlags() & wxACCEL_CTRL)
        modifiers |= wxMOD_CONTROL;
    if (accel.GetFlags() & wxACCEL_SHIFT)
        modifiers |= wxMOD_SHIFT;
    if (accel.GetFlags() & wxACCEL_ALT)
        modifiers |= wxMOD_ALT;
    return modifiers;
}

void collect(wxMenu& menu, const std::string& prefix, std::vector<Row>& rows)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string path = prefix + " > " + item->GetItemLabelText().ToStdString();
        if (wxMenu* sub = item->GetSubMenu()) {
            collect(*sub, path, rows);
            continue;
        }
        Row row{path, item->GetId()};
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && !keyOfTheField(*accel) && !onTheActivities(prefix, item->GetId())) {
            row.way = Way::Keys;
            row.key = accel->GetKeyCode();
            row.modifiers = modifiersOf(*accel);
            row.name += " (" + accel->ToString().ToStdString() + ")";
        }
        rows.push_back(row);
    }
}

// Ends every modal window with Cancel once its loop runs, as Escape does;
// the desktop's file chooser passes twice and is ended once.
class CancelEveryDialog : public wxModalDialogHook {
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }
    CancelEveryDialog(const CancelEveryDialog&) = delete;
    CancelEveryDialog& operator=(const CancelEveryDialog&) = delete;

    std::vector<std::string> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!seen_.insert(dialog).second)
            return wxID_NONE;
        titles.push_back(dialog->GetTitle().ToStdString());
        wxWeakRef<wxDialog> target(dialog);
        wxTheApp->CallAfter([target] {
            if (target && target->IsModal())
                target->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { seen_.erase(dialog); }

private:
    std::set<wxDialog*> seen_;
};

// What the model held when the view's first handler heard the command:
// bound after the view's own handlers, it is heard before them, once the
// gate has let the command through.
class Probe {
public:
    using Look = std::function<void(Probe&)>;

    Probe(ProjectView& view, Look look) : view_(&view), look_(std::move(look))
    {
        view.Bind(wxEVT_MENU, &Probe::onMenu, this);
    }
    ~Probe()
    {
        if (view_)
            view_->Unbind(wxEVT_MENU, &Probe::onMenu, this);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    void arm(int id)
    {
        id_ = id;
        heard = false;
        seen.clear();
    }

    bool heard = false;
    // Whatever the walk's look recorded.
    std::vector<wxString> seen;

private:
    void onMenu(wxCommandEvent& event)
    {
        if (event.GetId() == id_ && !heard) {
            heard = true;
            look_(*this);
            if (stoppedAtTheView(id_))
                return;
        }
        event.Skip();
    }

    wxWeakRef<ProjectView> view_;
    Look look_;
    int id_ = wxID_NONE;
};

// The marks of the menus' check and radio items, as the toolkit shows
// them, and the toolbar's pressed tools.
std::string marks(ProjectView& view, wxToolBar& tools)
{
    std::ostringstream text;
    std::function<void(wxMenu&)> walk = [&](wxMenu& menu) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            if (wxMenu* sub = item->GetSubMenu())
                walk(*sub);
            else if (item->IsCheckable())
                text << item->GetItemLabelText() << (GateTest::marked(*item) ? "+ " : "- ");
        }
    };
    wxMenuBar& bar = *view.menuBar();
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        walk(*bar.GetMenu(i));
    for (std::size_t i = 0; i < tools.GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tools.GetToolByPos(int(i));
        if (tool && tool->CanBeToggled())
            text << "tool " << tool->GetId() << (tools.GetToolState(tool->GetId()) ? "+ " : "- ");
    }
    return text.str();
}

class TypingGateWalk : public GateTest {
public:
    TypingGateWalk() { everyHook = true; }

    void SetUp() override
    {
        GateTest::SetUp();
        if (HasFatalFailure())
            return;
        // No printer: a job is answered as cancelled.
        setPrintRunner(
            [](wxWindow*, wxPrintout&, wxPrintDialogData&) { return wxPRINTER_CANCELLED; });
        dialogs_ = std::make_unique<CancelEveryDialog>();
        phaseBox();
    }
    void TearDown() override
    {
        probe_.reset();
        dialogs_.reset();
        setPrintRunner(nullptr);
        GateTest::TearDown();
    }

    enum class Leg { BarChart, Network, TwoChosen, Refused };

    // The rows of the menu bar, the toolbar and the closes.
    std::vector<Row> allRows()
    {
        std::vector<Row> rows;
        wxMenuBar& bar = *view->menuBar();
        for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
            collect(*bar.GetMenu(i), bar.GetMenuLabelText(i).ToStdString(), rows);
        wxToolBar& tools = *main->toolbar();
        for (std::size_t i = 0; i < tools.GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = tools.GetToolByPos(int(i));
            if (tool && !tool->IsSeparator())
                rows.push_back(
                    {"toolbar: " + tool->GetLabel().ToStdString(), tool->GetId(), Way::Tool});
        }
        // The window's keys beside its menus: F9 schedules, Ctrl+W closes.
        rows.push_back({"F9", viewcmd::ScheduleNow, Way::Keys, WXK_F9});
        rows.push_back({"Ctrl+W", wxID_CLOSE, Way::Keys, 'W', wxMOD_CONTROL});
        rows.push_back({"the project window's close", wxID_NONE, Way::ProjectWindowClose});
        rows.push_back({"the main window's close", wxID_NONE, Way::MainWindowClose});
        return rows;
    }

    void walk(Leg leg, const std::vector<Row>& rows);

    void fail(const std::string& row, const std::string& what);

    std::set<std::string> walked;
    std::vector<std::string> failures;
    std::vector<std::string> notes;

private:
    bool enabled(const Row& row);
    // The walk's state for the leg: the view type, one or two activities
    // chosen, the panes as at the start.
    void prepare(Leg leg);
    void restore(Leg leg);
    void send(const Row& row);
    void closeOtherWindows(const std::set<wxWindow*>& before);
    void walkRow(Leg leg, const Row& row, int n);

    std::unique_ptr<CancelEveryDialog> dialogs_;
    std::unique_ptr<Probe> probe_;
    std::map<std::string, bool> panes_;
    bool graph_ = false;
    bool relationships_ = true;
    // The activities chosen for the row, what was typed for them and the
    // field typed into last.
    std::vector<wxString> ids_;
    wxString description_;
    wxString phase_;
    wxString refusedId_;
};

void TypingGateWalk::fail(const std::string& row, const std::string& what)
{
    failures.push_back(row + ": " + what);
    ADD_FAILURE() << row << ": " << what;
}

bool TypingGateWalk::enabled(const Row& row)
{
    if (row.way == Way::ProjectWindowClose || row.way == Way::MainWindowClose)
        return true;
    if (row.way == Way::Tool) {
        main->toolbar()->UpdateWindowUI();
        return main->toolbar()->GetToolEnabled(row.id);
    }
    view->getFrameWindow()->DoMenuUpdates();
    wxMenuItem* item = view->menuBar()->FindItem(row.id);
    return item && item->IsEnabled();
}

void TypingGateWalk::prepare(Leg leg)
{
    if (leg == Leg::Network) {
        if (view->getViewType() != 1) {
            qvtest::pressKey('D', wxMOD_CONTROL);
            ASSERT_TRUE(qvtest::waitUntil([&] { return view->getViewType() == 1; }));
        }
    } else if (view->getViewType() != 0) {
        qvtest::pressKey('B', wxMOD_CONTROL);
        ASSERT_TRUE(qvtest::waitUntil([&] { return view->getViewType() == 0; }));
    }
    const std::vector<const Activity*> shown = rows(*view);
    ASSERT_GT(shown.size(), 6u);
    ids_.clear();
    static int next = 0;
    const Activity* first = shown.at(1 + next++ % 5);
    ids_.push_back(first->getId());
    if (leg == Leg::Network) {
        qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, first->getId()));
    } else {
        ListControlView& table = *view->getTable();
        view->scrollToActivity(first, false);
        qvtest::waitForQuiet();
        qvtest::clickAt(table, pvtest::descriptionCellOf(table, first->getId()));
        if (leg == Leg::TwoChosen) {
            const Activity* second = shown.at(6);
            ids_.push_back(second->getId());
            view->scrollToActivity(second, false);
            qvtest::waitForQuiet();
            qvtest::keyDown(WXK_CONTROL);
            qvtest::clickAt(table, pvtest::descriptionCellOf(table, second->getId()));
            qvtest::keyUp(WXK_CONTROL);
        }
    }
    ASSERT_TRUE(qvtest::waitUntil([&] {
        return view->getSelection()->count() == ids_.size() && focusedActivity(*view);
    })) << "the walk could not choose its activities";
}

void TypingGateWalk::restore(Leg leg)
{
    // The drawing tools draw where the walk clicks; the Edit tool chooses.
    if (view->currentTool() != 0)
        menu(*view, viewcmd::ToolEdit);
    for (const auto& [pane, shown] : panes_)
        if (view->isPaneShown(pane) != shown)
            view->togglePane(pane);
    if (view->isResourceGraphShown() != graph_)
        view->showResourceGraph(graph_);
    // Non-driving relationships are offered only while relationships show.
    if (view->layoutShowsRelationships() != relationships_)
        menu(*view, viewcmd::ShowRelationships);
    const int type = leg == Leg::Network ? 1 : 0;
    if (view->getViewType() != type)
        view->switchViewType(type);
    qvtest::waitForQuiet();
}

void TypingGateWalk::send(const Row& row)
{
    switch (row.way) {
        case Way::Keys:
            qvtest::pressKey(row.key, row.modifiers);
            break;
        case Way::Click: {
            wxMenuItem* item = view->menuBar()->FindItem(row.id);
            gtk_menu_item_activate(GTK_MENU_ITEM(item->GetMenuItem()));
            break;
        }
        case Way::Tool:
            EXPECT_TRUE(qvtest::clickTool(*main->toolbar(), row.id)) << "no tool " << row.id;
            break;
        case Way::ProjectWindowClose:
            view->getFrameWindow()->Close();
            break;
        case Way::MainWindowClose:
            main->Close();
            break;
    }
    qvtest::waitForQuiet();
}

void TypingGateWalk::closeOtherWindows(const std::set<wxWindow*>& before)
{
    // Windows a command shows without a loop of their own: the print
    // preview, the find dialog, the manual.
    for (int round = 0; round < 3; ++round) {
        std::vector<wxWindow*> others;
        for (wxWindow* top : wxTopLevelWindows)
            if (top->IsShown() && !before.count(top) && top != main)
                others.push_back(top);
        if (others.empty())
            break;
        for (wxWindow* top : others) {
            notes.push_back("  closed the window \"" + top->GetLabel().ToStdString() + "\"");
            top->Close(true);
        }
        qvtest::waitForQuiet();
    }
    EXPECT_TRUE(qvtest::waitForActive(*main)) << "the project window is not active again";
}

void TypingGateWalk::walkRow(Leg leg, const Row& row, int n)
{
    const std::string name = std::string(leg == Leg::Network     ? "[network] "
                                         : leg == Leg::TwoChosen ? "[two chosen] "
                                         : leg == Leg::Refused   ? "[refused] "
                                                                 : "") +
                             row.name;
    SCOPED_TRACE(name);
    qvtest::Watchdog guard("the walk of " + name, std::chrono::seconds(120));
    wxTextCtrl& description = *editor().textControl(EditorText::Description);
    wxTextCtrl& idField = *editor().textControl(EditorText::Id);
    wxComboBox& phase = phaseBox();

    // A project closed while the ZAV Ivizozi runs asks about that first.
    if (asksToSave(row) && view->isCheckingMode())
        view->stopCpmChecker();
    // The typing of the row.
    if (leg != Leg::Refused || idField.GetValue() != refusedId_ || phase.GetValue() != phase_) {
        prepare(leg);
        if (HasFatalFailure())
            return;
        phase_ = wxString::Format("P%d", n);
        typeInto(phase, phase_.ToStdString());
        if (leg == Leg::Refused) {
            // Another activity's identifier.
            const std::vector<const Activity*> shown = rows(*view);
            refusedId_ =
                shown.at(0)->getId() == ids_.front() ? shown.at(1)->getId() : shown.at(0)->getId();
            typeInto(idField, refusedId_.ToStdString());
        } else if (leg != Leg::TwoChosen) {
            description_ = wxString::Format("T%d", n);
            typeInto(description, description_.ToStdString());
        }
    }
    if (!enabled(row)) {
        // A row's own typing may enable it (Save): asked with the typing.
        notes.push_back(name + ": disabled");
        return;
    }
    if (row.way != Way::Tool && row.way != Way::ProjectWindowClose &&
        row.way != Way::MainWindowClose) {
        wxMenuItem* item = view->menuBar()->FindItem(row.id);
        if (item->GetKind() == wxITEM_RADIO && GateTest::marked(*item)) {
            notes.push_back(name + ": the chosen one of its radio group, which sends nothing");
            return;
        }
    }
    if (row.way == Way::Tool) {
        const wxToolBarToolBase* tool = main->toolbar()->FindById(row.id);
        if (tool && tool->GetKind() == wxITEM_RADIO && main->toolbar()->GetToolState(row.id)) {
            notes.push_back(name + ": the pressed one of its radio tools, which sends nothing");
            return;
        }
    }
    walked.insert(row.name);

    auto* document = dynamic_cast<ProjectDocument*>(view->GetDocument());
    std::map<wxString, std::pair<wxString, wxString>> before;
    for (const wxString& id : ids_)
        before[id] = {schedule().findActivity(id)->getDescription(), phaseOf(id)};
    const std::string marksBefore = marks(*view, *main->toolbar());
    const int typeBefore = view->getViewType();
    std::set<wxWindow*> tops;
    for (wxWindow* top : wxTopLevelWindows)
        if (top->IsShown())
            tops.insert(top);
    const std::size_t told = answers.count();
    probe_->arm(row.id);

    send(row);
    closeOtherWindows(tops);

    const auto open = shell->app().docManager()->GetDocumentsVector();
    if (std::find(open.begin(), open.end(), document) == open.end()) {
        fail(name, "the project closed");
        return;
    }
    const bool refused = leg == Leg::Refused;
    if (asksToSave(row)) {
        if (!answers.saidSince(told, kSaveQuestion))
            fail(name, "no question to save; said: " + answers.since(told));
    } else if (worksOnTheField(row.id)) {
        if (!probe_->heard)
            fail(name, "the command never reached the view");
    } else if (refused) {
        if (probe_->heard)
            fail(name, "the command went on over typing the editor refuses");
        if (!answers.saidSince(told, kRefusedCommand) || !answers.saidSince(told, refusedId_))
            fail(name, "the refusal's reason was not told; said: " + answers.since(told));
    } else if (!probe_->heard) {
        fail(name, "the command never reached the view's handlers");
    } else {
        // Each chosen activity's description and code value when the
        // command was heard.
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            const wxString& heardDescription = probe_->seen.at(2 * i);
            const wxString& heardPhase = probe_->seen.at(2 * i + 1);
            if (leg != Leg::TwoChosen && i == 0 && heardDescription != description_)
                fail(name, "the command read the description \"" + heardDescription.ToStdString() +
                               "\", not the typed \"" + description_.ToStdString() + "\"");
            if (heardPhase != phase_)
                fail(name, "the command read the code value \"" + heardPhase.ToStdString() +
                               "\", not the typed \"" + phase_.ToStdString() + "\"");
        }
        if (row.id == viewcmd::Copy) {
            wxClipboardLocker locker;
            SimpleActivityDataObject copied;
            if (!locker || !wxTheClipboard->GetData(copied) || copied.bundle().activities.empty() ||
                copied.bundle().activities.front().getDescription() != description_)
                fail(name, "the clipboard does not carry the typed description");
        }
    }

    // Nothing typed was dropped: it is in the project, or still in its
    // field where the command did not take it.
    const bool typingStays = refused || asksToSave(row) || worksOnTheField(row.id);
    if (typingStays) {
        if (phase.GetValue() != phase_)
            fail(name, "the code strip lost \"" + phase_.ToStdString() + "\" (it shows \"" +
                           phase.GetValue().ToStdString() + "\")");
        if (refused && idField.GetValue() != refusedId_)
            fail(name, "the ID field lost the typed \"" + refusedId_.ToStdString() + "\"");
        if (!refused && leg != Leg::TwoChosen && description.GetValue() != description_)
            fail(name,
                 "the description field lost the typed \"" + description_.ToStdString() + "\"");
        for (const wxString& id : ids_)
            if (schedule().hasActivity(id) &&
                (schedule().findActivity(id)->getDescription() != before[id].first ||
                 phaseOf(id) != before[id].second))
                fail(name, "the typing was applied by a command that does not take it");
    } else if (leg != Leg::TwoChosen && schedule().hasActivity(ids_.front()) &&
               schedule().findActivity(ids_.front())->getDescription() != description_) {
        fail(name, "afterwards the project holds \"" +
                       schedule().findActivity(ids_.front())->getDescription().ToStdString() +
                       "\", not the typed description");
    }
    if (refused) {
        if (marks(*view, *main->toolbar()) != marksBefore)
            fail(name, "a mark moved: before " + marksBefore + "\nafter " +
                           marks(*view, *main->toolbar()));
        if (view->getViewType() != typeBefore || !view->isPaneShown("ae"))
            fail(name, "the window changed over typing the editor refuses");
        if (!asksToSave(row) && !worksOnTheField(row.id)) {
            const std::string keys = waitForKeys(*view, &idField);
            if (!keys.empty())
                fail(name, "the keys are not in the refused field: " + keys);
        }
    } else {
        const std::string keys = waitForKeys(*view);
        if (!keys.empty())
            fail(name, "afterwards: " + keys);
    }
    if (!refused || asksToSave(row) || worksOnTheField(row.id)) {
        // The typing that stays goes before the next row (Escape in the
        // strip cancels the strip's and the editor's).
        if (typingStays && !refused) {
            clickMiddle(phase);
            qvtest::pressKey(WXK_ESCAPE);
        }
        restore(leg);
    }
}

void TypingGateWalk::walk(Leg leg, const std::vector<Row>& rows)
{
    panes_.clear();
    for (const char* pane : {"ae", "acs", "pred", "succ", "resources", "tasknotes"})
        panes_[pane] = view->isPaneShown(pane);
    graph_ = view->isResourceGraphShown();
    relationships_ = view->layoutShowsRelationships();
    probe_ = std::make_unique<Probe>(*view, [this](Probe& probe) {
        for (const wxString& id : ids_) {
            const Activity* activity = schedule().findActivity(id);
            probe.seen.push_back(activity ? activity->getDescription() : wxString());
            probe.seen.push_back(phaseOf(id));
        }
    });
    int n = 0;
    for (const Row& row : rows) {
        walkRow(leg, row, ++n);
        if (HasFatalFailure())
            return;
    }
    if (leg == Leg::Refused) {
        clickMiddle(*editor().textControl(EditorText::Id));
        qvtest::pressKey(WXK_ESCAPE);
    }
    restore(leg);
    probe_.reset();
}

void report(const std::string& title, const std::vector<std::string>& notes,
            const std::vector<std::string>& failures)
{
    std::cout << "\n=== " << title << " ===\n";
    for (const std::string& line : notes)
        std::cout << "  " << line << "\n";
    std::cout << "=== " << failures.size() << " failing rows ===\n";
    for (const std::string& line : failures)
        std::cout << "  FAIL " << line << "\n";
    std::cout << std::flush;
}

}  // namespace

TEST_F(TypingGateWalk, EveryCommandKeepsTheTypingFirst)
{
    const std::vector<Row> rows = allRows();
    walk(Leg::BarChart, rows);
    if (HasFatalFailure())
        return;
    // What the bar chart left disabled: in the network view, then with two
    // activities chosen.
    for (Leg leg : {Leg::Network, Leg::TwoChosen}) {
        std::vector<Row> left;
        for (const Row& row : rows)
            if (!walked.count(row.name))
                left.push_back(row);
        walk(leg, left);
        if (HasFatalFailure())
            return;
    }
    for (const Row& row : rows)
        if (!walked.count(row.name) && !kUnreachable.count(row.id)) {
            // A radio item or tool chosen already in every state sends
            // nothing.
            const bool radio = row.id == viewcmd::ShowBarChart || row.id == viewcmd::ToolEdit;
            if (!radio)
                fail(row.name, "no state of the walk reached it");
        }
    report("the typing gate's walk", notes, failures);
}

TEST_F(TypingGateWalk, EveryCommandWaitsForTypingTheEditorRefuses)
{
    walk(Leg::Refused, allRows());
    report("the typing gate's walk over refused typing", notes, failures);
}

}  // namespace typinggatewalk
