// Typing in the activity editor and the code strip, not applied yet, meets
// the commands that read or reload the project: Save offers itself and
// writes it, closing asks about it, Undo takes back one step at a time,
// typing the editor refuses holds a command back with its reason and its
// menu mark as it was, and no edit is made in an editor the user cannot
// see.
#include <fstream>
#include <functional>

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/fdrepdlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "app/commandids.h"
#include "app/projectdocument.h"
#include "app/projectfileaccess.h"
#include "app/quorviaapp.h"
#include "app/startpage.h"
#include "app/wxnotifier.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/tasknotes.h"
#include "editor/editactivity.h"
#include "gatefixture.h"
#include "modalscript.h"
#include "editor/datefield.h"
#include "layout/columnkind.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "resource/utilizationwindow.h"
#include "view/customchildframe.h"
#include "view/dockmanager.h"
#include "view/listheaderwindow.h"
#include "view/viewcommandids.h"
#include "watchdog.h"

namespace typinggatetest {

using namespace focustest;

namespace {

class NoSteps : public ProjectFileProgress {
public:
    void step(const wxString&) override {}
};

// The description of activity `id` as the project file at `path` holds it.
wxString descriptionInFile(const wxString& path, const wxString& id)
{
    NoSteps steps;
    ProjectDocument reader;
    ProjectFileAccess* file = reader.fileAccess();
    if (!file)
        return "(no file access)";
    std::unique_ptr<ProjectData> read = file->load(path, steps);
    if (!read || !read->shownStorepoint())
        return "(not read)";
    const Activity* activity = read->shownStorepoint()->activityManager()->findActivity(id);
    return activity ? activity->getDescription() : wxString("(no " + id + ")");
}

// A menu item of the project window chosen as a click on it chooses it:
// the toolkit activates it (a check item flips its mark first).
void activate(ProjectView& view, int id)
{
    wxMenuItem* item = view.menuBar()->FindItem(id);
    ASSERT_NE(item, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(item->GetMenuItem()));
    qvtest::waitForQuiet();
}

// Answers the toolkit's own message boxes, shown for real, with Return once
// each holds the keys, as the user does.
class ReturnToMessageBoxes {
public:
    ReturnToMessageBoxes()
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { answer(); });
        timer_.Start(50);
    }
    ~ReturnToMessageBoxes()
    {
        timer_.Stop();
        if (last_)
            g_object_remove_weak_pointer(G_OBJECT(last_), reinterpret_cast<gpointer*>(&last_));
    }
    ReturnToMessageBoxes(const ReturnToMessageBoxes&) = delete;
    ReturnToMessageBoxes& operator=(const ReturnToMessageBoxes&) = delete;

    int answered() const { return answered_; }

private:
    void answer()
    {
        GtkWidget* box = nullptr;
        GList* tops = gtk_window_list_toplevels();
        for (GList* item = tops; item; item = item->next)
            if (GTK_IS_MESSAGE_DIALOG(item->data) &&
                gtk_widget_get_mapped(GTK_WIDGET(item->data)) &&
                gtk_window_is_active(GTK_WINDOW(item->data)))
                box = GTK_WIDGET(item->data);
        g_list_free(tops);
        // A box already answered may still be up until the key reaches it.
        if (!box || box == last_)
            return;
        if (last_)
            g_object_remove_weak_pointer(G_OBJECT(last_), reinterpret_cast<gpointer*>(&last_));
        last_ = box;
        g_object_add_weak_pointer(G_OBJECT(last_), reinterpret_cast<gpointer*>(&last_));
        ++answered_;
        qvtest::pressKey(WXK_RETURN);
    }

    wxTimer timer_;
    GtkWidget* last_ = nullptr;
    int answered_ = 0;
};

// Clicks the item labelled `label` (its mnemonic left out) of the context
// menu the next right click opens, once the menu holds the pointer.
class ChooseFromContextMenu {
public:
    explicit ChooseFromContextMenu(std::string label) : label_(std::move(label))
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { choose(); });
        timer_.Start(50);
    }
    bool chosen() const { return chosen_; }

private:
    void choose()
    {
        GtkWidget* grab = gtk_grab_get_current();
        if (chosen_ || !grab || !GTK_IS_MENU(grab))
            return;
        GList* items = gtk_container_get_children(GTK_CONTAINER(grab));
        GtkWidget* item = nullptr;
        for (GList* each = items; each && !item; each = each->next) {
            if (!GTK_IS_MENU_ITEM(each->data))
                continue;
            const gchar* text = gtk_menu_item_get_label(GTK_MENU_ITEM(each->data));
            std::string plain;
            for (const char* c = text ? text : ""; *c; ++c)
                if (*c != '_')
                    plain += *c;
            if (plain == label_)
                item = GTK_WIDGET(each->data);
        }
        g_list_free(items);
        if (!item)
            return;
        chosen_ = true;
        timer_.Stop();
        qvtest::clickWidget(item, 50);
    }

    std::string label_;
    wxTimer timer_;
    bool chosen_ = false;
};

}  // namespace

