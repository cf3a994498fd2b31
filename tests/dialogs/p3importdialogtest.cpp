// The P3 and SureTrak chooser on screen: listing a directory's projects with
// their titles, remembering the directory, the Import button, the SureTrak
// captions, and a whole import driven through the chooser.
#include <fstream>

#include <gtest/gtest.h>

#include <wx/app.h>

#include "app/settingsstore.h"
#include "base/notifier.h"
#include "convert/recordstore.h"
#include "dialogs/p3importdialog.h"
#include "dialogs/wximportui.h"
#include "dialogtesting.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "p3files.h"
#include "project/projectdata.h"
#include "tempdir.h"

namespace p3importdialogtest {

namespace {

// Runs the P3 and SureTrak chooser over small projects written to a temporary directory, and
// checks what it lists, what Import hands back and which setting it stores. A test writes its
// files and stores their directory in `settings` before it makes the dialog, since the list is
// already filled from that setting when the constructor returns. Most tests then work the controls
// directly, without a modal loop. Where the dialog is run modally, the clicks are queued with
// whenShown first, because the call that shows it blocks until it closes. Messages go to the
// recording notifier, where they can be read back.
class P3Chooser : public ::testing::Test {
protected:
    // The store is loaded from a temporary directory of the fixture's own, and gtest builds a new
    // fixture for each test, so paths stored by one test do not reach the next.
    P3Chooser() : scoped_(notifier) { settings.load(settingsDir.at()); }

    std::unique_ptr<p3ImportDialog> makeDialog(bool suretrak = false)
    {
        // The Primavera caption is passed for SureTrak too; the dialog puts its own title in place
        // of it, which the SureTrak test relies on.
        return std::make_unique<p3ImportDialog>(
            nullptr, suretrak, 10000, "Primavera 3 Import", wxDefaultPosition, wxSize(400, 300),
            wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, &settings);
    }

    // Writes a project with just a name and a title. The name begins its file names, as in
    // TESTACC.P3 and BETADIR.P3, which is how tests remove or damage one part of it.
    void writeProject(const std::string& name, const std::string& title)
    {
        p3test::Project p;
        p.name = name;
        p.header.title = title;
        p.write(projects.path());
    }

    // Makes a one-byte file, enough where the name alone should decide whether it is listed.
    void touch(const std::string& name) const
    {
        std::ofstream(projects.path() + "/" + name) << "x";
    }

    // Reads the list as pairs of name and description. A list without a second column gives "" as
    // well, so a test that cares about the difference has to check the column count itself.
    static std::vector<std::pair<wxString, wxString>> rows(const p3ImportDialog& d)
    {
        std::vector<std::pair<wxString, wxString>> out;
        wxListCtrl* list = d.projectList();
        for (long i = 0; i < list->GetItemCount(); ++i)
            out.emplace_back(list->GetItemText(i, 0),
                             list->GetColumnCount() > 1 ? list->GetItemText(i, 1) : "");
        return out;
    }

    // Hands the click straight to the button's event handler, so it gets through even while the
    // button is disabled or the dialog is not on screen. ANewListingClearsTheChoice depends on
    // that.
    static void pressImport(p3ImportDialog& d)
    {
        wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
        event.SetEventObject(d.importButton());
        d.importButton()->GetEventHandler()->ProcessEvent(event);
    }

    // Selects a row as a user would, with the focus on it, then runs the pending events so that
    // the dialog has caught up before the test goes on.
    static void select(p3ImportDialog& d, long row)
    {
        d.projectList()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        dialogtest::pump();
    }

