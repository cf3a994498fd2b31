// An XER import with its dialogs on screen: the progress dialog and the
// XER import dialog, answered as a user would.
#include <gtest/gtest.h>

#include "base/notifier.h"
#include "dialogs/importxerdlg.h"
#include "dialogs/wximportui.h"
#include "dialogtesting.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "testenv.h"

namespace wximportuitest {

namespace {

// The file dialog is the desktop's own; the test names the file instead.
class ChosenFileUi : public WxImportUi {
public:
    explicit ChosenFileUi(wxString path) : WxImportUi(nullptr), path_(std::move(path)) {}
    // Both arguments are ignored and the optional always holds the path, so the import never sees
    // a cancelled file choice; a cancel can come only from a later dialog.
    std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
    {
        return path_;
    }

private:
    wxString path_;
};

TEST(WxImportUi, ImportsTheSampleOrganisedByTheTickedCodes)
{
    qrv::RecordingNotifier notifier;
    // Declared after the notifier, so it is destroyed first and the notifier outlives it.
    qrv::ScopedNotifier scoped(notifier);
    ProjectData project;
    project.createStorepoint("Storepoint 1", false);
    ChosenFileUi ui(qvtest::dataDir() + "/imex/riverside.xer");

    std::vector<wxString> offered;
    // Set up before the import starts, because the dialog opens and is answered inside
    // importNewProject. The lambda fills the list by reference, so that list must live until the
    // import returns.
    dialogtest::whenShown<ImportXerDlg>([&offered](ImportXerDlg& d) {
        for (unsigned i = 0; i < d.codeTypeList()->GetCount(); ++i)
            offered.push_back(d.codeTypeList()->GetString(i));
        dialogtest::click(d.byCodesButton());
        // Index 1 is the second name offered, "Area"; the names were collected before this change.
        // Only its tick is removed, and it is then missing from the shown codes checked below.
        d.codeTypeList()->Check(1, false);
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK)));
    });
    const qrvimp::ImportResult result = qrvimp::importNewProject(project, qrvimp::ImportXer, ui);
    // Stops the test here on failure, since the checks below read the imported schedule.
    ASSERT_TRUE(result.success);
    EXPECT_EQ(offered, (std::vector<wxString>{"Phase", "Area", "Responsibility", "Crew", "Spare"}));

    ActivityManager& schedule = *project.activeLayout()->storepoint()->activityManager();
    EXPECT_EQ(schedule.activityCount(), 7u);
    // Unticking Area affects only the organising: the activity still carries its Area code.
    EXPECT_EQ(schedule.codeValueOf(wxString("A1010"), "Area"), "North");
    std::vector<wxString> shown;
    for (const CodeOption& option : project.activeLayout()->shownCodeOptions())
        shown.push_back(option.codeName());
    EXPECT_EQ(shown, (std::vector<wxString>{"Phase", "Responsibility", "Crew"}));
    // The problems of the sample are reported once.
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "XER Import");

    // No progress dialog is left on screen.
    dialogtest::pump();
    // wxWidgets may keep a closed top-level window in this list until it is idle, so a hidden one
    // is no failure.
    for (wxWindow* w : wxTopLevelWindows)
        EXPECT_FALSE(w->IsShown() && w->GetLabel() == "Importing XER");
}

TEST(WxImportUi, CancelInTheXerDialogImportsNothing)
{
    ProjectData project;
    project.createStorepoint("Storepoint 1", false);
    ChosenFileUi ui(qvtest::dataDir() + "/imex/riverside.xer");
    dialogtest::whenShown<ImportXerDlg>([](ImportXerDlg& d) {
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL)));
    });
    EXPECT_FALSE(qrvimp::importNewProject(project, qrvimp::ImportXer, ui).success);
    // The storepoint began empty, so a count of 0 shows that nothing was added before the cancel.
    EXPECT_EQ(project.activeLayout()->storepoint()->activityManager()->activityCount(), 0u);
}

}  // namespace

}  // namespace wximportuitest