// With nothing else changed, a description typed and not applied: the
// toolbar's Save is offered, Ctrl+S applies the typing and writes it, and
// afterwards nothing is left to save.
TEST_F(GateTest, SaveOffersItselfForTypingAndWritesIt)
{
    auto& document = *dynamic_cast<ProjectDocument*>(view->GetDocument());
    ASSERT_FALSE(document.IsModified());
    chooseRow(2);
    const wxString id = focusedActivity(*view)->getId();
    wxTextCtrl& description = *editor().textControl(EditorText::Description);
    typeInto(description, "Saved as typed");
    ASSERT_EQ(description.GetValue(), "Saved as typed");

    wxToolBar& tools = *main->toolbar();
    EXPECT_TRUE(qvtest::waitUntil([&] { return tools.GetToolEnabled(wxID_SAVE); }, 3000))
        << "the toolbar's Save is greyed";
    EXPECT_TRUE(document.IsModified());

    qvtest::pressKey('S', wxMOD_CONTROL);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !document.IsModified(); }, 5000));
    EXPECT_EQ(schedule().findActivity(id)->getDescription(), "Saved as typed");
    EXPECT_EQ(descriptionInFile(copy, id), "Saved as typed");
    EXPECT_EQ(answers.count(), 0u) << answers.since(0);
    EXPECT_KEYS_IN(*view);
}

// Every way of closing the project, with a description and a code value
// typed and not applied: the question to save is asked. Cancel keeps the
// project open with the typing as it was; Yes writes the typing; No
// closes without it.
TEST_F(GateTest, ClosingAsksAboutTyping)
{
    struct Close {
        const char* name;
        std::function<void(GateTest&)> run;
    };
    const Close closes[] = {
        {"Ctrl+W", [](GateTest&) { qvtest::pressKey('W', wxMOD_CONTROL); }},
        {"File > Close", [](GateTest& t) { activate(*t.view, wxID_CLOSE); }},
        {"the project window's close",
         [](GateTest& t) {
             t.view->getFrameWindow()->Close();
             qvtest::waitForQuiet();
         }},
        {"File > Exit", [](GateTest& t) { activate(*t.view, wxID_EXIT); }},
        {"the main window's close",
         [](GateTest& t) {
             t.main->Close();
             qvtest::waitForQuiet();
         }},
    };
    struct Answer {
        int answer;
        bool closes;
        bool written;
    };
    // Exit and the main window would end the program on Yes or No: they
    // are answered with Cancel only.
    const Answer cancel{wxCANCEL, false, false};
    const Answer yes{wxYES, true, true};
    const Answer no{wxNO, true, false};
    const std::vector<std::pair<const Close*, Answer>> cases = {
        {&closes[0], cancel}, {&closes[1], cancel}, {&closes[2], cancel}, {&closes[3], cancel},
        {&closes[4], cancel}, {&closes[0], yes},    {&closes[2], no},
    };
    int n = 0;
    for (const auto& [close, answer] : cases) {
        SCOPED_TRACE(std::string(close->name) + (answer.answer == wxYES  ? ", Yes"
                                                 : answer.answer == wxNO ? ", No"
                                                                         : ", Cancel"));
        if (!view) {
            ProjectDocument* reopened = shell->open(copy);
            ASSERT_NE(reopened, nullptr);
            view = pvtest::ViewShell::viewOf(reopened);
            ASSERT_TRUE(qvtest::waitForActive(*main));
            ListControlView& table = *view->getTable();
            ASSERT_TRUE(qvtest::waitUntil([&] { return table.IsShownOnScreen(); }));
            qvtest::waitForQuiet();
        }
        auto* document = dynamic_cast<ProjectDocument*>(view->GetDocument());
        ASSERT_FALSE(document->IsModified());
        chooseRow(1 + n % 3);
        const wxString id = focusedActivity(*view)->getId();
        const wxString before = schedule().findActivity(id)->getDescription();
        const wxString phaseBefore = phaseOf(id);
        const std::string typed = "Closing " + std::to_string(++n);
        typeInto(phaseBox(), "Phase " + std::to_string(n));
        typeInto(*editor().textControl(EditorText::Description), typed);

        const std::size_t told = answers.count();
        answers.answerNext({answer.answer});
        close->run(*this);
        EXPECT_TRUE(answers.saidSince(told, kSaveQuestion)) << answers.since(told);
        const auto open = shell->app().docManager()->GetDocumentsVector();
        const bool stillOpen = std::find(open.begin(), open.end(), document) != open.end();
        EXPECT_EQ(stillOpen, !answer.closes);
        if (answer.closes) {
            if (stillOpen) {
                document->Modify(false);
                shell->app().docManager()->CloseDocument(document, true);
            }
            view = nullptr;
            EXPECT_EQ(descriptionInFile(copy, id), answer.written ? wxString(typed) : before);
            continue;
        }
        // Cancel: nothing was applied, nothing dropped.
        EXPECT_EQ(editor().textControl(EditorText::Description)->GetValue(), typed);
        EXPECT_EQ(phaseBox().GetValue(), "Phase " + std::to_string(n));
        EXPECT_EQ(schedule().findActivity(id)->getDescription(), before);
        EXPECT_EQ(phaseOf(id), phaseBefore);
        EXPECT_TRUE(document->IsModified());
        EXPECT_KEYS_IN(*view);
        // Escape in the strip drops the typing of the strip and the editor.
        // The window may still be coming back to the front after the box:
        // the Escape waits for the keys to be in the strip.
        clickMiddle(phaseBox());
        ASSERT_KEYS_IN(*view, &phaseBox());
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !document->IsModified(); }, 3000));
    }
}