    qvtest::TempDir settingsDir;
    qvtest::TempDir projects;
    SettingsStore settings;
    qrv::RecordingNotifier notifier;
    p3test::StoreBackend backend;

private:
    // Declared last, so it is built after `notifier` and destroyed before it; the reference it was
    // given stays valid for its whole life.
    qrv::ScopedNotifier scoped_;
};

using Rows = std::vector<std::pair<wxString, wxString>>;

}  // namespace

TEST_F(P3Chooser, ListsProjectsByTheirAccFileWithTheirTitles)
{
    writeProject("PLAN", "Riverside Clinic");
    writeProject("TEST", "Test project");
    writeProject("LOWR", "Lower case");
    // TEST without its ACC.P3, LOWR with it in lower case: neither listed.
    std::remove((projects.path() + "/TESTACC.P3").c_str());
    std::rename((projects.path() + "/LOWRACC.P3").c_str(),
                (projects.path() + "/lowracc.p3").c_str());
    // Ends in ACC.P3 like a project's file but begins with a dot, and is expected to be left out;
    // README.txt fails on its ending.
    touch(".HIDEACC.P3");
    touch("README.txt");

    settings.set("importer.p3.projects_path", projects.at());
    auto d = makeDialog();
    EXPECT_EQ(d->directoryControl()->GetValue(), projects.at());
    EXPECT_EQ(rows(*d), (Rows{{"PLAN", "Riverside Clinic"}}));
    ASSERT_EQ(d->projectList()->GetColumnCount(), 2);
    wxListItem heading;
    d->projectList()->GetColumn(1, heading);
    EXPECT_EQ(heading.GetText(), "Project Description");
    EXPECT_FALSE(d->importButton()->IsEnabled());
    EXPECT_TRUE(notifier.messages().empty());

    // Controls as they start.
    EXPECT_EQ(d->GetTitle(), "Primavera 3 Import");
    EXPECT_EQ(d->directoryBox()->GetLabel(), "Primavera 3 Project Directory");
    EXPECT_TRUE(d->activityCodesButton()->GetValue());
    EXPECT_FALSE(d->wbsButton()->GetValue());
    EXPECT_TRUE(d->descriptionsButton()->GetValue());
    EXPECT_FALSE(d->shortNamesButton()->GetValue());
    EXPECT_TRUE(d->scheduleCheckBox()->GetValue());
    EXPECT_EQ(d->importButton()->GetLabel(), "&Import");
    // Titles are read from the projects' own files while listing, and those files must be closed
    // again by the time the list is up.
    EXPECT_EQ(mpp::recordStoreOpenFiles(), 0u);

    d->Show();
    EXPECT_GT(dialogtest::savePicture(*d, "p3-import-dialog.png"), 2u);
}

TEST_F(P3Chooser, AStoredDirectoryThatIsGoneOrAFile)
{
    // A stored path that no longer exists is dropped without a message: the box starts empty and
    // so does the list.
    settings.set("importer.p3.projects_path", projects.path() + "/gone");
    auto gone = makeDialog();
    EXPECT_EQ(gone->directoryControl()->GetValue(), "");
    EXPECT_EQ(gone->projectList()->GetItemCount(), 0);
    EXPECT_FALSE(gone->importButton()->IsEnabled());
    EXPECT_TRUE(notifier.messages().empty());

    // A path that exists but is a file is kept in the box, and the attempt to list it is reported
    // once. The list then has no columns, not just no rows.
    touch("file.txt");
    settings.set("importer.p3.projects_path", projects.path() + "/file.txt");
    auto file = makeDialog();
    EXPECT_EQ(file->directoryControl()->GetValue(), projects.at("file.txt"));
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].message,
              "Could not open the specified directory for enumeration.  Make sure the directory "
              "exists and that you have permission to access it.");
    EXPECT_EQ(notifier.messages()[0].caption, "Invalid Directory");
    EXPECT_EQ(file->projectList()->GetColumnCount(), 0);
}

TEST_F(P3Chooser, ImportTakesTheSelectedRowAndRemembersTheDirectory)
{
    writeProject("ALFA", "First");
    writeProject("BETA", "Second");
    settings.set("importer.p3.projects_path", projects.at());
    auto d = makeDialog();
    ASSERT_EQ(rows(*d), (Rows{{"ALFA", "First"}, {"BETA", "Second"}}));
    // Changed after the dialog has read it, so the directory found in the setting below must have
    // been written by Import.
    settings.set("importer.p3.projects_path", "somewhere else");

    select(*d, 1);
    EXPECT_TRUE(d->importButton()->IsEnabled());
    EXPECT_EQ(d->selectedRow(), 1);
    pressImport(*d);
    EXPECT_EQ(d->getProjectName(), "BETA");
    EXPECT_EQ(d->getProjectDirectory(), projects.at());
    EXPECT_EQ(settings.get<wxString>("importer.p3.projects_path"), projects.at());
    // The two formats keep separate directories, and a P3 import must leave SureTrak's alone.
    EXPECT_FALSE(settings.get<wxString>("importer.suretrak.projects_path") == projects.at());
}

