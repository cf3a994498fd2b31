// A project opened from the command line, File > Open, the start page's
// Open Project, its recent list or its New Project holds the keys on its
// table at once: the first Down selects the first row, as after a click on the
// table. Real clicks and keys; the toolkit says where the keys are.
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/listctrl.h>

#include "app/mainquorviaframe.h"
#include "app/startpage.h"
#include "dialogs/newproject.h"
#include "focusfixture.h"
#include "modalscript.h"
#include "picture.h"
#include "realinput.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

namespace openfocustest {

using namespace focustest;

namespace {

std::string shownTitles(const qvtest::ModalScript& script)
{
    std::string titles = "dialogs shown:";
    for (const wxString& title : script.titles())
        titles += " \"" + title.ToStdString() + "\"";
    return titles;
}

// Answers the desktop's file chooser as a user does: the location typed
// after Ctrl+L, then Enter. The chooser is announced twice, as a file
// dialog and then as the dialog it also is: the second step leaves it be.
std::vector<qvtest::ModalScript::Step> chooseFile(const wxString& path)
{
    return {[path](wxDialog& chooser) {
        EXPECT_TRUE(qvtest::waitForActive(chooser));
        qvtest::pressKey('L', wxMOD_CONTROL);
        qvtest::waitForQuiet();
        qvtest::typeText(path.ToStdString());
        EXPECT_TRUE(qvtest::waitUntil(
            [&] { return qvtest::chooserTakesEnter(GTK_WIDGET(chooser.GetHandle())); }));
        qvtest::pressKey(WXK_RETURN);
        if (!qvtest::waitUntil([&] { return !chooser.IsModal(); }, 5000)) {
            ADD_FAILURE() << "Enter did not open the typed file";
            chooser.EndModal(wxID_CANCEL);
        }
    },
            [](wxDialog&) {}};
}

class OpenFocus : public FocusTest {
public:
    Dashboard& startPage()
    {
        Dashboard* page = shell->app().startPage();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(qvtest::waitForActive(*page));
        return *page;
    }

    // `open` brings up the desktop's file chooser, which is answered with
    // the sample's path; the sample then opens.
    void openWithChooser(const std::function<void()>& open)
    {
        qvtest::ModalScript script(chooseFile(samplePath()));
        open();
        ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() != nullptr; }, 15000))
            << shownTitles(script);
        EXPECT_EQ(script.unexpected(), 0u) << shownTitles(script);
    }
};

struct OpenWay {
    const char* name;
    std::function<void(OpenFocus&)> open;
};

}  // namespace

TEST_F(OpenFocus, EveryWayOfOpeningGivesTheTableTheKeys)
{
    const OpenWay ways[] = {
        {"the command line", [](OpenFocus& t) { t.start({samplePath()}); }},
        {"the start page's Open Recent",
         [](OpenFocus& t) {
             t.start();
             t.shell->app().docManager()->AddFileToHistory(samplePath());
             t.shell->app().showStartPage(true);
             Dashboard& page = t.startPage();
             wxListView& list = *page.recentList();
             ASSERT_GE(list.GetItemCount(), 1);
             wxRect row;
             list.GetItemRect(0, row);
             qvtest::clickAt(list, row.GetPosition() + wxPoint(20, row.height / 2));
             ASSERT_TRUE(qvtest::waitUntil([&] { return page.openRecentButton()->IsEnabled(); }));
             clickMiddle(*page.openRecentButton());
         }},
        {"File > Open",
         [](OpenFocus& t) {
             t.start();
             // Escape closes the start page; Ctrl+O then opens the chooser
             // from the main window.
             t.startPage();
             qvtest::pressKey(WXK_ESCAPE);
             ASSERT_TRUE(qvtest::waitUntil([&] { return !t.shell->app().startPage() ||
                                                        !t.shell->app().startPage()->IsShown(); }));
             ASSERT_TRUE(qvtest::waitForActive(*t.main));
             t.openWithChooser([] { qvtest::pressKey('O', wxMOD_CONTROL); });
         }},
        {"the start page's Open Project",
         [](OpenFocus& t) {
             t.start();
             Dashboard& page = t.startPage();
             t.openWithChooser([&page] { clickMiddle(*page.FindWindow(Dashboard::ID_OPEN_PROJECT)); });
         }},
        {"the start page's New Project and OK",
         [](OpenFocus& t) {
             t.start();
             Dashboard& page = t.startPage();
             qvtest::ModalScript script({newProjectOk()});
             clickMiddle(*page.FindWindow(Dashboard::ID_NEW_PROJECT));
             EXPECT_EQ(script.unexpected(), 0u) << shownTitles(script);
         }},
    };
    for (const OpenWay& way : ways) {
        SCOPED_TRACE(way.name);
        way.open(*this);
        ProjectView* view = activeView();
        if (!view) {
            ADD_FAILURE() << "no project opened";
            shell.reset();
            continue;
        }
        ASSERT_TRUE(qvtest::waitForActive(*main));
        ListControlView& table = *view->getTable();
        EXPECT_KEYS_IN(*view, &table);
        if (way.name == ways[0].name)
            EXPECT_GT(qvtest::saveWindowPicture(*main, "table-focused-after-open"), 4u);

        // The first Down selects the first row, as after a click on the
        // table.
        const std::vector<const Activity*> shown = rows(*view);
        ASSERT_GE(shown.size(), 1u);
        ASSERT_EQ(focusedActivity(*view), nullptr);
        qvtest::pressKey(WXK_DOWN);
        EXPECT_EQ(focusedActivity(*view), shown[0]) << qvtest::describeFocus();
        EXPECT_KEYS_IN(*view, &table);
        shell.reset();
    }
}

}  // namespace openfocustest
