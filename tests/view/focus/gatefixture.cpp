/*
 * Opens a copy of the sample project in a running shell, answers and records the program's
 * questions, and drives the window with real clicks and keys. Setting up comes first, because the
 * other helpers go through the view it stores. The helpers build on each other: choosing a row
 * goes through the click on its identifier, and drawing a text goes through the search for an
 * empty place. After an action they wait for the state it should bring before handing back, so
 * that a test can look at once.
 */
#include "gatefixture.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/menu.h>

#include "app/projectdocument.h"
#include "app/projectviewbase.h"
#include "app/shellhooks.h"
#include "dialogs/loosetextedit.h"
#include "dialogs/spellingengine.h"
#include "dialogs/wxexportui.h"
#include "dialogs/wximportui.h"
#include "editor/codeselector.h"
#include "editor/editactivity.h"
#include "imex/exportengine.h"
#include "imex/importengine.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "view/dockmanager.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace focustest {

// Scripted answers are used up from the front and are not checked against the buttons in `style`.
// Once they run out the style decides, Cancel being tested first: a box with both wxYES_NO and
// wxCANCEL gets wxCANCEL, and a plain notice gets wxOK.
int CarefulAnswers::messageBox(const wxString& message, const wxString&, long style)
{
    // Kept before any return, so scripted and careful answers alike leave their message, and
    // count() can serve as a mark for since() and saidSince().
    messages_.push_back(message);
    if (!script_.empty()) {
        const int answer = script_.front();
        script_.erase(script_.begin());
        return answer;
    }
    if (style & wxCANCEL)
        return wxCANCEL;
    if (style & wxYES_NO)
        return wxNO;
    return wxOK;
}

// `from` is a zero-based index: a count() of 3 taken before an action makes since(3) start at the
// fourth message. A mark with nothing after it gives an empty string.
std::string CarefulAnswers::since(std::size_t from) const
{
    std::string text;
    for (std::size_t i = from; i < messages_.size(); ++i)
        text += messages_[i].ToStdString() + "\n";
    return text;
}

bool CarefulAnswers::saidSince(std::size_t from, const wxString& part) const
{
    for (std::size_t i = from; i < messages_.size(); ++i)
        if (messages_[i].Contains(part))
            return true;
    return false;
}

void GateTest::SetUp()
{
    FocusTest::SetUp();
    // A failed ASSERT returns only from the function it stands in, so the base's failure has to be
    // asked for here.
    if (HasFatalFailure())
        return;
    copy = folder_.at("riverside-clinic.qvx");
    ASSERT_TRUE(wxCopyFile(samplePath(), copy, true));
    if (everyHook) {
        pvtest::ViewShell::Options options = programOptions();
        // Copied before moreHooks is replaced, and captured by value, so that the new function can
        // still run the hooks already there after this block has ended.
        const auto dialogs = options.moreHooks;
        options.moreHooks = [dialogs](ShellHooks& hooks) {
            dialogs(hooks);
            installSpellingHooks(hooks);
            hooks.importProject = [](ProjectDocument& document, int kind) {
                const qrvimp::ImportResult result = runImportWithDialogs(
                    *document.getProject(), unsigned(kind), wxTheApp->GetTopWindow());
                return ImportOutcome{result.success, result.scheduleAfterImport};
            };
            hooks.importAvailable = [](int kind) {
                return qrvimp::hasImportEngine(unsigned(kind));
            };
            hooks.exportProject = [](ProjectDocument& document, unsigned format) {
                return runExportWithDialogs(document, format, wxTheApp->GetTopWindow());
            };
            hooks.exportAvailable = [](unsigned format) { return qrvexp::hasExportEngine(format); };
        };
        shell = std::make_unique<pvtest::ViewShell>(options);
        main = shell->app().mainFrame();
        ASSERT_NE(main, nullptr);
        shell->putStartPageAside();
        ASSERT_TRUE(qvtest::waitForActive(*main));
        ASSERT_TRUE(qvtest::waitUntil([this] { return main->spellingReady(); }, 20000))
            << "the spelling dictionaries never loaded";
        ASSERT_NE(shell->open(copy), nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*main));
    } else {
        start({copy});
    }
    if (HasFatalFailure())
        return;
    view = activeView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main));
    // Comes last, so that `answers` starts its count without whatever was said while the project
    // opened.
    scoped_ = std::make_unique<qrv::ScopedNotifier>(answers);
}

// GoogleTest runs this even when SetUp failed, hence the test of `shell`. Typing is dropped first,
// then the modified marks are cleared, the document's and its active layout's being separate ones.
void GateTest::TearDown()
{
    // Nothing is left for the program's end to ask about.
    if (shell)
        for (wxDocument* open : shell->app().docManager()->GetDocumentsVector()) {
            for (wxView* each : open->GetViewsVector())
                if (auto* project = dynamic_cast<ProjectViewBase*>(each))
                    project->dropTyping();
            open->Modify(false);
            if (auto* document = wxDynamicCast(open, ProjectDocument))
                if (LayoutData* layout = document->getProject()->activeLayout())
                    layout->setModified(false);
        }
    scoped_.reset();
    FocusTest::TearDown();
}

ActivityManager& GateTest::schedule()
{
    return pvtest::ViewShell::scheduleOf(dynamic_cast<ProjectDocument*>(view->GetDocument()));
}

EditActivity& GateTest::editor()
{
    return *dynamic_cast<EditActivity*>(view->getEditor());
}