// A duration the editor refuses (a fraction of a day) is typed. The user's
// close asks: Yes cannot save it and leaves the project open with the
// editor's reason and the typing; No closes without it. A close nobody can
// stop (the program ends with the session, the documents closed by force)
// asks as well and, answered with Cancel, closes all the same: the typing
// goes, the file stays as it was, and the project's windows go with it.
TEST_F(GateTest, RefusedTypingAsksOnCloseAndGoesWithAForcedClose)
{
    auto bytesOf = [](const wxString& path) {
        std::ifstream in(path.ToStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string saved = bytesOf(copy);
    ASSERT_FALSE(saved.empty());
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool forced;
        bool closes;
    };
    const Case cases[] = {
        {"Ctrl+W, Yes", {wxYES}, false, false},
        {"Ctrl+W, No", {wxNO}, false, true},
        {"forced, Cancel", {wxCANCEL}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!view) {
            ProjectDocument* reopened = shell->open(copy);
            ASSERT_NE(reopened, nullptr);
            view = pvtest::ViewShell::viewOf(reopened);
            ASSERT_TRUE(qvtest::waitForActive(*main));
            ListControlView& table = *view->getTable();
            ASSERT_TRUE(qvtest::waitUntil([&] { return table.IsShownOnScreen(); }));
            qvtest::waitForQuiet();
        }
        auto* document = dynamic_cast<ProjectDocument*>(view->GetDocument());
        ASSERT_FALSE(document->IsModified());
        chooseRow(2);
        wxTextCtrl& duration = *editor().textControl(EditorText::OriginalDuration);
        typeInto(duration, "2.5");
        ASSERT_EQ(duration.GetValue(), "2.5");
        ASSERT_TRUE(document->IsModified());

        const std::size_t told = answers.count();
        answers.answerNext(c.answers);
        if (c.forced)
            shell->app().docManager()->CloseDocuments(true);
        else
            qvtest::pressKey('W', wxMOD_CONTROL);
        qvtest::waitForQuiet();
        EXPECT_TRUE(answers.saidSince(told, kSaveQuestion)) << answers.since(told);
        const auto open = shell->app().docManager()->GetDocumentsVector();
        const bool stillOpen = std::find(open.begin(), open.end(), document) != open.end();
        EXPECT_EQ(stillOpen, !c.closes);
        EXPECT_EQ(bytesOf(copy), saved);
        if (c.closes) {
            view = nullptr;
            continue;
        }
        // Yes: the save waits for the field, which still holds the typing.
        EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
        EXPECT_EQ(duration.GetValue(), "2.5");
        EXPECT_TRUE(document->IsModified());
        EXPECT_KEYS_IN(*view, &duration);
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !document->IsModified(); }, 3000));
    }
}

// A description and a code value typed, then F9: both are kept, each as
// a step of its own; Ctrl+Z takes back the code, then the description.
TEST_F(GateTest, TypingInTheEditorAndTheStripIsKeptAsTwoSteps)
{
    chooseRow(2);
    const wxString id = focusedActivity(*view)->getId();
    const wxString description = schedule().findActivity(id)->getDescription();
    const wxString phase = phaseOf(id);
    ASSERT_NE(phase, "Snagging");
    wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
    history.ClearCommands();

    typeInto(phaseBox(), "Snagging");
    typeInto(*editor().textControl(EditorText::Description), "Both kept");
    qvtest::pressKey(WXK_F9);
    EXPECT_EQ(schedule().findActivity(id)->getDescription(), "Both kept");
    EXPECT_EQ(phaseOf(id), "Snagging");
    EXPECT_EQ(history.GetCommands().size(), 2u);
    EXPECT_EQ(answers.count(), 0u) << answers.since(0);
    EXPECT_KEYS_IN(*view);

    const struct {
        int key;
        wxString description;
        wxString phase;
    } steps[] = {
        {'Z', "Both kept", phase},
        {'Z', description, phase},
        {'Y', "Both kept", phase},
        {'Y', "Both kept", "Snagging"},
    };
    for (const auto& step : steps) {
        qvtest::pressKey(step.key, wxMOD_CONTROL);
        EXPECT_EQ(schedule().findActivity(id)->getDescription(), step.description);
        EXPECT_EQ(phaseOf(id), step.phase);
    }

    // Ctrl+Z with both typed: both are kept first; the step taken back is
    // the code's.
    typeInto(phaseBox(), "Handover");
    typeInto(*editor().textControl(EditorText::Description), "Kept before undo");
    qvtest::pressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(schedule().findActivity(id)->getDescription(), "Kept before undo");
    EXPECT_EQ(phaseOf(id), "Snagging");
    EXPECT_TRUE(history.CanRedo());
    qvtest::pressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(phaseOf(id), "Handover");
}

