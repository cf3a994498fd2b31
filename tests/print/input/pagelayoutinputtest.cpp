// File > Page Layout under the user's hands: Tab walks the controls in
// reading order, the custom date picker beside its choice (not after OK),
// and passes the logo's picture by; Escape cancels; a logo's Clear, clicked
// or pressed from the keyboard, hands the keys to the logo's Browse...; a
// cleared logo stays cleared through a save and on paper; OK refuses a
// range that starts after it finishes.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/spinctrl.h>

#include "app/projectdocument.h"
#include "dialogs/pagelayoutdlg.h"
#include "inputfixture.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "picture.h"
#include "print/printcommands.h"
#include "printfixture.h"
#include "realinput.h"
#include "tempdir.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace pagelayoutinputtest {

namespace {

// The control of `dialog` that holds `window` (a control's inner parts
// stand for the control).
wxWindow* controlOf(wxWindow* window, wxWindow& dialog)
{
    while (window && window->GetParent() != &dialog)
        window = window->GetParent();
    return window;
}

TEST(PageLayoutInput, TabWalksInReadingOrderAndPassesTheLogoBy)
{
    QV_REQUIRE_REAL_INPUT();
    printinput::InputShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    // A custom start (its picker shows) and a logo (its picture shows).
    PageLayoutSettings settings;
    settings.reset("Tab order");
    settings.rangeStartChoice = CustomChoice;
    wxImage logo(80, 40);
    logo.SetRGB(wxRect(0, 0, 80, 40), 40, 160, 60);
    settings.logo1 = logo;
    settings.logo2 = wxImage();
    view.activeLayout()->setPageLayout(settings);

    // The ids are read while the dialog lives: its windows are gone after.
    std::vector<wxWindow*> visited;
    std::vector<int> visitedIds;
    wxWindow* picker = nullptr;
    wxWindow* logoPicture = nullptr;
    int result = 0;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        picker = dialog.FindWindow(PageLayout::ID_START_DATE);
        logoPicture = dialog.FindWindow(PageLayout::ID_PREVIEW1);
        auto* fit = dialog.FindWindow(PageLayout::ID_FIT);
        if (!qvtest::waitForActive(dialog) || !picker || !logoPicture || !fit) {
            ADD_FAILURE() << "the dialog is not ready";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        EXPECT_TRUE(picker->IsShown());
        EXPECT_TRUE(logoPicture->IsShown());
        qvtest::clickAt(*fit, wxPoint(8, fit->GetSize().y / 2));
        // Once round the dialog, and a little more.
        for (int i = 0; i < 30; ++i) {
            visited.push_back(controlOf(qvtest::realFocus(), dialog));
            visitedIds.push_back(visited.back() ? visited.back()->GetId() : wxID_NONE);
            qvtest::pressKey(WXK_TAB);
        }
        qvtest::saveWindowPicture(dialog, "page-layout-tab-order");
        qvtest::pressKey(WXK_ESCAPE);
        if (dialog.IsModal()) {
            ADD_FAILURE() << "Escape did not cancel; " << qvtest::describeFocus();
            dialog.EndModal(wxID_CANCEL);
        }
    }});
    {
        wxCommandEvent event(wxEVT_MENU, viewcmd::PageLayout);
        view.ProcessEvent(event);
    }
    ASSERT_EQ(script.shown(), 1u);

    auto position = [&](int id) {
        for (std::size_t i = 0; i < visitedIds.size(); ++i)
            if (visited[i] && visitedIds[i] == id)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(std::count(visited.begin(), visited.end(), nullptr), 0)
        << "every Tab lands on a control";
    EXPECT_EQ(std::count(visited.begin(), visited.end(), logoPicture), 0)
        << "the logo's picture is no Tab stop";
    const int start = position(PageLayout::ID_START);
    const int date = position(PageLayout::ID_START_DATE);
    const int finish = position(PageLayout::ID_FINISH);
    const int ok = position(wxID_OK);
    ASSERT_GE(start, 0);
    ASSERT_GE(date, 0) << "Tab reaches the date picker";
    EXPECT_EQ(date, start + 1) << "the picker follows its choice";
    EXPECT_LT(date, finish);
    EXPECT_LT(date, ok);
}

