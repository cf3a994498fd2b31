// The Export Options dialog: its pages per format, the switches, the
// calendars and the replacement base calendar, the SDEF length counters and
// code mapping, the options OK builds and the refusals; and exports run
// with the dialog on screen.
#include <fstream>

#include <gtest/gtest.h>

#include "app/projectdocument.h"
#include "base/notifier.h"
#include "calendar/calendar.h"
#include "dialogfixture.h"
#include "dialogs/exportdlg.h"
#include "dialogs/wxexportui.h"
#include "dialogtesting.h"
#include "imex/exportengine.h"
#include "imex/sdefexportoptions.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "tempdir.h"

namespace exportdlgtest {

using qrvexp::SdefExportOptions;

namespace {

// Each test opens ExportDlg over the project built here and drives it with calls and hand-made
// events, without a modal loop. What comes of it is read from the controls, from takeOptions()
// after OK, or from the messages the notifier recorded when OK was refused. The dialog is created
// after the project data a test wants to see in it, because it fills its fields as it is built.
class ExportDialog : public ::testing::Test {
protected:
    // The values below are picked for the numbers the tests expect, so a change to a name, a code
    // value or the order of the calls shows up in several tests at once.
    ExportDialog() : scoped_(notifier)
    {
        // The ampersand is there for the label, where a single one would mark a mnemonic. The text
        // fields have to keep it single.
        project.setTitle("Annex & Yard");
        // This is 45 characters long, more than the SDEF contractor field takes, so
        // TheProjectFillsTheDialog can see it cut to 36.
        project.properties().author = "Quorvia Builders of the Riverside Quarter Ltd";
        // Another storepoint's activities are not counted.
        const StorepointPtr other = project.createStorepoint("Storepoint 0", true);
        other->activityManager()->addActivity(Activity("B1", schedule::Day));
        const StorepointPtr sp = project.createStorepoint("Storepoint 1", true);
        ActivityManager& s = *sp->activityManager();
        // "5 Day" is the calendar the tests expect to find ticked, named as the default and used
        // as the base calendar.
        s.setDefaultCalendar(s.findCalendar("5 Day"));
        // The order added differs from the order expected in the task list. By number A9 comes
        // before A1000 and A1010, while as plain text A9 would come last.
        for (const char* id : {"A1010", "A9", "A1000"}) {
            Activity a(id, schedule::Day);
            a.setDescription(wxString("Work ") + id);
            s.addActivity(a);
        }
        // The code values provoke the mapping warnings: "BB" is too long for a role one character
        // wide, "x" is not a number, and "1234" is too long for a role of width 3. Crew has the
        // non-number alone, Size has both troubles.
        s.addActivityCode("Category");
        s.addActivityCodeValue("Category", "A");
        s.addActivityCodeValue("Category", "BB");
        s.addActivityCode("Crew");
        s.addActivityCodeValue("Crew", "12");
        s.addActivityCodeValue("Crew", "x");
        s.addActivityCode("Size");
        s.addActivityCodeValue("Size", "1234");
        s.addActivityCodeValue("Size", "x");
        // The expected count of 3 activities rests on the second storepoint being the active one.
        // EXPECT is used because the ASSERT macros return a value and so cannot stand in a
        // constructor.
        EXPECT_EQ(project.activeLayout()->storepoint(), sp.get());
    }

    // Gives a new dialog that is not yet shown and belongs to the caller. It holds a pointer to
    // the fixture's project, so it has to go before the fixture does, as a local of the test body
    // does.
    std::unique_ptr<ExportDlg> dialog(unsigned format)
    {
        return std::make_unique<ExportDlg>(&project, nullptr, format);
    }

    // Titles in tab order, so that comparing the whole vector checks which pages there are and
    // also their sequence.
    static std::vector<wxString> pages(ExportDlg& d)
    {
        std::vector<wxString> titles;
        for (std::size_t i = 0; i < d.notebook()->GetPageCount(); ++i)
            titles.push_back(d.notebook()->GetPageText(i));
        return titles;
    }

