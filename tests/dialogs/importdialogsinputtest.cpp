// Tools > Import > CSV after the manual has been opened from a dialog and
// closed: the CSV import dialog is sized after its rows and option groups,
// whole, and centred on the main window.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "app/wxnotifier.h"
#include "dialogfixture.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/importdlg.h"
#include "dialogs/wximportui.h"
#include "imex/importengine.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "tempdir.h"
#include "testenv.h"

namespace importdialogsinputtest {

namespace {

// The file dialog is the desktop's own; the user names the file in it.
class ChosenFileUi : public WxImportUi {
public:
    ChosenFileUi(wxWindow* parent, wxString path) : WxImportUi(parent), path_(std::move(path)) {}
    std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
    {
        return path_;
    }

private:
    wxString path_;
};

// The import as the program's own start wires it, answering the file
// chooser with `path`: its dialogs go to the application's top window.
std::function<void(ShellHooks&)> importingFrom(const wxString& path)
{
    return [path](ShellHooks& hooks) {
        hooks.importAvailable = [](int) { return true; };
        hooks.importProject = [path](ProjectDocument& document, int kind) {
            ChosenFileUi ui(wxTheApp->GetTopWindow(), path);
            const qrvimp::ImportResult result =
                qrvimp::importNewProject(*document.getProject(), unsigned(kind), ui);
            return ImportOutcome{result.success, result.scheduleAfterImport};
        };
    };
}

wxPoint centreOf(const wxRect& rect)
{
    return rect.GetPosition() + rect.GetSize() / 2;
}

// Whether `window` lies whole inside its dialog's client area.
bool wholeIn(const wxWindow& window, const wxWindow& dialog)
{
    const wxRect inside(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
    return inside.Contains(window.GetScreenRect());
}

}  // namespace

TEST(ImportDialogsInput, CsvImportIsWholeAndOnTheMainWindowAfterTheManual)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir dir;
    const wxString csv = dir.at("site.csv");
    std::ofstream(csv.ToStdString()) << "Activity ID,Description,Original Duration\nA1,Pour,2\n";
    dialogtest::DialogShell shell(dialogtest::kToday, importingFrom(csv));
    MainQuorviaFrame& main = *shell.app().mainFrame();
    shell.putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(main));

    // The manual, opened from a dialog as Help in Import Options opens it
    // (the manual is then modal), and closed again.
    wxHtmlHelpController& help = *shell.app().helpController();
    ASSERT_TRUE(help.AddBook(wxFileName(QV_HELP_DIR "/manual.hhp")));
    bool manualShown = false;
    const auto closeManual = [&] {
        wxFrame* manual = help.GetFrame();
        manualShown = manual && qvtest::waitUntil([&] { return manual->IsShownOnScreen(); });
        if (manual)
            manual->Close();
    };
    {
        qvtest::ModalScript options({[&](wxDialog& dialog) {
            wxTheApp->CallAfter(closeManual);
            help.DisplaySection(1033);
            dialog.EndModal(wxID_CANCEL);
        }});
        wxDialog importOptions(&main, wxID_ANY, "Import Options");
        importOptions.ShowModal();
    }
    ASSERT_TRUE(manualShown) << "no manual";
    ASSERT_TRUE(qvtest::waitForActive(main));

