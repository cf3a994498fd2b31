// What the CSV import makes of awkward files, from Tools > Import > CSV:
// the mapping dialog offers the fields of the record the import reads
// first, and a file without lines is refused with a word and no project.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "dialogfixture.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/wximportui.h"
#include "dialogtesting.h"
#include "imex/importengine.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "tempdir.h"

namespace csvimportfilestest {

namespace {

// The file dialog is the desktop's own; the test names the file in it.
class CsvChosenUi : public WxImportUi {
public:
    CsvChosenUi(wxWindow* parent, wxString path) : WxImportUi(parent), path_(std::move(path)) {}
    std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
    {
        return path_;
    }

private:
    wxString path_;
};

// The items as text, so that a failure prints them readably.
std::vector<std::string> choiceItems(wxChoice* choice)
{
    std::vector<std::string> out;
    for (unsigned i = 0; choice && i < choice->GetCount(); ++i)
        out.push_back(choice->GetString(i).utf8_string());
    return out;
}

// The first record of the file names the fields, as the import reads it:
// a quoted field may hold a line break, but a quote that never closes
// leaves its line a record of its own (the import reads the next lines as
// activities), however many lines follow.
TEST(CsvImportFiles, TheDialogOffersTheFieldsOfTheFirstRecordTheImportReads)
{
    std::string manyLines;
    for (int i = 1; i <= 3000; ++i)
        manyLines += std::to_string(i * 10) + ",Task " + std::to_string(i) + ",3\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> offered;
    };
    const std::vector<Case> cases = {
        {"a quote that never closes",
         "ID,\"Name,Days\r\n" + manyLines,
         {"< Not Assigned >", "ID", "\"Name", "Days"}},
        {"a quoted line break",
         "\"Activity\nID\",Name\r\n10,Dig\r\n",
         {"< Not Assigned >", "Activity\nID", "Name"}},
        {"plain", "ID,Name,Days\r\n10,Dig,3\r\n", {"< Not Assigned >", "ID", "Name", "Days"}},
    };
    qvtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir.path() + "/plan.csv", std::ios::binary) << c.bytes;
        CsvImportDlg dialog(dir.at("plan.csv"), nullptr, 10000, "Import CSV", wxDefaultPosition,
                            wxSize(400, 300));
        for (int row = 0; row < int(CsvImportDlg::targets().size()); ++row)
            EXPECT_EQ(choiceItems(dialog.fieldChoice(row)), c.offered) << row;
        if (c.what == cases.front().what) {
            // The fields as the user sees them offered: the first line's
            // quoted name among them.
            dialog.fieldChoice(0)->SetSelection(1);
            dialog.fieldChoice(1)->SetSelection(2);
            dialog.fieldChoice(2)->SetSelection(3);
            dialog.Show();
            EXPECT_GT(dialogtest::savePicture(dialog, "csv-import-unclosed-quote.png"), 2u);
        }
    }
}

// Tools > Import > CSV of an empty file: the import's error box says the
// file holds no lines, the mapping dialog never opens and no project is
// made; a file holding only its column headers is refused the same way,
// and so is a file of another kind, which is no text.
TEST(CsvImportFiles, AFileWithoutLinesIsRefusedAndMakesNoProject)
{
    qvtest::TempDir dir;
    wxString chosen;
    dialogtest::DialogShell shell(dialogtest::kToday, [&chosen](ShellHooks& hooks) {
        hooks.importAvailable = [](int) { return true; };
        hooks.importProject = [&chosen](ProjectDocument& document, int kind) {
            CsvChosenUi ui(wxTheApp->GetTopWindow(), chosen);
            const qrvimp::ImportResult result =
                qrvimp::importNewProject(*document.getProject(), unsigned(kind), ui);
            return ImportOutcome{result.success, result.scheduleAfterImport};
        };
    });
    MainQuorviaFrame& main = *shell.app().mainFrame();
    struct Case {
        const char* what;
        std::string bytes;
        bool dialogOpens;
        wxString message;
    };
    const std::vector<Case> cases = {
        {"empty", "", false, "Import failure: The specified file holds no lines"},
        {"blank lines", "\r\n\r\n", false, "Import failure: The specified file holds no lines"},
        {"headers alone", "Activity ID,Description\r\n", true,
         "Import failure: The specified file holds no lines from line 2 on"},
        // The signature's two line feeds put its first NUL in line 3.
        {"an image", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), false,
         "Import failure: The file is not a text file: line 3 holds binary data. It may be an "
         "image, an archive, a program or text saved as UTF-16; nothing was imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chosen = dir.at(std::string(c.what) + ".csv");
        std::ofstream(std::string(chosen.fn_str()), std::ios::binary) << c.bytes;
        shell.notifier.clear();
        bool dialogShown = false;
        qvtest::ModalScript script({[&dialogShown](wxDialog& dialog) {
            // The dialog's own answer, the header line passed over, with
            // the first field as the Activity ID.
            auto* csv = dynamic_cast<CsvImportDlg*>(&dialog);
            dialogShown = csv != nullptr;
            if (wxChoice* id = csv ? csv->fieldChoice(0) : nullptr) {
                id->SetSelection(1);
                wxCommandEvent chosen(wxEVT_CHOICE, id->GetId());
                chosen.SetEventObject(id);
                chosen.SetInt(1);
                id->GetEventHandler()->ProcessEvent(chosen);
            }
            dialog.EndModal(wxID_OK);
        }});
        dialogtest::sendMenu(main, cmd::ImportCsv);
        dialogtest::pump();
        EXPECT_EQ(dialogShown, c.dialogOpens);
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Import Error");
        EXPECT_EQ(shell.notifier.messages()[0].message, c.message);
        EXPECT_TRUE(shell.app().docManager()->GetDocumentsVector().empty());
    }
}

}  // namespace

}  // namespace csvimportfilestest