    // Presses OK on a dialog that is not running modally. Whether it was accepted has to be read
    // afterwards from options() or the notifier, since there is no ShowModal() result to look at.
    static void ok(ExportDlg& d)
    {
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK)));
    }

    // Ticks or unticks a calendar as a click in the list does.
    static void tick(ExportDlg& d, const wxString& name, bool on)
    {
        const int item = d.calendarList()->FindString(name, true);
        // A failed ASSERT here leaves this helper but not the test that called it, which goes on
        // with its next line.
        ASSERT_NE(item, wxNOT_FOUND);
        // Check() sends no event of its own, so the dialog would not notice the change. The box is
        // set first and the event follows, as with a real click, so the handler finds the new
        // state and may put it back.
        d.calendarList()->Check(unsigned(item), on);
        wxCommandEvent event(wxEVT_CHECKLISTBOX, d.calendarList()->GetId());
        event.SetEventObject(d.calendarList());
        event.SetInt(item);
        d.calendarList()->GetEventHandler()->ProcessEvent(event);
    }

    // SetValue() sends a text event itself, unlike ChangeValue(), so the length counters follow
    // without an event made by hand.
    static void type(wxTextCtrl* text, const wxString& value) { text->SetValue(value); }

    static void choose(wxChoice* choice, const wxString& item)
    {
        // Selecting from code sends no event, so one is made below. Its index is read after the
        // selection has changed and therefore names the new item.
        choice->SetStringSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(choice->GetSelection());
        choice->GetEventHandler()->ProcessEvent(event);
    }

    // Reads the four columns of each row as text: the role, the code mapped to it, a width and the
    // warnings. Tests compare whole rows with this.
    std::vector<std::vector<wxString>> mappingRows(ExportDlg& d) const
    {
        std::vector<std::vector<wxString>> rows;
        for (long row = 0; row < d.mappingList()->GetItemCount(); ++row) {
            std::vector<wxString> cells;
            for (int column = 0; column < 4; ++column)
                cells.push_back(d.mappingList()->GetItemText(row, column));
            rows.push_back(cells);
        }
        return rows;
    }

    // Makes one mapping the way a user does. Add needs both choices made first, and the role must
    // still be on offer, since a mapped role leaves the list until its row is removed.
    void map(ExportDlg& d, const wxString& role, const wxString& code)
    {
        choose(d.roleChoice(), role);
        choose(d.codeChoice(), code);
        EXPECT_TRUE(d.addButton()->IsEnabled());
        dialogtest::click(d.addButton());
    }

    // Declared before scoped_, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the recorder is there for as long as scoped_ is.
    qrv::RecordingNotifier notifier;
    ProjectData project;

private:
    qrv::ScopedNotifier scoped_;
};

// One dialog is taken through several formats, so pages left behind by the format before would
// show up in the comparisons too.
TEST_F(ExportDialog, TheFormatChoosesThePages)
{
    // XER is not the first entry of the choice, so the selection checked below must come from the
    // constructor's argument and not from a default of the first item.
    auto d = dialog(qrvexp::ExportXer);
    EXPECT_EQ(d->GetTitle(), "Export Options");
    ASSERT_EQ(d->formatChoice()->GetCount(), 5u);
    EXPECT_EQ(d->formatChoice()->GetString(0), "Comma Separated Values");
    EXPECT_EQ(d->formatChoice()->GetString(4), "Microsoft Project XML");
    EXPECT_EQ(d->formatChoice()->GetStringSelection(), "Proprietary Exchange Format (XER)");
    EXPECT_EQ(pages(*d), (std::vector<wxString>{"XER"}));

    d->selectFormat(qrvexp::ExportMpx);
    EXPECT_EQ(pages(*d), (std::vector<wxString>{"Tasks", "Calendars", "Project", "Defaults",
                                                "Currency", "Date/Time"}));
    // A sample of the switches, all on to begin with. MpxOptions compares the complete set through
    // the options.
    for (ImExOption option : {ImExOption::Tasks, ImExOption::ProjectId, ImExOption::WorkUnit,
                              ImExOption::DecimalSeparator, ImExOption::BarDateFormat})
        EXPECT_TRUE(d->switchBox(option)->GetValue()) << int(option);
    d->selectFormat(qrvexp::ExportCsv);
    EXPECT_EQ(pages(*d), (std::vector<wxString>{"Tasks"}));
    d->selectFormat(qrvexp::ExportSdef);
    EXPECT_EQ(pages(*d), (std::vector<wxString>{"SDEF"}));
    EXPECT_TRUE(d->scheduleBox()->GetValue());

    d->selectFormat(qrvexp::ExportMpx);
    d->Show();
    EXPECT_GT(dialogtest::savePicture(*d, "export-options-mpx.png"), 2u);
    d->selectFormat(qrvexp::ExportSdef);
    EXPECT_GT(dialogtest::savePicture(*d, "export-options-sdef.png"), 2u);
}