// Typing the editor refuses (another activity's ID), then a command: the
// command waits with the reason, the typing stays with the keys in its
// field, and the menus' marks stay as the project has them, so that the
// same key works once the typing is mended or dropped.
TEST_F(GateTest, ARefusedCommandLeavesItsMarkAsItWas)
{
    chooseRow(2);
    const wxString id = focusedActivity(*view)->getId();
    const wxString taken = rows(*view).at(1)->getId();
    wxTextCtrl& idField = *editor().textControl(EditorText::Id);
    wxMenuBar& bar = *view->menuBar();
    wxToolBar& tools = *main->toolbar();
    struct Key {
        const char* name;
        int key;
        int modifiers;
        int item;
    };
    const Key keys[] = {
        {"Ctrl+D", 'D', wxMOD_CONTROL, viewcmd::ShowNetwork},
        {"F4", WXK_F4, 0, viewcmd::ActivityEditor},
        {"F5", WXK_F5, 0, viewcmd::Predecessors},
        {"Ctrl+T", 'T', wxMOD_CONTROL, viewcmd::ShowRelationships},
        {"Ctrl+G", 'G', wxMOD_CONTROL, viewcmd::ResourceGraph},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        typeInto(idField, taken.ToStdString());
        ASSERT_EQ(idField.GetValue(), taken);
        wxMenuItem& item = *bar.FindItem(key.item);
        const bool before = marked(item);
        const bool editorTool = tools.GetToolState(cmd::ToggleActivityEditor);
        const std::size_t told = answers.count();

        qvtest::pressKey(key.key, key.modifiers);
        EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
        EXPECT_TRUE(answers.saidSince(told, taken)) << answers.since(told);
        EXPECT_EQ(marked(item), before);
        EXPECT_EQ(tools.GetToolState(cmd::ToggleActivityEditor), editorTool);
        EXPECT_EQ(view->getViewType(), 0);
        EXPECT_TRUE(view->isPaneShown("ae"));
        EXPECT_EQ(idField.GetValue(), taken);
        EXPECT_TRUE(schedule().hasActivity(id));
        EXPECT_KEYS_IN(*view, &idField);

        // Dropped with Escape, the same key does what it says.
        qvtest::pressKey(WXK_ESCAPE);
        ASSERT_TRUE(qvtest::waitUntil([&] { return idField.GetValue() == id; }, 3000));
        qvtest::pressKey(key.key, key.modifiers);
        EXPECT_TRUE(qvtest::waitUntil([&] { return marked(item) != before; }, 3000))
            << "the second " << key.name << " did nothing";
        // And back.
        if (key.item == viewcmd::ShowNetwork)
            qvtest::pressKey('B', wxMOD_CONTROL);
        else
            qvtest::pressKey(key.key, key.modifiers);
        ASSERT_TRUE(qvtest::waitUntil([&] { return marked(item) == before; }, 3000));
        ASSERT_TRUE(view->isPaneShown("ae"));
        chooseRow(2);
    }
}

// F4 while the editor refuses its typing keeps the editor shown and says
// why, with the keys in the field; the toolbar's Activity Editor likewise.
TEST_F(GateTest, HidingTheEditorWaitsForRefusedTyping)
{
    chooseRow(2);
    const wxString taken = rows(*view).at(3)->getId();
    wxTextCtrl& idField = *editor().textControl(EditorText::Id);
    typeInto(idField, taken.ToStdString());
    const std::size_t told = answers.count();
    qvtest::pressKey(WXK_F4);
    EXPECT_TRUE(answers.saidSince(told, taken)) << answers.since(told);
    EXPECT_TRUE(view->isPaneShown("ae"));
    EXPECT_TRUE(main->toolbar()->GetToolState(cmd::ToggleActivityEditor));
    EXPECT_EQ(idField.GetValue(), taken);
    EXPECT_KEYS_IN(*view, &idField);
}

// The editor floated out of the project window: F4 with the keys in one
// of its dates hides it as on the docked one, instead of opening the
// calendar (the floating window has no menus of its own; its keys are the
// project window's).
TEST_F(GateTest, F4InADateOfTheFloatedEditorHidesIt)
{
    chooseRow(2);
    view->getDockManager()->GetPane("ae").Float();
    view->getDockManager()->Update();
    wxDatePickerCtrl& start = *editor().startPicker();
    ASSERT_TRUE(qvtest::waitUntil([&] { return start.IsShownOnScreen(); }));
    ASSERT_TRUE(qvtest::waitForMapped(start));
    clickMiddle(*textFieldOf(start));
    ASSERT_KEYS_IN(*view, textFieldOf(start));
    qvtest::pressKey(WXK_F4);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !view->isPaneShown("ae"); }, 3000))
        << "F4 did not hide the floated editor";
    EXPECT_FALSE(popupShown(start));
}

