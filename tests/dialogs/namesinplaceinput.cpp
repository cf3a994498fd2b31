// Names typed in place into the rows of the managers and of the Code
// Library, under the user's clicks and keys on the sample opened from its
// file: a name typed and left under a new order of the rows goes to the
// storepoint it was typed for; a name refused is told once and comes back
// as typed, on its own row, for mending; and Cancel, the window's close and
// Escape go on whatever the editor holds, telling nothing again.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "base/text.h"
#include "dialogfixture.h"
#include "dialogs/codelibrary.h"
#include "dialogs/itemmanagerdlg.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "pickerinput.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace namesinplaceinput {

using dialogtest::DialogShell;
using qvtest::live;

namespace {

const wxString kBaseline = "Baseline";
const wxString kUpdate = "Update 1 - May";

void clickMiddle(wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    qvtest::clickAt(window, wxPoint(size.x / 2, size.y / 2));
}

// The row of `list` reading `name`; -1 for none.
long rowNamed(const wxListCtrl& list, const wxString& name)
{
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row) == name)
            return row;
    return -1;
}

std::vector<wxString> namesShown(const wxListCtrl& list)
{
    std::vector<wxString> names;
    for (long row = 0; row < list.GetItemCount(); ++row)
        names.push_back(list.GetItemText(row));
    return names;
}

void clickRow(wxListView& list, const wxString& name)
{
    const long row = rowNamed(list, name);
    ASSERT_GE(row, 0) << name;
    wxRect rect;
    ASSERT_TRUE(list.GetItemRect(row, rect));
    qvtest::clickAt(list, wxPoint(rect.x + 12, rect.y + rect.height / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetFirstSelected() == row; })) << name;
}

// The list's column titles: the lower of its two windows.
wxWindow& titlesOf(wxListCtrl& list)
{
    wxWindow* titles = nullptr;
    for (wxWindow* child : list.GetChildren())
        if (!dynamic_cast<wxTextCtrl*>(child) &&
            (!titles || child->GetSize().y < titles->GetSize().y))
            titles = child;
    return *titles;
}

void clickHeading(wxListCtrl& list, int column)
{
    wxWindow& titles = titlesOf(list);
    int x = 0;
    for (int c = 0; c < column; ++c)
        x += list.GetColumnWidth(c);
    qvtest::clickAt(titles, wxPoint(x + 20, titles.GetClientSize().y / 2));
}

// The editor over the list's row `row`, holding the keys.
bool editorOver(wxListCtrl& list, long row)
{
    wxTextCtrl* editor = list.GetEditControl();
    wxRect rect;
    if (!editor || !list.GetItemRect(row, rect))
        return false;
    const wxRect at = editor->GetScreenRect();
    const int middle = list.ClientToScreen(rect.GetPosition()).y + rect.height / 2;
    return qvtest::realFocus() == editor && at.y <= middle && at.GetBottom() >= middle;
}

// Clicks the close box of the window manager's frame round `top`: the last
// button of its title bar, at its right end. (Alt+F4 would first take the
// keyboard to the window manager, which the window hears as the keys
// leaving it.)
void clickCloseBox(wxTopLevelWindow& top)
{
    const wxRect outer = top.GetScreenRect();
    const wxPoint client = top.ClientToScreen(wxPoint(0, 0));
    const int border = client.x - outer.x;
    qvtest::movePointer(wxPoint(outer.GetRight() - border - 10, (outer.y + client.y) / 2));
    qvtest::pressButton();
    qvtest::releaseButton();
}

std::vector<wxString> storepointNames(const ProjectData& project)
{
    std::vector<wxString> names;
    for (const StorepointPtr& storepoint : project.storepointSet())
        names.push_back(storepoint->getName());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<wxString> layoutNames(const ProjectData& project)
{
    std::vector<wxString> names;
    for (const auto& layout : project.layouts())
        names.push_back(layout->getName());
    std::sort(names.begin(), names.end());
    return names;
}

// The keys on the list's rows.
bool keysOnList(wxListCtrl& list)
{
    wxWindow* keys = qvtest::realFocus();
    return keys && (keys == &list || keys->GetParent() == &list) && keys->IsShownOnScreen();
}

// The keys on a shown control of the project window.
bool keysInProjectWindow(ProjectView& view)
{
    wxWindow* keys = qvtest::realFocus();
    return keys && keys->IsShownOnScreen() &&
           wxGetTopLevelParent(keys) == wxGetTopLevelParent(view.getFrameWindow());
}

}  // namespace