// What each format cannot carry is said beside its options, and follows
// the format chosen; the window keeps its size as it does.
TEST_F(ExportDialog, EachFormatSaysWhatItCannotCarry)
{
    auto d = dialog(qrvexp::ExportMsXml);
    d->Show();
    // Taken once, before any change of format, so each note is held against the same first size
    // and a slow growth from note to note would be seen too.
    const wxSize size = d->GetSize();
    const struct {
        const char* format;
        const char* note;
    } cases[] = {
        {"MPX",
         "MPX has no place for an activity's own calendar or for the data date, nor for activity "
         "codes, resources and their assignments or cost accounts, and writes a hammock as a "
         "task and a flag as a milestone: in the file every activity follows the base calendar, "
         "and the project read back from it takes the data date its work left implies. Export "
         "to Microsoft Project XML to keep activity calendars and the data date."},
        {"Microsoft Project XML",
         "The Microsoft Project XML file holds no activity codes, resources and their "
         "assignments or cost accounts, and writes a hammock as a task and a flag as a "
         "milestone."},
        {"Comma Separated Values",
         "CSV has no place for calendars, the data date, activity codes, resources and their "
         "assignments, notes or floats, and writes a hammock or a flag as a task: read back, "
         "every activity follows the default calendar, the import takes the data date its work "
         "left implies, and a schedule run gives the floats."},
        {"Proprietary Exchange Format (XER)",
         "The XER file holds no resources and their assignments, costs, cost accounts or notes, "
         "and the activity codes only as the WBS they group the activities into, where \"Export "
         "current activity codes as WBS\" is chosen; it writes a hammock or a flag as a task."},
        {"Standard Data Exchange Format (SDEF)",
         "SDEF has no place for notes, cost accounts, resources (only each activity's quantity "
         "and cost) or activity codes not mapped below; it holds a description to 30 characters "
         "and, without the compatibility options, activity identifiers as their numbers and only "
         "Start No Earlier and Finish No Later constraints."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Goes through the choice and its event, not selectFormat(), so the path a user takes is
        // the one tested. The dialog opened on Microsoft Project XML, so the first case, MPX, is
        // already a change.
        choose(d->formatChoice(), c.format);
        ASSERT_TRUE(d->formatNote()->IsShown());
        wxString note = d->formatNote()->GetLabel();
        // The label holds line breaks where the text was wrapped to fit. Turning them back into
        // spaces keeps the comparison independent of font and width.
        note.Replace("\n", " ");
        EXPECT_EQ(note, c.note);
        EXPECT_EQ(d->GetSize(), size);
    }
    choose(d->formatChoice(), "MPX");
    EXPECT_GT(dialogtest::savePicture(*d, "export-options-mpx-note.png"), 2u);
}

TEST_F(ExportDialog, TheProjectFillsTheDialog)
{
    auto d = dialog(qrvexp::ExportMpx);
    // The doubled ampersand is what makes a label draw one "&"; the text fields checked below hold
    // the title with a single one.
    EXPECT_EQ(d->nameLabel()->GetLabel(), "Annex && Yard");
    EXPECT_EQ(d->activityCount()->GetLabel(), "3");
    EXPECT_EQ(d->defaultCalendarLabel()->GetLabel(), "5 Day");
    // The calendars in reverse order, the default one ticked.
    ASSERT_EQ(d->calendarList()->GetCount(), 3u);
    // The default calendar "5 Day" stands last, at index 2, which is the index other tests use to
    // ask whether it is ticked.
    EXPECT_EQ(d->calendarList()->GetString(0), "7 Day");
    EXPECT_EQ(d->calendarList()->GetString(2), "5 Day");
    EXPECT_TRUE(d->calendarList()->IsChecked(2));
    EXPECT_FALSE(d->calendarList()->IsChecked(0));
    ASSERT_EQ(d->taskList()->GetCount(), 3u);
    EXPECT_EQ(d->taskList()->GetString(0), "A9 - Work A9");
    EXPECT_EQ(d->taskList()->GetString(2), "A1010 - Work A1010");
    EXPECT_EQ(d->xerProjectName()->GetValue(), "Annex & Yard");
    EXPECT_EQ(d->sdefText(ExportDlg::SdefName)->GetValue(), "Annex & Yard");
    // Cut to 36 characters, which leaves nothing over: hence the counter "0 left".
    EXPECT_EQ(d->sdefText(ExportDlg::SdefContractor)->GetValue(),
              "Quorvia Builders of the Riverside Qu");
    EXPECT_EQ(d->sdefCounter(ExportDlg::SdefContractor)->GetLabel(), "0 left");

    // The first dialog keeps the title it read when it was built, so a second one is needed to see
    // the empty title. The label then shows a placeholder in italics, while the fields stay empty.
    project.setTitle("");
    auto untitled = dialog(qrvexp::ExportSdef);
    EXPECT_EQ(untitled->nameLabel()->GetLabel(), "no project name specified");
    EXPECT_EQ(untitled->nameLabel()->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(untitled->xerProjectName()->GetValue(), "");
    EXPECT_EQ(untitled->sdefCounter(ExportDlg::SdefName)->GetLabel(), "required");
    EXPECT_TRUE(untitled->sdefCounter(ExportDlg::SdefName)->IsShown());
}

TEST_F(ExportDialog, LengthCounters)
{
    // The project name holds 48 characters. A title of 60 is cut to 48 and shows "0 left"; one of
    // 24 leaves 24 and the counter stays hidden; one of 25 leaves 23 and it appears. The last two
    // stand on either side of the point where it starts to show.
    const struct {
        int length;
        const char* counter;  // null: hidden
    } cases[] = {{60, "0 left"}, {24, nullptr}, {25, "23 left"}};
    for (const auto& c : cases) {
        project.setTitle(wxString(c.length, 'x'));
        auto d = dialog(qrvexp::ExportSdef);
        wxStaticText* counter = d->sdefCounter(ExportDlg::SdefName);
        EXPECT_EQ(d->sdefText(ExportDlg::SdefName)->GetValue().length(),
                  std::size_t(std::min(c.length, 48)));
        EXPECT_EQ(counter->IsShown(), c.counter != nullptr) << c.length;
        if (c.counter)
            EXPECT_EQ(counter->GetLabel(), c.counter);
    }
    auto d = dialog(qrvexp::ExportSdef);
    // Three characters with "1 left" put the identifier's limit at four. Emptying the field turns
    // the counter from a number into "required".
    type(d->sdefText(ExportDlg::SdefIdentifier), "ABC");
    EXPECT_EQ(d->sdefCounter(ExportDlg::SdefIdentifier)->GetLabel(), "1 left");
    type(d->sdefText(ExportDlg::SdefIdentifier), "");
    EXPECT_EQ(d->sdefCounter(ExportDlg::SdefIdentifier)->GetLabel(), "required");
    // The counters are drawn paler than the labels.
    const wxColour pale = d->sdefCounter(ExportDlg::SdefIdentifier)->GetForegroundColour();
    EXPECT_NE(pale, d->xerProjectName()->GetForegroundColour());
}

TEST_F(ExportDialog, RelationshipsFollowTheTasksAndSwitchesSurviveFormatChanges)
{
    auto d = dialog(qrvexp::ExportMpx);
    wxCheckBox* tasks = d->switchBox(ImExOption::Tasks);
    wxCheckBox* relationships = d->switchBox(ImExOption::TaskRelationships);
    // Unticking Tasks both disables and clears the relationships box, since a relationship needs
    // its tasks. Ticking it again brings back the relationships' tick as well as the enabled
    // state.
    dialogtest::click(tasks);
    EXPECT_FALSE(relationships->IsEnabled());
    EXPECT_FALSE(relationships->GetValue());
    dialogtest::click(tasks);
    EXPECT_TRUE(relationships->IsEnabled());
    EXPECT_TRUE(relationships->GetValue());

    // A box changed and the format changed: the box shows its stored value.
    dialogtest::click(tasks);
    // Tasks was unticked just above under MPX. After the change to CSV it is ticked again, and the
    // relationships box must be enabled to match it.
    d->selectFormat(qrvexp::ExportCsv);
    EXPECT_TRUE(tasks->GetValue());
    EXPECT_TRUE(relationships->IsEnabled());
}

TEST_F(ExportDialog, TheBaseCalendar)
{
    auto d = dialog(qrvexp::ExportMpx);
    EXPECT_FALSE(d->baseCalendarWarningShown());
    // With "Base calendar" checked the default calendar cannot be unticked.
    tick(*d, "5 Day", false);
    EXPECT_TRUE(d->calendarList()->IsChecked(2));
    EXPECT_FALSE(d->baseCalendarWarningShown());

    tick(*d, "6 Day", true);
    // This unticks "Base calendar", which brings up the warning and the choice of a replacement.
    // The choice offers the ticked calendars, here "6 Day" and "5 Day", and starts on the default.
    dialogtest::click(d->switchBox(ImExOption::BaseCalendar));
    EXPECT_TRUE(d->baseCalendarWarningShown());
    ASSERT_EQ(d->newBaseCalendarChoice()->GetCount(), 2u);
    EXPECT_EQ(d->newBaseCalendarChoice()->GetString(0), "6 Day");
    EXPECT_EQ(d->newBaseCalendarChoice()->GetStringSelection(), "5 Day");
    // With "Base calendar" off the default calendar can be unticked, which was refused above. It
    // leaves the choice, and the selection moves to "6 Day", the one remaining.
    tick(*d, "5 Day", false);
    EXPECT_EQ(d->newBaseCalendarChoice()->GetStringSelection(), "6 Day");
    tick(*d, "6 Day", false);
    EXPECT_EQ(d->newBaseCalendarChoice()->GetCount(), 0u);
}

TEST_F(ExportDialog, MpxOptions)
{
    // Unchanged: every switch, the default calendar as the base.
    auto d = dialog(qrvexp::ExportMpx);
    ok(*d);
    auto options = d->takeOptions();
    // takeOptions() hands over a pointer to a base class. The cast checks that the format chosen
    // decided which kind of options was built, and a null result stops the test before it is used.
    auto* mpx = dynamic_cast<qrvexp::MpxExportOptions*>(options.get());
    ASSERT_TRUE(mpx);
    EXPECT_EQ(mpx->switches, qrvexp::allSwitches(true));
    EXPECT_EQ(mpx->baseCalendar, "5 Day");
    EXPECT_EQ(mpx->calendarNames.size(), 1u);
    EXPECT_EQ(mpx->calendarNames.count("5 Day"), 1u);

    // "Base calendar" unchecked and nothing ticked: refused on the
    // Calendars page.
    d = dialog(qrvexp::ExportMsXml);
    // Shown so that the later check that the dialog is still open means something; the refusal
    // itself does not need it.
    d->Show();
    dialogtest::click(d->switchBox(ImExOption::BaseCalendar));
    tick(*d, "5 Day", false);
    // Moves away from the Calendars page, index 1, so that finding it selected after OK proves the
    // refusal turned to it.
    d->notebook()->SetSelection(3);
    ok(*d);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].message,
              "Please select a new base calendar to use for this project");
    EXPECT_EQ(notifier.messages()[0].caption, "Selection required");
    EXPECT_TRUE(notifier.messages()[0].style & wxICON_EXCLAMATION);
    EXPECT_EQ(d->notebook()->GetSelection(), 1);
    // The dialog stays open: OK ended nothing.
    EXPECT_TRUE(d->IsShown());
    EXPECT_NE(d->GetReturnCode(), wxID_OK);

    // Only another calendar ticked: it is the base and the only one.
    tick(*d, "7 Day", true);
    ok(*d);
    // The assignment frees the MPX options, so the pointer mpx must not be used from here on.
    options = d->takeOptions();
    auto* xml = dynamic_cast<qrvexp::MsXmlExportOptions*>(options.get());
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->baseCalendar, "7 Day");
    EXPECT_EQ(xml->calendarNames.size(), 1u);
    // The switch reports "Base calendar" as off even though "7 Day" has become the base. The
    // replacement travels in baseCalendar, and BaseCalendarName stays on.
    EXPECT_FALSE(xml->switches.at(ImExOption::BaseCalendar));
    EXPECT_TRUE(xml->switches.at(ImExOption::BaseCalendarName));
}