// With the editor hidden (F4), a letter typed on the table's focused cell
// shows the editor with the letter in its field, the keys there, nothing
// applied; Down then applies what the user sees. Return on the table does
// the same without a letter.
TEST_F(GateTest, TypingOnTheTableShowsAHiddenEditor)
{
    struct Start {
        const char* name;
        int key;
        const char* shown;
    };
    const Start starts[] = {{"a letter", 'Z', "z"}, {"Return", WXK_RETURN, nullptr}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        chooseRow(1);
        qvtest::pressKey(WXK_F4);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !view->isPaneShown("ae"); }, 3000));
        EXPECT_KEYS_IN(*view, view->getTable());
        const wxString id = focusedActivity(*view)->getId();
        const wxString before = schedule().findActivity(id)->getDescription();

        qvtest::pressKey(start.key);
        wxTextCtrl& description = *editor().textControl(EditorText::Description);
        EXPECT_TRUE(qvtest::waitUntil([&] { return view->isPaneShown("ae"); }, 3000));
        EXPECT_TRUE(description.IsShownOnScreen());
        EXPECT_KEYS_IN(*view, &description);
        EXPECT_EQ(schedule().findActivity(id)->getDescription(), before);
        if (!start.shown)
            continue;
        EXPECT_EQ(description.GetValue(), start.shown);
        qvtest::pressKey(WXK_DOWN);
        EXPECT_EQ(schedule().findActivity(id)->getDescription(), start.shown);
    }
}

// F4 hides the editor and leaves the keys where they are when they are
// not in it (the resource list under the table); from a field of the
// editor they go to the table.
TEST_F(GateTest, HidingTheEditorLeavesKeysOutsideItWhereTheyAre)
{
    chooseRow(2);
    qvtest::pressKey('G', wxMOD_CONTROL);
    auto* window = dynamic_cast<ResourceUtilizationWindow*>(view->getResourceWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(qvtest::waitUntil([&] { return window->IsShownOnScreen(); }));
    wxListView& list = *window->resourceList();
    ASSERT_GT(list.GetItemCount(), 0);
    wxRect first;
    ASSERT_TRUE(list.GetItemRect(0, first));
    qvtest::clickAt(list, first.GetPosition() + wxPoint(first.width / 3, first.height / 2));
    ASSERT_KEYS_IN(*view);
    // The list's rows take the keys (the window inside the list).
    wxWindow* rows = qvtest::realFocus();
    bool inList = false;
    for (wxWindow* w = rows; w && !inList; w = w->GetParent())
        inList = w == &list;
    ASSERT_TRUE(inList) << qvtest::describeFocus();
    qvtest::pressKey(WXK_F4);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !view->isPaneShown("ae"); }, 3000));
    EXPECT_KEYS_IN(*view, rows);

    qvtest::pressKey(WXK_F4);
    ASSERT_TRUE(qvtest::waitUntil([&] { return view->isPaneShown("ae"); }, 3000));
    wxTextCtrl& description = *editor().textControl(EditorText::Description);
    clickMiddle(description);
    ASSERT_KEYS_IN(*view, &description);
    qvtest::pressKey(WXK_F4);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !view->isPaneShown("ae"); }, 3000));
    EXPECT_KEYS_IN(*view, view->getTable());
}

// Find & Replace open, a description and a code value typed into the
// project window, then Replace All in the dialog: the typing is kept
// before the replacements reload the panes.
TEST_F(GateTest, ReplaceAllKeepsTheTypingFirst)
{
    chooseRow(2);
    const wxString id = focusedActivity(*view)->getId();
    const Activity* other = rows(*view).at(4);
    const wxString otherId = other->getId();
    const wxString found = other->getDescription();
    ASSERT_FALSE(found.empty());
    qvtest::pressKey('F', wxMOD_CONTROL);
    auto& frame = *dynamic_cast<CustomMDIChildFrame*>(view->getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return frame.findDialog() != nullptr; }));
    wxFindReplaceDialog& dialog = *frame.findDialog();
    ASSERT_TRUE(qvtest::waitForActive(dialog));
    std::vector<wxTextCtrl*> texts;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    clickMiddle(*texts[0]);
    qvtest::typeText(found.ToStdString());
    clickMiddle(*texts[1]);
    qvtest::typeText("Replaced");

    // Back in the project window.
    typeInto(phaseBox(), "Handover");
    typeInto(*editor().textControl(EditorText::Description), "Kept by replace");
    wxWindow* all = dialog.FindWindow(wxID_REPLACE_ALL);
    ASSERT_NE(all, nullptr);
    clickMiddle(*all);
    EXPECT_TRUE(qvtest::waitUntil(
        [&] { return schedule().findActivity(otherId)->getDescription() == "Replaced"; }, 5000));
    EXPECT_EQ(schedule().findActivity(id)->getDescription(), "Kept by replace");
    EXPECT_EQ(phaseOf(id), "Handover");
    dialog.Close();
}