    bool shown = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& dialog) {
        auto& d = dynamic_cast<CsvImportDlg&>(dialog);
        shown = true;
        // Centred on the main window.
        const wxPoint dialogCentre = centreOf(d.GetScreenRect());
        const wxPoint mainCentre = centreOf(main.GetScreenRect());
        EXPECT_LE(std::abs(dialogCentre.x - mainCentre.x), 10)
            << "at " << d.GetScreenPosition().x << "," << d.GetScreenPosition().y << " over "
            << main.GetScreenPosition().x << "," << main.GetScreenPosition().y;
        EXPECT_LE(std::abs(dialogCentre.y - mainCentre.y), 10)
            << "at " << d.GetScreenPosition().x << "," << d.GetScreenPosition().y << " over "
            << main.GetScreenPosition().x << "," << main.GetScreenPosition().y;
        // Whole: as large as its contents need, the last row of the unit
        // conversion and the buttons inside it.
        const wxSize least = d.GetSizer()->GetMinSize();
        EXPECT_GE(d.GetClientSize().x, least.x);
        EXPECT_GE(d.GetClientSize().y, least.y);
        EXPECT_TRUE(wholeIn(*d.daysPerYear(), d)) << "\"Workdays per year\" is cut";
        EXPECT_TRUE(wholeIn(*d.FindWindow(wxID_OK), d));
        qvtest::saveWindowPicture(d, "csv-import-after-manual");
        d.EndModal(wxID_CANCEL);
    })});
    dialogtest::sendMenu(main, cmd::ImportCsv);
    dialogtest::pump();
    EXPECT_TRUE(shown) << "no CSV import dialog";
    EXPECT_EQ(script.unexpected(), 0u);
}

// Help in Import Options, as the user reaches it: Tools > Import > MPX, the
// file, then a click on Help. The manual was left hanging off the bottom of
// the screen, as the window manager or the user can leave it; it comes back
// whole onto the screen, title bar and bottom edge in reach.
TEST(ImportDialogsInput, HelpFromImportOptionsOpensTheManualWhollyOnTheScreen)
{
    QV_REQUIRE_REAL_INPUT();
    const wxString mpx = qvtest::dataDir() + "/convert/bridge-format8.mpx";
    dialogtest::DialogShell shell(dialogtest::kToday, importingFrom(mpx), QV_HELP_DIR "/..");
    MainQuorviaFrame& main = *shell.app().mainFrame();
    shell.putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(main));
    wxHtmlHelpController& help = *shell.app().helpController();

    // The manual opened once and left 15 px below the screen's bottom.
    help.DisplayContents();
    wxFrame* manual = help.GetFrame();
    ASSERT_NE(manual, nullptr);
    // Left there once the window manager has shown it and the program has
    // seen it shown, as a user leaves it.
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::shownOnDisplay(*manual); }));
    qvtest::waitForQuiet();
    const wxRect area = wxDisplay(manual).GetClientArea();
    manual->SetSize(wxRect(area.x + 100, area.GetBottom() + 15 - 300, 600, 300));
    // As long as a busy machine's window manager may take to move it; the
    // place it took is checked below.
    (void)qvtest::waitUntil([&] { return manual->GetScreenRect().GetBottom() > area.GetBottom(); });
    ASSERT_GT(manual->GetScreenRect().GetBottom(), area.GetBottom())
        << "the window manager kept the manual on the screen";
    main.Raise();
    ASSERT_TRUE(qvtest::waitForActive(main));

    // Opened from a modal dialog, the manual runs modally until it is
    // closed, in a loop of its own: a timer looks at it and closes it from
    // inside that loop. The click is handled by a running event loop, as
    // the user's is, not by a yield (which holds back queued calls).
    bool manualActive = false;
    bool closed = false;
    wxRect shown;
    wxGUIEventLoop loop;
    const wxLongLong deadline = wxGetLocalTimeMillis() + 15000;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (closed) {
            if (wxEventLoopBase::GetActive() == &loop) {
                watch.Stop();
                loop.Exit();
            }
            return;
        }
        if (!manual->IsActive() && wxGetLocalTimeMillis() < deadline)
            return;
        manualActive = manual->IsActive();
        qvtest::waitForQuiet();
        shown = manual->GetScreenRect();
        qvtest::saveWindowPicture(*manual, "manual-from-import-options");
        manual->Close();
        closed = true;
    });
    bool opened = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& dialog) {
        ASSERT_NE(dynamic_cast<ImportDlg*>(&dialog), nullptr);
        EXPECT_EQ(dialog.GetTitle(), "Import Options");
        wxWindow* helpButton = dialog.FindWindow(wxID_HELP);
        ASSERT_NE(helpButton, nullptr);
        opened = true;
        qvtest::moveTo(*helpButton,
                       wxPoint(helpButton->GetSize().x / 2, helpButton->GetSize().y / 2));
        qvtest::pressButton();
        watch.Start(50);
        wxUIActionSimulator().MouseUp();
        loop.Run();
    })});
    dialogtest::sendMenu(main, cmd::ImportMpx);
    dialogtest::pump();
    ASSERT_TRUE(opened) << "no Import Options";
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_TRUE(manualActive) << "the manual did not open";
    EXPECT_TRUE(area.Contains(shown))
        << "manual at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
        << " on a work area of " << area.width << "x" << area.height << " at " << area.x << ","
        << area.y;
}