TEST_F(ExportDialog, CsvAndXerOptions)
{
    auto d = dialog(qrvexp::ExportCsv);
    dialogtest::click(d->switchBox(ImExOption::TaskRelationships));
    ok(*d);
    auto options = d->takeOptions();
    auto* csv = dynamic_cast<qrvexp::CsvExportOptions*>(options.get());
    ASSERT_TRUE(csv);
    // Starts from every switch on and turns off the one clicked, so the comparison also catches a
    // switch that changed along with it.
    ImExSwitches expected = qrvexp::allSwitches(true);
    expected[ImExOption::TaskRelationships] = false;
    EXPECT_EQ(csv->switches, expected);

    d = dialog(qrvexp::ExportXer);
    ok(*d);
    // The project name was filled from the title but the WBS short name was empty, so OK is
    // refused and no options are made.
    EXPECT_FALSE(d->options());
    // Now both fields are empty, yet the next OK adds one message and not two: the checks stop at
    // the first missing field, and the project name is looked at before the short name.
    type(d->xerProjectName(), "");
    ok(*d);
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[0].message,
              "XER export requires that a WBS short name is specified");
    EXPECT_EQ(notifier.messages()[0].caption, "Message");
    EXPECT_EQ(notifier.messages()[1].message,
              "XER export requires that a Project Name is specified");
    type(d->xerProjectName(), "Annex");
    type(d->xerWbsShortName(), "ANX");
    dialogtest::click(d->xerNoWbs());
    ok(*d);
    options = d->takeOptions();
    auto* xer = dynamic_cast<qrvexp::XerExportOptions*>(options.get());
    ASSERT_TRUE(xer);
    EXPECT_EQ(xer->projectName, "Annex");
    EXPECT_EQ(xer->wbsShortName, "ANX");
    EXPECT_FALSE(xer->codesAsWbs);
}

