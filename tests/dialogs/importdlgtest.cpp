// The MPX and MS Project XML import dialog: what it shows of a file, its
// two task switches, and what OK and Cancel answer the import with; and a
// whole import of a file with the dialog on screen.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "base/notifier.h"
#include "convert/project.h"
#include "dialogs/importdlg.h"
#include "dialogs/wximportui.h"
#include "dialogtesting.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "testenv.h"

namespace importdlgtest {

namespace {

// Tasks 0 to 2 and two calendars are enough to tell the two formats apart: uid 0 is the summary
// row "Plan", while uids 1 and 2 become "Task 1" and "Task 2". The info title is left empty, so a
// test that wants one sets it itself.
mpp::project threeTasks()
{
    mpp::project model;
    model.name = "Plan.XML";
    for (int uid = 0; uid < 3; ++uid) {
        auto t = std::make_shared<mpp::task>();
        t->uid = t->id = uid;
        t->name = uid == 0 ? "Plan" : "Task " + std::to_string(uid);
        model.tasks.emplace(uid, t);
    }
    // Inserted out of alphabetical order on purpose for the checks: the answer of the import is
    // later expected as "Night", "Standard".
    for (const char* name : {"Standard", "Night"}) {
        auto c = std::make_shared<mpp::calendar>();
        c->name = name;
        model.calendars.emplace(name, c);
    }
    return model;
}

// The path and the model have to be set before loadProject() fills the controls from them. The
// model goes in by address, so each caller declares it ahead of the dialog and it outlives the
// dialog.
std::unique_ptr<ImportDlg> makeDialog(const wxString& path, const mpp::project& model)
{
    auto dialog = std::make_unique<ImportDlg>(nullptr, 10000, "Import Options");
    dialog->setPath(path);
    dialog->setProject(&model);
    dialog->loadProject();
    return dialog;
}

// Copies the rows into a vector so that one comparison covers their number, order and text.
std::vector<wxString> listed(wxListBox* list)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        items.push_back(list->GetString(i));
    return items;
}

// Three dialogs cover the banner's name: no title with an XML path, a title that wins over the
// file name, and a path where ".xml" is not at the end.
TEST(ImportDlg, ShowsWhatTheFileHolds)
{
    const mpp::project model = threeTasks();
    auto xml = makeDialog("/tmp/Plan.XML", model);
    EXPECT_EQ(xml->GetTitle(), "Import Options");
    // No title: the file's name without ".xml".
    EXPECT_EQ(xml->nameLabel()->GetLabel(), "Plan");
    // The count takes in the summary task, so it reads 3 although the list below has two rows.
    EXPECT_EQ(xml->taskCount()->GetLabel(), "3");
    EXPECT_EQ(xml->calendarCount()->GetLabel(), "2");
    // The summary task 0 of an MS Project XML file is not listed.
    EXPECT_EQ(listed(xml->taskList()), (std::vector<wxString>{"1 - Task 1", "2 - Task 2"}));
    EXPECT_FALSE(xml->showsMpxNotes());
    EXPECT_EQ(xml->notebook()->GetPageCount(), 2u);
    EXPECT_EQ(xml->notebook()->GetPageText(0), "Information");
    EXPECT_EQ(xml->notebook()->GetPageText(1), "Tasks");
    EXPECT_TRUE(xml->importTasksBox()->GetValue());
    EXPECT_TRUE(xml->relationshipsBox()->GetValue());
    EXPECT_TRUE(xml->scheduleBox()->GetValue());
    xml->Show();
    EXPECT_GT(dialogtest::savePicture(*xml, "import-options-dialog.png"), 2u);

    mpp::project titled = threeTasks();
    // An ampersand in a wx label marks a mnemonic, so the dialog must double it to have it drawn.
    // GetLabel() gives the doubled text and GetLabelText() the text as the user reads it.
    titled.info.title = "Office & Move";
    titled.name = "move.xml.bak";
    auto mpx = makeDialog("/tmp/plan.mpx", titled);
    EXPECT_EQ(mpx->nameLabel()->GetLabel(), "Office && Move");
    EXPECT_EQ(mpx->nameLabel()->GetLabelText(), "Office & Move");
    // For an MPX path task 0 is listed too: the same three tasks give three rows here and two for
    // the XML file.
    EXPECT_EQ(listed(mpx->taskList()).size(), 3u);
    EXPECT_TRUE(mpx->showsMpxNotes());
    // The losses of the format, the data date among them: a round trip
    // through MPX takes the project start for it.
    // Wrapping may break the lines at either blank of a double one.
    const auto words = [](wxString text) {
        // Replace() returns how many it replaced, and one pass can leave a pair behind: three
        // blanks become two, then one. The loop ends once a pass finds no pair.
        while (text.Replace("  ", " ") > 0) {
        }
        return text;
    };
    const std::vector<wxString> notes = mpx->shownNotes();
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(words(notes.back()),
              words("The data date is not stored in the MPX format.  Quorvia Project Manager "
                    "takes the project's start date as the data date, and schedules work under "
                    "way from its own start and work not yet begun from the start date.  For a "
                    "project updated since its start, set the data date in File > Project Info "
                    "and Status on Current in Schedule > Scheduling Options before scheduling."));
    EXPECT_EQ(xml->shownNotes().size(), 3u);

    // With the title gone the name comes from the file again. Only a trailing ".xml" is dropped,
    // whatever its case: "Plan.XML" gave "Plan", but "move.xml.bak" stays whole. The MPX dialog
    // was given this same model and is not looked at after the change.
    titled.info.title.clear();
    auto other = makeDialog("/tmp/move.xml.bak", titled);
    EXPECT_EQ(other->nameLabel()->GetLabel(), "move.xml.bak");
}

// Switching the tasks off clears and disables the relationships box; switching them on again
// brings back the user's own choice. Here that choice was off, so the box must come back enabled
// but unticked.
TEST(ImportDlg, RelationshipsFollowTheTasks)
{
    const mpp::project model = threeTasks();
    auto dialog = makeDialog("/tmp/plan.mpx", model);
    dialogtest::click(dialog->relationshipsBox());
    dialogtest::click(dialog->importTasksBox());
    EXPECT_FALSE(dialog->relationshipsBox()->IsEnabled());
    EXPECT_FALSE(dialog->relationshipsBox()->GetValue());
    dialogtest::click(dialog->importTasksBox());
    EXPECT_TRUE(dialog->relationshipsBox()->IsEnabled());
    EXPECT_FALSE(dialog->relationshipsBox()->GetValue());

    // The same round with the box ticked first: it must come back ticked, which shows the earlier
    // state is remembered and not just reset to off.
    dialogtest::click(dialog->relationshipsBox());
    dialogtest::click(dialog->importTasksBox());
    dialogtest::click(dialog->importTasksBox());
    EXPECT_TRUE(dialog->relationshipsBox()->GetValue());
}

// Each handler is registered before the call that opens the dialog, because that call returns only
// after the dialog has been answered.
TEST(ImportDlg, OkAndCancelAnswerTheImport)
{
    const mpp::project model = threeTasks();
    WxImportUi ui(nullptr);

    dialogtest::whenShown<ImportDlg>(
        [](ImportDlg& d) { dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK))); });
    auto choice = ui.confirmPrjconvImport("/tmp/plan.mpx", model);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->switches, qrvimp::allSwitches(true));
    EXPECT_EQ(choice->calendars, (std::vector<wxString>{"Night", "Standard"}));
    EXPECT_FALSE(choice->baseCalendar);
    EXPECT_TRUE(choice->scheduleAfterImport);

    dialogtest::whenShown<ImportDlg>([](ImportDlg& d) {
        dialogtest::click(d.importTasksBox());
        dialogtest::click(d.scheduleBox());
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK)));
    });
    choice = ui.confirmPrjconvImport("/tmp/plan.mpx", model);
    ASSERT_TRUE(choice);
    // Only the tasks and schedule boxes were clicked, yet the relationships switch is expected off
    // as well, since it follows the tasks. Scheduling is answered apart from the switches.
    ImExSwitches expected = qrvimp::allSwitches(true);
    expected[ImExOption::Tasks] = false;
    expected[ImExOption::TaskRelationships] = false;
    EXPECT_EQ(choice->switches, expected);
    EXPECT_FALSE(choice->scheduleAfterImport);

    dialogtest::whenShown<ImportDlg>([](ImportDlg& d) {
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL)));
    });
    // Cancel gives an empty answer, not a choice with everything switched off.
    EXPECT_FALSE(ui.confirmPrjconvImport("/tmp/plan.mpx", model));
}