TEST_F(P3Chooser, ANewListingClearsTheChoice)
{
    writeProject("ALFA", "First");
    writeProject("BETA", "Second");
    qvtest::TempDir other;
    p3test::Project single;
    single.name = "SOLO";
    single.write(other.path());
    settings.set("importer.p3.projects_path", projects.at());
    auto d = makeDialog();
    select(*d, 1);
    ASSERT_TRUE(d->importButton()->IsEnabled());

    // Setting the text is enough to list the new directory. Row 1 was BETA in the old list and has
    // no counterpart in the new one, which holds one project, so the selection must go back to -1
    // and the button off.
    d->directoryControl()->SetValue(other.at());
    EXPECT_EQ(rows(*d), (Rows{{"SOLO", ""}}));
    EXPECT_EQ(d->selectedRow(), -1);
    EXPECT_FALSE(d->importButton()->IsEnabled());
    // Import (were it pressed) takes nothing from the old listing.
    pressImport(*d);
    EXPECT_EQ(d->getProjectName(), "");
}

TEST_F(P3Chooser, ADamagedDirectoryFileLeavesOnlyItsDescriptionEmpty)
{
    writeProject("ALFA", "First");
    writeProject("BETA", "Second");
    writeProject("CHAR", "Third");
    // Longer records than the header: the record manager refuses the read.
    mpp::writeRecordFile(projects.path() + "/BETADIR.P3", {600, 0, 8}, {std::string(600, 'x')});
    // CHAR lacks the file altogether, where BETA has one that cannot be read; both keep their row
    // with an empty description. DELT comes after them to show that the listing carries on.
    std::remove((projects.path() + "/CHARDIR.P3").c_str());
    writeProject("DELT", "Fourth");
    settings.set("importer.p3.projects_path", projects.at());
    auto d = makeDialog();
    EXPECT_EQ(rows(*d), (Rows{{"ALFA", "First"}, {"BETA", ""}, {"CHAR", ""}, {"DELT", "Fourth"}}));
    EXPECT_EQ(mpp::recordStoreOpenFiles(), 0u);
}

TEST_F(P3Chooser, SuretrakHasItsOwnCaptionsAndSetting)
{
    writeProject("SURE", "SureTrak project");
    settings.set("importer.suretrak.projects_path", projects.at());
    // A marker in the other format's setting: reading it would spoil the listing, and writing it
    // would show in the last check.
    settings.set("importer.p3.projects_path", "unused");
    auto d = makeDialog(true);
    EXPECT_EQ(d->GetTitle(), "Suretrak Import");
    EXPECT_EQ(d->directoryBox()->GetLabel(), "Suretrak Project Directory");
    EXPECT_EQ(rows(*d), (Rows{{"SURE", "SureTrak project"}}));
    select(*d, 0);
    pressImport(*d);
    EXPECT_EQ(settings.get<wxString>("importer.suretrak.projects_path"), projects.at());
    EXPECT_EQ(settings.get<wxString>("importer.p3.projects_path"), "unused");
}