TEST_F(ExportDialog, SdefRefusalsInOrderThenTheOptions)
{
    // Title and author would fill two of the four required fields, so both are emptied before the
    // dialog is built.
    project.setTitle("");
    project.properties().author.clear();
    auto d = dialog(qrvexp::ExportSdef);
    // The order here is the order of the checks. In round i the fields before i are filled and the
    // rest are empty, so the message must name field i; the field is then filled from texts at the
    // same index for the next round.
    const std::pair<ExportDlg::SdefField, const char*> steps[] = {
        {ExportDlg::SdefIdentifier, "SDEF export requires that a Project Identifier is specified"},
        {ExportDlg::SdefName, "SDEF export requires that a Project Name is specified"},
        {ExportDlg::SdefContractor, "SDEF export requires that a Contractor Name is specified"},
        {ExportDlg::SdefContract, "SDEF export requires that a Contract Number is specified"},
    };
    const wxString texts[] = {"ANX", "Annex", "Riverside", "C-1"};
    for (std::size_t i = 0; i < 4; ++i) {
        notifier.clear();
        ok(*d);
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].message, steps[i].second);
        EXPECT_FALSE(d->options());
        type(d->sdefText(steps[i].first), texts[i]);
    }
    // Box 3 is the one for negative relationship lag. The options below show that flag off and two
    // of the others still on, so the click reached its own flag.
    dialogtest::click(d->compatibilityBox(3));
    map(*d, "Category of Work Code", "Category");
    notifier.clear();
    ok(*d);
    EXPECT_TRUE(notifier.messages().empty());
    auto options = d->takeOptions();
    auto* sdef = dynamic_cast<SdefExportOptions*>(options.get());
    ASSERT_TRUE(sdef);
    EXPECT_EQ(sdef->projectIdentifier, "ANX");
    EXPECT_EQ(sdef->projectName, "Annex");
    EXPECT_EQ(sdef->contractorName, "Riverside");
    EXPECT_EQ(sdef->contractNumber, "C-1");
    EXPECT_TRUE(sdef->allowHolidayDatesWithoutYear);
    EXPECT_FALSE(sdef->allowNegativeRelationshipLag);
    EXPECT_TRUE(sdef->allowExtendedConstraintTypes);
    ASSERT_EQ(sdef->codeMapping.size(), 1u);
    EXPECT_EQ(sdef->codeMapping.at(SdefExportOptions::CategoryOfWorkCode), "Category");
}