// The banner keeps its width: a project name longer than it ends in an
// ellipsis where it is cut, and a short one is shown whole.
TEST(ImportDlg, ALongProjectNameEndsInAnEllipsis)
{
    const struct {
        const char* title;
        bool cut;
    } cases[] = {
        {"Riverside Clinic Annex Extension Phase Two Structural Steel and Enclosure Works", true},
        {"Office Move", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        mpp::project model = threeTasks();
        model.info.title = c.title;
        WxImportUi ui(nullptr);
        // The checks sit inside the handler, so without this flag a dialog that never appeared
        // would leave them unrun and unnoticed.
        bool seen = false;
        dialogtest::whenShown<ImportDlg>([&](ImportDlg& d) {
            seen = true;
            // The label keeps the full title even when it is drawn cut; the ellipsis exists only
            // in the pango layout examined below.
            EXPECT_EQ(d.nameLabel()->GetLabel(), c.title);
            // As the dialog is drawn: the text pango lays out in the label
            // once the toolkit has given the label its width.
            GtkWidget* widget = d.nameLabel()->GetHandle();
            // Bounded, so a label that is never mapped cannot hang the test. The pump after the
            // loop lets pending layout work run before the ellipsis is read.
            for (int round = 0; round < 500 && !gtk_widget_get_mapped(widget); ++round)
                dialogtest::pump();
            dialogtest::pump();
            GtkLabel* label = GTK_LABEL(widget);
            EXPECT_EQ(pango_layout_is_ellipsized(gtk_label_get_layout(label)), c.cut);
            EXPECT_LT(d.GetSize().x, 600) << "the name widened the dialog";
            if (c.cut)
                EXPECT_GT(dialogtest::savePicture(d, "import-options-long-name.png"), 2u);
            dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL)));
        });
        EXPECT_FALSE(ui.confirmPrjconvImport("/tmp/plan.mpx", model));
        EXPECT_TRUE(seen);
    }
}