// Searches depth first and returns the first match; `window` itself is not tested. GetLabelText
// leaves out mnemonic marks, so a button made as "&Apply" is found as "Apply".
wxButton* GateTest::buttonLabelled(wxWindow& window, const wxString& label)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child);
            button && button->GetLabelText() == label)
            return button;
        if (wxButton* found = buttonLabelled(*child, label))
            return found;
    }
    return nullptr;
}

// Tries places from the bottom up and from the middle leftwards, in steps of 20. In a client area
// of 800 by 600 the first is (400, 540), the next (380, 540). The result is in client coordinates,
// as a click needs them.
std::optional<wxPoint> GateTest::emptyPlace()
{
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    pvtest::paint(canvas);
    const wxSize size = canvas.GetClientSize();
    for (int y = size.y - 60; y > 40; y -= 20)
        for (int x = size.x / 2; x > 40; x -= 20) {
            bool clear = true;
            // A place counts as empty when 7 by 13 points around it, 10 apart, all miss every
            // region: 30 up and down, 60 to either side. The first hit ends both loops.
            for (int dy = -30; dy <= 30 && clear; dy += 10)
                for (int dx = -60; dx <= 60 && clear; dx += 10) {
                    // The regions are looked up in logical coordinates, so each point is converted
                    // from the client ones.
                    const wxPoint at = canvas.toLogical(x + dx, y + dy);
                    clear = canvas.regions().findAll(at.x, at.y).empty();
                }
            if (clear)
                return wxPoint(x, y);
        }
    return std::nullopt;
}

// The number goes out through `text` because ASSERT needs a function returning void; it is left
// untouched when a step before it fails.
void GateTest::drawLooseText(int& text)
{
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    menu(*view, viewcmd::InsertText);
    const std::optional<wxPoint> empty = emptyPlace();
    ASSERT_TRUE(empty) << "no empty place on the canvas";
    qvtest::clickAt(canvas, *empty);
    // A selected text of -1 means none, so the wait ends when the click has left one selected.
    ASSERT_TRUE(qvtest::waitUntil([&] { return view->selectedLooseText() != -1; }))
        << "the click drew no text";
    text = view->selectedLooseText();
    menu(*view, viewcmd::ToolEdit);
    qvtest::waitForQuiet();
}

void GateTest::showInTextEditor(int text)
{
    auto* texts =
        dynamic_cast<LooseTextEdit*>(view->getDockManager()->GetPane("loosetext").window);
    ASSERT_NE(texts, nullptr);
    // The text is opened again if another one is selected, the pane is out of sight or its field
    // is disabled; otherwise the editor stays as it is.
    if (view->selectedLooseText() != text || !texts->IsShownOnScreen() ||
        !texts->textControl()->IsEnabled()) {
        view->editLooseText(text);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            return texts->IsShownOnScreen() && texts->textControl()->IsEnabled();
        })) << "the Text Editor did not show the text";
        qvtest::waitForQuiet();
    }
}

void GateTest::setUpWithPanes(std::initializer_list<const char*> names)
{
    // Named with its class on purpose: fixtures call this from their own SetUp, and an unqualified
    // call would go back to theirs without end.
    GateTest::SetUp();
    if (HasFatalFailure())
        return;
    view->setAutoScheduling(false);
    showPanes(names);
}

void GateTest::showPanes(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (!view->isPaneShown(name))
            view->togglePane(name);
    qvtest::waitForQuiet();
}

void GateTest::showView(int type)
{
    // With the view already there no key is pressed. Otherwise 1 sends Ctrl+D and any other value
    // Ctrl+B.
    if (view->getViewType() == type)
        return;
    qvtest::pressKey(type == 1 ? 'D' : 'B', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return view->getViewType() == type; }));
    qvtest::waitForQuiet();
}

wxComboBox& GateTest::phaseBox()
{
    showPanes({"acs"});
    auto* strip =
        dynamic_cast<ActivityCodeSelector*>(view->getDockManager()->GetPane("acs").window);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a reference.
    EXPECT_NE(strip, nullptr);
    const CodeCtrl* phase = strip ? strip->box("Phase") : nullptr;
    EXPECT_NE(phase, nullptr);
    wxComboBox& combo = *phase->combo();
    EXPECT_TRUE(qvtest::waitUntil([&] { return combo.IsShownOnScreen(); }));
    return combo;
}

void GateTest::chooseRow(int row)
{
    clickRowOf(rows(*view).at(row)->getId());
    EXPECT_KEYS_IN(*view, view->getTable());
}

void GateTest::clickRowOf(const wxString& id)
{
    ListControlView& table = *view->getTable();
    // The scroll has to settle before the cell's position is asked for, or the click would land
    // where the row used to be.
    view->scrollToActivity(schedule().findActivity(id), false);
    qvtest::waitForQuiet();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, id));
}

// Ctrl+A selects the old contents, so the first character typed replaces them. No Return follows,
// which leaves the typing in the field for the test to deal with.
void GateTest::typeInto(wxWindow& field, const std::string& text)
{
    clickMiddle(field);
    ASSERT_KEYS_IN(*view);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText(text);
    qvtest::waitForQuiet();
}

// Reads the schedule, not the strip's box, so it tells what has been applied and not what is
// merely typed.
wxString GateTest::phaseOf(const wxString& id)
{
    return schedule().codeValuesOf(id)["Phase"];
}

bool GateTest::marked(wxMenuItem& item)
{
    // The item must be a check or radio item, since the cast expects GTK's check item, from which
    // its radio item derives.
    return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item.GetMenuItem())) != 0;
}

}  // namespace focustest
