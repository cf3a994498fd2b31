// Import... in the dialogs that take codes, layouts, storepoints or filters
// from another project file, pressed with a real click, the file read behind
// its "Loading Project" progress: whether the import succeeds, fails on a
// file that is no project, or is cancelled, the keys are afterwards on a
// live control of the dialog, and once the dialog is closed with Escape, on
// a live control of the project window.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/listbox.h>

#include "dialogs/codelibrary.h"
#include "dialogs/filters.h"
#include "editor/keyboardfocus.h"
#include "keysteps.h"
#include "managementfixture.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/checkedlistctrl.h"

namespace importfocusinput {

namespace {

enum class ImportEnding { Success, Failure, Cancel };

const char* importEndingName(ImportEnding ending)
{
    switch (ending) {
        case ImportEnding::Success:
            return "success";
        case ImportEnding::Failure:
            return "failure";
        case ImportEnding::Cancel:
            break;
    }
    return "cancel";
}

// The keys are on a shown, enabled control of `top` (not on `top` itself).
::testing::AssertionResult importKeysLiveIn(wxWindow& top)
{
    const bool live = qvtest::waitUntil([&top] {
        wxWindow* focus = qvtest::realFocus();
        return focus && focus != &top && focus->IsShownOnScreen() && focus->IsEnabled() &&
               wxGetTopLevelParent(focus) == &top;
    });
    if (live)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qvtest::describeFocus();
}

// What one dialog's import does after the click on its Import button: the
// steps of the dialogs it opens on the way.
struct ImportFocusCase {
    const char* name;
    int menu;
    int importButton;
    // The steps of the dialogs the import opens, for an ending.
    std::function<std::vector<qvtest::ModalScript::Step>(ImportEnding)> nested;
};

// Ticks the first row of an import dialog's checked list and imports it.
void importTickFirst(wxDialog& d)
{
    auto* list = dialogtest::findChild<CheckedListCtrl>(&d);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemCount(), 0);
    list->Check(0, true);
    qvtest::pressButton(d, wxID_OK);
}

std::vector<qvtest::ModalScript::Step> importCheckedSteps(ImportEnding ending)
{
    switch (ending) {
        case ImportEnding::Success:
            return {qvtest::live(importTickFirst)};
        case ImportEnding::Failure:
            return {};
        case ImportEnding::Cancel:
            break;
    }
    return {qvtest::live([](wxDialog& d) { EXPECT_TRUE(keysteps::closesOnEscape(d)); })};
}

// The filters' own import dialog: "Open..." reads the chosen file.
std::vector<qvtest::ModalScript::Step> importFilterSteps(ImportEnding ending)
{
    return {qvtest::live([ending](wxDialog& d) {
        wxWindow* open = d.FindWindow(10002);
        ASSERT_NE(open, nullptr);
        qvtest::clickAt(*open, wxPoint(open->GetSize().x / 2, open->GetSize().y / 2));
        qvtest::waitForQuiet();
        auto* list = dialogtest::findChild<wxListBox>(&d);
        ASSERT_NE(list, nullptr);
        if (ending == ImportEnding::Success) {
            ASSERT_GT(list->GetCount(), 0u);
            list->SetSelection(0);
            qvtest::pressButton(d, wxID_OK);
        } else {
            EXPECT_TRUE(keysteps::closesOnEscape(d));
        }
    })};
}

const ImportFocusCase kImportFocusCases[] = {
    {"Code Library", viewcmd::CodeLibrary, CodeLibrary::ID_IMPORT,
     [](ImportEnding) { return std::vector<qvtest::ModalScript::Step>{}; }},
    {"Manage Layouts", viewcmd::ManageLayouts, 10003, importCheckedSteps},
    {"Manage Storepoints", viewcmd::ManageStorepoints, 10005, importCheckedSteps},
    {"Filters", viewcmd::Filters, 10005, importFilterSteps},
};

}  // namespace

TEST(ImportFocus, KeysStayLiveAfterEveryImportAndItsDialog)
{
    QV_REQUIRE_REAL_INPUT();
    dialogtest::DialogShell shell;
    dialogtest::Opened o = dialogtest::openSchedule(shell);
    qvtest::TempDir dir;
    const wxString other = dir.at("other.qvx");
    ASSERT_TRUE(mgmt::saveProject(other, [](ProjectData& project) {
        mgmt::addStorepoint(project, "Baseline",
                            boost::posix_time::ptime(boost::gregorian::date(2024, 1, 8)));
    }));
    const wxString junk = dir.at("junk.qvx");
    {
        wxFFile file(junk, "w");
        ASSERT_TRUE(file.IsOpened());
        file.Write("no project here\n");
    }
    wxWindow* frame = o.view->getFrameWindow();
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(frame));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));

    for (const ImportFocusCase& c : kImportFocusCases) {
        for (const ImportEnding ending :
             {ImportEnding::Success, ImportEnding::Failure, ImportEnding::Cancel}) {
            SCOPED_TRACE(std::string(c.name) + ", " + importEndingName(ending));
            focusActivities(*o.view);
            ASSERT_TRUE(importKeysLiveIn(*top));
            const bool noFile = ending == ImportEnding::Cancel && c.menu == viewcmd::CodeLibrary;
            mgmt::ChooseFile answer(noFile                            ? wxString()
                                    : ending == ImportEnding::Failure ? junk
                                                                      : other);
            const std::size_t messages = shell.notifier.messages().size();
            std::vector<qvtest::ModalScript::Step> steps{qvtest::live([&](wxDialog& d) {
                wxWindow* import = d.FindWindow(c.importButton);
                ASSERT_NE(import, nullptr);
                qvtest::clickAt(*import, wxPoint(import->GetSize().x / 2, import->GetSize().y / 2));
                EXPECT_TRUE(qvtest::waitForActive(d));
                qvtest::waitForQuiet();
                EXPECT_TRUE(importKeysLiveIn(d));
                qvtest::saveWindowPicture(
                    d, std::string("import-focus-") + c.name + "-" + importEndingName(ending));
                EXPECT_TRUE(keysteps::closesOnEscape(d));
            })};
            for (auto& step : c.nested(ending))
                steps.push_back(step);
            keysteps::runMenu(o, c.menu, steps);
            if (ending == ImportEnding::Failure)
                EXPECT_GT(shell.notifier.messages().size(), messages) << "no word of the failure";
            EXPECT_TRUE(qvtest::waitForActive(*top));
            EXPECT_TRUE(importKeysLiveIn(*top));
        }
    }
}

}  // namespace importfocusinput
