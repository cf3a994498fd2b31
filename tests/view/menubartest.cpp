// The project window's menu bar as built: titles, items, accelerators,
// pictures and help texts, the items shown disabled until their windows
// exist, the enabling rules that follow the selection and the view type,
// the Undo and Redo labels, and where commands go.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/toolbar.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "menufixture.h"
#include "model/activitymanager.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace menubartest {

namespace {

using menutest::Sample;
using menutest::SampleShell;
using menutest::select;
using menutest::send;

// Records the menu commands that reach the main frame, and takes them.
class Probe : public wxEvtHandler {
public:
    // Binding without an id range catches menu commands of any id. The lambda does not call Skip,
    // so a recorded command counts as handled and goes no further.
    Probe()
    {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ids.push_back(e.GetId()); });
    }
    // Ids in the order of arrival. A command that arrives twice is listed twice, so comparing the
    // whole vector also checks the count.
    std::vector<int> ids;
};

// Compares a freshly opened sample window with a table of expected items, then switches to the
// network and back to see the items that depend on the view type change both ways.
TEST(ViewMenuBar, MenusAndItemsAsTheUserSeesThem)
{
    // The sample is built on the shell and declared after it, so it is destroyed first. Keep this
    // order.
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    wxMenuBar* bar = sample.view->menuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar, sample.view->getFrameWindow()->GetMenuBar());
    // The titles are compared with their ampersands, so a changed mnemonic letter fails the test
    // as well as a changed word or order.
    const std::vector<wxString> titles = {"&File",  "&Edit",     "&View", "&Insert", "F&ormat",
                                          "&Tools", "&Schedule", "&Info", "&Help"};
    // Fatal on purpose: the loop below uses i as a menu position, which is valid only if the
    // counts agree.
    ASSERT_EQ(bar->GetMenuCount(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    // One expected item: the label carries the mnemonic and, after a tab, the accelerator. An
    // empty help string means that no help text is expected, except for stock ids, where it means
    // that the help is not compared.
    struct Expected {
        int id;
        const char* label;
        const char* help;
        bool enabled;
    };
    using namespace viewcmd;
    // The enabled column describes the window straight after opening, before a command is sent.
    // CollapseNetworkLines and InsertText are false here and turn true in the network view, so
    // this table has to be checked before the switch further down.
    const Expected items[] = {
        {wxID_NEW, "&New...\tCtrl+N", "Create a new project.", true},
        {wxID_CLOSE, "&Close", "Close the current project.", true},
        {ProjectInfo, "Project &Info...", "Change the Project's Information", false},
        {Print, "&Print...\tCtrl+P", "", false},
        {wxID_UNDO, "&Undo\tCtrl+Z", "", false},
        {Cut, "&Cut\tCtrl+X", "", true},
        {Copy, "C&opy\tCtrl+C", "", true},
        {Paste, "&Paste\tCtrl+V", "", true},
        {Delete, "&Delete\tDelete", "Delete all selected activities.", false},
        {SelectAll, "Select &All\tCtrl+A", "", true},
        {InvertSelection, "&Invert Selection\tCtrl+I",
         "Select all activities not currently selected.", true},
        {FillCell, "Fill C&ell\tCtrl+E", "Set all selected activities to the same column value.",
         false},
        {FindActivity, "&Find Activity...\tCtrl+Shift+F", "", false},
        {FindReplace, "Find && &Replace...\tCtrl+F", "", true},
        {LinkSelection, "&Link Selection", "", false},
        {LinkFinishToStart, "Link F to S\tCtrl+L",
         "Create Finish-to-Start relationships between all selected activities.", true},
        {UnlinkAll, "Unlink All\tCtrl+Shift+L",
         "Remove all predecessors and successors of the selected activities.", true},
        {UnlinkStartToStart, "Unlink S to S",
         "Remove any Start-to-Start relationships that exist between selected activities.", true},
        {Renumber, "Renumber Activities...", "", true},
        {CollapseNetworkLines, "C&ollapse Network Lines\tCtrl+Shift+C", "", false},
        {ManageLayouts, "Manage &Layouts...", "Manage different views of your project information.",
         false},
        {ShowBarChart, "&Barchart\tCtrl+B", "", true},
        {ActivityCodes, "Activity Codes\tF3", "Toggle the visibility of the Activity Code window",
         true},
        {ResourceGraph, "Resource &Utilization Graph\tCtrl+G",
         "Toggle visibility of the resource utilization window.", true},
        {ShowNonDriving, "&Show Non-driving Relationships",
         "Toggle visibility of non-driving relationships.", true},
        {RelatedActivity, "Related Activity\tCtrl+R", "", false},
        {UnrelatedActivity, "Unrelated Activity\tCtrl+U", "", false},
        {InsertText, "Text", "", false},
        {EditorOptions, "&Activity Editor Options...", "Change Activity Editor format options.",
         true},
        {FormatRows, "&Rows...",
         "Change row height settings for Barchart and Network Diagram views.", false},
        {RunChecker, "Run &ZAV Ivizozi", "Check for violations of the schedule restrictions.",
         true},
        // This shell runs no imports or exports: their items are disabled,
        // the submenus that hold them are not.
        {ImportXer, "Primavera P6 &XER...", "", false},
        {ImportMenu, "&Import", "", true},
        {ExportRelationships, "R&aw Relationships...", "", false},
        {Reports, "&Reports...", "", false},
        {Sort, "&Sort...", "", false},
        {BeginUpdate, "&Begin Update", "", false},
        {ScheduleNow, "&Schedule Now\tF2", "Update schedule with all changes.", true},
        {AutoScheduling, "&Auto Scheduling",
         "Enable/disable rescheduling as you make changes to the schedule", true},
        {Calendars, "Ca&lendars...", "", false},
        {Help, "&Quorvia Help...\tF1", "Read the User Manual.", true},
        {wxID_ABOUT, "&About Quorvia...", "", true},
    };
    for (const Expected& e : items) {
        SCOPED_TRACE(e.id);
        // FindItem also searches submenus, so the table proves that an item exists somewhere on
        // the bar, not which menu holds it.
        wxMenuItem* item = bar->FindItem(e.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(e.label));
        // The toolkit answers a stock item without help with its own text.
        if (*e.help || !wxIsStockID(e.id))
            EXPECT_EQ(item->GetHelp(), wxString::FromUTF8(e.help));
        // This is the item's own flag. ImportMenu is expected to be enabled although ImportXer is
        // not.
        EXPECT_EQ(item->IsEnabled(), e.enabled);
    }
    // Pictures where the menus show one; radio and check items.
    EXPECT_TRUE(bar->FindItem(Copy)->GetBitmap().IsOk());
    EXPECT_TRUE(bar->FindItem(Calendars)->GetBitmap().IsOk());
    EXPECT_TRUE(bar->FindItem(ShowBarChart)->IsRadio());
    EXPECT_TRUE(bar->IsChecked(ShowBarChart));
    EXPECT_TRUE(bar->IsChecked(ActivityEditor));
    EXPECT_FALSE(bar->IsChecked(AutoScheduling));
    // No Debug menu unless the developer's tools are on.
    EXPECT_EQ(bar->FindItem(SaveFormattedXml), nullptr);
    // The view has its debug menu even while the bar does not show it. The bar's search above
    // finds nothing because it covers only the menus attached to the bar.
    EXPECT_NE(sample.view->debugMenu(), nullptr);

    // The network view enables its own items.
    ASSERT_TRUE(send(*sample.view, ShowNetwork));
    EXPECT_TRUE(bar->IsEnabled(CollapseNetworkLines));
    EXPECT_TRUE(bar->IsEnabled(InsertText));
    EXPECT_TRUE(bar->IsEnabled(InsertImage));
    // Going back matters: it shows that the items are switched off again and not merely switched
    // on once.
    ASSERT_TRUE(send(*sample.view, ShowBarChart));
    EXPECT_FALSE(bar->IsEnabled(CollapseNetworkLines));
    EXPECT_FALSE(bar->IsEnabled(InsertImage));
}

// The setting is turned on before the project is created, so the bar is examined as it stands for
// a window opened with the tools on.
TEST(ViewMenuBar, TheDebugMenuStandsBeforeHelpWhenTheToolsAreOn)
{
    pvtest::ViewShell shell;
    shell.app().setSetting("developer.tools.enable", true);
    ProjectView* view = pvtest::ViewShell::viewOf(shell.newProject(2));
    ASSERT_NE(view, nullptr);
    wxMenuBar* bar = view->menuBar();
    // Nine usual menus plus Debug make ten. Debug takes position 8, where Help stands otherwise,
    // and Help moves to 9.
    ASSERT_EQ(bar->GetMenuCount(), 10u);
    EXPECT_EQ(bar->GetMenuLabel(8), "&Debug");
    EXPECT_EQ(bar->GetMenuLabel(9), "&Help");
    EXPECT_EQ(bar->FindItem(viewcmd::ToggleFps)->GetItemLabel(), "Toggle FPS display");
    EXPECT_FALSE(view->showFps());
    EXPECT_TRUE(send(*view, viewcmd::ToggleFps));
    EXPECT_TRUE(view->showFps());
}

TEST(ViewMenuBar, ItemsFollowTheSelectionAndTheViewType)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    ProjectView& view = *sample.view;
    wxMenuBar* bar = view.menuBar();
    const std::vector<wxString> shown = menutest::rows(view);
    ASSERT_GE(shown.size(), 3u);
    using namespace viewcmd;
    // Here remove is the expected state of Delete, and pairs that of the commands needing two
    // activities. No selection gives false and false, one row gives true and false, two rows give
    // true and true.
    const struct {
        std::vector<wxString> ids;
        bool remove, pairs;
    } cases[] = {{{}, false, false}, {{shown[0]}, true, false}, {{shown[0], shown[2]}, true, true}};
    for (const auto& c : cases) {
        // The items are read as soon as select returns, so their state has to be current by then.
        select(view, c.ids);
        EXPECT_EQ(bar->IsEnabled(Delete), c.remove) << c.ids.size();
        EXPECT_EQ(bar->IsEnabled(LinkSelection), c.pairs) << c.ids.size();
        EXPECT_EQ(bar->IsEnabled(UnlinkSelection), c.pairs) << c.ids.size();
        EXPECT_EQ(bar->IsEnabled(FillCell), c.pairs) << c.ids.size();
    }
    // Fill Cell is a table command: not in the network view.
    ASSERT_TRUE(send(view, ShowNetwork));
    // Two rows enabled Fill Cell in the bar chart. With two rows selected again, only the view
    // type can account for its being disabled, and Link Selection staying enabled confirms that
    // the selection is there.
    select(view, {shown[0], shown[1]});
    EXPECT_FALSE(bar->IsEnabled(FillCell));
    EXPECT_TRUE(bar->IsEnabled(LinkSelection));
}