// Clear goes with the logo it clears. The keys it held go to that logo's
// Browse..., so Escape then cancels at once (and Enter would browse).
TEST(PageLayoutInput, ClearHandsTheKeysToBrowse)
{
    QV_REQUIRE_REAL_INPUT();
    const struct {
        const char* name;
        int clear;
        int browse;
        bool click;
    } cases[] = {
        {"page-layout-clear-logo1-clicked", PageLayout::ID_CLEAR1, PageLayout::ID_BROWSE1, true},
        {"page-layout-clear-logo2-keys", PageLayout::ID_CLEAR2, PageLayout::ID_BROWSE2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printinput::InputShell shell;
        ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
        PageLayoutSettings settings;
        settings.reset("Clear");
        wxImage logo(80, 40);
        logo.SetRGB(wxRect(0, 0, 80, 40), 40, 160, 60);
        settings.logo1 = logo;
        settings.logo2 = logo;
        view.activeLayout()->setPageLayout(settings);

        int result = 0;
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            wxWindow* clear = dialog.FindWindow(c.clear);
            wxWindow* browse = dialog.FindWindow(c.browse);
            if (!qvtest::waitForActive(dialog) || !clear || !browse || !clear->IsShown()) {
                ADD_FAILURE() << "the dialog is not ready";
                dialog.EndModal(wxID_CANCEL);
                return;
            }
            if (c.click) {
                qvtest::clickAt(*clear, wxPoint(clear->GetSize().x / 2, clear->GetSize().y / 2));
            } else {
                for (int i = 0; i < 30 && qvtest::realFocus() != clear; ++i)
                    qvtest::pressKey(WXK_TAB);
                EXPECT_EQ(qvtest::realFocus(), clear) << qvtest::describeFocus();
                qvtest::pressKey(WXK_SPACE);
            }
            EXPECT_FALSE(clear->IsShown());
            EXPECT_EQ(qvtest::realFocus(), browse) << qvtest::describeFocus();
            qvtest::saveWindowPicture(dialog, c.name);
            qvtest::pressKey(WXK_ESCAPE);
            if (!qvtest::waitUntil([&] { return !dialog.IsModal(); })) {
                ADD_FAILURE() << "Escape did not cancel; " << qvtest::describeFocus();
                dialog.EndModal(wxID_CANCEL);
            }
            result = dialog.GetReturnCode();
        }});
        printinput::command(view, viewcmd::PageLayout);
        ASSERT_EQ(script.shown(), 1u);
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_TRUE(view.activeLayout()->pageLayout().logo1.IsOk()) << "Cancel kept the logos";
        EXPECT_TRUE(view.activeLayout()->pageLayout().logo2.IsOk());
    }
}

// A click in the middle of `window`.
void clickMiddle(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetSize().x / 2, window.GetSize().y / 2));
}