// Import in the CSV dialog with no field assigned, as the user clicks it:
// every line would become a blank activity. The dialog says so and stays,
// the keys on the first property's field; a field chosen there with the
// keys, Enter imports.
TEST(ImportDialogsInput, CsvImportWithNoFieldAssignedIsRefusedAndTheDialogStays)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir dir;
    const wxString csv = dir.at("site.csv");
    std::ofstream(csv.ToStdString()) << "Activity ID,Description\nA1,Pour\nA2,Cure\nA3,Strip\n";
    dialogtest::DialogShell shell(dialogtest::kToday, importingFrom(csv));
    // The program's own message boxes.
    WxNotifier boxes;
    const qrv::ScopedNotifier realBoxes(boxes);
    MainQuorviaFrame& main = *shell.app().mainFrame();
    shell.putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(main));
    const std::size_t before = shell.app().docManager()->GetDocumentsVector().size();

    wxString refusal;
    bool answered = false;
    qvtest::ModalScript script({
        qvtest::live([&](wxDialog& dialog) {
            auto& d = dynamic_cast<CsvImportDlg&>(dialog);
            wxWindow* import = d.FindWindow(wxID_OK);
            ASSERT_NE(import, nullptr);
            // The click handled by a running event loop, as the user's is:
            // the message box it opens is answered from inside its own.
            wxGUIEventLoop loop;
            const wxLongLong deadline = wxGetLocalTimeMillis() + 15000;
            wxTimer watch;
            watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                if ((answered || wxGetLocalTimeMillis() > deadline) &&
                    wxEventLoopBase::GetActive() == &loop) {
                    watch.Stop();
                    loop.Exit();
                }
            });
            qvtest::moveTo(*import, wxPoint(import->GetSize().x / 2, import->GetSize().y / 2));
            qvtest::pressButton();
            watch.Start(50);
            wxUIActionSimulator().MouseUp();
            loop.Run();
            ASSERT_TRUE(answered) << "no refusal";
            ASSERT_TRUE(d.IsModal()) << "the dialog closed";
            wxChoice& first = *d.fieldChoice(0);
            EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &first; }))
                << qvtest::describeFocus();
            qvtest::saveWindowPicture(d, "csv-import-nothing-assigned");
            // Activity ID from the file's first field, then Enter.
            qvtest::pressKey(WXK_DOWN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return first.GetSelection() == 1; }));
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); })) << "Enter did not import";
        }),
        [&](wxDialog& box) {
            EXPECT_TRUE(qvtest::waitForActive(box));
            refusal = dynamic_cast<wxMessageDialog&>(box).GetMessage();
            qvtest::pressKey(WXK_RETURN);
            answered = qvtest::waitUntil([&] { return !box.IsModal(); });
        },
    });
    dialogtest::sendMenu(main, cmd::ImportCsv);
    dialogtest::pump();
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_EQ(refusal,
              "No field of the file is assigned to an activity property, so each of its lines "
              "would become a blank activity. Choose the field of at least one property, such as "
              "the Activity ID or the Description.");
    // Imported once a field was assigned: the three activities.
    const auto& documents = shell.app().docManager()->GetDocumentsVector();
    ASSERT_EQ(documents.size(), before + 1);
    auto* imported = dynamic_cast<ProjectDocument*>(documents.back());
    ASSERT_NE(imported, nullptr);
    const ActivityManager& schedule =
        *imported->getProject()->activeLayout()->storepoint()->activityManager();
    EXPECT_EQ(schedule.activityCount(), 3u);
    EXPECT_TRUE(schedule.findActivity("A2"));
}