TEST_F(ExportDialog, CodeMappingAndItsWarnings)
{
    auto d = dialog(qrvexp::ExportSdef);
    EXPECT_EQ(d->roleChoice()->GetCount(), 8u);
    EXPECT_EQ(d->codeChoice()->GetCount(), 3u);
    EXPECT_FALSE(d->addButton()->IsEnabled());
    EXPECT_FALSE(d->removeButton()->IsEnabled());

    map(*d, "Workers Per Day", "Crew");
    map(*d, "Category of Work Code", "Category");
    EXPECT_EQ(mappingRows(*d),
              (std::vector<std::vector<wxString>>{
                  {"Workers Per Day", "Crew", "3", "Non-numeric values will use 0"},
                  {"Category of Work Code", "Category", "1", "Some values with be truncated"},
              }));
    // Eight roles less the two mapped. A role can be mapped once, so each leaves the choice when
    // its row is made.
    EXPECT_EQ(d->roleChoice()->GetCount(), 6u);
    EXPECT_EQ(d->roleChoice()->FindString("Workers Per Day"), wxNOT_FOUND);
    EXPECT_FALSE(d->addButton()->IsEnabled());

    // Removing a row gives its role back to the choice.
    d->mappingList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(d->removeButton()->IsEnabled());
    dialogtest::click(d->removeButton());
    EXPECT_EQ(d->mappingList()->GetItemCount(), 1);
    EXPECT_NE(d->roleChoice()->FindString("Workers Per Day"), wxNOT_FOUND);

    // The new row is found at index 0, above the Category row that was there first, so rows do not
    // stand in the order they were added. It has both warnings: "1234" is longer than 3 characters
    // and "x" is not a number.
    map(*d, "Workers Per Day", "Size");
    EXPECT_EQ(mappingRows(*d)[0][3],
              "Some values with be truncated, Non-numeric values will use 0");
    // Names are matched with regard to case, and one that is not found gives None. A value outside
    // the enumeration, such as 9, gives an empty name.
    EXPECT_EQ(qrvexp::codeMappingFromName("Mod/Claim Code"), SdefExportOptions::ModClaimCode);
    EXPECT_EQ(qrvexp::codeMappingFromName("mod/claim code"), SdefExportOptions::None);
    EXPECT_EQ(qrvexp::codeMappingName(SdefExportOptions::CodeMapping(9)), "");
    EXPECT_EQ(qrvexp::codeMappingWidth(SdefExportOptions::None), 0);
}