// Logo 2 cleared with a click and kept with OK, the project saved with
// Ctrl+S and opened again: Page Layout still has no logo 2, and the printed
// footer shows none.
TEST(PageLayoutInput, AClearedLogoStaysClearedInTheFileAndOnPaper)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir dir;
    const wxString path = dir.at("sample.qvx");
    ASSERT_TRUE(wxCopyFile(QV_SAMPLES_DIR "/riverside-clinic.qvx", path));
    printinput::InputShell shell;
    ProjectDocument* document = shell.open(path);
    ProjectView* view = pvtest::ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->activeLayout()->pageLayout().logo2.IsOk()) << "the sample has a logo 2";

    qvtest::ModalScript script({qvtest::live([](wxDialog& dialog) {
        wxWindow* clear = dialog.FindWindow(PageLayout::ID_CLEAR2);
        ASSERT_TRUE(clear && clear->IsShown());
        clickMiddle(*clear);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !clear->IsShown(); }));
        clickMiddle(*dialog.FindWindow(wxID_OK));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !dialog.IsModal(); }));
    })});
    printinput::command(*view, viewcmd::PageLayout);
    ASSERT_EQ(script.shown(), 1u);
    ASSERT_FALSE(view->activeLayout()->pageLayout().logo2.IsOk());

    // Ctrl+S where the keys went back: the project window.
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() != nullptr; }))
        << qvtest::describeFocus();
    qvtest::pressKey('S', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !document->IsModified(); })) << "not saved";

    ASSERT_TRUE(shell.app().docManager()->CloseDocuments(true));
    document = shell.open(path);
    view = pvtest::ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->activeLayout()->pageLayout().logo2.IsOk()) << "the built-in logo is back";
    EXPECT_TRUE(view->activeLayout()->pageLayout().logo2Path.empty());

    printtest::PaperPrinter paper(*view);
    setPrintRunner(
        [&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) { return paper.print(printout); });
    printinput::command(*view, viewcmd::Print);
    ASSERT_FALSE(paper.pages().empty());
    for (std::size_t i = 0; i < paper.pages().size(); ++i) {
        const PageRegions& regions = paper.regions()[i];
        if (!regions.hasFooter)
            continue;
        EXPECT_TRUE(regions.logo2Image.IsEmpty()) << "page " << i + 1;
        // The built-in logo's sea blue mark is nowhere in the footer.
        EXPECT_EQ(printtest::countColour(paper.pages()[i], wxColour(0x1d, 0x4e, 0x89),
                                         regions.footer),
                  0)
            << "page " << i + 1;
    }
    setPrintRunner({});
}

// A finish chosen before the start (Today, 4 March 2024, before the
// sample's start): OK refuses it with its reason and the dialog stays, the
// keys on the start; the finish chosen back, OK keeps the layout.
TEST(PageLayoutInput, OkRefusesARangeThatStartsAfterItFinishes)
{
    QV_REQUIRE_REAL_INPUT();
    printinput::InputShell shell;
    ProjectView& view = shell.openSample();
    const PageLayoutSettings before = view.activeLayout()->pageLayout();
    ASSERT_EQ(before.rangeFinishChoice, ProjectFinishChoice);
    shell.notifier.clear();

    bool refusedStayed = false;
    wxWindow* keysAfterRefusal = nullptr;
    wxWindow* startChoice = nullptr;
    int result = 0;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& dialog) {
        auto* finish = dynamic_cast<wxChoice*>(dialog.FindWindow(PageLayout::ID_FINISH));
        startChoice = dialog.FindWindow(PageLayout::ID_START);
        ASSERT_TRUE(finish && startChoice);
        // "Project Finish", "Data Date", "Today": two down.
        clickMiddle(*finish);
        qvtest::pressKey(WXK_DOWN);
        qvtest::pressKey(WXK_DOWN);
        qvtest::pressKey(WXK_RETURN);
        ASSERT_TRUE(qvtest::waitUntil([&] { return finish->GetSelection() == 2; }));
        clickMiddle(*dialog.FindWindow(wxID_OK));
        qvtest::watchFor(300);
        refusedStayed = dialog.IsModal();
        keysAfterRefusal = qvtest::realFocus();
        if (!refusedStayed)
            return;
        // Back to the project finish: OK closes.
        clickMiddle(*finish);
        qvtest::pressKey(WXK_UP);
        qvtest::pressKey(WXK_UP);
        qvtest::pressKey(WXK_RETURN);
        ASSERT_TRUE(qvtest::waitUntil([&] { return finish->GetSelection() == 0; }));
        clickMiddle(*dialog.FindWindow(wxID_OK));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !dialog.IsModal(); }));
        result = dialog.GetReturnCode();
    })});
    printinput::command(view, viewcmd::PageLayout);
    ASSERT_EQ(script.shown(), 1u);
    EXPECT_TRUE(refusedStayed) << "OK took a range that starts after it finishes";
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "The print range starts on 03/03/2025, after it finishes on 03/04/2024.\n\n"
              "Choose a start on or before the finish.");
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Page Layout");
    EXPECT_EQ(keysAfterRefusal, startChoice) << "the keys are not on the start";
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(view.activeLayout()->pageLayout().rangeFinishChoice, ProjectFinishChoice);
}

}  // namespace

}  // namespace pagelayoutinputtest