// The file dialog is the desktop's own; the test names the file instead.
class ChosenFileUi : public WxImportUi {
public:
    explicit ChosenFileUi(wxString path) : WxImportUi(nullptr), path_(std::move(path)) {}
    std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
    {
        return path_;
    }

private:
    wxString path_;
};

// Runs the real import from file to schedule, with only the file chooser replaced. The recording
// notifier is installed first so that any message the import raises is caught and can be checked
// at the end.
TEST(ImportDlg, AFileImportedWithTheDialogOnScreen)
{
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier scoped(notifier);
    ProjectData project;
    project.createStorepoint("Storepoint 1", false);
    ChosenFileUi ui(qvtest::dataDir() + "/imex/fidelity.xml");
    dialogtest::whenShown<ImportDlg>([](ImportDlg& d) {
        EXPECT_EQ(d.nameLabel()->GetLabel(), "Fidelity");
        EXPECT_EQ(d.taskCount()->GetLabel(), "10");
        // Unticks the relationships, which is why activity "9" must arrive without predecessors
        // further down.
        dialogtest::click(d.relationshipsBox());
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK)));
    });
    const qrvimp::ImportResult result = qrvimp::importNewProject(project, qrvimp::ImportMsXml, ui);
    ASSERT_TRUE(result.success);
    EXPECT_TRUE(result.scheduleAfterImport);
    ActivityManager& schedule = *project.activeLayout()->storepoint()->activityManager();
    // One fewer than the 10 tasks the dialog counted: that count is of the file's tasks, not of
    // the activities made from them.
    EXPECT_EQ(schedule.activityCount(), 9u);
    EXPECT_TRUE(schedule.findActivity("9")->predecessors().empty());
    EXPECT_EQ(project.title(), "Fidelity");
    EXPECT_TRUE(notifier.messages().empty());
    // No progress dialog is left on screen.
    dialogtest::pump();
    // wx deletes a destroyed top-level window later, at idle time, so one may still be in this
    // list; only a window that is also shown counts as left over.
    for (wxWindow* w : wxTopLevelWindows)
        EXPECT_FALSE(w->IsShown() && w->GetLabel() == "Importing...");
}

}  // namespace

}  // namespace importdlgtest