// The Format window opened by a double click on a column header, with a
// description and a code value typed:
// the typing is in the project when the window opens, before its OK would
// reload the panes.
TEST_F(GateTest, TheHeadersFormatWindowKeepsTheTypingFirst)
{
    struct Open {
        const char* name;
        std::function<void(ListHeaderWindow&)> run;
    };
    const Open opens[] = {
        {"a double click on a column",
         [](ListHeaderWindow& header) {
             qvtest::doubleClickAt(header, wxPoint(20, header.GetSize().y / 2));
         }},
    };
    int n = 0;
    for (const Open& open : opens) {
        SCOPED_TRACE(open.name);
        qvtest::Watchdog guard(open.name, std::chrono::seconds(40));
        chooseRow(1 + n);
        const wxString id = focusedActivity(*view)->getId();
        const wxString typed = wxString::Format("Kept for the format %d", ++n);
        const wxString phase = wxString::Format("Format %d", n);
        typeInto(phaseBox(), phase.ToStdString());
        typeInto(*editor().textControl(EditorText::Description), typed.ToStdString());
        wxString seenDescription;
        wxString seenPhase;
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            seenDescription = schedule().findActivity(id)->getDescription();
            seenPhase = phaseOf(id);
            dialog.EndModal(wxID_CANCEL);
        }});
        open.run(*view->getHeader());
        EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1; }, 5000))
            << "no Format window";
        EXPECT_EQ(seenDescription, typed);
        EXPECT_EQ(seenPhase, phase);
        EXPECT_EQ(schedule().findActivity(id)->getDescription(), typed);
        EXPECT_EQ(phaseOf(id), phase);
        EXPECT_KEYS_IN(*view);
    }
}

// A project file that does not open (damaged): after its message the keys
// are on a control the user sees: the project's that was in front, or,
// with none open, the start page's.
TEST_F(GateTest, AFileThatDoesNotOpenGivesTheKeysBack)
{
    const wxString damaged = wxFileName(copy).GetPath() + "/damaged.qvx";
    std::ofstream(damaged.ToStdString(), std::ios::binary) << "QVX not a project at all";
    // The program's message box, answered with Return.
    WxNotifier boxes;
    const qrv::ScopedNotifier real(boxes);
    ReturnToMessageBoxes returns;
    chooseRow(2);
    ListControlView& table = *view->getTable();
    ASSERT_KEYS_IN(*view, &table);
    // As File > Open and Open Recent open the file chosen.
    EXPECT_EQ(shell->app().docManager()->CreateDocument(damaged, wxDOC_SILENT), nullptr);
    EXPECT_EQ(returns.answered(), 1);
    EXPECT_KEYS_IN(*view, &table);

    // No project open.
    view->GetDocument()->Modify(false);
    shell->app().docManager()->CloseDocument(view->GetDocument(), true);
    view = nullptr;
    qvtest::waitForQuiet();
    EXPECT_EQ(shell->app().docManager()->CreateDocument(damaged, wxDOC_SILENT), nullptr);
    EXPECT_EQ(returns.answered(), 2);
    Dashboard* page = shell->app().startPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(qvtest::waitUntil(
        [&] {
            wxWindow* keys = qvtest::realFocus();
            return page->IsShownOnScreen() && keys && wxGetTopLevelParent(keys) == page &&
                   keys->IsShownOnScreen();
        },
        5000))
        << qvtest::describeFocus();
}

namespace {

// The presses of the table and the chart that choose other activities (or
// open a menu on them) while typing waits in the panes.
enum class Press { Row, Bar, Node, TableMenu, BarMenu, NodeMenu };

const char* nameOf(Press press)
{
    switch (press) {
        case Press::Row:
            return "a click on another row";
        case Press::Bar:
            return "a click on another bar";
        case Press::Node:
            return "a click on another node";
        case Press::TableMenu:
            return "the table's menu on another row, Copy";
        case Press::BarMenu:
            return "the chart's menu on another bar, Copy";
        case Press::NodeMenu:
            return "the network's menu on another node, Copy";
    }
    return "";
}

}  // namespace