// Manage Storepoints ordered by Name, with a clone "Alpha": Baseline chosen,
// Rename, "Zed" typed without Return, then a click on the Creation Date
// heading orders the rows anew under the editor. The name is Baseline's
// (the click on the heading leaves the typing as a click elsewhere does),
// the rows stand in creation order, Baseline's chosen with the keys on the
// list; Return then closes the window, and Update 1 - May keeps its name.
TEST(NamesInPlace, ANameTypedGoesToItsStorepointThroughANewOrder)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr) << "the sample did not open";
    ProjectData& project = *view->project();
    // The clone made last (the test's clock stands before the sample's
    // dates).
    const StorepointPtr alpha = project.createChildStorepoint("Alpha", project.shownStorepoint());
    ASSERT_NE(alpha, nullptr);
    alpha->creationTime() = boost::posix_time::ptime(boost::gregorian::date(2025, 5, 19));
    ASSERT_EQ(storepointNames(project), (std::vector<wxString>{"Alpha", kBaseline, kUpdate}));
    wxCommandProcessor& history = *document->GetCommandProcessor();
    const std::size_t steps = history.GetCommands().GetCount();

    bool checked = false;
    qvtest::ModalScript script({live([&](wxDialog& dialog) {
        auto& manager = dynamic_cast<ItemManagerDlg&>(dialog);
        wxListView& list = *manager.list();
        clickHeading(list, 0);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            return namesShown(list) == std::vector<wxString>{"Alpha", kBaseline, kUpdate};
        })) << "not ordered by name";
        clickRow(list, kBaseline);
        clickMiddle(*manager.renameButton());
        ASSERT_TRUE(qvtest::waitUntil([&] { return editorOver(list, rowNamed(list, kBaseline)); }))
            << qvtest::describeFocus();
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("Zed");
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetEditControl()->GetValue() == "Zed"; }));

        clickHeading(list, 2);
        EXPECT_TRUE(qvtest::waitUntil([&] { return list.GetEditControl() == nullptr; }))
            << "the editor stayed open over rows in another order";
        EXPECT_TRUE(qvtest::waitUntil([&] {
            return namesShown(list) == std::vector<wxString>{"Zed", kUpdate, "Alpha"};
        })) << "the rows read "
            << namesShown(list).size() << ": " << namesShown(list)[0] << ", " << namesShown(list)[1]
            << ", " << namesShown(list)[2];
        EXPECT_EQ(list.GetFirstSelected(), rowNamed(list, "Zed"))
            << "the renamed row is not chosen";
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysOnList(list); }))
            << "the keys are not on the list: " << qvtest::describeFocus();
        EXPECT_TRUE(manager.renameButton()->IsEnabled());

        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !manager.IsModal(); }))
            << "Return did not close the window";
        checked = true;
    })});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::ManageStorepoints);
    dialogtest::pump();
    EXPECT_TRUE(checked);
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_EQ(storepointNames(project), (std::vector<wxString>{"Alpha", kUpdate, "Zed"}));
    EXPECT_EQ(history.GetCommands().GetCount(), steps + 1) << "one step: the rename";
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_TRUE(qvtest::waitUntil([&] { return keysInProjectWindow(*view); }))
        << qvtest::describeFocus();
}

