// The lists of the imports' own dialogs under real keys, each import
// started from the project window's Tools menu with a file of its kind:
// reaching a list with Tab rings its first row and chooses none; the first
// Down chooses the ringed row, the second the next one. The XER import's
// activity code types are reached once the user asks to organize by them;
// MS Project XML's tasks on their page of Import Options.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>

#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "dialogfixture.h"
#include "dialogs/importdlg.h"
#include "dialogs/importxerdlg.h"
#include "dialogs/wximportui.h"
#include "imex/importengine.h"
#include "keysteps.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/listkeys.h"

namespace importlistsinput {

namespace {

using namespace keysteps;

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

// The imports as the program's start wires them, the file chooser answered
// with `path`.
std::function<void(ShellHooks&)> importingFrom(const wxString& path)
{
    return [path](ShellHooks& hooks) {
        hooks.importAvailable = [](int kind) { return qrvimp::hasImportEngine(unsigned(kind)); };
        hooks.importProject = [path](ProjectDocument& document, int kind) {
            ChosenFileUi ui(wxTheApp->GetTopWindow(), path);
            const qrvimp::ImportResult result =
                qrvimp::importNewProject(*document.getProject(), unsigned(kind), ui);
            return ImportOutcome{result.success, result.scheduleAfterImport};
        };
    };
}

void clickMiddle(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetSize().x / 2, window.GetSize().y / 2));
}

// A point inside the notebook's tab titled `title`, found as the toolkit
// places the tabs.
bool tabPoint(wxNotebook& notebook, const wxString& title, wxPoint& where)
{
    int page = wxNOT_FOUND;
    for (std::size_t i = 0; i < notebook.GetPageCount(); ++i)
        if (notebook.GetPageText(i) == title)
            page = int(i);
    const wxSize size = notebook.GetClientSize();
    for (int y = 4; y < std::min(40, size.y); y += 4)
        for (int x = 2; x < size.x; x += 4)
            if (page != wxNOT_FOUND && notebook.HitTest(wxPoint(x, y)) == page) {
                where = wxPoint(x + 12, y + 4);
                return true;
            }
    return false;
}

::testing::AssertionResult chosen(const wxListBox& list, int row)
{
    if (qvtest::waitUntil([&] { return list.GetSelection() == row; }, 3000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "row " << list.GetSelection() << " is chosen, not row " << row;
}

// Tab onto `list` of `d`, then Down twice.
void walkList(wxDialog& d, wxListBox& list, const std::string& picture)
{
    ASSERT_GE(list.GetCount(), 2u);
    ASSERT_EQ(list.GetSelection(), wxNOT_FOUND);
    ASSERT_TRUE(tabTo(list));
    qvtest::waitForQuiet();
    EXPECT_EQ(list.GetSelection(), wxNOT_FOUND) << "reaching the list chose a row";
    EXPECT_EQ(currentListRow(list), 0);
    qvtest::saveWindowPicture(d, picture);
    qvtest::pressKey(WXK_DOWN);
    EXPECT_TRUE(chosen(list, 0)) << "after the first Down";
    qvtest::pressKey(WXK_DOWN);
    EXPECT_TRUE(chosen(list, 1)) << "after the second Down";
    EXPECT_TRUE(keysWithin(list)) << qvtest::describeFocus();
}

struct Case {
    const char* name;
    int menu;
    const char* file;
    std::function<void(wxDialog&)> step;
};

}  // namespace

TEST(ImportLists, TheImportsListsRingTheirFirstRowAndChooseNone)
{
    QV_REQUIRE_REAL_INPUT();
    const Case cases[] = {
        {"XER", viewcmd::ImportXer, "riverside.xer",
         [](wxDialog& dialog) {
             auto& d = dynamic_cast<ImportXerDlg&>(dialog);
             wxCheckListBox& codes = *d.codeTypeList();
             ASSERT_FALSE(codes.IsEnabled());
             clickMiddle(*d.FindWindow(ImportXerDlg::ID_BY_CODES));
             ASSERT_TRUE(qvtest::waitUntil([&] { return codes.IsEnabled(); }));
             walkList(d, codes, "import-xer-code-types-by-keys");
         }},
        {"MS Project XML", viewcmd::ImportMsXml, "annex.xml",
         [](wxDialog& dialog) {
             auto& d = dynamic_cast<ImportDlg&>(dialog);
             wxPoint tab;
             ASSERT_TRUE(tabPoint(*d.notebook(), "Tasks", tab));
             qvtest::clickAt(*d.notebook(), tab);
             ASSERT_TRUE(qvtest::waitUntil([&] { return d.taskList()->IsShownOnScreen(); }));
             walkList(d, *d.taskList(), "import-options-tasks-by-keys");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogtest::DialogShell shell(dialogtest::kToday,
                                      importingFrom(qvtest::dataDir() + "/imex/" + c.file));
        dialogtest::Opened o = dialogtest::openSchedule(shell);
        const std::size_t documents = shell.app().docManager()->GetDocumentsVector().size();
        runMenu(o, c.menu, {live([&c](wxDialog& d) {
                    c.step(d);
                    EXPECT_TRUE(closesOnEscape(d));
                })});
        EXPECT_EQ(shell.app().docManager()->GetDocumentsVector().size(), documents)
            << "Escape imported the file";
    }
}

}  // namespace importlistsinput