TEST(ViewMenuBar, UndoAndRedoAreNamedAfterTheCommand)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    ProjectView& view = *sample.view;
    wxMenuBar* bar = view.menuBar();
    const std::vector<wxString> shown = menutest::rows(view);
    // Uses the first and the sixth row, so the sample has to show at least six.
    select(view, {shown[0], shown[5]});
    ASSERT_TRUE(send(view, viewcmd::LinkStartToStart));
    EXPECT_EQ(bar->GetLabel(wxID_UNDO), "&Undo New Relationship(s)\tCtrl+Z");
    EXPECT_TRUE(bar->IsEnabled(wxID_UNDO));
    // The link was the only command, so after undoing it the name moves to Redo, while Undo falls
    // back to its bare label and is disabled.
    ASSERT_TRUE(send(view, wxID_UNDO));
    EXPECT_EQ(bar->GetLabel(wxID_REDO), "&Redo New Relationship(s)\tCtrl+Y");
    EXPECT_EQ(bar->GetLabel(wxID_UNDO), "&Undo\tCtrl+Z");
    EXPECT_FALSE(bar->IsEnabled(wxID_UNDO));
}

TEST(ViewMenuBar, CommandsStopAtTheViewOrTravelOnToTheMainFrame)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    MainQuorviaFrame* main = shell.app().mainFrame();
    // Created on the heap because PopEventHandler(true) at the end deletes it.
    auto* probe = new Probe;
    // A pushed handler sees events before the frame does, so the probe takes Help before the frame
    // can act on it.
    main->PushEventHandler(probe);
    // Ids no item sends are taken by the view and go no further.
    for (int id : {15, 16, 17, 18, 19, 81, 82})
        EXPECT_TRUE(send(*sample.view, id)) << id;
    // send returns true whoever handled the command, so only the empty list shows that the view
    // kept these ids.
    EXPECT_TRUE(probe->ids.empty());
    // Help belongs to the main frame.
    EXPECT_TRUE(send(*sample.view, viewcmd::Help));
    EXPECT_EQ(probe->ids, std::vector<int>{viewcmd::Help});
    // A window must not be destroyed with a pushed handler still on it, so the probe comes off
    // before the shell goes.
    main->PopEventHandler(true);
}