// Manage Layouts: "Second Plan" renamed to "Default Layout", a name in use.
// The refusal is told once, and the editor opens again over Second Plan's
// row holding the name as typed, the keys in it, both rows keeping their
// names. Then each way on: the name mended and confirmed is taken; Close
// tells the refusal once more and keeps the editor (the window stays); the
// window's close by the window manager goes, telling nothing again.
TEST(NamesInPlace, ALayoutNameInUseComesBackAsTyped)
{
    QV_REQUIRE_REAL_INPUT();
    enum class Then { Mend, Close, CloseBox };
    const struct {
        const char* name;
        Then then;
    } cases[] = {
        {"the name mended", Then::Mend},
        {"Close", Then::Close},
        {"the close box", Then::CloseBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
        ProjectDocument* document = shell.openSample();
        ProjectView* view = DialogShell::viewOf(document);
        ASSERT_NE(view, nullptr) << "the sample did not open";
        ProjectData& project = *view->project();
        project.addLayout(project.getActiveLayout()->duplicate("Second Plan"));
        const auto& messages = shell.notifier.messages();

        bool checked = false;
        qvtest::ModalScript script({live([&](wxDialog& dialog) {
            auto& manager = dynamic_cast<ItemManagerDlg&>(dialog);
            wxListView& list = *manager.list();
            clickRow(list, "Second Plan");
            clickMiddle(*manager.renameButton());
            ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetEditControl() != nullptr; }));
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText("Default Layout");
            qvtest::pressKey(WXK_RETURN);
            ASSERT_TRUE(qvtest::waitUntil([&] { return messages.size() == 1; }))
                << "the name in use was not told";
            EXPECT_EQ(messages[0].message,
                      "A layout with this name already exists. Please choose a unique name.");
            EXPECT_EQ(messages[0].caption, "Rename Layout");
            ASSERT_TRUE(qvtest::waitUntil([&] {
                return editorOver(list, rowNamed(list, "Second Plan"));
            })) << "no editor over Second Plan's row with the keys; "
                << qvtest::describeFocus();
            EXPECT_EQ(list.GetEditControl()->GetValue(), "Default Layout") << "the typing was lost";
            EXPECT_EQ(namesShown(list), (std::vector<wxString>{"Default Layout", "Second Plan"}));
            switch (c.then) {
                case Then::Mend:
                    qvtest::pressKey(WXK_END);
                    qvtest::typeText(" 2");
                    qvtest::pressKey(WXK_RETURN);
                    EXPECT_TRUE(qvtest::waitUntil([&] {
                        return namesShown(list) ==
                               std::vector<wxString>{"Default Layout", "Default Layout 2"};
                    }));
                    EXPECT_EQ(list.GetEditControl(), nullptr);
                    EXPECT_TRUE(qvtest::waitUntil([&] { return keysOnList(list); }))
                        << qvtest::describeFocus();
                    EXPECT_EQ(messages.size(), 1u);
                    clickMiddle(*manager.FindWindow(wxID_OK));
                    break;
                case Then::Close: {
                    wxWindow& close = *manager.FindWindow(wxID_OK);
                    clickMiddle(close);
                    EXPECT_TRUE(qvtest::waitUntil([&] { return messages.size() == 2; }))
                        << "Close took the name without a word";
                    EXPECT_TRUE(qvtest::waitUntil([&] {
                        return editorOver(list, rowNamed(list, "Second Plan"));
                    })) << "no editor again; "
                        << qvtest::describeFocus();
                    qvtest::watchFor(300);
                    EXPECT_TRUE(manager.IsModal()) << "Close went on with a name refused";
                    ASSERT_NE(list.GetEditControl(), nullptr);
                    EXPECT_EQ(list.GetEditControl()->GetValue(), "Default Layout");
                    EXPECT_EQ(messages.size(), 2u);
                    // Escape drops it; Close then closes.
                    qvtest::pressKey(WXK_ESCAPE);
                    EXPECT_TRUE(qvtest::waitUntil([&] { return !list.GetEditControl(); }));
                    EXPECT_TRUE(qvtest::waitUntil([&] { return keysOnList(list); }))
                        << qvtest::describeFocus();
                    clickMiddle(close);
                    EXPECT_EQ(messages.size(), 2u);
                    break;
                }
                case Then::CloseBox:
                    clickCloseBox(manager);
                    EXPECT_TRUE(qvtest::waitUntil([&] { return !manager.IsModal(); }))
                        << "the window stayed open";
                    EXPECT_EQ(messages.size(), 1u) << "told again: " << messages.back().message;
                    break;
            }
            EXPECT_TRUE(qvtest::waitUntil([&] { return !manager.IsModal(); }))
                << "the window stayed open";
            checked = true;
        })});
        dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::ManageLayouts);
        dialogtest::pump();
        EXPECT_TRUE(checked);
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
        EXPECT_EQ(layoutNames(project),
                  c.then == Then::Mend
                      ? (std::vector<wxString>{"Default Layout", "Default Layout 2"})
                      : (std::vector<wxString>{"Default Layout", "Second Plan"}));
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysInProjectWindow(*view); }))
            << qvtest::describeFocus();
    }
}