TEST_F(P3Chooser, CancelStoresNothing)
{
    writeProject("ALFA", "First");
    settings.set("importer.p3.projects_path", projects.at());
    auto d = makeDialog();
    // Gives the dialog a directory other than the stored one, so that a Cancel which saved the
    // box's text would be noticed.
    d->directoryControl()->SetValue(settingsDir.at());
    dialogtest::whenShown<p3ImportDialog>([](p3ImportDialog& shown) {
        dialogtest::click(dynamic_cast<wxButton*>(shown.FindWindow(wxID_CANCEL)));
    });
    EXPECT_EQ(d->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(settings.get<wxString>("importer.p3.projects_path"), projects.at());
}

TEST_F(P3Chooser, AWholeImportThroughTheChooser)
{
    p3test::Project p;
    p.name = "WHOL";
    p.header.title = "Whole import";
    // One activity code, two characters wide: the activity's code string "01" is its whole value,
    // and the titles name the code RESP and that value Owner.
    p.header.codeWidths = {2};
    p.calendars = {{1, "Standard"}};
    p.titles = {{1, "********RESP", "Responsibility"}, {1, "01", "Owner"}};
    // "A" is called Building, the first WBS level is one character wide, and activity A1 is filed
    // under "A"; so its WBS Level 1 should come out as Building.
    p.structure = {{"A", "Building"}};
    p.header.wbsLevels = {{1, '.'}};
    p.wbs = {{"A1", "A"}};
    p3test::Activity a;
    a.id = "A1";
    a.codes = "01";
    a.firstStart = {2, 3, 1998};
    a.firstFinish = {6, 3, 1998};
    p.activities = {a};
    p.write(projects.path());
    settings.set("importer.p3.projects_path", projects.at());

    ProjectData project;
    // The import works on the active layout and its storepoint, and the checks below reach the
    // schedule through them, so one is made first.
    project.createStorepoint("Storepoint 1", false);
    // The chooser of the program's own dialogs reads the settings of the
    // application; here the test's store stands in through the subclass.
    class TestUi : public WxImportUi {
    public:
        TestUi(SettingsStore& s) : WxImportUi(nullptr), settings_(s) {}
        std::optional<qrvimp::P3Choice> chooseP3Project(bool suretrak) override
        {
            // The override hides the base class's overload that takes settings, so the call has to
            // name WxImportUi.
            return WxImportUi::chooseP3Project(suretrak, &settings_);
        }

    private:
        SettingsStore& settings_;
    } ui(settings);

    dialogtest::whenShown<p3ImportDialog>([](p3ImportDialog& d) {
        d.projectList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // These three clicks move the controls off their starting state: WBS in place of activity
        // codes, short names in place of descriptions, and the schedule box, ticked at first,
        // cleared. That last one is why scheduleAfterImport is expected false.
        dialogtest::click(d.wbsButton());
        dialogtest::click(d.shortNamesButton());
        dialogtest::click(d.scheduleCheckBox());
        dialogtest::click(d.importButton());
    });
    const qrvimp::ImportResult result = qrvimp::importNewProject(project, qrvimp::ImportP3, ui);
    ASSERT_TRUE(result.success);
    EXPECT_FALSE(result.scheduleAfterImport);
    const ActivityManager& s = *project.activeLayout()->storepoint()->activityManager();
    EXPECT_EQ(project.description(), "Whole import");
    EXPECT_EQ(s.codeValueOf("A1", "RESP"), "01");
    EXPECT_EQ(s.codeValueOf("A1", "WBS Level 1"), "Building");
    std::vector<wxString> shown;
    for (CodeOption& option : project.activeLayout()->codeOptions())
        if (option.isShown())
            shown.push_back(option.codeName());
    // RESP is imported with its value, yet its option is not shown: with the WBS button chosen,
    // the layout shows the WBS level alone.
    EXPECT_EQ(shown, std::vector<wxString>{"WBS Level 1"});
}

TEST_F(P3Chooser, TheProgramsImportCommandRunsThroughTheChooser)
{
    // What the Import menu's P3 and SureTrak items run: the program's own
    // dialogs, without settings of an application here.
    p3test::Project p;
    p.name = "MENU";
    p.header.title = "From the menu";
    p.calendars = {{1, "Standard"}};
    p.activities = {p3test::Activity{"A1"}};
    p.write(projects.path());

    // The same files serve both formats, with a new project each round so that the second import
    // cannot pass on what the first left behind.
    for (const unsigned format : {unsigned(qrvimp::ImportP3), unsigned(qrvimp::ImportSuretrak)}) {
        ProjectData project;
        project.createStorepoint("Storepoint 1", false);
        wxString title;
        const wxString directory = projects.at();
        dialogtest::whenShown<p3ImportDialog>([&title, directory](p3ImportDialog& d) {
            title = d.GetTitle();
            // The directory is put in by hand instead of coming from a setting, and has to come
            // first: it fills the list from which row 0 is then selected.
            d.directoryControl()->SetValue(directory);
            d.projectList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            dialogtest::click(d.importButton());
        });
        const qrvimp::ImportResult result = runImportWithDialogs(project, format, nullptr);
        EXPECT_TRUE(result.success) << format;
        // The schedule box was left alone here, and it starts ticked, so scheduling is asked for,
        // unlike in the test before.
        EXPECT_TRUE(result.scheduleAfterImport) << format;
        EXPECT_EQ(title, format == qrvimp::ImportP3 ? "Primavera 3 Import" : "Suretrak Import");
        EXPECT_EQ(project.description(), "From the menu");
        EXPECT_TRUE(project.activeLayout()->storepoint()->activityManager()->hasActivity("A1"));
    }
}

}  // namespace p3importdialogtest