// The activity chosen by a press, where the press is made. The chart's
// presses and the table's are made in the bar chart, the node's in the
// network.
static void pressOn(GateTest& t, Press press, const wxString& other)
{
    ProjectView& view = *t.view;
    ListControlView& table = *view.getTable();
    switch (press) {
        case Press::Row:
            view.scrollToActivity(t.schedule().findActivity(other), false);
            qvtest::waitForQuiet();
            qvtest::clickAt(table, pvtest::descriptionCellOf(table, other));
            break;
        case Press::Bar:
            qvtest::clickAt(*view.getVisualWindow(), t.barOf(view, other));
            break;
        case Press::Node:
            qvtest::clickAt(*view.getVisualWindow(), t.nodeOf(view, other));
            break;
        case Press::TableMenu: {
            ChooseFromContextMenu copy("Copy");
            view.scrollToActivity(t.schedule().findActivity(other), false);
            qvtest::waitForQuiet();
            qvtest::clickAt(table, pvtest::descriptionCellOf(table, other), 3);
            EXPECT_TRUE(qvtest::waitUntil([&] { return copy.chosen(); }, 8000));
            qvtest::waitForQuiet();
            break;
        }
        case Press::BarMenu:
        case Press::NodeMenu: {
            ChooseFromContextMenu copy("Copy");
            const wxPoint at =
                press == Press::BarMenu ? t.barOf(view, other) : t.nodeOf(view, other);
            qvtest::clickAt(*view.getVisualWindow(), at, 3);
            EXPECT_TRUE(qvtest::waitUntil([&] { return copy.chosen(); }, 8000));
            qvtest::waitForQuiet();
            break;
        }
    }
    qvtest::waitForQuiet();
}

static wxTextCtrl& notesField(GateTest& t)
{
    t.showPanes({"tasknotes"});
    auto* notes = dynamic_cast<TaskNotes*>(taskNotesOf(*t.view));
    EXPECT_NE(notes, nullptr);
    wxTextCtrl& field = *notes->textControl();
    EXPECT_TRUE(qvtest::waitUntil([&] { return field.IsShownOnScreen(); }));
    return field;
}

// A code value typed into the strip and notes typed into the task notes,
// neither applied, for one activity; then a press that chooses another
// activity or opens a menu over it: both end on the activity they were
// typed for, each as a step of its own, and the other activity keeps its
// own. Nothing is asked.
TEST_F(GateTest, APressKeepsTheStripsAndTheNotesTypingForItsActivity)
{
    const Press presses[] = {Press::Row,       Press::Bar,     Press::Node,
                             Press::TableMenu, Press::BarMenu, Press::NodeMenu};
    int n = 0;
    for (const Press press : presses) {
        SCOPED_TRACE(nameOf(press));
        ++n;
        showView(press == Press::Node || press == Press::NodeMenu ? 1 : 0);
        const std::vector<const Activity*> shown = rows(*view);
        ASSERT_GT(shown.size(), 8u);
        const wxString typedFor = shown.at(n)->getId();
        const wxString other = shown.at(n + 3)->getId();
        if (view->getViewType() == 1)
            qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, typedFor));
        else
            chooseRow(n);
        ASSERT_EQ(focusedActivity(*view)->getId(), typedFor);
        // The current cell is the identifier's until the press.
        view->getSelection()->setFocusedField(static_cast<int>(ColumnKind::Id), wxString());
        const wxString otherPhase = phaseOf(other);
        const wxString otherNotes = schedule().findActivity(other)->getNotes();
        const std::string phase = "Pressed " + std::to_string(n);
        const std::string notes = "Notes kept " + std::to_string(n);
        ASSERT_NE(otherPhase, phase);
        wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
        history.ClearCommands();
        const std::size_t told = answers.count();

        typeInto(phaseBox(), phase);
        typeInto(notesField(*this), notes);
        pressOn(*this, press, other);

        EXPECT_EQ(phaseOf(typedFor), phase);
        EXPECT_EQ(schedule().findActivity(typedFor)->getNotes(), notes);
        EXPECT_EQ(phaseOf(other), otherPhase);
        EXPECT_EQ(schedule().findActivity(other)->getNotes(), otherNotes);
        EXPECT_EQ(history.GetCommands().size(), 2u);
        if (press == Press::Row || press == Press::Bar || press == Press::Node) {
            ASSERT_NE(focusedActivity(*view), nullptr);
            EXPECT_EQ(focusedActivity(*view)->getId(), other) << "the click did not choose";
            EXPECT_EQ(view->getSelection()->count(), 1u);
        }
        if (press == Press::Row)
            EXPECT_EQ(view->getSelection()->getFocusedField().kind,
                      static_cast<int>(ColumnKind::Description))
                << "the cell pressed on is not the current one";
        EXPECT_EQ(answers.count(), told) << answers.since(told);
        EXPECT_KEYS_IN(*view);
    }
}