// The mapping stays whatever the delimiter shown: with Description mapped
// to the file's second field, a click on "Tab" (under which the comma
// separated first line is one field) then on "Comma (,)" shows the mapping
// again, and the import takes it. It was reset to "< Not Assigned >" for
// every property but the one of the first field, without a word.
TEST(ImportDialogsInput, CsvMappingStaysThroughAnotherDelimiter)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir dir;
    const wxString csv = dir.at("site.csv");
    std::ofstream(csv.ToStdString()) << "Activity ID,Description\nA1,Pour\nA2,Cure\n";
    dialogtest::DialogShell shell(dialogtest::kToday, importingFrom(csv));
    WxNotifier boxes;
    const qrv::ScopedNotifier realBoxes(boxes);
    MainQuorviaFrame& main = *shell.app().mainFrame();
    shell.putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(main));
    const std::size_t before = shell.app().docManager()->GetDocumentsVector().size();

    bool shown = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& dialog) {
        auto& d = dynamic_cast<CsvImportDlg&>(dialog);
        shown = true;
        ASSERT_TRUE(qvtest::waitForActive(d));
        // Activity ID, then Description, each chosen with the keys on its
        // choice.
        for (int row : {0, 1}) {
            wxChoice& choice = *d.fieldChoice(row);
            choice.SetFocus();
            ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &choice; }))
                << qvtest::describeFocus();
            for (int step = 0; step <= row; ++step)
                qvtest::pressKey(WXK_DOWN);
            ASSERT_TRUE(qvtest::waitUntil([&] { return choice.GetSelection() == row + 1; }))
                << "row " << row << " shows " << choice.GetSelection();
        }
        const auto clickRadio = [](wxRadioButton& radio) {
            qvtest::clickAt(radio, wxPoint(8, radio.GetSize().y / 2));
            return qvtest::waitUntil([&] { return radio.GetValue(); });
        };
        ASSERT_TRUE(clickRadio(*d.tabButton())) << "Tab not chosen";
        // One field under the tab: the description's is not there to show.
        ASSERT_TRUE(qvtest::waitUntil([&] {
            wxChoice* description = d.fieldChoice(1);
            return description && description->GetCount() == 2 && description->GetSelection() == 0;
        }));
        ASSERT_TRUE(clickRadio(*d.commaButton())) << "Comma not chosen";
        EXPECT_TRUE(qvtest::waitUntil([&] {
            wxChoice* description = d.fieldChoice(1);
            return description && description->GetCount() == 3;
        }));
        EXPECT_EQ(d.fieldChoice(0)->GetSelection(), 1);
        EXPECT_EQ(d.fieldChoice(1)->GetSelection(), 2) << "the Description's field was dropped";
        // The keys stay on the button clicked.
        EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == d.commaButton(); }))
            << qvtest::describeFocus();
        qvtest::saveWindowPicture(d, "csv-import-delimiter-again");
        wxWindow& import = *d.FindWindow(wxID_OK);
        qvtest::clickAt(import, wxPoint(import.GetSize().x / 2, import.GetSize().y / 2));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); })) << "Import did not import";
    })});
    dialogtest::sendMenu(main, cmd::ImportCsv);
    dialogtest::pump();
    ASSERT_TRUE(shown) << "no CSV import dialog";
    EXPECT_EQ(script.unexpected(), 0u);
    const auto& documents = shell.app().docManager()->GetDocumentsVector();
    ASSERT_EQ(documents.size(), before + 1);
    auto* imported = dynamic_cast<ProjectDocument*>(documents.back());
    ASSERT_NE(imported, nullptr);
    const ActivityManager& schedule =
        *imported->getProject()->activeLayout()->storepoint()->activityManager();
    ASSERT_EQ(schedule.activityCount(), 2u);
    ASSERT_TRUE(schedule.findActivity("A2"));
    EXPECT_EQ(schedule.findActivity("A2")->getDescription(), "Cure");
}

}  // namespace importdialogsinputtest
