// The CSV import's mapping dialog on screen: its controls, how they follow
// each other, and what the import takes back from it.
#include <fstream>

#include <gtest/gtest.h>

#include <wx/choice.h>

#include "base/notifier.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/wximportui.h"
#include "dialogtesting.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "tempdir.h"

namespace csvimportdlgtest {

namespace {

// Drives the CSV mapping dialog through its own controls and reads back both what it shows and
// what it hands to the import. A test writes a small file, opens a dialog on it, then sends the
// clicks and choices a user would make through the helpers below. Each of the mapping's targets
// has a row whose list offers the file's fields, and the picked list position is the stored
// assignment, 0 meaning none. The last test runs the whole import with the dialog modal, so its
// answers must be queued before the import is called.
class CsvFile {
public:
    explicit CsvFile(const std::string& bytes)
    {
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // a dialog opens the file. Binary mode keeps "\r\n" exactly as the test wrote it.
        std::ofstream(dir_.path() + "/plan.csv", std::ios::binary) << bytes;
    }
    wxString path() const { return dir_.at("plan.csv"); }

private:
    qvtest::TempDir dir_;
};

// The dialog has no parent window that would delete it, so the returned pointer is its only owner.
std::unique_ptr<CsvImportDlg> makeDialog(const wxString& path)
{
    return std::make_unique<CsvImportDlg>(path, nullptr, 10000, "Import CSV", wxDefaultPosition,
                                          wxSize(400, 300));
}

// A null choice gives an empty list, so a missing row shows up as a failed comparison rather than
// a crash.
std::vector<wxString> items(wxChoice* choice)
{
    std::vector<wxString> out;
    for (unsigned i = 0; choice && i < choice->GetCount(); ++i)
        out.push_back(choice->GetString(i));
    return out;
}

// SetSelection changes the control without sending an event, so the event a user's pick would
// cause is built here. ProcessEvent runs the handlers before it returns, and the dialog can be
// checked at once.
void choose(wxChoice* choice, int item)
{
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(item);
    choice->GetEventHandler()->ProcessEvent(event);
}

// As with choose(), SetValue alone would leave the dialog unaware of the new number.
void spin(wxSpinCtrl* control, int value)
{
    control->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, control->GetId());
    event.SetEventObject(control);
    event.SetPosition(value);
    control->GetEventHandler()->ProcessEvent(event);
}

void press(wxDialog& dialog, int id)
{
    dialogtest::click(dynamic_cast<wxButton*>(dialog.FindWindow(id)));
}

TEST(CsvImportDlg, OpensWithTheFileHeadersAndNothingAssigned)
{
    CsvFile file("ID,Name,Days\r\n10,Dig,3\r\n");
    auto dialog = makeDialog(file.path());
    EXPECT_EQ(dialog->GetTitle(), "Import CSV");
    EXPECT_TRUE(dialog->headersBox()->GetValue());
    EXPECT_EQ(dialog->headersBox()->GetLabel(), "File includes column headers");
    EXPECT_EQ(dialog->beginLine()->GetValue(), 2);
    EXPECT_EQ(dialog->getFirstLineIndex(), 1);
    EXPECT_TRUE(dialog->commaButton()->GetValue());
    EXPECT_EQ(dialog->getDelimiter(), ',');
    EXPECT_FALSE(dialog->scheduleBox()->GetValue());
    EXPECT_EQ(dialog->workdayHours()->GetValue(), 8);
    EXPECT_EQ(dialog->daysPerWeek()->GetValue(), 5);
    EXPECT_EQ(dialog->daysPerYear()->GetValue(), 260);
    ASSERT_EQ(CsvImportDlg::targets().size(), 14u);
    for (int row = 0; row < 14; ++row) {
        wxChoice* choice = dialog->fieldChoice(row);
        // Stops the test here, because the next checks dereference the choice.
        ASSERT_TRUE(choice) << row;
        EXPECT_EQ(choice->GetSelection(), 0);
        EXPECT_EQ(items(choice), (std::vector<wxString>{"< Not Assigned >", "ID", "Name", "Days"}));
    }
    EXPECT_EQ(dialog->getAssignments().size(), 14u);
    for (const auto& [target, field] : dialog->getAssignments())
        EXPECT_EQ(field, 0) << target;
    for (const char* label : {"&Import", "&Cancel", "&Help"})
        EXPECT_TRUE(dialog->FindWindowByLabel(label)) << label;

    dialog->Show();
    EXPECT_GT(dialogtest::savePicture(*dialog, "csv-import-dialog.png"), 2u);
}

TEST(CsvImportDlg, TheHeaderBoxNamesTheFieldsAndMovesTheFirstLine)
{
    CsvFile file("ID,Name\r\n");
    auto dialog = makeDialog(file.path());
    // The box starts ticked, so this first click clears it: the header line becomes data and the
    // fields are named by position.
    dialogtest::click(dialog->headersBox());
    EXPECT_EQ(dialog->beginLine()->GetValue(), 1);
    EXPECT_EQ(dialog->getFirstLineIndex(), 0);
    EXPECT_EQ(items(dialog->fieldChoice(0)),
              (std::vector<wxString>{"< Not Assigned >", "Field 1", "Field 2"}));
    dialogtest::click(dialog->headersBox());
    EXPECT_EQ(dialog->beginLine()->GetValue(), 2);
    EXPECT_EQ(items(dialog->fieldChoice(0)),
              (std::vector<wxString>{"< Not Assigned >", "ID", "Name"}));

    // The line the user gives is the one clearing the box goes back to; a
    // line of 2 or more stays when the box is set again.
    spin(dialog->beginLine(), 4);
    dialogtest::click(dialog->headersBox());
    EXPECT_EQ(dialog->beginLine()->GetValue(), 4);
    dialogtest::click(dialog->headersBox());
    EXPECT_EQ(dialog->beginLine()->GetValue(), 4);
    EXPECT_EQ(dialog->getFirstLineIndex(), 3);
}

TEST(CsvImportDlg, TheDelimiterSplitsTheFirstLineAgain)
{
    // One line that splits differently under each delimiter: two fields by comma, two others by
    // tab, one by space.
    CsvFile file("ID\tName,Long\r\n");
    auto dialog = makeDialog(file.path());
    EXPECT_EQ(items(dialog->fieldChoice(1)),
              (std::vector<wxString>{"< Not Assigned >", "ID\tName", "Long"}));
    // The assignment is kept by position, not by name: field 2 is "Long" under the comma and
    // "Name,Long" once the tab is chosen.
    choose(dialog->fieldChoice(0), 2);
    dialogtest::click(dialog->tabButton());
    EXPECT_EQ(dialog->getDelimiter(), '\t');
    EXPECT_EQ(items(dialog->fieldChoice(1)),
              (std::vector<wxString>{"< Not Assigned >", "ID", "Name,Long"}));
    EXPECT_EQ(dialog->fieldChoice(0)->GetSelection(), 2);
    dialogtest::click(dialog->spaceButton());
    EXPECT_EQ(dialog->getDelimiter(), ' ');
    // "ID\tName,Long" has no blank: one field, and the assignment of the
    // second field goes.
    EXPECT_EQ(items(dialog->fieldChoice(1)),
              (std::vector<wxString>{"< Not Assigned >", "ID\tName,Long"}));
    EXPECT_EQ(dialog->getAssignments().at(qrvimp::CsvActivityId), 0);
}

TEST(CsvImportDlg, WorkdaysPerWeekSetTheYearUntilTheUserDoes)
{
    CsvFile file("a\r\n");
    auto dialog = makeDialog(file.path());
    // The year follows at 52 weeks: 6 x 52 = 312, just as the opening 5 days go with 260.
    spin(dialog->daysPerWeek(), 6);
    EXPECT_EQ(dialog->daysPerYear()->GetValue(), 312);
    spin(dialog->daysPerYear(), 250);
    // Without the user's own 250, 4 days a week would have given 208.
    spin(dialog->daysPerWeek(), 4);
    EXPECT_EQ(dialog->daysPerYear()->GetValue(), 250);
}

TEST(CsvImportDlg, OneFieldMayFeedSeveralProperties)
{
    CsvFile file("ID,Start\r\n");
    auto dialog = makeDialog(file.path());
    choose(dialog->fieldChoice(0), 1);
    // Rows 5 and 7 are the start and finish dates; both may hold field 2 because the mapping is
    // keyed by target.
    choose(dialog->fieldChoice(5), 2);
    choose(dialog->fieldChoice(7), 2);
    const qrvimp::CsvMapping& mapping = dialog->getAssignments();
    EXPECT_EQ(mapping.at(qrvimp::CsvActivityId), 1);
    EXPECT_EQ(mapping.at(qrvimp::CsvStartDate), 2);
    EXPECT_EQ(mapping.at(qrvimp::CsvFinishDate), 2);
    EXPECT_EQ(mapping.at(qrvimp::CsvDescription), 0);
}

TEST(CsvImportDlg, AFileThatCannotBeReadOffersNoRows)
{
    auto dialog = makeDialog("/nonexistent/plan.csv");
    EXPECT_FALSE(dialog->fieldChoice(0));
    // The mapping has no entries at all here, unlike a readable file's 14 entries of 0.
    EXPECT_TRUE(dialog->getAssignments().empty());
}

TEST(CsvImportDlg, TheImportTakesTheAnswersAndCancelImportsNothing)
{
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier scoped(notifier);
    CsvFile file(
        "Name\tID\tLength\tAfter\r\n"
        "Dig\tA1\t16h\t\r\n"
        "Fill\tA2\t1w\tA1\r\n");
    // Answers the file prompt with a fixed path, so the mapping dialog is the only one the test
    // has to handle.
    class ChosenFileUi : public WxImportUi {
    public:
        explicit ChosenFileUi(wxString path) : WxImportUi(nullptr), path_(std::move(path)) {}
        std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
        {
            return path_;
        }

    private:
        wxString path_;
    } ui(file.path());

    ProjectData project;
    project.createStorepoint("Storepoint 1", false);
    dialogtest::whenShown<CsvImportDlg>([](CsvImportDlg& d) {
        // The tab must come first: split by comma, the header line is a single field and items 2
        // to 4 would not exist yet.
        dialogtest::click(d.tabButton());
        // The columns are deliberately not in row order: the ID is field 2, the description field
        // 1, the duration field 3 and the predecessors field 4.
        choose(d.fieldChoice(0), 2);
        choose(d.fieldChoice(1), 1);
        choose(d.fieldChoice(2), 3);
        choose(d.fieldChoice(12), 4);
        // Neither value is the default. With 8 hours and 5 days the durations would be 2 and 5
        // instead of the 4 and 6 expected below.
        spin(d.workdayHours(), 4);
        spin(d.daysPerWeek(), 6);
        dialogtest::click(d.scheduleBox());
        press(d, wxID_OK);
    });
    const qrvimp::ImportResult result = qrvimp::importNewProject(project, qrvimp::ImportCsv, ui);
    ASSERT_TRUE(result.success);
    EXPECT_TRUE(result.scheduleAfterImport);
    EXPECT_TRUE(notifier.messages().empty());
    ActivityManager& schedule = *project.activeLayout()->storepoint()->activityManager();
    // Three lines give two activities, as the header line is passed over. The lookups below rely
    // on both being there.
    ASSERT_EQ(schedule.activityCount(), 2u);
    // 16 hours of 4-hour days, one week of 6 days.
    EXPECT_EQ(schedule.findActivity("A1")->duration().count, 4);
    EXPECT_EQ(schedule.findActivity("A2")->getDescription(), "Fill");
    EXPECT_EQ(schedule.findActivity("A2")->duration().count, 6);
    ASSERT_EQ(schedule.findActivity("A2")->predecessors().size(), 1u);

    ProjectData other;
    other.createStorepoint("Storepoint 1", false);
    // The same file and prompt serve again with a fresh project, so only the Cancel accounts for
    // the empty result.
    dialogtest::whenShown<CsvImportDlg>([](CsvImportDlg& d) { press(d, wxID_CANCEL); });
    EXPECT_FALSE(qrvimp::importNewProject(other, qrvimp::ImportCsv, ui).success);
    EXPECT_EQ(other.activeLayout()->storepoint()->activityManager()->activityCount(), 0u);
}

}  // namespace

}  // namespace csvimportdlgtest