// Info > Code Library: a value renamed to its sibling's name is told once
// and comes back in its editor as typed. Then Cancel, the window manager's
// close and Escape each go on, telling nothing again: Cancel and the close
// end the window with the codes as they were, Escape drops the typing (the
// row keeps its name, the keys on the rows) and a second Escape ends it.
TEST(NamesInPlace, ANameRefusedInTheCodeLibraryGoesWithCancelCloseAndEscape)
{
    QV_REQUIRE_REAL_INPUT();
    enum class Away { Cancel, CloseBox, Escape };
    const struct {
        const char* name;
        Away away;
    } cases[] = {
        {"Cancel", Away::Cancel},
        {"the close box", Away::CloseBox},
        {"Escape", Away::Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
        ProjectDocument* document = shell.openSample();
        ProjectView* view = DialogShell::viewOf(document);
        ASSERT_NE(view, nullptr) << "the sample did not open";
        const auto& messages = shell.notifier.messages();
        wxCommandProcessor& history = *document->GetCommandProcessor();
        const std::size_t steps = history.GetCommands().GetCount();
        wxString taken, own;
        bool checked = false;
        qvtest::ModalScript script({live([&](wxDialog& d) {
            auto& library = dynamic_cast<CodeLibrary&>(d);
            TreeListCtrl& tree = *library.tree();
            TreeListMainWindow& rows = *tree.GetMainWindow();
            const auto codes = library.codeRows();
            ASSERT_FALSE(codes.empty());
            tree.Expand(codes[0]);
            const auto values = library.valueRows(codes[0]);
            ASSERT_GE(values.size(), 2u);
            const wxTreeItemId sibling = values[0];
            const wxTreeItemId edited = values[1];
            taken = tree.GetItemText(sibling);
            own = tree.GetItemText(edited);
            qvtest::waitForQuiet();
            wxRect rect;
            ASSERT_TRUE(tree.GetBoundingRect(edited, rect, true));
            qvtest::clickAt(rows, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
            ASSERT_TRUE(qvtest::waitUntil([&] { return tree.GetSelection() == edited; }));
            clickMiddle(*library.FindWindow(CodeLibrary::ID_EDIT));
            const auto editorHolds = [&] {
                wxTextCtrl* editor = rows.GetEditControl();
                return editor && editor->IsShown() && qvtest::realFocus() == editor;
            };
            ASSERT_TRUE(qvtest::waitUntil(editorHolds)) << qvtest::describeFocus();
            qvtest::typeText(taken.ToStdString());
            qvtest::pressKey(WXK_RETURN);
            ASSERT_TRUE(qvtest::waitUntil([&] { return messages.size() == 1; }))
                << "the name in use was not told";
            ASSERT_TRUE(qvtest::waitUntil(editorHolds)) << "no editor again";
            ASSERT_EQ(rows.GetEditControl()->GetValue(), taken);
            switch (c.away) {
                case Away::Cancel:
                    clickMiddle(*library.FindWindow(wxID_CANCEL));
                    break;
                case Away::CloseBox:
                    clickCloseBox(library);
                    break;
                case Away::Escape:
                    qvtest::pressKey(WXK_ESCAPE);
                    EXPECT_TRUE(qvtest::waitUntil([&] { return !editorHolds(); }))
                        << "Escape left the editor";
                    qvtest::watchFor(300);
                    EXPECT_EQ(messages.size(), 1u) << "told again: " << messages.back().message;
                    EXPECT_EQ(tree.GetItemText(edited), own);
                    EXPECT_EQ(tree.GetItemText(sibling), taken);
                    EXPECT_TRUE(library.IsModal());
                    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &rows; }))
                        << "the keys are not on the rows: " << qvtest::describeFocus();
                    qvtest::pressKey(WXK_ESCAPE);
                    break;
            }
            EXPECT_TRUE(qvtest::waitUntil([&] { return !library.IsModal(); }))
                << "the window stayed open";
            EXPECT_EQ(library.GetReturnCode(), wxID_CANCEL);
            checked = true;
        })});
        dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::CodeLibrary);
        dialogtest::pump();
        EXPECT_TRUE(checked);
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
        EXPECT_EQ(messages.size(), 1u) << "told again: " << messages.back().message;
        EXPECT_EQ(history.GetCommands().GetCount(), steps) << "a step was made";
        // The codes as they were: the edited value keeps its name.
        ActivityManager& schedule = *view->activityManager();
        std::vector<wxString> names;
        std::map<wxString, CodeValueList> values;
        schedule.listActivityCodes(names, values);
        ASSERT_FALSE(names.empty());
        const CodeValueList& first = values[names[0]];
        EXPECT_NE(std::find(first.begin(), first.end(), own), first.end());
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysInProjectWindow(*view); }))
            << qvtest::describeFocus();
    }
}

}  // namespace namesinplaceinput