// A duration the editor refuses, with notes and a code value typed beside
// it; then a click on another row, bar or node: the click waits as a
// command does. The editor's reason is shown, the keys are in the refused
// field, the selection stays, and every pane still holds its typing; the
// project holds none of it.
TEST_F(GateTest, APressWaitsForTypingTheEditorRefuses)
{
    const Press presses[] = {Press::Row, Press::Bar, Press::Node};
    int n = 0;
    for (const Press press : presses) {
        SCOPED_TRACE(nameOf(press));
        ++n;
        showView(press == Press::Node || press == Press::NodeMenu ? 1 : 0);
        const std::vector<const Activity*> shown = rows(*view);
        ASSERT_GT(shown.size(), 8u);
        const wxString typedFor = shown.at(n)->getId();
        const wxString other = shown.at(n + 3)->getId();
        if (view->getViewType() == 1)
            qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, typedFor));
        else
            chooseRow(n);
        ASSERT_EQ(focusedActivity(*view)->getId(), typedFor);
        const Activity& before = *schedule().findActivity(typedFor);
        const wxString phaseBefore = phaseOf(typedFor);
        const wxString notesBefore = before.getNotes();
        const std::string phase = "Held " + std::to_string(n);
        const std::string notes = "Held notes " + std::to_string(n);
        wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
        history.ClearCommands();
        const std::size_t told = answers.count();

        typeInto(phaseBox(), phase);
        typeInto(notesField(*this), notes);
        wxTextCtrl& duration = *editor().textControl(EditorText::OriginalDuration);
        typeInto(duration, "2.5");
        pressOn(*this, press, other);

        EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
        ASSERT_NE(focusedActivity(*view), nullptr);
        EXPECT_EQ(focusedActivity(*view)->getId(), typedFor) << "the selection moved";
        EXPECT_EQ(view->getSelection()->count(), 1u);
        EXPECT_EQ(duration.GetValue(), "2.5");
        EXPECT_EQ(notesField(*this).GetValue(), notes);
        EXPECT_EQ(phaseBox().GetValue(), phase);
        EXPECT_EQ(history.GetCommands().size(), 0u);
        EXPECT_EQ(phaseOf(typedFor), phaseBefore);
        EXPECT_EQ(schedule().findActivity(typedFor)->getNotes(), notesBefore);
        EXPECT_KEYS_IN(*view, &duration);
        // Escape drops the editor's typing, the notes with it; the strip's
        // goes with the reload.
        qvtest::pressKey(WXK_ESCAPE);
        qvtest::waitForQuiet();
        view->dropTyping();
        qvtest::waitForQuiet();
    }
}

// The task notes' Save with a duration the editor refuses beside the
// notes: it waits with the editor's reason and the keys in the refused
// field; the notes stay typed and nothing is stored.
TEST_F(GateTest, SavingTheNotesWaitsForTypingTheEditorRefuses)
{
    chooseRow(2);
    const wxString id = focusedActivity(*view)->getId();
    const wxString notesBefore = schedule().findActivity(id)->getNotes();
    wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
    history.ClearCommands();
    const std::size_t told = answers.count();
    wxTextCtrl& notes = notesField(*this);
    typeInto(notes, "Saved with a refused duration");
    wxTextCtrl& duration = *editor().textControl(EditorText::OriginalDuration);
    typeInto(duration, "2.5");
    wxButton& save = *dynamic_cast<TaskNotes*>(taskNotesOf(*view))->saveButton();
    ASSERT_TRUE(save.IsEnabled());
    clickMiddle(save);
    qvtest::waitForQuiet();

    EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
    EXPECT_EQ(notes.GetValue(), "Saved with a refused duration");
    EXPECT_EQ(duration.GetValue(), "2.5");
    EXPECT_EQ(schedule().findActivity(id)->getNotes(), notesBefore);
    EXPECT_EQ(history.GetCommands().size(), 0u);
    EXPECT_KEYS_IN(*view, &duration);
    qvtest::pressKey(WXK_ESCAPE);
    qvtest::waitForQuiet();
}

// Go to in the predecessors pane, with a duration the editor refuses: it
// waits with the editor's reason as a click on another row does; the
// selection stays and the keys are in the refused field.
TEST_F(GateTest, GoToInThePredecessorsWaitsForTypingTheEditorRefuses)
{
    showPanes({"pred"});
    auto* pane = dynamic_cast<PredSuccPanel*>(view->getDockManager()->GetPane("pred").window);
    ASSERT_NE(pane, nullptr);
    // The first row after the top one that has a predecessor.
    int row = 1;
    const Activity* chosen = nullptr;
    for (; row < 12 && !chosen; ++row) {
        chooseRow(row);
        const Activity* focused = focusedActivity(*view);
        if (focused && !focused->predecessors().empty())
            chosen = focused;
    }
    ASSERT_NE(chosen, nullptr);
    const wxString id = chosen->getId();
    wxWindow* goTo = pane->FindWindow(PredSuccPanel::ID_GO_TO);
    ASSERT_NE(goTo, nullptr);
    ASSERT_TRUE(qvtest::waitUntil([&] { return goTo->IsEnabled() && goTo->IsShownOnScreen(); }));
    wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
    history.ClearCommands();
    const std::size_t told = answers.count();
    wxTextCtrl& duration = *editor().textControl(EditorText::OriginalDuration);
    typeInto(duration, "2.5");
    clickMiddle(*goTo);
    qvtest::waitForQuiet();

    EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
    ASSERT_NE(focusedActivity(*view), nullptr);
    EXPECT_EQ(focusedActivity(*view)->getId(), id) << "the selection moved";
    EXPECT_EQ(duration.GetValue(), "2.5");
    EXPECT_EQ(history.GetCommands().size(), 0u);
    EXPECT_KEYS_IN(*view, &duration);
    qvtest::pressKey(WXK_ESCAPE);
    qvtest::waitForQuiet();
}

}  // namespace typinggatetest