// The file dialog is the desktop's own; the test names the file instead.
class ChosenFileUi : public WxExportUi {
public:
    // There is no parent window. The callback goes on to the base class, which decides when to run
    // it; this class keeps the path alone.
    ChosenFileUi(wxString path, std::function<void()> scheduleFirst)
        : WxExportUi(nullptr, std::move(scheduleFirst)), path_(std::move(path))
    {
    }
    // Ignores both arguments and answers with the fixed path, so the export goes on as if the user
    // had picked that file.
    std::optional<wxString> chooseSaveFile(const wxString&, const wxString&) override
    {
        return path_;
    }

private:
    wxString path_;
};

TEST(ExportWithDialogs, WritesTheFileAndSchedulesFirstWhenAsked)
{
    dialogtest::DialogShell shell;
    ProjectDocument* document = shell.newProject(
        NewProjectChoice{"Annex", "", boost::gregorian::date(2024, 3, 4), "5 Day"});
    ASSERT_NE(document, nullptr);
    ProjectData& project = *document->getProject();
    ActivityManager& schedule = *dialogtest::DialogShell::storepointOf(document).activityManager();
    // activities.front() is used without a further check below and needs at least one activity to
    // be there.
    ASSERT_GE(schedule.activityCount(), 1u);
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    // A longer activity whose dates wait for a schedule.
    Activity longer = *activities.front();
    // The change is made on a copy and handed back through updateActivity(). The early finish read
    // next is from after this update but before any schedule, so the difference found at the end
    // comes from scheduling.
    longer.setDuration({7, schedule::Day});
    ASSERT_TRUE(schedule.updateActivity(longer));
    const auto finishBefore = activities.front()->earlyFinish();

    qvtest::TempDir dir;
    // The first round exports without scheduling and gives a path with no extension, which must
    // gain ".xml"; the second schedules first and its path must stay as given. Both end at
    // annex.xml, so the second export writes over the first.
    for (bool scheduleFirst : {false, true}) {
        SCOPED_TRACE(scheduleFirst);
        int schedules = 0;
        const wxString path = dir.at(scheduleFirst ? "annex.xml" : "annex");
        ChosenFileUi ui(path, [&] {
            ++schedules;
            scheduleThroughViews (*document)();
        });
        // Has to be set up before exportProject(), which does not return until its dialog has been
        // closed. The schedule box starts ticked, so the round without a schedule clicks it once
        // to clear it.
        dialogtest::whenShown<ExportDlg>([scheduleFirst](ExportDlg& d) {
            EXPECT_EQ(d.formatChoice()->GetStringSelection(), "Microsoft Project XML");
            if (!scheduleFirst)
                dialogtest::click(d.scheduleBox());
            dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK)));
        });
        EXPECT_TRUE(qrvexp::exportProject(project, qrvexp::ExportMsXml, ui));
        EXPECT_EQ(schedules, scheduleFirst ? 1 : 0);
        EXPECT_TRUE(wxFileExists(scheduleFirst ? path : path + ".xml"));
    }
    // The vector holds pointers into the model and not copies, so this reads the activity as the
    // second round's schedule left it.
    EXPECT_NE(activities.front()->earlyFinish(), finishBefore);
    std::ifstream in(std::string(dir.at("annex.xml").fn_str()));
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "<?xml version=\"1.0\"?>");

    // Cancel writes nothing.
    ChosenFileUi ui(dir.at("cancelled.mpx"), {});
    // Cancel is pressed in the options dialog, so the export reports false although the file name
    // was ready to be given. The empty schedule callback is enough here, as nothing gets as far as
    // a schedule.
    dialogtest::whenShown<ExportDlg>([](ExportDlg& d) {
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL)));
    });
    EXPECT_FALSE(qrvexp::exportProject(project, qrvexp::ExportMpx, ui));
    EXPECT_FALSE(wxFileExists(dir.at("cancelled.mpx")));
}

}  // namespace

}  // namespace exportdlgtest