TEST(ViewMenuBar, TheMainToolbarKeepsTheToolsTheViewAnswers)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    ProjectView& view = *sample.view;
    wxToolBar* tools = shell.app().mainFrame()->toolbar();
    ASSERT_NE(tools, nullptr);
    using namespace viewcmd;
    // The toolbar asks, when idle, who answers its tools: the open
    // project's view answers the editing tools, the checker and the
    // drawing tools, so they stay usable; Cut and Copy while activities
    // are selected.
    const bool printing = view.servesCommand(ToolbarPrint);
    view.getSelection()->clear();
    // Tool states change when update events are sent. The test sends them itself instead of
    // waiting for idle time, and has to repeat this after each change of selection or view.
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    // Compared with what the view says it serves, not with a fixed value, so the check holds
    // whether or not this shell can print.
    EXPECT_EQ(tools->GetToolEnabled(ToolbarPrint), printing);
    for (int id : {Paste, RunChecker})
        EXPECT_TRUE(tools->GetToolEnabled(id)) << id;
    // The toolbar is stricter than the menu: in the first test the menu's Cut and Copy are enabled
    // while Delete is disabled.
    for (int id : {Cut, Copy})
        EXPECT_FALSE(tools->GetToolEnabled(id)) << id;
    menutest::select(view, {menutest::rows(view).front()});
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    for (int id : {Cut, Copy, Paste, RunChecker})
        EXPECT_TRUE(tools->GetToolEnabled(id)) << id;
    // Drawing belongs to the network view.
    for (int id : {ToolDrawActivity, ToolDrawText, ToolDrawImage})
        EXPECT_FALSE(tools->GetToolEnabled(id)) << id;
    ASSERT_TRUE(send(view, ShowNetwork));
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    for (int id : {ToolDrawActivity, ToolDrawText, ToolDrawImage})
        EXPECT_TRUE(tools->GetToolEnabled(id)) << id;
    // The row selected in the bar chart is not selected again here, so this also shows that
    // changing the view leaves Cut and Copy usable.
    for (int id : {Cut, Copy, Paste, RunChecker})
        EXPECT_TRUE(tools->GetToolEnabled(id)) << id;
}

}  // namespace

}  // namespace menubartest
