// Tools > Import > CSV after the manual has been opened from a dialog and
// closed: the CSV import dialog is sized after its rows and option groups,
// whole, and centred on the main window.
#include <cstdlib>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "dialogfixture.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/wximportui.h"
#include "imex/importengine.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "tempdir.h"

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
    // The import as the program's own start wires it: its dialogs go to the
    // application's top window.
    dialogtest::DialogShell shell(dialogtest::kToday, [csv](ShellHooks& hooks) {
        hooks.importAvailable = [](int) { return true; };
        hooks.importProject = [csv](ProjectDocument& document, int kind) {
            ChosenFileUi ui(wxTheApp->GetTopWindow(), csv);
            const qrvimp::ImportResult result =
                qrvimp::importNewProject(*document.getProject(), unsigned(kind), ui);
            return ImportOutcome{result.success, result.scheduleAfterImport};
        };
    });
    MainQuorviaFrame& main = *shell.app().mainFrame();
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

}  // namespace importdialogsinputtest
